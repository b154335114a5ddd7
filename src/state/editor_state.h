// State the element editor keeps between calls: the six answers last typed,
// as text, all empty when the program starts. Kinds that are not asked some
// of the questions take the answers of the last element that was.
#pragma once

#include <string>

namespace model {

struct EditorState {
  std::string kindLetter;          // "Z", "L", "C" or "T"
  std::string valueText;           // resistance, inductance, capacitance or length
  std::string connection;          // "S", "P", or the line-connection digit "0".."4"
  std::string auxText;             // reactance of a Z, line impedance of a T
  std::string velocityFactorText;  // of the last T
  std::string attenuationText;     // of the last T
  // The E series the standard-values key snaps to: the last one chosen, for
  // the whole run (a new network keeps it).
  double standardSeries = 24;
};

}  // namespace model
