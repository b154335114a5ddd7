// Evaluation of the chain at f0 with the drawing of every element arc.
#pragma once

struct App;

namespace model {

// Erases and redraws the arcs of elements evalFirst..evalLast and moves the end marker.
void evaluateNetwork(App& app);

}  // namespace model
