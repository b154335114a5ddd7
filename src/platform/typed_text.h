// Typed characters as the program's key texts: the code-page-437 code of a
// Unicode character, shared by the back ends that receive typed text.
#pragma once

#include <cstdint>

namespace platform {

// The code-page-437 code of a typed character, or 0 when the code page lacks
// it. Codes below 32 are the program's control keys and 127 is delete, so
// typed text never produces them.
uint8_t cp437CodeOfTyped(char32_t cp);

}  // namespace platform
