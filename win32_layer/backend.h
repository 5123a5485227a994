#pragma once

#include <string>

#include "win32_layer.h"

namespace win32_layer {

// Where a dialog is shown and where its input comes from.
class Backend {
 public:
  virtual ~Backend() = default;

  // Gets ready to show a dialog; false, with the reason, when it cannot.
  virtual bool Open(HWND dialog, std::string* why) = 0;

  // Shows the dialog and turns input into messages until EndDialog ends it.
  virtual void RunModalLoop(HWND dialog) = 0;

  // Gives back whatever Open took; the dialog has ended.
  virtual void Close() = 0;

  // A window's text, image or icon changed.
  virtual void Changed(HWND) {}
};

// The backend that DialogBoxParamA uses; without one it fails.
void SetBackend(Backend* backend);

}  // namespace win32_layer
