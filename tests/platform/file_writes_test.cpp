// Saves and print jobs on a real file system, each in a fresh directory:
// what a save may replace, where it writes through links, the modes it
// leaves, the temporaries it makes and cleans up, and how print jobs are
// numbered and undone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "platform/numbered_files.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using platform::WriteFault;
using testing_support::TempDir;

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path at(const TempDir& dir, const std::string& name) { return fs::path(dir.path()) / name; }

std::vector<std::string> sortedNames(const TempDir& dir) {
  std::vector<std::string> names = platform::fileNamesIn(dir.path()).value();
  std::sort(names.begin(), names.end());
  return names;
}

// The temporaries of `name` in the directory.
std::vector<std::string> temporariesOf(const TempDir& dir, const std::string& name) {
  std::vector<std::string> found;
  for (const std::string& entry : sortedNames(dir))
    if (entry.rfind(platform::temporaryStemOf(name), 0) == 0) found.push_back(entry);
  return found;
}

mode_t permissionsOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The umask for the length of a test.
class Umask {
 public:
  explicit Umask(mode_t mask) : kept_(::umask(mask)) {}
  ~Umask() { ::umask(kept_); }

 private:
  mode_t kept_;
};

TEST(NumberedFiles, NextNumberIsOneAboveTheHighestPresent) {
  using Names = std::vector<std::string>;
  const struct {
    Names names;
    std::optional<int> next;
  } cases[] = {
      {{}, 1},
      {{"velmora-print-002.prn", "velmora-print-003.png"}, 4},  // 001 deleted: not reused
      {{"velmora-print-007.png", "velmora-print-004.prn"}, 8},
      {{"velmora-print-1000.prn", "velmora-print-999.prn"}, 1001},
      {{"velmora-print-5.prn"}, 6},
      // Not job files: other kinds, no extension, temporaries, 7 digits.
      {{"velmora-sweep-040.s1p", "velmora-print-040", "velmora-print-041.prn.tmp-ab12cd",
        "velmora-print-1234567.prn", "velmora-print-.prn", "xvelmora-print-050.prn", "12.qzt"},
       1},
      {{"velmora-print-999998.prn"}, 999999},
      {{"velmora-print-999999.png", "velmora-print-001.prn"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names.empty() ? "none" : c.names.front());
    EXPECT_EQ(platform::nextFileNumber(c.names, "print"), c.next);
  }
  EXPECT_EQ(platform::numberedFileName("print", 1, "prn"), "velmora-print-001.prn");
  EXPECT_EQ(platform::numberedFileName("print", 1000, "png"), "velmora-print-1000.png");
}

TEST(PrintJobFiles, TheNewestJobHasTheHighestNumber) {
  const TempDir dir;
  for (int job = 0; job < 3; ++job) platform::writePrintJobIn(dir.path(), bytesOf("job"), bytesOf("page"));
  fs::remove(at(dir, "velmora-print-001.prn"));
  fs::remove(at(dir, "velmora-print-001.png"));
  EXPECT_EQ(platform::writePrintJobIn(dir.path(), bytesOf("fourth"), bytesOf("its page")), "velmora-print-004.prn");
  EXPECT_EQ(contentOf(at(dir, "velmora-print-004.prn")), "fourth");
  EXPECT_EQ(contentOf(at(dir, "velmora-print-004.png")), "its page");
  // Without a page, only the .prn.
  EXPECT_EQ(platform::writePrintJobIn(dir.path(), bytesOf("fifth"), {}), "velmora-print-005.prn");
  EXPECT_FALSE(fs::exists(at(dir, "velmora-print-005.png")));
}

TEST(PrintJobFiles, NoNumberLeftMeansNoJob) {
  const TempDir dir;
  dir.write("velmora-print-999999.png", "last");
  EXPECT_EQ(platform::writePrintJobIn(dir.path(), bytesOf("job"), bytesOf("page")), "");
  EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"velmora-print-999999.png"});
}

// A full disk at any byte of the job, the .prn or the .png: nothing is left,
// and the next job takes the same number.
TEST(PrintJobFiles, AJobThatCannotBeWrittenWholeLeavesNothing) {
  const std::string prn = "printer bytes", png = "the page";
  for (const size_t atByte : {size_t{0}, size_t{5}, prn.size(), prn.size() + 3, prn.size() + png.size()}) {
    SCOPED_TRACE(atByte);
    const TempDir dir;
    dir.write("velmora-print-002.prn", "an older job");
    EXPECT_EQ(platform::writePrintJobIn(dir.path(), bytesOf(prn), bytesOf(png), WriteFault{WriteFault::Kind::Fail, atByte}),
              "");
    EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"velmora-print-002.prn"});
    EXPECT_EQ(platform::writePrintJobIn(dir.path(), bytesOf(prn), bytesOf(png)), "velmora-print-003.prn");
  }
  // A killed job leaves at most its temporaries, which the next job of that
  // number removes; they never count as a job.
  const TempDir dir;
  EXPECT_EQ(platform::writePrintJobIn(dir.path(), bytesOf(prn), bytesOf(png), WriteFault{WriteFault::Kind::Kill, 15}),
            "");
  EXPECT_EQ(platform::writePrintJobIn(dir.path(), bytesOf(prn), bytesOf(png)), "velmora-print-001.prn");
  EXPECT_EQ(sortedNames(dir), (std::vector<std::string>{"velmora-print-001.png", "velmora-print-001.prn"}));
}

