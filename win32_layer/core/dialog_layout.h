// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "screen.h"
#include "win32_layer.h"

namespace win32_layer {

// A cell is 4 dialog units wide, a character's width, and 12 high: the
// dialog's rows of text are 12 units apart, and a terminal shows one line of
// text per row of cells, so every such row lands on its own line, one line
// after the other.
constexpr int kUnitsPerColumn = 4;
constexpr int kUnitsPerRow = 12;

// The cells that a rectangle in dialog units covers, counted from the first
// cell of the dialog's inside: those whose centre lies in it. Rectangles
// that do not overlap thus never share a cell.
CellBox CellsOf(int x, int y, int width, int height);

// The dialog's inside and a frame of one cell around it.
ScreenSize SizeNeeded(HWND dialog);

bool FitsOn(HWND dialog, const ScreenSize& terminal);

// The frame, centred on the screen, and a control's cells on that screen.
CellBox FrameOn(HWND dialog, const ScreenSize& terminal);
CellBox ControlOn(const CellBox& frame, HWND control);

// The button whose cells hold the cell, if the dialog fits on the screen.
HWND ButtonAt(HWND dialog, const ScreenSize& terminal, int row, int column);

ScreenLayout LayOut(HWND dialog, const ScreenSize& terminal);

// A caption and the value beside it, whole and escaped.
struct LabelRow {
  std::string caption;
  std::string value;
};

// Each right-aligned caption with the left-aligned label beside it, in
// template order, their texts escaped.
std::vector<LabelRow> CaptionedRows(HWND dialog);

}  // namespace win32_layer
