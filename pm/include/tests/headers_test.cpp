// The public headers as programs use them: small sources are compiled (never linked) against
// pm/include by the build's C and C++ compilers with warnings as errors, each as C99, C11,
// C++11 and C++20. A table of switch sets says which names each set must declare and which it
// must not; a sample program, the base types, and every header on its own are compiled too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

struct Language {
    const char *name;
    const char *compiler;
    std::vector<std::string> flags;
};

const Language kLanguages[] = {
    {"C99", PM_TEST_C_COMPILER, {"-x", "c", "-std=c99"}},
    {"C11", PM_TEST_C_COMPILER, {"-x", "c", "-std=c11"}},
    {"Cxx11", PM_TEST_CXX_COMPILER, {"-x", "c++", "-std=c++11"}},
    {"Cxx20", PM_TEST_CXX_COMPILER, {"-x", "c++", "-std=c++20"}},
};

// A folder of its own for one test's sources; removed at the end.
class ScratchDir {
  public:
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "pm_headers_XXXXXX").string();
        if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
        EXPECT_FALSE(path_.empty()) << "cannot make a folder under " << fs::temp_directory_path();
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

struct CompileResult {
    bool ok;
    std::string output;  // what the compiler said, or why it could not run
};

// Compiles `source` (a file) as `lang` with -fsyntax-only and the tree's warnings as errors.
CompileResult CompileFile(const std::string &source, const Language &lang,
                          const std::vector<std::string> &extra, const std::string &logPath) {
    std::vector<std::string> args = {lang.compiler};
    args.insert(args.end(), lang.flags.begin(), lang.flags.end());
    for (const char *f : {"-fsyntax-only", "-Wall", "-Wextra", "-Wpedantic", "-Wshadow", "-Werror"})
        args.push_back(f);
    args.push_back("-I" PM_TEST_INCLUDE_DIR);
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(source);
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return {false, std::string("cannot start ") + argv[0] + ": " + strerror(err)};
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) continue;
    std::ifstream log(logPath);
    std::stringstream said;
    said << log.rdbuf();
    std::string command;
    for (const std::string &a : args) command += a + " ";
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, command + "\n" + said.str()};
}

// Writes `text` into a source file of its own and compiles it.
CompileResult CompileText(const std::string &text, const Language &lang) {
    ScratchDir dir;
    if (dir.path().empty()) return {false, "no scratch folder"};
    std::string source = dir.path() + "/check.c";
    std::ofstream(source) << text;
    CompileResult r = CompileFile(source, lang, {}, dir.path() + "/log");
    r.output += "--- source ---\n" + text;
    return r;
}

// What one set of switches must give, and some of what it must not.
struct SwitchCase {
    const char *name;
    const char *prelude;  // the lines before #include <os2.h>
    std::vector<const char *> declared;
    std::vector<const char *> types;
    std::vector<const char *> absent;  // names that must be neither macros nor declared
};

// A source that includes <os2.h> after the case's prelude and compiles only if every name of
// `declared` is a macro or a declared function or constant, every name of `types` a type, and
// no name of `absent` is defined or declared at all (`extern int NAME;` clashes with a
// function, type or object of that name, and a macro is caught by #ifdef).
std::string CheckSource(const SwitchCase &c) {
    std::string s = c.prelude;
    s += "#include <os2.h>\n\nvoid pm_check(void);\nvoid pm_check(void) {\n";
    for (const char *n : c.declared)
        s += std::string("#ifndef ") + n + "\n    (void)(" + n + ");\n#endif\n";
    for (const char *t : c.types) s += std::string("    (void)sizeof(") + t + ");\n";
    s += "}\n";
    for (const char *n : c.absent)
        s += std::string("#ifdef ") + n + "\n#error " + n + " is defined\n#endif\nextern int " + n +
             ";\n";
    return s;
}

// The names of the default set: what a program that defines no switch uses.
const std::vector<const char *> kDefaultNames = {"WinInitialize",
                                                 "WinTerminate",
                                                 "WinCreateMsgQueue",
                                                 "WinDestroyMsgQueue",
                                                 "WinGetMsg",
                                                 "WinPeekMsg",
                                                 "WinDispatchMsg",
                                                 "WinPostMsg",
                                                 "WinSendMsg",
                                                 "WinDefWindowProc",
                                                 "WinRegisterClass",
                                                 "WinCreateWindow",
                                                 "WinCreateStdWindow",
                                                 "WinDestroyWindow",
                                                 "WinWindowFromID",
                                                 "WinQueryWindowULong",
                                                 "WinSetWindowPos",
                                                 "WinBeginPaint",
                                                 "WinEndPaint",
                                                 "WinInvalidateRect",
                                                 "WinFillRect",
                                                 "WinDrawText",
                                                 "WinMessageBox",
                                                 "WinSetFocus",
                                                 "WinQueryFocus",
                                                 "WinSetCapture",
                                                 "WinQuerySysValue",
                                                 "WinQuerySysColor",
                                                 "WinAlarm",
                                                 "GpiSetColor",
                                                 "GpiMove",
                                                 "GpiLine",
                                                 "GpiCharStringAt",
                                                 "GpiQueryFontMetrics",
                                                 "GpiCreateLogFont",
                                                 "DosExit",
                                                 "HWND_DESKTOP",
                                                 "HWND_TOP",
                                                 "HMQ_CURRENT",
                                                 "WC_FRAME",
                                                 "WS_VISIBLE",
                                                 "CS_SIZEREDRAW",
                                                 "QWL_USER",
                                                 "SWP_SIZE",
                                                 "PM_REMOVE",
                                                 "DT_CENTER",
                                                 "DB_STANDARD",
                                                 "FCF_STANDARD",
                                                 "FCF_TITLEBAR",
                                                 "FS_SIZEBORDER",
                                                 "FID_CLIENT",
                                                 "SC_CLOSE",
                                                 "WM_CREATE",
                                                 "WM_PAINT",
                                                 "WM_COMMAND",
                                                 "WM_CONTROL",
                                                 "WM_CLOSE",
                                                 "WM_QUIT",
                                                 "WM_CHAR",
                                                 "WM_BUTTON1DOWN",
                                                 "WM_TIMER",
                                                 "WM_USER",
                                                 "CMDSRC_MENU",
                                                 "MB_OK",
                                                 "MB_YESNO",
                                                 "MB_ICONEXCLAMATION",
                                                 "MB_ERROR",
                                                 "MBID_YES",
                                                 "SV_CXSCREEN",
                                                 "SYSCLR_WINDOW",
                                                 "WA_ERROR",
                                                 "CLR_BLACK",
                                                 "RGB_WHITE",
                                                 "GPI_ERROR",
                                                 "RGN_ERROR",
                                                 "LCID_DEFAULT",
                                                 "EXIT_PROCESS",
                                                 "EXLST_ADD"};
