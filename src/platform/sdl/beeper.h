// The beep: a short 800 Hz tone queued on the audio device. The device is
// opened at the first beep; without one, beeps are silent, which is said
// once, in one line, on stderr (the sound libraries' own messages about the
// missing device are not shown).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

class Beeper {
 public:
  Beeper() = default;
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;
  ~Beeper();

  // Queues the tone and returns at once. A beep while one is still playing
  // is added after it only when little is queued, so beeps never pile up.
  void beep();

  // Pauses the device once the queued tone has played.
  void settle();

  // A tone is queued or playing: settle() has work to do later.
  bool playing() const { return playing_; }

 private:
  bool open();

  enum class State { Unopened, Open, Unavailable };
  State state_ = State::Unopened;
  SDL_AudioDeviceID device_ = 0;
  std::vector<int16_t> tone_;
  bool playing_ = false;
};

}  // namespace platform::sdl
