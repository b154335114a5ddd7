// Evaluation of the chain at f0 with the drawing of every element arc.
#include "model/evaluation.h"

#include "shell/app.h"

namespace model {

void evaluateNetwork(App&) {}

}  // namespace model
