// The message list of the real program on headless desktops, watching pmdemo and msggen: the
// lines of a window target, of its queue and of all queues (names from the built-in profile,
// kind, parameters and window), freezing and thawing by command, the undefined-message
// toggle, and a log whose program was killed with SIGKILL holding every line the list showed.
// Pictures of the three modes go to the screenshot directory.
#include <algorithm>
#include <sstream>

#include "travex_list.h"

using namespace travex_list_testing;

namespace {

TEST_F(TravexList, WindowAndQueueTargetsGiveNamedLinesOfTheirTraffic)
{
    ASSERT_TRUE(PointAtDemo());
    // pmdemo's timer is posted to its client; a resize sends the client WM_SIZE.
    EXPECT_TRUE(WaitLine({"WM_TIMER", "post", Hex(demoClient)}));
    WinSetWindowPos(demoFrame, 0, 0, 0, 520, 340, SWP_SIZE);
    EXPECT_TRUE(WaitLine({"WM_SIZE", "send", Hex(demoClient)}));
    // Traced lines of defined messages carry their slot letter and the detail mark.
    bool marked = false;
    for (const std::string &i : Items())
        marked = marked || (i.find("WM_TIMER") != std::string::npos && i[0] >= 'A' && i[0] <= 'H' &&
                            i[1] == '0' && i[2] == '1');
    EXPECT_TRUE(marked);
    Shot("travex_window_mode.png");
    // By queue: the frame's traffic comes too.
    Command(1202);
    ASSERT_TRUE(WaitTitle("TRAVEX: queue " + Hex(demoQueue)));
    WinSetWindowPos(demoFrame, 0, 10, 0, 0, 0, SWP_MOVE);
    EXPECT_TRUE(WaitLine({"send", Hex(demoFrame)}));
    Shot("travex_queue_mode.png");
}

TEST_F(TravexList, AllQueuesShowMsggensUndefinedTrafficByTheToggle)
{
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1104), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    HWND box = TravexDesktop::WaitForBox(travex, ".*all queues.*");
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "Yes")));
    ASSERT_TRUE(WaitTitle("TRAVEX: all queues"));
    EXPECT_TRUE(WaitLine({"WM_TIMER", "post", Hex(demoClient)}));
    // msggen's message 0x5D00 has no definition: shown only with 1406 on.
    pid_t gen = td.desk().Start({"msggen", "--count", "20", "--rate", "100"});
    ASSERT_EQ(td.desk().WaitExit(gen), 0);
    for (const std::string &l : Lines())
        EXPECT_EQ(l.find("0x5D00"), std::string::npos) << l;
    Command(1406);
    gen = td.desk().Start({"msggen", "--count", "20", "--rate", "100"});
    EXPECT_TRUE(WaitLine({"0x5D00", "send"}));
    ASSERT_EQ(td.desk().WaitExit(gen), 0);
    Shot("travex_all_queues.png");
    // Freezing holds defined messages back, not the undefined ones shown.
    Command(1312);
    size_t frozenAt = Lines().size();
    usleep(1200 * 1000);  // two ticks of pmdemo's timer
    std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), frozenAt);
    for (size_t i = frozenAt; i < lines.size(); i++)
        EXPECT_EQ(lines[i].find("WM_TIMER"), std::string::npos) << lines[i];
    Shot("travex_frozen.png");
    Command(1313);
    // After the thaw line, pmdemo's timer lines come again.
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        std::vector<std::string> l = Lines();
        size_t thawed = l.size();
        for (size_t i = 0; i < l.size(); i++)
            if (l[i] == "*** List thawed")
                thawed = i;
        for (size_t i = thawed; i < l.size(); i++)
            if (l[i].find("WM_TIMER") != std::string::npos)
                return true;
        return false;
    }));
}

