#include "ui/text_output.h"

#include "platform/screen.h"

namespace ui {

void printAt(platform::Screen& screen, int r, int c, const std::string& text) {
  screen.locate(r, c);
  screen.print(text);
}

}  // namespace ui
