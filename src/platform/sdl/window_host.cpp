// The window host: the event pump that feeds the key queue (keys and the
// mouse), frame pacing, and the waits of the idle step and of pauses.
#include "platform/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/frame_pacing.h"
#include "platform/host_files.h"
#include "platform/sparse_clock.h"
#include "platform/sdl/beeper.h"
#include "platform/sdl/frame_presenter.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/key_queue.h"

namespace platform::sdl {

namespace {

constexpr double kNoDeadline = 1e300;
constexpr double kFramePeriod = 0.016;  // at most one showing of the frame per display refresh
constexpr double kPumpPeriod = 0.001;   // polls inside computations look at the window this often
// While a beep plays the idle step wakes this often to pause the sound
// device once the tone is over.
constexpr double kBeepSettlePeriod = 0.05;
// The longest sleep of an idle step with nothing to do. Events (keys, the
// window closing, a terminate signal, which SDL turns into a quit event) end
// it at once; this only bounds the wait in case one is missed.
constexpr double kLongestSleep = 5;

// SDL's video subsystem, initialised for the life of the host.
class SdlVideo {
 public:
  SdlVideo() : ok_(SDL_Init(SDL_INIT_VIDEO) == 0) {}
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo() { SDL_Quit(); }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// On Unix desktops the window needs an X or Wayland display. SDL would
// otherwise fall back to drivers that open no window on the desktop (the
// console's graphics, or none at all). Only the displays named are
// tried, X first as SDL itself prefers.
bool desktopDisplayNamed() {
#if defined(__unix__) && !defined(__APPLE__)
  std::string drivers;
  if (std::getenv("DISPLAY") != nullptr) drivers = "x11";
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#endif
  return true;
}

class WindowHost final : public Host {
 public:
  WindowHost(std::unique_ptr<SdlVideo> video, std::unique_ptr<FramePresenter> presenter, const std::string& loadFile)
      : video_(std::move(video)), presenter_(std::move(presenter)), start_(std::chrono::steady_clock::now()) {
    SDL_StartTextInput();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    if (!loadFile.empty()) drops_.push_back(loadFile);
  }

  void attach(const Screen& screen) override {
    presenter_->attach(screen);
    presenter_->invalidate();
  }

  void attachStrip(StripSource* source) override { presenter_->attachStrip(source); }

  // Long runs poll here once per step without idling: the events are looked
  // at about once a millisecond and what changed is shown once a frame, so
  // counters and dots show at the display's rate and ESC and the close button
  // are seen within a frame.
  // The polls see the clock as SparseClock reads it.
  std::string poll() override {
    const double t = pollTime();
    if (keys_.empty() && t - lastPump_ >= kPumpPeriod) pumpEvents();
    endIfClosed();
    beeper_.settle();
    if (pacing_.pollShows(t)) present(exactTime());
    return keys_.empty() ? std::string() : keys_.pop();
  }

  // The frame is due at the next poll: that poll shows it.
  bool seenAtNextPoll() override { return pacing_.promise(pollTime()); }

  std::string takeFunctionKey() override {
    if (pollTime() - lastPump_ >= kPumpPeriod) pumpEvents();
    endIfClosed();
    return keys_.takeFunctionKey();
  }

  void idle() override { idleUntil(kNoDeadline); }

  // Shows what changed (at most once a frame) and sleeps until an event, the
  // deadline, the next key repeat or the next frame that has something to
  // show, whichever comes first. With nothing changed and no deadline it
  // sleeps until the next event: an idle program costs no CPU time.
  void idleUntil(double deadline) override {
    pumpEvents();
    endIfClosed();
    if (!keys_.empty()) return;
    const double t = now();
    presentIfDue(t);
    double wake = deadline;
    if (presenter_->hasChanges()) wake = std::min(wake, pacing_.lastShown() + kFramePeriod);
    const double toRepeat = keys_.secondsToNextRepeat(t);
    if (toRepeat >= 0) wake = std::min(wake, t + toRepeat);
    if (beeper_.playing()) wake = std::min(wake, t + kBeepSettlePeriod);
    waitForEvent(std::min(wake - t, kLongestSleep));
    endIfClosed();
    presentIfDue(now());
  }

  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  void pause(double seconds) override {
    const double end = now() + (std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0);
    for (;;) {
      pumpEvents();
      endIfClosed();
      const double t = now();
      presentIfDue(t);
      if (t >= end) break;
      double wake = end;
      if (presenter_->hasChanges()) wake = std::min(wake, pacing_.lastShown() + kFramePeriod);
      if (beeper_.playing()) wake = std::min(wake, t + kBeepSettlePeriod);
      waitForEvent(wake - t);
    }
  }

  void beep() override { beeper_.beep(); }

  void setKeyRepeat(int code) override { keys_.setRepeatCode(code); }

