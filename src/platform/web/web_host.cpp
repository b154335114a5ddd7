// The web host: the page's keyboard and mouse events fed to the key queue,
// frame pacing, the waits of the idle step and of pauses, and the yields of
// long computations.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/frame_pacing.h"
#include "platform/host_files.h"
#include "platform/numbered_files.h"
#include "platform/sparse_clock.h"
#include "platform/web/canvas_presenter.h"
#include "platform/web/key_mapping.h"
#include "platform/web/key_queue.h"
#include "platform/web/page_bridge.h"
#include "platform/web/scripted_keys.h"

namespace platform::web {

namespace {

// At most one showing of the frame per display refresh. A computation that
// polls the keyboard (a sweep, a Monte Carlo run) lets the browser run this
// often, so the page shows its progress and takes Esc.
constexpr double kFramePeriod = 0.016;
// The idle step's longest wait; any keyboard event ends it at once.
constexpr double kIdleWait = kFramePeriod;
// How late the polls of a run may see the clock: a small part of a frame.
constexpr double kPollClockSpacing = 0.001;
// Where the page's data (the chart picture) is installed.
constexpr const char* kInstalledDir = "/installed";

class WebHost final : public Host {
 public:
  WebHost() : start_(emscripten_get_now()) {}

  void attach(const Screen& screen) override { presenter_.attach(screen); }

  void attachStrip(StripSource* source) override { presenter_.attachStrip(source); }

  // The page's keyboard events can only come in while the program lets the
  // browser run, so a poll takes them only after its own yield; the idle
  // step and the event points take them too. A run's polls in between then
  // cost no call into the page, not even for the clock (SparseClock). A key
  // script's keys come first: the keys typed meanwhile wait behind them.
  std::string poll() override {
    if (pacing_.pollShows(pollTime())) {
      presenter_.presentIfChanged();
      velmora_page_yield();
      pacing_.shown(exactTime());
      pumpEvents();
    }
    if (!script_.empty()) return script_.poll();
    return keys_.pop();
  }

  // The next poll yields to the browser, which shows the frame.
  bool seenAtNextPoll() override { return pacing_.promise(pollTime()); }

  std::string takeFunctionKey() override {
    pumpEvents();
    if (!script_.empty()) return script_.takeFunctionKey();
    return keys_.takeFunctionKey();
  }

  // With a key script waiting the program polls on at once, as the headless
  // runner's idle step lets it, and the browser still runs once a frame.
  void idle() override {
    pacing_.lapse();
    pumpEvents();
    presenter_.presentIfChanged();
    if (!script_.empty()) {
      if (pacing_.due(now())) {
        velmora_page_yield();
        pacing_.shown(exactTime());
      }
    } else if (keys_.empty()) {
      waitForEvent(kIdleWait, true);
    }
    pumpEvents();
  }

  double now() override { return (emscripten_get_now() - start_) / 1000.0; }

  void pause(double seconds) override {
    const double end = now() + (std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0);
    pacing_.lapse();
    for (;;) {
      pumpEvents();
      presenter_.presentIfChanged();
      const double left = end - now();
      if (left <= 0) break;
      waitForEvent(std::min(left, kFramePeriod), false);
    }
  }

  void beep() override { velmora_page_beep(); }

  void setKeyRepeat(int code) override { keys_.setRepeatCode(code); }

  // The page offers each job for download as velmora-print-NNN, numbered by
  // the same rule as files: one above the highest among the files offered so
  // far and the files kept in the page's storage.
  std::vector<std::string> printJob(const std::vector<uint8_t>& bytes,
                                    const std::vector<uint8_t>& previewPng) override {
    const std::vector<NewFile> files = printJobFiles(bytes, previewPng);
    const std::optional<std::vector<std::string>> names = namesForNewFiles(files);
    if (!names) return {};
    offer(files, *names);
    return *names;
  }

  // Exports are kept in the page's storage and offered for download beside
  // the print jobs; a set that cannot be stored whole is removed again.
  std::vector<std::string> writeNewFiles(const std::vector<NewFile>& files) override {
    const std::optional<std::vector<std::string>> names = namesForNewFiles(files);
    if (!names) return {};
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::vector<uint8_t>& bytes = files[i].bytes;
      if (velmora_page_save_file((*names)[i].c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0) continue;
      for (std::size_t j = 0; j < i; ++j) std::remove((*names)[j].c_str());
      return {};
    }
    offer(files, *names);
    return *names;
  }

