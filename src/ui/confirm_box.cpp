// The confirmation box.
#include "ui/confirm_box.h"

#include "state/app.h"
#include "ui/keyboard.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace ui {

namespace {
constexpr int kRounds = 100;
constexpr double kBlinkSeconds = 0.25;  // each colour of the block
}  // namespace

std::string confirmBox(App& app) {
  savePromptArea(app);
  clearPromptLines(app);
  printAt(app.screen, 22, 60, app.msg.msgConfirm);
  const std::string block = std::string(8, ' ') + static_cast<char>(254) + std::string(9, ' ');
  std::string key;
  for (int round = 0; round < kRounds && key.empty(); ++round) {
    for (const int colour : {14, 12}) {
      app.screen.setTextColour(colour);
      printAt(app.screen, 23, 60, block);
      app.screen.endLine();
      key = waitKeyFor(app, kBlinkSeconds);
      if (!key.empty()) break;
    }
  }
  app.screen.setTextColour(15);
  restorePromptArea(app);
  app.shell.confirmKey = key;
  return key;
}

}  // namespace ui
