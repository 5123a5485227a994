// SPDX-License-Identifier: MIT
#include "windows_look.h"

#include <gtk/gtk.h>

namespace win32_layer {

namespace {

// A family name inside CSS quotes: its own quotes and backslashes go.
std::string Quoted(const std::string& family) {
  std::string quoted = "\"";
  for (const char c : family) {
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

void UseDialogLook(const std::string& font, int pixels) {
  const std::string css = "* { font-family: " + Quoted(font) +
                          "; font-size: " + std::to_string(pixels) +
                          "px; }\n"
                          "button { padding: 0; min-height: 0; min-width: 0; }\n"
                          "label { padding: 0; min-height: 0; }\n";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

}  // namespace win32_layer
