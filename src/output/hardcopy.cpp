// The hardcopy dialog, the element list and the two screen dumps.
#include "output/hardcopy.h"

#include <string>

#include "output/number_text.h"
#include "output/print_preview.h"
#include "state/app.h"
#include "ui/chart_area.h"
#include "ui/keyboard.h"
#include "ui/last_message.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace output {

namespace {

// Asks for a printer and a size, then turns the element list and the screen's pixels into one byte
// job. Both dumps append the list first, switch to the whole-screen viewport for the pixels and
// set the chart viewport again at the end. The host gets the job only once it is complete,
// together with a page rendered from the same bytes.
constexpr uint8_t kEsc = 27;
constexpr double kEchoPause = 1;  // seconds the echoed key stays
constexpr int kCorrectionPosition = 6;
constexpr double kCorrectionFactor = 1.0002;

void append(PrintBytes& job, const std::string& bytes) { job.insert(job.end(), bytes.begin(), bytes.end()); }
void endLine(PrintBytes& job) { append(job, "\r\n"); }
void escape(PrintBytes& job, const std::string& command) {
  job.push_back(kEsc);
  append(job, command);
}

// The correction works on the number text before rounding: 1.2394 has a "9" as sixth character,
// becomes 1.23965 and prints as +1.240E+00 instead of +1.239E+00.
std::string tableField(double value) {
  return formatNumber(Format::Table, correctForDisplay(value, kCorrectionPosition, kCorrectionFactor)) + " ";
}

// Elements the list has lines for: a count outside 0..8 is kept to it.
int listedElements(double elementCount) {
  // Written as a negation so that NaN also gives 0 and never reaches the cast, which cuts
  // fractions: 3.7 lists 3 elements.
  if (!(elementCount > 0)) return 0;
  return elementCount >= model::kMaxElements ? model::kMaxElements : static_cast<int>(elementCount);
}

// Points past the right or bottom edge count as blank; the last dot-matrix band needs this,
// covering rows 344 to 351 of 350.
bool inked(const platform::Screen& screen, int x, int y) {
  return x < platform::kScreenWidth && y < platform::kScreenHeight && screen.at(x, y) != 0;
}

// Prints the question and the arrow, waits for a key, echoes it and lets
// it stand for a second.
std::string askOneKey(App& app, const std::string& question) {
  ui::clearPromptLines(app);
  ui::printAt(app.screen, 22, 60, question);
  ui::printAt(app.screen, 23, 60, "     ->");
  const std::string key = ui::waitKey(app);
  app.screen.print(ui::keyEcho(key));
  app.host.pause(kEchoPause);
  return key;
}

void sendJob(App& app, const PrintBytes& job, Printer printer) {
  const std::vector<std::string> names = app.host.printJob(job, encodePagePng(renderPrintJob(job, printer)));
  if (names.empty()) {
    ui::tellOutcome(app, ui::Outcome::PrintFailed);
    app.host.beep();
    return;
  }
  ui::tellOutcome(app, ui::Outcome::Printed, names.front());
}

}  // namespace

void appendElementList(const model::Network& net, PrintBytes& job) {
  endLine(job);
  append(job, "elem    conn.     val         Zt/x        a          v");
  endLine(job);
  for (int k = 1; k <= listedElements(net.elementCount); ++k) {
    endLine(job);
    const double kind = model::kindCode(net, k);
    std::string line = std::string(" ") + codeLetter(kind) + std::string(7, ' ') + codeLetter(model::connCode(net, k)) +
                       std::string(5, ' ');
    line += tableField(model::mainValue(net, k));
    if (kind == model::kKindT || kind == model::kKindZ) line += tableField(model::auxValue(net, k));
    if (kind == model::kKindT) {
      line += tableField(model::attenuationDb(net, k));
      line += tableField(model::velocityFactor(net, k));
    }
    append(job, line);
  }
  endLine(job);
  endLine(job);
  append(job, " fo=" + freeFormNumber(net.f0) + " MHz    Zo=" + freeFormNumber(net.z0) + " ohm");
  endLine(job);
}

void appendDotMatrixDump(App& app, PrintBytes& job) {
  appendElementList(app.net, job);
  app.screen.setViewportWholeScreen();
  escape(job, "w\x01");
  endLine(job);
  escape(job, "3\x18");
  const platform::Screen& screen = app.screen;
  for (int top = 0; top < platform::kScreenHeight; top += 8) {
    escape(job, "Z");
    job.push_back(128);
    job.push_back(7);
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      uint8_t column = 0;
      for (int b = 0; b < 8; ++b)
        if (inked(screen, x, top + b)) column |= static_cast<uint8_t>(0x80 >> b);
      job.insert(job.end(), 3, column);
    }
    job.push_back(10);
    job.push_back(13);
  }
  job.push_back(12);
  escape(job, "w\x01");
  endLine(job);
  escape(job, "3\x24");
  ui::setChartViewport(app.screen);
}

void appendLaserDump(App& app, bool big, PrintBytes& job) {
  appendElementList(app.net, job);
  const int rowBytes = big ? 118 : 160;
  const std::string rowCommand = big ? "*b118W" : "*b160W";
  app.screen.setViewportWholeScreen();
  escape(job, "*t300R");
  if (big) escape(job, "*t150R");
  escape(job, "&a1C");
  escape(job, "&k1H");
  escape(job, "*r1A");
  constexpr int kFrameEdge = 471;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    app.screen.setPixel(kFrameEdge, y, 12);
    const int repeats = 2 + (y % 2 == 0 ? 1 : 0) + (y % 7 == 0 ? 1 : 0);
    for (int r = 0; r < repeats; ++r) {
      escape(job, rowCommand);
      for (int j = 0; j < rowBytes; ++j) {
        uint8_t byte = 0;
        for (int p = 0; p < 4; ++p)
          if (inked(app.screen, 4 * j + p, y)) byte |= static_cast<uint8_t>(0xC0 >> (2 * p));
        job.push_back(byte);
      }
    }
  }
  escape(job, "*rB");
  escape(job, "E");
  app.screen.line(kFrameEdge, 0, kFrameEdge, platform::kScreenHeight - 1, 14);
  ui::setChartViewport(app.screen);
}

void printScreenHardcopy(App& app) {
  app.net.promptRestore = 1;
  ui::savePromptArea(app);
  bool printBig = false;
  const std::string printer = askOneKey(app, app.msg.msgPrinterMenu);
  if (printer == "H") {
    printBig = askOneKey(app, app.msg.msgPrintSizeMenu) == "G";
    ui::restorePromptArea(app);
    PrintBytes job;
    appendLaserDump(app, printBig, job);
    sendJob(app, job, Printer::Laser);
  }
  ui::restorePromptArea(app);
  if (printer == "E") {
    PrintBytes job;
    appendDotMatrixDump(app, job);
    sendJob(app, job, Printer::DotMatrix);
  }
}

}  // namespace output
