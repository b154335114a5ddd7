// Loading the chart picture qzt.pic into the overlay lists.
#pragma once

struct App;

namespace storage {

// Fills overlayLists from qzt.pic (or the installed copy).
void loadChartPicture(App& app);

}  // namespace storage
