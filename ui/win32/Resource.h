// Resource and control ids of the program's templates, shared by Olvane.rc and
// the views. The numbers are fixed: tests and the views reach controls by them.
#pragma once

#define IDI_OLVANE 105

#define IDD_ABOUT 103
#define IDD_MAIN 106
#define IDD_OPTIONS 108
#define IDD_OVERLAY 110

// Main window (106).
#define IDC_PLAYBACK 1005
#define IDC_FILENAME 1012
#define IDC_BROWSE 1013
#define IDC_RECORD 1014
#define IDC_OPTIONS 1017
#define IDC_ABOUT 1018
#define IDC_STATUSBAR 123

// About box (103).
#define IDC_LINKS 1009

// Options dialog (108).
#define IDC_RECORDED_SPEED 1022
#define IDC_OWN_SPEED 1023
#define IDC_INTERVAL 1024
#define IDC_ADD_TO_RECORDED 1025
#define IDC_REPEAT_COUNT 1028
#define IDC_REPEAT 1029
#define IDC_IGNORE_MOUSE 1030
#define IDC_RECORD_HOTKEY 1038
#define IDC_PLAYBACK_HOTKEY 1039
#define IDC_CLOSE_AFTER 1040
#define IDC_RELATIVE_MOUSE 1041

// Status overlay (110).
#define IDC_OVERLAY_TITLE 1033
#define IDC_OVERLAY_STATE 1035
#define IDC_OVERLAY_TIME 1036
#define IDC_OVERLAY_PROGRESS 1037

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
