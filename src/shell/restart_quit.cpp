// Restart and quit after confirmation.
#include "shell/restart_quit.h"

#include "shell/new_network.h"
#include "state/app.h"
#include "ui/confirm_box.h"

namespace shell {

namespace {
bool confirmed(App& app) {
  const std::string key = ui::confirmBox(app);
  return key == "y" || key == "Y";
}
}  // namespace

void restartKey(App& app) {
  if (confirmed(app)) newNetworkReset(app);
}

void quitKey(App& app) {
  if (confirmed(app)) endProgram(app);
}

void endProgram(App& app) {
  if (app.shell.typematicAtQuit < 32) app.host.setKeyRepeat(app.shell.typematicAtQuit);
  app.shell.quitRequested = true;
}

}  // namespace shell
