// Bytes to weighted key scripts.
#include "reliability/random_keys.h"

#include <array>

namespace reliability {

namespace {

struct WeightedKey {
  const char* key;
  int weight;
};

// Weights are shares of all keys; the table is read through a byte, so the
// same byte always gives the same key.
constexpr WeightedKey kKeys[] = {
    // Keys that open dialogs or start actions.
    {"I", 8}, {"<F8>", 8}, {"<F5>", 5}, {"<F6>", 5}, {"<F9>", 3}, {"<Ctrl-P>", 3}, {"=", 3}, {"?", 2},
    {"r", 2}, {"q", 1}, {"T", 3}, {"t", 3}, {"P", 2}, {"O", 2}, {"Y", 2}, {"^", 2}, {"+", 4}, {"-", 4},
    {"<F1>", 2}, {"<F2>", 2}, {"<F3>", 2}, {"<F4>", 2}, {"<F7>", 3}, {"<F10>", 3}, {"<Ctrl-R>", 3},
    {"<Ctrl-S>", 3}, {"W", 1}, {"U", 2}, {"!", 1}, {"#", 1}, {"/", 1}, {"$", 1},
    // The extensions: a measured load (by a name typed at random), the
    // response view and the exports.
    {"<Ctrl-O>", 1}, {"<F11>", 1}, {"<Ctrl-E>", 1}, {"<Del>", 2}, {"<Ctrl-Z>", 3}, {"<Ctrl-Y>", 2}, {"~", 1},
    {"&", 1}, {"%", 1}, {"@", 2},
    // The mouse, at a pixel the next two bytes give (items marked by code 1).
    {"\x01" "click", 2}, {"\x01" "rclick", 1}, {"\x01" "wheel", 2},
    // Answers: digits, number characters, Enter, Esc, and dialog letters.
    {"0", 5}, {"1", 5}, {"2", 4}, {"3", 4}, {"4", 4}, {"5", 4}, {"6", 3}, {"7", 3}, {"8", 3}, {"9", 3},
    {".", 4}, {"E", 2}, {"<Enter>", 22}, {"<Esc>", 10}, {"<BS>", 3}, {"y", 4}, {"n", 2}, {"e", 1}, {"i", 1},
    {"A", 3}, {"C", 3}, {"L", 3}, {"S", 3}, {"X", 3}, {"Z", 3}, {"p", 1}, {"l", 1}, {"c", 1}, {" ", 1},
    {"<Tab>", 1},
    // The rest of the tuning keys.
    {"D", 1}, {"F", 1}, {"G", 1}, {"H", 1}, {"J", 1}, {"K", 1}, {"V", 1}, {"B", 1}, {"N", 1}, {"M", 1},
    {",", 1}, {"a", 1}, {"s", 1}, {"d", 1}, {"f", 1}, {"g", 1}, {"h", 1}, {"j", 1}, {"k", 1}, {"z", 1},
    {"x", 1}, {"v", 1}, {"b", 1}, {"m", 1}, {";", 1},
    // Cursor keys and time passing.
    {"<Up>", 3}, {"<Down>", 3}, {"<Left>", 3}, {"<Right>", 3}, {"<wait:0.3>", 1}, {"<wait:3>", 1},
    {nullptr, 3},  // any printable character: the next byte
};

constexpr int totalWeight() {
  int sum = 0;
  for (const WeightedKey& k : kKeys) sum += k.weight;
  return sum;
}

// Byte value -> index into kKeys.
constexpr std::array<uint8_t, 256> byteTable() {
  std::array<uint8_t, 256> table{};
  int entry = 0, upTo = kKeys[0].weight;
  for (int b = 0; b < 256; ++b) {
    while (b * totalWeight() >= upTo * 256) upTo += kKeys[++entry].weight;
    table[b] = static_cast<uint8_t>(entry);
  }
  return table;
}
constexpr std::array<uint8_t, 256> kByteTable = byteTable();

const std::string kPrompts = "ex50<Enter>145<Enter>";
const char* const kStarts[] = {
    "",
    "",  // the prompts only
    "II10<Enter>X0<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P",
    "IA0.02<Enter>L0.1<Enter><F8>T1.5<Enter>50<Enter><Enter>75<Enter>0.66<Enter>0.1<Enter>3<F8>Z50<Enter>25<Enter>S",
};

// A mouse item at the pixel two bytes give (anywhere on the screen and the
// strip, a few pixels beyond them too).
std::string mouseItem(const std::string& what, uint8_t bx, uint8_t by) {
  const int x = bx * 660 / 256 - 10, y = by * 480 / 256 - 10;
  std::string item = "<" + what + ":" + std::to_string(x) + "," + std::to_string(y);
  if (what == "wheel") item += bx % 2 ? ",1" : ",-2";
  return item + ">";
}

std::string printable(uint8_t byte) {
  const char c = static_cast<char>(32 + byte % 95);
  if (c == '<') return "<lt>";
  if (c == '>') return "<gt>";
  return std::string(1, c);
}

}  // namespace

std::string keyScriptFromBytes(const uint8_t* data, size_t size) {
  std::string script;
  if (size == 0) return script;
  const int start = data[0] % 4;
  if (start > 0) script = kPrompts + kStarts[start];
  for (size_t i = 1; i < size; ++i) {
    const WeightedKey& k = kKeys[kByteTable[data[i]]];
    if (k.key && k.key[0] == '\x01') {
      if (i + 2 < size) script += mouseItem(k.key + 1, data[i + 1], data[i + 2]);
      i += 2;
    } else if (k.key) {
      script += k.key;
    } else if (i + 1 < size) {
      script += printable(data[++i]);
    }
  }
  return script;
}

std::vector<uint8_t> seededBytes(uint64_t seed, size_t count) {
  // splitmix64: small, fast, and fixed by its definition on every platform.
  std::vector<uint8_t> bytes(count);
  uint64_t state = seed;
  for (size_t i = 0; i < count; i += 8) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    for (size_t j = 0; j < 8 && i + j < count; ++j) bytes[i + j] = static_cast<uint8_t>(z >> (8 * j));
  }
  return bytes;
}

size_t scriptKeyCount(const std::string& script) {
  size_t keys = 0;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '<') {
      const size_t close = script.find('>', i);
      if (close != std::string::npos) i = close;
    }
    ++keys;
  }
  return keys;
}

}  // namespace reliability
