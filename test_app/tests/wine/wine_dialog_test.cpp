// SPDX-License-Identifier: MIT
// Drives the test program's dialog under Wine from another process, as a
// user and the window manager would, and checks what it shows.
//   wine_dialog_test dialog  PROGRAM EXPECTED PROBE_DLL
//   wine_dialog_test soak    PROGRAM EXPECTED PROBE_DLL (1,000 clicks)
//   wine_dialog_test picture PROGRAM READY_FILE DONE_FILE
// EXPECTED holds the rows that the Linux build prints for this processor.
#define _WIN32_WINNT 0x0601
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <text_escape/escape_text.h>

#include "resource_ids.h"

namespace {

constexpr char kTitle[] = "Test CPUID Library";

// The probe's routines by their exported names: 32-bit stdcall names carry
// the size of their arguments.
#ifdef _WIN64
constexpr char kProbeDialog[] = "ProbeDialog";
constexpr char kProbeUsage[] = "ProbeUsage";
#else
constexpr char kProbeDialog[] = "ProbeDialog@4";
constexpr char kProbeUsage[] = "ProbeUsage@4";
#endif

constexpr int kValueCount = IDC_LAST_VALUE - IDC_FIRST_VALUE + 1;

int passed = 0;
int failed = 0;

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what);
  std::fflush(stdout);
  (ok ? passed : failed) += 1;
}

// The values of the Linux build's rows: each line's text after the caption
// (12 columns) and two blanks.
std::vector<std::string> ReadExpected(const char* path) {
  std::vector<std::string> values;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return values;
  char line[1024];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    std::string row(line);
    while (!row.empty() && (row.back() == '\n' || row.back() == '\r')) row.pop_back();
    values.push_back(row.size() > 14 ? row.substr(14) : "");
  }
  std::fclose(file);
  return values;
}

struct Program {
  PROCESS_INFORMATION process{};
  HWND dialog = nullptr;
};

BOOL CALLBACK FindDialogOf(HWND window, LPARAM data) {
  auto* program = reinterpret_cast<Program*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char title[64];
  if (pid == program->process.dwProcessId && GetWindowTextA(window, title, sizeof title) > 0 &&
      std::strcmp(title, kTitle) == 0) {
    program->dialog = window;
    return FALSE;
  }
  return TRUE;
}

bool Start(const char* path, Program* program) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  std::string commandLine = std::string("\"") + path + "\"";
  if (!CreateProcessA(path, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &program->process)) {
    return false;
  }
  WaitForInputIdle(program->process.hProcess, 10000);
  for (int i = 0; i < 200 && program->dialog == nullptr; ++i) {
    EnumWindows(FindDialogOf, reinterpret_cast<LPARAM>(program));
    if (program->dialog == nullptr) Sleep(50);
  }
  return program->dialog != nullptr;
}

// Waits for the program to end; returns its exit code, or -2 on a time-out.
long WaitForExit(Program* program, DWORD milliseconds = 10000) {
  if (WaitForSingleObject(program->process.hProcess, milliseconds) != WAIT_OBJECT_0) {
    TerminateProcess(program->process.hProcess, 3);
    WaitForSingleObject(program->process.hProcess, 5000);
    return -2;
  }
  DWORD code = 0;
  GetExitCodeProcess(program->process.hProcess, &code);
  CloseHandle(program->process.hProcess);
  CloseHandle(program->process.hThread);
  return static_cast<long>(code);
}

bool Alive(const Program& program) {
  return WaitForSingleObject(program.process.hProcess, 0) == WAIT_TIMEOUT &&
         IsWindow(program.dialog);
}

std::vector<std::string> Values(HWND dialog) {
  std::vector<std::string> values;
  for (int i = 0; i < kValueCount; ++i) {
    char text[512] = {0};
    SendMessageA(GetDlgItem(dialog, IDC_FIRST_VALUE + i), WM_GETTEXT, sizeof text,
                 reinterpret_cast<LPARAM>(text));
    values.push_back(text_escape::EscapeText(text));
  }
  return values;
}

