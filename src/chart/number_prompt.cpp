// Reading one number with the entry field at a text position.
#include "chart/number_prompt.h"

#include "shell/entry_field.h"
#include "state/app.h"

namespace chart {

double readNumberAt(App& app, int row, int col) {
  app.shell.entryRow = row;
  app.shell.entryCol = col;
  shell::numericEntry(app);
  return app.shell.entryValue;
}

}  // namespace chart
