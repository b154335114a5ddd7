// Running the program headless.
#include "shell/headless_runner.h"

#include <cstdio>

#include "platform/headless/captures.h"
#include "shell/program.h"
#include "shell/strip_view.h"

namespace shell {

HeadlessRun::HeadlessRun(std::vector<platform::ScriptItem> script, const RunOptions& options)
    : host(std::move(script), options.dir, options.maxSeconds), app(host) {
  if (!options.installedDir.empty()) host.setInstalledDir(options.installedDir);
  host.setWriteFault(options.writeFault);
  if (options.pollsToEnd > 0) host.setPollsToEnd(options.pollsToEnd);
  if (!options.loadFile.empty()) host.dropFile(options.loadFile);
}

std::string HeadlessRun::summary() const {
  char buf[120];
  std::snprintf(buf, sizeof buf, "ended=%s beeps=%d seconds=%.3f", platform::headless::endReasonName(ended), host.beeps(),
                host.virtualSeconds());
  return buf;
}

std::string HeadlessRun::text() const { return platform::headless::screenText(app.screen); }

std::string HeadlessRun::stripText() {
  drawStrip(app);
  return platform::headless::frameText(platform::headless::frameOf(app.strip, app.screen));
}

std::unique_ptr<HeadlessRun> runHeadless(const RunOptions& options) {
  platform::ParsedScript parsed = platform::parseKeyScript(options.keys);
  auto run = std::make_unique<HeadlessRun>(std::move(parsed.items), options);
  if (!parsed.error.empty()) {
    run->error = parsed.error;
    return run;
  }
  if (options.beforeStart) options.beforeStart(run->app);
  try {
    shell::runApp(run->app, options.atMainLoop);
    run->ended = platform::headless::EndReason::Quit;
  } catch (const platform::HostEnded&) {
    run->ended = run->host.endReason();
  }
  return run;
}

}  // namespace shell
