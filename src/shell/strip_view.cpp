// The strip's lines, from the state.
#include "shell/strip_view.h"

#include "state/app.h"

namespace shell {

void drawStrip(App& app) { (void)app; }

int stripElementAt(const App& app, int x, int y) {
  (void)app;
  (void)x;
  (void)y;
  return 0;
}

const platform::Strip& StripView::stripNow() {
  drawStrip(app_);
  return app_.strip;
}

}  // namespace shell
