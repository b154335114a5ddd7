// Opening a measured load.
#include "storage/load_dialog.h"

#include <optional>
#include <vector>

#include "chart/start_impedance.h"
#include "rf/touchstone.h"
#include "state/app.h"
#include "storage/load_messages.h"
#include "ui/entry_field.h"
#include "ui/element_panel.h"
#include "ui/last_message.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace storage {

namespace {

constexpr int kPromptWidth = 20;
constexpr std::size_t kLongestName = 4096;
constexpr double kMessageSeconds = 3;

// The end of `text` that fits in the prompt area's width.
std::string fitted(const std::string& text) {
  const std::size_t room = kPromptWidth;
  return text.size() > room ? text.substr(text.size() - room) : text;
}

// Why the file cannot be used, for a while on row 22, with a beep; then the
// prompt area as it was.
void refuse(App& app, const char* message) {
  ui::clearPromptLines(app);
  ui::printAt(app.screen, 22, ui::kPanelColumn, message);
  app.host.beep();
  app.host.pause(kMessageSeconds);
  ui::restorePromptArea(app);
}

}  // namespace

void showMeasuredLoad(App& app) {
  ui::clearPromptLines(app);
  ui::printAt(app.screen, 22, ui::kPanelColumn, fitted(app.load.fileName));
  ui::printAt(app.screen, 23, ui::kPanelColumn,
              fitted(std::to_string(app.load.data.points()) + loadTexts(app.shell.language).points));
}

bool readMeasuredLoad(App& app, const std::string& name) {
  ui::savePromptArea(app);
  // One byte more than a file may have is enough to refuse a larger one
  // without reading it all.
  const std::optional<std::vector<uint8_t>> bytes =
      name.empty() ? std::nullopt : app.host.readFilePart(name, 0, rf::kTouchstoneMaxBytes + 1);
  if (!bytes) {
    ui::tellOutcome(app, ui::Outcome::LoadRefused, name + ": " + loadTexts(app.shell.language).notFound);
    refuse(app, loadTexts(app.shell.language).notFound);
    return false;
  }
  rf::TouchstoneRead read = rf::readTouchstone(*bytes, rf::portsFromFileName(name));
  if (!read.data) {
    ui::tellOutcome(app, ui::Outcome::LoadRefused, name + ": " + loadErrorText(app.shell.language, read.error));
    refuse(app, loadErrorText(app.shell.language, read.error));
    return false;
  }
  app.load.present = true;
  app.load.fileName = name;
  app.load.data = std::move(*read.data);
  ++app.load.revision;
  ui::tellOutcome(app, ui::Outcome::LoadOpened, name);
  app.net.promptRestore = 1;
  return true;
}

bool openMeasuredLoad(App& app, const std::string& name) {
  if (!readMeasuredLoad(app, name)) return false;
  chart::measuredStartPoint(app);
  showMeasuredLoad(app);
  return true;
}

void openLoadDialog(App& app) {
  ui::savePromptArea(app);
  ui::clearPromptLines(app);
  ui::printAt(app.screen, 22, ui::kPanelColumn, loadTexts(app.shell.language).askName);
  const std::optional<std::string> name = ui::textEntry(app, 23, ui::kPanelColumn, kPromptWidth, kLongestName);
  ui::restorePromptArea(app);
  if (name) openMeasuredLoad(app, *name);
}

}  // namespace storage
