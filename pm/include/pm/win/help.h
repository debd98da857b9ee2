/* The help manager's messages. INCL_WINHELP. */
#ifndef PM_WIN_HELP_H
#define PM_WIN_HELP_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* Help manager messages. */
#define HM_DISMISS_WINDOW             0x0221
#define HM_DISPLAY_HELP               0x0222
#define HM_EXT_HELP                   0x0223
#define HM_SET_ACTIVE_WINDOW          0x0224
#define HM_LOAD_HELP_TABLE            0x0225
#define HM_CREATE_HELP_TABLE          0x0226
#define HM_SET_HELP_WINDOW_TITLE      0x0227
#define HM_SET_SHOW_PANEL_ID          0x0228
#define HM_REPLACE_HELP_FOR_HELP      0x0229
#define HM_HELP_INDEX                 0x022A
#define HM_HELP_CONTENTS              0x022B
#define HM_KEYS_HELP                  0x022C
#define HM_SET_HELP_LIBRARY_NAME      0x022D
#define HM_ERROR                      0x022E
#define HM_HELPSUBITEM_NOT_FOUND      0x022F
#define HM_QUERY_KEYS_HELP            0x0230
#define HM_TUTORIAL                   0x0231
#define HM_EXT_HELP_UNDEFINED         0x0232
#define HM_ACTIONBAR_COMMAND          0x0233
#define HM_INFORM                     0x0234
#define HM_SET_OBJCOM_WINDOW          0x0238
#define HM_UPDATE_OBJCOM_WINDOW_CHAIN 0x0239
#define HM_QUERY_DDF_DATA             0x023A
#define HM_INVALIDATE_DDF_DATA        0x023B
#define HM_QUERY                      0x023C
#define HM_SET_COVERPAGE_SIZE         0x023D
#define HM_NOTIFY                     0x0242
#define HM_SET_USERDATA               0x0243
#define HM_CONTROL                    0x0244

#endif
