// The measures of the menu's look, shared by its layout and its drawing: margins, the room
// for check marks and cascade arrows, and the item heights that follow from the font.
#pragma once

#include "controls/menu_window.h"

namespace pm::menu {

constexpr LONG kBorder = 2;       // the raised edge of pull-downs and pop-ups
constexpr LONG kCheckArea = 18;   // left of an item's text: its check mark
constexpr LONG kArrowArea = 18;   // right of it: the cascade arrow
constexpr LONG kAccelGap = 20;    // between the text and its accelerator text
constexpr LONG kItemPadding = 3;  // above and below the text of an item
constexpr LONG kSeparatorHeight = 8;
constexpr LONG kColumnGap = 6;   // before a column that MIS_BREAKSEPARATOR starts
constexpr LONG kBarMargin = 2;   // left of the first item of a row of the action bar
constexpr LONG kBarPadding = 8;  // left and right of an action bar item's text

struct MenuMetrics {
    LONG ascender = 0, descender = 0;
    LONG itemHeight = 0;  // a text item of a pull-down
    LONG rowHeight = 0;   // a row of an action bar
};
// The measures that follow from the font of a presentation space of the menu.
MenuMetrics MetricsOf(HPS hps);

}  // namespace pm::menu
