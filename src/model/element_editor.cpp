// The element editor of F8: adding an element or replacing the selected one.
#include "model/element_editor.h"

#include "shell/app.h"

namespace model {

void editElement(App&) {}

}  // namespace model
