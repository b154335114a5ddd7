// A fixed-size table of Rows x Cols values, allocated once. Indices come from
// program values (often doubles holding whole numbers), so every access that
// is not plainly inside the table goes through the checked calls: a read
// outside gives a fallback, a write outside does nothing. The values are
// kept row by row, or column by column (kByColumn) for a table whose columns
// are written whole.
#pragma once

#include <array>
#include <cstddef>

#include "platform/whole_number.h"

namespace model {

template <typename T, int Rows, int Cols, bool kByColumn = false>
class Table {
 public:
  static constexpr int kRows = Rows;
  static constexpr int kCols = Cols;

  static bool valid(int r, int c) { return r >= 0 && r < Rows && c >= 0 && c < Cols; }
  // A double index is valid when it is a whole number inside the table.
  static bool valid(double r, double c) {
    return platform::isWholeNumberIn(r, 0, Rows - 1) && platform::isWholeNumberIn(c, 0, Cols - 1);
  }

  // Unchecked access for loops whose indices are known to be inside.
  T& operator()(int r, int c) { return cells_[index(r, c)]; }
  const T& operator()(int r, int c) const { return cells_[index(r, c)]; }

  bool write(int r, int c, T v) {
    if (!valid(r, c)) return false;
    (*this)(r, c) = v;
    return true;
  }
  // The value, or `fallback` outside the table.
  T get(int r, int c, T fallback = T{}) const { return valid(r, c) ? (*this)(r, c) : fallback; }

  void fill(T v) { cells_.fill(v); }
  std::array<T, static_cast<size_t>(Rows) * Cols>& cells() { return cells_; }
  const std::array<T, static_cast<size_t>(Rows) * Cols>& cells() const { return cells_; }

 private:
  static size_t index(int r, int c) {
    return kByColumn ? static_cast<size_t>(c) * Rows + r : static_cast<size_t>(r) * Cols + c;
  }

  std::array<T, static_cast<size_t>(Rows) * Cols> cells_{};
};

}  // namespace model
