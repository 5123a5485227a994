// SPDX-License-Identifier: MIT
#include "gtk_backend.h"

#include <errno.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "icon_drawing.h"
#include "key_events.h"
#include "windows_look.h"

namespace win32_layer {

namespace {

constexpr char kControlId[] = "win32-control-id";
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

int IdOf(GtkWidget* widget) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kControlId));
}

Event ControlEvent(Event::Kind kind, GtkWidget* widget) {
  Event event;
  event.kind = kind;
  event.control = IdOf(widget);
  return event;
}

void OnClicked(GtkWidget* button, gpointer backend) {
  static_cast<GtkBackend*>(backend)->Report(ControlEvent(Event::Kind::kClick, button));
}

gboolean OnFocusIn(GtkWidget* widget, GdkEvent*, gpointer backend) {
  static_cast<GtkBackend*>(backend)->Report(ControlEvent(Event::Kind::kFocus, widget));
  return FALSE;
}

// Keys are taken before GTK's own handling, which would move the focus and
// press buttons its own way.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer backend) {
  const Event event = KeyEventFor(*key);
  if (event.kind == Event::Kind::kNothing) return FALSE;
  static_cast<GtkBackend*>(backend)->Report(event);
  return TRUE;
}

// The close box asks; the dialog decides, through WM_CLOSE.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer backend) {
  Event close;
  close.kind = Event::Kind::kClose;
  static_cast<GtkBackend*>(backend)->Report(close);
  return TRUE;
}

// GTK hides the focus until it sees the keyboard used, and it does not see
// the keys that are taken here; Windows draws it in a dialog from the start.
gboolean OnWindowFocusIn(GtkWidget* window, GdkEvent*, gpointer) {
  gtk_window_set_focus_visible(GTK_WINDOW(window), TRUE);
  return FALSE;
}

gboolean OnDrawIcon(GtkWidget* area, cairo_t* cairo, gpointer icon) {
  const auto& view = *static_cast<const IconView*>(icon);
  if (view.image != nullptr) {
    DrawIcon(cairo, view, gtk_widget_get_allocated_width(area),
             gtk_widget_get_allocated_height(area),
             GPOINTER_TO_INT(g_object_get_data(G_OBJECT(area), "centred")) != 0,
             gtk_widget_get_scale_factor(area));
  }
  return FALSE;
}

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// GTK tries Wayland's socket, then X's display, unless GDK_BACKEND names one.
// Without WAYLAND_DISPLAY, Wayland's library tries wayland-0, in
// XDG_RUNTIME_DIR unless the name is a path.
std::string WaylandTried() {
  const char* named = std::getenv("WAYLAND_DISPLAY");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string display = IsSet(named) ? named : "wayland-0";
  std::string tried = "the Wayland display " + display;
  if (display[0] != '/' && IsSet(runtime)) tried += std::string(" at ") + runtime + "/" + display;
  std::string notes = IsSet(named) ? "" : "WAYLAND_DISPLAY is not set";
  if (display[0] != '/' && !IsSet(runtime)) {
    notes += std::string(notes.empty() ? "" : ", ") + "XDG_RUNTIME_DIR is not set";
  }
  return tried + (notes.empty() ? "" : " (" + notes + ")") + " cannot be reached";
}

std::string X11Tried() {
  const char* display = std::getenv("DISPLAY");
  if (!IsSet(display)) return "DISPLAY is not set";
  return std::string("the X display ") + display + " cannot be opened";
}

std::string NoDisplayReason() {
  const char* backend = std::getenv("GDK_BACKEND");
  if (!IsSet(backend)) return "cannot open a display: " + WaylandTried() + ", and " + X11Tried();
  const std::string named = std::string("cannot open a display (GDK_BACKEND=") + backend + ")";
  if (std::strcmp(backend, "wayland") == 0) return named + ": " + WaylandTried();
  if (std::strcmp(backend, "x11") == 0) return named + ": " + X11Tried();
  return named + ": this window knows the backends wayland and x11";
}

