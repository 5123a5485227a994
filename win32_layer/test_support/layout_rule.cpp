// SPDX-License-Identifier: MIT
#include "layout_rule.h"

#include <cstdlib>

namespace win32_layer {

namespace {

// The first cell and the count of cells whose centre lies in the range.
void ByCentre(int start, int length, int unitsPerCell, int* first, int* count) {
  *count = 0;
  const int reach = std::abs(start) / unitsPerCell + length / unitsPerCell + 2;
  for (int cell = -reach; cell <= reach; ++cell) {
    const int centre = unitsPerCell * cell + unitsPerCell / 2;
    if (centre >= start && centre < start + length) {
      if (*count == 0) *first = cell;
      ++*count;
    }
  }
  if (*count == 0) *first = 0;
}

}  // namespace

CellBox CellsByCentre(int x, int y, int width, int height) {
  CellBox box;
  ByCentre(x, width, 4, &box.column, &box.columns);
  ByCentre(y, height, 12, &box.row, &box.rows);
  return box;
}

CellBox FrameByRule(int dialogWidth, int dialogHeight, const ScreenSize& screen) {
  const CellBox inside = CellsByCentre(0, 0, dialogWidth, dialogHeight);
  const int rows = inside.rows + 2, columns = inside.columns + 2;
  return {(screen.rows - rows) / 2, (screen.columns - columns) / 2, rows, columns};
}

CellBox ControlByRule(const CellBox& frame, int x, int y, int width, int height) {
  CellBox box = CellsByCentre(x, y, width, height);
  box.row += frame.row + 1;
  box.column += frame.column + 1;
  return box;
}

bool operator==(const CellBox& a, const CellBox& b) {
  return a.row == b.row && a.column == b.column && a.rows == b.rows && a.columns == b.columns;
}

std::ostream& operator<<(std::ostream& out, const CellBox& box) {
  return out << "rows " << box.row << "+" << box.rows << ", columns " << box.column << "+"
             << box.columns;
}

}  // namespace win32_layer
