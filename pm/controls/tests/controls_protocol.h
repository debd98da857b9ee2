// What the control tests and pm_controls_helper agree on: the host window's title and the
// messages that tell the host what to do as an owner.
#pragma once

#define INCL_WIN
#include <os2.h>

// The title of the helper's host window.
constexpr const char kHostTitle[] = "controls host";
// mp1 the id of a static, mp2 the id of an icon of the helper's resources: the static's
// style becomes SS_ICON and it gets that icon with SM_SETHANDLE; answers the icon.
constexpr ULONG kCmdShowIcon = WM_USER + 1;
// mp1 an SPTR_ id, or 0: the pointer the host answers WM_CONTROLPOINTER with from now on
// (0: the pointer the control offers); answers the pointer.
constexpr ULONG kCmdSetPointer = WM_USER + 2;
// mp1 a text limit: the next EN_OVERFLOW raises the entry field's limit to it and the host
// answers TRUE.
constexpr ULONG kCmdRaiseLimit = WM_USER + 3;
// The icon in the helper's resources.
constexpr ULONG kIconId = 10;