// When the X server goes away, the dialog ends as it does when its terminal
// goes away, with a line saying so; GDK's own handler ends the process with
// status 1 and no word.
int OnDisplayLost(Display*) {
  std::fprintf(stderr, "%s: the display went away\n", program_invocation_short_name);
  std::_Exit(0);
}

}  // namespace

bool GtkBackend::Open(std::string* why) {
  g_set_prgname(program_invocation_short_name);
  if (!gtk_init_check(nullptr, nullptr)) {
    *why = NoDisplayReason();
    return false;
  }
  if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(OnDisplayLost);
  // Without a font fontconfig can give, Pango measures a line of text tens
  // of thousands of pixels tall, and every label asks for that much.
  constexpr int kProbePixels = 11;
  const FontMetrics probe = Measure("Sans", kProbePixels);
  if (probe.lettersWidth <= 0 || probe.height <= 0 || probe.height > 4 * kProbePixels) {
    *why = "no usable fonts: fontconfig gives none for text (a line " +
           std::to_string(probe.height) + " pixels high at " + std::to_string(kProbePixels) +
           " pixels to the em)";
    return false;
  }
  CatchSignals();
  return true;
}

// A signal that the process was started ignoring (as nohup does with
// SIGHUP) stays ignored.
void GtkBackend::CatchSignals() {
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  for (size_t i = 0; i < signals_.size(); ++i) {
    struct sigaction action {};
    signals_[i] = {this, signals[i], 0};
    if (sigaction(signals[i], nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
    signals_[i].source = g_unix_signal_add(
        signals[i],
        [](gpointer data) -> gboolean {
          const auto* caught = static_cast<CaughtSignal*>(data);
          Event event;
          event.kind = Event::Kind::kSignal;
          event.code = caught->signal;
          caught->backend->Report(event);
          return G_SOURCE_CONTINUE;
        },
        &signals_[i]);
  }
}

FontMetrics GtkBackend::Measure(const std::string& font, int pixels) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.c_str());
  pango_font_description_set_absolute_size(description, pixels * PANGO_SCALE);
  PangoContext* context = gdk_pango_context_get();
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, kLetters, -1);
  FontMetrics metrics;
  pango_layout_get_pixel_size(layout, &metrics.lettersWidth, nullptr);
  PangoFontMetrics* fontMetrics = pango_context_get_metrics(context, description, nullptr);
  metrics.height = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(fontMetrics) +
                                     pango_font_metrics_get_descent(fontMetrics));
  pango_font_metrics_unref(fontMetrics);
  g_object_unref(layout);
  g_object_unref(context);
  pango_font_description_free(description);
  return metrics;
}

GtkWidget* GtkBackend::MakeControl(const WindowControl& control) {
  switch (control.kind) {
    case ControlView::Kind::kButton: {
      GtkWidget* button = gtk_button_new_with_label(control.text.c_str());
      gtk_widget_set_can_default(button, TRUE);
      // GTK draws a focused button that receives the default as the
      // default; only the dialog manager's default is drawn so, as on
      // Windows.
      gtk_widget_set_receives_default(button, FALSE);
      g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), this);
      g_signal_connect(button, "focus-in-event", G_CALLBACK(OnFocusIn), this);
      return button;
    }
    case ControlView::Kind::kLeftText:
    case ControlView::Kind::kRightText:
    case ControlView::Kind::kOther: {
      GtkWidget* label = gtk_label_new(control.text.c_str());
      const bool right = control.kind == ControlView::Kind::kRightText;
      gtk_label_set_xalign(GTK_LABEL(label), right ? 1.0f : 0.0f);
      gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
      gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
      gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
      return label;
    }
    case ControlView::Kind::kIcon: {
      GtkWidget* area = gtk_drawing_area_new();
      g_object_set_data(G_OBJECT(area), "centred", GINT_TO_POINTER(control.centred ? 1 : 0));
      icons_[control.id] = control.icon;
      g_signal_connect(area, "draw", G_CALLBACK(OnDrawIcon), &icons_[control.id]);
      atk_object_set_role(gtk_widget_get_accessible(area), ATK_ROLE_IMAGE);
      return area;
    }
  }
  return nullptr;
}

