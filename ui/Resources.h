#pragma once
// Numbers shared by the dialog logic and every view: dialog templates, control
// ids, private messages and dialog results. Named with a k prefix where the
// platform's own headers define the same name as a macro (IDOK, WM_CLOSE, ...).

#include <cstdint>

namespace olvane {

// Dialog templates and the program's icon.
inline constexpr int kAboutTemplate = 103;
inline constexpr int kIconResource = 105;
inline constexpr int kMainTemplate = 106;
inline constexpr int kOptionsTemplate = 108;
inline constexpr int kStatusTemplate = 110;

// Dialog results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Main window (template 106).
inline constexpr int kIdPlayback = 1005;
inline constexpr int kIdFileName = 1012;
inline constexpr int kIdBrowse = 1013;
inline constexpr int kIdRecord = 1014;
inline constexpr int kIdOptions = 1017;
inline constexpr int kIdAbout = 1018;
inline constexpr int kIdStatusBar = 123;
// The main window's timer: asks whether the keys of a fired hot key are up yet.
inline constexpr int kKeyReleaseTimerId = 1;

// About box (template 103): the read-only link box.
inline constexpr int kIdAboutLinks = 1009;

// Options dialog (template 108).
inline constexpr int kIdRecordedSpeed = 1022;
inline constexpr int kIdOwnSpeed = 1023;
inline constexpr int kIdInterval = 1024;
inline constexpr int kIdAddToRecordedTime = 1025;
inline constexpr int kIdRepeatCount = 1028;
inline constexpr int kIdRepeatPlayback = 1029;
inline constexpr int kIdIgnoreMouse = 1030;
inline constexpr int kIdRecordHotkey = 1038;
inline constexpr int kIdPlaybackHotkey = 1039;
inline constexpr int kIdCloseAfterPlayback = 1040;
inline constexpr int kIdRelativeMouse = 1041;

// Status overlay (template 110).
inline constexpr int kIdOverlayTitle = 1033;
inline constexpr int kIdOverlayState = 1035;
inline constexpr int kIdOverlayTime = 1036;
inline constexpr int kIdOverlayProgress = 1037;
inline constexpr int kOverlayTimerId = 1;

// Messages the main window posts to itself; both parameters are 0.
inline constexpr std::uint32_t kWmClose = 0x0010;
inline constexpr std::uint32_t UM_RECORDINGFINISHED = 0x464;  // WM_USER + 100
inline constexpr std::uint32_t UM_PLAYBACKFINISHED = 0x465;   // WM_USER + 101

// The hot-key control's modifier flags (high byte of its 16-bit value).
inline constexpr std::uint8_t kHotkeyfShift = 1;
inline constexpr std::uint8_t kHotkeyfControl = 2;
inline constexpr std::uint8_t kHotkeyfAlt = 4;
inline constexpr std::uint8_t kHotkeyfExt = 8;  // extended key; not a modifier

}  // namespace olvane
