// How the layers above the window manager take part in its work. The window manager calls
// no code of theirs by name: each layer installs its functions here, once per process, from
// a static installer object in its own file, and the window manager calls what is
// installed (or goes without). This is the only way the window manager reaches upwards.
#pragma once

#include <cstdint>

#include "pm/win.h"

namespace pm {

// Drawing: WM_PAINT of the thread for the message loop, asked under the lock after the
// posted messages.
using PaintSourceFn = bool (*)(uint32_t thread, HWND hwndFilter, QMSG *out);
void SetPaintSource(PaintSourceFn fn);
PaintSourceFn PaintSource();

// Drawing: called without the lock after a change that alters what is visible, with the
// window's old screen rectangle and whether it was visible before.
using GeometryChangeFn = void (*)(uint32_t index, const RECTL &oldScreen, bool wasVisible);
void SetGeometryChangeHandler(GeometryChangeFn fn);
GeometryChangeFn GeometryChangeHandler();

// Drawing: the screen side of one WinSetWindowPos, in three steps. kBefore, under the lock
// just before the change, notes where the window shows; kAfter, without the lock after a
// change of what shows, moves the pels that stay valid (`validFlags`: the CVR_ answer of
// WM_CALCVALIDRECTS; lower left when the window neither moved nor changed size) and
// invalidates what the change uncovers of other windows; kDone, after WM_WINDOWPOSCHANGED,
// invalidates what became visible of the window itself, so that its WM_PAINT cannot come
// before that message, and lets the note go. Every kBefore is followed by a kDone.
enum class WindowPosStep { kBefore, kAfter, kDone };
struct WindowPosNote {
    void *state = nullptr;  // the drawing code's own, from kBefore to kDone
};
using WindowPosPaintFn = void (*)(uint32_t index, WindowPosStep step, ULONG validFlags,
                                  WindowPosNote &note);
void SetWindowPosPaintHandler(WindowPosPaintFn fn);
WindowPosPaintFn WindowPosPaintHandler();

// Drawing: keeps the presentation parameters given to WinCreateWindow (before WM_CREATE).
using PresParamsFn = bool (*)(HWND hwnd, const void *presParams);
void SetPresParamsHandler(PresParamsFn fn);
PresParamsFn PresParamsHandler();

// Default processing of the messages a layer above owns (painting, the pointer): true
// with *result when the function handled the message. WinDefWindowProc asks the installed
// functions in turn for what it does not handle itself.
using DefaultProcFn = bool (*)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT *result);
void AddDefaultProcessing(DefaultProcFn fn);
bool RunDefaultProcessing(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT *result);

// Controls: called once per process, after its first WinInitialize, with that thread's
// anchor block; the predefined classes (WC_FRAME, ...) are registered here.
using ProcessJoinFn = void (*)(HAB hab);
void AddProcessJoinHandler(ProcessJoinFn fn);
// Runs the join handlers if this process has not run them since it joined.
void RunProcessJoinHandlers(HAB hab);
// Lets the join handlers run again at the next join (the process left the session).
void ForgetProcessJoin();

// Every layer with per-process entries in the session: releases what process `pid` left
// there. Called for a process that ended without leaving (the reaper) and for this process
// as it leaves the session.
using ProcessReleaseFn = void (*)(int32_t pid);
void AddProcessReleaseHandler(ProcessReleaseFn fn);
void RunProcessReleaseHandlers(int32_t pid);

}  // namespace pm
