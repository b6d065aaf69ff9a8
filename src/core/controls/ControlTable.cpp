/*
 * Expands controls.def into a constant table that the rest of the program reads by enumerator or
 * by name. The Ctl enumeration comes from the same list in the same order, so an enumerator's
 * number is its row.
 */
#include "ControlTable.h"

#include <QHash>

namespace {
constexpr std::array<ControlDef, ControlCount> kTable = {{
#define CONTROL(Name, Kind, Min, Max, Def, Key) {#Name, ControlKind::Kind, Min, Max, Def, 0, "", Key},
#define RADIO(Name, Group, Def, Key) {#Name, ControlKind::Radio, 0, 1, Def, Group, "", Key},
#define TEXT(Name, Def, Key) {#Name, ControlKind::Text, 0, 0, 0, 0, Def, Key},
#define LABEL(Name) {#Name, ControlKind::Label, 0, 0, 0, 0, "", ""},
#include "controls.def"
#undef CONTROL
#undef RADIO
#undef TEXT
#undef LABEL
}};
} // namespace

const std::array<ControlDef, ControlCount>& ControlTable() { return kTable; }

// Ctl::Count is not a control and would index one past the end.
const ControlDef& ControlInfo(Ctl id) { return kTable[static_cast<size_t>(id)]; }

std::optional<Ctl> ControlByName(const QString& name)
{
    // Built on the first call and then kept; it maps each name to its row number.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < ControlCount; ++i)
            h.insert(QString::fromLatin1(kTable[i].name), i);
        return h;
    }();
    auto it = index.constFind(name);
    if (it == index.constEnd())
        return std::nullopt;
    return static_cast<Ctl>(*it);
}

bool IsTextKind(ControlKind kind) { return kind == ControlKind::Text || kind == ControlKind::Label; }
