#include "ui/text_output.h"

#include "state/app.h"

namespace ui {

void printAt(App& app, int r, int c, const std::string& text) {
  app.screen.locate(r, c);
  app.screen.print(text);
}

}  // namespace ui
