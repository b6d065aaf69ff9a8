#pragma once
// The main window's keyboard table: what a key press does, given the modifier set (compared
// for equality: Ctrl means Ctrl alone), the active tab and whether the edit panel shows.

#include <QList>

enum class ShellTab { Viewer, Mask, Other };

enum class KeyAction {
    MaskUndo,       // Ctrl+Z on the mask tab
    ViewerUndo,     // Ctrl+Z on the viewer tab
    Eraser,         // Shift: the mask pen erases
    OpenPicture,    // Ctrl+O
    PrintPicture,   // Ctrl+P
    SavePicture,    // Ctrl+S
    CtrlSelecting,  // any key with Ctrl alone: rectangular selection in the viewer
    ShowFactBox,    // Alt while the edit panel shows
    HideFactBox,    // any other key
};

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// `key` is a Qt key code (Qt::Key_Z...); `key` may be a modifier key itself.
QList<KeyAction> KeyDownActions(int key, KeyModifiers mods, ShellTab tab, bool editPanelShown);
