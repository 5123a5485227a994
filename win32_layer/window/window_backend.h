// SPDX-License-Identifier: MIT
#pragma once

// The seam between the dialog manager and a toolkit that draws its own
// controls in a desktop window. The toolkit gets a view of the dialog in
// pixels and reports raw input; the dialog manager decides what it means.
// It is all the toolkit's module sees of the layer, so that the module can
// be loaded into the program only when a window is asked for.

#include <string>
#include <vector>

#include "icon_image.h"

namespace win32_layer {

// In pixels, from the top left corner of the window's client area.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// An icon and the size it is shown at, which may differ from its image's.
struct IconView {
  const IconImage* image = nullptr;
  int width = 0, height = 0;
};

struct ControlView {
  enum class Kind { kButton, kLeftText, kRightText, kIcon };
  int id = 0;
  Kind kind = Kind::kLeftText;
  PixelBox box;
  std::string text;      // escaped as the terminal's texts are
  IconView icon;         // kIcon's; no image until one is set
  bool centred = false;  // the icon in the middle of its box, else at its top left
};

struct WindowView {
  std::string caption;  // escaped
  std::string font;     // the template's font, at fontPixels pixels to the em
  int fontPixels = 0;
  int width = 0, height = 0;  // the client area
  IconView icon;              // the window's big icon
  std::vector<ControlView> controls;
  int focus = 0;          // the id of the focused control, 0 for none
  int defaultButton = 0;  // the id of the push button Enter presses, 0 for none
};

// The widths of "A" to "Z" and "a" to "z" written as one text, and the
// font's height (ascent and descent), in pixels.
struct FontMetrics {
  int lettersWidth = 0;
  int height = 0;
};

struct WindowEvent {
  enum class Kind { kNothing, kKey, kClick, kFocus, kClose, kSignal };
  Kind kind = Kind::kNothing;
  int code = 0;     // a Key for kKey, the number for kSignal
  int control = 0;  // the id of the control clicked or focused
};

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // Connects to the display; false, with the reason, when it cannot.
  virtual bool Open(std::string* why) = 0;

  virtual FontMetrics Measure(const std::string& font, int pixels) = 0;

  // Shows the window as the view has it: made the first time, brought up
  // to date after.
  virtual void Show(const WindowView& view) = 0;

  // Blocks until there is something to report.
  virtual WindowEvent WaitForEvent() = 0;

  // Takes the window away; the dialog has ended.
  virtual void Close() = 0;
};

// The C name under which a window module exports its backend's maker.
inline constexpr char kWindowBackendEntry[] = "win32_layer_window_backend";
using WindowBackendEntry = WindowBackend* (*)();

}  // namespace win32_layer
