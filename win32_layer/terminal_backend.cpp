#include "terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "escape_text.h"
#include "window.h"

namespace win32_layer {

namespace {

constexpr int kUnitsPerColumn = 4;
constexpr int kUnitsPerRow = 8;
constexpr int kCtrlC = 3;
constexpr int kEscape = 27;

volatile std::sig_atomic_t closeRequested = 0;

void RequestClose(int) { closeRequested = 1; }

const int kCloseSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The nearest colour of the 6 x 6 x 6 cube of 256-colour terminals.
short CubeColour(uint32_t argb) {
  auto level = [](uint32_t channel) { return static_cast<short>((channel * 5 + 127) / 255); };
  return static_cast<short>(16 + 36 * level((argb >> 16) & 0xFF) +
                            6 * level((argb >> 8) & 0xFF) + level(argb & 0xFF));
}

// The average of a block of pixels, or none when most of it is transparent.
bool SamplePixel(const IconImage& image, int x0, int y0, int x1, int y1, uint32_t* argb) {
  uint32_t r = 0, g = 0, b = 0, a = 0, count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
      const uint32_t alpha = p >> 24;
      r += ((p >> 16) & 0xFF) * alpha;
      g += ((p >> 8) & 0xFF) * alpha;
      b += (p & 0xFF) * alpha;
      a += alpha;
      ++count;
    }
  }
  if (count == 0 || a * 2 < count * 255) return false;
  *argb = 0xFF000000 | ((r / a) << 16) | ((g / a) << 8) | (b / a);
  return true;
}

void PutClipped(int row, int column, const std::string& text, int width) {
  if (width > 0) mvaddnstr(row, column, text.c_str(), std::min<int>(width, text.size()));
}

}  // namespace

bool TerminalBackend::Open(HWND, std::string* why) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *why = "standard input and output are not a terminal";
    return false;
  }
  // newterm, unlike initscr, reports a terminal it cannot use instead of
  // ending the process.
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    *why = std::string("cannot use the terminal (TERM=") + (term ? term : "") + ")";
    return false;
  }
  raw();
  noecho();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  timeout(100);
  mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr);
  mouseinterval(0);
  if (has_colors()) {
    start_color();
    use_default_colors();
  }
  canDrawIcons_ = has_colors() && COLORS >= 256 &&
                  std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  closeRequested = 0;
  for (int signal : kCloseSignals) std::signal(signal, RequestClose);
  return true;
}

void TerminalBackend::Close() {
  for (int signal : kCloseSignals) std::signal(signal, SIG_DFL);
  if (screen_ == nullptr) return;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  colourPairs_.clear();
}

void TerminalBackend::RunModalLoop(HWND dialog) {
  while (!dialog->ended) {
    if (dirty_) Draw(dialog);
    const int key = getch();
    if (closeRequested) {
      closeRequested = 0;
      SendMessageA(dialog, WM_CLOSE, 0, 0);
    } else if (key != ERR) {
      HandleKey(dialog, key);
    }
  }
}

void TerminalBackend::HandleKey(HWND dialog, int key) {
  switch (key) {
    case '\t':
    case KEY_DOWN:
    case KEY_RIGHT:
      MoveFocus(dialog, true);
      break;
    case KEY_BTAB:
    case KEY_UP:
    case KEY_LEFT:
      MoveFocus(dialog, false);
      break;
    case '\n':
    case '\r':
    case ' ':
    case KEY_ENTER:
      if (dialog->focus != nullptr && IsButton(*dialog->focus)) PressButton(dialog->focus);
      break;
    case kEscape:
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      break;
    case kCtrlC:
      SendMessageA(dialog, WM_CLOSE, 0, 0);
      break;
    case KEY_MOUSE:
      HandleMouse(dialog);
      break;
    case KEY_RESIZE:
      dirty_ = true;
      break;
    default:
      break;
  }
}

void TerminalBackend::HandleMouse(HWND dialog) {
  MEVENT event;
  if (getmouse(&event) != OK || (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) == 0) {
    return;
  }
  const Box box = DialogBox(dialog);
  for (const auto& child : dialog->children) {
    if (!IsButton(*child)) continue;
    const Box button = ControlBox(box, child.get());
    if (event.y >= button.top && event.y < button.top + button.height &&
        event.x >= button.left && event.x < button.left + button.width) {
      dialog->focus = child.get();
      dirty_ = true;
      PressButton(child.get());
      return;
    }
  }
}

TerminalBackend::Box TerminalBackend::DialogBox(HWND dialog) const {
  const int width = dialog->width / kUnitsPerColumn + 2;
  const int height = dialog->height / kUnitsPerRow + 2;
  return Box{(LINES - height) / 2, (COLS - width) / 2, height, width};
}

TerminalBackend::Box TerminalBackend::ControlBox(const Box& dialog, HWND control) const {
  return Box{dialog.top + 1 + control->y / kUnitsPerRow,
             dialog.left + 1 + control->x / kUnitsPerColumn,
             std::max(1, control->height / kUnitsPerRow),
             std::max(1, control->width / kUnitsPerColumn)};
}

