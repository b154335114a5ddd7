// The services a back end provides to the program: keyboard, idle step,
// clock and pauses, sound, keyboard repeat, printer and files. The program
// sees the host only through this interface.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Screen;
class StripSource;

// Key texts: one character, or character 0 followed by the scan code.
namespace keys {
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kCtrlO = 15;
inline constexpr char kCtrlP = 16;
inline constexpr char kCtrlR = 18;
inline constexpr char kCtrlS = 19;
inline constexpr char kCtrlE = 5;
inline constexpr char kCtrlY = 25;
inline constexpr char kCtrlZ = 26;
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr int kScanF11 = 133;  // not a function key of the program's: a plain extended key
inline constexpr int kScanF12 = 134;  // likewise
inline constexpr int kScanDelete = 83;
inline std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
inline std::string functionKey(int n) { return extended(kScanF1 + n - 1); }  // n = 1..10
// 1..10 for a function-key text, 0 for any other text.
inline int functionKeyNumber(const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return 0;
  const int scan = static_cast<unsigned char>(key[1]);
  return (scan >= kScanF1 && scan < kScanF1 + 10) ? scan - kScanF1 + 1 : 0;
}
}  // namespace keys

// Thrown by a back end from poll(), idle() or pause() when the program must
// end at once: the window was closed (`quit` true: the program ends as after
// a confirmed "q"), or a scripted run is over (`quit` false).
struct HostEnded {
  bool quit = false;
};

// One file of a set the program writes under new numbers:
// velmora-<what>-NNN.<ext>.
struct NewFile {
  std::string what;
  std::string ext;
  std::vector<uint8_t> bytes;
};

class Host {
 public:
  virtual ~Host() = default;

  // The screen the host presents. The host reads it and never draws into it.
  virtual void attach(const Screen& screen) = 0;

  // The strip the host shows below the screen, asked for each time the host
  // presents a frame; nothing (the default, and after the program ends) for
  // no strip. A back end without a strip ignores it.
  virtual void attachStrip(StripSource* source) { (void)source; }

  // Never waits: "" when no key is waiting, otherwise one key text (a mouse
  // event is one too: platform/mouse.h).
  virtual std::string poll() = 0;

  // Removes and returns the next waiting key when it is a function key, ""
  // otherwise. Function keys act like interrupts: a back end with a real
  // keyboard may take one from behind other waiting keys.
  virtual std::string takeFunctionKey() = 0;

  // Called by loops that spin waiting for a key: presents what changed on
  // the screen and sleeps. A back end may sleep until the next event (a key,
  // the window closing), so a loop that must change the screen at a certain
  // time without a key calls idleUntil instead. May return at any time before
  // (a browser back end yields here); the program assumes nothing about it.
  virtual void idle() = 0;

  // idle() for a loop whose next timed change is at host time `t` (now()):
  // the caret's or the confirmation block's next colour, the end of a
  // waiting time. A back end that sleeps wakes by t at the latest. The
  // default is idle(), for back ends whose idle step never sleeps long.
  virtual void idleUntil(double t) {
    (void)t;
    idle();
  }

  // Asked by a long run (a sweep, a Monte Carlo run) before a step that ends
  // in one poll: whether the screen as that step leaves it can be seen,
  // because the next poll shows it or may take a key or end the program.
  // On false the step may leave out the texts that a later step or the end
  // of the run prints again; a back end that answers true shows the frame
  // at that poll (when something changed). The default, true, has every
  // step print everything.
  virtual bool seenAtNextPoll() { return true; }

  // Seconds since an arbitrary start; virtual in the headless back end.
  virtual double now() = 0;

  // A pause of whole or fractional seconds; keys typed meanwhile are kept.
  virtual void pause(double seconds) = 0;

  // A short tone (about 800 Hz, 0.25 s); never blocks.
  virtual void beep() = 0;

  // Keyboard repeat code 0..31 (0 the fastest, 30 per second; 31 the
  // slowest, 2 per second) after a delay of 250 ms. Applies to this program's
  // own input only; the host's keyboard settings are never changed.
  virtual void setKeyRepeat(int code) = 0;

  // One finished hardcopy: every byte the program sent to the printer for it,
  // in order, and the page those bytes print as a monochrome PNG (rendered by
  // the program; empty when there is no page). Called once per job. The
  // names the job was handed on under (the files written, or where it went);
  // none when it could not be handed on whole (a full disk, no number left):
  // then nothing of it is left behind, and the program beeps.
  virtual std::vector<std::string> printJob(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& previewPng) = 0;

  // Files of the program's own in the current directory (exports): each
  // `what` takes the number one above the highest present, the files of one
  // `what` share it, and nothing is ever replaced. All are written whole or
  // none is left. The names written, in the order given; none when the set
  // could not be written (then the program beeps).
  virtual std::vector<std::string> writeNewFiles(const std::vector<NewFile>& files) = 0;

  // Files of the program's current directory. readFile gives nothing when the
  // file cannot be opened or read. writeFile writes to a temporary file that
  // is then renamed over the old one; false when that failed.
  virtual std::optional<std::vector<uint8_t>> readFile(const std::string& name) = 0;
  virtual bool writeFile(const std::string& name, const std::vector<uint8_t>& bytes) = 0;

  // At most maxBytes of a file of the current directory from byte `offset`
  // on (fewer at its end, none past it), or nothing when it cannot be opened
  // or read. Readers that need only the start of a file use it, so that a
  // huge file costs no memory. Back ends on a file system read only that
  // part; this default reads the whole file.
  virtual std::optional<std::vector<uint8_t>> readFilePart(const std::string& name, std::uint64_t offset,
                                                           std::size_t maxBytes) {
    std::optional<std::vector<uint8_t>> bytes = readFile(name);
    if (!bytes) return bytes;
    const std::size_t from = offset < bytes->size() ? static_cast<std::size_t>(offset) : bytes->size();
    const std::size_t count = std::min(maxBytes, bytes->size() - from);
    return std::vector<uint8_t>(bytes->begin() + static_cast<std::ptrdiff_t>(from),
                                bytes->begin() + static_cast<std::ptrdiff_t>(from + count));
  }

  // A data file installed with the program (the chart picture), or nothing.
  virtual std::optional<std::vector<uint8_t>> readInstalledFile(const std::string& name) = 0;

  // Removes a file of the current directory; true when it is gone (also when
  // there was none).
  virtual bool removeFile(const std::string& name) = 0;

  // The name of a file dropped on the program (or named on its command line
  // to be opened), oldest first, or "" when none is waiting. The program
  // takes one in its main loop; a back end without drops keeps the default.
  virtual std::string takeDroppedFile() { return {}; }
};

}  // namespace platform