const std::vector<const char *> kDefaultTypes = {
    "QMSG", "PQMSG", "SWP", "PFNWP", "CREATESTRUCT", "FONTMETRICS", "FATTRS", "PFNEXITLIST"};
// Names the platform documents under a finer switch only, which the default set leaves out:
// the dialog manager, the Dos calls, error codes, hooks, the controls, settings files and the
// window list.
const std::vector<const char *> kNotDefault = {"WinDlgBox",
                                               "WinDefDlgProc",
                                               "WinDismissDlg",
                                               "DosLoadModule",
                                               "DosAllocSharedMem",
                                               "DosGetResource",
                                               "RT_POINTER",
                                               "ERROR_FILE_NOT_FOUND",
                                               "WinSetHook",
                                               "HK_INPUT",
                                               "SMHSTRUCT",
                                               "WinGetLastError",
                                               "PMERR_INVALID_HWND",
                                               "BS_PUSHBUTTON",
                                               "BM_CLICK",
                                               "LS_MULTIPLESEL",
                                               "LM_INSERTITEM",
                                               "ES_READONLY",
                                               "EM_SETTEXTLIMIT",
                                               "SS_TEXT",
                                               "SBS_VERT",
                                               "SBM_SETPOS",
                                               "MIS_TEXT",
                                               "MM_INSERTITEM",
                                               "AF_CHAR",
                                               "ACCEL",
                                               "HM_DISPLAY_HELP",
                                               "MLM_INSERT",
                                               "PrfOpenProfile",
                                               "WinAddSwitchEntry",
                                               "SWCNTRL",
                                               "GpiCreateLogColorTable",
                                               "LCOL_RESET",
                                               "PmRegisterResources"};
// A sample of every part of the window manager beyond the default set: what INCL_WIN adds.
const std::vector<const char *> kWinNames = {"WinDlgBox",
                                             "WinDefDlgProc",
                                             "DID_OK",
                                             "WinSetHook",
                                             "HK_INPUT",
                                             "WinStartTimer",
                                             "WinStopTimer",
                                             "WinQuerySysPointer",
                                             "WinLoadPointer",
                                             "SPTR_ARROW",
                                             "WinGetKeyState",
                                             "VK_ESC",
                                             "KC_CHAR",
                                             "WinGetLastError",
                                             "PMERR_INVALID_HWND",
                                             "WinSetPresParam",
                                             "PP_FONTNAMESIZE",
                                             "BS_PUSHBUTTON",
                                             "BM_CLICK",
                                             "BN_CLICKED",
                                             "LS_MULTIPLESEL",
                                             "LM_INSERTITEM",
                                             "LN_SELECT",
                                             "ES_READONLY",
                                             "EM_SETTEXTLIMIT",
                                             "EN_CHANGE",
                                             "CBM_SHOWLIST",
                                             "SS_TEXT",
                                             "SM_SETHANDLE",
                                             "SBS_VERT",
                                             "SBM_SETPOS",
                                             "MIS_TEXT",
                                             "MIA_CHECKED",
                                             "MM_INSERTITEM",
                                             "AF_CHAR",
                                             "HM_DISPLAY_HELP",
                                             "MLM_INSERT",
                                             "SPBM_SPINUP",
                                             "PrfOpenProfile",
                                             "HINI_USERPROFILE",
                                             "WinAddSwitchEntry",
                                             "TBM_SETHILITE"};
const std::vector<const char *> kWinTypes = {"SMHSTRUCT",  "PFNINPUTHOOK", "ACCEL",
                                             "ACCELTABLE", "SWCNTRL",      "SWBLOCK",
                                             "PRESPARAMS", "PARAM"};
const std::vector<const char *> kDosNames = {
    "DosLoadModule",        "DosFreeModule",       "DosQueryProcAddr", "DosAllocSharedMem",
    "DosGetNamedSharedMem", "DosFreeMem",          "DosGetResource",   "DosFreeResource",
    "DosExitList",          "RT_POINTER",          "PAG_READ",         "ERROR_FILE_NOT_FOUND",
    "ERROR_MOD_NOT_FOUND",  "PmRegisterResources", "PM_MODULE_EXPORTS"};

