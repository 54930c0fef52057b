// Identifiers shared by the window-layer tests and their resources.
#pragma once

#define IDD_DATA  300
#define IDC_NUM   301
#define IDC_TEXT  302
#define IDC_CHECK 303
#define IDC_R1    304
#define IDC_R2    305
#define IDC_R3    306
#define IDC_REAL  307
#define IDC_LABEL 308

#define IDD_PLUGIN      400
#define IDC_PLUGIN_EDIT 401
#define IDC_PING        402
