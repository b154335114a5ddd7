// Reading one number with the entry field at a text position.
#include "ui/number_prompt.h"

#include "state/app.h"
#include "ui/entry_field.h"

namespace ui {

double readNumberAt(App& app, int row, int col) {
  app.shell.entryRow = row;
  app.shell.entryCol = col;
  ui::numericEntry(app);
  return app.shell.entryValue;
}

}  // namespace ui
