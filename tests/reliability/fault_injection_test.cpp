// Failed and interrupted writes at the host seam: a save that fails at any
// byte, or stops there as if the program were killed, leaves the previous
// file as it was, and the program goes on (or, after a kill, starts again)
// with that file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "reliability/state_checks.h"
#include "support/scenario.h"

namespace {

using platform::WriteFault;
using testing_support::kEnglish50at145;
using testing_support::TempDir;

namespace fs = std::filesystem;

std::string fileIn(const TempDir& dir, const std::string& name) {
  std::ifstream in(fs::path(dir.path()) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporaries of `name` in the directory: their names, in no order.
std::vector<std::string> temporariesOf(const TempDir& dir, const std::string& name) {
  std::vector<std::string> found;
  const std::vector<std::string> names = platform::fileNamesIn(dir.path()).value_or(std::vector<std::string>{});
  for (const std::string& entry : names)
    if (entry.rfind(platform::temporaryStemOf(name), 0) == 0) found.push_back(entry);
  return found;
}

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(FaultInjection, AWriteThatFailsOrStopsAtAnyByteLeavesTheOldFile) {
  const std::string oldText = "the saved network\r\n", newText = "a longer, newer network\r\n";
  const size_t bytes[] = {0, 1, 7, newText.size() - 1, newText.size(), newText.size() + 100};
  for (const WriteFault::Kind kind : {WriteFault::Kind::Fail, WriteFault::Kind::Kill})
    for (const size_t atByte : bytes) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " at byte " + std::to_string(atByte));
      const TempDir dir;
      dir.write("1.qzt", oldText);
      platform::headless::HeadlessHost host({}, dir.path(), 60);
      host.setWriteFault(WriteFault{kind, atByte});
      if (kind == WriteFault::Kind::Fail) {
        EXPECT_FALSE(host.writeFile("1.qzt", bytesOf(newText)));
        EXPECT_TRUE(temporariesOf(dir, "1.qzt").empty());
      } else {
        EXPECT_THROW(host.writeFile("1.qzt", bytesOf(newText)), platform::HostEnded);
        EXPECT_EQ(host.endReason(), platform::headless::EndReason::Killed);
        // What a killed program leaves: the start of the new text, not renamed.
        const std::vector<std::string> left = temporariesOf(dir, "1.qzt");
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(fileIn(dir, left.front()), newText.substr(0, atByte));
      }
      EXPECT_EQ(fileIn(dir, "1.qzt"), oldText);

      // The next write, with nothing in the way, replaces the file and leaves
      // no temporary file, even over one left by a killed program.
      host.setWriteFault(std::nullopt);
      EXPECT_TRUE(host.writeFile("1.qzt", bytesOf(newText)));
      EXPECT_EQ(fileIn(dir, "1.qzt"), newText);
      EXPECT_TRUE(temporariesOf(dir, "1.qzt").empty());
    }
}

const std::string kLMatch = "II10<Enter>X0<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P";

std::unique_ptr<shell::HeadlessRun> runIn(const TempDir& dir, const std::string& keys,
                                                       std::optional<WriteFault> fault = std::nullopt) {
  shell::RunOptions options;
  options.dir = dir.path();
  options.keys = keys;
  options.installedDir = VELMORA_BINARY_DIR;
  options.writeFault = fault;
  return shell::runHeadless(options);
}

TEST(FaultInjection, AFailedSaveKeepsTheSavedNetworkAndTheSessionGoesOn) {
  const TempDir dir;
  const auto first = runIn(dir, kEnglish50at145 + kLMatch + "<Ctrl-S>1<Enter>");
  const std::string saved = fileIn(dir, "1.qzt");
  ASSERT_GT(saved.size(), 500u);

  for (const size_t atByte : {size_t{0}, size_t{1}, saved.size() / 2, saved.size()}) {
    SCOPED_TRACE(atByte);
    // Tune the inductor, try to save over the file, add a third element,
    // then load the file back.
    const std::string tuned = kEnglish50at145 + "<Ctrl-R>1<Enter>AAA";
    const auto unsaved = runIn(dir, tuned + "<F8>C10<Enter>P");
    const auto session =
        runIn(dir, tuned + "<Ctrl-S>1<Enter><F8>C10<Enter>P", WriteFault{WriteFault::Kind::Fail, atByte});
    EXPECT_EQ(session->ended, platform::headless::EndReason::Script);
    EXPECT_EQ(session->host.beeps(), unsaved->host.beeps() + 1);  // the failed save says so
    EXPECT_EQ(reliability::chartPixels(session->app.screen), reliability::chartPixels(unsaved->app.screen));
    EXPECT_EQ(session->app.net.elementCount, 3);
    EXPECT_TRUE(reliability::stateProblems(session->app).empty());
    EXPECT_EQ(fileIn(dir, "1.qzt"), saved);
    EXPECT_TRUE(temporariesOf(dir, "1.qzt").empty());

    const auto loaded = runIn(dir, kEnglish50at145 + "<Ctrl-R>1<Enter>");
    EXPECT_EQ(loaded->app.net.elementCount, 2);
    EXPECT_EQ(loaded->app.net.elemTable(1, model::kMainValue), first->app.net.elemTable(1, model::kMainValue));
    EXPECT_EQ(reliability::chartPixels(loaded->app.screen), reliability::chartPixels(first->app.screen));
  }
}

TEST(FaultInjection, ASaveKilledHalfwayLeavesTheOldFileForTheNextStart) {
  const TempDir dir;
  const auto first = runIn(dir, kEnglish50at145 + kLMatch + "<Ctrl-S>1<Enter>");
  const std::string saved = fileIn(dir, "1.qzt");

  const auto killed = runIn(dir, kEnglish50at145 + "<Ctrl-R>1<Enter>AAA<Ctrl-S>1<Enter>",
                            WriteFault{WriteFault::Kind::Kill, saved.size() / 2});
  EXPECT_EQ(killed->ended, platform::headless::EndReason::Killed);
  EXPECT_EQ(fileIn(dir, "1.qzt"), saved);
  const std::vector<std::string> left = temporariesOf(dir, "1.qzt");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(fileIn(dir, left.front()).size(), saved.size() / 2);

  // Started again: the old network loads, and saving the tuned one works.
  const auto again = runIn(dir, kEnglish50at145 + "<Ctrl-R>1<Enter>");
  EXPECT_EQ(reliability::chartPixels(again->app.screen), reliability::chartPixels(first->app.screen));
  const auto tuned = runIn(dir, kEnglish50at145 + "<Ctrl-R>1<Enter>AAA<Ctrl-S>1<Enter>");
  EXPECT_NE(fileIn(dir, "1.qzt"), saved);
  EXPECT_TRUE(temporariesOf(dir, "1.qzt").empty());  // the save removed what the kill left
  const auto reloaded = runIn(dir, kEnglish50at145 + "<Ctrl-R>1<Enter>");
  EXPECT_EQ(reloaded->app.net.elemTable(1, model::kMainValue), tuned->app.net.elemTable(1, model::kMainValue));
}

// A print job that cannot be written whole (a full disk) is one beep, and
// the session goes on as before.
TEST(FaultInjection, APrintJobThatCannotBeWrittenBeepsOnce) {
  const TempDir dir;
  const std::string keys = kEnglish50at145 + kLMatch;
  const auto unprinted = runIn(dir, keys + "<F8>C10<Enter>P");
  for (const std::string printer : {"E", "HG", "Hx"}) {
    SCOPED_TRACE(printer);
    const auto session = runIn(dir, keys + "W" + printer + "<F8>C10<Enter>P", WriteFault{WriteFault::Kind::Fail, 0});
    EXPECT_EQ(session->ended, platform::headless::EndReason::Script);
    EXPECT_EQ(session->host.beeps(), unprinted->host.beeps() + 1);
    EXPECT_TRUE(session->host.printerBytes().empty());
    EXPECT_EQ(session->app.net.elementCount, 3);
    EXPECT_EQ(reliability::chartPixels(session->app.screen), reliability::chartPixels(unprinted->app.screen));
  }
}

}  // namespace
