// SPDX-License-Identifier: MIT
// Loaded into the running test program by the driver, so that what Windows
// answers only inside the owning process can be asked there: the window's
// icons and the picture control's image.
#define _WIN32_WINNT 0x0601
#include <windows.h>
#include <psapi.h>

#include "resource_ids.h"

namespace {

bool IconSize(HICON icon, LONG* width, LONG* height) {
  ICONINFO info;
  if (icon == nullptr || !GetIconInfo(icon, &info)) return false;
  BITMAP bitmap;
  const HBITMAP shown = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
  const bool ok = GetObjectA(shown, sizeof bitmap, &bitmap) == sizeof bitmap;
  *width = bitmap.bmWidth;
  *height = info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2;
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return ok;
}

}  // namespace

// The result is a set of bits, read by the driver as the thread's exit code.
extern "C" __declspec(dllexport) DWORD WINAPI ProbeDialog(void*) {
  enum : DWORD {
    kFoundDialog = 1,
    kBigIconAtStandardSize = 2,
    kNoSmallIcon = 4,
    kPictureIs64 = 8,
  };
  const HWND dialog = FindWindowA(nullptr, "Test CPUID Library");
  DWORD pid = 0;
  if (dialog == nullptr || (GetWindowThreadProcessId(dialog, &pid), pid) != GetCurrentProcessId()) {
    return 0;
  }
  DWORD result = kFoundDialog;
  LONG width = 0, height = 0;
  const HICON big = reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0));
  if (IconSize(big, &width, &height) && width == GetSystemMetrics(SM_CXICON) &&
      height == GetSystemMetrics(SM_CYICON)) {
    result |= kBigIconAtStandardSize;
  }
  if (SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0) == 0) result |= kNoSmallIcon;
  const HICON picture = reinterpret_cast<HICON>(
      SendMessageA(GetDlgItem(dialog, IDC_PICTURE), STM_GETIMAGE, IMAGE_ICON, 0));
  if (IconSize(picture, &width, &height) && width == 64 && height == 64) result |= kPictureIs64;
  return result;
}

// What the process holds, counted from inside it, since Wine answers
// neither GetProcessHandleCount nor the private bytes of the memory counters:
// 0 asks for the open handles, 1 for the committed private memory in KiB,
// 2 for the working set in KiB.
extern "C" __declspec(dllexport) DWORD WINAPI ProbeUsage(void* which) {
  const UINT_PTR question = reinterpret_cast<UINT_PTR>(which);
  if (question == 0) {
    DWORD handles = 0, flags;
    for (UINT_PTR value = 4; value < 0x10000; value += 4) {
      if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++handles;
    }
    return handles;
  }
  if (question == 1) {
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* address = nullptr;
         VirtualQuery(address, &region, sizeof region) == sizeof region;
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
      if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
    }
    return static_cast<DWORD>(committed / 1024);
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  K32GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  return static_cast<DWORD>(memory.WorkingSetSize / 1024);
}
