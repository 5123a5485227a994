// SPDX-License-Identifier: MIT
#pragma once

#include "sample_dialog_ids.h"

// What Enter presses, as Windows' dialog manager has it: each case is asked
// of the layer's dialog manager by its tests and of Windows' own, under
// Wine, by dialog_manager_check.exe.
struct DefaultButtonCase {
  const char* name;
  int dialog;
  const char* keys;  // T for Tab, E for Enter, as the dialog gets them
  int pressed[3];    // the ids of WM_COMMAND the dialog gets, in order; 0 ends
};

constexpr DefaultButtonCase kDefaultButtonCases[] = {
    {"of two default push buttons, the later is the default",
     IDD_TWO_DEFAULTS,
     "E",
     {IDC_CLOSE_BUTTON}},
    {"Tab from Open to the other default", IDD_TWO_DEFAULTS, "TE", {IDC_CLOSE_BUTTON}},
    {"Tab to the check box", IDD_DEFAULT_AND_BOX, "TE", {IDC_CLOSE_BUTTON}},
    {"Tab round to Open", IDD_DEFAULT_AND_BOX, "TTTE", {IDC_OPEN_BUTTON}},
    {"Tab round to Open, then to the check box: the template's default again",
     IDD_DEFAULT_AND_BOX,
     "TTTTE",
     {IDC_CLOSE_BUTTON}},
    {"a hidden default push button is pressed all the same",
     IDD_HIDDEN_DEFAULT,
     "E",
     {IDC_CLOSE_BUTTON}},
    {"Tab past the hidden default back to Open", IDD_HIDDEN_DEFAULT, "TE", {IDC_OPEN_BUTTON}},
};
