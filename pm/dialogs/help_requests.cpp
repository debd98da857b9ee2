// The help requests: the HM_ messages an application sends to its instance window, and the
// help that frames ask for (WM_HELP from F1, a help item or a help button, and the system
// commands SC_HELPEXTENDED, SC_HELPKEYS, SC_HELPINDEX, and dialogs' and message boxes' help
// through dialog_help.h). Each picks a panel through the help
// table, tells the application what it could not find (HM_ERROR, HM_EXT_HELP_UNDEFINED,
// HM_HELPSUBITEM_NOT_FOUND, and asks it for its keys panel with HM_QUERY_KEYS_HELP) and
// hands the panel to the help window.
#include <cstring>

#include "controls/frame_help.h"
#include "dialogs/dialog_help.h"
#include "dialogs/help_manager.h"
#include "wm/upcalls.h"

namespace pm::help {

namespace {

HWND ClientOrSelf(HWND frame) {
    HWND client = WinWindowFromID(frame, FID_CLIENT);
    return client ? client : frame;
}

// Where the application hears of a request's faults: the client of the window associated
// with the instance that serves `hwnd` (the frame itself when it has no client).
HWND Listener(HWND hwnd) {
    HWND app = AssociatedWindow(hwnd, nullptr);
    return app ? ClientOrSelf(app) : 0;
}

// The application window that an instance's requests concern: the active window when it is
// served by the instance, else the window associated last.
HWND ActiveAppWindow(const Instance &inst) {
    HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    if (active && WinQueryHelpInstance(active) == inst.hwnd) return active;
    return inst.lastApp;
}

// HM_ERROR to the application (its client, where it has one); the code again as result.
ULONG Error(HWND app, ULONG code) {
    if (HWND to = Listener(app)) WinSendMsg(to, HM_ERROR, MPFROMLONG(code), 0);
    return code;
}

ULONG ShowPanelNumber(Instance &inst, HWND app, uint16_t panel) {
    int i = inst.file->FindId(panel);
    if (i < 0) return Error(app, HMERR_PANEL_NOT_FOUND);
    inst.window->Show(i);
    return 0;
}

// The extended help of `app`'s help table entry.
ULONG ExtendedHelp(Instance &inst, HWND app) {
    const TableEntry *e = inst.EntryFor(WinQueryWindowUShort(app, QWS_ID));
    if (!e) return Error(app, HMERR_HELPITEM_NOT_FOUND);
    if (!e->extendedPanel) {
        if (HWND to = Listener(app)) WinSendMsg(to, HM_EXT_HELP_UNDEFINED, 0, 0);
        return 0;
    }
    return ShowPanelNumber(inst, app, e->extendedPanel);
}

ULONG KeysHelp(Instance &inst, HWND app) {
    if (!app) return HMERR_NO_FRAME_WND_IN_CHAIN;
    auto panel =
        static_cast<uint16_t>(SHORT1FROMMR(WinSendMsg(Listener(app), HM_QUERY_KEYS_HELP, 0, 0)));
    if (!panel) return 0;
    return ShowPanelNumber(inst, app, panel);
}

// Help for the subitem `id` (a menu item or a control) of `app`'s entry: its panel, else
// HM_HELPSUBITEM_NOT_FOUND and, unless the application answers TRUE, the extended help.
ULONG SubitemHelp(Instance &inst, HWND app, uint16_t id, LONG mode) {
    const TableEntry *e = inst.EntryFor(WinQueryWindowUShort(app, QWS_ID));
    if (!e) return Error(app, HMERR_HELPITEM_NOT_FOUND);
    for (const auto &[item, panel] : e->subitems)
        if (item == id) return ShowPanelNumber(inst, app, panel);
    MRESULT handled = WinSendMsg(Listener(app), HM_HELPSUBITEM_NOT_FOUND, MPFROMLONG(mode),
                                 MPFROM2SHORT(e->window, id));
    if (SHORT1FROMMR(handled)) return 0;
    return ExtendedHelp(inst, app);
}

// The subitem a WM_HELP without a menu item stands for: the focus window, or the nearest of
// its parents below `frame` with an id in the subtable; 0 for the frame or its client.
uint16_t FocusSubitem(const Instance &inst, HWND frame, USHORT exceptId) {
    const TableEntry *e = inst.EntryFor(WinQueryWindowUShort(frame, QWS_ID));
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (!focus || !WinIsChild(focus, frame)) return 0;
    uint16_t first = 0;
    for (HWND w = focus; w && w != frame; w = WinQueryWindow(w, QW_PARENT)) {
        USHORT id = WinQueryWindowUShort(w, QWS_ID);
        if (id == FID_CLIENT || id == exceptId) continue;
        if (!first) first = id;
        if (e)
            for (const auto &sub : e->subitems)
                if (sub.first == id) return id;
    }
    return first;
}

bool FrameHelpMessage(HWND frame, MPARAM mp1, MPARAM mp2) {
    HWND hi = WinQueryHelpInstance(frame);
    std::shared_ptr<Instance> inst = hi ? FindInstance(hi) : nullptr;
    if (!inst) return false;
    USHORT source = SHORT1FROMMP(mp2);
    USHORT id = SHORT1FROMMP(mp1);
    if (source == CMDSRC_MENU && id) {
        SubitemHelp(*inst, frame, id, HLPM_MENU);
        return true;
    }
    // A help button's own id is no subitem: the focus window's help is asked for.
    uint16_t sub = FocusSubitem(*inst, frame, source == CMDSRC_PUSHBUTTON ? id : 0);
    if (sub)
        SubitemHelp(*inst, frame, sub, HLPM_WINDOW);
    else
        ExtendedHelp(*inst, frame);
    return true;
}

bool FrameHelpCommand(HWND frame, USHORT command) {
    HWND hi = WinQueryHelpInstance(frame);
    std::shared_ptr<Instance> inst = hi ? FindInstance(hi) : nullptr;
    if (!inst) return false;
    switch (command) {
        case SC_HELPEXTENDED:
            ExtendedHelp(*inst, frame);
            return true;
        case SC_HELPKEYS:
            KeysHelp(*inst, frame);
            return true;
        case SC_HELPINDEX:
            inst->window->Show(kIndexPage);
            return true;
        default:
            return false;
    }
}

// Help asked for in a dialog or message box (dialog_help.h): the panel of the focus item in
// the subtable of the entry of the dialog's window id, else the entry's extended help.
bool DialogHelp(HWND dlg, USHORT id, HWND focus) {
    HWND hi = WinQueryHelpInstance(dlg);
    std::shared_ptr<Instance> inst = hi ? FindInstance(hi) : nullptr;
    if (!inst) return false;
    const TableEntry *e = inst->EntryFor(id);
    if (!e) {
        Error(dlg, HMERR_HELPITEM_NOT_FOUND);
        return true;
    }
    USHORT item = focus ? WinQueryWindowUShort(focus, QWS_ID) : 0;
    for (const auto &[sub, panel] : e->subitems)
        if (item && sub == item) return ShowPanelNumber(*inst, dlg, panel) == 0;
    if (!e->extendedPanel) {
        if (HWND to = Listener(dlg)) WinSendMsg(to, HM_EXT_HELP_UNDEFINED, 0, 0);
        return true;
    }
    ShowPanelNumber(*inst, dlg, e->extendedPanel);
    return true;
}

// WM_HELP that reached a top-level window's default processing (a window that is no frame,
// or a dialog procedure that passed it on): the same as at a frame.
bool TopLevelHelp(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT *result) {
    if (msg != WM_HELP) return false;
    *result = 0;
    return FrameHelpMessage(hwnd, mp1, mp2);
}

struct Installer {
    Installer() {
        SetFrameHelpHandler(FrameHelpCommand);
        SetFrameHelpMessageHandler(FrameHelpMessage);
        AddDefaultProcessing(TopLevelHelp);
        SetDialogHelpHandler(DialogHelp);
    }
} g_installer;

}  // namespace

MRESULT EXPENTRY InstanceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::shared_ptr<Instance> inst = FindInstance(hwnd);
    if (!inst || msg < HM_DISMISS_WINDOW || msg > HM_CONTROL)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    HWND app = ActiveAppWindow(*inst);
    switch (msg) {
        case HM_DISPLAY_HELP: {
            if (SHORT1FROMMP(mp2) == HM_PANELNAME) {
                auto *name = static_cast<const char *>(mp1);
                int i = name ? inst->file->FindName(name) : -1;
                if (i < 0) return MRFROMLONG(Error(app, HMERR_PANEL_NOT_FOUND));
                inst->window->Show(i);
                return 0;
            }
            return MRFROMLONG(ShowPanelNumber(*inst, app, SHORT1FROMMP(mp1)));
        }
        case HM_EXT_HELP:
            if (!app) return MRFROMLONG(HMERR_NO_FRAME_WND_IN_CHAIN);
            return MRFROMLONG(ExtendedHelp(*inst, app));
        case HM_KEYS_HELP:
            return MRFROMLONG(KeysHelp(*inst, app));
        case HM_HELP_INDEX:
            inst->window->Show(kIndexPage);
            return 0;
        case HM_HELP_CONTENTS:
            inst->window->Show(kContentsPage);
            return 0;
        case HM_DISMISS_WINDOW:
            inst->window->Hide();
            return 0;
        case HM_SET_HELP_WINDOW_TITLE:
            if (!mp1) return MRFROMSHORT(FALSE);
            return MRFROMSHORT(WinSetWindowText(inst->window->frame(), static_cast<PCSZ>(mp1)));
        case HM_SET_SHOW_PANEL_ID: {
            USHORT how = SHORT1FROMMP(mp1);
            if (how == CMIC_TOGGLE_PANEL_ID)
                inst->showIds = !inst->showIds;
            else
                inst->showIds = how == CMIC_SHOW_PANEL_ID;
            inst->window->ShowIds(inst->showIds);
            return MRFROMSHORT(TRUE);
        }
        default:
            return 0;
    }
}

}  // namespace pm::help
