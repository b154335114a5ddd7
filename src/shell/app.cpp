// Construction of the App: every table is allocated here, once.
#include "shell/app.h"

App::App(platform::Host& h) : host(h) { host.attach(screen); }
