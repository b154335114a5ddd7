// The headless back end: keys from a script, a virtual clock that idle steps
// and pauses advance, counted beeps, printer bytes kept in memory, and files
// in one directory.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_script.h"
#include "platform/host.h"
#include "platform/host_files.h"

namespace platform::headless {

// Killed: a write was stopped by a WriteFault of kind Kill.
enum class EndReason { Quit, Script, Timeout, Killed };
const char* endReasonName(EndReason reason);

class HeadlessHost : public Host {
 public:
  HeadlessHost(std::vector<ScriptItem> script, std::string dir, double maxSeconds);

  void attach(const Screen& screen) override { screen_ = &screen; }
  std::string poll() override;
  // Only a function key at the head of the script: a script is a sequence in
  // time, so a key typed later is never taken early.
  std::string takeFunctionKey() override;
  void idle() override;
  // True when the next poll may take a key or end the run, so that a script
  // that ends in the middle of a run gets the screen of a complete step;
  // false while that poll can only find no key (inside a <polls:N> or a
  // <wait:S> that it does not end, or a used-up script's polls before the
  // last). With setEveryStepSeen, always true.
  bool seenAtNextPoll() override;
  double now() override { return now_; }
  double virtualSeconds() const { return now_; }
  void pause(double seconds) override;
  void beep() override { ++beeps_; }
  void setKeyRepeat(int code) override { keyRepeatCodes_.push_back(code); }
  // Keeps the job in memory; a WriteFault set for the files makes it fail as
  // on a full disk (Fail: nothing kept) or end the run (Kill).
  // The job's name is "printer" (what --printer writes).
  std::vector<std::string> printJob(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& previewPng) override;
  // Writes the files in the directory; a WriteFault set for the files makes
  // the set fail there (Kill: and ends the run).
  std::vector<std::string> writeNewFiles(const std::vector<NewFile>& files) override;
  std::optional<std::vector<uint8_t>> readFile(const std::string& name) override;
  std::optional<std::vector<uint8_t>> readFilePart(const std::string& name, std::uint64_t offset,
                                                   std::size_t maxBytes) override;
  bool writeFile(const std::string& name, const std::vector<uint8_t>& bytes) override;
  std::optional<std::vector<uint8_t>> readInstalledFile(const std::string& name) override;
  bool removeFile(const std::string& name) override;
  // A <drop:PATH> of the script is waiting from the moment a poll reaches
  // it; the poll goes on to the items after it.
  std::string takeDroppedFile() override;
  // A file dropped before the first poll (--load).
  void dropFile(std::string name) { drops_.push_back(std::move(name)); }

  // Every later file write meets this fault (nothing: writes work). A Kill
  // ends the run at once, as a killed process.
  void setWriteFault(std::optional<WriteFault> fault) { writeFault_ = fault; }

  // The data file the headless run uses when the directory has none; by
  // default the copy installed beside the executable.
  void setInstalledDir(std::string dir) { installedDir_ = std::move(dir); }

  // How many polls without an idle step, once the script is used up, end the
  // run (a computation that only ESC ends); tests lower it to look at a run
  // in the middle.
  void setPollsToEnd(long polls) { pollsToEnd_ = polls; }

  // Every step of a run counts as seen: the runs print all their texts at
  // every step, as a window would that showed every frame.
  void setEveryStepSeen(bool seen) { everyStepSeen_ = seen; }

  int beeps() const { return beeps_; }
  const std::vector<uint8_t>& printerBytes() const { return printer_; }
  // The page of the last print job, empty when nothing was printed.
  const std::vector<uint8_t>& lastPrintPreview() const { return lastPreview_; }
  const std::vector<int>& keyRepeatCodes() const { return keyRepeatCodes_; }
  const Screen* screen() const { return screen_; }
  bool scriptUsedUp() const { return script_.empty(); }
  size_t scriptItemsLeft() const { return script_.size(); }
  EndReason endReason() const { return endReason_; }

 private:
  [[noreturn]] void end(EndReason reason);
  void advance(double seconds);

  // Moves <drop:PATH> items at the head of the script to the waiting drops.
  void takeDropsAtHead();

  std::deque<ScriptItem> script_;
  std::deque<std::string> drops_;
  std::string dir_;
  std::string installedDir_;
  double maxSeconds_;
  double now_ = 0;
  double waitUntil_ = -1;    // end of the <wait:S> at the head of the script
  double idleSinceEmpty_ = 0;  // idle time since the script was used up
  long pollsSinceEmpty_ = 0;   // polls since the script was used up or the last idle step
  bool polledSinceIdle_ = false;  // a poll came after the last idle step
  long pollsToEnd_ = 50000000;
  bool everyStepSeen_ = false;
  int beeps_ = 0;
  std::vector<uint8_t> printer_;
  std::vector<uint8_t> lastPreview_;
  std::vector<int> keyRepeatCodes_;
  const Screen* screen_ = nullptr;
  EndReason endReason_ = EndReason::Quit;
  std::optional<WriteFault> writeFault_;
};

}  // namespace platform::headless
