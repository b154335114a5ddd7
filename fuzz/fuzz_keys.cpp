// Fuzz target: the fuzzer's bytes become a weighted key script, run to its
// end (or a cap on virtual time) followed by "r" "y" and new answers; then
// the state must be sane and the new network must start from a clean chart.
#include <cstdint>

#include "fuzz_support.h"
#include "reliability/random_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& fresh = fuzzing::freshChart();
  fuzzing::clearScratch();
  const std::string script = reliability::withNewNetworkAtEnd(reliability::keyScriptFromBytes(data, size));
  const fuzzing::Session session = fuzzing::run(script, 900);
  fuzzing::failIf(reliability::checkSession(*session.run, fresh, session.reachedMainLoop).problems, "keys: " + script);
  return 0;
}
