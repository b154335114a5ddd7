// The response view's and the export message's texts in both languages.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/exports.h"
#include "analysis/response_view.h"

namespace {

rf::ResponseSummary bandOf(double low, double high, bool lowOpen, bool highOpen) {
  rf::ResponseSummary s;
  s.best = 3;
  s.bestReturnLossDb = 23.456;
  s.bestFrequencyMHz = 145.25;
  s.hasBand = true;
  s.bandLowMHz = low;
  s.bandHighMHz = high;
  s.lowOpen = lowOpen;
  s.highOpen = highOpen;
  return s;
}

TEST(ResponseTexts, BothLanguages) {
  struct Case {
    const char* language;
    rf::ResponseSummary summary;
    std::vector<std::string> rows;
  };
  rf::ResponseSummary none;
  rf::ResponseSummary noBand = bandOf(0, 0, false, false);
  noBand.hasBand = false;
  rf::ResponseSummary perfect = noBand;
  perfect.bestReturnLossDb = INFINITY;
  const std::vector<Case> cases = {
      {"E", bandOf(140.5, 150.25, false, false),
       {"Best return loss 23.46 dB at 145.25 MHz", "SWR<=2: 140.5 - 150.25 MHz, width 9.75 MHz"}},
      {"I", bandOf(130.5, 150.25, true, false),
       {"Perdita di ritorno max 23.46 dB a 145.25 MHz", "ROS<=2: <130.5 - 150.25 MHz, larghezza 19.75 MHz"}},
      {"E", bandOf(140, 159.5, false, true),
       {"Best return loss 23.46 dB at 145.25 MHz", "SWR<=2: 140 - >159.5 MHz, width 19.5 MHz"}},
      {"E", noBand, {"Best return loss 23.46 dB at 145.25 MHz", "SWR<=2: nowhere"}},
      {"I", noBand, {"Perdita di ritorno max 23.46 dB a 145.25 MHz", "ROS<=2: in nessun punto"}},
      {"E", perfect, {"Best return loss inf dB at 145.25 MHz", "SWR<=2: nowhere"}},
      {"E", none, {"Return loss: not defined", "SWR<=2: nowhere"}},
      {"I", none, {"Perdita di ritorno: non definita", "ROS<=2: in nessun punto"}},
  };
  for (const Case& c : cases) EXPECT_EQ(analysis::responseTexts(c.language, c.summary), c.rows) << c.rows[0];
}

TEST(ExportMessage, NamesTheSetsInTwentyColumns) {
  const std::vector<std::string> six = {"velmora-sweep-123456.s1p", "velmora-sweep-123456.csv",
                                        "velmora-network-999999.s2p"};
  EXPECT_EQ(analysis::exportMessage("E", six), (std::vector<std::string>{"Saved sweep-123456  ", "  and network-999999"}));
  EXPECT_EQ(analysis::exportMessage("I", six),
            (std::vector<std::string>{"Salvati sweep-123456", "    e network-999999"}));
}

}  // namespace