std::vector<const char *> Join(std::vector<const char *> a, const std::vector<const char *> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const SwitchCase kSwitchCases[] = {
    {"NoSwitch", "", kDefaultNames, kDefaultTypes, kNotDefault},
    {"NoCommon",
     "#define INCL_NOCOMMON\n",
     {"NULLHANDLE", "NO_ERROR", "MPFROMSHORT", "FACESIZE"},
     {"ULONG", "HWND", "FONTMETRICS", "PMEXPORT"},
     {"WinInitialize", "WM_CREATE", "HWND_DESKTOP", "GpiSetColor", "DosExit", "QMSG"}},
    {"Win",
     "#define INCL_WIN\n",
     Join(kDefaultNames, kWinNames),
     Join(kDefaultTypes, kWinTypes),
     {"DosLoadModule", "DosAllocSharedMem", "DosGetResource", "ERROR_FILE_NOT_FOUND",
      "GpiCreateLogColorTable"}},
    {"Pm",
     "#define INCL_PM\n",
     Join(Join(kDefaultNames, kWinNames),
          {"GpiCreateLogColorTable", "GpiQueryRGBColor", "LCOL_RESET"}),
     Join(kDefaultTypes, kWinTypes),
     {"DosLoadModule", "ERROR_FILE_NOT_FOUND"}},
    {"Gpi",
     "#define INCL_GPI\n",
     {"GpiCreateLogColorTable", "GpiQueryRGBColor", "LCOL_RESET", "LCOLF_RGB", "GpiSetColor",
      "GpiBox", "GpiQueryFonts", "QF_PUBLIC", "FONT_MATCH", "RGN_RECT", "GPI_OK", "FM_OVERPAINT",
      "BM_LEAVEALONE", "DRO_FILL", "TXTBOX_COUNT"},
     {"FONTMETRICS", "FATTRS", "STR8"},
     {"BS_PUSHBUTTON", "WinSetHook", "DosLoadModule"}},
    {"Base",
     "#define INCL_BASE\n",
     kDosNames,
     {"PMRESDIRECTORY", "PMEXPORT", "PPFN"},
     {"BS_PUSHBUTTON", "WinSetHook", "PMERR_INVALID_HWND"}},
    {"Dos",
     "#define INCL_DOS\n",
     kDosNames,
     {"PMRESDIRECTORY"},
     {"BS_PUSHBUTTON", "WinSetHook", "PMERR_INVALID_HWND"}},
    {"Errors",
     "#define INCL_ERRORS\n",
     {"WinGetLastError", "PMERR_INVALID_HWND", "ERROR_FILE_NOT_FOUND", "ERRORIDERROR"},
     {},
     {"DosLoadModule", "BS_PUSHBUTTON"}},

    // The finer switches of the window manager, with the default set.
    {"WinButtons",
     "#define INCL_WINBUTTONS\n",
     {"BS_PUSHBUTTON", "BS_AUTOCHECKBOX", "BS_DEFAULT", "BM_SETCHECK", "BM_QUERYCHECK",
      "BN_CLICKED"},
     {},
     {"LS_MULTIPLESEL", "LM_INSERTITEM", "ES_READONLY", "EM_SETTEXTLIMIT", "SS_TEXT", "MIS_TEXT",
      "SBS_VERT", "DosLoadModule", "WinSetHook"}},
    {"WinListBoxes",
     "#define INCL_WINLISTBOXES\n",
     {"LS_MULTIPLESEL", "LS_OWNERDRAW", "LM_INSERTITEM", "LM_QUERYSELECTION", "LN_SELECT",
      "LN_ENTER"},
     {},
     {"BS_PUSHBUTTON", "BM_CLICK", "EM_QUERYSEL"}},
    {"WinEntryFields",
     "#define INCL_WINENTRYFIELDS\n",
     {"ES_READONLY", "ES_AUTOSCROLL", "EM_SETTEXTLIMIT", "EM_QUERYSEL", "EN_CHANGE",
      "CBM_SHOWLIST"},
     {},
     {"LM_INSERTITEM", "BS_DEFAULT"}},
    {"WinStatics",
     "#define INCL_WINSTATICS\n",
     {"SS_TEXT", "SS_GROUPBOX", "SM_SETHANDLE", "SN_CLICKED"},
     {},
     {"BS_PUSHBUTTON"}},
    {"WinScrollBars",
     "#define INCL_WINSCROLLBARS\n",
     {"SBS_VERT", "SBS_HORZ", "SBM_SETSCROLLBAR", "SBM_QUERYPOS"},
     {},
     {"LM_INSERTITEM"}},
    {"WinMenus",
     "#define INCL_WINMENUS\n",
     {"MIS_TEXT", "MIS_SUBMENU", "MIA_CHECKED", "MIA_DISABLED", "MM_INSERTITEM", "MM_SETITEMATTR"},
     {},
     {"AF_CHAR", "ACCEL"}},
    {"WinAccelerators",
     "#define INCL_WINACCELERATORS\n",
     {"AF_CHAR", "AF_VIRTUALKEY", "VK_F1"},
     {"ACCEL", "ACCELTABLE"},
     {"MIS_TEXT"}},
    {"WinInput",
     "#define INCL_WININPUT\n",
     {"KC_CHAR", "KC_KEYUP", "VK_ESC", "VK_F10", "WinGetKeyState", "WinSetCapture", "WinQueryFocus",
      "WinFocusChange", "FC_NOSETFOCUS", "HT_TRANSPARENT"},
     {},
     {"WinSetHook"}},
    {"WinPointers",
     "#define INCL_WINPOINTERS\n",
     {"WinQuerySysPointer", "WinLoadPointer", "WinSetPointer", "WinQueryPointerPos",
      "WinDrawPointer", "SPTR_ARROW", "DP_NORMAL"},
     {},
     {"WinSetHook"}},
    {"WinHooks",
     "#define INCL_WINHOOKS\n",
     {"WinSetHook", "WinReleaseHook", "HK_INPUT", "HK_SENDMSG"},
     {"SMHSTRUCT", "PFNINPUTHOOK", "PFNSENDMSGHOOK"},
     {"LM_INSERTITEM"}},
    {"WinTimer",
     "#define INCL_WINTIMER\n",
     {"WinStartTimer", "WinStopTimer", "WinGetCurrentTime"},
     {},
     {"WinSetHook"}},
    {"WinSys",
     "#define INCL_WINSYS\n",
     {"WinSetPresParam", "WinQueryPresParam", "WinRemovePresParam", "PP_FONTNAMESIZE",
      "QPF_NOINHERIT", "SV_CXSCREEN", "SYSCLR_WINDOW"},
     {"PRESPARAMS", "PARAM"},
     {"WinGetLastError"}},
    {"WinErrors",
     "#define INCL_WINERRORS\n",
     {"WinGetLastError", "PMERR_INVALID_HWND", "PMERR_QUEUE_FULL"},
     {},
     {"ERROR_FILE_NOT_FOUND"}},
    {"WinShellData",
     "#define INCL_WINSHELLDATA\n",
     {"PrfOpenProfile", "PrfQueryProfileString", "PrfWriteProfileData", "HINI_USERPROFILE"},
     {},
     {"WinAddSwitchEntry", "DosLoadModule"}},
    {"WinSwitchList",
     "#define INCL_WINSWITCHLIST\n",
     {"WinAddSwitchEntry", "WinQuerySwitchList", "SWL_VISIBLE", "MAXNAMEL"},
     {"SWCNTRL", "SWENTRY", "SWBLOCK", "HPROGRAM"},
     {"PrfOpenProfile"}},
    {"WinRectangles",
     "#define INCL_WINRECTANGLES\n",
     {"WinSetRect", "WinPtInRect", "WinIntersectRect", "WinUnionRect", "WinSubtractRect"},
     {},
     {"WinSetHook"}},
    {"WinHelp", "#define INCL_WINHELP\n", {"HM_DISPLAY_HELP", "HM_HELP_INDEX"}, {}, {"MLM_INSERT"}},
    {"WinStdFile",
     "#define INCL_WINSTDFILE\n",
     {"FDS_OPEN_DIALOG", "FDS_SAVEAS_DIALOG", "DID_FILES_LB", "CCHMAXPATH", "WinFileDlg"},
     {"FILEDLG", "PFILEDLG"},
     {"BS_PUSHBUTTON", "WinDlgBox"}},
    {"WinMle",
     "#define INCL_WINMLE\n",
     {"MLM_INSERT", "MLM_SETTEXTLIMIT"},
     {},
     {"HM_DISPLAY_HELP"}},
    {"WinStdDlgs",
     "#define INCL_WINSTDDLGS\n",
     {"SPBM_SPINUP", "CM_INSERTRECORD", "BKM_INSERTPAGE", "SLM_SETSLIDERINFO", "VM_SETITEM"},
     {},
     {"BS_PUSHBUTTON"}},
    // Switches the layer has nothing of its own for: accepted, and they pull in no group.
    {"AcceptedWithoutParts",
     "#define INCL_WINTRACKRECT\n#define INCL_WINATOM\n"
     "#define INCL_SHLERRORS\n#define INCL_DOSFILEMGR\n"
     "#define INCL_DOSSEMAPHORES\n#define INCL_DOSMISC\n",
     kDefaultNames,
     {"HFILE", "HEV", "HMTX", "HATOMTBL"},
     {"BS_PUSHBUTTON", "DosLoadModule", "PrfOpenProfile", "WinAddSwitchEntry", "WinSetHook"}},

    // A finer switch with the default set: the window basics and message boxes, but not the
    // dialog manager, which only INCL_WINDIALOGS gives.
    {"WinWindowMgr",
     "#define INCL_WINWINDOWMGR\n",
     {"WinCreateWindow", "WinCreateStdWindow", "WinMessageBox", "MB_OK", "WinGetMsg"},
     {"QMSG", "PFNWP"},
     {"WinDlgBox", "WinLoadDlg", "WinDefDlgProc", "WinDismissDlg", "WinSendDlgItemMsg"}},

    // Exactly what a switch gives, without the default set.
    {"WinWindowMgrAlone",
     "#define INCL_NOCOMMON\n#define INCL_WINWINDOWMGR\n",
     {"WinCreateWindow", "WinDefWindowProc", "WinQueryWindowULong", "WinBeginPaint", "WinFillRect",
      "WS_VISIBLE", "QWL_USER", "WC_FRAME", "DT_CENTER", "WM_CREATE"},
     {"PFNWP", "SWP", "CREATESTRUCT"},
     {"WinGetMsg", "QMSG", "WinCreateStdWindow", "WinMessageBox", "WinDlgBox", "GpiSetColor",
      "BS_PUSHBUTTON"}},
    {"WinMessageMgrAlone",
     "#define INCL_NOCOMMON\n#define INCL_WINMESSAGEMGR\n",
     {"WinGetMsg", "WinPeekMsg", "WinPostMsg", "WinSendMsg", "WinCreateMsgQueue", "PM_REMOVE",
      "HMQ_CURRENT", "WM_QUIT", "CMDSRC_MENU"},
     {"QMSG"},
     {"WinCreateWindow", "WinSetHook"}},
    {"WinFrameMgrAlone",
     "#define INCL_NOCOMMON\n#define INCL_WINFRAMEMGR\n",
     {"WinCreateStdWindow", "FCF_TITLEBAR", "FCF_STANDARD", "FS_SIZEBORDER", "FID_CLIENT",
      "SC_CLOSE", "TBM_SETHILITE", "WM_SYSCOMMAND"},
     {},
     {"WinGetMsg", "WinMessageBox"}},
    {"WinDialogsAlone",
     "#define INCL_NOCOMMON\n#define INCL_WINDIALOGS\n",
     {"WinMessageBox", "MB_OK", "MB_YESNO", "MBID_YES", "MBID_ERROR", "DID_OK", "DID_CANCEL",
      "WinDlgBox", "WinLoadDlg", "WinProcessDlg", "WinDismissDlg", "WinDefDlgProc",
      "WinSendDlgItemMsg", "WinQueryDlgItemText", "WinSetDlgItemText", "WinQueryDlgItemShort",
      "WM_INITDLG"},
     {},
     {"WinCreateStdWindow"}},
    {"WinMessageBoxAlone",
     "#define INCL_NOCOMMON\n#define INCL_WINMESSAGEBOX\n",
     {"WinMessageBox", "MB_OKCANCEL", "MBID_CANCEL"},
     {},
     {"WinCreateWindow", "WinDlgBox"}},
    {"GpiPrimitivesAlone",
     "#define INCL_NOCOMMON\n#define INCL_GPIPRIMITIVES\n",
     {"GpiSetColor", "GpiMove", "GpiLine", "GpiBox", "GpiCharStringAt", "GpiQueryTextBox",
      "CLR_RED", "RGB_WHITE", "FM_OVERPAINT", "BM_LEAVEALONE", "DRO_OUTLINE", "TXTBOX_CONCAT"},
     {},
     {"GpiCreateLogColorTable", "GpiCreateLogFont", "GPI_ERROR", "WinInitialize"}},
    {"GpiLcidsAlone",
     "#define INCL_NOCOMMON\n#define INCL_GPILCIDS\n",
     {"GpiCreateLogFont", "GpiSetCharSet", "GpiQueryFonts", "GpiQueryFontMetrics", "QF_PUBLIC",
      "LCID_ERROR", "FONT_MATCH"},
     {"FONTMETRICS", "FATTRS"},
     {"GpiSetColor"}},
    {"GpiLogColorTableAlone",
     "#define INCL_NOCOMMON\n#define INCL_GPILOGCOLORTABLE\n",
     {"GpiCreateLogColorTable", "GpiQueryRGBColor", "LCOL_RESET", "LCOLF_RGB"},
     {},
     {"GpiSetColor"}},
    {"GpiControlAlone",
     "#define INCL_NOCOMMON\n#define INCL_GPICONTROL\n",
     {"GPI_ERROR", "GPI_OK", "GPI_ALTERROR"},
     {},
     {"CLR_RED"}},
    {"GpiRegionsAlone",
     "#define INCL_NOCOMMON\n#define INCL_GPIREGIONS\n",
     {"RGN_ERROR", "RGN_COMPLEX"},
     {},
     {"GPI_OK"}},
    {"DosProcessAlone",
     "#define INCL_NOCOMMON\n#define INCL_DOSPROCESS\n",
     {"DosExit", "DosExitList", "EXIT_PROCESS", "EXLST_ADD", "TC_EXIT"},
     {"PFNEXITLIST"},
     {"DosLoadModule", "WinInitialize"}},

    // The finer switches of the base services.
    {"DosModuleMgr",
     "#define INCL_DOSMODULEMGR\n",
     {"DosLoadModule", "DosFreeModule", "DosQueryProcAddr", "DosQueryModuleName",
      "DosQueryModuleHandle"},
     {"PPFN"},
     {"DosAllocSharedMem", "DosGetResource", "ERROR_MOD_NOT_FOUND"}},
    {"DosMemMgr",
     "#define INCL_DOSMEMMGR\n",
     {"DosAllocSharedMem", "DosGetNamedSharedMem", "DosFreeMem", "PAG_READ", "PAG_COMMIT",
      "OBJ_GETTABLE", "fPERM"},
     {},
     {"DosLoadModule"}},
    {"DosResources",
     "#define INCL_DOSRESOURCES\n",
     {"DosGetResource", "DosFreeResource", "DosQueryResourceSize", "RT_POINTER", "RT_STRING",
      "PmRegisterResources"},
     {"PMRESDIRECTORY"},
     {"DosLoadModule"}},
    {"DosErrors",
     "#define INCL_DOSERRORS\n",
     {"ERROR_FILE_NOT_FOUND", "ERROR_MOD_NOT_FOUND", "ERROR_INVALID_PARAMETER", "NO_ERROR"},
     {},
     {"DosLoadModule"}},

    // Included once more after more switches are defined, the header adds their parts.
    {"IncludedAgainWithMoreSwitches",
     "#include <os2.h>\n#define INCL_WINBUTTONS\n#define INCL_DOSMODULEMGR\n",
     {"BS_PUSHBUTTON", "BM_CLICK", "DosLoadModule", "WinInitialize"},
     {},
     {"LM_INSERTITEM"}},
};

struct SwitchParam {
    const SwitchCase *c;
    const Language *lang;
};

std::vector<SwitchParam> SwitchParams() {
    std::vector<SwitchParam> v;
    for (const SwitchCase &c : kSwitchCases)
        for (const Language &l : kLanguages) v.push_back({&c, &l});
    return v;
}

void PrintTo(const SwitchParam &p, std::ostream *os) {
    *os << p.c->name << " as " << p.lang->name;
}

class Switches : public testing::TestWithParam<SwitchParam> {};

TEST_P(Switches, DeclareWhatTheyGiveAndNotWhatOtherSwitchesGive) {
    const SwitchParam &p = GetParam();
    CompileResult r = CompileText(CheckSource(*p.c), *p.lang);
    EXPECT_TRUE(r.ok) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Os2, Switches, testing::ValuesIn(SwitchParams()),
                         [](const testing::TestParamInfo<SwitchParam> &param) {
                             return std::string(param.param.c->name) + "_" + param.param.lang->name;
                         });

// The checks themselves fail where they should: a name the switches do not give, a type that
// does not exist, a name that is declared although it must not be.
TEST(SwitchChecks, FailWhenTheHeadersDoNotMatch) {
    const SwitchCase wrong[] = {
        {"MissingName", "#define INCL_NOCOMMON\n", {"WinInitialize"}, {}, {}},
        {"MissingMacro", "", {"BS_PUSHBUTTON"}, {}, {}},
        {"MissingType", "", {}, {"SMHSTRUCT"}, {}},
        {"PresentFunction", "", {}, {}, {"WinInitialize"}},
        {"PresentMacro", "", {}, {}, {"WM_CREATE"}},
        {"PresentFunctionLikeMacro", "", {}, {}, {"MPFROMSHORT"}},
        {"PresentType", "", {}, {}, {"QMSG"}},
    };
    for (const Language &lang : kLanguages) {
        for (const SwitchCase &c : wrong) {
            CompileResult r = CompileText(CheckSource(c), lang);
            EXPECT_FALSE(r.ok) << c.name << " as " << lang.name << " compiled:\n" << r.output;
        }
    }
}

// The sample programs under each set of switches they may be compiled with.
struct SampleCase {
    const char *name;
    const char *file;  // under tests/data/
    std::vector<std::string> defines;
};

// The finer switches each sample uses, without the default set.
const std::vector<std::string> kWindowSampleSwitches = {
    "-DINCL_NOCOMMON",   "-DINCL_WINWINDOWMGR", "-DINCL_WINMESSAGEMGR", "-DINCL_WINFRAMEMGR",
    "-DINCL_WINDIALOGS", "-DINCL_WINSYS",       "-DINCL_WININPUT",      "-DINCL_GPIPRIMITIVES"};
const std::vector<std::string> kDialogSampleSwitches = {
    "-DINCL_WINDIALOGS", "-DINCL_WINLISTBOXES", "-DINCL_WINBUTTONS",   "-DINCL_WINENTRYFIELDS",
    "-DINCL_WINTIMER",   "-DINCL_WINSHELLDATA", "-DINCL_DOSMODULEMGR", "-DINCL_DOSERRORS"};

const SampleCase kSampleCases[] = {
    {"WindowNoSwitch", "sample_window.c", {}},
    {"WindowWin", "sample_window.c", {"-DINCL_WIN"}},
    {"WindowPm", "sample_window.c", {"-DINCL_PM"}},
    {"WindowWinAndBase", "sample_window.c", {"-DINCL_WIN", "-DINCL_BASE"}},
    {"WindowFinerSwitchesOnly", "sample_window.c", kWindowSampleSwitches},
    {"DialogWinAndBase", "sample_dialog.c", {"-DINCL_WIN", "-DINCL_BASE"}},
    {"DialogPmAndDos", "sample_dialog.c", {"-DINCL_PM", "-DINCL_DOS"}},
    {"DialogFinerSwitches", "sample_dialog.c", kDialogSampleSwitches},
};

struct SampleParam {
    const SampleCase *c;
    const Language *lang;
};

std::vector<SampleParam> SampleParams() {
    std::vector<SampleParam> v;
    for (const SampleCase &c : kSampleCases)
        for (const Language &l : kLanguages) v.push_back({&c, &l});
    return v;
}

void PrintTo(const SampleParam &p, std::ostream *os) {
    *os << p.c->name << " as " << p.lang->name;
}

class SampleProgram : public testing::TestWithParam<SampleParam> {};

TEST_P(SampleProgram, Compiles) {
    const SampleParam &p = GetParam();
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    CompileResult r = CompileFile(std::string(PM_TEST_DATA_DIR) + p.c->file, *p.lang, p.c->defines,
                                  dir.path() + "/log");
    EXPECT_TRUE(r.ok) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Os2, SampleProgram, testing::ValuesIn(SampleParams()),
                         [](const testing::TestParamInfo<SampleParam> &param) {
                             return std::string(param.param.c->name) + "_" + param.param.lang->name;
                         });

// A sample's switches with one left out (replaced by another), and the names of what it then
// lacks: the compiler must stop at one of them, so the cases above show something.
struct MissingSwitchCase {
    const char *file;
    const char *leftOut;
    const char *instead;  // a switch set in its place, or nullptr
    std::vector<const char *> lacking;
};

const MissingSwitchCase kMissingSwitchCases[] = {
    {"sample_window.c", "-DINCL_WINDIALOGS", nullptr, {"WinMessageBox", "MB_"}},
    // With the default set and the window manager's switch, still no dialog manager.
    {"sample_dialog.c",
     "-DINCL_WINDIALOGS",
     "-DINCL_WINWINDOWMGR",
     {"WinDefDlgProc", "WinSendDlgItemMsg", "WinSetDlgItemText", "WinDismissDlg", "WinDlgBox",
      "DID_"}},
    {"sample_dialog.c", "-DINCL_WINLISTBOXES", nullptr, {"LM_", "LIT_", "LN_"}},
    {"sample_dialog.c", "-DINCL_DOSMODULEMGR", nullptr, {"DosLoadModule", "DosQueryProcAddr"}},
    {"sample_dialog.c", "-DINCL_WINSHELLDATA", nullptr, {"PrfOpenProfile", "PrfWrite"}},
};

TEST(SampleProgramChecks, FailWithoutTheSwitchOfWhatTheyUse) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (const MissingSwitchCase &c : kMissingSwitchCases) {
        const std::string file = c.file;
        std::vector<std::string> defines =
            file == "sample_window.c" ? kWindowSampleSwitches : kDialogSampleSwitches;
        defines.erase(std::remove(defines.begin(), defines.end(), c.leftOut), defines.end());
        ASSERT_EQ(
            defines.size() + 1,
            (file == "sample_window.c" ? kWindowSampleSwitches : kDialogSampleSwitches).size())
            << c.leftOut;
        if (c.instead) defines.push_back(c.instead);
        for (const Language &lang : kLanguages) {
            CompileResult r = CompileFile(std::string(PM_TEST_DATA_DIR) + file, lang, defines,
                                          dir.path() + "/log");
            EXPECT_FALSE(r.ok) << file << " as " << lang.name << " compiled without " << c.leftOut
                               << ":\n"
                               << r.output;
            bool named = false;
            for (const char *n : c.lacking) named = named || r.output.find(n) != std::string::npos;
            EXPECT_TRUE(named) << file << " without " << c.leftOut << ":\n" << r.output;
        }
    }
}

