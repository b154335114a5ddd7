// The export files and the Ctrl-E key.
#include "analysis/exports.h"

#include <string_view>

#include "analysis/response_points.h"
#include "rf/touchstone_writer.h"
#include "state/app.h"
#include "ui/keyboard.h"
#include "ui/element_panel.h"
#include "ui/last_message.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

constexpr std::size_t kPromptWidth = 20;
constexpr const char* kPrefix = "velmora-";

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A file's name without the program's prefix and its extension
// ("velmora-sweep-001.s1p" -> "sweep-001"): the prompt area is 20 columns.
std::string shortName(const std::string& name) {
  const std::string_view prefix = kPrefix;
  std::string s = name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
  const std::size_t dot = s.rfind('.');
  return dot == std::string::npos ? s : s.substr(0, dot);
}

struct ExportTexts {
  const char* written;  // before the first set's name
  const char* also;     // before the second's
};
constexpr ExportTexts kEnglish = {"Saved ", "  and "};
constexpr ExportTexts kItalian = {"Salvati ", "    e "};

std::string fitted(std::string row) {
  row.resize(kPromptWidth, ' ');
  return row;
}

}  // namespace

std::vector<platform::NewFile> exportFiles(const App& app) {
  const std::vector<rf::TwoPortPoint> network = networkAt(app, responseFrequencies(app));
  const std::vector<rf::ReflectionPoint> ends = endPointsOf(app, network);
  const double z0 = app.net.z0;
  return {{"sweep", "s1p", bytesOf(rf::touchstoneOnePort(ends, z0))},
          {"sweep", "csv", bytesOf(rf::sweepCsv(ends, z0))},
          {"network", "s2p", bytesOf(rf::touchstoneTwoPort(network, z0))}};
}

std::vector<std::string> exportMessage(const std::string& language, const std::vector<std::string>& names) {
  const ExportTexts& t = language == "I" ? kItalian : kEnglish;
  // The .s1p and .csv share their name's number: the first and the last
  // name say everything.
  const std::string first = names.empty() ? "" : shortName(names.front());
  const std::string last = names.empty() ? "" : shortName(names.back());
  return {fitted(t.written + first), fitted(t.also + last)};
}

void exportKey(App& app) {
  const std::vector<std::string> names = app.host.writeNewFiles(exportFiles(app));
  if (names.empty()) {
    ui::tellOutcome(app, ui::Outcome::ExportFailed);
    app.host.beep();
    return;
  }
  std::string written;
  for (const std::string& name : names) written += (written.empty() ? "" : ", ") + name;
  ui::tellOutcome(app, ui::Outcome::Exported, written);
  ui::savePromptArea(app);
  const std::vector<std::string> rows = exportMessage(app.shell.language, names);
  ui::printAt(app.screen, 22, ui::kPanelColumn, rows[0]);
  ui::printAt(app.screen, 23, ui::kPanelColumn, rows[1]);
  ui::waitKey(app);
  ui::restorePromptArea(app);
}

}  // namespace analysis
