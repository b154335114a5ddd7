// Reading the configuration file qzt.cfg.
#pragma once

struct App;

namespace storage {

// Reads "qzt.cfg" from the current directory over the values already in
// place (the start-up defaults) and then corrects out-of-range values.
//
// The file holds six values in this order: the propagation constant
// (lightSpeed), the points per arc (arcPointsSetting), the net-file path
// prefix, the language letter, and the keyboard repeat codes at start-up
// and at quit. Each value takes the next field of the file; a field is one
// line, or one part of a line when commas separate several values on it.
// Line ends are LF, CR LF or a lone CR; a byte 26 ends the file.
//
// - A text value is its field after leading blanks (trailing ones are kept).
// - A number value is read from the front of its field: blanks, an optional
//   sign, digits with an optional decimal point, an optional exponent. What
//   follows is ignored; a field with a word at the front reads as 0, which
//   the corrections below then treat like a written 0. A blank field (empty
//   or only blanks) holds no number: its target keeps its default.
// - A number whose value is not finite (1e999) is not stored: its target
//   keeps its default. The repeat codes are rounded to whole numbers, halves
//   to even; one that does not fit a 16-bit whole number keeps its default.
// - Values the file does not hold (a short file, no file) keep their
//   defaults; the values after a faulty one are still read.
// - The file is read only as far as its first six fields reach, and of a
//   field only its first 4096 bytes are kept, so any file, however large,
//   costs a few kilobytes.
//
// Corrections, in this order: arcPointsSetting below 1 becomes 1, above 100
// becomes 100; a lightSpeed of exactly 0 becomes 299.792; each repeat code
// below 0 becomes 0, above 32 becomes 32.
void readConfiguration(App& app);

}  // namespace storage
