// The random key scripts of the reliability harness: bytes (from a fuzzer,
// or from a seeded generator in the soak test) become a script of the
// program's own keys, weighted toward the keys that open dialogs, digits,
// Enter, Esc and the function keys. One generator serves both, so a soak
// find can be fed to the fuzzer and the other way round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reliability {

// The key script (in the headless runner's language) for `size` bytes: the
// first byte picks how the session starts (nothing typed yet, the prompts
// answered, or a small network already built), every further byte one key.
// A byte that picks "any character" takes the next byte as that character.
std::string keyScriptFromBytes(const uint8_t* data, size_t size);

// A random session can leave the program in a loop that only ESC ends (a
// sweep with a step of 0): its run ends after this many polls once the keys
// are used up.
inline constexpr long kPollsToEnd = 20000;

// `count` pseudo-random bytes from `seed`, the same on every machine.
std::vector<uint8_t> seededBytes(uint64_t seed, size_t count);

// The number of keys (and waits) in a script made by keyScriptFromBytes.
size_t scriptKeyCount(const std::string& script);

}  // namespace reliability
