// Taking elements off the end of the chain: their arcs are inverted away
// where they were drawn, as a pass would erase them, and their nodes are
// left as never drawn, so that a later element in their place is traced as
// a new one.
#pragma once

struct App;

namespace model {

// Erases the drawn arcs of the elements after element `count` (every table
// row beyond it) and clears their drawn flags. The end marker and the arcs
// of elements 1..count are left alone: the next pass moves the marker.
void removeArcsAfter(App& app, int count);

}  // namespace model
