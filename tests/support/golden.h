// Golden pictures: a screen rectangle compared with a PNG kept under
// tests/golden/. VELMORA_UPDATE_GOLDEN=1 rewrites the file; a mismatch
// writes the actual picture as golden-actual/NAME.actual.png in the build
// directory.
#pragma once

#include <string>

namespace platform {
class Screen;
}

namespace testing_support {

// The rectangle (x1,y1)-(x2,y2) of screen pixels, as palette indices of the
// screen's palette. Returns an empty string when it matches, otherwise what
// differs.
std::string compareWithGolden(const platform::Screen& screen, int x1, int y1, int x2, int y2,
                              const std::string& name);

}  // namespace testing_support
