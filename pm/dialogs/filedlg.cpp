// WinFileDlg: the standard open and save-as dialog, made on the spot and run modally by the
// dialog manager. It shows a directory (its path, its subdirectories and the files that match
// the mask), navigates by the directory list and by typed paths, and ends with the absolute
// name of a file chosen or typed (DID_OK) or with DID_CANCEL. It never asks about replacing.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/dialog_internal.h"
#include "dialogs/filedlg_paths.h"

namespace pm::dialogs {
namespace {

constexpr LONG kMargin = 10, kGap = 6, kListWidth = 200, kListHeight = 180;

struct FileDlgState {
    PFILEDLG fd = nullptr;
    bool save = false;
    std::string directory, mask;
};

FileDlgState *StateOf(HWND hwnd) {
    DialogState *d = FindDialog(hwnd);
    return d ? static_cast<FileDlgState *>(d->builtIn) : nullptr;
}

void Fill(HWND dlg, FileDlgState &s) {
    DirectoryListing l = ListDirectory(s.directory, s.mask);
    std::string shown = s.directory;
    if (shown != "/") shown += '/';
    shown += s.mask;
    WinSetDlgItemText(dlg, DID_DIRECTORY_TXT, shown.c_str());
    HWND dirs = WinWindowFromID(dlg, DID_DIRECTORY_LB), files = WinWindowFromID(dlg, DID_FILES_LB);
    WinSendMsg(dirs, LM_DELETEALL, 0, 0);
    WinSendMsg(files, LM_DELETEALL, 0, 0);
    for (const std::string &d : l.directories)
        WinSendMsg(dirs, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(d.c_str()));
    for (const std::string &f : l.files)
        WinSendMsg(files, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(f.c_str()));
}

bool IsDirectoryPath(const std::string &path) {
    return access(path.c_str(), F_OK) == 0 && access((path + "/.").c_str(), F_OK) == 0;
}

std::string ItemText(HWND list, SHORT index) {
    char text[CCHMAXPATH] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof text), MPFROMP(text));
    return text;
}

// OK with the entry field's text: a mask changes the mask, a directory is entered, a file
// ends the dialog (in the open dialog only a file that exists).
void Accept(HWND dlg, FileDlgState &s) {
    char text[CCHMAXPATH] = "";
    WinQueryDlgItemText(dlg, DID_FILENAME_ED, sizeof text, text);
    std::string typed = text;
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    while (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
    if (typed.empty()) return;
    if (HasWildcards(typed)) {
        FileDlgStart st = StartOf(typed, s.directory);
        s.directory = st.directory;
        s.mask = st.mask;
        Fill(dlg, s);
        return;
    }
    std::string path = Resolve(s.directory, typed);
    if (IsDirectoryPath(path)) {
        s.directory = path;
        WinSetDlgItemText(dlg, DID_FILENAME_ED, s.mask.c_str());
        Fill(dlg, s);
        return;
    }
    size_t slash = path.rfind('/');
    std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    bool fits = path.size() < CCHMAXPATH;
    bool ok = fits && (s.save ? IsDirectoryPath(parent) : access(path.c_str(), F_OK) == 0);
    if (!ok) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        return;
    }
    std::snprintf(s.fd->szFullFile, sizeof s.fd->szFullFile, "%s", path.c_str());
    s.fd->lReturn = DID_OK;
    WinDismissDlg(dlg, DID_OK);
}

MRESULT EXPENTRY FileDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    FileDlgState *s = StateOf(hwnd);
    switch (msg) {
        case WM_INITDLG: {
            DialogState *d = FindDialog(hwnd);
            s = static_cast<FileDlgState *>(PVOIDFROMMP(mp2));
            if (!d || !s) return MRFROMSHORT(FALSE);
            d->builtIn = s;
            // A full path fits the name field, not only an entry field's 32 characters.
            WinSendDlgItemMsg(hwnd, DID_FILENAME_ED, EM_SETTEXTLIMIT, MPFROMSHORT(CCHMAXPATH - 1),
                              0);
            Fill(hwnd, *s);
            // The name field starts with its text selected, so typing replaces the mask.
            d->initialFocus = WinWindowFromID(hwnd, DID_FILENAME_ED);
            WinSendMsg(d->initialFocus, EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), 0);
            return MRFROMSHORT(FALSE);
        }
        case WM_CONTROL: {
            if (!s) return 0;
            USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
            HWND list = WinWindowFromID(hwnd, id);
            SHORT sel =
                SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
            if (sel < 0) return 0;
            if (id == DID_DIRECTORY_LB && code == LN_ENTER) {
                s->directory = Resolve(s->directory, ItemText(list, sel));
                Fill(hwnd, *s);
            } else if (id == DID_FILES_LB && (code == LN_SELECT || code == LN_ENTER)) {
                WinSetDlgItemText(hwnd, DID_FILENAME_ED, ItemText(list, sel).c_str());
                if (code == LN_ENTER) Accept(hwnd, *s);
            }
            return 0;
        }
        case WM_COMMAND:
            if (!s) break;
            if (SHORT1FROMMP(mp1) == DID_OK) {
                Accept(hwnd, *s);
                return 0;
            }
            if (SHORT1FROMMP(mp1) == DID_CANCEL) {
                s->fd->lReturn = DID_CANCEL;
                WinDismissDlg(hwnd, DID_CANCEL);
            }
            return 0;
        case WM_HELP:
            // The Help button (FDS_HELPBUTTON) asks the owner, as the platform's dialog does.
            if (HWND owner = WinQueryWindow(hwnd, QW_OWNER))
                WinPostMsg(owner, WM_HELP, MPFROMSHORT(DID_FILE_DIALOG), mp2);
            return 0;
        default:
            break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

