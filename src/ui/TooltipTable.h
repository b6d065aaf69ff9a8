#pragma once
// Which [tooltips] text belongs to which widget (by objectName): the Tooltip column of the
// control table, for the controls and for the buttons outside the form model.

#include <array>
#include <cstddef>

struct TooltipKey { const char* objectName; int key; };

namespace tooltip_table {

// every row of the table, with or without a tooltip (key 0)
inline constexpr TooltipKey kRows[] = {
#define CONTROL(Name, Kind, Min, Max, Def, Key, Tip, Groups, Handler) {#Name, Tip},
#define RADIO(Name, RadioGroup, Def, Key, Tip, Groups, Handler) {#Name, Tip},
#define TEXT(Name, Def, Key, Tip, Groups, Handler) {#Name, Tip},
#define LABEL(Name, Tip, Groups) {#Name, Tip},
#define VALUE_LABEL(Name, Control, Format, Text, Tip, Groups) {#Name, Tip},
#define BUTTON(Name, Tip) {#Name, Tip},
#include "controls/controls.def"
};

constexpr std::size_t WithTooltip()
{
    std::size_t n = 0;
    for (const TooltipKey& r : kRows)
        n += r.key != 0 ? 1 : 0;
    return n;
}

constexpr std::array<TooltipKey, WithTooltip()> Keys()
{
    std::array<TooltipKey, WithTooltip()> keys{};
    std::size_t n = 0;
    for (const TooltipKey& r : kRows)
        if (r.key != 0)
            keys[n++] = r;
    return keys;
}

} // namespace tooltip_table

// The widgets that have a tooltip and the key of their text.
inline constexpr auto TooltipKeys = tooltip_table::Keys();
