// File services shared by the back ends that run on a file system: reading
// and atomically writing the files of one directory, writing print jobs, and
// finding the data installed with the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

std::optional<std::vector<uint8_t>> readFileIn(const std::string& dir, const std::string& name);

// At most maxBytes from byte `offset` on; memory only for what is read.
std::optional<std::vector<uint8_t>> readFilePartIn(const std::string& dir, const std::string& name,
                                                   std::uint64_t offset, std::size_t maxBytes);

// Removes a file of the directory: true when it is gone (also when there
// was none to remove).
bool removeFileIn(const std::string& dir, const std::string& name);

// The names of a directory's entries ("" the current directory), or nothing
// when it cannot be read.
std::optional<std::vector<std::string>> fileNamesIn(const std::string& dir);

// Writes a file so that it appears whole or not at all, and never in a place
// the user could not have written to:
// - a symbolic link (or a chain of them) is followed, and the file it names
//   is replaced (a dangling link: that file is created);
// - an existing file is replaced only when it is a regular file that the
//   user may write in place: access() allows it and the mode bits of the
//   class the user falls in (owner, group or other) include write, which
//   holds for root too; its permission bits are kept. A new file gets
//   0666 less the umask;
// - the bytes go to a temporary file beside it, created exclusively (never
//   through a link, never over an existing name) and named after it: the
//   target's name, ".tmp-" and six letters or digits. It is renamed over the
//   target when complete and removed on every failure. Temporaries of that
//   name left by a program that was killed (regular files or links, never a
//   directory) are removed first, so at most one is ever left.
// False when nothing was written.
bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes);

// The stem of the temporary files of `name` ("N.qzt" -> "N.qzt.tmp-").
std::string temporaryStemOf(const std::string& name);

// A fault made to happen in a write, for tests of what a failed or an
// interrupted write leaves behind. `atByte` bytes reach the temporary files
// (all of them when there are fewer; for a print job counted over its .prn
// and then its .png), then:
// - Fail: the write fails there, as on a full disk (or, with every byte
//   written, the rename fails): the temporary files are removed;
// - Kill: the program stops there, as if killed: the temporary file stays as
//   it is and nothing is renamed.
// Either way no old file is touched and the write reports failure.
struct WriteFault {
  enum class Kind { Fail, Kill };
  Kind kind = Kind::Fail;
  size_t atByte = 0;
};
bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes,
                       const WriteFault& fault);

// Writes a set of the program's own files, velmora-<what>-NNN.<ext>, in the
// directory: each `what` takes the number one above the highest present (the
// files of one `what` share it). Each file is written whole to a temporary
// and then put in place without replacing anything; when any file cannot be
// written, what was written is removed and no other number is tried. Returns
// the names written, in the order given, or none when nothing was written
// (also when 999999 is taken). A fault's bytes count over the files in order.
std::vector<std::string> writeNewFilesIn(const std::string& dir, const std::vector<NewFile>& files);
std::vector<std::string> writeNewFilesIn(const std::string& dir, const std::vector<NewFile>& files,
                                         const WriteFault& fault);

// The files of a print job: its bytes as velmora-print-NNN.prn and, when the
// preview is not empty, the page as velmora-print-NNN.png.
std::vector<NewFile> printJobFiles(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& previewPng);

// Writes one print job as velmora-print-NNN.prn and, when the preview is not
// empty, velmora-print-NNN.png in the directory, NNN one above the highest
// number present. Each file is written whole to a temporary and then put in
// place without replacing anything; when any part cannot be written, what
// was written is removed and no other number is tried. Returns the name of
// the .prn file, or "" when the job was not written (also when 999999 is
// taken).
std::string writePrintJobIn(const std::string& dir, const std::vector<uint8_t>& bytes,
                            const std::vector<uint8_t>& previewPng);
std::string writePrintJobIn(const std::string& dir, const std::vector<uint8_t>& bytes,
                            const std::vector<uint8_t>& previewPng, const WriteFault& fault);

// A data file installed with the program: beside the running executable, or
// in ../share/velmora relative to it.
std::optional<std::vector<uint8_t>> readInstalledData(const std::string& name);

}  // namespace platform
