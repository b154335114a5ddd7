// F11: the response view. Over the chart area, the end point's return loss
// (dB) and SWR against frequency over the response's frequencies, with a
// marker at f0 and at the best point, and the figures: the best return loss
// and its frequency, and the band of SWR <= 2 with its edges and width.
// After a sweep of the present network (a sweep, band tuning, the yield) it
// spans the swept band and a quarter of its width either side, marks the
// band's edges with dotted lines and states its worst SWR.
#pragma once

#include <string>
#include <vector>

#include "rf/response_summary.h"

struct App;

namespace analysis {

// The two text rows under the plots, in the program's language ("I"
// Italian, otherwise English).
std::vector<std::string> responseTexts(const std::string& language, const rf::ResponseSummary& summary);

// Draws the view over the chart area, which it does not keep; the viewport
// is left as it was, the text position and colour where the texts leave them.
void drawResponseView(App& app);

// Shows the view until a key other than "W" ("W" prints the screen and the
// view stays), then gives the chart area, the text position and colour back
// exactly as they were.
void responseView(App& app);

}  // namespace analysis
