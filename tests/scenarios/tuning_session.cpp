// The session stopped at the main loop.
#include "scenarios/tuning_session.h"

#include <gtest/gtest.h>

#include "output/element_line.h"
#include "shell/function_keys.h"
#include "shell/main_loop.h"
#include "shell/new_network.h"

namespace testing_support {

// Appends behind the last element and prints its line without evaluating the network. ASSERT_LE
// returns from this function only, before anything is written, so the calling test goes on after a
// failure.
void addElement(App& app, char kind, char conn, double mainValue, double auxValue) {
  model::Network& net = app.net;
  const int k = static_cast<int>(net.elementCount) + 1;
  ASSERT_LE(k, model::kMaxElements);
  net.elementCount = k;
  net.elemTable(k, model::kKindCode) = kind;
  net.elemTable(k, model::kMainValue) = mainValue;
  net.elemTable(k, model::kConnCode) = conn;
  net.auxTable(k, model::kAuxValue) = auxValue;
  net.nodeTable(0, model::kDrawnFlag) = 1;
  output::showElementLine(app, k, false);
}

MainLoopSession::MainLoopSession(const std::string& keys) {
  platform::ParsedScript parsed = platform::parseKeyScript(keys);
  shell::RunOptions options;
  options.dir = dir_.path();
  options.installedDir = VELMORA_BINARY_DIR;
  run_ = std::make_unique<shell::HeadlessRun>(std::move(parsed.items), options);
  EXPECT_EQ(parsed.error, "");
  try {
    shell::startUp(run_->app);
    shell::newNetworkReset(run_->app);
  } catch (const platform::HostEnded&) {
    ended_ = true;
  }
}

// The pass in which the script runs out returns false too, though it may have done part of its
// work.
bool MainLoopSession::pass() {
  if (ended_ || run_->app.shell.quitRequested) return false;
  try {
    shell::eventPoint(run_->app);
    shell::mainLoopPass(run_->app);
  } catch (const platform::HostEnded&) {
    ended_ = true;
  }
  return !ended_;
}

int MainLoopSession::finish() {
  int evaluations = 0;
  for (;;) {
    // The flag is read before the pass, so an evaluation counts when a pass takes it from 1 to 0.
    // A key that sets it and a pass that ends the session do not count.
    const bool pending = run_->app.net.evalPending == 1;
    if (!pass()) return evaluations;
    if (pending && run_->app.net.evalPending == 0) ++evaluations;
  }
}

}  // namespace testing_support
