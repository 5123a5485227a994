// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <deque>
#include <map>
#include <string>

#include "window_backend.h"

namespace win32_layer {

// The dialog as a GTK 3 window: each control a widget of its own, placed
// and sized in pixels as the view has it.
class GtkBackend final : public WindowBackend {
 public:
  bool Open(std::string* why) override;
  FontMetrics Measure(const std::string& font, int pixels) override;
  void Show(const WindowView& view) override;
  WindowEvent WaitForEvent() override;
  void Close() override;

  void Report(const WindowEvent& event) { events_.push_back(event); }

 private:
  struct CaughtSignal {
    GtkBackend* backend;
    int signal;
    guint source;
  };

  void Build(const WindowView& view);
  GtkWidget* MakeControl(const ControlView& control);
  void Update(const ControlView& control);
  void CatchSignals();

  GtkWidget* window_ = nullptr;
  const IconImage* windowIcon_ = nullptr;
  std::map<int, GtkWidget*> widgets_;
  std::map<int, IconView> icons_;  // what each picture draws, read when it is drawn
  std::deque<WindowEvent> events_;
  std::array<CaughtSignal, 3> signals_{};
};

}  // namespace win32_layer