  std::vector<std::string> printJob(const std::vector<uint8_t>& bytes,
                                    const std::vector<uint8_t>& previewPng) override {
    const std::string name = writePrintJobIn("", bytes, previewPng);
    if (name.empty()) return {};
    return {name};
  }

  std::vector<std::string> writeNewFiles(const std::vector<NewFile>& files) override {
    return writeNewFilesIn("", files);
  }

  std::optional<std::vector<uint8_t>> readFile(const std::string& name) override { return readFileIn("", name); }

  std::optional<std::vector<uint8_t>> readFilePart(const std::string& name, std::uint64_t offset,
                                                   std::size_t maxBytes) override {
    return readFilePartIn("", name, offset, maxBytes);
  }

  bool writeFile(const std::string& name, const std::vector<uint8_t>& bytes) override {
    return writeFileAtomicIn("", name, bytes);
  }

  std::optional<std::vector<uint8_t>> readInstalledFile(const std::string& name) override {
    return readInstalledData(name);
  }

  bool removeFile(const std::string& name) override { return removeFileIn("", name); }

  std::string takeDroppedFile() override {
    if (drops_.empty()) return {};
    std::string name = std::move(drops_.front());
    drops_.pop_front();
    return name;
  }

 private:
  void endIfClosed() const {
    if (closed_) throw HostEnded{true};
  }

  // Shows what the program changed, when there is something and a frame
  // period has passed since the last showing (a waiting step).
  void presentIfDue(double t) {
    beeper_.settle();
    if (pacing_.waitShows(t)) present(t);
  }

  void present(double t) {
    if (!presenter_->hasChanges()) return;
    pacing_.shown(t);
    presenter_->present();
  }

  // The time as a poll sees it, and the time read now for a showing, after
  // which the polls read it at once again.
  double pollTime() { return pollClock_.pollTime([this] { return now(); }); }
  double exactTime() { return pollClock_.exactTime([this] { return now(); }); }

  PictureArea pictureArea() const { return PictureArea{presenter_->pictureInWindow(), presenter_->frameRows()}; }

  // Sleeps until an event arrives or `seconds` pass, whichever is first.
  void waitForEvent(double seconds) {
    SDL_Event event;
    const int ms = std::max(0, static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000)));
    if (SDL_WaitEventTimeout(&event, ms)) {
      handle(event);
      pumpEvents();
    }
  }

  void pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    lastPump_ = now();
    keys_.addDueRepeats(lastPump_);
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
        keys_.keyDown(event.key, now());
        break;
      case SDL_KEYUP:
        keys_.keyUp(event.key);
        break;
      case SDL_TEXTINPUT:
        keys_.textTyped(event.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        keys_.mouse(keyTextOfButton(event.button.button, event.button.x, event.button.y, pictureArea(),
                                    static_cast<Uint16>(SDL_GetModState())));
        break;
      case SDL_MOUSEWHEEL:
        keys_.mouse(keyTextOfWheel(event.wheel.y, event.wheel.direction, event.wheel.mouseX, event.wheel.mouseY,
                                   pictureArea(), static_cast<Uint16>(SDL_GetModState())));
        break;
      case SDL_WINDOWEVENT:
        windowEvent(event.window.event);
        break;
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_DROPFILE:
        if (event.drop.file != nullptr) {
          drops_.push_back(event.drop.file);
          SDL_free(event.drop.file);
        }
        break;
      default:
        break;
    }
  }

  void windowEvent(Uint8 kind) {
    switch (kind) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        presenter_->invalidate();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        keys_.focusLost();
        break;
      case SDL_WINDOWEVENT_CLOSE:
        closed_ = true;
        break;
      default:
        break;
    }
  }

  std::unique_ptr<SdlVideo> video_;  // first: SDL outlives everything below
  std::unique_ptr<FramePresenter> presenter_;
  Beeper beeper_;
  KeyQueue keys_;
  const std::chrono::steady_clock::time_point start_;
  double lastPump_ = -1;
  FramePacing pacing_{kFramePeriod};
  SparseClock pollClock_{kPumpPeriod};
  bool closed_ = false;
  std::deque<std::string> drops_;  // dropped files (and --load) the program has not taken yet
};

}  // namespace

std::unique_ptr<Host> openWindowHost(std::string& failure, const std::string& loadFile) {
  if (!desktopDisplayNamed()) {
    failure = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  // A desktop tool, not a game: the screen saver and the compositor stay on.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetMainReady();
  auto video = std::make_unique<SdlVideo>();
  if (!video->ok()) {
    failure = SDL_GetError();
    return nullptr;
  }
  auto presenter = FramePresenter::open(failure);
  if (!presenter) return nullptr;
  return std::make_unique<WindowHost>(std::move(video), std::move(presenter), loadFile);
}

}  // namespace platform::sdl
