// An 800 Hz square-wave beep of a quarter second through SDL audio.
#include "platform/sdl/beeper.h"

#include <algorithm>

namespace platform::sdl {

namespace {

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
    const double envelope = std::min({1.0, static_cast<double>(i) / fadeFrames,
                                       static_cast<double>(frames - 1 - i) / fadeFrames});
    samples.insert(samples.end(), channels, static_cast<int16_t>(wave * envelope * kAmplitude));
  }
  return samples;
}

}  // namespace

Beeper::~Beeper() {
  if (state_ != State::Open) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Beeper::open() {
  if (state_ == State::Unopened) {
    state_ = State::Unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
