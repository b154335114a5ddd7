// Reading keys in the program: function keys become events once they are
// armed; waiting loops call the host's idle step.
#pragma once

#include <string>

struct App;

namespace shell {

// One poll that never waits. A function key that is armed is recorded as
// pending and the poll returns "" instead.
std::string pollKey(App& app);

// Waits for a key (any key, function keys too while they are not armed).
std::string waitKey(App& app);

// Waits for a key for at most `seconds`; "" when none arrived.
std::string waitKeyFor(App& app, double seconds);

}  // namespace shell