// The base types: their sizes and signedness in this LP64 build, what each pointer form points
// at, and the order of QMSG's fields.
struct TypeRow {
    const char *type;
    const char *size;  // an expression for sizeof(type)
    int sign;          // 1 signed, -1 unsigned, 0 not an integer
};

const TypeRow kTypes[] = {
    {"CHAR", "1", 0},
    {"UCHAR", "1", -1},
    {"BYTE", "1", -1},
    {"SHORT", "2", 1},
    {"USHORT", "2", -1},
    {"INT", "4", 1},
    {"UINT", "4", -1},
    {"LONG", "4", 1},
    {"ULONG", "4", -1},
    {"BOOL", "4", -1},
    {"BOOL32", "4", -1},
    {"APIRET", "4", -1},
    {"APIRET16", "2", -1},
    {"APIRET32", "4", -1},
    {"BOOL16", "2", -1},
    {"ERRORID", "4", -1},
    {"LHANDLE", "4", -1},
    {"SHANDLE", "2", -1},
    {"SEL", "2", -1},
    {"HWND", "4", -1},
    {"HMQ", "4", -1},
    {"HAB", "4", -1},
    {"HMODULE", "4", -1},
    {"HPOINTER", "4", -1},
    {"HPS", "4", -1},
    {"HDC", "4", -1},
    {"HRGN", "4", -1},
    {"HSWITCH", "4", -1},
    {"HINI", "4", -1},
    {"HACCEL", "4", -1},
    {"HENUM", "4", -1},
    {"HATOMTBL", "4", -1},
    {"HBITMAP", "4", -1},
    {"HFILE", "4", -1},
    {"HEV", "4", -1},
    {"HMTX", "4", -1},
    {"PID", "4", -1},
    {"TID", "4", -1},
    {"HMUX", "4", -1},
    {"HQUEUE", "4", -1},
    {"HPIPE", "4", -1},
    {"HMF", "4", -1},
    {"HPAL", "4", -1},
    {"HAPP", "4", -1},
    {"HSEM", "sizeof(void *)", 0},
    {"COLOR", "4", 0},
    {"PVOID", "sizeof(void *)", 0},
    {"MPARAM", "sizeof(void *)", 0},
    {"MRESULT", "sizeof(void *)", 0},
    {"PFN", "sizeof(void (*)(void))", 0},
    {"PFNWP", "sizeof(void (*)(void))", 0},
    {"FIXED", "4", 1},
    {"RGB", "3", 0},
    {"RGB2", "4", 0},
    {"POINTL", "8", 0},
    {"RECTL", "16", 0},
    {"SIZEL", "8", 0},
    {"POINTS", "4", 0},
    {"STR8", "8", 0},
    {"STR16", "16", 0},
    {"STR32", "32", 0},
    {"STR64", "64", 0},
};

