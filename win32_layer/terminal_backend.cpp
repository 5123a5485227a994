#include "terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "terminal_type.h"

namespace win32_layer {

bool TerminalBackend::Open(std::string* why) {
  if (!isatty(STDOUT_FILENO)) {
    *why = "standard output is not a terminal";
    return false;
  }
  input_ = stdin;
  if (!isatty(STDIN_FILENO)) {
    ownInput_ = std::fopen("/dev/tty", "re");
    if (ownInput_ == nullptr) {
      *why = "standard input is not a terminal and there is no controlling terminal";
      return false;
    }
    input_ = ownInput_;
  }
  const char* term = std::getenv("TERM");
  *why = WhyUnusable(term);
  if (why->empty()) {
    // Caught before ncurses starts, it leaves them alone: a resize must wake
    // the wait, and what the others mean is the dialog manager's to say.
    signals_.Catch({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH});
    screen_ = newterm(term, stdout, input_);
  }
  if (screen_ == nullptr) {
    if (why->empty()) *why = std::string("cannot use the terminal (TERM=") + term + ")";
    Close();
    return false;
  }
  raw();
  noecho();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr);
  mouseinterval(0);
  terminal_.colours = 0;
  if (has_colors()) {
    start_color();
    defaultColours_ = use_default_colors() == OK;
    terminal_.colours = COLORS;
  }
  terminal_.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  return true;
}

void TerminalBackend::Close() {
  if (screen_ != nullptr) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  signals_.Restore();
  if (ownInput_ != nullptr) std::fclose(ownInput_);
  ownInput_ = nullptr;
  colourPairs_.clear();
}

Terminal TerminalBackend::Screen() {
  terminal_.columns = COLS;
  terminal_.rows = LINES;
  return terminal_;
}

void TerminalBackend::Resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // What the terminal kept of the old screen is not known: draw all anew.
  clearok(curscr, TRUE);
}

InputEvent TerminalBackend::WaitForEvent() {
  InputEvent event;
  const int buffered = getch();
  if (buffered != ERR) return ReadKey(buffered);
  pollfd waits[2] = {{fileno(input_), POLLIN, 0}, {signals_.Descriptor(), POLLIN, 0}};
  if (poll(waits, 2, -1) < 0) return event;
  if (waits[1].revents & POLLIN) {
    event.code = signals_.Take();
    if (event.code == SIGWINCH) {
      Resize();
      event.kind = InputEvent::Kind::kResize;
    } else if (event.code != 0) {
      event.kind = InputEvent::Kind::kSignal;
    }
    return event;
  }
  if (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    event.kind = InputEvent::Kind::kHangUp;
    return event;
  }
  if (waits[0].revents & POLLIN) {
    // Readable but nothing read: the terminal has gone.
    const int key = getch();
    if (key != ERR) return ReadKey(key);
    event.kind = InputEvent::Kind::kHangUp;
  }
  return event;
}

InputEvent TerminalBackend::ReadKey(int key) {
  InputEvent event;
  event.kind = InputEvent::Kind::kKey;
  switch (key) {
    case '\n':
    case '\r':
    case KEY_ENTER:
      event.code = kKeyEnter;
      break;
    case KEY_BTAB:
      event.code = kKeyBackTab;
      break;
    case KEY_UP:
      event.code = kKeyUp;
      break;
    case KEY_DOWN:
      event.code = kKeyDown;
      break;
    case KEY_LEFT:
      event.code = kKeyLeft;
      break;
    case KEY_RIGHT:
      event.code = kKeyRight;
      break;
    case KEY_RESIZE:
      event.kind = InputEvent::Kind::kResize;
      break;
    case KEY_MOUSE: {
      MEVENT mouse;
      if (getmouse(&mouse) == OK && (mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0) {
        event.kind = InputEvent::Kind::kClick;
        event.row = mouse.y;
        event.column = mouse.x;
      } else {
        event.kind = InputEvent::Kind::kNothing;
      }
      break;
    }
    default:
      event.code = key < KEY_MIN ? key : 0;
      break;
  }
  return event;
}

void TerminalBackend::Draw(const ScreenLayout& layout) {
  erase();
  if (!layout.tooSmall) {
    const CellBox& box = layout.frame;
    const int bottom = box.row + box.rows - 1, right = box.column + box.columns - 1;
    mvaddch(box.row, box.column, ACS_ULCORNER);
    mvhline(box.row, box.column + 1, ACS_HLINE, box.columns - 2);
    mvaddch(box.row, right, ACS_URCORNER);
    mvvline(box.row + 1, box.column, ACS_VLINE, box.rows - 2);
    mvvline(box.row + 1, right, ACS_VLINE, box.rows - 2);
    mvaddch(bottom, box.column, ACS_LLCORNER);
    mvhline(bottom, box.column + 1, ACS_HLINE, box.columns - 2);
    mvaddch(bottom, right, ACS_LRCORNER);
  }
  for (const ScreenText& text : layout.texts) {
    const attr_t attributes = text.style == TextStyle::kTitle           ? A_BOLD
                              : text.style == TextStyle::kFocusedButton ? A_REVERSE | A_BOLD
                                                                         : A_NORMAL;
    attron(attributes);
    mvaddstr(text.row, text.column, text.text.c_str());
    attroff(attributes);
  }
  for (const PictureCell& cell : layout.picture) {
    const int pair = cell.foreground < 0 && cell.background < 0
                         ? 0
                         : ColourPair(cell.foreground, cell.background);
    attron(COLOR_PAIR(pair));
    mvaddstr(cell.row, cell.column, cell.glyph.c_str());
    attroff(COLOR_PAIR(pair));
  }
  refresh();
}

int TerminalBackend::ColourPair(int foreground, int background) {
  if (!defaultColours_) {
    if (foreground < 0) foreground = COLOR_WHITE;
    if (background < 0) background = COLOR_BLACK;
  }
  const auto key = std::make_pair(foreground, background);
  const auto found = colourPairs_.find(key);
  if (found != colourPairs_.end()) return found->second;
  const int pair = static_cast<int>(colourPairs_.size()) + 1;
  if (pair >= COLOR_PAIRS) return 0;
  init_pair(static_cast<short>(pair), static_cast<short>(foreground),
            static_cast<short>(background));
  colourPairs_.emplace(key, pair);
  return pair;
}

}  // namespace win32_layer
