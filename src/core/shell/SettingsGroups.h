#pragma once
// The settings groups the floating window shows one at a time: which button or menu item
// opens which panel, the panel's home tab, and where the window's caption comes from.

#include <QString>

struct SettingsGroup {
    int index;
    const char* opener;     // objectName of the button or menu item
    const char* panel;      // objectName of the group's panel
    const char* homeTab;    // where the panel lives while it is not shown
    bool captionFromPanel;  // the window takes the panel's caption, else the opener's
};

inline constexpr SettingsGroup SettingsGroups[] = {
    {0, "ShapeBtn", "DockShape", "TabShape", false},
    {1, "ColorBtn", "DockColor", "TabColor", false},
    {2, "PictureBtn", "DockPict", "TabPict", false},
    {3, "VideoBtn", "DockVid", "TabVid", true},
    {4, "ExtraBtn", "DockXtra", "TabXtra", false},
    {5, "BendBtn", "DockBend", "TabBend", false},
    {6, "SuperBtn", "DockSuper", "TabSuper", true},
    {7, "ShapeEduBtn", "DockEduShape", "TabEduShape", false},
    {8, "ColorEduBtn", "DockEduColor", "TabEduColor", false},
    {9, "TextEduBtn", "DockEduText", "TabEduText", false},
    {10, "PrefsBtn", "PrefPanel", "TabPrefs", true},
    {11, "EduMgtBtn", "DockEduAdmin", "TabEduAdmin", true},
};

// The group opened by a button or menu item; nullptr for anything else.
const SettingsGroup* GroupForOpener(const QString& objectName);
// The floating window's caption: the opener's or the panel's caption, as the table says.
QString FloatingCaption(const SettingsGroup& group, const QString& openerCaption, const QString& panelCaption);
