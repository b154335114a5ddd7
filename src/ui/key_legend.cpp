#include "ui/key_legend.h"

#include <array>
#include <string>

#include "state/app.h"
#include "ui/text_output.h"

namespace ui {

namespace {

constexpr std::array<const char*, 8> kKeyPairLabels = {" A-Z", " S-X", " D-C", " F-V",
                                                       " G-B", " H-N", " J-M", " K-,"};

}  // namespace

void drawKeyLegend(App& app) {
  app.screen.setTextColour(15);
  for (int k = 1; k <= static_cast<int>(kKeyPairLabels.size()); ++k) printAt(app, 12 + k, 73, kKeyPairLabels[k - 1]);
  app.screen.setTextColour(14);
  printAt(app, 21, 60, std::string("start\xAA    cursor\xC4"));
  app.screen.setTextColour(15);
  printAt(app, 21, 80, "*");
  app.net.selectedElement = model::kNoSelection;
}

}  // namespace ui
