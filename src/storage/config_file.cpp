// Reading the configuration file qzt.cfg.
#include "storage/config_file.h"

#include "shell/app.h"

namespace storage {

void readConfiguration(App&) {}

}  // namespace storage
