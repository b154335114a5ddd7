// Mapping typed characters to code page 437.
#include "platform/typed_text.h"

#include "platform/font.h"

namespace platform {

uint8_t cp437CodeOfTyped(char32_t cp) {
  if (cp >= 32 && cp < 127) return static_cast<uint8_t>(cp);
  if (cp < 128) return 0;
  for (int code = 128; code < 256; ++code)
    if (kCp437ToUnicode[code] == cp) return static_cast<uint8_t>(code);
  return 0;
}

}  // namespace platform
