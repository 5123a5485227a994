// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "sample_dialog_ids.h"

// The sample dialog as sample_dialog.rc writes it.
struct SampleControl {
  int id;
  uint16_t classOrdinal;
  const char* text;
  uint32_t style;
  int x, y, width, height;
};

constexpr int kSampleWidth = 200;
constexpr int kSampleHeight = 96;

constexpr SampleControl kSampleControls[] = {
    {IDC_OPEN_BUTTON, 0x80, "Open", 0x50010000, 140, 6, 52, 14},
    {IDC_CLOSE_BUTTON, 0x80, "Close", 0x50010000, 140, 24, 52, 14},
    {IDC_NAME_CAPTION, 0x82, "Name", 0x50000002, 8, 48, 40, 9},
    {IDC_SIZE_CAPTION, 0x82, "Size", 0x50000002, 8, 60, 40, 9},
    {IDC_NAME_VALUE, 0x82, "-", 0x50000000, 56, 48, 100, 9},
    {IDC_SIZE_VALUE, 0x82, "-", 0x50000000, 56, 60, 100, 9},
    {IDC_SAMPLE_PICTURE, 0x82, "", 0x50000203, 8, 4, 64, 40},
    {IDC_HIDDEN_BUTTON, 0x80, "Hidden", 0x40010000, 140, 78, 52, 14},
};

constexpr const SampleControl& SampleControlOf(int id) {
  for (const SampleControl& control : kSampleControls) {
    if (control.id == id) return control;
  }
  return kSampleControls[0];
}
