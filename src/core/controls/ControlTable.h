#pragma once
// The control table in code form: the Ctl enumeration and one ControlDef per control,
// both generated from controls.def.

#include <QString>
#include <array>
#include <optional>
#include <vector>

enum class ControlKind { Check, Switch, Radio, Position, Index, Colour, Hue, Spin, Text, Label };

enum class Ctl : int {
#define CONTROL(Name, ...) Name,
#define RADIO(Name, ...) Name,
#define TEXT(Name, ...) Name,
#define LABEL(Name, ...) Name,
#define VALUE_LABEL(Name, ...) Name,
#define BUTTON(Name, ...)
#include "controls.def"
    Count
};

// The sets a control can belong to (the Groups column of the table).
enum class ControlGroup : unsigned {
    NoGroup = 0,
    PlayLocked = 1u << 0,   // locked while an animation plays or records
    ProgramState = 1u << 1, // follows the program, not the user's settings: a mode never gives an
                            // old value back, it would show what is no longer so
    EduOwn = 1u << 2,       // the educational mode's own controls
    Preview = 1u << 3,      // pictures a mode keeps and puts back with its controls
};
constexpr ControlGroup operator|(ControlGroup a, ControlGroup b)
{
    return ControlGroup(unsigned(a) | unsigned(b));
}

constexpr int ControlCount = static_cast<int>(Ctl::Count);

struct ControlDef {
    const char* name;
    ControlKind kind;
    int minimum;
    int maximum;
    int defaultValue;
    int radioGroup;          // 0 when the control is not a radio button
    const char* defaultText; // texts only
    const char* projectKey;  // "" when not stored in a project
    int tooltip;             // the key of its [tooltips] text, 0 for none
    unsigned groups;         // ControlGroup bits
};

const std::array<ControlDef, ControlCount>& ControlTable();
const ControlDef& ControlInfo(Ctl id);
std::optional<Ctl> ControlByName(const QString& name);
bool IsTextKind(ControlKind kind);

bool InGroup(Ctl id, ControlGroup group);
// The controls of a group, in the order of the table.
std::vector<Ctl> ControlsIn(ControlGroup group);
