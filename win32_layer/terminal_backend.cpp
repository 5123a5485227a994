#include "terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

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
  // Caught before ncurses starts, it leaves them alone: a resize must wake
  // the wait, and what the others mean is the dialog manager's to say.
  if (why->empty() && !signals_.Catch(kReportedSignals, std::size(kReportedSignals))) {
    *why = std::string("cannot catch signals: ") + std::strerror(errno);
  }
  if (why->empty()) screen_ = newterm(term, stdout, input_);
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
  // Terminals without a back-tab key in their description still send it.
  define_key("\033[Z", KEY_BTAB);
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

InputEvent TerminalBackend::SignalEvent(int signal) {
  InputEvent event;
  if (signal == SIGWINCH) {
    Resize();
    event.kind = InputEvent::Kind::kResize;
  } else {
    event.kind = InputEvent::Kind::kSignal;
    event.code = signal;
  }
  return event;
}

InputEvent TerminalBackend::WaitForEvent() {
  InputEvent event;
  if (const int signal = signals_.Take()) return SignalEvent(signal);
  const int buffered = getch();
  if (buffered != ERR) return ReadKey(buffered);
  pollfd waits[2] = {{fileno(input_), POLLIN, 0}, {signals_.Descriptor(), POLLIN, 0}};
  if (poll(waits, 2, -1) < 0) return event;
  if (waits[1].revents & POLLIN) {
    const int signal = signals_.Take();
    return signal != 0 ? SignalEvent(signal) : event;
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

// ncurses draws the wide line characters with Unicode's box characters in a
// UTF-8 locale, and with the terminal's own line drawing otherwise: some
// descriptions (ansi) give codes of another code page, wrong in UTF-8.
void TerminalBackend::DrawFrame(const CellBox& box) {
  const int bottom = box.row + box.rows - 1, right = box.column + box.columns - 1;
  mvadd_wch(box.row, box.column, WACS_ULCORNER);
  mvhline_set(box.row, box.column + 1, WACS_HLINE, box.columns - 2);
  mvadd_wch(box.row, right, WACS_URCORNER);
  mvvline_set(box.row + 1, box.column, WACS_VLINE, box.rows - 2);
  mvvline_set(box.row + 1, right, WACS_VLINE, box.rows - 2);
  mvadd_wch(bottom, box.column, WACS_LLCORNER);
  mvhline_set(bottom, box.column + 1, WACS_HLINE, box.columns - 2);
  mvadd_wch(bottom, right, WACS_LRCORNER);
}

void TerminalBackend::Draw(const ScreenLayout& layout) {
  erase();
  if (!layout.tooSmall) DrawFrame(layout.frame);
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
  // Where a terminal cannot hide the cursor, it waits on the focused button.
  move(0, 0);
  for (const ScreenText& text : layout.texts) {
    if (text.style == TextStyle::kFocusedButton) move(text.row, text.column);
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
  // Direct-colour numbers do not fit the short that init_pair takes.
  init_extended_pair(pair, foreground, background);
  colourPairs_.emplace(key, pair);
  return pair;
}

}  // namespace win32_layer
