// The window host: the event pump that feeds the key queue, frame pacing,
// and the waits of the idle step and of pauses.
#include "platform/sdl/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/host_files.h"
#include "platform/sdl/beeper.h"
#include "platform/sdl/frame_presenter.h"
#include "platform/sdl/key_queue.h"

namespace platform::sdl {

namespace {

constexpr double kFramePeriod = 0.016;  // at most one showing of the frame per display refresh
constexpr double kPumpPeriod = 0.001;   // polls inside computations look at the window this often
// The idle step's longest sleep. Any event ends it at once; waking more often
// than once a frame would only cost CPU time (several per cent at 1 ms), since
// the program's timed changes (the caret blinks every 0.25 s) show at the next
// frame anyway.
constexpr double kIdleWait = kFramePeriod;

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
  WindowHost(std::unique_ptr<SdlVideo> video, std::unique_ptr<FramePresenter> presenter)
      : video_(std::move(video)), presenter_(std::move(presenter)), start_(std::chrono::steady_clock::now()) {
    SDL_StartTextInput();
  }

  void attach(const Screen& screen) override {
    presenter_->attach(screen);
    presenter_->invalidate();
  }

  std::string poll() override {
    const double t = now();
    if (keys_.empty() && t - lastPump_ >= kPumpPeriod) pumpEvents();
    endIfClosed();
    presentIfDue();
    return keys_.empty() ? std::string() : keys_.pop();
  }

  std::string takeFunctionKey() override {
    if (now() - lastPump_ >= kPumpPeriod) pumpEvents();
    endIfClosed();
    return keys_.takeFunctionKey();
  }

  void idle() override {
    pumpEvents();
    endIfClosed();
    presentIfDue();
    if (keys_.empty()) waitForEvent(kIdleWait);
    endIfClosed();
  }

  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  void pause(double seconds) override {
    const double end = now() + (std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0);
    for (;;) {
      pumpEvents();
      endIfClosed();
      presentIfDue();
      const double left = end - now();
      if (left <= 0) break;
      waitForEvent(left);
    }
  }

  void beep() override { beeper_.beep(); }

  void setKeyRepeat(int code) override { keys_.setRepeatCode(code); }

  void printJob(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& previewPng) override {
    writePrintJobIn("", bytes, previewPng);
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

 private:
  void endIfClosed() const {
    if (closed_) throw HostEnded{true};
  }

  void presentIfDue() {
    const double t = now();
    if (t - lastShow_ < kFramePeriod) return;
    lastShow_ = t;
    presenter_->presentIfChanged();
    beeper_.settle();
  }

  // Sleeps until an event arrives or `limit` seconds pass, whichever is
  // first, but no longer than until the next frame showing or key repeat.
  void waitForEvent(double limit) {
    const double t = now();
    double wait = std::min(limit, std::max(0.0, lastShow_ + kFramePeriod - t));
    const double toRepeat = keys_.secondsToNextRepeat(t);
    if (toRepeat >= 0) wait = std::min(wait, toRepeat);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(wait * 1000))))) {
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
      case SDL_WINDOWEVENT:
        windowEvent(event.window.event);
        break;
      case SDL_QUIT:
        closed_ = true;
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
  double lastShow_ = -1;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<Host> openWindowHost(std::string& failure) {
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
  return std::make_unique<WindowHost>(std::move(video), std::move(presenter));
}

}  // namespace platform::sdl
