// SPDX-License-Identifier: MIT
#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <win32_layer/backend.h>
#include <win32_layer/dialog_template.h>

#include <text_escape/escape_text.h>

#include "modal_loop.h"
#include "module.h"
#include "window.h"

namespace win32_layer {

namespace {

Backend* currentBackend = nullptr;
HWND activeDialog = nullptr;  // the one with the keyboard focus
const char* programName = nullptr;

// The dialog and its controls take their style, place and text from their
// templates alike.
template <typename Template>
std::unique_ptr<Win32Window> WindowFrom(const Template& t, const std::string& text) {
  auto window = std::make_unique<Win32Window>();
  window->style = t.style;
  window->x = t.x;
  window->y = t.y;
  window->width = t.width;
  window->height = t.height;
  window->text = text;
  return window;
}

std::unique_ptr<Win32Window> CreateDialogWindow(const DialogTemplate& t, DLGPROC procedure) {
  auto dialog = WindowFrom(t, t.caption);
  dialog->procedure = procedure;
  dialog->font = t.font;
  dialog->pointSize = t.pointSize;
  for (const DialogItemTemplate& item : t.items) {
    auto control = WindowFrom(item, item.text);
    control->parent = dialog.get();
    control->id = static_cast<int>(item.id);
    control->classOrdinal = item.classOrdinal;
    // Of two default push buttons, Windows' dialog manager takes the later.
    if (win32_layer::IsPushButton(*control) && (control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      dialog->templateDefault = control.get();
    }
    dialog->children.push_back(std::move(control));
  }
  dialog->defaultButton = dialog->templateDefault;
  return dialog;
}

// The reason may hold outside text, such as TERM: escaped, as results are.
INT_PTR CannotCreate(const char* why) {
  std::fprintf(
      stderr, "%s: cannot create the dialog: %s\n",
      text_escape::EscapeText(programName != nullptr ? programName : program_invocation_short_name)
          .c_str(),
      text_escape::EscapeText(why).c_str());
  return -1;
}

// WM_SETICON and STM_SETIMAGE: put the icon in its place, answer the one
// that was there.
LRESULT ReplaceIcon(HWND window, HICON* slot, LPARAM icon) {
  const HICON previous = *slot;
  *slot = reinterpret_cast<HICON>(icon);
  Notify(window);
  return reinterpret_cast<LRESULT>(previous);
}

}  // namespace

void SetBackend(Backend* backend) { currentBackend = backend; }

void SetProgramName(const char* name) { programName = name; }

void Notify(HWND window) {
  ++window->revision;
  (window->parent != nullptr ? window->parent : window)->changed = true;
}

bool IsButton(const Win32Window& window) { return window.classOrdinal == kButtonClass; }

bool IsPushButton(const Win32Window& window) {
  const DWORD type = window.style & BS_TYPEMASK;
  return IsButton(window) && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

DWORD StaticType(const Win32Window& window) {
  return window.classOrdinal == kStaticClass ? window.style & SS_TYPEMASK : 0xFFFF;
}

bool IsTabStop(const Win32Window& window) {
  return (window.style & WS_TABSTOP) != 0 && (window.style & WS_VISIBLE) != 0;
}

HWND NextTabStop(HWND dialog, bool forward) {
  const auto& children = dialog->children;
  const int count = static_cast<int>(children.size());
  int current = -1;
  for (int i = 0; i < count; ++i) {
    if (children[i].get() == dialog->focus) current = i;
  }
  for (int step = 1; step <= count; ++step) {
    const int start = current < 0 ? (forward ? -1 : count) : current;
    const int i = ((start + (forward ? step : -step)) % count + count) % count;
    if (IsTabStop(*children[i])) return children[i].get();
  }
  return nullptr;
}

void MoveFocus(HWND dialog, bool forward) {
  const HWND next = NextTabStop(dialog, forward);
  if (next == nullptr) return;
  dialog->focus = next;
  dialog->defaultButton = IsPushButton(*next) ? next : dialog->templateDefault;
  Notify(dialog);
}

// A hidden default push button is pressed all the same, as on Windows.
void PressDefault(HWND dialog) {
  if (const HWND button = dialog->defaultButton) {
    PressButton(button);
  } else {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
}

void PressButton(HWND button) {
  SendMessageA(button->parent, WM_COMMAND, MAKEWPARAM(button->id, BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

}  // namespace win32_layer

using win32_layer::activeDialog;
using win32_layer::currentBackend;

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND, DLGPROC dialogProc,
                               LPARAM initParam) {
  using win32_layer::CannotCreate;
  win32_layer::ResourceBytes bytes;
  win32_layer::DialogTemplate dialogTemplate;
  if (instance == nullptr ||
      !win32_layer::FindResource(instance->resources, win32_layer::kDialogResource,
                                 win32_layer::ResourceNumber(templateName), &bytes) ||
      !win32_layer::ParseDialogTemplate(bytes.data, bytes.size, &dialogTemplate)) {
    return CannotCreate("no valid dialog template");
  }
  if (currentBackend == nullptr) return CannotCreate("nowhere to show it");
  const std::unique_ptr<Win32Window> dialog =
      win32_layer::CreateDialogWindow(dialogTemplate, dialogProc);
  std::string why;
  if (!currentBackend->Open(&why)) return CannotCreate(why.c_str());
  activeDialog = dialog.get();
  // The first focus is set as SetFocus sets it, not by the dialog
  // manager's navigation: it makes no button the default.
  if (dialogProc(dialog.get(), WM_INITDIALOG, 0, initParam) != 0 && !dialog->ended) {
    dialog->focus = win32_layer::NextTabStop(dialog.get(), true);
  }
  if (!dialog->ended) win32_layer::RunModalLoop(dialog.get(), *currentBackend);
  currentBackend->Close();
  activeDialog = nullptr;
  return dialog->result;
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
  if (dialog == nullptr || dialog->parent != nullptr) return 0;
  dialog->ended = true;
  dialog->result = result;
  return 1;
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  if (dialog == nullptr) return nullptr;
  for (const auto& child : dialog->children) {
    if (child->id == id) return child.get();
  }
  return nullptr;
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
  if (window == nullptr) return 0;
  window->text = text != nullptr ? text : "";
  win32_layer::Notify(window);
  return 1;
}

int WINAPI GetWindowTextA(HWND window, LPSTR text, int maxCount) {
  if (window == nullptr || text == nullptr || maxCount <= 0) return 0;
  const size_t length = std::min(window->text.size(), static_cast<size_t>(maxCount - 1));
  window->text.copy(text, length);
  text[length] = '\0';
  return static_cast<int>(length);
}

int WINAPI GetWindowTextLengthA(HWND window) {
  return window != nullptr ? static_cast<int>(window->text.size()) : 0;
}

int WINAPI GetDlgCtrlID(HWND window) { return window != nullptr ? window->id : 0; }

HWND WINAPI GetFocus() { return activeDialog != nullptr ? activeDialog->focus : nullptr; }

HWND WINAPI GetActiveWindow() { return activeDialog; }

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == nullptr) return 0;
  switch (message) {
    case WM_SETICON:
      return win32_layer::ReplaceIcon(
          window, wParam == ICON_BIG ? &window->bigIcon : &window->smallIcon, lParam);
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? window->bigIcon : window->smallIcon);
    case STM_SETIMAGE:
      return wParam == IMAGE_ICON ? win32_layer::ReplaceIcon(window, &window->image, lParam) : 0;
    case STM_GETIMAGE:
      return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(window->image) : 0;
    default:
      return window->procedure != nullptr ? window->procedure(window, message, wParam, lParam) : 0;
  }
}
