// Placeholder font table; replaced by the converted 8 x 14 font.
#include "platform/font.h"
namespace platform {
const std::array<std::array<uint8_t, 14>, 256> kFont{};
const std::array<char32_t, 256> kCp437ToUnicode{};
}  // namespace platform