void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void PressKeys(const std::vector<WORD>& keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *it;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Focus(HWND dialog) {
  SetForegroundWindow(dialog);
  Sleep(200);
}

// Where a module with this file name is loaded in a process, or 0.
UINT_PTR ModuleBase(DWORD processId, const char* path) {
  const char* slash = std::strrchr(path, '\\');
  const char* name = slash != nullptr ? slash + 1 : path;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  MODULEENTRY32 module{};
  module.dwSize = sizeof module;
  UINT_PTR base = 0;
  for (BOOL more = Module32First(snapshot, &module); more && base == 0;
       more = Module32Next(snapshot, &module)) {
    if (lstrcmpiA(module.szModule, name) == 0)
      base = reinterpret_cast<UINT_PTR>(module.modBaseAddr);
  }
  CloseHandle(snapshot);
  return base;
}

// Loads the probe into the program's process and runs one of its routines
// there; its result comes back as the thread's exit code. A thread's exit
// code holds only 32 bits, so the probe's base is looked up, not returned.
DWORD Probe(const Program& program, const char* probePath, const char* routine,
            UINT_PTR argument = 0) {
  const HMODULE local = LoadLibraryA(probePath);
  const FARPROC localProbe = local ? GetProcAddress(local, routine) : nullptr;
  if (localProbe == nullptr) return 0;
  const HANDLE process = program.process.hProcess;
  const size_t size = std::strlen(probePath) + 1;
  void* remotePath = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  if (remotePath == nullptr || !WriteProcessMemory(process, remotePath, probePath, size, nullptr)) {
    return 0;
  }
  auto runRemote = [&](FARPROC function, void* argument) -> DWORD {
    const HANDLE thread = CreateRemoteThread(
        process, nullptr, 0,
        reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(function)), argument, 0,
        nullptr);
    if (thread == nullptr) return 0;
    DWORD code = 0;
    if (WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0) GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return code;
  };
  const FARPROC loadLibrary = GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA");
  runRemote(loadLibrary, remotePath);
  const UINT_PTR remoteBase = ModuleBase(program.process.dwProcessId, probePath);
  if (remoteBase == 0) return 0;
  const UINT_PTR offset =
      reinterpret_cast<UINT_PTR>(localProbe) - reinterpret_cast<UINT_PTR>(local);
  return runRemote(reinterpret_cast<FARPROC>(remoteBase + offset),
                   reinterpret_cast<void*>(argument));
}

// The dialog as it opens: placed, focused and with its icons.
void CheckOpenedDialog(const Program& program, const char* probePath) {
  Check(Values(program.dialog) == std::vector<std::string>(kValueCount, "-"),
        "every value label reads - before the first click");

  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  GetGUIThreadInfo(program.process.dwThreadId, &gui);
  Check(gui.hwndFocus == GetDlgItem(program.dialog, IDC_TEST_BUTTON),
        "the keyboard focus starts on Test");

  RECT box, work;
  GetWindowRect(program.dialog, &box);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const long dx = (box.left + box.right) - (work.left + work.right);
  const long dy = (box.top + box.bottom) - (work.top + work.bottom);
  Check(std::labs(dx) <= 2 && std::labs(dy) <= 2, "the dialog is centred on the screen");

  const DWORD probe = Probe(program, probePath, kProbeDialog);
  Check(probe & 1, "the probe runs inside the program");
  Check(probe & 2, "the window has a big icon at the standard icon size");
  Check(probe & 4, "the window has no small icon set");
  Check(probe & 8, "the picture control shows a 64x64 icon");
}

// "Test" and the commands that must not run it.
void CheckTestRuns(const Program& program, const std::vector<std::string>& expected) {
  Click(program.dialog, IDC_TEST_BUTTON);
  const std::vector<std::string> first = Values(program.dialog);
  Check(first == expected, "after Test the nine labels hold the Linux build's texts");
  for (int i = 0; i < kValueCount; ++i) {
    std::printf("      %-28s | %s\n", i < static_cast<int>(first.size()) ? first[i].c_str() : "",
                i < static_cast<int>(expected.size()) ? expected[i].c_str() : "");
  }
  Click(program.dialog, IDC_TEST_BUTTON);
  Check(Values(program.dialog) == first, "a second click leaves the same nine texts");

  for (int i = 0; i < kValueCount; ++i) {
    SetWindowTextA(GetDlgItem(program.dialog, IDC_FIRST_VALUE + i), "x");
  }
  SendMessageA(program.dialog, WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, 1), 0);
  Check(Values(program.dialog) == std::vector<std::string>(kValueCount, "x"),
        "WM_COMMAND from Test with a notification code of 1 starts no test run");
}

