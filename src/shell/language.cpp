// The title screen and the language question.
#include "shell/language.h"

#include "state/app.h"
#include "ui/keyboard.h"
#include "ui/text_output.h"

namespace shell {

namespace {
// Settles the language letter. A configured value that is one of the four accepted letters skips
// the question; anything else, such as "EN", is replaced by the first accepted key.
bool isLanguageLetter(const std::string& s) { return s == "i" || s == "I" || s == "e" || s == "E"; }
}  // namespace

void chooseLanguage(App& app) {
  std::string& language = app.shell.language;
  if (!isLanguageLetter(language)) {
    app.screen.setTextColour(15);
    ui::printAt(app.screen, 1, 21, "VELMORA");
    ui::printAt(app.screen, 15, 14, "Language/Linguaggio   I=Italiano E=English");
    do {
      language = ui::waitKey(app);
    } while (!isLanguageLetter(language));
  }
  app.screen.modeReset();
  if (language == "i") language = "I";
  if (language == "e") language = "E";
  installCatalogue(app.msg, language);
}

}  // namespace shell
