// The readouts, the Z0 and f0 prompts and the refresh at f0.
#include "chart/readouts.h"

#include "shell/app.h"
#include "shell/entry_field.h"

#include <string>

namespace chart {

namespace {

// Reads a number with the entry field at (row, 68).
double promptNumber(App& app, int row) {
  app.shell.entryRow = row;
  app.shell.entryCol = 68;
  shell::numericEntry(app);
  return app.shell.entryValue;
}

// The "f0(MHz)=" entry and the storing of f0.
void askFrequency(App& app) {
  clearStatusCell(app);
  shell::printAt(app, 2, 60, std::string(19, ' '));
  shell::printAt(app, 2, 60, "f0(MHz)=");
  app.net.f0 = promptNumber(app, 2);
}

}  // namespace

void clearStatusCell(App& app) { shell::printAt(app, 25, 60, " "); }

void showReadouts(App&) {}
void cursorReadout(App&) {}
void gammaModeKey(App&) {}
void impedanceModeKey(App&) {}
void selectNextNode(App&) {}

void referenceImpedancePrompt(App& app) {
  do {
    clearStatusCell(app);
    shell::printAt(app, 1, 65, std::string(14, ' '));
    shell::printAt(app, 1, 65, "Z0=");
    app.net.z0 = promptNumber(app, 1);
  } while (app.net.z0 == 0);
}

void frequencyPrompt(App& app) {
  askFrequency(app);
  refreshAtF0(app);
}

void refreshAtF0(App& app) {
  // A frequency of 0 asks again, as often as it is typed.
  while (app.net.f0 == 0) askFrequency(app);
}

}  // namespace chart