TEST(SaveFiles, AFileTheUserCouldNotWriteInPlaceIsNeverReplaced) {
  const struct {
    const char* what;
    uid_t owner;
    mode_t mode;
  } cases[] = {
      {"read-only, the user's own", ::geteuid(), 0444},
      {"read-only, someone else's", ::geteuid() + 4321, 0444},
      {"writable by its owner only, someone else's", ::geteuid() + 4321, 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    dir.write("7.qzt", "protected");
    ::chmod(at(dir, "7.qzt").c_str(), c.mode);
    if (c.owner != ::geteuid() && ::chown(at(dir, "7.qzt").c_str(), c.owner, static_cast<gid_t>(-1)) != 0)
      GTEST_SKIP() << "cannot give a file away here";
    EXPECT_FALSE(platform::writeFileAtomicIn(dir.path(), "7.qzt", bytesOf("new")));
    EXPECT_EQ(contentOf(at(dir, "7.qzt")), "protected");
    EXPECT_EQ(permissionsOf(at(dir, "7.qzt")), c.mode);
    EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"7.qzt"});
  }
}

TEST(SaveFiles, WhatLiesAtTheOldTemporaryNameIsLeftAlone) {
  const TempDir dir, elsewhere;
  elsewhere.write("unrelated", "someone's data");
  for (const std::string kind : {"file", "link", "directory"}) {
    SCOPED_TRACE(kind);
    const fs::path tmp = at(dir, "3.qzt.tmp");
    fs::remove_all(tmp);
    if (kind == "file") dir.write("3.qzt.tmp", "a file of the user's");
    if (kind == "link") fs::create_symlink(at(elsewhere, "unrelated"), tmp);
    if (kind == "directory") fs::create_directory(tmp);
    EXPECT_TRUE(platform::writeFileAtomicIn(dir.path(), "3.qzt", bytesOf("network " + kind)));
    EXPECT_EQ(contentOf(at(dir, "3.qzt")), "network " + kind);
    EXPECT_FALSE(fs::is_symlink(at(dir, "3.qzt")));
    EXPECT_EQ(contentOf(at(elsewhere, "unrelated")), "someone's data");
    if (kind == "file") {
      EXPECT_EQ(contentOf(tmp), "a file of the user's");
    } else if (kind == "link") {
      EXPECT_TRUE(fs::is_symlink(tmp));
    } else {
      EXPECT_TRUE(fs::is_directory(tmp));
    }
  }
}

TEST(SaveFiles, ALinkIsFollowedToTheFileItNames) {
  const TempDir dir, elsewhere;
  elsewhere.write("real.qzt", "old network");
  fs::create_symlink(at(elsewhere, "real.qzt"), at(dir, "chain.qzt"));
  fs::create_symlink("chain.qzt", at(dir, "1.qzt"));  // 1.qzt -> chain.qzt -> real.qzt
  EXPECT_TRUE(platform::writeFileAtomicIn(dir.path(), "1.qzt", bytesOf("new network")));
  EXPECT_TRUE(fs::is_symlink(at(dir, "1.qzt")));
  EXPECT_TRUE(fs::is_symlink(at(dir, "chain.qzt")));
  EXPECT_EQ(contentOf(at(elsewhere, "real.qzt")), "new network");
  EXPECT_TRUE(temporariesOf(elsewhere, "real.qzt").empty());

  // A dangling link: the file it names is made.
  fs::create_symlink("made.qzt", at(dir, "2.qzt"));
  EXPECT_TRUE(platform::writeFileAtomicIn(dir.path(), "2.qzt", bytesOf("made")));
  EXPECT_TRUE(fs::is_symlink(at(dir, "2.qzt")));
  EXPECT_EQ(contentOf(at(dir, "made.qzt")), "made");

  // A loop of links and a directory are not files to save into.
  fs::create_symlink("loop-b.qzt", at(dir, "loop-a.qzt"));
  fs::create_symlink("loop-a.qzt", at(dir, "loop-b.qzt"));
  EXPECT_FALSE(platform::writeFileAtomicIn(dir.path(), "loop-a.qzt", bytesOf("x")));
  fs::create_directory(at(dir, "4.qzt"));
  EXPECT_FALSE(platform::writeFileAtomicIn(dir.path(), "4.qzt", bytesOf("x")));
  EXPECT_TRUE(temporariesOf(dir, "4.qzt").empty());
}

