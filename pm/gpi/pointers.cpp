// Pointer handles: the system set, pointers created by programs, the pointer shown at the
// mouse position, and WinDrawPointer.
#include "gpi/pointers.h"

#include "core/process_info.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/handles.h"
#include "resources/resource_load.h"
#include "gpi/draw_context.h"

namespace pm {

namespace {

constexpr int kSystemPointerSide = 32;
const long kSystemIds[] = {SPTR_ARROW,
                           SPTR_TEXT,
                           SPTR_WAIT,
                           SPTR_SIZE,
                           SPTR_MOVE,
                           SPTR_SIZENWSE,
                           SPTR_SIZENESW,
                           SPTR_SIZEWE,
                           SPTR_SIZENS,
                           SPTR_APPICON,
                           SPTR_ICONINFORMATION,
                           SPTR_ICONQUESTION,
                           SPTR_ICONERROR,
                           SPTR_ICONWARNING,
                           SPTR_ILLEGAL,
                           SPTR_FILE,
                           SPTR_FOLDER,
                           SPTR_MULTFILE,
                           SPTR_PROGRAM};

HPOINTER HandleOf(const ScreenState &s, const PointerSlot &p) {
    return MakeHandle(HandleKind::Pointer, p.gen, static_cast<uint32_t>(&p - s.pointers));
}

// A free slot (under the lock, or before the screen is live), or nullptr.
PointerSlot *FreeSlot(ScreenState &s) {
    for (uint32_t i = 1; i < kMaxPointers; ++i)
        if (!s.pointers[i].used) return &s.pointers[i];
    return nullptr;
}

void Free(PointerSlot &p) {
    p.used = 0;
    p.gen = NextGen(HandleKind::Pointer, p.gen);
}

}  // namespace

PointerSlot *PointerFromHandle(ScreenState &s, HPOINTER hptr) {
    int index = SlotOfHandle(HandleKind::Pointer, hptr, kMaxPointers);
    if (index <= 0) return nullptr;  // slot 0 is never given out
    PointerSlot &p = s.pointers[index];
    if (!p.used || !HandleMatches(HandleKind::Pointer, hptr, p.gen)) return nullptr;
    return &p;
}

void PointersSessionInit(ScreenState &s) {
    for (long id : kSystemIds) {
        PointerSlot *p = FreeSlot(s);
        if (!p) return;
        int xHot = 0, yHot = 0;
        if (!DrawSystemPointer(id, kSystemPointerSide, kSystemPointerSide, p->pixels, xHot, yHot))
            continue;
        p->gen = FirstGen(HandleKind::Pointer, p->gen);
        p->used = 1;
        p->pid = 0;
        p->systemId = static_cast<uint32_t>(id);
        p->cx = p->cy = kSystemPointerSide;
        p->xHot = static_cast<int16_t>(xHot);
        p->yHot = static_cast<int16_t>(yHot);
        s.systemPointers[id] = HandleOf(s, *p);
    }
}

void PointersReleaseProcess(ScreenState &s, int pid) {
    for (uint32_t i = 1; i < kMaxPointers; ++i) {
        PointerSlot &p = s.pointers[i];
        if (!p.used || p.pid != pid) continue;
        if (s.pointer == HandleOf(s, p)) {
            s.pointer = s.systemPointers[SPTR_ARROW];
            ++s.pointerSeq;
        }
        Free(p);
    }
}

HPOINTER PointerCreate(int cx, int cy, int xHot, int yHot, const uint32_t *argb) {
    ScreenState *s = Screen();
    if (!s || !argb || cx <= 0 || cy <= 0 || cx > int(kPointerMaxSide) ||
        cy > int(kPointerMaxSide) || xHot < 0 || yHot < 0 || xHot >= cx || yHot >= cy)
        return 0;
    SessionLock lock;
    PointerSlot *p = FreeSlot(*s);
    if (!p) return 0;
    p->gen = FirstGen(HandleKind::Pointer, p->gen);
    p->used = 1;
    p->pid = CurrentPid();
    p->systemId = 0;
    p->cx = static_cast<uint16_t>(cx);
    p->cy = static_cast<uint16_t>(cy);
    p->xHot = static_cast<int16_t>(xHot);
    p->yHot = static_cast<int16_t>(yHot);
    std::memcpy(p->pixels, argb, sizeof(uint32_t) * size_t(cx) * cy);
    return HandleOf(*s, *p);
}

bool PointerImageOfCurrent(PointerImage &out) {
    ScreenState *s = Screen();
    if (!s) return false;
    SessionLock lock;
    PointerSlot *p = PointerFromHandle(*s, s->pointer);
    if (!p) return false;
    out.cx = p->cx;
    out.cy = p->cy;
    out.xHot = p->xHot;
    out.yHot = p->yHot;
    std::memcpy(out.pixels, p->pixels, sizeof(uint32_t) * size_t(p->cx) * p->cy);
    return true;
}

}  // namespace pm

