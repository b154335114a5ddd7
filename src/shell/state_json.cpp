// Writing the state JSON.
#include "shell/state_json.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "platform/whole_number.h"
#include "state/app.h"
#include "state/register_values.h"

namespace shell {

namespace {

// Builds the program state as one line of JSON by appending to strings. stateJson opens an
// ObjectWriter for the outer object and adds single values through num and text; arrays and tables
// are first put together as text and then added through raw. Numbers become null when they are
// infinite or NaN, which JSON cannot express, and otherwise get 17 significant digits, enough to
// read the same double back. Nested objects use writers of their own, so the lifetime of each
// writer decides where its closing brace falls.
std::string number(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    // Where char is signed, byte 0x82 would be negative and print as ffffff82, too long for buf,
    // without this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// A stored character code as its letter.
std::string letter(double code) {
  if (!platform::isWholeNumberIn(code, 0, 255)) return "";
  return std::string(1, static_cast<char>(static_cast<int>(code)));
}

// Writes one JSON object into a string it does not own, which must outlive it. The destructor adds
// the closing brace, so the object is complete only when the writer goes out of scope.
class ObjectWriter {
 public:
  explicit ObjectWriter(std::string& out) : out_(out) { out_ += "{"; }
  ~ObjectWriter() { out_ += "}"; }
  // The value must already be valid JSON, as only the key is quoted here. The first member gets no
  // comma before it.
  void raw(const std::string& key, const std::string& value) {
    out_ += first_ ? "" : ",";
    first_ = false;
    out_ += quoted(key) + ":" + value;
  }
  void num(const std::string& key, double v) { raw(key, number(v)); }
  void text(const std::string& key, const std::string& v) { raw(key, quoted(v)); }

 private:
  std::string& out_;
  bool first_ = true;
};

int count(double elementCount) {
  if (!std::isfinite(elementCount)) return 0;
  return static_cast<int>(std::fmax(0, std::fmin(model::kMaxElements, elementCount)));
}

// A table as an array of its rows.
template <typename Table>
std::string rowsOf(const Table& table) {
  // A table of two rows and two columns holding 1 to 4 becomes [[1,2],[3,4]].
  std::string out = "[";
  for (int r = 0; r < Table::kRows; ++r) {
    out += r > 0 ? ",[" : "[";
    for (int c = 0; c < Table::kCols; ++c) out += (c > 0 ? "," : "") + number(table(r, c));
    out += "]";
  }
  return out + "]";
}

}  // namespace

std::string stateJson(const App& app) {
  const model::Network& n = app.net;
  const ShellState& s = app.shell;
  const chart::ChartState& c = app.chart;
  std::string out;
  {
    ObjectWriter o(out);
    o.text("language", s.language);
    o.text("netPathPrefix", s.netPathPrefix);
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>>{
             {"z0", n.z0},
             {"f0", n.f0},
             {"elementCount", n.elementCount},
             {"startMode", n.startMode},
             {"selectedElement", n.selectedElement},
             {"readoutAtElement", n.readoutAtElement},
             {"evalPending", n.evalPending},
             {"evalFirst", n.evalFirst},
             {"evalLast", n.evalLast},
             {"evalFromStart", n.evalFromStart},
             {"arcPoints", n.arcPoints},
             {"arcPointsDrawn", n.arcPointsDrawn},
             {"arcPointsSetting", n.arcPointsSetting},
             {"lightSpeed", n.lightSpeed},
             {"tuneStep", n.tuneStep},
             {"tuneStepUser", n.tuneStepUser},
             {"tuneTarget", n.tuneTarget},
             {"promptRestore", n.promptRestore},
             {"qCost", n.qCost},
             {"qWeight", n.qWeight},
             {"cursorX", c.cursorX},
             {"cursorY", c.cursorY},
             {"markX", n.markX},
             {"markY", n.markY},
             {"markCount", c.markCount},
             {"circleState", c.circleState},
             {"circleCentreRe", c.circleCentreRe},
             {"circleCentreIm", c.circleCentreIm},
             {"circleRadius", c.circleRadius},
             {"circlePoints", c.circlePoints},
             {"zReadoutMode", app.readout.zReadoutMode},
             {"gammaReadoutMode", app.readout.gammaReadoutMode},
             {"endGammaRe", n.endGammaRe},
             {"endGammaIm", n.endGammaIm},
             {"endR", n.endR},
             {"endX", n.endX},
             {"endG", n.endG},
             {"endB", n.endB},
             {"endPixelX", n.endPixelX},
             {"endPixelY", n.endPixelY},
             {"readoutGammaRe", app.readout.readoutGammaRe},
             {"readoutGammaIm", app.readout.readoutGammaIm},
             {"startReal", n.startReal},
             {"startReact", n.startReact},
             {"startRealShown", n.startRealShown},
             {"startReactShown", n.startReactShown},
             {"startMag", n.startMag},
             {"startPhase", n.startPhase},
             {"typematicAtStart", s.typematicAtStart},
             {"typematicAtQuit", s.typematicAtQuit},
             {"entryColLimit", s.entryColLimit},
             {"entryValue", s.entryValue},
             {"autotuneOffCount", s.autotuneOffCount},
             {"scanCode", s.scanCode},
             {"cursorMoved", s.cursorMoved},
             {"piValue", n.piValue},
             {"twoPi", n.twoPi},
             {"degPerRad", n.degPerRad},
             {"dbFactor", n.dbFactor},
             {"undoDepth", static_cast<double>(app.history.undo.size())},
             {"redoDepth", static_cast<double>(app.history.redo.size())},
         }) {
      o.num(key, value);
    }
    o.text("startForm", n.startForm);
    o.text("startReactUnit", n.startReactUnit);
    o.text("entryText", s.entryText);
    o.text("confirmKey", s.confirmKey);
    o.text("keyString", s.keyString);
    o.text("netSignature", s.netSignature);
    for (const auto& [key, value] : calculator::numberRegisters(app.calc)) o.num(key, value);
    o.text("calcOperator", app.calc.calcOperator);
    // The last yield run's figures; null before the first.
    const analysis::YieldResult& y = app.analysis.lastYield;
    const double none = NAN;
    o.num("yieldPercent", y.present ? y.percent : none);
    o.num("yieldLow", y.present ? y.low : none);
    o.num("yieldHigh", y.present ? y.high : none);
    o.num("yieldTrials", y.present ? y.trials : none);
    o.num("yieldWorstSwr", y.present ? y.worstSwr : none);
    o.num("yieldWorstMHz", y.present ? y.worstMHz : none);

    std::string elements = "[";
    for (int k = 1; k <= count(n.elementCount); ++k) {
      if (k > 1) elements += ",";
      ObjectWriter e(elements);
      e.text("kind", letter(model::kindCode(n, k)));
      e.text("conn", letter(model::connCode(n, k)));
      e.num("mainValue", model::mainValue(n, k));
      e.num("auxValue", model::auxValue(n, k));
      e.num("velocityFactor", model::velocityFactor(n, k));
      e.num("attenuationDb", model::attenuationDb(n, k));
    }
    o.raw("elements", elements + "]");

    std::string synthesis = "[";
    for (const std::vector<analysis::SynthesisElement>& network : app.analysis.synthesis.solutions) {
      synthesis += synthesis.size() > 1 ? ",[" : "[";
      for (std::size_t i = 0; i < network.size(); ++i) {
        if (i > 0) synthesis += ",";
        const analysis::SynthesisElement& el = network[i];
        ObjectWriter e(synthesis);
        e.text("kind", letter(el.kindCode));
        e.text("conn", letter(el.connCode));
        e.num("mainValue", el.mainValue);
        e.num("auxValue", el.auxValue);
        e.num("velocityFactor", el.velocityFactor);
        e.num("attenuationDb", el.attenuationDb);
      }
      synthesis += "]";
    }
    o.raw("synthesis", synthesis + "]");

    std::string nodes = "[";
    for (int k = 0; k <= count(n.elementCount); ++k) {
      if (k > 0) nodes += ",";
      ObjectWriter e(nodes);
      e.num("gammaRe", n.nodeTable(k, model::kGammaRe));
      e.num("gammaIm", n.nodeTable(k, model::kGammaIm));
      e.num("drawnFlag", n.nodeTable(k, model::kDrawnFlag));
    }
    o.raw("nodes", nodes + "]");

    if (app.load.present) {
      const rf::TouchstoneData& d = app.load.data;
      std::string load;
      {
        ObjectWriter l(load);
        l.text("fileName", app.load.fileName);
        l.num("points", static_cast<double>(d.points()));
        l.num("lowestMHz", d.frequenciesHz.empty() ? NAN : d.frequenciesHz.front() / 1e6);
        l.num("highestMHz", d.frequenciesHz.empty() ? NAN : d.frequenciesHz.back() / 1e6);
        l.num("referenceOhms", d.referenceOhms);
      }
      o.raw("load", load);
    } else {
      o.raw("load", "null");
    }

    std::string marks = "[";
    for (int i = 0; i < c.markCount && i < chart::kMarkBufferRows; ++i)
      marks += (i > 0 ? ",[" : "[") + number(c.markBuffer(i, 0)) + "," + number(c.markBuffer(i, 1)) + "]";
    o.raw("marks", marks + "]");

    std::string off = "[";
    for (int k = 1; k <= model::kMaxElements; ++k) off += (k > 1 ? "," : "") + number(n.autotuneOff(k, 0));
    o.raw("autotuneOff", off + "]");

    // What a net file holds beyond the above (the calculator's registers come
    // earlier): the start marker's place and every row of both element tables.
    o.num("startMarkerX", n.arcTable(0, 0));
    o.num("startMarkerY", n.arcTable(1, 0));
    o.raw("elemTable", rowsOf(n.elemTable));
    o.raw("auxTable", rowsOf(n.auxTable));
  }
  return out + "\n";
}

}  // namespace shell
