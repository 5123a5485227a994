// SPDX-License-Identifier: MIT
#pragma once

#define IDD_SAMPLE_DIALOG 100
#define IDI_SAMPLE_ICON 200

// In template order.
#define IDC_OPEN_BUTTON 101
#define IDC_CLOSE_BUTTON 102
#define IDC_NAME_CAPTION 103
#define IDC_SIZE_CAPTION 104
#define IDC_NAME_VALUE 105
#define IDC_SIZE_VALUE 106
#define IDC_SAMPLE_PICTURE 107
#define IDC_HIDDEN_BUTTON 108