// Escape keeps the dialog open; Close, WM_CLOSE and Alt+F4 each end a
// process of its own with exit code 0.
void CheckClosing(Program* program, const char* path) {
  Focus(program->dialog);
  PressKeys({VK_ESCAPE});
  Sleep(500);
  Check(Alive(*program), "the Escape key leaves the dialog open");

  Click(program->dialog, IDC_CLOSE_BUTTON);
  Check(WaitForExit(program) == 0, "\"Close\" ends the process with exit code 0");

  Program second;
  Check(Start(path, &second), "the dialog opens again");
  PostMessageA(second.dialog, WM_CLOSE, 0, 0);
  Check(WaitForExit(&second) == 0, "WM_CLOSE ends the process with exit code 0");

  Program third;
  Check(Start(path, &third), "the dialog opens a third time");
  Focus(third.dialog);
  PressKeys({VK_MENU, VK_F4});
  Check(WaitForExit(&third) == 0, "Alt+F4 ends the process with exit code 0");
}

bool Untested(HWND dialog) { return Values(dialog) == std::vector<std::string>(kValueCount, "-"); }

void ResetLabels(HWND dialog) {
  for (int i = 0; i < kValueCount; ++i)
    SetWindowTextA(GetDlgItem(dialog, IDC_FIRST_VALUE + i), "-");
}

// A real press of the left button over a control, through the input queue.
void MouseClick(HWND dialog, int id) {
  RECT box;
  GetWindowRect(GetDlgItem(dialog, id), &box);
  SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
  Sleep(300);
}

// Neither button is a default push button and the dialog ignores IDOK, so
// Enter does nothing until the dialog manager's own navigation has moved
// the focus to a push button, which it then makes the default; Space
// presses the focused button whatever the default.
void CheckEnter(const char* path) {
  Program program;
  Check(Start(path, &program), "the dialog opens for the Enter key");
  if (program.dialog == nullptr) return;
  Focus(program.dialog);
  PressKeys({VK_RETURN});
  Sleep(300);
  Check(Untested(program.dialog), "the first Enter, on the Test that has the focus, does nothing");
  PressKeys({VK_SPACE});
  Sleep(300);
  Check(!Untested(program.dialog), "Space on the focused Test presses it");
  ResetLabels(program.dialog);
  PressKeys({VK_TAB});
  PressKeys({VK_SHIFT, VK_TAB});
  PressKeys({VK_RETURN});
  Sleep(300);
  Check(!Untested(program.dialog), "Tab, Shift+Tab, Enter presses Test");
  PostMessageA(program.dialog, WM_CLOSE, 0, 0);
  WaitForExit(&program);

  Program clicked;
  Check(Start(path, &clicked), "the dialog opens for a click");
  if (clicked.dialog == nullptr) return;
  Focus(clicked.dialog);
  MouseClick(clicked.dialog, IDC_TEST_BUTTON);
  Check(!Untested(clicked.dialog), "a click on Test presses it");
  ResetLabels(clicked.dialog);
  PressKeys({VK_RETURN});
  Sleep(300);
  Check(Untested(clicked.dialog),
        "after a click on Test, Enter does nothing: a click makes no default");
  PostMessageA(clicked.dialog, WM_CLOSE, 0, 0);
  WaitForExit(&clicked);
}

int DialogChecks(const char* path, const char* expectedPath, const char* probePath) {
  const std::vector<std::string> expected = ReadExpected(expectedPath);
  Check(expected.size() == kValueCount, "the Linux build's nine rows are read");

  Program program;
  Check(Start(path, &program), "the dialog \"Test CPUID Library\" opens");
  if (program.dialog == nullptr) return 1;
  CheckOpenedDialog(program, probePath);
  CheckTestRuns(program, expected);
  CheckClosing(&program, path);
  CheckEnter(path);
  return 0;
}

