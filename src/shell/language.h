// Choosing the language: from the configuration letter, or by the question
// on the title screen.
#pragma once

struct App;

namespace shell {

// Leaves `language` "I" or "E", the screen cleared and the catalogue
// installed.
void chooseLanguage(App& app);

}  // namespace shell
