// SPDX-License-Identifier: MIT
#include "dialog_layout.h"

#include <algorithm>

#include "escape_text.h"
#include "fit_text.h"
#include "icon.h"
#include "picture_cells.h"
#include "too_small_message.h"
#include "window.h"

namespace win32_layer {

namespace {

int CeilDiv(int a, int b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// The columns that a UTF-8 text of one column a character takes.
int Columns(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The cells whose centres lie in [start, start + length) dialog units.
void CellRange(int start, int length, int units, int* first, int* count) {
  *first = CeilDiv(2 * start - units, 2 * units);
  *count = std::max(0, CeilDiv(2 * (start + length) - units, 2 * units) - *first);
}

bool IsLabel(const Win32Window& window, DWORD type) { return StaticType(window) == type; }

void AddText(ScreenLayout* layout, const CellBox& box, const std::string& text, bool rightAligned,
             bool centred, TextStyle style, bool utf8) {
  const FittedText fitted = FitText(text, box.columns, rightAligned, utf8);
  if (fitted.columns == 0) return;
  const int spare = box.columns - fitted.columns;
  const int column = box.column + (rightAligned ? spare : centred ? spare / 2 : 0);
  layout->texts.push_back({box.row + (box.rows - 1) / 2, column, fitted.text, style});
}

void AddPicture(ScreenLayout* layout, const CellBox& box, HICON icon, bool centred,
                const ScreenSize& terminal) {
  const IconImage& image = icon->image;
  const int side = PictureSide(image, box.columns, box.rows);
  const int row = box.row + (centred ? (box.rows - (side + 1) / 2) / 2 : 0);
  const int column = box.column + (centred ? (box.columns - side) / 2 : 0);
  for (PictureCell cell : PictureCells(image, box.columns, box.rows, terminal)) {
    cell.row += row;
    cell.column += column;
    layout->picture.push_back(std::move(cell));
  }
}

void AddControl(ScreenLayout* layout, const CellBox& frame, HWND dialog, HWND control,
                const ScreenSize& terminal) {
  const CellBox box = ControlOn(frame, control);
  if (box.rows == 0 || box.columns == 0) return;
  const std::string text = text_escape::EscapeText(control->text);
  if (IsButton(*control)) {
    const bool focused = control == dialog->focus;
    AddText(layout, box, (focused ? "< " : "[ ") + text + (focused ? " >" : " ]"), false, true,
            focused ? TextStyle::kFocusedButton : TextStyle::kButton, terminal.utf8);
    return;
  }
  switch (StaticType(*control)) {
    case SS_ICON:
      if (control->image != nullptr) {
        AddPicture(layout, box, control->image, (control->style & SS_CENTERIMAGE) != 0, terminal);
      }
      break;
    case SS_RIGHT:
      AddText(layout, box, text, true, false, TextStyle::kPlain, terminal.utf8);
      break;
    default:
      AddText(layout, box, text, false, false, TextStyle::kPlain, terminal.utf8);
      break;
  }
}

}  // namespace

CellBox CellsOf(int x, int y, int width, int height) {
  CellBox box;
  CellRange(x, width, kUnitsPerColumn, &box.column, &box.columns);
  CellRange(y, height, kUnitsPerRow, &box.row, &box.rows);
  return box;
}

ScreenSize SizeNeeded(HWND dialog) {
  const CellBox inside = CellsOf(0, 0, dialog->width, dialog->height);
  ScreenSize needed;
  needed.columns = inside.columns + 2;
  needed.rows = inside.rows + 2;
  return needed;
}

bool FitsOn(HWND dialog, const ScreenSize& terminal) {
  const ScreenSize needed = SizeNeeded(dialog);
  return terminal.columns >= needed.columns && terminal.rows >= needed.rows;
}

CellBox FrameOn(HWND dialog, const ScreenSize& terminal) {
  const ScreenSize needed = SizeNeeded(dialog);
  return {(terminal.rows - needed.rows) / 2, (terminal.columns - needed.columns) / 2, needed.rows,
          needed.columns};
}

CellBox ControlOn(const CellBox& frame, HWND control) {
  CellBox box = CellsOf(control->x, control->y, control->width, control->height);
  box.row += frame.row + 1;
  box.column += frame.column + 1;
  return box;
}

HWND ButtonAt(HWND dialog, const ScreenSize& terminal, int row, int column) {
  if (!FitsOn(dialog, terminal)) return nullptr;
  const CellBox frame = FrameOn(dialog, terminal);
  for (const auto& child : dialog->children) {
    if (IsButton(*child) && (child->style & WS_VISIBLE) != 0 &&
        ControlOn(frame, child.get()).Contains(row, column)) {
      return child.get();
    }
  }
  return nullptr;
}

std::vector<LabelRow> CaptionedRows(HWND dialog) {
  std::vector<LabelRow> rows;
  for (const auto& caption : dialog->children) {
    if (!IsLabel(*caption, SS_RIGHT)) continue;
    for (const auto& value : dialog->children) {
      if (IsLabel(*value, SS_LEFT) && value->y == caption->y && value->x > caption->x) {
        rows.push_back(
            {text_escape::EscapeText(caption->text), text_escape::EscapeText(value->text)});
        break;
      }
    }
  }
  return rows;
}

ScreenLayout LayOut(HWND dialog, const ScreenSize& terminal) {
  ScreenLayout layout;
  if (!FitsOn(dialog, terminal)) {
    layout.tooSmall = true;
    const std::vector<std::string> lines = TooSmallMessage(SizeNeeded(dialog), terminal);
    const int top = (terminal.rows - static_cast<int>(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
      const int column = (terminal.columns - Columns(lines[i])) / 2;
      layout.texts.push_back({top + static_cast<int>(i), column, lines[i], TextStyle::kPlain});
    }
    return layout;
  }
  layout.frame = FrameOn(dialog, terminal);
  const CellBox& frame = layout.frame;
  AddText(&layout, {frame.row, frame.column + 1, 1, frame.columns - 2},
          " " + text_escape::EscapeText(dialog->text) + " ", false, true, TextStyle::kTitle,
          terminal.utf8);
  for (const auto& child : dialog->children) {
    if ((child->style & WS_VISIBLE) != 0) AddControl(&layout, frame, dialog, child.get(), terminal);
  }
  return layout;
}

}  // namespace win32_layer
