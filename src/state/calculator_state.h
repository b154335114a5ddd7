// The calculator's registers. They live for the whole run; the net file
// saves and loads all of them but the result.
#pragma once

#include <cstdint>
#include <string>

namespace calculator {

struct CalculatorState {
  // First field: real part (rectangular) or magnitude (polar); second field:
  // imaginary part or angle in degrees.
  double firstTermA = 0, firstTermB = 0;
  double secondTermA = 0, secondTermB = 0;
  // 0 rectangular, 1 polar; any other value (only from a net file) counts as
  // rectangular and shows no mode letter.
  double firstTermMode = 0, secondTermMode = 0;
  std::string calcOperator = "+";  // "+", "-", "*", "/", "E" or "L"
  int16_t calcField = 0;           // selected field, 0..3
  double resultRe = 0, resultIm = 0;
};

}  // namespace calculator
