#pragma once
// The state of editing a finished Lexait: redraw guard, the word under the mouse, the edit
// panel, and the viewer's undo steps.

#include <QImage>
#include <QString>
#include <cstdint>
#include <deque>

struct ViewerUndoStep {
    QImage picture;    // the viewer's picture before the change
    QString caption;   // the word the change added
    int placedCount = 0;
    // A recolouring: the word and its colour before (0: the step added a word).
    int recolouredWord = 0;
    std::uint32_t previousColour = 0;
};

struct EditState {
    bool RedrawBusy = false;
    int SelectedWord = 0;
    bool EditPanelShown = false;
    std::deque<ViewerUndoStep> UndoSteps; // newest last
    static constexpr int UndoLimit = 10;
};