WindowPlan Item(ULONG cls, ULONG style, LONG x, LONG y, LONG cx, LONG cy, USHORT id,
                const char *text) {
    WindowPlan w;
    w.classNumber = cls;
    w.style = style | WS_VISIBLE;
    w.x = x;
    w.y = y;
    w.cx = cx;
    w.cy = cy;
    w.id = id;
    w.text = text;
    return w;
}

DialogPlan PlanOf(HWND parent, const FILEDLG &fd, bool save) {
    constexpr ULONG kStatic = 0xFFFF0005u, kButton = 0xFFFF0003u, kEntry = 0xFFFF0006u,
                    kList = 0xFFFF0007u;
    LONG bx = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
    LONG by = WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME);
    LONG title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    constexpr LONG line = 20, button = 26;
    LONG clientCx = 2 * kMargin + 2 * kListWidth + kGap;
    LONG clientCy =
        kMargin + button + kGap + kListHeight + line + kGap + line + kGap + line + line + kMargin;
    LONG cx = clientCx + 2 * bx, cy = clientCy + 2 * by + title;
    DialogPlan plan;
    plan.frame.style = FS_DLGBORDER | FS_NOBYTEALIGN | WS_CLIPSIBLINGS | WS_SAVEBITS;
    plan.frame.frameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    RECTL p{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
            WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    if (parent && parent != HWND_DESKTOP) WinQueryWindowRect(parent, &p);
    if (fd.fl & FDS_CENTER) {
        plan.frame.x = std::max<LONG>((p.xRight - cx) / 2, 0);
        plan.frame.y = std::max<LONG>((p.yTop - cy) / 2, 0);
    } else {
        plan.frame.x = fd.x;
        plan.frame.y = fd.y;
    }
    plan.frame.cx = cx;
    plan.frame.cy = cy;
    plan.frame.id = fd.usDlgId ? fd.usDlgId : DID_FILE_DIALOG;
    plan.frame.classNumber = 0xFFFF0001u;
    plan.frame.text = fd.pszTitle ? fd.pszTitle : (save ? "Save As" : "Open");
    LONG left = bx + kMargin, top = by + clientCy - kMargin;
    LONG width = clientCx - 2 * kMargin;
    auto &c = plan.controls;
    top -= line;
    c.push_back(Item(kStatic, SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC, left, top, width, line,
                     DID_FILENAME_TXT, "File ~name:"));
    top -= line;
    c.push_back(Item(kEntry, ES_AUTOSCROLL | ES_MARGIN | WS_TABSTOP, left + 2, top, width - 4, line,
                     DID_FILENAME_ED, ""));
    top -= kGap + line;
    c.push_back(Item(kStatic, SS_TEXT | DT_LEFT | DT_VCENTER, left, top, width, line,
                     DID_DIRECTORY_TXT, ""));
    top -= kGap + line;
    c.push_back(Item(kStatic, SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC, left, top, kListWidth,
                     line, DID_FILTER_TXT, "~Directories:"));
    c.push_back(Item(kStatic, SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC,
                     left + kListWidth + kGap, top, kListWidth, line, DID_FILES_TXT, "~Files:"));
    top -= kListHeight;
    c.push_back(Item(kList, WS_TABSTOP | WS_GROUP, left, top, kListWidth, kListHeight,
                     DID_DIRECTORY_LB, ""));
    bool filesEnabled = !save || (fd.fl & FDS_ENABLEFILELB);
    c.push_back(Item(kList, WS_TABSTOP | WS_GROUP | (filesEnabled ? 0 : WS_DISABLED),
                     left + kListWidth + kGap, top, kListWidth, kListHeight, DID_FILES_LB, ""));
    top -= kGap + button;
    LONG x = left;
    c.push_back(Item(kButton, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_GROUP, x, top, 80,
                     button, DID_OK, fd.pszOKButton ? fd.pszOKButton : "OK"));
    x += 80 + kGap;
    c.push_back(
        Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, x, top, 80, button, DID_CANCEL, "Cancel"));
    x += 80 + kGap;
    if (fd.fl & FDS_HELPBUTTON)
        c.push_back(Item(kButton, BS_PUSHBUTTON | BS_HELP | WS_TABSTOP, x, top, 80, button,
                         DID_HELP_PB, "~Help"));
    return plan;
}

}  // namespace
}  // namespace pm::dialogs

using namespace pm::dialogs;

PM_EXTERN_C PMAPI HWND APIENTRY WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild) {
    if (!pfild || pfild->cbSize < sizeof(FILEDLG) - sizeof(SHORT) * 3) return 0;
    pfild->lReturn = 0;
    pfild->lSRC = FDS_SUCCESSFUL;
    FileDlgState s;
    s.fd = pfild;
    s.save = (pfild->fl & FDS_SAVEAS_DIALOG) != 0;
    char cwd[PATH_MAX] = "/";
    if (!getcwd(cwd, sizeof cwd)) std::snprintf(cwd, sizeof cwd, "/");
    pfild->szFullFile[CCHMAXPATH - 1] = '\0';
    FileDlgStart start = StartOf(pfild->szFullFile, cwd);
    s.directory = start.directory;
    s.mask = start.mask;
    DialogPlan plan = PlanOf(hwndParent, *pfild, s.save);
    plan.controls[1].text = start.name.empty() ? start.mask : start.name;
    HWND dlg =
        CreateDialog(hwndParent ? hwndParent : HWND_DESKTOP, hwndOwner, FileDlgProc, plan, &s);
    if (!dlg) {
        pfild->lSRC = FDS_ERR_INVALID_DIALOG;
        return 0;
    }
    ULONG result = WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    if (pfild->lReturn == 0) pfild->lReturn = result == DID_OK ? DID_OK : DID_CANCEL;
    return static_cast<HWND>(TRUE);
}
