// Tests of the shell's pieces that work on plain data: the class name table, the cut of a
// message box text, and the bounded copy of a chosen font name.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "shell/help.h"
#include "shell/mainwnd.h"
#include "shell/settings.h"
#include "shell/target.h"

namespace {

TEST(ClassNameFromAtom, PredefinedClassNumbersGiveTheirNamesAndOthersComeBackUnchanged)
{
    struct Case {
        const char *name;
        const char *display;  // nullptr: the very pointer given comes back
    } cases[] = {
        {"#3", "WC_BUTTON"},
        {"#65", "WC_CIRCULARSLIDER"},
        {"#2", "WC_COMBOBOX"},
        {"#37", "WC_CONTAINER"},
        {"#6", "WC_ENTRYFIELD"},
        {"#1", "WC_FRAME"},
        {"#64", "WC_GRAPHICBUTTON"},
        {"#7", "WC_LISTBOX"},
        {"#4", "WC_MENU"},
        {"#10", "WC_MLE"},
        {"#40", "WC_NOTEBOOK"},
        {"#8", "WC_SCROLLBAR"},
        {"#38", "WC_SLIDER"},
        {"#32", "WC_SPINBUTTON"},
        {"#5", "WC_STATIC"},
        {"#9", "WC_TITLEBAR"},
        {"#39", "WC_VALUESET"},
        {"#16", "WC_APPSTAT"},
        {"#19", "WC_DBE_KKPOPUP"},
        {"#17", "WC_KBDSTAT"},
        {"#18", "WC_PECIC"},
        // Compared in full and case-sensitively: none of these is a table entry.
        {"#0", nullptr},
        {"#01", nullptr},
        {"#11", nullptr},
        {"#1 ", nullptr},
        {"#", nullptr},
        {"", nullptr},
        {"PmDemoClient", nullptr},
        {"classTRAVEX", nullptr},
        {"wc_frame", nullptr},
        {"#32766", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string copy = c.name;  // a buffer of its own, as WinQueryClassName fills one
        PCSZ psz = ClassNameFromAtom(copy.c_str());
        if (c.display == nullptr)
            EXPECT_EQ(psz, copy.c_str());
        else
            EXPECT_STREQ(psz, c.display);
    }
}

TEST(MessageBoxText, ALongerTextIsCutInsideItsBufferAndTerminated)
{
    struct Guarded {
        CHAR szText[MESSAGE_TEXT_SIZE];
        CHAR achGuard[16];
    } g;
    memset(&g, 'G', sizeof(g));
    std::string arg(700, 'x');
    // FormatBoxText takes a va_list, as ShowMessageBox passes its arguments on.
    auto format = [&](PCSZ pszFormat, ...) {
        va_list args;
        va_start(args, pszFormat);
        FormatBoxText(g.szText, sizeof(g.szText), pszFormat, args);
        va_end(args);
    };
    format("start %s end", arg.c_str());
    EXPECT_EQ(strlen(g.szText), (size_t)MESSAGE_TEXT_SIZE - 1);
    EXPECT_EQ(std::string(g.szText, 6), "start ");
    for (char ch : g.achGuard)
        EXPECT_EQ(ch, 'G');
    // A text that fits is formatted whole.
    format("%lu allocations, %s", 12ul, "ok");
    EXPECT_STREQ(g.szText, "12 allocations, ok");
    // No format gives the empty text.
    format(NULL);
    EXPECT_STREQ(g.szText, "");
}

TEST(ChosenFont, TheNameIsCopiedIntoTheFieldCutToItsSize)
{
    AppSettings saved = appSettings;
    memset(&appSettings, 0, sizeof(appSettings));
    appSettings.swp.cy = 1234;
    std::string longName = "10." + std::string(100, 'F');
    FontDialogParams params = {0, UM_FONTDONE, 1, NULL, NULL, longName.c_str()};
    EXPECT_TRUE(StoreChosenFont(&params));
    EXPECT_EQ(strlen(appSettings.szFont), (size_t)FONTNAME_SIZE - 1);
    EXPECT_EQ(std::string(appSettings.szFont), longName.substr(0, FONTNAME_SIZE - 1));
    EXPECT_EQ(appSettings.swp.cy, 1234);  // the field behind it is untouched
    // A cancelled request changes nothing.
    FontDialogParams cancelled = {0, UM_FONTDONE, 0, NULL, NULL, "8.Helv"};
    EXPECT_FALSE(StoreChosenFont(&cancelled));
    EXPECT_EQ(std::string(appSettings.szFont), longName.substr(0, FONTNAME_SIZE - 1));
    FontDialogParams fits = {0, UM_FONTDONE, 1, NULL, NULL, "8.Helv"};
    EXPECT_TRUE(StoreChosenFont(&fits));
    EXPECT_STREQ(appSettings.szFont, "8.Helv");
    appSettings = saved;
}

}  // namespace
