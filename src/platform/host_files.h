// File services shared by the back ends that run on a file system: reading
// and atomically writing the files of one directory, and finding the data
// installed with the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

std::optional<std::vector<uint8_t>> readFileIn(const std::string& dir, const std::string& name);

// At most maxBytes from byte `offset` on; memory only for what is read.
std::optional<std::vector<uint8_t>> readFilePartIn(const std::string& dir, const std::string& name,
                                                   std::uint64_t offset, std::size_t maxBytes);

// Writes to a temporary file beside the target and renames it over the old
// one, so an interrupted write never destroys a good file.
bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes);

// A fault made to happen in a write, for tests of what a failed or an
// interrupted save leaves behind. `atByte` bytes reach the temporary file
// (all of them when there are fewer), then:
// - Fail: the write fails there, as on a full disk (or, with every byte
//   written, the rename fails): the temporary file is removed;
// - Kill: the program stops there, as if killed: the temporary file stays as
//   it is and the rename is not done.
// Either way the old file is untouched and the write reports false.
struct WriteFault {
  enum class Kind { Fail, Kill };
  Kind kind = Kind::Fail;
  size_t atByte = 0;
};
bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes,
                       const WriteFault& fault);

// Writes one print job as velmora-print-NNN.prn (and, when the preview is not
// empty, velmora-print-NNN.png) in the directory, NNN the first number from
// 001 for which neither file exists; an existing file is never replaced.
// Returns the name of the .prn file, or "" when nothing could be written.
std::string writePrintJobIn(const std::string& dir, const std::vector<uint8_t>& bytes,
                            const std::vector<uint8_t>& previewPng);

// A data file installed with the program: beside the running executable, or
// in ../share/velmora relative to it.
std::optional<std::vector<uint8_t>> readInstalledData(const std::string& name);

}  // namespace platform
