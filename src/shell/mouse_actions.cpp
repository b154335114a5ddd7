// The mouse's actions.
#include "shell/mouse_actions.h"

#include <algorithm>
#include <cstdlib>

#include "chart/markers.h"
#include "chart/readouts.h"
#include "editor/element_editor.h"
#include "editor/tuning.h"
#include "model/evaluation.h"
#include "platform/screen.h"
#include "shell/strip_view.h"
#include "state/app.h"
#include "ui/element_panel.h"

namespace shell {

namespace {

// The chart area in screen pixels (the viewport inside the frame).
constexpr int kChartLeft = 1, kChartTop = 1, kChartRight = 470, kChartBottom = 348;

// A wheel turned further than this in one event is taken as this many
// notches: no hand turns a wheel that far between two frames.
constexpr int kMostNotches = 100;

bool inChart(int x, int y) { return x >= kChartLeft && x <= kChartRight && y >= kChartTop && y <= kChartBottom; }

// A selection acts on nodes that match the values shown: a tuning key's
// pending evaluation runs first, as it does before a function key.
void selectElement(App& app, int element) {
  if (app.net.evalPending == 1) {
    app.net.evalPending = 0;
    model::evaluateNetwork(app);
  }
  chart::selectNode(app, element);
}

void clickChart(App& app, int x, int y) {
  chart::moveCursorTo(app, x - kChartLeft, y - kChartTop);
  app.shell.cursorMoved = 0;
  chart::cursorReadout(app);
}

void turnWheel(App& app, int element, const platform::MouseEvent& event) {
  const int notches = std::min(std::abs(event.notches), kMostNotches);
  const int direction = event.notches > 0 ? +1 : -1;
  for (int i = 0; i < notches; ++i) {
    if (event.shift) {
      editor::tuneSecond(app, element, direction);
    } else {
      editor::tuneMain(app, element, direction);
    }
  }
}

}  // namespace

int elementAtPixel(const App& app, int x, int y) {
  if (x < 0 || x >= platform::kScreenWidth || y < 0) return 0;
  if (y >= platform::kScreenHeight) return stripElementAt(app, x, y - platform::kScreenHeight);
  const int row = y / platform::kCellHeight + 1;
  const int k = row - ui::elementRow(0);
  if (x < (ui::kPanelColumn - 1) * platform::kCellWidth || k < 1 || k > model::kMaxElements) return 0;
  return k <= app.net.elementCount ? k : 0;
}

void mouseAction(App& app, const platform::MouseEvent& event) {
  const int element = elementAtPixel(app, event.x, event.y);
  switch (event.kind) {
    case platform::MouseEvent::Kind::Left:
      if (inChart(event.x, event.y)) {
        clickChart(app, event.x, event.y);
      } else if (element != 0) {
        selectElement(app, element);
      }
      break;
    case platform::MouseEvent::Kind::Right:
      if (element == 0) break;
      selectElement(app, element);
      editor::editElement(app);
      break;
    case platform::MouseEvent::Kind::Wheel:
      if (element != 0 && event.notches != 0) turnWheel(app, element, event);
      break;
  }
}

}  // namespace shell
