// F1 to F10 as events: armed by the new-network reset, recorded by every
// poll, and served only at the program's event points.
#pragma once

struct App;

namespace shell {

// From now on a press of F1..F10 only marks that key pending.
void armFunctionKeys(App& app);

// Serves every pending function key whose action is not running already.
// A key pressed again while its own action runs is served after it; other
// keys run in the middle of an action that has event points of its own.
// While the keys are held (during a new-network reset) it serves nothing.
// `afterEach`, when given, runs after each key served (the main loop takes
// what each one changed as a step of its own).
void eventPoint(App& app);
void eventPoint(App& app, void (*afterEach)(App&));

}  // namespace shell