TEST_F(TravexList, KilledProgramsLogHoldsEveryLineTheListShowed)
{
    ASSERT_TRUE(PointAtDemo());
    std::string path = td.profileDir() + "/killed.log";
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1511), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    HWND dlg = TravexDesktop::WaitForFrame("Log File");
    ASSERT_NE(dlg, 0u);
    HWND name = WinWindowFromID(dlg, DID_FILENAME_ED);
    ASSERT_NE(name, 0u);
    ASSERT_TRUE(WinSetWindowText(name, path.c_str()));
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return std::filesystem::exists(path); }));
    EXPECT_TRUE(WaitLine({"*** Logging started"}));
    EXPECT_TRUE(WaitLine({"WM_TIMER", "post"}));
    WinSetWindowPos(demoFrame, 0, 0, 0, 480, 330, SWP_SIZE);
    EXPECT_TRUE(WaitLine({"WM_SIZE", "send"}));
    // The list as it stands, then SIGKILL: no chance to flush or close anything.
    std::vector<std::string> shown = Lines();
    ASSERT_EQ(kill(travex, SIGKILL), 0);
    td.desk().WaitExit(travex);
    travex = 0;
    std::ifstream in(path);
    std::vector<std::string> logged;
    for (std::string l; std::getline(in, l);)
        logged.push_back(l);
    size_t start = 0;
    while (start < shown.size() && shown[start] != "*** Logging started")
        start++;
    ASSERT_LT(start, shown.size());
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0], "*** Logging started");
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[1], "TRAVEX: window " + Hex(demoClient));
    // Every line from the start line on is in the file, in order; the header follows it.
    size_t at = 2;
    for (size_t i = start + 1; i < shown.size(); i++) {
        while (at < logged.size() && logged[at] != shown[i])
            at++;
        ASSERT_LT(at, logged.size()) << "not logged: " << shown[i];
        at++;
    }
}

TEST_F(TravexList, LogStatesWriteWhatTheirRowsSay)
{
    std::string dir = td.profileDir();
    // No target: no start line, no header; later lines are written. A dump of an empty list.
    Command(1311);
    ChooseLog(1512, dir + "/notarget.log");
    ASSERT_TRUE(Desktop::WaitUntil([&] { return std::filesystem::exists(dir + "/notarget.log"); }));
    Command(1312);
    Command(1513);
    EXPECT_EQ(Lines().back(), "*** Logging stopped");
    std::vector<std::string> want = {"--- Message list ---", "--- End of message list ---",
                                     "*** List frozen"};
    EXPECT_EQ(FileLines(dir + "/notarget.log"), want);
    // Window target, the list frozen: the dump, start line and header.
    Command(1313);
    ASSERT_TRUE(PointAtDemo());
    EXPECT_TRUE(WaitLine({"WM_TIMER"}));
    Command(1312);
    std::vector<std::string> before = Lines();
    ChooseLog(1512, dir + "/window.log");
    EXPECT_EQ(lastDialogName, "notarget.log");  // the last log is offered
    Command(1312);
    // Pause writes nothing; resume writes the start line and the header again.
    Command(1322);
    Command(1313);
    Command(1312);
    Command(1321);
    Command(1513);
    std::vector<std::string> log = FileLines(dir + "/window.log");
    std::vector<std::string> want2 = {"--- Message list ---"};
    want2.insert(want2.end(), before.begin(), before.end());
    std::string header = "TRAVEX: window " + Hex(demoClient);
    for (const char *l : {"--- End of message list ---", "*** Logging started"})
        want2.push_back(l);
    want2.push_back(header);
    want2.push_back("*** List frozen");
    want2.push_back("*** Logging started");
    want2.push_back(header);
    EXPECT_EQ(log, want2);
    EXPECT_EQ(Lines().back(), "*** Logging stopped");
    // Queue target: string 12; all queues: string 13.
    Command(1202);
    ChooseLog(1511, dir + "/queue.log");
    Command(1513);
    EXPECT_EQ(FileLines(dir + "/queue.log"),
              (std::vector<std::string>{"*** Logging started", "TRAVEX: queue " + Hex(demoQueue)}));
    // Refusing to replace an existing file leaves no log open; the next dialog offers it.
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1511), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    HWND dlg = TravexDesktop::WaitForFrame("Log File");
    ASSERT_NE(dlg, 0u);
    WinSetWindowText(WinWindowFromID(dlg, DID_FILENAME_ED), (dir + "/queue.log").c_str());
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    HWND box = TravexDesktop::WaitForBox(travex, ".*exists already.*");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), 83);
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "No")));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, box); }));
    Command(1312);
    EXPECT_EQ(FileLines(dir + "/queue.log").size(), 2u);
    // A file that cannot be created: box 89, no log.
    // (/proc takes no new files, whoever asks.)
    ChooseLog(1511, "/proc/travex-test.log");
    EXPECT_EQ(lastDialogName, "queue.log");
    box = TravexDesktop::WaitForBox(travex, ".*could not be created.*");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), 89);
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "OK")));
    // Closing while logging ends the file with the closing line.
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1104), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    box = TravexDesktop::WaitForBox(travex, ".*all queues.*");
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "Yes")));
    ASSERT_TRUE(WaitTitle("TRAVEX: all queues"));
    ChooseLog(1511, dir + "/all.log");
    Command(1312);
    WinPostMsg(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(td.desk().WaitExit(travex), 0);
    travex = 0;
    std::vector<std::string> all = FileLines(dir + "/all.log");
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0], "*** Logging started");
    EXPECT_EQ(all[1], "TRAVEX: all queues");
    EXPECT_EQ(all.back(), "*** Monitor closed");
}

