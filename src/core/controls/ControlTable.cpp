/*
 * Builds one constant table of control definitions by expanding controls.def and answers questions
 * about it by id, name, kind and group. The Ctl values come from the same list in the same order,
 * so a control's number is its row; BUTTON expands to nothing in both, which keeps them in step.
 */
#include "ControlTable.h"

#include <QHash>

namespace {
using enum ControlGroup;
constexpr std::array<ControlDef, ControlCount> kTable = {{
#define CONTROL(Name, Kind, Min, Max, Def, Key, Tip, Groups, Handler) \
    {#Name, ControlKind::Kind, Min, Max, Def, 0, "", Key, Tip, unsigned(Groups)},
#define RADIO(Name, RadioGroup, Def, Key, Tip, Groups, Handler) \
    {#Name, ControlKind::Radio, 0, 1, Def, RadioGroup, "", Key, Tip, unsigned(Groups)},
#define TEXT(Name, Def, Key, Tip, Groups, Handler) {#Name, ControlKind::Text, 0, 0, 0, 0, Def, Key, Tip, unsigned(Groups)},
#define LABEL(Name, Tip, Groups) {#Name, ControlKind::Label, 0, 0, 0, 0, "", "", Tip, unsigned(Groups)},
#define VALUE_LABEL(Name, Control, Format, Text, Tip, Groups) \
    {#Name, ControlKind::Label, 0, 0, 0, 0, "", "", Tip, unsigned(Groups)},
#define BUTTON(Name, Tip)
#include "controls.def"
}};
} // namespace

const std::array<ControlDef, ControlCount>& ControlTable() { return kTable; }

// Ctl::Count is not a valid id here: it would index one past the last row.
const ControlDef& ControlInfo(Ctl id) { return kTable[static_cast<size_t>(id)]; }

std::optional<Ctl> ControlByName(const QString& name)
{
    // Made at the first lookup and kept for later ones; names match exactly, case included.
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

// NoGroup has no bits, so no control is ever in it.
bool InGroup(Ctl id, ControlGroup group) { return (ControlInfo(id).groups & unsigned(group)) != 0; }

std::vector<Ctl> ControlsIn(ControlGroup group)
{
    std::vector<Ctl> ids;
    for (int i = 0; i < ControlCount; ++i)
        if (InGroup(Ctl(i), group))
            ids.push_back(Ctl(i));
    return ids;
}
