// The strip's last line: what the last save, load, print job or export wrote,
// or why it failed, in the program's language.
#pragma once

#include <string>

struct App;

namespace ui {

enum class Outcome {
  Saved,          // detail: the file's name
  SaveFailed,     // detail: the file's name
  Loaded,         // a net file; detail: its name
  LoadFailed,     // detail: the name
  LoadOpened,     // a measured load; detail: its name
  LoadRefused,    // detail: the name and why
  Printed,        // detail: the job's name
  PrintFailed,
  Exported,       // detail: the names
  ExportFailed,
};

// Sets the last message for `outcome`.
void tellOutcome(App& app, Outcome outcome, const std::string& detail = {});

}  // namespace ui