TEST_F(TravexList, DoubleClickOnAStatusLineSoundsTheNote)
{
    Command(1312);
    ASSERT_TRUE(WaitLine({"*** List frozen"}));
    long notes = au::AlarmCounts()[WA_NOTE];
    // LN_ENTER on the selected status line, as a double click gives it.
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    WinPostMsg(client, WM_CONTROL, MPFROM2SHORT(1001, LN_ENTER), MPFROMLONG(list));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return au::AlarmCounts()[WA_NOTE] == notes + 1; }));
}

// A double click on a traced line opens the detail dialog on the line's definition: both
// values start in "32 bit Hex"; a format chosen there is offered again for the next line of
// the same message number, and not for a message of another number.
TEST_F(TravexList, DoubleClickOnATracedLineOpensItsDetailAndTheChosenFormatStays)
{
    ASSERT_TRUE(PointAtDemo());
    ASSERT_TRUE(WaitLine({"WM_TIMER", "post"}));
    WinSetWindowPos(demoFrame, 0, 0, 0, 520, 340, SWP_SIZE);
    ASSERT_TRUE(WaitLine({"WM_SIZE", "send"}));
    auto timerLines = [&] {
        size_t n = 0;
        for (const std::string &l : Lines())
            n += l.rfind("WM_TIMER ", 0) == 0 ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(Desktop::WaitUntil([&] { return timerLines() >= 2; }, 8000));
    Command(1312);  // frozen: the lines stay where they are
    ASSERT_TRUE(WaitLine({"*** List frozen"}));
    std::vector<std::string> lines = Lines();
    std::vector<SHORT> timers;
    SHORT size = -1;
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].rfind("WM_TIMER ", 0) == 0)
            timers.push_back((SHORT)i);
        if (lines[i].rfind("WM_SIZE ", 0) == 0)
            size = (SHORT)i;
    }
    ASSERT_GE(timers.size(), 2u);
    ASSERT_GE(size, 0);
    // Opens the detail of line i by a double click on it: single clicks from the top of the
    // list down find where line i lies (each selects the line under it), then the double click.
    auto openDetail = [&](SHORT i, const std::string &name) -> HWND {
        WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(i), 0);
        RECTL rcl;
        WinQueryWindowRect(list, &rcl);
        POINTL pt{rcl.xLeft + 40, rcl.yTop - 3};
        WinMapWindowPoints(list, HWND_DESKTOP, &pt, 1);
        // The presses are stamped a second apart, so no two of them make a double click.
        uint32_t ms = au::InputClockMs();
        auto press = [&](uint32_t at) {
            au::InjectButton(pt.x, pt.y, 1, true, at);
            au::InjectButton(pt.x, pt.y, 1, false, at);
        };
        au::InjectMove(pt.x, pt.y);
        for (int step = 0; step < 200; step++, pt.y -= 3) {
            au::InjectMove(pt.x, pt.y);
            press(ms += 1000);
            if (SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0)) == i)
                break;
        }
        // The double click; its last release is lost, as the dialog disabled the list first.
        press(ms += 1000);
        press(ms);
        return TravexDesktop::WaitForFrame("Message " + name);
    };
    auto closeDetail = [&](HWND dlg) {
        WinPostMsg(dlg, WM_CLOSE, 0, 0);
        EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }));
    };
    auto selected = [](HWND dlg, USHORT id) {
        return SHORT1FROMMR(
            WinSendMsg(WinWindowFromID(dlg, id), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    };
    auto isHex32 = [](const std::string &t) {
        return t.size() == 10 && t.rfind("0x", 0) == 0 &&
               t.find_first_not_of("0123456789ABCDEF", 2) == std::string::npos;
    };
    HWND dlg = openDetail(timers[0], "WM_TIMER");
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(selected(dlg, 9210), 0);
    EXPECT_EQ(selected(dlg, 9310), 0);
    EXPECT_TRUE(isHex32(TravexDesktop::TextOf(WinWindowFromID(dlg, 9200))));
    EXPECT_TRUE(isHex32(TravexDesktop::TextOf(WinWindowFromID(dlg, 9300))));
    // mp1 as ULONG: the value in decimal.
    WinSendMsg(WinWindowFromID(dlg, 9210), LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        std::string t = TravexDesktop::TextOf(WinWindowFromID(dlg, 9200));
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    }));
    closeDetail(dlg);
    dlg = openDetail(timers[1], "WM_TIMER");
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(selected(dlg, 9210), 2);
    EXPECT_EQ(selected(dlg, 9310), 0);
    closeDetail(dlg);
    dlg = openDetail(size, "WM_SIZE");
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(selected(dlg, 9210), 0);
    closeDetail(dlg);
}

