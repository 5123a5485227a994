// SPDX-License-Identifier: MIT
#include "cpuid_dialog.h"

#include "resource_ids.h"
#include "result_labels.h"

HMODULE moduleHandle;
HICON windowIcon;
HICON pictureIcon;

namespace {

constexpr DWORD kAllCommonControlClasses =
    ICC_ANIMATE_CLASS | ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_DATE_CLASSES | ICC_HOTKEY_CLASS |
    ICC_INTERNET_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PAGESCROLLER_CLASS | ICC_PROGRESS_CLASS |
    ICC_TAB_CLASSES | ICC_TREEVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_USEREX_CLASSES |
    ICC_WIN95_CLASSES;
static_assert(kAllCommonControlClasses == 0x1FFF, "all fourteen class flags");

void RegisterCommonControls() {
  INITCOMMONCONTROLSEX classes;
  classes.dwSize = 8;
  classes.dwICC = kAllCommonControlClasses;
  InitCommonControlsEx(&classes);
}

void InitialiseDialog(HWND dialog) {
  windowIcon = LoadIconA(moduleHandle, MAKEINTRESOURCEA(IDI_CLOCK));
  pictureIcon = static_cast<HICON>(LoadImageA(moduleHandle, MAKEINTRESOURCEA(IDI_CLOCK), IMAGE_ICON,
                                              64, 64, LR_DEFAULTSIZE | LR_LOADTRANSPARENT));
  SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon));
  for (int id = IDC_FIRST_CONTROL; id <= IDC_LAST_CONTROL; ++id) {
    controlHandles[id - IDC_FIRST_CONTROL] = GetDlgItem(dialog, id);
  }
  SendMessageA(controlHandles[IDC_PICTURE - IDC_FIRST_CONTROL], STM_SETIMAGE, IMAGE_ICON,
               reinterpret_cast<LPARAM>(pictureIcon));
}

}  // namespace

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  RegisterCommonControls();
  switch (message) {
    case WM_INITDIALOG:
      InitialiseDialog(dialog);
      return 1;
    case WM_COMMAND:
      // The whole wParam is compared: only a click (notification code 0)
      // counts, and IDOK and IDCANCEL, so the Escape key, are ignored.
      if (wParam == IDC_TEST_BUTTON) {
        RunProcessorTest();
      } else if (wParam == IDC_CLOSE_BUTTON) {
        EndDialog(dialog, 0);
      }
      return 0;
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return 0;
    default:
      return 0;
  }
}

void RunTestDialog() {
  moduleHandle = GetModuleHandleA(nullptr);
  const INT_PTR result =
      DialogBoxParamA(moduleHandle, MAKEINTRESOURCEA(IDD_TEST_DIALOG), nullptr, TestDialogProc, 0);
  ExitProcess(static_cast<UINT>(result));
}
