// The strip's content: the match at f0, the element values in engineering
// units, the tuning step, the measured load, the band figures and the last
// message, worked out from the program's state whenever the strip is shown,
// so that it never shows a stale value.
#pragma once

#include "platform/strip.h"

struct App;

namespace shell {

// Brings app.strip up to date with the state as it is now.
void drawStrip(App& app);

// The element (1..elementCount) whose strip entry holds pixel (x, y) of the
// strip (y from the strip's top row of pixels), 0 for none.
int stripElementAt(const App& app, int x, int y);

// The source a host asks for the strip: drawStrip on the App it was made for.
class StripView final : public platform::StripSource {
 public:
  explicit StripView(App& app) : app_(app) {}
  const platform::Strip& stripNow() override;

 private:
  App& app_;
};

}  // namespace shell
