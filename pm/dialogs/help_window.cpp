// The help window: a frame titled with the instance's help window title, an action bar with
// Back, Contents and Index, and the panel view as client, which shows one page (a panel, the
// contents or the index) with its title, wraps its paragraphs and list items to its width,
// scrolls (scroll bar, arrows, page keys), follows links (a click, or Tab / Shift+Tab and
// Enter), goes back (Back, Backspace) and hides with Esc. It runs on a thread of its own in
// the application's process, so it answers while the application's threads are busy; the
// view's window text is the title of the page it shows.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "dialogs/help_manager.h"

namespace pm::help {

namespace {

constexpr char kViewClass[] = "PM_HelpView";
constexpr ULONG kShowPage = WM_USER + 1;
constexpr ULONG kHidePage = WM_USER + 2;
constexpr ULONG kShowIds = WM_USER + 3;
constexpr USHORT kCmdBack = 1, kCmdContents = 2, kCmdIndex = 3;
constexpr LONG kMargin = 8, kIndent = 18;

struct Piece {
    LONG x, cx;
    size_t line;
    std::string text;
    int link;  // serial of the link the piece belongs to, -1 for plain text
};

struct Page {
    std::string title;
    std::vector<Block> blocks;
};

struct View {
    HWND hwnd = 0, frame = 0;
    std::shared_ptr<const HelpFile> file;
    bool showIds = false;
    int page = kContentsPage - 1;  // none yet
    std::vector<int> history;
    std::vector<Piece> pieces;
    std::vector<int> linkTargets;  // by link serial
    size_t lines = 0;
    LONG lineHeight = 16, descender = 4;
    LONG top = 0;  // first line shown
    int selected = -1;
};

thread_local View *t_view = nullptr;

Page PageOf(const View &v, int page) {
    Page p;
    if (page >= 0) {
        const Panel &panel = v.file->panels[static_cast<size_t>(page)];
        p.title = v.showIds ? "[" + std::to_string(panel.id) + "] " + panel.title : panel.title;
        p.blocks = panel.blocks;
        return p;
    }
    p.title = page == kIndexPage ? "Index" : "Contents";
    std::vector<int> order(v.file->panels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (page == kIndexPage)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return v.file->panels[static_cast<size_t>(a)].title <
                   v.file->panels[static_cast<size_t>(b)].title;
        });
    for (int i : order)
        p.blocks.push_back(
            Block{Block::kListItem, {Run{v.file->panels[static_cast<size_t>(i)].title, i}}});
    return p;
}

LONG TextWidth(HPS hps, const std::string &s) {
    if (s.empty()) return 0;
    POINTL box[TXTBOX_COUNT];
    GpiQueryTextBox(hps, static_cast<LONG>(s.size()), s.c_str(), TXTBOX_COUNT, box);
    return box[TXTBOX_CONCAT].x;
}

// Lays the page out at the view's width: the title on the first line, then the blocks,
// their words wrapped, a blank line between blocks (none between list items).
void Layout(View &v) {
    v.pieces.clear();
    v.linkTargets.clear();
    if (v.page < kContentsPage) return;
    RECTL r;
    WinQueryWindowRect(v.hwnd, &r);
    HPS hps = WinGetPS(v.hwnd);
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    v.lineHeight = std::max<LONG>(fm.lMaxBaselineExt, 8);
    v.descender = fm.lMaxDescender;
    LONG right = std::max<LONG>(r.xRight - kMargin, kMargin + kIndent + 40);
    LONG space = std::max<LONG>(TextWidth(hps, " "), 3);
    Page page = PageOf(v, v.page);
    size_t line = 0;
    v.pieces.push_back(Piece{kMargin, TextWidth(hps, page.title), line, page.title, -1});
    line += 2;
    Block::Kind last = Block::kParagraph;
    bool first = true;
    for (const Block &b : page.blocks) {
        if (!first && !(b.kind == Block::kListItem && last == Block::kListItem)) ++line;
        first = false;
        last = b.kind;
        LONG left = kMargin + (b.kind == Block::kListItem ? kIndent : 0);
        if (b.kind == Block::kListItem) v.pieces.push_back(Piece{kMargin + 4, 0, line, "", -2});
        LONG x = left;
        for (const Run &run : b.runs) {
            int serial = -1;
            if (run.link >= 0) {
                serial = static_cast<int>(v.linkTargets.size());
                v.linkTargets.push_back(run.link);
            }
            size_t at = 0;
            const std::string &t = run.text;
            while (at < t.size()) {
                bool lead = t[at] == ' ';
                size_t end = t.find(' ', at + (lead ? 1 : 0));
                while (end != std::string::npos && end < t.size() && t[end] == ' ' && end == at)
                    ++end;
                if (end == std::string::npos) end = t.size();
                std::string word = t.substr(at, end - at);
                at = end;
                bool spaced = !word.empty() && word[0] == ' ';
                if (spaced)
                    word.erase(0, word.find_first_not_of(' ') == std::string::npos
                                      ? word.size()
                                      : word.find_first_not_of(' '));
                if (spaced && x > left) x += space;
                if (word.empty()) continue;
                LONG cx = TextWidth(hps, word);
                if (x > left && x + cx > right) {
                    ++line;
                    x = left;
                }
                v.pieces.push_back(Piece{x, cx, line, word, serial});
                x += cx;
            }
        }
        ++line;
    }
    WinReleasePS(hps);
    v.lines = line;
}

LONG VisibleLines(const View &v) {
    RECTL r;
    WinQueryWindowRect(v.hwnd, &r);
    return std::max<LONG>(1, (r.yTop - kMargin) / v.lineHeight);
}

LONG MaxTop(const View &v) {
    return std::max<LONG>(0, static_cast<LONG>(v.lines) - VisibleLines(v));
}

void UpdateScrollBar(const View &v) {
    HWND sb = WinWindowFromID(v.frame, FID_VERTSCROLL);
    if (!sb) return;
    LONG max = MaxTop(v);
    WinSendMsg(sb, SBM_SETSCROLLBAR, MPFROMSHORT(v.top), MPFROM2SHORT(0, max));
    WinSendMsg(sb, SBM_SETTHUMBSIZE, MPFROM2SHORT(VisibleLines(v), v.lines), 0);
    WinEnableWindow(sb, max > 0);
}

void ScrollTo(View &v, LONG top) {
    top = std::clamp<LONG>(top, 0, MaxTop(v));
    if (top == v.top) return;
    v.top = top;
    UpdateScrollBar(v);
    WinInvalidateRect(v.hwnd, nullptr, FALSE);
}

// Shows `page`; `remember` keeps the page shown before for Back.
void ShowPage(View &v, int page, bool remember) {
    if (page >= static_cast<int>(v.file->panels.size()) || page < kContentsPage) return;
    if (remember && v.page >= kContentsPage && v.page != page) v.history.push_back(v.page);
    v.page = page;
    v.top = 0;
    v.selected = -1;
    Layout(v);
    WinSetWindowText(v.hwnd, PageOf(v, page).title.c_str());
    UpdateScrollBar(v);
    WinInvalidateRect(v.hwnd, nullptr, FALSE);
    WinSetWindowPos(v.frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    WinSetFocus(HWND_DESKTOP, v.hwnd);
}

void Back(View &v) {
    if (v.history.empty()) return;
    int page = v.history.back();
    v.history.pop_back();
    ShowPage(v, page, false);
}

void Follow(View &v, int serial) {
    if (serial < 0 || static_cast<size_t>(serial) >= v.linkTargets.size()) return;
    ShowPage(v, v.linkTargets[static_cast<size_t>(serial)], true);
}

// The first line of link `serial`.
size_t LineOfLink(const View &v, int serial) {
    for (const Piece &p : v.pieces)
        if (p.link == serial) return p.line;
    return 0;
}

void Select(View &v, int step) {
    int n = static_cast<int>(v.linkTargets.size());
    if (!n) return;
    v.selected = v.selected < 0 ? (step > 0 ? 0 : n - 1) : (v.selected + step + n) % n;
    auto line = static_cast<LONG>(LineOfLink(v, v.selected));
    if (line < v.top || line >= v.top + VisibleLines(v)) ScrollTo(v, line - VisibleLines(v) / 2);
    WinInvalidateRect(v.hwnd, nullptr, FALSE);
}

LONG BaselineOf(const View &v, size_t line, const RECTL &r) {
    return r.yTop - kMargin - (static_cast<LONG>(line) - v.top + 1) * v.lineHeight + v.descender;
}

void Paint(View &v) {
    RECTL r;
    WinQueryWindowRect(v.hwnd, &r);
    HPS hps = WinBeginPaint(v.hwnd, 0, nullptr);
    WinFillRect(hps, &r, CLR_WHITE);
    for (size_t i = 0; i < v.pieces.size(); ++i) {
        const Piece &p = v.pieces[i];
        if (static_cast<LONG>(p.line) < v.top) continue;
        LONG y = BaselineOf(v, p.line, r);
        // A link's words are marked as one: up to the next word of the link on the line.
        LONG end = p.x + p.cx;
        if (p.link >= 0 && i + 1 < v.pieces.size() && v.pieces[i + 1].link == p.link &&
            v.pieces[i + 1].line == p.line)
            end = v.pieces[i + 1].x;
        if (y + v.lineHeight < 0) break;
        if (p.link == -2) {  // a list item's bullet
            RECTL b{p.x, y + v.lineHeight / 4, p.x + 5, y + v.lineHeight / 4 + 5};
            WinFillRect(hps, &b, CLR_DARKGRAY);
            continue;
        }
        LONG color = p.line == 0 ? CLR_DARKBLUE : p.link >= 0 ? CLR_BLUE : CLR_BLACK;
        if (p.link >= 0 && p.link == v.selected) {
            RECTL b{p.x - 1, y - v.descender, end + 1, y - v.descender + v.lineHeight};
            WinFillRect(hps, &b, CLR_PALEGRAY);
        }
        GpiSetColor(hps, color);
        POINTL at{p.x, y};
        GpiCharStringAt(hps, &at, static_cast<LONG>(p.text.size()), p.text.c_str());
        if (p.line == 0) {  // the title a second time, a pel over: bold
            POINTL bold{p.x + 1, y};
            GpiCharStringAt(hps, &bold, static_cast<LONG>(p.text.size()), p.text.c_str());
            POINTL a{kMargin, y - v.descender - 2}, b{r.xRight - kMargin, y - v.descender - 2};
            GpiSetColor(hps, CLR_PALEGRAY);
            GpiMove(hps, &a);
            GpiLine(hps, &b);
        }
        if (p.link >= 0) {
            POINTL a{p.x, y - 2}, b{end - 1, y - 2};
            GpiMove(hps, &a);
            GpiLine(hps, &b);
        }
    }
    WinEndPaint(hps);
}

int LinkAt(const View &v, LONG x, LONG y) {
    RECTL r;
    WinQueryWindowRect(v.hwnd, &r);
    for (const Piece &p : v.pieces) {
        if (p.link < 0) continue;
        LONG base = BaselineOf(v, p.line, r);
        if (x >= p.x && x < p.x + p.cx && y >= base - v.descender &&
            y < base - v.descender + v.lineHeight)
            return p.link;
    }
    return -1;
}

bool Key(View &v, USHORT fs, USHORT vk) {
    if ((fs & KC_KEYUP) || !(fs & KC_VIRTUALKEY)) return false;
    switch (vk) {
        case VK_ESC:
            WinShowWindow(v.frame, FALSE);
            return true;
        case VK_TAB:
            Select(v, 1);
            return true;
        case VK_BACKTAB:
            Select(v, -1);
            return true;
        case VK_ENTER:
        case VK_NEWLINE:
            Follow(v, v.selected);
            return true;
        case VK_BACKSPACE:
            Back(v);
            return true;
        case VK_LEFT:
            if (fs & KC_ALT) Back(v);
            return true;
        case VK_UP:
        case VK_DOWN:
            ScrollTo(v, v.top + (vk == VK_UP ? -1 : 1));
            return true;
        case VK_PAGEUP:
        case VK_PAGEDOWN:
            ScrollTo(v,
                     v.top + (vk == VK_PAGEUP ? -1 : 1) * std::max<LONG>(1, VisibleLines(v) - 1));
            return true;
        case VK_HOME:
        case VK_END:
            ScrollTo(v, vk == VK_HOME ? 0 : MaxTop(v));
            return true;
        default:
            return false;
    }
}

MRESULT EXPENTRY ViewProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    View *v = t_view;
    if (!v || v->hwnd != hwnd) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case kShowPage:
            ShowPage(*v, static_cast<int>(LONGFROMMP(mp1)), true);
            return 0;
        case kShowIds:
            v->showIds = SHORT1FROMMP(mp1) != 0;
            if (v->page >= kContentsPage) {
                Layout(*v);
                WinSetWindowText(hwnd, PageOf(*v, v->page).title.c_str());
                WinInvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        case kHidePage:
        case WM_CLOSE:
            WinShowWindow(v->frame, FALSE);
            return 0;
        case WM_PAINT:
            Paint(*v);
            return 0;
        case WM_SIZE:
            Layout(*v);
            v->top = std::min(v->top, MaxTop(*v));
            UpdateScrollBar(*v);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_CHAR:
            if (Key(*v, SHORT1FROMMP(mp1), SHORT2FROMMP(mp2))) return MRFROMSHORT(TRUE);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_BUTTON1DOWN: {
            WinSetFocus(HWND_DESKTOP, hwnd);
            int link = LinkAt(*v, static_cast<SHORT>(SHORT1FROMMP(mp1)),
                              static_cast<SHORT>(SHORT2FROMMP(mp1)));
            if (link >= 0) Follow(*v, link);
            return MRFROMSHORT(TRUE);
        }
        case WM_VSCROLL:
            switch (SHORT2FROMMP(mp2)) {
                case SB_LINEUP:
                    ScrollTo(*v, v->top - 1);
                    break;
                case SB_LINEDOWN:
                    ScrollTo(*v, v->top + 1);
                    break;
                case SB_PAGEUP:
                    ScrollTo(*v, v->top - VisibleLines(*v) + 1);
                    break;
                case SB_PAGEDOWN:
                    ScrollTo(*v, v->top + VisibleLines(*v) - 1);
                    break;
                case SB_SLIDERTRACK:
                case SB_SLIDERPOSITION:
                    ScrollTo(*v, static_cast<SHORT>(SHORT1FROMMP(mp2)));
                    break;
                default:
                    break;
            }
            return 0;
        case WM_COMMAND:
            switch (SHORT1FROMMP(mp1)) {
                case kCmdBack:
                    Back(*v);
                    break;
                case kCmdContents:
                    ShowPage(*v, kContentsPage, true);
                    break;
                case kCmdIndex:
                    ShowPage(*v, kIndexPage, true);
                    break;
                default:
                    break;
            }
            return 0;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void AddActionBar(HWND frame) {
    HWND menu = WinCreateWindow(frame, WC_MENU, "", MS_ACTIONBAR | WS_VISIBLE, 0, 0, 0, 0, frame,
                                HWND_TOP, FID_MENU, nullptr, nullptr);
    if (!menu) return;
    const struct {
        USHORT id;
        const char *text;
    } items[] = {{kCmdBack, "~Back"}, {kCmdContents, "~Contents"}, {kCmdIndex, "~Index"}};
    for (const auto &it : items) {
        MENUITEM mi{MIT_END, MIS_TEXT, 0, it.id, 0, 0};
        WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(it.text));
    }
    WinSendMsg(frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), 0);
}

}  // namespace

