#pragma once
// The Interactive tab: typed words, the fly-in settings, the automatic mode with its queue,
// and the place where the growing cloud is shown.

#include <QWidget>

class Session;
class UiTexts;

struct InteractiveTab {
    QWidget* page = nullptr;
    QWidget* viewArea = nullptr; // the animation view moves here while the tab is shown
};

InteractiveTab BuildInteractiveTab(Session& s, UiTexts& texts);
