// The scripted keyboard and the virtual clock.
#include "platform/headless/headless_host.h"


namespace platform::headless {

namespace {
constexpr double kIdleStep = 0.001;     // virtual seconds per idle step
constexpr double kIdleToEnd = 2.0;      // idle seconds after the script ends
}  // namespace

const char* endReasonName(EndReason reason) {
  switch (reason) {
    case EndReason::Quit: return "quit";
    case EndReason::Script: return "script";
    case EndReason::Timeout: return "timeout";
    case EndReason::Killed: return "killed";
  }
  return "quit";
}

HeadlessHost::HeadlessHost(std::vector<ScriptItem> script, std::string dir, double maxSeconds)
    : script_(script.begin(), script.end()), dir_(std::move(dir)), maxSeconds_(maxSeconds) {}

void HeadlessHost::end(EndReason reason) {
  endReason_ = reason;
  throw HostEnded{false};
}

void HeadlessHost::advance(double seconds) {
  now_ += seconds;
  if (now_ > maxSeconds_) end(EndReason::Timeout);
}

void HeadlessHost::takeDropsAtHead() {
  while (!script_.empty() && !script_.front().drop.empty()) {
    drops_.push_back(script_.front().drop);
    script_.pop_front();
  }
}

std::string HeadlessHost::takeDroppedFile() {
  takeDropsAtHead();
  if (drops_.empty()) return {};
  std::string name = std::move(drops_.front());
  drops_.pop_front();
  return name;
}

bool HeadlessHost::removeFile(const std::string& name) { return removeFileIn(dir_, name); }

std::string HeadlessHost::poll() {
  while (!script_.empty()) {
    takeDropsAtHead();
    if (script_.empty()) break;
    ScriptItem& head = script_.front();
    if (!head.key.empty()) {
      std::string key = head.key;
      script_.pop_front();
      idleSinceEmpty_ = 0;
      return key;
    }
    if (head.emptyPolls > 0) {
      if (--head.emptyPolls == 0) script_.pop_front();
      return {};
    }
    if (head.waitSeconds == 0 && waitUntil_ < 0) {
      script_.pop_front();  // <polls:0>, or a wait of nothing
      continue;
    }
    if (waitUntil_ < 0) waitUntil_ = now_ + head.waitSeconds;
    // A computation that polls without waiting (a sweep, a Monte Carlo run)
    // takes an idle step's time for every poll after the first, or a wait
    // in its keys would never pass.
    if (now_ < waitUntil_ && polledSinceIdle_) advance(kIdleStep);
    polledSinceIdle_ = true;
    if (now_ < waitUntil_) return {};
    waitUntil_ = -1;
    script_.pop_front();
  }
  // A computation that polls without ever waiting (a sweep with a step of 0
  // that only ESC ends) would keep a used-up script's run going for ever.
  if (++pollsSinceEmpty_ >= pollsToEnd_) end(EndReason::Script);
  return {};
}

bool HeadlessHost::seenAtNextPoll() {
  if (everyStepSeen_) return true;
  if (script_.empty()) return pollsSinceEmpty_ + 1 >= pollsToEnd_;
  const ScriptItem& head = script_.front();
  if (!head.key.empty()) return true;
  if (head.emptyPolls > 0) return false;
  if (head.waitSeconds == 0 && waitUntil_ < 0) return true;  // the poll goes on to the items after it
  // The wait's end and the time the poll takes, as poll() works them out.
  const double until = waitUntil_ < 0 ? now_ + head.waitSeconds : waitUntil_;
  double t = now_;
  if (now_ < until && polledSinceIdle_) t += kIdleStep;
  return t > maxSeconds_ || !(t < until);
}

std::string HeadlessHost::takeFunctionKey() {
  if (script_.empty() || keys::functionKeyNumber(script_.front().key) == 0) return {};
  return poll();
}

void HeadlessHost::idle() {
  pollsSinceEmpty_ = 0;
  polledSinceIdle_ = false;
  advance(kIdleStep);
  if (script_.empty()) {
    idleSinceEmpty_ += kIdleStep;
    if (idleSinceEmpty_ >= kIdleToEnd - 1e-9) end(EndReason::Script);
  }
}

void HeadlessHost::pause(double seconds) {
  if (seconds > 0) advance(seconds);
}

std::vector<std::string> HeadlessHost::printJob(const std::vector<uint8_t>& bytes,
                                               const std::vector<uint8_t>& previewPng) {
  if (writeFault_) {
    if (writeFault_->kind == WriteFault::Kind::Kill) end(EndReason::Killed);
    return {};
  }
  printer_.insert(printer_.end(), bytes.begin(), bytes.end());
  lastPreview_ = previewPng;
  return {"printer"};
}

std::vector<std::string> HeadlessHost::writeNewFiles(const std::vector<NewFile>& files) {
  if (!writeFault_) return writeNewFilesIn(dir_, files);
  const std::vector<std::string> written = writeNewFilesIn(dir_, files, *writeFault_);
  if (writeFault_->kind == WriteFault::Kind::Kill) end(EndReason::Killed);
  return written;
}

std::optional<std::vector<uint8_t>> HeadlessHost::readFile(const std::string& name) { return readFileIn(dir_, name); }

std::optional<std::vector<uint8_t>> HeadlessHost::readFilePart(const std::string& name, std::uint64_t offset,
                                                               std::size_t maxBytes) {
  return readFilePartIn(dir_, name, offset, maxBytes);
}

bool HeadlessHost::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (!writeFault_) return writeFileAtomicIn(dir_, name, bytes);
  const bool written = writeFileAtomicIn(dir_, name, bytes, *writeFault_);
  if (writeFault_->kind == WriteFault::Kind::Kill) end(EndReason::Killed);
  return written;
}

std::optional<std::vector<uint8_t>> HeadlessHost::readInstalledFile(const std::string& name) {
  if (!installedDir_.empty()) return readFileIn(installedDir_, name);
  return readInstalledData(name);
}

}  // namespace platform::headless
