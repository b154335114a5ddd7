// The evaluation of the whole network.
#include "model/whole_network.h"

#include "model/evaluation.h"
#include "state/app.h"

namespace model {

void evaluateWholeNetwork(App& app) {
  app.net.evalFirst = 1;
  app.net.evalLast = app.net.elementCount;
  evaluateNetwork(app);
}

}  // namespace model
