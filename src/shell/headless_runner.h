// The headless runner: the program run on the headless back end with a key
// script, as the `velmora-headless` command and as an in-process call for
// scenario tests.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/headless/headless_host.h"
#include "state/app.h"

namespace shell {

struct RunOptions {
  std::string dir;          // the program's current directory ("" = the caller's)
  std::string keys;         // the key script
  std::string loadFile;     // a Touchstone file opened once the main loop starts ("" none)
  double maxSeconds = 3600; // virtual seconds before the run is stopped
  std::string installedDir; // where installed data is found ("" = beside the executable)
  std::optional<platform::WriteFault> writeFault;  // every file write meets it (tests)
  // Polls without an idle step after the script is used up before the run
  // ends (0: the host's own number). Random sessions lower it, so that one
  // left in an endless sweep ends soon.
  long pollsToEnd = 0;
  // Called with the fresh App before the program starts, and once the first
  // new-network reset is done, just before the main loop (tests set up state).
  std::function<void(App&)> beforeStart;
  std::function<void(App&)> atMainLoop;
};

struct HeadlessRun {
  HeadlessRun(std::vector<platform::ScriptItem> script, const RunOptions& options);
  platform::headless::HeadlessHost host;
  App app;
  platform::headless::EndReason ended = platform::headless::EndReason::Quit;
  std::string error;  // a bad key script: the run did not start

  // "ended=quit|script|timeout beeps=N seconds=T"
  std::string summary() const;
  std::string text() const;
  // The strip as it stands at the end of the run (drawn from the state then),
  // as text rows like text().
  std::string stripText();
};

// Parses the script and runs the program to its end.
std::unique_ptr<HeadlessRun> runHeadless(const RunOptions& options);

}  // namespace shell
