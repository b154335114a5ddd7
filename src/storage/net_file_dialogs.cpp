// The save and load dialogs of the net file, and the redraw after a load.
#include "storage/net_file_dialogs.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "chart/readouts.h"
#include "state/app.h"
#include "rf/touchstone_writer.h"
#include "storage/load_dialog.h"
#include "storage/net_file.h"
#include "storage/network_redraw.h"
#include "ui/element_panel.h"
#include "ui/last_message.h"
#include "ui/number_prompt.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace storage {

namespace {

constexpr double kNameFieldLimit = 68;  // six characters from column 62
constexpr double kLowestNumber = 1, kHighestNumber = 999999;
constexpr double kNotFoundSeconds = 3;

// Asks for the file number until it is 0 (cancel) or inside 1..999999.
double askFileNumber(App& app, const std::string& message) {
  for (;;) {
    ui::clearPromptLines(app);
    ui::printAt(app.screen, 22, 60, message);
    ui::printAt(app.screen, 23, 60, std::string(19, ' '));
    ui::printAt(app.screen, 23, 60, "N=");
    const double number = ui::readNumberAt(app, 23, 62);
    if (number == 0 || (number >= kLowestNumber && number <= kHighestNumber)) return number;
  }
}

// The file read in pieces as far as anything in it can change the load;
// nothing when it cannot be opened.
std::optional<NetFileReader> readNetFile(platform::Host& host, const std::string& name, const std::string& signature) {
  constexpr std::size_t kPiece = 64 * 1024;
  NetFileReader reader(signature);
  for (std::uint64_t offset = 0;; offset += kPiece) {
    const std::optional<std::vector<uint8_t>> piece = host.readFilePart(name, offset, kPiece);
    if (!piece) {
      if (offset == 0) return std::nullopt;
      break;
    }
    if (!reader.take(*piece) || piece->size() < kPiece) break;
  }
  return reader;
}

// The measured load's data beside the net file, or no companion when there
// is no measured load. False when that could not be done.
bool saveLoadCompanion(App& app, const std::string& netName) {
  const std::string name = loadCompanionName(netName);
  if (!app.load.present) return app.host.removeFile(name);
  const rf::TouchstoneData& d = app.load.data;
  std::vector<rf::ReflectionPoint> points;
  points.reserve(d.points());
  for (std::size_t i = 0; i < d.points(); ++i) points.push_back({d.frequenciesHz[i] / 1e6, d.s11[i]});
  const std::string text = rf::touchstoneOnePort(points, d.referenceOhms);
  return app.host.writeFile(name, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

std::string loadCompanionName(const std::string& netName) { return netName + ".s1p"; }

std::string netFileName(const std::string& prefix, const std::string& typed) { return prefix + typed + ".qzt"; }

void saveNetDialog(App& app) {
  shell::ShellState& s = app.shell;
  const double keptLimit = s.entryColLimit;
  s.entryColLimit = kNameFieldLimit;
  ui::savePromptArea(app);
  if (askFileNumber(app, app.msg.msgSaveNet) != 0) {
    const std::vector<uint8_t> bytes = encodeNetFile(app.net, app.calc, s.netSignature);
    const std::string name = netFileName(s.netPathPrefix, s.entryText);
    if (!app.host.writeFile(name, bytes) || !saveLoadCompanion(app, name)) {
      ui::tellOutcome(app, ui::Outcome::SaveFailed, name);
      app.host.beep();
    } else {
      ui::tellOutcome(app, ui::Outcome::Saved, name);
    }
  }
  ui::restorePromptArea(app);
  s.entryColLimit = keptLimit;
}

void loadNetDialog(App& app) {
  model::Network& n = app.net;
  shell::ShellState& s = app.shell;
  // The exclusions end here, also when the load does not happen, and so do
  // their marks.
  for (int k = 1; k <= model::kMaxElements; ++k) {
    if (n.autotuneOff(k, 0) != 0) ui::printAt(app.screen, ui::elementRow(k), ui::kExclusionMarkColumn, " ");
    n.autotuneOff(k, 0) = 0;
  }
  s.autotuneOffCount = 0;

  const double keptLimit = s.entryColLimit;
  s.entryColLimit = kNameFieldLimit;
  ui::savePromptArea(app);
  auto giveUp = [&] {
    ui::restorePromptArea(app);
    s.entryColLimit = keptLimit;
  };
  if (askFileNumber(app, app.msg.msgLoadNet) == 0) return giveUp();
  const std::string name = netFileName(s.netPathPrefix, s.entryText);
  const std::optional<NetFileReader> file = readNetFile(app.host, name, s.netSignature);
  if (!file) {
    ui::tellOutcome(app, ui::Outcome::LoadFailed, name);
    app.host.beep();
    ui::printAt(app.screen, 22, 60, app.msg.msgFileNotFound);
    app.host.pause(kNotFoundSeconds);
    return giveUp();
  }
  if (!file->hasSignature()) {
    ui::tellOutcome(app, ui::Outcome::LoadFailed, name);
    return giveUp();
  }

  const std::vector<NetLine> lines = file->lines();
  drawNetworkFresh(app, [&](App& a) { readNetFields(lines, a.net, a.calc); });
  s.entryColLimit = keptLimit;
  // A measured load saved with the network comes back with it; without one
  // the file's start is the start.
  app.load.present = false;
  const std::string companion = loadCompanionName(name);
  const bool measured = app.host.readFilePart(companion, 0, 1) && readMeasuredLoad(app, companion);
  chart::refreshAtF0(app);
  if (measured) showMeasuredLoad(app);
  ui::tellOutcome(app, ui::Outcome::Loaded, name);
}

}  // namespace storage
