// Ids of the resource strings that profile texts are read and written with: the field
// separator, the writer's formats, and the keywords and keyword values.
#ifndef TRAVEX_PROFILE_STRINGS_H
#define TRAVEX_PROFILE_STRINGS_H

#define IDS_FIELDSEPARATOR 30  // its first character separates fields

// Writer formats.
#define IDS_FMT_FIRSTLINE 31     // (int 1, int 10, "\n")
#define IDS_FMT_POSITIONHEAD 32  // ("\n", "\n\n")
#define IDS_FMT_SETTINGSHEAD 33  // ("\n", "\n\n")
#define IDS_FMT_COLORHEAD 34     // ("\n", "\n\n")
#define IDS_FMT_GROUPHEAD 35     // ("\n", "\n\n")
#define IDS_FMT_INCLUDEHEAD 36   // ("\n", "\n\n")
#define IDS_FMT_TRIGGERHEAD 37   // ("\n", "\n")
#define IDS_FMT_LASTLINE 40      // ("\n", "\n")
#define IDS_FMT_NUMBER 41        // (keyword, long value, "\n")
#define IDS_FMT_WORD 42          // (keyword, value word, "\n")
#define IDS_FMT_FONT 43          // (keyword, "\"", font name, "\"", "\n")
#define IDS_FMT_COLOR 44         // (keyword, int slot 1-8, colour name, "\n")
#define IDS_FMT_DEFINE 45        // (keyword, name, unsigned long number, "\n")
#define IDS_FMT_DEFINECOLOR 46   // (keyword, name, unsigned long number, int colour 1-8, "\n")
#define IDS_FMT_INCLUDE 47       // (keyword, name, "\n")
#define IDS_FMT_GROUP 48         // ("\n", keyword, name, int colour 1-8, "\n\n")
#define IDS_FMT_TRIGGER 49       // (keyword, name, trigger value text)

// Keywords, compared without regard to case.
#define IDS_KW_FRAMEX 50
#define IDS_KW_FRAMEY 51
#define IDS_KW_FRAMECX 52
#define IDS_KW_FRAMECY 53
#define IDS_KW_TARGETMODE 54
#define IDS_KW_FREEZESTATE 57
#define IDS_KW_FONT 58
#define IDS_KW_COLOR 59    // "Color"
#define IDS_KW_DEFINE 60   // "Define"
#define IDS_KW_GROUP 61    // "Group"
#define IDS_KW_INCLUDE 62  // "Include"
#define IDS_KW_EXCLUDE 63  // "Exclude"
#define IDS_KW_COMMENT1 64
#define IDS_KW_COMMENT2 65
#define IDS_KW_TRIGGER 66

// Keyword values, compared exactly.
#define IDS_VAL_WINDOW 55  // monitor a window
#define IDS_VAL_QUEUE 56   // monitor a message queue
#define IDS_VAL_THAW 67    // the list runs; thaw trigger
#define IDS_VAL_FREEZE 68  // the list is frozen; freeze trigger
#define IDS_VAL_ALL 69     // "All"

#endif
