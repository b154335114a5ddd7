// The element editor: the kind, value, reactance, connection and line
// questions, the line-connection pictures, and storing the element.
#include "editor/element_editor.h"

#include <string>

#include "model/evaluation.h"
#include "output/element_line.h"
#include "output/schematic.h"
#include "platform/whole_number.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/keyboard.h"
#include "ui/number_prompt.h"
#include "ui/numeric_reader.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace editor {

namespace {

// Prompts that are the same in both languages.
const std::string kKindPrompt = "Comp.type(Z-L-C-T)";
const std::string kConnectionPrompt = "Conn. (Ser.-Para)";
const std::string kLineConnectionPrompt = "Conn.(0 1 2 3 4)  ";
// The digits under the five line pictures.
const std::string kLineConnectionDigits = "0          1           2           3          4";

constexpr int kLinePictures = 5;
constexpr int kLinePictureSpacing = 92;

// Reads one key, echoes it at (row, echoCol) and leaves it there a second.
std::string askKey(App& app, int row, int col, const std::string& prompt, int echoCol) {
  ui::printAt(app.screen, row, col, prompt);
  std::string key = ui::waitKey(app);
  ui::printAt(app.screen, row, echoCol, ui::keyEcho(key));
  app.host.pause(1);
  return key;
}

// A one-key question on the cleared prompt area, echoed after the prompt.
std::string askKeyAfterPrompt(App& app, const std::string& prompt) {
  return askKey(app, 22, 60, prompt, 60 + static_cast<int>(prompt.size()));
}

// A number question on the cleared prompt area; returns the text typed.
std::string askNumber(App& app, const std::string& prompt) {
  ui::printAt(app.screen, 22, 60, prompt);
  ui::printAt(app.screen, 23, 62, " ");
  ui::readNumberAt(app, 23, 63);
  return app.shell.entryText;
}

bool isKindLetter(const std::string& key) { return key == "Z" || key == "L" || key == "C" || key == "T"; }

bool isLineConnection(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '4'; }

// The five line connections side by side over the chart band.
void showLinePictures(App& app) {
  output::clearSchematicBand(app);
  for (int i = 0; i < kLinePictures; ++i)
    output::drawElementSymbol(app, 'T', static_cast<char>('0' + i), output::kFirstCellX + kLinePictureSpacing * i,
                              output::kSymbolY);
  ui::printAt(app.screen, 16, 7, kLineConnectionDigits);
}

// The line data of a T, then its connection, which is returned. The line
// impedance and the velocity factor must not be left empty; the chart band
// is saved once, before the pictures first cover it, and put back at the end.
std::string lineDialog(App& app) {
  model::EditorState& e = app.editor;
  for (;;) {
    e.auxText = askNumber(app, app.msg.msgLineImpedance);
    ui::clearPromptLines(app);
    if (e.auxText.empty()) continue;
    e.velocityFactorText = askNumber(app, app.msg.msgSpeedFactor);
    ui::clearPromptLines(app);
    if (!e.velocityFactorText.empty()) break;
  }
  e.attenuationText = askNumber(app, app.msg.msgAttenuation);
  output::saveChartBand(app);
  for (;;) {
    showLinePictures(app);
    std::string key = askKey(app, 23, 62, kLineConnectionPrompt, 78);
    if (isLineConnection(key)) {
      output::restoreChartBand(app);
      return key;
    }
    app.host.beep();
  }
}

// The questions of the dialog; false when it ended without an element.
bool askElement(App& app) {
  model::EditorState& e = app.editor;
  ui::clearPromptLines(app);
  e.kindLetter = askKeyAfterPrompt(app, kKindPrompt);
  if (!isKindLetter(e.kindLetter)) {
    app.host.beep();
    return false;
  }
  ui::clearPromptLines(app);
  e.valueText = askNumber(app, app.msg.msgValueUnits);
  if (e.valueText.empty()) {
    ui::clearPromptLines(app);
    ui::printAt(app.screen, 23, 62, std::string(19, ' '));
    return false;
  }
  for (;;) {
    ui::clearPromptLines(app);
    if (e.kindLetter == "T") {
      e.connection = lineDialog(app);
      return true;
    }
    if (e.kindLetter == "Z") {
      e.auxText = askNumber(app, app.msg.msgReactance);
      ui::clearPromptLines(app);
    }
    e.connection = askKeyAfterPrompt(app, kConnectionPrompt);
    if (e.connection == "S" || e.connection == "P") {
      ui::clearPromptLines(app);
      return true;
    }
    app.host.beep();
  }
}

double letterCode(const std::string& letter) { return letter.empty() ? 0 : static_cast<unsigned char>(letter[0]); }

// Writes the answers into row k, shows its panel line and evaluates from it on.
void storeElement(App& app, int k) {
  model::Network& net = app.net;
  const model::EditorState& e = app.editor;
  net.elemTable.write(k, model::kKindCode, letterCode(e.kindLetter));
  net.elemTable.write(k, model::kMainValue, ui::numericReading(e.valueText));
  net.elemTable.write(k, model::kConnCode, letterCode(e.connection));
  net.auxTable.write(k, model::kAuxValue, ui::numericReading(e.auxText));
  net.auxTable.write(k, model::kVelocityFactor, ui::numericReading(e.velocityFactorText));
  net.auxTable.write(k, model::kAttenuationDb, ui::numericReading(e.attenuationText));
  output::showElementLine(app, k, false);
  ui::markCursorLine(app);
  net.evalFirst = k;
  net.evalLast = net.elementCount;
  model::evaluateNetwork(app);
}

}  // namespace

void editElement(App& app) {
  model::Network& net = app.net;
  if (net.nodeTable(0, model::kDrawnFlag) == 0) {
    app.host.beep();
    return;
  }
  // A selection outside the chain is taken as none, so no row beyond the
  // chain (or row 0) is ever replaced.
  const bool replacing =
      platform::isWholeNumberIn(net.selectedElement, 1, model::kMaxElements) && net.selectedElement <= net.elementCount;
  const bool appending = !replacing && platform::isWholeNumberIn(net.elementCount, 0, model::kMaxElements - 1);
  if (!replacing && !appending) {
    app.host.beep();
    return;
  }
  ui::savePromptArea(app);
  if (net.elementCount >= 1) net.promptRestore = 1;
  app.screen.setTextColour(15);
  if (askElement(app)) {
    if (appending) net.elementCount += 1;
    storeElement(app, static_cast<int>(appending ? net.elementCount : net.selectedElement));
  }
  if (net.promptRestore == 1) ui::restorePromptArea(app);
}

}  // namespace editor
