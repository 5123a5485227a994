// SPDX-License-Identifier: MIT
#include "terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace win32_layer {

std::string WhyUnusable(const char* term) {
  const std::string prefix = "cannot use the terminal: ";
  if (term == nullptr || *term == '\0') return prefix + "TERM is not set";
  const std::string named = std::string("TERM=") + term;
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    return prefix + (error == 0 ? named + " is a terminal type this system does not know"
                                : std::string("no terminal database found"));
  }
  const char* cursorAddress = tigetstr("cup");
  const bool placesCursor =
      cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return placesCursor ? "" : prefix + named + " cannot place the cursor";
}

}  // namespace win32_layer
