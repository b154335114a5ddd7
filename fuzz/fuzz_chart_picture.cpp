// Fuzz target: the fuzzer's bytes are qzt.pic. The program starts with them
// and every overlay is drawn and removed again: drawing is exclusive-or, so
// whatever the lists hold, the chart must come back as it was.
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::clearScratch();
  fuzzing::writeScratchFile("qzt.pic", data, size);
  std::vector<uint8_t> atStart;
  const fuzzing::Session session = fuzzing::run("ex50<Enter>145<Enter><F2><F3><F4><F1><F1><F4><F3><F2>", 120,
                                [&](App& app) { atStart = reliability::chartPixels(app.screen); });
  std::vector<std::string> problems = reliability::stateProblems(session.run->app);
  if (!session.reachedMainLoop) problems.push_back("the keys did not reach the main loop");
  if (reliability::chartPixels(session.run->app.screen) != atStart)
    problems.push_back("the chart differs after drawing and removing every overlay");
  fuzzing::failIf(problems, "a qzt.pic of " + std::to_string(size) + " bytes");
  return 0;
}