extern "C" {

PMAPI HPOINTER APIENTRY WinQuerySysPointer(HWND, LONG iptr, BOOL fCopy) {
    pm::ScreenState *s = pm::Screen();
    if (!s || iptr <= 0 || iptr >= 32) return 0;
    uint32_t copy[pm::kPointerMaxSide * pm::kPointerMaxSide];
    int cx, cy, xHot, yHot;
    {
        pm::SessionLock lock;
        HPOINTER h = s->systemPointers[iptr];
        if (!h || !fCopy) return h;
        pm::PointerSlot *p = pm::PointerFromHandle(*s, h);
        if (!p) return 0;
        cx = p->cx;
        cy = p->cy;
        xHot = p->xHot;
        yHot = p->yHot;
        std::memcpy(copy, p->pixels, sizeof(uint32_t) * size_t(cx) * cy);
    }
    return pm::PointerCreate(cx, cy, xHot, yHot, copy);
}

// A pointer or icon of a module's resources (hmod 0: the program file), in the image that
// suits the system pointer size; images too large for a pointer are scaled down.
PMAPI HPOINTER APIENTRY WinLoadPointer(HWND, HMODULE hmod, ULONG idres) {
    pm::resfmt::PointerForm form;
    if (!pm::Screen() || !pm::LoadPointerResource(hmod, idres, form)) return 0;
    const pm::resfmt::PointerImageForm *img =
        pm::resfmt::PointerBestImage(form, pm::kSystemPointerSide, pm::kSystemPointerSide);
    if (!img || img->cx == 0 || img->cy == 0 || img->pixels.size() != size_t(img->cx) * img->cy)
        return 0;
    if (img->cx <= int(pm::kPointerMaxSide) && img->cy <= int(pm::kPointerMaxSide))
        return pm::PointerCreate(img->cx, img->cy, img->xHotspot, img->yHotspot,
                                 img->pixels.data());
    int cx = pm::kSystemPointerSide, cy = pm::kSystemPointerSide;
    std::vector<uint32_t> scaled(size_t(cx) * cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            scaled[size_t(y) * cx + x] =
                img->pixels[size_t(y * img->cy / cy) * img->cx + x * img->cx / cx];
    return pm::PointerCreate(cx, cy, img->xHotspot * cx / img->cx, img->yHotspot * cy / img->cy,
                             scaled.data());
}

PMAPI BOOL APIENTRY WinDestroyPointer(HPOINTER hptr) {
    pm::ScreenState *s = pm::Screen();
    if (!s) return FALSE;
    pm::SessionLock lock;
    pm::PointerSlot *p = pm::PointerFromHandle(*s, hptr);
    if (!p || p->pid == 0) return FALSE;  // the system pointers stay
    if (s->pointer == hptr) {
        s->pointer = s->systemPointers[SPTR_ARROW];
        ++s->pointerSeq;
    }
    pm::Free(*p);
    return TRUE;
}

PMAPI BOOL APIENTRY WinSetPointer(HWND, HPOINTER hptrNew) {
    pm::ScreenState *s = pm::Screen();
    if (!s) return FALSE;
    pm::SessionLock lock;
    if (hptrNew && !pm::PointerFromHandle(*s, hptrNew)) return FALSE;
    if (s->pointer != hptrNew) {
        s->pointer = hptrNew;
        ++s->pointerSeq;
    }
    return TRUE;
}

PMAPI HPOINTER APIENTRY WinQueryPointer(HWND) {
    pm::ScreenState *s = pm::Screen();
    if (!s) return 0;
    pm::SessionLock lock;
    return s->pointer;
}

PMAPI BOOL APIENTRY WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs) {
    pm::DrawContext dc;
    if (!dc.Open(hps) || (fs & ~(DP_HALFTONED | DP_INVERTED))) return FALSE;
    uint32_t image[pm::kPointerMaxSide * pm::kPointerMaxSide];
    int cx, cy;
    {
        pm::SessionLock lock;
        pm::PointerSlot *p = pm::PointerFromHandle(*dc.screen, hptr);
        if (!p) return FALSE;
        cx = p->cx;
        cy = p->cy;
        std::memcpy(image, p->pixels, sizeof(uint32_t) * size_t(cx) * cy);
    }
    pm::Raster(*dc.screen, dc.ps->clip)
        .DrawImage(x + dc.ps->origin.x, y + dc.ps->origin.y, cx, cy, image,
                   (fs & DP_HALFTONED) != 0, (fs & DP_INVERTED) != 0);
    dc.Done();
    return TRUE;
}
}
