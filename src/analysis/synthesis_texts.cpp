// The texts of the matching-network box.
#include "analysis/synthesis_texts.h"

#include <cmath>
#include <cstdio>

#include "state/network.h"

namespace analysis {

namespace {

constexpr SynthesisTexts kEnglish{"elements from the start", "SWR<=2",
                                  "build: 1-", "   close: any other key",
                                  "No network of these kinds matches",
                                  "The start is matched already",
                                  "Any key closes"};
constexpr SynthesisTexts kItalian{"elementi dall'inizio", "ROS<=2",
                                  "costruire: 1-", "   chiudere: altro tasto",
                                  "Nessuna rete di questi tipi adatta",
                                  "L'inizio \x8A gi\x85 adattato",
                                  "Un tasto qualsiasi chiude"};

// Four significant digits without an exponent where it fits.
std::string fourDigits(double v) {
  char text[32];
  const double a = std::fabs(v);
  if (!std::isfinite(v)) return "?";
  if (v == 0) return "0";
  if (a >= 1e5 || (a < 1e-3 && a != 0)) {
    std::snprintf(text, sizeof text, "%.3e", v);
  } else {
    const int decimals = a >= 1000 ? 0 : a >= 100 ? 1 : a >= 10 ? 2 : a >= 1 ? 3 : 4;
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
  }
  return text;
}

char letterOf(double code) { return code >= 32 && code < 127 ? static_cast<char>(code) : '?'; }

}  // namespace

const SynthesisTexts& synthesisTexts(const std::string& language) { return language == "I" ? kItalian : kEnglish; }

std::string elementField(const SynthesisElement& e, double z0) {
  std::string text{letterOf(e.kindCode), letterOf(e.connCode), ' '};
  if (e.kindCode == model::kKindL) return text + fourDigits(e.mainValue * 1e3) + " nH";
  if (e.kindCode == model::kKindC) return text + fourDigits(e.mainValue) + " pF";
  text += fourDigits(e.mainValue * 1e3) + " mm";
  return e.auxValue == z0 ? text : text + " Zt=" + fourDigits(e.auxValue);
}

std::string qField(double q) {
  if (std::isnan(q)) return "-";
  if (q == 0 || (q >= 1e-3 && q < 1e4)) return fourDigits(q);
  char text[16];
  std::snprintf(text, sizeof text, "%.0e", q);
  return text;
}

std::string bandField(const MatchBand& band) {
  if (!band.found) return "-";
  return (band.lowOpen || band.highOpen ? ">" : "") + fourDigits(band.widthMHz()) + " MHz";
}

}  // namespace analysis