// A pointer form and the type it points at.
const std::pair<const char *, const char *> kPointers[] = {
    {"PSZ", "char"},         {"PCSZ", "const char"},    {"PCH", "CHAR"},
    {"PCHAR", "CHAR"},       {"PUCHAR", "UCHAR"},       {"PBYTE", "BYTE"},
    {"PSHORT", "SHORT"},     {"PUSHORT", "USHORT"},     {"PINT", "INT"},
    {"PUINT", "UINT"},       {"PLONG", "LONG"},         {"PULONG", "ULONG"},
    {"PBOOL", "BOOL"},       {"PBOOL32", "BOOL32"},     {"PPVOID", "PVOID"},
    {"PPSZ", "PSZ"},         {"PSEL", "SEL"},           {"PERRORID", "ERRORID"},
    {"PMPARAM", "MPARAM"},   {"PMRESULT", "MRESULT"},   {"PPFN", "PFN"},
    {"PHWND", "HWND"},       {"PHMQ", "HMQ"},           {"PHAB", "HAB"},
    {"PHMODULE", "HMODULE"}, {"PHPOINTER", "HPOINTER"}, {"PHPS", "HPS"},
    {"PHDC", "HDC"},         {"PHRGN", "HRGN"},         {"PHSWITCH", "HSWITCH"},
    {"PHINI", "HINI"},       {"PHFILE", "HFILE"},       {"PHEV", "HEV"},
    {"PHMTX", "HMTX"},       {"PPID", "PID"},           {"PTID", "TID"},
    {"PPOINTL", "POINTL"},   {"PRECTL", "RECTL"},       {"PSIZEL", "SIZEL"},
    {"PCCH", "const CHAR"},  {"PCOLOR", "COLOR"},       {"PFIXED", "FIXED"},
    {"PRGB", "RGB"},         {"PRGB2", "RGB2"},         {"PFNWP", "FNWP"},
    {"PBOOL16", "BOOL16"},   {"PLHANDLE", "LHANDLE"},   {"PSHANDLE", "SHANDLE"},
    {"PHMUX", "HMUX"},       {"PHQUEUE", "HQUEUE"},     {"PHPIPE", "HPIPE"},
    {"PHMF", "HMF"},         {"PHPAL", "HPAL"},         {"PHAPP", "HAPP"},
    {"PHSEM", "HSEM"},       {"PPOINTS", "POINTS"},     {"PSTR8", "STR8"},
};

