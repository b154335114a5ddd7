// The strip as a user reads it: the match at f0 and every element's value
// against the state the run left, worked out here from the stored values
// with the textbook formulas; undefined where nothing can be computed; the
// band figures of the last sweep; the last message.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace {

using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::TempDir;

std::vector<std::string> stripLines(shell::HeadlessRun& run) {
  std::vector<std::string> lines;
  std::istringstream in(run.stripText());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The number after `label` in `line`, and the unit word after it.
double numberAfter(const std::string& line, const std::string& label, std::string* unit = nullptr) {
  const size_t at = line.find(label);
  EXPECT_NE(at, std::string::npos) << label << " in: " << line;
  if (at == std::string::npos) return NAN;
  char* end = nullptr;
  const double v = std::strtod(line.c_str() + at + label.size(), &end);
  if (unit) {
    std::istringstream rest(end);
    rest >> *unit;
  }
  return v;
}

// A strip value back in SI units.
double si(double v, const std::string& unit) {
  const char prefix = unit.size() > 1 && unit != "ohm" ? unit[0] : ' ';
  switch (prefix) {
    case 'p': return v * 1e-12;
    case 'n': return v * 1e-9;
    case 'u': return v * 1e-6;
    case 'm': return unit == "m" ? v : v * 1e-3;
    case 'k': return v * 1e3;
    case 'M': return v * 1e6;
    default: return v;
  }
}

// Four significant digits: within half a unit of the fourth digit.
void expectFourDigits(double shown, double expected, const std::string& what) {
  EXPECT_NEAR(shown, expected, std::fabs(expected) * 5.1e-4 + 1e-300) << what;
}

const std::string kFourKinds = kEnglish50at145 + "II10<Enter>X0<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P" +
                               "<F8>T0.1<Enter>75<Enter>0.66<Enter>0.1<Enter>0<F8>Z47.5<Enter>12.3<Enter>S";

TEST(Strip, TheMatchAtF0AndEveryElementAgreeWithTheState) {
  const std::vector<std::string> scripts = {
      kFourKinds,
      kFourKinds + "AAAAA" + "xx",                                 // tuned, evaluation still pending or done
      kEnglish50at145 + "II10<Enter>X0<Enter><F8>L2.5<Enter>P<F8>C12000<Enter>S",  // uH and nF
      kEnglish50at145 + "IC0.5<Enter>30<Enter><F8>T1.5<Enter>50<Enter>1<Enter>0<Enter>0",  // a line in metres
  };
  for (const std::string& keys : scripts) {
    const auto run = runKeys(keys);
    const model::Network& n = run->app.net;
    const std::vector<std::string> lines = stripLines(*run);
    ASSERT_EQ(lines.size(), 8u);
    // The end node, as the chart's evaluation left it, in ohm.
    const int count = static_cast<int>(n.elementCount);
    const std::complex<double> g(n.nodeTable(count, model::kGammaRe), n.nodeTable(count, model::kGammaIm));
    const std::complex<double> z = n.z0 * (1.0 + g) / (1.0 - g);
    std::string unit;
    EXPECT_NEAR(numberAfter(lines[0], "f0 "), n.f0, 1e-9) << keys;
    const double r = numberAfter(lines[0], "Zin ", &unit);
    const std::string afterR = lines[0].substr(lines[0].find("Zin ") + 4);
    const size_t j = afterR.find('j');
    const double x = std::strtod(afterR.c_str() + j + 1, nullptr) * (afterR[j - 1] == '-' ? -1 : 1);
    expectFourDigits(r, z.real(), keys + " R");
    expectFourDigits(x, z.imag(), keys + " X");
    expectFourDigits(numberAfter(lines[0], "|G| "), std::abs(g), keys + " |G|");
    expectFourDigits(numberAfter(lines[0], "SWR "), (1 + std::abs(g)) / (1 - std::abs(g)), keys + " SWR");
    expectFourDigits(numberAfter(lines[0], "RL "), -20 * std::log10(std::abs(g)), keys + " RL");

    for (int k = 1; k <= count; ++k) {
      const int row = 1 + (k - 1) / 2, col = ((k - 1) % 2) * 40;
      const std::string entry = lines[static_cast<size_t>(row)].substr(static_cast<size_t>(col), 39);
      const char kind = static_cast<char>(model::kindCode(n, k));
      EXPECT_EQ(entry.substr(1, 4), std::to_string(k) + " " + kind + " ") << entry;
      double v = std::strtod(entry.c_str() + 5, nullptr);
      std::istringstream rest(entry.substr(5));
      std::string number, u;
      rest >> number >> u;
      const double main = model::mainValue(n, k);
      switch (kind) {
        case 'L': expectFourDigits(si(v, u), main * 1e-6, entry); break;
        case 'C': expectFourDigits(si(v, u), main * 1e-12, entry); break;
        case 'T':
          expectFourDigits(si(v, u), main, entry);
          EXPECT_EQ(u, std::fabs(main) < 1 ? "mm" : "m") << entry;
          break;
        case 'Z': expectFourDigits(v, main, entry); break;
      }
      if (kind == 'L') {
        EXPECT_EQ(u, std::fabs(main) < 1 ? "nH" : "uH") << entry;
      }
    }
  }
}

TEST(Strip, AMatchedEndReadsAsMatched) {
  // The L network built by "@" matches to the chain's rounding: no noise of
  // 1e-14 ohm or 300 dB is shown.
  const auto run = runKeys(kEnglish50at145 + "II10<Enter>X5<Enter>@1<wait:1>");
  const std::string match = stripLines(*run)[0];
  EXPECT_NE(match.find("Zin 50.00+j0.000 ohm  |G| 0.0000  SWR 1.000  RL >99.99 dB"), std::string::npos) << match;
}

TEST(Strip, WhatCannotBeComputedIsShownUndefined) {
  // No start yet; then a start whose chain ends in an open line of Zt 0.
  const auto before = runKeys(kEnglish50at145);
  EXPECT_NE(stripLines(*before)[0].find("Zin undefined"), std::string::npos) << stripLines(*before)[0];
  const auto open = runKeys(kEnglish50at145 + "II10<Enter>X0<Enter><F8>T0.3<Enter>0<Enter>0.66<Enter>0<Enter>0");
  EXPECT_NE(stripLines(*open)[0].find("undefined"), std::string::npos) << stripLines(*open)[0];
}

TEST(Strip, TheSelectionTheStepAndTheMeasuredLoadAreShown) {
  TempDir dir;
  dir.write("ant.s1p", "# MHz S RI R 50\n100 0.1 0.2\n150 0.3 -0.1\n200 -0.2 0.4\n");
  const auto run = runKeys(kEnglish50at145 + "<Ctrl-O>ant.s1p<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P<F6><F6><F7>",
                           dir.path());
  const std::vector<std::string> lines = stripLines(*run);
  EXPECT_EQ(lines[1].substr(0, 2), " 1");
  EXPECT_EQ(lines[1].substr(40, 2), ">2");
  EXPECT_EQ(lines[5].substr(0, 9), "Step 0.1 ");
  EXPECT_NE(lines[5].find("Load ant.s1p (3 points)"), std::string::npos) << lines[5];
  EXPECT_EQ(lines[7].substr(0, 21), "Measured load ant.s1p");
  EXPECT_EQ(lines[0].find("undefined"), std::string::npos) << lines[0];
}

TEST(Strip, TheBandFiguresFollowTheNetworkOverTheLastSweep) {
  const std::string sweep = "!140<Enter>150<Enter>1<Enter><polls:20>";
  const auto run = runKeys(kFourKinds + sweep);
  const std::string band = stripLines(*run)[6];
  EXPECT_EQ(band.substr(0, 18), "Band 140-150 MHz  ") << band;
  // The worst SWR over the sweep's frequencies, worked out here from the
  // elements at each of them (series and shunt steps on the impedance).
  const double worst = numberAfter(band, "worst SWR ");
  double expected = 0;
  for (int f = 140; f <= 150; ++f) {
    const double w = 2 * M_PI * f * 1e6;
    std::complex<double> z(10, 0);
    z += std::complex<double>(0, w * 0.022e-6);
    z = 1.0 / (1.0 / z + std::complex<double>(0, w * 43.9e-12));
    // The line: 0.1 m of 75 ohm at velocity factor 0.66, 0.1 dB/m, in cascade.
    const double beta = w / (0.66 * 299.792e6 * 1.0);
    const double alpha = 0.1 / 8.685889638 * 1.0;
    const std::complex<double> gl(alpha * 0.1, beta * 0.1);
    const std::complex<double> t = std::tanh(gl);
    z = 75.0 * (z + 75.0 * t) / (75.0 + z * t);
    z += std::complex<double>(47.5, 12.3);
    const double g = std::abs((z - 50.0) / (z + 50.0));
    expected = std::max(expected, (1 + g) / (1 - g));
  }
  EXPECT_NEAR(worst, expected, expected * 2e-3) << band;
  // A tuning key changes the figures at once.
  const auto tuned = runKeys(kFourKinds + sweep + "<F7><F7>S");
  EXPECT_NE(stripLines(*tuned)[6], band);
}

TEST(Strip, TheLastMessageSaysWhatWasWrittenOrWhyNot) {
  TempDir dir;
  const auto saved = runKeys(kFourKinds + "<Ctrl-S>7<Enter>", dir.path());
  EXPECT_EQ(stripLines(*saved)[7].substr(0, 12), "Saved 7.qzt ") << stripLines(*saved)[7];
  const auto missing = runKeys(kFourKinds + "<Ctrl-R>8<Enter>", dir.path());
  EXPECT_EQ(stripLines(*missing)[7].substr(0, 20), "Could not load 8.qzt") << stripLines(*missing)[7];
  const auto loaded = runKeys(kEnglish50at145 + "<Ctrl-R>7<Enter>", dir.path());
  EXPECT_EQ(stripLines(*loaded)[7].substr(0, 12), "Loaded 7.qzt") << stripLines(*loaded)[7];
  const auto exported = runKeys(kFourKinds + "<Ctrl-E><Esc>", dir.path());
  EXPECT_NE(stripLines(*exported)[7].find("Exported velmora-"), std::string::npos) << stripLines(*exported)[7];
}

}  // namespace