struct HelpWindow::Thread {
    std::thread thread;
    std::atomic<bool> done{false};
};

std::unique_ptr<HelpWindow> HelpWindow::Start(std::shared_ptr<const HelpFile> file,
                                              const std::string &title, bool showIds) {
    std::unique_ptr<HelpWindow> w(new HelpWindow);
    std::promise<std::pair<HWND, HWND>> ready;
    auto made = ready.get_future();
    w->thread_ = std::make_unique<Thread>();
    Thread *self = w->thread_.get();
    w->thread_->thread = std::thread([file, title, showIds, &ready, self] {
        HAB hab = WinInitialize(0);
        HMQ hmq = hab ? WinCreateMsgQueue(hab, 0) : 0;
        View view;
        view.file = file;
        view.showIds = showIds;
        t_view = &view;
        HWND frame = 0, client = 0;
        if (hmq && WinRegisterClass(hab, kViewClass, ViewProc, CS_SIZEREDRAW, 0)) {
            ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_VERTSCROLL;
            frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, kViewClass, title.c_str(), 0, 0, 0,
                                       &client);
        }
        if (!frame || !client) {
            if (hmq) WinDestroyMsgQueue(hmq);
            if (hab) WinTerminate(hab);
            t_view = nullptr;
            ready.set_value({0, 0});
            return;
        }
        view.hwnd = client;
        view.frame = frame;
        AddActionBar(frame);
        LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
        LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
        LONG fw = std::min<LONG>(460, cx), fh = std::min<LONG>(360, cy);
        WinSetWindowPos(frame, 0, std::max<LONG>(0, cx - fw - 16), std::max<LONG>(0, cy - fh - 16),
                        fw, fh, SWP_MOVE | SWP_SIZE);
        ready.set_value({frame, client});
        QMSG q;
        while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
        WinDestroyWindow(frame);
        t_view = nullptr;
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        self->done.store(true);
    });
    auto [frame, view] = made.get();
    if (!frame) {
        w->thread_->thread.join();
        return nullptr;
    }
    w->frame_ = frame;
    w->view_ = view;
    return w;
}

// Ends the help window's thread. Destroying its frame moves the activation, which sends to
// the windows of the thread waiting here: the wait handles those sends (a peek does) until
// the thread has ended.
HelpWindow::~HelpWindow() {
    if (!thread_) return;
    WinPostMsg(view_, WM_QUIT, 0, 0);
    HAB hab = WinQueryAnchorBlock(HWND_DESKTOP);
    while (!thread_->done.load()) {
        QMSG q;
        WinPeekMsg(hab, &q, 0, WM_NULL, WM_NULL, PM_NOREMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (thread_->thread.joinable()) thread_->thread.join();
}

void HelpWindow::Show(int page) {
    WinPostMsg(view_, kShowPage, MPFROMLONG(page), 0);
}

void HelpWindow::ShowIds(bool show) {
    WinPostMsg(view_, kShowIds, MPFROMSHORT(show), 0);
}

void HelpWindow::Hide() {
    WinPostMsg(view_, kHidePage, 0, 0);
}

}  // namespace pm::help
