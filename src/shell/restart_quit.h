// The "r" and "q" keys, each behind the confirmation box, and the end of
// the program.
#pragma once

struct App;

namespace shell {

void restartKey(App& app);
void quitKey(App& app);

// The end of the program: the keyboard repeat rate of the configuration is
// applied when it is below 32, and the main loop ends.
void endProgram(App& app);

}  // namespace shell
