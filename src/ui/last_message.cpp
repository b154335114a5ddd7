// The texts of the strip's last line.
#include "ui/last_message.h"

#include "state/app.h"

namespace ui {

namespace {

struct OutcomeText {
  Outcome outcome;
  const char* english;
  const char* italian;
};

constexpr OutcomeText kTexts[] = {
    {Outcome::Saved, "Saved ", "Salvato "},
    {Outcome::SaveFailed, "Could not save ", "Impossibile salvare "},
    {Outcome::Loaded, "Loaded ", "Caricato "},
    {Outcome::LoadFailed, "Could not load ", "Impossibile caricare "},
    {Outcome::LoadOpened, "Measured load ", "Carico misurato "},
    {Outcome::LoadRefused, "Could not use ", "Impossibile usare "},
    {Outcome::Printed, "Printed to ", "Stampato in "},
    {Outcome::PrintFailed, "Could not print the job", "Impossibile stampare"},
    {Outcome::Exported, "Exported ", "Esportato "},
    {Outcome::ExportFailed, "Could not export the response", "Impossibile esportare"},
};

}  // namespace

void tellOutcome(App& app, Outcome outcome, const std::string& detail) {
  for (const OutcomeText& t : kTexts) {
    if (t.outcome != outcome) continue;
    app.shell.lastMessage = std::string(app.shell.language == "I" ? t.italian : t.english) + detail;
    return;
  }
}

}  // namespace ui
