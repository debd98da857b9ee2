// What the button, static, entry field and scroll bar share: their registration in each
// process, their state behind the window words, their owner's messages (WM_CONTROL,
// WM_CONTROLPOINTER), the focus and capture of a press, their text, colours from presentation
// parameters, mnemonics, and the pieces of the platform's look they draw with (bevels, focus
// frames, halftone).
#pragma once

#include <string>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

namespace pm::controls {

// The window data of a predefined control: QWL_USER (bytes 0-3) stays the program's, the
// control's state pointer lies at byte 8.
constexpr ULONG kControlWindowData = 16;
constexpr LONG kStateOffset = 8;

// Registers a predefined class for this process unless the process has a class of that
// name already (a program's own stays).
void RegisterControlClass(HAB hab, PCSZ cls, PFNWP proc, ULONG classStyle);

template <typename T>
T *StateOf(HWND hwnd) {
    return static_cast<T *>(WinQueryWindowPtr(hwnd, kStateOffset));
}
inline void SetStateOf(HWND hwnd, void *state) {
    WinSetWindowPtr(hwnd, kStateOffset, state);
}

inline USHORT ControlId(HWND hwnd) {
    return WinQueryWindowUShort(hwnd, QWS_ID);
}
inline ULONG ControlStyle(HWND hwnd) {
    return WinQueryWindowULong(hwnd, QWL_STYLE);
}

// WM_CONTROL (the control's id and `code`, then mp2) sent to the owner; its answer, 0
// without owner.
MRESULT NotifyOwner(HWND hwnd, USHORT code, MPARAM mp2);
// Sets the pointer shown over a control: the owner's answer to WM_CONTROLPOINTER, which
// offers the system pointer `sptr`.
void SetControlPointer(HWND hwnd, LONG sptr);

// Gives the control the focus for a press of mouse button 1 unless it has it already; false
// when the window is gone afterwards (the focus change may have destroyed it).
bool FocusForPress(HWND hwnd);
// Takes the mouse capture for a press; false when another window keeps it.
bool TakeCapture(HWND hwnd);
// Gives the capture back when the control holds it.
void ReleaseCapture(HWND hwnd);

// The text of WM_SETWINDOWPARAMS into `out`; false when the message carries none.
bool TextOfParams(const WNDPARAMS *wp, std::string &out);
// Answers WM_QUERYWINDOWPARAMS from a control's own text, as WinDefWindowProc answers
// from the window table.
MRESULT AnswerTextQuery(const std::string &text, WNDPARAMS *wp);

// A colour (RGB) of the window's presentation parameters (the RGB one or the index one,
// from the window or its owners), else of the system colour.
LONG PresColor(HWND hwnd, ULONG ppRgb, ULONG ppIndex, LONG sysColor);

// Whether the mnemonic of `text` (the character after its first '~') is `ch`, in either case.
bool HasMnemonic(const std::string &text, USHORT ch);

// A presentation space for drawing a control in RGB colours: in WM_PAINT through
// WinBeginPaint, otherwise (a change of state shown at once) through WinGetPS.
class ControlPs {
  public:
    ControlPs(HWND hwnd, bool painting);
    ~ControlPs();
    ControlPs(const ControlPs &) = delete;
    ControlPs &operator=(const ControlPs &) = delete;
    explicit operator bool() const { return hps_ != 0; }
    HPS hps() const { return hps_; }
    const RECTL &rect() const { return rect_; }  // the whole window

  private:
    HPS hps_ = 0;
    bool painting_;
    RECTL rect_{};
};

// The font's heights of a presentation space.
struct TextMetrics {
    LONG height = 0;  // max baseline extent
    LONG ascent = 0, descent = 0, aveWidth = 0;
};
TextMetrics MetricsOf(HPS hps);
// Width in pels of `n` bytes of text (with `mnemonic` the '~' markers take no room).
LONG TextWidth(HPS hps, const char *text, LONG n, bool mnemonic);

void Fill(HPS hps, const RECTL &r, LONG rgb);
// A frame of `width` pels inside `r`: `topLeft` along the top and left, `bottomRight`
// along the bottom and right (raised or sunken, as the colours say).
void Bevel(HPS hps, const RECTL &r, int width, LONG topLeft, LONG bottomRight);
// A one-pel frame inside `r` in one colour.
void Frame(HPS hps, const RECTL &r, LONG rgb);
// The dotted frame of the focus, one pel inside `r`.
void FocusFrame(HPS hps, const RECTL &r, LONG rgb);
// Every other pel of `r` in `rgb` (the halftone of the platform's disabled and grey looks).
void Halftone(HPS hps, const RECTL &r, LONG rgb);

}  // namespace pm::controls
