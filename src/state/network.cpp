// Start-up constants and the new-network reset of the model.
#include "state/network.h"

namespace model {

void setStartupConstants(Network& net) {
  net.dbFactor = 20 * 0.4342944819;
  net.degPerRad = 57.29578;
  net.piValue = kStoredPi;
  net.twoPi = 2 * net.piValue;
  net.arcPointsSetting = 20;
  net.tuneStep = 100;
  net.tuneStepUser = net.tuneStep;
  net.lightSpeed = 299.792;
}

void resetNetworkScalars(Network& net) {
  net.f0 = 1;
  net.promptRestore = 0;
  net.elementCount = 0;
  net.evalFirst = 0;
  net.evalLast = 0;
  net.readoutAtElement = 0;
  net.startMode = 0;
  for (int r = 0; r < NodeTable::kRows; ++r) net.nodeTable(r, kDrawnFlag) = 0;
}

}  // namespace model
