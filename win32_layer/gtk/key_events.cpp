// SPDX-License-Identifier: MIT
#include "key_events.h"

#include "backend.h"

namespace win32_layer {

namespace {

WindowEvent Pressed(int code) {
  WindowEvent event;
  event.kind = WindowEvent::Kind::kKey;
  event.code = code;
  return event;
}

}  // namespace

WindowEvent KeyEventFor(const GdkEventKey& key) {
  const bool shift = (key.state & GDK_SHIFT_MASK) != 0;
  switch (key.keyval) {
    case GDK_KEY_F4:
      if ((key.state & GDK_MOD1_MASK) != 0) {
        WindowEvent close;
        close.kind = WindowEvent::Kind::kClose;
        return close;
      }
      return {};
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab:
      return Pressed(shift ? kKeyBackTab : kKeyTab);
    case GDK_KEY_ISO_Left_Tab:
      return Pressed(kKeyBackTab);
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
      return Pressed(kKeyUp);
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
      return Pressed(kKeyDown);
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
      return Pressed(kKeyLeft);
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
      return Pressed(kKeyRight);
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      return Pressed(kKeyEnter);
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
      return Pressed(kKeySpace);
    case GDK_KEY_Escape:
      return Pressed(kKeyEscape);
    default:
      return {};
  }
}

}  // namespace win32_layer