struct Usage {
  DWORD handles;
  DWORD privateKiB;
  DWORD workingSetKiB;
};

Usage Measure(const Program& program, const char* probePath) {
  return Usage{Probe(program, probePath, kProbeUsage, 0), Probe(program, probePath, kProbeUsage, 1),
               Probe(program, probePath, kProbeUsage, 2)};
}

void Report(const char* when, const Usage& u) {
  std::printf("      %-18s handles %lu, private %lu KiB, working set %lu KiB\n", when,
              static_cast<unsigned long>(u.handles), static_cast<unsigned long>(u.privateKiB),
              static_cast<unsigned long>(u.workingSetKiB));
}

int Soak(const char* path, const char* expectedPath, const char* probePath, int clicks) {
  const std::vector<std::string> expected = ReadExpected(expectedPath);
  Program program;
  Check(Start(path, &program), "the dialog opens");
  if (program.dialog == nullptr) return 1;
  // The first clicks and the probe's own loading settle; growth is measured
  // from there.
  for (int i = 0; i < 10; ++i) Click(program.dialog, IDC_TEST_BUTTON);
  Measure(program, probePath);
  const Usage before = Measure(program, probePath);
  int differing = 0;
  for (int i = 0; i < clicks; ++i) {
    Click(program.dialog, IDC_TEST_BUTTON);
    if (Values(program.dialog) != expected) ++differing;
  }
  const Usage after = Measure(program, probePath);
  Report("after 10 clicks:", before);
  Report("after the soak:", after);
  std::printf("      %d clicks, %d with other texts\n", clicks, differing);
  Check(differing == 0, "every click gives the same nine texts");
  Check(before.handles > 0 && before.privateKiB > 0, "the process reports its handles and memory");
  Check(after.handles <= before.handles, "the handle count does not grow");
  Check(after.privateKiB <= before.privateKiB + 64,
        "private memory does not grow (64 KiB allowed for the system's own caches)");
  PostMessageA(program.dialog, WM_CLOSE, 0, 0);
  Check(WaitForExit(&program) == 0, "the program ends with exit code 0");
  return 0;
}

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

int Picture(const char* path, const char* readyPath, const char* donePath) {
  Program program;
  Check(Start(path, &program), "the dialog opens");
  if (program.dialog == nullptr) return 1;
  Click(program.dialog, IDC_TEST_BUTTON);
  Focus(program.dialog);
  // Where Wine's dialog manager put the clock and the nine values, on the
  // screen, for the picture to be read against.
  FILE* ready = std::fopen(readyPath, "w");
  if (ready != nullptr) {
    const auto place = [&](const char* name, int id) {
      RECT box;
      GetWindowRect(GetDlgItem(program.dialog, id), &box);
      std::fprintf(ready, "%s %ld %ld %ld %ld\n", name, box.left, box.top, box.right, box.bottom);
    };
    place("clock", IDC_PICTURE);
    for (int i = 0; i < kValueCount; ++i) place("value", IDC_FIRST_VALUE + i);
    std::fclose(ready);
  }
  for (int i = 0; i < 600 && !Exists(donePath); ++i) Sleep(50);
  Check(Exists(donePath), "the picture was taken");
  PostMessageA(program.dialog, WM_CLOSE, 0, 0);
  Check(WaitForExit(&program) == 0, "the program ends with exit code 0");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s dialog|soak|picture PROGRAM ARG ARG\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  int status = 2;
  if (mode == "dialog") status = DialogChecks(argv[2], argv[3], argv[4]);
  if (mode == "soak") status = Soak(argv[2], argv[3], argv[4], 1000);
  if (mode == "picture") status = Picture(argv[2], argv[3], argv[4]);
  std::printf("%d passed, %d failed\n", passed, failed);
  return status != 0 || failed != 0 || passed == 0 ? 1 : 0;
}
