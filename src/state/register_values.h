// The calculator's number registers by name, for the state JSON.
#pragma once

#include <array>
#include <utility>

#include "state/calculator_state.h"

namespace calculator {

inline std::array<std::pair<const char*, double>, 9> numberRegisters(const CalculatorState& c) {
  return {{
      {"firstTermA", c.firstTermA},
      {"firstTermB", c.firstTermB},
      {"secondTermA", c.secondTermA},
      {"secondTermB", c.secondTermB},
      {"firstTermMode", c.firstTermMode},
      {"secondTermMode", c.secondTermMode},
      {"calcField", c.calcField},
      {"resultRe", c.resultRe},
      {"resultIm", c.resultIm},
  }};
}

}  // namespace calculator
