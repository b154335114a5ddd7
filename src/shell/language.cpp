// The title screen and the language question.
#include "shell/language.h"

#include "shell/entry_field.h"
#include "shell/keyboard.h"
#include "state/app.h"

namespace shell {

namespace {
bool isLanguageLetter(const std::string& s) { return s == "i" || s == "I" || s == "e" || s == "E"; }
}  // namespace

void chooseLanguage(App& app) {
  std::string& language = app.shell.language;
  if (!isLanguageLetter(language)) {
    app.screen.setTextColour(15);
    printAt(app, 1, 21, "VELMORA");
    printAt(app, 15, 14, "Language/Linguaggio   I=Italiano E=English");
    do {
      language = waitKey(app);
    } while (!isLanguageLetter(language));
  }
  app.screen.modeReset();
  if (language == "i") language = "I";
  if (language == "e") language = "E";
  installCatalogue(app.msg, language);
}

}  // namespace shell
