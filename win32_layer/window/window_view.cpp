// SPDX-License-Identifier: MIT
#include "window_view.h"

#include "escape_text.h"
#include "icon.h"
#include "window.h"

namespace win32_layer {

namespace {

IconView ViewOf(HICON icon) {
  if (icon == nullptr) return {};
  return {&icon->image, icon->width, icon->height};
}

bool KindOf(const Win32Window& control, ControlView::Kind* kind) {
  if (IsButton(control)) {
    *kind = ControlView::Kind::kButton;
    return true;
  }
  switch (StaticType(control)) {
    case SS_LEFT:
      *kind = ControlView::Kind::kLeftText;
      return true;
    case SS_RIGHT:
      *kind = ControlView::Kind::kRightText;
      return true;
    case SS_ICON:
      *kind = ControlView::Kind::kIcon;
      return true;
    default:
      return false;
  }
}

}  // namespace

DialogFont FontOf(HWND dialog) { return {dialog->font, FontPixels(dialog->pointSize)}; }

WindowView ViewOf(HWND dialog, BaseUnits units) {
  WindowView view;
  view.caption = text_escape::EscapeText(dialog->text);
  const DialogFont font = FontOf(dialog);
  view.font = font.family;
  view.fontPixels = font.pixels;
  const PixelBox client = ToPixels(0, 0, dialog->width, dialog->height, units);
  view.width = client.width;
  view.height = client.height;
  view.icon = ViewOf(dialog->bigIcon);
  for (const auto& child : dialog->children) {
    ControlView control;
    if ((child->style & WS_VISIBLE) == 0 || !KindOf(*child, &control.kind)) continue;
    control.id = child->id;
    control.box = ToPixels(child->x, child->y, child->width, child->height, units);
    control.text = text_escape::EscapeText(child->text);
    control.icon = ViewOf(child->image);
    control.centred = (child->style & SS_CENTERIMAGE) != 0;
    view.controls.push_back(std::move(control));
  }
  view.focus = dialog->focus != nullptr ? dialog->focus->id : 0;
  view.defaultButton = dialog->defaultButton != nullptr ? dialog->defaultButton->id : 0;
  return view;
}

}  // namespace win32_layer
