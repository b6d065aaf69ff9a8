#pragma once
// The control table in code form: the Ctl enumeration and one ControlDef per control,
// both generated from controls.def.

#include <QString>
#include <array>
#include <optional>

enum class ControlKind { Check, Switch, Radio, Position, Index, Colour, Hue, Spin, Text, Label };

enum class Ctl : int {
#define CONTROL(Name, Kind, Min, Max, Def, Key) Name,
#define RADIO(Name, Group, Def, Key) Name,
#define TEXT(Name, Def, Key) Name,
#define LABEL(Name) Name,
#include "controls.def"
#undef CONTROL
#undef RADIO
#undef TEXT
#undef LABEL
    Count
};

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
};

const std::array<ControlDef, ControlCount>& ControlTable();
const ControlDef& ControlInfo(Ctl id);
std::optional<Ctl> ControlByName(const QString& name);
bool IsTextKind(ControlKind kind);
