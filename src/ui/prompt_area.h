// The prompt area (text rows 22 and 23, columns 60 to 80) shared by every
// dialog: its one save buffer, and clearing its two lines.
#pragma once

struct App;

namespace ui {

void savePromptArea(App& app);
void restorePromptArea(App& app);

// 20 spaces on rows 22 and 23 from column 60; the text position is left at
// row 22, column 60.
void clearPromptLines(App& app);

}  // namespace ui