// The base definitions come without the default set; QMSG is checked after the message
// manager's switch is added and <os2.h> included again.
std::string TypesSource() {
    std::string s = "#define INCL_NOCOMMON\n#include <os2.h>\n#include <stddef.h>\n\n";
    int n = 0;
    for (const TypeRow &t : kTypes) {
        std::string i = std::to_string(n++);
        s += "typedef char pm_size_" + i + "[(sizeof(" + t.type + ") == " + t.size +
             ") ? 1 : -1];\n";
        // (T)-1 is above (T)0 only where T is unsigned (compared without a "< 0" that the
        // compilers would call always false).
        if (t.sign != 0)
            s += "typedef char pm_sign_" + i + "[(((" + t.type + ")-1 > (" + t.type +
                 ")0) == " + (t.sign < 0 ? "1" : "0") + ") ? 1 : -1];\n";
    }
    // Returning a pointer to the pointee as the pointer form compiles only where the types
    // are the same (C warns of a different pointee, C++ refuses it).
    for (const auto &[ptr, pointee] : kPointers) {
        std::string i = std::to_string(n++);
        s += std::string(ptr) + " pm_ptr_" + i + "(" + pointee + " *p);\n" + ptr + " pm_ptr_" + i +
             "(" + pointee + " *p) { return p; }\n";
    }
    // A window procedure of the documented shape is a PFNWP.
    s += "PFNWP pm_wndproc(MRESULT(EXPENTRY *p)(HWND, ULONG, MPARAM, MPARAM));\n"
         "PFNWP pm_wndproc(MRESULT(EXPENTRY *p)(HWND, ULONG, MPARAM, MPARAM)) { return p; }\n";
    // The word and byte macros, fixed-point numbers, error ids and field offsets.
    s += "typedef char pm_macros[(MAKEULONG(0x1234, 0x5678) == 0x56781234UL && "
         "MAKELONG(1, 0xffff) < 0 && MAKEUSHORT(0x12, 0x34) == 0x3412 && MAKESHORT(0, 0x80) < 0 "
         "&& LOUSHORT(0x56781234UL) == 0x1234 && HIUSHORT(0x56781234UL) == 0x5678 && "
         "LOUCHAR(0x3412) == 0x12 && HIUCHAR(0x3412) == 0x34 && LOBYTE(0x3412) == 0x12 && "
         "HIBYTE(0x3412) == 0x34 && MAKEFIXED(3, 0x8000) == 0x38000L && "
         "FIXEDINT(MAKEFIXED(-2, 0)) == -2 && FIXEDFRAC(MAKEFIXED(1, 0x4000)) == 0x4000 && "
         "MAKEERRORID(SEVERITY_ERROR, 0x1001) == 0x81001UL && ERRORIDERROR(0x81001UL) == 0x1001 "
         "&& ERRORIDSEV(0x81001UL) == SEVERITY_ERROR && FIELDOFFSET(RECTL, yTop) == 12) ? 1 : "
         "-1];\n";
    s += "\n#define INCL_WINMESSAGEMGR\n#include <os2.h>\n";
    s += "typedef char pm_qmsg_order[(offsetof(QMSG, hwnd) == 0 && "
         "offsetof(QMSG, msg) > offsetof(QMSG, hwnd) && offsetof(QMSG, mp1) > offsetof(QMSG, msg) "
         "&& offsetof(QMSG, mp2) > offsetof(QMSG, mp1) && offsetof(QMSG, time) > offsetof(QMSG, "
         "mp2) && offsetof(QMSG, ptl) > offsetof(QMSG, time) && offsetof(QMSG, reserved) > "
         "offsetof(QMSG, ptl)) ? 1 : -1];\n";
    s += "typedef char pm_null[(NULLHANDLE == 0 && NO_ERROR == 0 && TRUE == 1 && FALSE == 0) ? 1 "
         ": -1];\n";
    return s;
}