TEST(SaveFiles, ASaveKeepsTheModeAndANewFileGetsTheUmasks) {
  const Umask mask(022);
  const TempDir dir;
  dir.write("1.qzt", "old");
  ::chmod(at(dir, "1.qzt").c_str(), 0600);
  EXPECT_TRUE(platform::writeFileAtomicIn(dir.path(), "1.qzt", bytesOf("new")));
  EXPECT_EQ(permissionsOf(at(dir, "1.qzt")), 0600u);
  ::chmod(at(dir, "1.qzt").c_str(), 0664);
  EXPECT_TRUE(platform::writeFileAtomicIn(dir.path(), "1.qzt", bytesOf("newer")));
  EXPECT_EQ(permissionsOf(at(dir, "1.qzt")), 0664u);
  EXPECT_TRUE(platform::writeFileAtomicIn(dir.path(), "2.qzt", bytesOf("fresh")));
  EXPECT_EQ(permissionsOf(at(dir, "2.qzt")), 0644u);
  EXPECT_TRUE(platform::writePrintJobIn(dir.path(), bytesOf("job"), bytesOf("page")) != "");
  EXPECT_EQ(permissionsOf(at(dir, "velmora-print-001.prn")), 0644u);
}

// Killed saves leave one temporary each; the next save of that name removes
// every temporary of it that is a file or a link (never what a link names),
// and leaves a directory of such a name alone.
TEST(SaveFiles, LeftoversOfKilledSavesDoNotPileUp) {
  const TempDir dir, elsewhere;
  elsewhere.write("target", "not ours");
  dir.write("5.qzt", "saved");
  for (int kill = 0; kill < 3; ++kill) {
    EXPECT_FALSE(platform::writeFileAtomicIn(dir.path(), "5.qzt", bytesOf("killed halfway"),
                                             WriteFault{WriteFault::Kind::Kill, 6}));
    EXPECT_EQ(temporariesOf(dir, "5.qzt").size(), 1u);
  }
  const std::string stem = platform::temporaryStemOf("5.qzt");
  fs::create_symlink(at(elsewhere, "target"), at(dir, stem + "link00"));
  fs::create_directory(at(dir, stem + "dir000"));
  dir.write(stem + "longer-name", "not a temporary's name");
  dir.write(platform::temporaryStemOf("6.qzt") + "abc123", "another file's temporary");

  EXPECT_TRUE(platform::writeFileAtomicIn(dir.path(), "5.qzt", bytesOf("whole")));
  EXPECT_EQ(contentOf(at(dir, "5.qzt")), "whole");
  EXPECT_EQ(temporariesOf(dir, "5.qzt"), (std::vector<std::string>{stem + "dir000", stem + "longer-name"}));
  EXPECT_EQ(contentOf(at(elsewhere, "target")), "not ours");
  EXPECT_EQ(temporariesOf(dir, "6.qzt").size(), 1u);
}

}  // namespace

// A set of new files: each `what` numbered on its own, the files of one
// `what` sharing the number, all of them or none.
TEST(NewFiles, EachWhatTakesItsOwnNumberAndASetIsWholeOrNothing) {
  const TempDir dir;
  dir.write("velmora-sweep-007.s1p", "older");
  const std::vector<platform::NewFile> set = {
      {"sweep", "s1p", bytesOf("one")}, {"sweep", "csv", bytesOf("two")}, {"network", "s2p", bytesOf("three")}};
  EXPECT_EQ(platform::writeNewFilesIn(dir.path(), set),
            (std::vector<std::string>{"velmora-sweep-008.s1p", "velmora-sweep-008.csv", "velmora-network-001.s2p"}));
  EXPECT_EQ(contentOf(at(dir, "velmora-network-001.s2p")), "three");
  // A fault in any file, the last one too, leaves nothing of the set.
  for (const size_t atByte : {size_t{0}, size_t{2}, size_t{5}, size_t{9}, size_t{11}}) {
    SCOPED_TRACE(atByte);
    EXPECT_TRUE(platform::writeNewFilesIn(dir.path(), set, WriteFault{WriteFault::Kind::Fail, atByte}).empty());
    EXPECT_EQ(sortedNames(dir).size(), 4u);
  }
  EXPECT_EQ(platform::writeNewFilesIn(dir.path(), set).back(), "velmora-network-002.s2p");
  EXPECT_FALSE(platform::newFileNames({"velmora-network-999999.s2p"}, set).has_value());
}