  std::optional<std::vector<uint8_t>> readFile(const std::string& name) override { return readFileIn("", name); }

  bool writeFile(const std::string& name, const std::vector<uint8_t>& bytes) override {
    return velmora_page_save_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
  }

  std::optional<std::vector<uint8_t>> readInstalledFile(const std::string& name) override {
    return readFileIn(kInstalledDir, name);
  }

  bool removeFile(const std::string& name) override { return velmora_page_remove_file(name.c_str()) != 0; }

  std::string takeDroppedFile() override {
    char name[256];
    const int length = velmora_page_take_drop(name, static_cast<int>(sizeof name));
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
  }

 private:
  // The time as a poll sees it, and the time read now for a showing or a
  // wait, after which the polls read it at once again.
  double pollTime() { return pollClock_.pollTime([this] { return now(); }); }
  double exactTime() { return pollClock_.exactTime([this] { return now(); }); }

  std::optional<std::vector<std::string>> namesForNewFiles(const std::vector<NewFile>& files) const {
    std::vector<std::string> names = fileNamesIn("").value_or(std::vector<std::string>{});
    names.insert(names.end(), offeredFiles_.begin(), offeredFiles_.end());
    return newFileNames(names, files);
  }

  // One entry of the page's list of downloads for the set.
  void offer(const std::vector<NewFile>& files, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::vector<uint8_t>& bytes = files[i].bytes;
      velmora_page_offer_file(names[i].c_str(), bytes.data(), static_cast<int>(bytes.size()), i == 0 ? 1 : 0);
      offeredFiles_.push_back(names[i]);
    }
  }

  // Lets the browser run until a keyboard event or `limit` seconds, but no
  // longer than until the next key repeat.
  void waitForEvent(double limit, bool waitingForKey) {
    double wait = limit;
    const double toRepeat = keys_.secondsToNextRepeat(now());
    if (toRepeat >= 0) wait = std::min(wait, toRepeat);
    velmora_page_wait(std::max(wait, 0.0) * 1000.0, waitingForKey ? 1 : 0);
    pacing_.shown(exactTime());
  }

  void pumpEvents() {
    char key[64];
    char code[64];
    int info[2] = {0, 0};
    for (;;) {
      const int type = velmora_page_next_event(key, code, sizeof key, info);
      if (type == 0) break;
      if (type == 1) {
        const bool ctrl = (info[1] & 1) != 0, alt = (info[1] & 2) != 0, autoRepeat = (info[1] & 4) != 0;
        keys_.keyDown(code, keyTextOfBrowserKey(key, static_cast<char32_t>(info[0]), ctrl, alt), autoRepeat, now());
      } else if (type == 2) {
        keys_.keyUp(code);
      } else if (type == 4) {
        takeScript();
      } else if (type == 5) {
        takeMouse();
      } else {
        keys_.focusLost();
      }
    }
    keys_.addDueRepeats(now());
  }

  void takeMouse() {
    double v[kPageMouseValues] = {};
    velmora_page_mouse(v);
    PageMouse m;
    m.kind = v[0] != 0 ? PageMouse::Kind::Wheel : PageMouse::Kind::Press;
    m.button = static_cast<int>(v[1]);
    m.x = v[2];
    m.y = v[3];
    m.width = v[4];
    m.height = v[5];
    m.deltaX = v[6];
    m.deltaY = v[7];
    m.deltaMode = static_cast<int>(v[8]);
    m.shift = v[9] != 0;
    keys_.mouse(keyTextOfPageMouse(m, presenter_.frameRows(), wheel_));
  }

  void takeScript() {
    std::string text(static_cast<size_t>(velmora_page_script_size()), '\0');
    velmora_page_copy_script(text.data(), static_cast<int>(text.size()) + 1);
    const std::string refused = script_.add(text);
    if (!refused.empty()) velmora_page_script_refused(refused.c_str());
  }

  const double start_;  // milliseconds of the browser's clock at the start
  CanvasPresenter presenter_{velmora_page_show_rows};
  KeyQueue keys_;
  WheelNotches wheel_;
  std::vector<std::string> offeredFiles_;  // the names of the files offered for download so far
  ScriptedKeys script_;
  FramePacing pacing_{kFramePeriod};  // paces the yields to the browser
  SparseClock pollClock_{kPollClockSpacing};
};

}  // namespace

std::unique_ptr<Host> openWebHost() {
  velmora_page_open_storage();
  return std::make_unique<WebHost>();
}

}  // namespace platform::web