TEST(BaseTypes, HaveTheirLp64SizesSignsAndPointees) {
    for (const Language &lang : kLanguages) {
        CompileResult r = CompileText(TypesSource(), lang);
        EXPECT_TRUE(r.ok) << lang.name << ":\n" << r.output;
    }
}

// Calls with the platform's documented prototypes: each is assigned to a pointer of exactly
// that type, which C (incompatible pointer types) and C++ refuse for any other.
const std::pair<const char *, const char *> kPrototypes[] = {
    {"WinCreateStdWindow",
     "HWND (APIENTRY *)(HWND, ULONG, PULONG, PCSZ, PCSZ, ULONG, HMODULE, ULONG, PHWND)"},
    {"WinMessageBox", "ULONG (APIENTRY *)(HWND, HWND, PCSZ, PCSZ, ULONG, ULONG)"},
    {"WinInitialize", "HAB (APIENTRY *)(ULONG)"},
    {"WinCreateMsgQueue", "HMQ (APIENTRY *)(HAB, LONG)"},
    {"WinRegisterClass", "BOOL (APIENTRY *)(HAB, PCSZ, PFNWP, ULONG, ULONG)"},
    {"WinCreateWindow",
     "HWND (APIENTRY *)(HWND, PCSZ, PCSZ, ULONG, LONG, LONG, LONG, LONG, HWND, "
     "HWND, ULONG, PVOID, PVOID)"},
    {"WinGetMsg", "BOOL (APIENTRY *)(HAB, PQMSG, HWND, ULONG, ULONG)"},
    {"WinDispatchMsg", "MRESULT (APIENTRY *)(HAB, PQMSG)"},
    {"WinDefWindowProc", "MRESULT (APIENTRY *)(HWND, ULONG, MPARAM, MPARAM)"},
    {"WinSendMsg", "MRESULT (APIENTRY *)(HWND, ULONG, MPARAM, MPARAM)"},
    {"WinPostMsg", "BOOL (APIENTRY *)(HWND, ULONG, MPARAM, MPARAM)"},
    {"WinBeginPaint", "HPS (APIENTRY *)(HWND, HPS, PRECTL)"},
    {"DosExit", "VOID (APIENTRY *)(ULONG, ULONG)"},
    {"WinDrawText", "LONG (APIENTRY *)(HPS, LONG, PCCH, PRECTL, LONG, LONG, ULONG)"},
    {"GpiCharStringAt", "LONG (APIENTRY *)(HPS, PPOINTL, LONG, PCCH)"},
    {"WinDlgBox", "ULONG (APIENTRY *)(HWND, HWND, PFNWP, HMODULE, ULONG, PVOID)"},
    {"WinSetHook", "BOOL (APIENTRY *)(HAB, HMQ, LONG, PFN, HMODULE)"},
    {"WinStartTimer", "ULONG (APIENTRY *)(HAB, HWND, ULONG, ULONG)"},
    {"DosLoadModule", "APIRET (APIENTRY *)(PSZ, ULONG, PCSZ, PHMODULE)"},
    {"DosQueryProcAddr", "APIRET (APIENTRY *)(HMODULE, ULONG, PCSZ, PPFN)"},
};

