// Loading the chart picture qzt.pic into the overlay lists.
#include "storage/chart_picture.h"

#include "shell/app.h"

namespace storage {

void loadChartPicture(App&) {}

}  // namespace storage
