/*
 * Turns one key press into a list of actions, worked out from the arguments alone; several can
 * apply at once.
 */
#include "ShellKeys.h"

#include <Qt>

QList<KeyAction> KeyDownActions(int key, KeyModifiers mods, ShellTab tab, bool editPanelShown)
{
    QList<KeyAction> actions;
    const bool ctrlAlone = mods.ctrl && !mods.shift && !mods.alt;
    const bool shiftAlone = mods.shift && !mods.ctrl && !mods.alt;
    const bool altAlone = mods.alt && !mods.ctrl && !mods.shift;
    if (ctrlAlone && key == Qt::Key_Z) {
        if (tab == ShellTab::Mask)
            actions << KeyAction::MaskUndo;
        else if (tab == ShellTab::Viewer)
            actions << KeyAction::ViewerUndo;
    }
    // The key itself is not tested, so Shift alone and Shift with a letter both give Eraser.
    if (shiftAlone)
        actions << KeyAction::Eraser;
    if (ctrlAlone) {
        if (key == Qt::Key_O)
            actions << KeyAction::OpenPicture;
        else if (key == Qt::Key_P)
            actions << KeyAction::PrintPicture;
        else if (key == Qt::Key_S)
            actions << KeyAction::SavePicture;
        actions << KeyAction::CtrlSelecting;
    }
    // One of the two is always added, so the list is never empty. Ctrl+Z on the viewer tab gives
    // ViewerUndo, CtrlSelecting, HideFactBox.
    if (editPanelShown && altAlone)
        actions << KeyAction::ShowFactBox;
    else
        actions << KeyAction::HideFactBox;
    return actions;
}
