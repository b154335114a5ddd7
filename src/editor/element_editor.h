// The element editor of F8: a dialog in the prompt area that adds an element
// at the end of the chain or, when F6 has selected one, replaces it, then
// evaluates the network from that element on.
#pragma once

struct App;

namespace editor {

// F8. Refused with a beep when there is no start impedance yet, or when
// eight elements exist and none is selected. A kind other than Z, L, C, T
// (upper case) or an empty value ends the dialog without a change.
void editElement(App& app);

}  // namespace editor
