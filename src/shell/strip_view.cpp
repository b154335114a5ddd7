// The strip's lines, from the state: worked out each time the strip is
// shown (the match at f0 straight from the network and its start, so a
// tuning key's value shows its match before the chart is redrawn), and the
// band figures kept while the network and the band stay the same.
#include "shell/strip_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <complex>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "analysis/band_dialog.h"
#include "analysis/band_response.h"
#include "analysis/response_points.h"
#include "rf/response_summary.h"
#include "state/app.h"

namespace shell {

namespace {

using platform::StripLine;

constexpr int kMatchRow = 1;
constexpr int kFirstElementRow = 2;
constexpr int kEntriesPerRow = 2;
constexpr int kEntryWidth = 39;   // columns of one element entry: the widest value fits
constexpr int kEntryPitch = 40;   // from one entry's first column to the next's
constexpr int kStepRow = 6, kBandRow = 7, kMessageRow = 8;

constexpr double kMostReturnLossDb = 99.99;

constexpr uint8_t kLabel = 7, kValue = 15, kSelected = 14, kMessage = 11;

struct StripTexts {
  const char* undefined;
  const char* step;
  const char* load;
  const char* points;
  const char* band;
  const char* worst;
  const char* at;
  const char* matched;   // before the band of SWR <= 2
  const char* nowhere;
};

constexpr StripTexts kEnglish = {"undefined", "Step ", "Load ", " points", "Band ", "worst SWR ", " at ",
                                 "SWR<=2 ", "nowhere"};
constexpr StripTexts kItalian = {"indefinito", "Passo ", "Carico ", " punti", "Banda ", "SWR max ", " a ",
                                 "SWR<=2 ", "in nessun punto"};

const StripTexts& textsFor(const App& app) { return app.shell.language == "I" ? kItalian : kEnglish; }

// `v` with four significant digits: fixed point from 0.001 to 99999, an
// exponent outside that (at most ten characters either way).
std::string fourDigits(double v) {
  char text[48];
  if (v == 0) return "0.000";
  const double a = std::fabs(v);
  if (a < 0.001 || a >= 99999.5) {
    std::snprintf(text, sizeof text, "%.3e", v);
    return text;
  }
  int decimals = 3 - static_cast<int>(std::floor(std::log10(a)));
  if (decimals < 0) decimals = 0;
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  // Rounding may carry into a fifth digit (9.9996 -> 10.000): one decimal less.
  if (decimals > 0 && std::fabs(std::strtod(text, nullptr)) >= std::pow(10.0, 4 - decimals)) {
    std::snprintf(text, sizeof text, "%.*f", decimals - 1, v);
  }
  return text;
}

// A value and its unit with the prefix that keeps the number below 1000:
// `steps` are the units from the smallest, each 1000 times the one before,
// the value given in units of steps[base].
std::string scaled(double v, const std::vector<const char*>& steps, int base) {
  int unit = base;
  double shown = v;
  while (unit > 0 && std::fabs(shown) < 1 && shown != 0) {
    shown *= 1000;
    --unit;
  }
  while (unit + 1 < static_cast<int>(steps.size()) && std::fabs(shown) >= 1000) {
    shown /= 1000;
    ++unit;
  }
  return fourDigits(shown) + " " + steps[static_cast<size_t>(unit)];
}

std::string inductance(double microhenry) { return scaled(microhenry, {"nH", "uH", "mH", "H"}, 1); }
std::string capacitance(double picofarad) { return scaled(picofarad, {"pF", "nF", "uF", "mF"}, 0); }
std::string resistance(double ohm) { return scaled(ohm, {"ohm", "kohm", "Mohm", "Gohm"}, 0); }
std::string length(double metre) {
  if (std::fabs(metre) < 1) return fourDigits(metre * 1000) + " mm";
  return fourDigits(metre) + " m";
}

// R + jX in ohm, each part with its own prefix: "47.50+j12.30 ohm".
// A part far below the four digits of the other (a matched end's reactance
// of 1e-14 ohm) reads as 0 there, as it would on a meter.
std::string impedance(double r, double x) {
  const double larger = std::max(std::fabs(r), std::fabs(x));
  const auto visible = [larger](double v) { return std::fabs(v) < larger * 5e-5 ? 0.0 : v; };
  r = visible(r);
  x = visible(x);
  const auto part = [](double v) {
    std::string s = resistance(v);
    s.erase(s.find(' '), 1);  // "1.234 kohm" -> "1.234kohm"
    return s.substr(0, s.size() - 3);  // the unit is written once, at the end
  };
  const std::string xs = part(std::fabs(x));
  return part(r) + (std::signbit(x) ? "-j" : "+j") + xs + " ohm";
}

char letterOf(double code) {
  return code >= 32 && code < 127 && code == std::floor(code) ? static_cast<char>(code) : '?';
}

std::string elementEntry(const App& app, int k) {
  const model::Network& n = app.net;
  const double kind = model::kindCode(n, k);
  const double main = model::mainValue(n, k), aux = model::auxValue(n, k);
  const bool defined = std::isfinite(main) && (kind != model::kKindZ && kind != model::kKindT ? true : std::isfinite(aux));
  std::string value;
  if (!defined) {
    value = textsFor(app).undefined;
  } else if (kind == model::kKindL) {
    value = inductance(main);
  } else if (kind == model::kKindC) {
    value = capacitance(main);
  } else if (kind == model::kKindZ) {
    value = impedance(main, aux);
  } else if (kind == model::kKindT) {
    value = length(main) + " " + resistance(aux);
  } else {
    value = "?";
  }
  return std::to_string(k) + " " + letterOf(kind) + " " + value + " " + letterOf(model::connCode(n, k));
}

std::string frequency(double mhz) {
  char text[48];
  std::snprintf(text, sizeof text, "%.7g MHz", mhz);
  return text;
}

// An SWR as the strip shows it: four digits up to 9999, above that only
// that it is above (no match is read there), infinite from |gamma| = 1 on.
std::string swrText(double swr) {
  if (!std::isfinite(swr)) return "inf";
  return swr > 9999 ? ">9999" : fourDigits(swr);
}

// Fields in colours, joined by two blanks, or by one when that is too wide
// for the row; a field that does not fit whole is left out with the ones
// after it, so that no number is ever shown cut.
StripLine joinedFields(const std::vector<std::pair<std::string, uint8_t>>& fields) {
  size_t width = 0;
  for (const auto& field : fields) width += field.first.size();
  const int gap = width + 2 * (fields.size() - 1) <= platform::kTextCols ? 2 : 1;
  StripLine line{};
  int col = 1;
  for (const auto& [text, colour] : fields) {
    if (col + static_cast<int>(text.size()) - 1 > platform::kTextCols) break;
    platform::putText(line, col, text, colour);
    col += static_cast<int>(text.size()) + gap;
  }
  return line;
}

StripLine matchLine(const App& app) {
  const StripTexts& t = textsFor(app);
  const double f0 = app.net.f0;
  std::vector<std::pair<std::string, uint8_t>> fields = {{"f0 " + frequency(f0), kValue}};
  const std::vector<rf::ReflectionPoint> end = analysis::endPointsAt(app, {f0});
  const std::optional<std::complex<double>> gamma = end.empty() ? std::nullopt : end.front().gamma;
  const double z0 = app.net.z0;
  if (!gamma || !std::isfinite(z0)) {
    fields.push_back({std::string("Zin ") + t.undefined, kValue});
    return joinedFields(fields);
  }
  const std::complex<double> z = z0 * (1.0 + *gamma) / (1.0 - *gamma);
  const rf::ReflectionPoint point{f0, gamma};
  const std::optional<double> swr = rf::swrOf(point), rl = rf::returnLossDb(point);
  char text[48];
  std::snprintf(text, sizeof text, "|G| %.4f", std::abs(*gamma));
  fields.push_back({"Zin " + (std::isfinite(z.real()) && std::isfinite(z.imag()) ? impedance(z.real(), z.imag())
                                                                                  : std::string(t.undefined)),
                    kValue});
  fields.push_back({text, kValue});
  fields.push_back({"SWR " + (swr ? swrText(*swr) : std::string(t.undefined)), kValue});
  // Above 99.99 dB a return loss says only that the end is matched: its
  // figures are the rounding of the chain (and differ from one maths library
  // to another).
  if (rl && *rl > kMostReturnLossDb) {
    std::snprintf(text, sizeof text, "RL >%.2f dB", kMostReturnLossDb);
  } else if (rl && std::isfinite(*rl)) {
    std::snprintf(text, sizeof text, "RL %.2f dB", *rl);
  } else {
    std::snprintf(text, sizeof text, "RL %s", rl ? "inf" : t.undefined);
  }
  fields.push_back({text, kValue});
  return joinedFields(fields);
}

std::string stepText(const App& app) {
  char text[32];
  std::snprintf(text, sizeof text, "%g %%", app.net.tuneStep / 100.0);
  return text;
}

// The band figures of the current network over the last band evaluated:
// the worst SWR and where, and the band of SWR <= 2 around the best match.
std::string bandText(const App& app, const std::vector<double>& f) {
  const StripTexts& t = textsFor(app);
  // Through the band response, which the band designs use: a sweep's
  // thousand points cost little more than one.
  const analysis::BandResponse response(app, f);
  std::vector<double> magnitudes;
  response.magnitudes(app.net, magnitudes);
  std::vector<rf::ReflectionPoint> points;
  points.reserve(f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    if (std::isnan(magnitudes[i])) {
      points.push_back({f[i], std::nullopt});
    } else {
      points.push_back({f[i], response.reflection(i)});
    }
  }
  std::optional<double> worst;
  double worstAt = 0;
  bool undefined = false;
  for (const rf::ReflectionPoint& p : points) {
    const std::optional<double> swr = rf::swrOf(p);
    if (!swr) {
      undefined = true;
      continue;
    }
    if (!worst || *swr > *worst) {
      worst = *swr;
      worstAt = p.frequencyMHz;
    }
  }
  const auto range = [](double low, double high) {
    const std::string l = frequency(low);
    return l.substr(0, l.size() - 4) + "-" + frequency(high);  // "140-150 MHz"
  };
  std::vector<std::pair<std::string, uint8_t>> fields = {
      {t.band + range(f.front(), f.back()), kValue},
      {t.worst + (undefined || !worst ? std::string(t.undefined) : swrText(*worst) + t.at + frequency(worstAt)),
       kValue}};
  const rf::ResponseSummary summary = rf::summarizeResponse(points);
  fields.push_back(
      {t.matched + (summary.hasBand ? range(summary.bandLowMHz, summary.bandHighMHz) : std::string(t.nowhere)),
       kValue});
  std::string text;
  for (const platform::StripCell& cell : joinedFields(fields)) text += cell.code;
  return text;
}

// The frequencies the band figures are worked out at: the last band's, or
// for a sweep of more points than a band may have, that many of them spread
// evenly over it (the first and the last always among them), so that a
// sweep of a million steps does not hold up every frame after it.
std::vector<double> bandPoints(const std::vector<double>& swept) {
  constexpr size_t kMost = analysis::kMostBandPoints;
  if (swept.size() <= kMost) return swept;
  std::vector<double> f;
  f.reserve(kMost);
  for (size_t i = 0; i < kMost; ++i) f.push_back(swept[i * (swept.size() - 1) / (kMost - 1)]);
  return f;
}

const std::string& bandFigures(App& app) {
  StripState& kept = app.stripState;
  const std::vector<double> f = bandPoints(app.analysis.lastSweep.frequenciesMHz);
  if (f.empty()) {
    kept.bandText.clear();
    return kept.bandText;
  }
  analysis::NetworkFingerprint network = analysis::networkFingerprint(app);
  if (kept.bandFrequencies == f && kept.bandLanguage == app.shell.language &&
      analysis::sameNetwork(kept.bandNetwork, network) && !kept.bandText.empty())
    return kept.bandText;
  kept.bandText = bandText(app, f);
  kept.bandNetwork = std::move(network);
  kept.bandFrequencies = f;
  kept.bandLanguage = app.shell.language;
  return kept.bandText;
}

}  // namespace

void drawStrip(App& app) {
  const StripTexts& t = textsFor(app);
  platform::Strip& strip = app.strip;
  strip.setLine(kMatchRow, matchLine(app));

  const int count = static_cast<int>(std::clamp(app.net.elementCount, 0.0, double(model::kMaxElements)));
  for (int row = 0; row * kEntriesPerRow < model::kMaxElements; ++row) {
    StripLine line{};
    for (int slot = 0; slot < kEntriesPerRow; ++slot) {
      const int k = row * kEntriesPerRow + slot + 1;
      if (k > count) break;
      const bool selected = app.net.selectedElement == k;
      const std::string entry = std::string(selected ? ">" : " ") + elementEntry(app, k);
      platform::putText(line, slot * kEntryPitch + 1, entry.substr(0, kEntryWidth), selected ? kSelected : kValue);
    }
    strip.setLine(kFirstElementRow + row, line);
  }

  StripLine step{};
  int col = 1;
  const auto put = [&](StripLine& line, const std::string& text, uint8_t colour) {
    platform::putText(line, col, text, colour);
    col += static_cast<int>(text.size());
  };
  put(step, t.step, kLabel);
  put(step, stepText(app), kValue);
  if (app.load.present) {
    put(step, std::string("   ") + t.load, kLabel);
    put(step, app.load.fileName + " (" + std::to_string(app.load.data.points()) + t.points + ")", kValue);
  }
  strip.setLine(kStepRow, step);

  StripLine band{};
  platform::putText(band, 1, bandFigures(app), kValue);
  strip.setLine(kBandRow, band);

  StripLine message{};
  platform::putText(message, 1, app.shell.lastMessage, kMessage);
  strip.setLine(kMessageRow, message);
}

int stripElementAt(const App& app, int x, int y) {
  if (x < 0 || x >= platform::kScreenWidth || y < 0 || y >= platform::kStripHeight) return 0;
  const int row = y / platform::kCellHeight + 1 - kFirstElementRow;
  const int col = x / platform::kCellWidth;  // from 0
  if (row < 0 || row * kEntriesPerRow >= model::kMaxElements || col % kEntryPitch >= kEntryWidth) return 0;
  const int k = row * kEntriesPerRow + col / kEntryPitch + 1;
  return k <= app.net.elementCount && k <= model::kMaxElements ? k : 0;
}

const platform::Strip& StripView::stripNow() {
  drawStrip(app_);
  return app_.strip;
}

}  // namespace shell
