// The points-per-arc dialog (ctrl-P): how many points each element's arc is
// drawn with.
#pragma once

struct App;

namespace editor {

// ctrl-P: asks for 1 to 100 points ("P="); 0 keeps the setting, other values
// outside the range ask again. Fractional counts are taken as typed. The
// network is then drawn again at f0 when it has elements.
void pointsPerArcDialog(App& app);

}  // namespace editor
