// SPDX-License-Identifier: MIT
#include <win32_layer/dialog_view.h>

#include <text_escape/escape_text.h>

#include "icon.h"
#include "window.h"

namespace win32_layer {

namespace {

IconView ViewOf(HICON icon) {
  if (icon == nullptr) return {};
  return {&icon->image, icon->width, icon->height};
}

ControlView::Kind KindOf(const Win32Window& control) {
  if (IsButton(control)) return ControlView::Kind::kButton;
  switch (StaticType(control)) {
    case SS_LEFT:
      return ControlView::Kind::kLeftText;
    case SS_RIGHT:
      return ControlView::Kind::kRightText;
    case SS_ICON:
      return ControlView::Kind::kIcon;
    default:
      return ControlView::Kind::kOther;
  }
}

}  // namespace

DialogView ViewOf(HWND dialog) {
  DialogView view;
  view.caption = text_escape::EscapeText(dialog->text);
  view.font = dialog->font;
  view.pointSize = dialog->pointSize;
  view.width = dialog->width;
  view.height = dialog->height;
  view.icon = ViewOf(dialog->bigIcon);
  for (const auto& child : dialog->children) {
    ControlView control;
    control.id = child->id;
    control.kind = KindOf(*child);
    control.box = {child->x, child->y, child->width, child->height};
    control.text = text_escape::EscapeText(child->text);
    control.icon = ViewOf(child->image);
    control.centred = (child->style & SS_CENTERIMAGE) != 0;
    control.visible = (child->style & WS_VISIBLE) != 0;
    control.revision = child->revision;
    view.controls.push_back(std::move(control));
  }
  view.focus = dialog->focus != nullptr ? dialog->focus->id : 0;
  view.defaultButton = dialog->defaultButton != nullptr ? dialog->defaultButton->id : 0;
  return view;
}

}  // namespace win32_layer