TEST(DocumentedCalls, HaveThePlatformsPrototypes) {
    std::string s = "#define INCL_WIN\n#define INCL_DOS\n#include <os2.h>\n\n";
    int n = 0;
    for (const auto &[name, type] : kPrototypes) {
        std::string i = std::to_string(n++);
        std::string t = type;
        size_t star = t.find("*)");
        s += "typedef " + t.insert(star + 1, " pm_type_" + i) + ";\n";
        s += "pm_type_" + i + " pm_proto_" + i + "(void);\npm_type_" + i + " pm_proto_" + i +
             "(void) { return " + name + "; }\n";
    }
    for (const Language &lang : kLanguages) {
        CompileResult r = CompileText(s, lang);
        EXPECT_TRUE(r.ok) << lang.name << ":\n" << r.output;
    }
}

// The public headers, each path relative to the include folder (its tests/ left out).
std::vector<std::string> PublicHeaders() {
    std::vector<std::string> v;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(PM_TEST_INCLUDE_DIR)) {
        if (!e.is_regular_file() || e.path().extension() != ".h") continue;
        std::string rel = fs::relative(e.path(), PM_TEST_INCLUDE_DIR).string();
        if (rel.rfind("tests/", 0) != 0) v.push_back(rel);
    }
    std::sort(v.begin(), v.end());
    return v;
}

TEST(PublicHeaders, AreNamedInLowerCase) {
    std::vector<std::string> headers = PublicHeaders();
    ASSERT_GT(headers.size(), 1u);
    for (const std::string &h : headers)
        for (char c : h) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << h;
}

// Every header compiles as the first and only one a source includes, and included twice (its
// guard, or for os2.h its parts' guards, keeps the second time empty), in every language.
TEST(PublicHeaders, CompileOnTheirOwn) {
    std::vector<std::string> headers = PublicHeaders();
    ASSERT_GT(headers.size(), 1u);
    for (const Language &lang : kLanguages)
        for (const std::string &h : headers) {
            CompileResult r = CompileText(
                "#include <" + h + ">\n#include <" + h + ">\ntypedef int pm_unit;\n", lang);
            EXPECT_TRUE(r.ok) << h << " as " << lang.name << ":\n" << r.output;
        }
}

// Each constant is defined once, in one header: no name is #defined twice.
TEST(PublicHeaders, DefineEachNameOnce) {
    std::map<std::string, std::string> where;
    for (const std::string &h : PublicHeaders()) {
        std::ifstream in(fs::path(PM_TEST_INCLUDE_DIR) / h);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::istringstream words(line);
            std::string hash, name;
            words >> hash >> name;
            if (hash != "#define") continue;
            name = name.substr(0, name.find('('));
            // The C linkage words differ between C and C++ by design.
            if (name.rfind("PM_EXTERN_C", 0) == 0 || name.rfind("PM_BEGIN_DECLS", 0) == 0 ||
                name.rfind("PM_END_DECLS", 0) == 0)
                continue;
            std::string here = h + ":" + std::to_string(lineNo);
            auto [it, inserted] = where.emplace(name, here);
            EXPECT_TRUE(inserted) << name << " is defined at " << it->second << " and " << here;
        }
    }
    EXPECT_GT(where.size(), 1000u);
}

}  // namespace
