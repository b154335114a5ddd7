// Fuzz target: the fuzzer's bytes are qzt.cfg. The program starts with them
// and builds a small network; its state must stay sane and the keyboard
// repeat codes it sets must be ones the host knows.
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::clearScratch();
  fuzzing::writeScratchFile("qzt.cfg", data, size);
  // Whether or not the file answers the language question, these keys end
  // up in the main loop with a start point, a line and an inductor, whose
  // arcs use the propagation constant and the points per arc of the file.
  const fuzzing::Session session = fuzzing::run(
      "ex<Esc>50<Enter>145<Enter>II10<Enter>X0<Enter><F8>T1<Enter>50<Enter><Enter>75<Enter>0.66<Enter>0.1<Enter>3"
      "<F8>L0.1<Enter>S+-<F6><F6>q<Esc>",
      120);
  std::vector<std::string> problems = reliability::stateProblems(session.run->app);
  if (!session.reachedMainLoop) problems.push_back("the keys did not reach the main loop");
  for (const int code : session.run->host.keyRepeatCodes())
    if (code < 0 || code > 31) problems.push_back("keyboard repeat code " + std::to_string(code));
  fuzzing::failIf(problems, "a qzt.cfg of " + std::to_string(size) + " bytes");
  return 0;
}