void TerminalBackend::Draw(HWND dialog) {
  dirty_ = false;
  erase();
  const Box box = DialogBox(dialog);
  if (box.top < 0 || box.left < 0) {
    char message[96];
    std::snprintf(message, sizeof message,
                  "Terminal too small: the dialog needs %dx%d, this one is %dx%d", box.width,
                  box.height, COLS, LINES);
    PutClipped(LINES / 2, std::max(0, (COLS - static_cast<int>(std::strlen(message))) / 2),
               message, COLS);
    refresh();
    return;
  }
  for (int row = box.top + 1; row < box.top + box.height - 1; ++row) {
    mvhline(row, box.left + 1, ' ', box.width - 2);
  }
  mvaddch(box.top, box.left, ACS_ULCORNER);
  mvhline(box.top, box.left + 1, ACS_HLINE, box.width - 2);
  mvaddch(box.top, box.left + box.width - 1, ACS_URCORNER);
  mvvline(box.top + 1, box.left, ACS_VLINE, box.height - 2);
  mvvline(box.top + 1, box.left + box.width - 1, ACS_VLINE, box.height - 2);
  mvaddch(box.top + box.height - 1, box.left, ACS_LLCORNER);
  mvhline(box.top + box.height - 1, box.left + 1, ACS_HLINE, box.width - 2);
  mvaddch(box.top + box.height - 1, box.left + box.width - 1, ACS_LRCORNER);
  const std::string caption = " " + EscapeText(dialog->text) + " ";
  attron(A_BOLD);
  PutClipped(box.top, box.left + std::max(1, (box.width - static_cast<int>(caption.size())) / 2),
             caption, box.width - 2);
  attroff(A_BOLD);
  for (const auto& child : dialog->children) {
    if (child->style & WS_VISIBLE) DrawControl(box, child.get(), child.get() == dialog->focus);
  }
  refresh();
}

void TerminalBackend::DrawControl(const Box& dialog, HWND control, bool focused) {
  const Box box = ControlBox(dialog, control);
  const int width = std::min(box.width, dialog.left + dialog.width - 1 - box.left);
  if (IsButton(*control)) {
    const std::string label = (focused ? "< " : "[ ") + EscapeText(control->text) +
                              (focused ? " >" : " ]");
    if (focused) attron(A_REVERSE | A_BOLD);
    PutClipped(box.top, box.left + std::max(0, (width - static_cast<int>(label.size())) / 2),
               label, width);
    if (focused) attroff(A_REVERSE | A_BOLD);
    return;
  }
  switch (control->style & SS_TYPEMASK) {
    case SS_ICON:
      if (control->image != nullptr && canDrawIcons_) {
        DrawIcon(box, control->image, (control->style & SS_CENTERIMAGE) != 0);
      }
      break;
    case SS_RIGHT: {
      const std::string text = EscapeText(control->text);
      const int shown = std::min<int>(width, text.size());
      PutClipped(box.top, box.left + width - shown, text.substr(text.size() - shown), shown);
      break;
    }
    default:
      PutClipped(box.top, box.left, EscapeText(control->text), width);
      break;
  }
}

// Each cell shows two pixels, one above the other, as an upper half block in
// the top pixel's colour on the bottom pixel's. The icon is scaled down to
// the largest whole fraction of its size that fits the control.
void TerminalBackend::DrawIcon(const Box& area, HICON icon, bool centred) {
  const IconImage& image = icon->image;
  int step = 1;
  while (image.width / step > area.width || image.height / step > 2 * area.height) ++step;
  const int columns = image.width / step;
  const int rows = (image.height / step + 1) / 2;
  const int top = area.top + (centred ? (area.height - rows) / 2 : 0);
  const int left = area.left + (centred ? (area.width - columns) / 2 : 0);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const int x = column * step;
      uint32_t upper = 0, lower = 0;
      const bool hasUpper = SamplePixel(image, x, 2 * row * step, x + step,
                                        std::min(image.height, (2 * row + 1) * step), &upper);
      const bool hasLower = SamplePixel(image, x, (2 * row + 1) * step, x + step,
                                        std::min(image.height, (2 * row + 2) * step), &lower);
      if (!hasUpper && !hasLower) continue;
      const char* glyph = hasUpper ? "\u2580" : "\u2584";
      const short foreground = CubeColour(hasUpper ? upper : lower);
      const short background = hasUpper && hasLower ? CubeColour(lower) : -1;
      const short pair = ColourPair(foreground, background);
      attron(COLOR_PAIR(pair));
      mvaddstr(top + row, left + column, glyph);
      attroff(COLOR_PAIR(pair));
    }
  }
}

short TerminalBackend::ColourPair(short foreground, short background) {
  const auto key = std::make_pair(foreground, background);
  const auto found = colourPairs_.find(key);
  if (found != colourPairs_.end()) return found->second;
  const short pair = static_cast<short>(colourPairs_.size() + 1);
  if (pair >= COLOR_PAIRS) return 0;
  init_pair(pair, foreground, background);
  colourPairs_.emplace(key, pair);
  return pair;
}

}  // namespace win32_layer
