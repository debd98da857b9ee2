// The dialogs of this process and their state, by window handle, and the system font's
// character cell that dialog units are measured in.
#include <map>
#include <memory>
#include <mutex>

#include "dialogs/dialog_internal.h"

namespace pm::dialogs {
namespace {

std::mutex g_lock;
std::map<HWND, std::unique_ptr<DialogState>> g_dialogs;

}  // namespace

DialogState *FindDialog(HWND hwnd) {
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = g_dialogs.find(hwnd);
    return it == g_dialogs.end() ? nullptr : it->second.get();
}

DialogState *AddDialog(HWND hwnd) {
    std::lock_guard<std::mutex> hold(g_lock);
    auto &slot = g_dialogs[hwnd];
    slot = std::make_unique<DialogState>();
    return slot.get();
}

void RemoveDialog(HWND hwnd) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_dialogs.erase(hwnd);
}

CharCell SystemCharCell() {
    CharCell cell;
    HPS hps = WinGetPS(HWND_DESKTOP);
    if (!hps) return cell;
    FONTMETRICS fm;
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm) && fm.lAveCharWidth > 0 &&
        fm.lMaxBaselineExt > 0) {
        cell.cx = fm.lAveCharWidth;
        cell.cy = fm.lMaxBaselineExt;
    }
    WinReleasePS(hps);
    return cell;
}

}  // namespace pm::dialogs
