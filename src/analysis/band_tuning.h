// "&": band tuning. Asks for a band and minimises the worst |gamma| of the
// end point over its frequencies by moving the main values of the elements
// that are not excluded with "/".
#pragma once

#include <vector>

struct App;

namespace analysis {

// The elements band tuning moves: 1..elementCount not excluded from the
// automatic tuning, whose main value is a finite number other than 0 (0
// cannot move on a scale of factors; a value that is not finite stays).
std::vector<int> bandTunedElements(const App& app);

// The key: saves the prompt area, asks the band, then searches (see
// minimax_search.h) from the present values, each within a factor of 10 of
// where it started, showing the iteration and the worst SWR found so far on
// row 23 and the ESC line on row 24. One poll per iteration: ESC stops the
// search. The best values found go into the element tables and their panel
// lines, the network is evaluated whole, the prompt area is given back and
// the band is kept as the network's last sweep, for the band figures.
void bandTuning(App& app);

}  // namespace analysis
