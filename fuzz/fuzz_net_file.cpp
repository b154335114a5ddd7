// Fuzz target: the fuzzer's bytes are a net file (after the signature line
// when the first byte is even, so that most inputs get past it). The program
// loads it with ctrl-R and works with it; then the network is saved, loaded
// and saved again, and the two saves must hold the same values: what the
// program writes it reads back. The start's lines (12 to 21) are worked out
// again after a load when the start follows f0, and pass through the display
// correction (times 1.00002 when the seventh character is a 9), so they may
// differ by that much, and
// one that cancels to almost nothing (a reflection coefficient of 1e-13 for
// a start at z0) keeps only its size; every other line may differ by its
// last digits at most.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "storage/net_file.h"

namespace {

// The lines of the two saves that differ by more than the last digits.
std::vector<std::string> differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const std::vector<storage::NetLine> la = storage::netFileLines(a, "K.DRAMUSO"),
                                      lb = storage::netFileLines(b, "K.DRAMUSO");
  if (la.size() != lb.size()) return {"the saves have " + std::to_string(la.size()) + " and " +
                                      std::to_string(lb.size()) + " lines"};
  std::vector<std::string> out;
  // What "almost nothing" is for the start's lines: ohm values scale with z0 (line 3).
  const std::optional<double> z0 = la.size() > 2 ? storage::netNumberValue(la[2]) : std::nullopt;
  const double nothing = 1e-9 * std::fmax(1, z0 ? std::fabs(*z0) : 1);
  for (size_t i = 0; i < la.size(); ++i) {
    if (la[i] == lb[i]) continue;
    const std::optional<double> x = storage::netNumberValue(la[i]), y = storage::netNumberValue(lb[i]);
    const bool startLine = i + 1 >= 12 && i + 1 <= 21;
    const double tolerance = startLine ? 2.1e-4 : 1e-13;
    if (x && y && std::fabs(*x - *y) <= tolerance * std::fmax(std::fabs(*x), std::fabs(*y))) continue;
    if (x && y && startLine && std::fabs(*x - *y) <= nothing) continue;
    out.push_back("line " + std::to_string(i + 1) + " saved as \"" + la[i].text + "\", then as \"" + lb[i].text +
                  "\"");
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzing::clearScratch();
  std::string file = (data[0] % 2 == 0) ? "K.DRAMUSO\r\n" : "";
  file.append(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzzing::writeScratchFile("1.qzt", reinterpret_cast<const uint8_t*>(file.data()), file.size());
  const fuzzing::Session session = fuzzing::run(
      // A file whose f0 is 0 has the load ask for f0: 145 answers that, and
      // does nothing at the main loop. (No frequency key: one that steps a
      // loaded f0 to 0 would ask too.)
      "ex50<Enter>145<Enter><Ctrl-R>1<Enter>145<Enter>AZsx<F6><F6><Left>TT<Ctrl-S>2<Enter>"
      "<Ctrl-R>2<Enter>145<Enter><Ctrl-S>3<Enter>",
      300);
  std::vector<std::string> problems = reliability::stateProblems(session.run->app, true);
  if (!session.reachedMainLoop) problems.push_back("the keys did not reach the main loop");
  const auto second = session.run->host.readFile("2.qzt"), third = session.run->host.readFile("3.qzt");
  if (!second || !third)
    problems.push_back("a save is missing");
  else
    for (std::string& d : differences(*second, *third)) problems.push_back(std::move(d));
  fuzzing::failIf(problems, "a net file of " + std::to_string(file.size()) + " bytes");
  return 0;
}
