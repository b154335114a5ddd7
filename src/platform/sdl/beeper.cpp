// An 800 Hz square-wave beep of a quarter second through SDL audio.
#include "platform/sdl/beeper.h"

#include <algorithm>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform::sdl {

namespace {

// Builds one tone when the device first opens, at the rate and channel count obtained, and queues
// that same buffer for every beep. Opening is tried once; a failure is remembered, so later beeps
// do nothing. Queueing unpauses the device, and the caller must keep calling settle() for it to be
// paused again.
constexpr double kToneHz = 800;
constexpr double kToneSeconds = 0.25;
constexpr double kFadeSeconds = 0.004;  // ramps at both ends so the tone does not click
constexpr double kAmplitude = 6000;     // of 32767: audible without being harsh

std::vector<int16_t> squareTone(int sampleRate, int channels) {
  const int frames = static_cast<int>(sampleRate * kToneSeconds);
  const int fadeFrames = std::max(1, static_cast<int>(sampleRate * kFadeSeconds));
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const double phase = static_cast<double>(i) * kToneHz / sampleRate;
    const double wave = (phase - static_cast<long>(phase)) < 0.5 ? 1.0 : -1.0;
    // The smaller ramp wins, so the tone starts and ends at 0. At 44100 Hz there are 11025 frames
    // with ramps of 176, so frame 88 has half amplitude, 3000.
    const double envelope = std::min({1.0, static_cast<double>(i) / fadeFrames,
                                       static_cast<double>(frames - 1 - i) / fadeFrames});
    samples.insert(samples.end(), channels, static_cast<int16_t>(wave * envelope * kAmplitude));
  }
  return samples;
}

#if defined(__unix__) || defined(__APPLE__)
// Sends stderr to /dev/null while it lives: the sound libraries print
// several lines there when they find no device.
class StderrSilenced {
 public:
  StderrSilenced() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    // Redirects only if the old stderr was saved, since otherwise the destructor could not bring
    // it back.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  StderrSilenced(const StderrSilenced&) = delete;
  StderrSilenced& operator=(const StderrSilenced&) = delete;
  ~StderrSilenced() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};
#else
struct StderrSilenced {};
#endif

// Opens the default sound device; 0 when there is none.
SDL_AudioDeviceID openDevice(SDL_AudioSpec& got) {
  // Lives until the return, so it covers both SDL calls, while the message in Beeper::open() comes
  // after stderr is restored.
  const StderrSilenced quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  // Balances the initialisation above; after a successful open the destructor does this instead.
  if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return device;
}

}  // namespace

Beeper::~Beeper() {
  if (state_ != State::Open) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Beeper::open() {
  if (state_ == State::Unopened) {
    SDL_AudioSpec got{};
    device_ = openDevice(got);
    if (device_ == 0) {
      state_ = State::Unavailable;
      std::fputs("velmora: no sound device; beeps are silent\n", stderr);
      return false;
    }
    tone_ = squareTone(got.freq, got.channels);
    state_ = State::Open;
  }
  return state_ == State::Open;
}

void Beeper::beep() {
  if (!open()) return;
  const size_t toneBytes = tone_.size() * sizeof(int16_t);
  // Drops the beep while more than half a tone is queued, so the queue never exceeds one and a
  // half tones: 33075 bytes for 44100 Hz mono, where a tone is 22050.
  if (SDL_GetQueuedAudioSize(device_) > toneBytes / 2) return;
  SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(toneBytes));
  SDL_PauseAudioDevice(device_, 0);
  playing_ = true;
}

void Beeper::settle() {
  if (playing_ && SDL_GetQueuedAudioSize(device_) == 0) {
    SDL_PauseAudioDevice(device_, 1);
    playing_ = false;
  }
}

}  // namespace platform::sdl
