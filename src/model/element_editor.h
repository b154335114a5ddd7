// The element editor of F8: adding an element or replacing the selected one.
#pragma once

struct App;

namespace model {

// F8.
void editElement(App& app);

}  // namespace model