TEST_F(TravexList, FontDialogListsFixedFacesOnceSortedAndTheListTakesTheChoice)
{
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1360), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    HWND dlg = 0;
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        for (HWND h : TravexDesktop::VisibleFramesOf(travex))
            if (WinQueryWindowUShort(h, QWS_ID) == 8000)
                dlg = h;
        return dlg != 0;
    }));
    HWND fonts = WinWindowFromID(dlg, 8100);
    std::vector<au::ListBoxItem> items;
    std::string err;
    ASSERT_TRUE(au::QueryListBox(fonts, items, err)) << err;
    ASSERT_GE(items.size(), 2u);
    std::vector<std::string> names;
    std::string selected;
    for (const au::ListBoxItem &i : items) {
        names.push_back(i.text);
        if (i.selected)
            selected = i.text;
        EXPECT_EQ(i.text.find("Bold"), std::string::npos);
        EXPECT_EQ(i.text.find("Italic"), std::string::npos);
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(selected, "10.System Monospaced");
    // Every face listed is fixed-pitch: the system's fonts say so.
    HPS hps = WinGetPS(HWND_DESKTOP);
    LONG count = 0;
    count = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, NULL, &count, sizeof(FONTMETRICS), NULL);
    std::vector<FONTMETRICS> fm((size_t)count);
    GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, NULL, &count, sizeof(FONTMETRICS), fm.data());
    WinReleasePS(hps);
    for (const std::string &n : names) {
        bool fixed = false;
        for (const FONTMETRICS &m : fm)
            fixed = fixed || ((m.fsType & FM_TYPE_FIXED) &&
                              n == std::to_string(m.sNominalPointSize / 10) + "." + m.szFacename);
        EXPECT_TRUE(fixed) << n;
    }
    // Another font chosen: the list takes it.
    std::string other = names[0] == "10.System Monospaced" ? names[1] : names[0];
    SHORT index = (SHORT)(std::find(names.begin(), names.end(), other) - names.begin());
    WinSendMsg(fonts, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        char font[64] = "";
        ULONG found = 0;
        WinQueryPresParam(list, PP_FONTNAMESIZE, 0, &found, sizeof(font), font, QPF_NOINHERIT);
        return std::string(font) == other;
    })) << other;
}

TEST_F(TravexList, TracingGoesOnWhileADialogIsOpen)
{
    ASSERT_TRUE(PointAtDemo());
    WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1360), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    HWND dlg = 0;
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        for (HWND h : TravexDesktop::VisibleFramesOf(travex))
            if (WinQueryWindowUShort(h, QWS_ID) == 8000)
                dlg = h;
        return dlg != 0;
    }));
    // The modal dialog's loop hands the hook library's sends to the main window: pmdemo's
    // resize returns, and its lines arrive while the dialog stays open.
    size_t before = Lines().size();
    WinSetWindowPos(demoFrame, 0, 0, 0, 470, 320, SWP_SIZE);
    EXPECT_TRUE(WaitLine({"WM_SIZE", "send", Hex(demoClient)}));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Lines().size() > before + 2; }));
    EXPECT_TRUE(WinIsWindowVisible(dlg));
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }));
}

}  // namespace