void GtkBackend::Build(const WindowView& view) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // No minimise or maximise box, in the middle of the screen, as the
  // dialog's style asks.
  gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  UseDialogLook(view.font, view.fontPixels);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect_after(window_, "focus-in-event", G_CALLBACK(OnWindowFocusIn), nullptr);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, view.width, view.height);
  gtk_container_add(GTK_CONTAINER(window_), fixed);
  for (const WindowControl& control : view.controls) {
    GtkWidget* widget = MakeControl(control);
    g_object_set_data(G_OBJECT(widget), kControlId, GINT_TO_POINTER(control.id));
    gtk_widget_set_size_request(widget, control.box.width, control.box.height);
    gtk_fixed_put(GTK_FIXED(fixed), widget, control.box.x, control.box.y);
    widgets_[control.id] = widget;
  }
}

void GtkBackend::Update(const WindowControl& control) {
  GtkWidget* widget = widgets_[control.id];
  switch (control.kind) {
    case ControlView::Kind::kButton:
      if (control.text != gtk_button_get_label(GTK_BUTTON(widget))) {
        gtk_button_set_label(GTK_BUTTON(widget), control.text.c_str());
      }
      break;
    case ControlView::Kind::kLeftText:
    case ControlView::Kind::kRightText:
    case ControlView::Kind::kOther:
      if (control.text != gtk_label_get_text(GTK_LABEL(widget))) {
        gtk_label_set_text(GTK_LABEL(widget), control.text.c_str());
      }
      break;
    case ControlView::Kind::kIcon: {
      IconView& shown = icons_[control.id];
      if (shown.image != control.icon.image || shown.width != control.icon.width) {
        shown = control.icon;
        gtk_widget_queue_draw(widget);
      }
      break;
    }
  }
}

void GtkBackend::Show(const DialogView& dialog) {
  const bool first = window_ == nullptr;
  if (first) {
    const int pixels = FontPixels(dialog.pointSize);
    units_ = BaseUnitsOf(PlausibleMetrics(Measure(dialog.font, pixels), pixels));
  }
  const WindowView view = PixelViewOf(dialog, units_);
  if (first) Build(view);
  GtkWindow* window = GTK_WINDOW(window_);
  const gchar* title = gtk_window_get_title(window);
  if (title == nullptr || view.caption != title) {
    gtk_window_set_title(window, view.caption.c_str());
  }
  if (view.icon.image != nullptr && view.icon.image != windowIcon_) {
    windowIcon_ = view.icon.image;
    GdkPixbuf* icon = PixbufOf(view.icon);
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);
  }
  for (const WindowControl& control : view.controls) {
    if (widgets_.count(control.id) != 0) Update(control);
  }
  const auto focused = widgets_.find(view.focus);
  if (focused != widgets_.end() && gtk_window_get_focus(window) != focused->second) {
    gtk_widget_grab_focus(focused->second);
  }
  // The default push button is drawn as such; Enter is the dialog
  // manager's to handle.
  const auto defaultButton = widgets_.find(view.defaultButton);
  if (defaultButton == widgets_.end()) {
    gtk_window_set_default(window, nullptr);
  } else if (gtk_window_get_default_widget(window) != defaultButton->second) {
    gtk_widget_grab_default(defaultButton->second);
  }
  if (first) gtk_widget_show_all(window_);
}

Event GtkBackend::WaitForEvent() {
  while (events_.empty()) g_main_context_iteration(nullptr, TRUE);
  const Event event = events_.front();
  events_.pop_front();
  return event;
}

void GtkBackend::Close() {
  for (CaughtSignal& caught : signals_) {
    if (caught.source != 0) g_source_remove(caught.source);
    caught.source = 0;
  }
  if (window_ != nullptr) gtk_widget_destroy(window_);
  window_ = nullptr;
  windowIcon_ = nullptr;
  widgets_.clear();
  icons_.clear();
  events_.clear();
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

}  // namespace win32_layer

extern "C" __attribute__((visibility("default"))) win32_layer::Backend*
win32_layer_window_backend() {
  static win32_layer::GtkBackend backend;
  return &backend;
}
