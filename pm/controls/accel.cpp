// Accelerator tables: tables of this process behind HACCEL handles (made from a record or
// loaded from an RT_ACCELTABLE resource), the table of a frame or of a queue, and the
// translation of a key into the WM_COMMAND, WM_SYSCOMMAND or WM_HELP it stands for.
#include <cctype>
#include <cstring>
#include <mutex>
#include <vector>

#include "controls/frame_internal.h"
#include "core/handles.h"
#include "input/keyboard_layout.h"
#include "resources/resource_formats.h"

namespace pm::frame {

namespace {

struct AccelSlot {
    uint32_t gen = 0;
    bool used = false;
    uint16_t codepage = 0;
    std::vector<ACCEL> entries;
};

std::mutex g_mutex;
std::vector<AccelSlot> g_tables(1);  // slot 0 unused
thread_local HACCEL t_queueTable = 0;

HACCEL AddTable(uint16_t codepage, std::vector<ACCEL> entries) {
    std::lock_guard<std::mutex> lock(g_mutex);
    size_t i = 1;
    while (i < g_tables.size() && g_tables[i].used) ++i;
    if (i >= 0x10000) return 0;
    if (i == g_tables.size()) g_tables.emplace_back();
    AccelSlot &s = g_tables[i];
    s.gen = FirstGen(HandleKind::Accel, s.gen);
    s.used = true;
    s.codepage = codepage;
    s.entries = std::move(entries);
    return MakeHandle(HandleKind::Accel, s.gen, static_cast<uint32_t>(i));
}

// The entries of a table (copied), false for a handle that is none.
bool Entries(HACCEL h, std::vector<ACCEL> &out, uint16_t *codepage = nullptr) {
    int i = SlotOfHandle(HandleKind::Accel, h, 0x10000);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (i <= 0 || static_cast<size_t>(i) >= g_tables.size()) return false;
    const AccelSlot &s = g_tables[static_cast<size_t>(i)];
    if (!s.used || !HandleMatches(HandleKind::Accel, h, s.gen)) return false;
    out = s.entries;
    if (codepage) *codepage = s.codepage;
    return true;
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Whether entry `a` is the key of WM_CHAR (fs, ch, vk, scan).
bool Matches(const ACCEL &a, USHORT fs, USHORT ch, USHORT vk, UCHAR scan) {
    bool lone = (a.fs & AF_LONEKEY) != 0;
    if (lone != ((fs & KC_KEYUP) != 0)) return false;
    if (lone && !(fs & KC_LONEKEY)) return false;
    if (((a.fs & AF_CONTROL) != 0) != ((fs & KC_CTRL) != 0)) return false;
    if (((a.fs & AF_ALT) != 0) != ((fs & KC_ALT) != 0)) return false;
    if (a.fs & AF_VIRTUALKEY) {
        if (((a.fs & AF_SHIFT) != 0) != ((fs & KC_SHIFT) != 0)) return false;
        return (fs & KC_VIRTUALKEY) && vk == a.key;
    }
    if (a.fs & AF_SCANCODE) {
        if (((a.fs & AF_SHIFT) != 0) != ((fs & KC_SHIFT) != 0)) return false;
        return scan == a.key;
    }
    // A character key: with Ctrl or Alt the key's own character, case ignored; shift
    // matters only where the entry asks for it.
    if ((a.fs & AF_SHIFT) && !(fs & KC_SHIFT)) return false;
    char c = 0;
    if (fs & KC_CHAR)
        c = static_cast<char>(ch);
    else if (fs & (KC_CTRL | KC_ALT))
        c = ch ? static_cast<char>(ch) : CharOfKey(scan, false);
    if (!c || a.key > 0xff) return false;
    char k = static_cast<char>(a.key);
    if (fs & (KC_CTRL | KC_ALT)) return Lower(c) == Lower(k);
    return c == k;
}

}  // namespace

BOOL Translate(HACCEL haccel, HWND hwnd, PQMSG q) {
    if (!q || q->msg != WM_CHAR) return FALSE;
    std::vector<ACCEL> entries;
    if (!Entries(haccel, entries)) return FALSE;
    USHORT fs = SHORT1FROMMP(q->mp1);
    UCHAR scan = CHAR4FROMMP(q->mp1);
    USHORT ch = SHORT1FROMMP(q->mp2), vk = SHORT2FROMMP(q->mp2);
    for (const ACCEL &a : entries) {
        if (!Matches(a, fs, ch, vk, scan)) continue;
        q->hwnd = hwnd;
        q->msg = (a.fs & AF_SYSCOMMAND) ? WM_SYSCOMMAND : (a.fs & AF_HELP) ? WM_HELP : WM_COMMAND;
        q->mp1 = MPFROMSHORT(a.cmd);
        q->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
        return TRUE;
    }
    return FALSE;
}

// The keys every frame knows: Alt with F4 to F10 for the commands of the system menu, Alt+Space
// and Shift+Esc for the system menu itself; they become WM_SYSCOMMAND for the frame. F1
// becomes WM_HELP (mp1 0) for the frame, which hands it to the help manager.
BOOL TranslateSystemKeys(HWND frame, PQMSG q) {
    static std::vector<ACCEL> keys = {
        {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F4, SC_CLOSE},
        {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F5, SC_RESTORE},
        {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F7, SC_MOVE},
        {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F8, SC_SIZE},
        {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F9, SC_MINIMIZE},
        {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F10, SC_MAXIMIZE},
        {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_SPACE, SC_SYSMENU},
        {AF_VIRTUALKEY | AF_SHIFT | AF_SYSCOMMAND, VK_ESC, SC_SYSMENU},
        {AF_VIRTUALKEY | AF_HELP, VK_F1, 0},
    };
    USHORT fs = SHORT1FROMMP(q->mp1);
    UCHAR scan = CHAR4FROMMP(q->mp1);
    USHORT ch = SHORT1FROMMP(q->mp2), vk = SHORT2FROMMP(q->mp2);
    for (const ACCEL &a : keys) {
        if (!Matches(a, fs, ch, vk, scan)) continue;
        q->hwnd = frame;
        q->msg = (a.fs & AF_HELP) ? WM_HELP : WM_SYSCOMMAND;
        q->mp1 = MPFROMSHORT(a.cmd);
        q->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateForFrame(HWND frame, PQMSG q) {
    if (!q || q->msg != WM_CHAR) return FALSE;
    HAB hab = WinQueryAnchorBlock(frame);
    // The commands are for the frame's client; the frame's table first, then the queue's.
    HWND client = ClientOf(frame);
    HWND target = client ? client : frame;
    for (HACCEL a : {static_cast<HACCEL>(WinQueryWindowULong(frame, kQwlAccel)), t_queueTable})
        if (a && WinTranslateAccel(hab, target, a, q)) return TRUE;
    return TranslateSystemKeys(frame, q);
}

}  // namespace pm::frame

using namespace pm::frame;

PM_EXTERN_C PMAPI HACCEL APIENTRY WinCreateAccelTable(HAB, PACCELTABLE pAccelTable) {
    if (!pAccelTable) return 0;
    std::vector<ACCEL> entries(pAccelTable->aaccel, pAccelTable->aaccel + pAccelTable->cAccel);
    return AddTable(pAccelTable->codepage, std::move(entries));
}

PM_EXTERN_C PMAPI HACCEL APIENTRY WinLoadAccelTable(HAB, HMODULE hmod, ULONG idAccelTable) {
    PVOID p = nullptr;
    ULONG size = 0;
    if (DosQueryResourceSize(hmod, RT_ACCELTABLE, idAccelTable, &size) ||
        DosGetResource(hmod, RT_ACCELTABLE, idAccelTable, &p)) {
        return 0;
    }
    pm::resfmt::AccelTableForm form;
    bool ok = pm::resfmt::DecodeAccelTable(p, size, form);
    DosFreeResource(p);
    if (!ok) return 0;
    std::vector<ACCEL> entries;
    for (const auto &e : form.entries) entries.push_back(ACCEL{e.fs, e.key, e.cmd});
    return AddTable(form.codepage, std::move(entries));
}

PM_EXTERN_C PMAPI ULONG APIENTRY WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable,
                                                   ULONG cbCopyMax) {
    std::vector<ACCEL> entries;
    uint16_t codepage = 0;
    if (!Entries(haccel, entries, &codepage)) return 0;
    ULONG need = static_cast<ULONG>(offsetof(ACCELTABLE, aaccel) + entries.size() * sizeof(ACCEL));
    if (!pAccelTable) return need;
    if (cbCopyMax < offsetof(ACCELTABLE, aaccel)) return 0;
    ULONG fit = static_cast<ULONG>((cbCopyMax - offsetof(ACCELTABLE, aaccel)) / sizeof(ACCEL));
    ULONG n = fit < entries.size() ? fit : static_cast<ULONG>(entries.size());
    pAccelTable->cAccel = static_cast<USHORT>(entries.size());
    pAccelTable->codepage = codepage;
    if (n) std::memcpy(pAccelTable->aaccel, entries.data(), n * sizeof(ACCEL));
    return static_cast<ULONG>(offsetof(ACCELTABLE, aaccel) + n * sizeof(ACCEL));
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinDestroyAccelTable(HACCEL haccel) {
    int i = pm::SlotOfHandle(pm::HandleKind::Accel, haccel, 0x10000);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (i <= 0 || static_cast<size_t>(i) >= g_tables.size()) return FALSE;
    AccelSlot &s = g_tables[static_cast<size_t>(i)];
    if (!s.used || !pm::HandleMatches(pm::HandleKind::Accel, haccel, s.gen)) return FALSE;
    s.used = false;
    s.entries.clear();
    s.gen = pm::NextGen(pm::HandleKind::Accel, s.gen);
    if (t_queueTable == haccel) t_queueTable = 0;
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame) {
    std::vector<ACCEL> unused;
    if (haccel && !Entries(haccel, unused)) return FALSE;
    if (!hwndFrame) {
        t_queueTable = haccel;
        return TRUE;
    }
    return WinSendMsg(hwndFrame, WM_SETACCELTABLE, MPFROMLONG(haccel), 0) ? TRUE : FALSE;
}

PM_EXTERN_C PMAPI HACCEL APIENTRY WinQueryAccelTable(HAB, HWND hwndFrame) {
    if (!hwndFrame) return t_queueTable;
    return LONGFROMMR(WinSendMsg(hwndFrame, WM_QUERYACCELTABLE, 0, 0));
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinTranslateAccel(HAB, HWND hwnd, HACCEL haccel, PQMSG pqmsg) {
    return Translate(haccel, hwnd, pqmsg);
}
