#pragma once
// The Text morphing tab: the list of texts with the shown text and its summary, how the
// characters travel, the timing and the swapping range, and the place where the morph plays.

#include <QWidget>

class Session;
class UiTexts;

struct MorphTab {
    QWidget* page = nullptr;
    QWidget* viewArea = nullptr; // the animation view moves here while the tab is shown
};

MorphTab BuildMorphTab(Session& s, UiTexts& texts);
