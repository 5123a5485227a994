// SPDX-License-Identifier: MIT
#include "terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "reported_signals.h"
#include "terminal_type.h"

namespace win32_layer {

namespace {

// Keys of our own, bound to the sequences that begin a mouse report and
// that bracket a paste.
constexpr int kMouseReport = KEY_MAX + 1;     // ESC [ M, then three bytes
constexpr int kSgrMouseReport = KEY_MAX + 2;  // ESC [ <, then "b;x;y" and M or m
constexpr int kPasteStart = KEY_MAX + 3;
constexpr int kPasteEnd = KEY_MAX + 4;

// ncurses' keys that the dialog manager acts on, besides the characters.
struct KeyOf {
  int key;
  int code;
};

constexpr KeyOf kKeys[] = {
    {'\n', kKeyEnter}, {'\r', kKeyEnter},    {KEY_ENTER, kKeyEnter}, {KEY_BTAB, kKeyBackTab},
    {KEY_UP, kKeyUp},  {KEY_DOWN, kKeyDown}, {KEY_LEFT, kKeyLeft},   {KEY_RIGHT, kKeyRight},
};

constexpr char kMouseOn[] = "\033[?1000h\033[?1006h";
constexpr char kMouseOff[] = "\033[?1006l\033[?1000l";
constexpr char kPasteOn[] = "\033[?2004h";
constexpr char kPasteOff[] = "\033[?2004l";

// A fault cannot wait for the loop: its handler gives the terminal back with
// what was prepared while the dialog opened, and only with calls that are
// safe in a signal handler.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

struct Rescue {
  int output = -1, input = -1;
  termios modes{};
  char bytes[512] = {};
  size_t size = 0;
};
Rescue rescue;

// Straight to the terminal, as much as it takes now: it may not be reading.
void WriteAll(int descriptor, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(descriptor, bytes, size);
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
}

void GiveBackAndDie(int signal) {
  WriteAll(rescue.output, rescue.bytes, rescue.size);
  tcsetattr(rescue.output, TCSANOW, &rescue.modes);
  tcflush(rescue.input, TCIFLUSH);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

void AddCapability(std::string* bytes, const char* name) {
  const char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<const char*>(-1)) *bytes += value;
}

// The terminal reports the mouse where its description says it has one.
bool HasMouse() {
  const char* report = tigetstr("kmous");
  return report != nullptr && report != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::unique_ptr<Backend> MakeTerminalBackend() { return std::make_unique<TerminalBackend>(); }

bool TerminalBackend::Open(std::string* why) {
  if (!OpenInput(why) || !StartScreen(why)) {
    Close();
    return false;
  }
  SetUpScreen();
  PrepareRescue();
  return true;
}

// Keys come from standard input, or from the controlling terminal when the
// dump arrives there.
bool TerminalBackend::OpenInput(std::string* why) {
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
  return true;
}

bool TerminalBackend::StartScreen(std::string* why) {
  const char* term = std::getenv("TERM");
  *why = WhyUnusable(term);
  if (!why->empty()) return false;
  // Caught before ncurses starts, it leaves them alone: a resize must wake
  // the wait, and what the others mean is the dialog manager's to say.
  if (!signals_.Catch(ReportedSignals().data(), ReportedSignals().size())) {
    *why = std::string("cannot catch signals: ") + std::strerror(errno);
    return false;
  }
  if (tcgetattr(STDOUT_FILENO, &shellModes_) != 0) {
    *why = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return false;
  }
  if (!output_.Open(why)) return false;
  // ncurses sets the modes of the pseudo-terminal it writes to; the
  // terminal's are set here as ncurses sets them, with raw() and noecho().
  screen_ = newterm(term, output_.Stream(), input_);
  if (screen_ == nullptr) {
    *why = std::string("cannot use the terminal (TERM=") + term + ")";
    return false;
  }
  return true;
}

void TerminalBackend::SetUpScreen() {
  raw();
  noecho();
  programModes_ = shellModes_;
  programModes_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  programModes_.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL);
  programModes_.c_oflag &= ~static_cast<tcflag_t>(ONLCR | TABDLY);
  programModes_.c_cc[VMIN] = 1;
  programModes_.c_cc[VTIME] = 0;
  PutProgramModes();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  // Terminals without a back-tab key in their description still send it.
  define_key("\033[Z", KEY_BTAB);
  curs_set(0);
  // The reports are read here, not by ncurses, which takes buttons 8 to 11
  // for the left one.
  mouse_ = HasMouse();
  define_key("\033[M", kMouseReport);
  define_key("\033[<", kSgrMouseReport);
  define_key("\033[200~", kPasteStart);
  define_key("\033[201~", kPasteEnd);
  pasting_ = false;
  PutModes();
  // The environment's LINES and COLUMNS may be stale: the terminal's own
  // size counts.
  Resize();
  terminal_.colours = 0;
  if (has_colors()) {
    start_color();
    defaultColours_ = use_default_colors() == OK;
    terminal_.colours = COLORS;
  }
  terminal_.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Mouse reports and bracketed paste, and the keypad and hidden cursor that
// ncurses set: what a stopped job's shell may have undone.
void TerminalBackend::PutModes() {
  std::string modes;
  AddCapability(&modes, "smkx");
  AddCapability(&modes, "civis");
  if (mouse_) modes += kMouseOn;
  modes += kPasteOn;
  output_.Write(modes);
}

// Now, not once the terminal has taken what was written: it may never.
void TerminalBackend::PutProgramModes() { tcsetattr(fileno(input_), TCSANOW, &programModes_); }

void TerminalBackend::PrepareRescue() {
  std::string bytes = kPasteOff;
  if (mouse_) bytes += kMouseOff;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) AddCapability(&bytes, name);
  rescue.size = std::min(bytes.size(), sizeof rescue.bytes);
  bytes.copy(rescue.bytes, rescue.size);
  rescue.output = output_.TerminalDescriptor();
  rescue.input = fileno(input_);
  rescue.modes = shellModes_;
  for (int fault : kFaults) {
    struct sigaction action {};
    if (sigaction(fault, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
    action.sa_handler = GiveBackAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER | SA_RESETHAND;
    sigaction(fault, &action, nullptr);
    faultsCaught_.push_back(fault);
  }
}

void TerminalBackend::Close() {
  for (int fault : faultsCaught_) std::signal(fault, SIG_DFL);
  faultsCaught_.clear();
  if (screen_ != nullptr) {
    GiveBack();
    delscreen(screen_);
    screen_ = nullptr;
    // What was typed or pasted and not read is not the shell's to run.
    tcflush(fileno(input_), TCIFLUSH);
  }
  output_.Close();
  signals_.Restore();
  if (ownInput_ != nullptr) std::fclose(ownInput_);
  ownInput_ = nullptr;
  colourPairs_.clear();
}

// ncurses' end of the screen, the modes of our own, and the shell's modes:
// a terminal that does not read is given back as far as it takes in a
// moment, its modes at once.
void TerminalBackend::GiveBack() {
  endwin();
  std::string off = kPasteOff;
  if (mouse_) off += kMouseOff;
  output_.Write(off);
  output_.Finish(200);
  tcsetattr(fileno(input_), TCSANOW, &shellModes_);
}

void TerminalBackend::Show(const DialogView& view) {
  terminal_.columns = COLS;
  terminal_.rows = LINES;
  layout_ = LayOut(view, terminal_);
  Draw(layout_);
}

void TerminalBackend::Resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    output_.SetSize(size.ws_row, size.ws_col);
    resize_term(size.ws_row, size.ws_col);
  }
  // What the terminal kept of the old screen is not known: draw all anew.
  clearok(curscr, TRUE);
}

// A stop asked for (the shell's job control) gives the terminal back as the
// end of the dialog would, then stops; SIGCONT puts it all back. ncurses'
// own handler would give back the pseudo-terminal it writes to, not ours.
void TerminalBackend::Suspend() {
  GiveBack();
  struct sigaction stop {
  }, caught{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &caught);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &caught, nullptr);
}

Event TerminalBackend::SignalEvent(int signal) {
  Event event;
  if (signal == SIGTSTP) Suspend();
  if (signal == SIGWINCH || signal == SIGCONT || signal == SIGTSTP) {
    // After a stop the shell has put its own modes back and written over
    // the screen (and a stop that did not happen, as in an orphaned
    // process group, has given them back all the same).
    if (signal != SIGWINCH) {
      PutProgramModes();
      PutModes();
    }
    Resize();
    event.kind = Event::Kind::kResize;
  } else {
    event.kind = Event::Kind::kSignal;
    event.code = signal;
  }
  return event;
}

Event TerminalBackend::WaitForEvent() {
  const Event event = NextInput();
  return event.kind == Event::Kind::kKey && !TakesKey(layout_, event.code) ? Event{} : event;
}

Event TerminalBackend::NextInput() {
  Event event;
  if (const int signal = signals_.Take()) return SignalEvent(signal);
  const int buffered = getch();
  if (buffered != ERR) return ReadKey(buffered);
  // The terminal takes the rest of the screen as it reads.
  const short output = output_.Pending() ? POLLOUT : 0;
  pollfd waits[3] = {{fileno(input_), POLLIN, 0},
                     {signals_.Descriptor(), POLLIN, 0},
                     {output_.TerminalDescriptor(), output, 0}};
  if (poll(waits, 3, -1) < 0) return event;
  if (waits[2].revents & POLLOUT) output_.Pump();
  if (waits[1].revents & POLLIN) {
    const int signal = signals_.Take();
    return signal != 0 ? SignalEvent(signal) : event;
  }
  if (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    event.kind = Event::Kind::kHangUp;
    return event;
  }
  if (waits[0].revents & POLLIN) {
    // Readable but nothing read: the terminal has gone.
    const int key = getch();
    if (key != ERR) return ReadKey(key);
    event.kind = Event::Kind::kHangUp;
  }
  return event;
}

Event TerminalBackend::ReadKey(int key) {
  Event event;
  // Pasted text is text, not keys to press.
  if (key == kPasteStart || key == kPasteEnd) {
    pasting_ = key == kPasteStart;
    return event;
  }
  if (pasting_) return event;
  // The terminal's signals are off while the dialog runs, so the shell's
  // suspend character (Ctrl+Z) comes as a key; it stops as SIGTSTP does.
  const cc_t suspend = shellModes_.c_cc[VSUSP];
  if ((shellModes_.c_lflag & ISIG) && suspend != _POSIX_VDISABLE && key == suspend) {
    return SignalEvent(SIGTSTP);
  }
  event.kind = Event::Kind::kKey;
  if (key == kMouseReport || key == kSgrMouseReport) return ReadMouse(key == kSgrMouseReport);
  event.code = key < KEY_MIN ? key : 0;
  for (const KeyOf& known : kKeys) {
    if (known.key == key) event.code = known.code;
  }
  return event;
}

// A press of the left button alone, with or without Shift, Alt or Ctrl, is a
// click; other buttons, the wheel, motion and releases are nothing. The
// report's bytes have come with its start.
Event TerminalBackend::ReadMouse(bool sgr) {
  constexpr int kModifiers = 4 | 8 | 16;
  Event event;
  int button = 0, column = 0, row = 0;
  bool press = true;
  if (sgr) {
    int* const fields[] = {&button, &column, &row};
    size_t field = 0;
    for (int length = 0; length < 32; ++length) {
      const int c = getch();
      if (c >= '0' && c <= '9' && *fields[field] < 100000) {
        *fields[field] = *fields[field] * 10 + (c - '0');
      } else if (c == ';' && field < 2) {
        ++field;
      } else if ((c == 'M' || c == 'm') && field == 2) {
        press = c == 'M';
        break;
      } else {
        return event;
      }
    }
  } else {
    int bytes[3];
    for (int& byte : bytes) {
      byte = getch();
      if (byte < 32 || byte > 255) return event;
    }
    button = bytes[0] - 32;
    column = bytes[1] - 32;
    row = bytes[2] - 32;
  }
  if (!press || (button & ~kModifiers) != 0 || column < 1 || row < 1) return event;
  event.control = ButtonAt(layout_, row - 1, column - 1);
  if (event.control != 0) event.kind = Event::Kind::kClick;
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
  if (output_.TakeLost()) clearok(curscr, TRUE);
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
  output_.Pump();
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
