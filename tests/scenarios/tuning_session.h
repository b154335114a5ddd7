// A program session stopped at the main loop: the start-up and the reset
// read the first keys of the script, the test then sets up the network and
// drives the loop pass by pass with the rest of the script.
#pragma once

#include <memory>
#include <string>

#include "shell/headless_runner.h"
#include "support/scenario.h"

namespace testing_support {

// Appends an element to the chain of a network at the main loop, drawn from
// the start point, and shows its panel line.
void addElement(App& app, char kind, char conn, double mainValue, double auxValue);

class MainLoopSession {
 public:
  explicit MainLoopSession(const std::string& keys);

  App& app() { return run_->app; }
  const shell::HeadlessRun& run() const { return *run_; }
  bool ended() const { return ended_; }

  // One pass of the main loop after its event point; false once the run has
  // ended (script used up and the program idle, or the program quit).
  bool pass();
  // Passes until the run ends; returns how many deferred evaluations ran,
  // counted as passes that found evalPending set and left it clear.
  int finish();

 private:
  TempDir dir_;
  std::unique_ptr<shell::HeadlessRun> run_;
  bool ended_ = false;
};

}  // namespace testing_support
