#pragma once
// A tab with its settings in a scrolling column on the left and a view area on the right (the
// animation view moves into the view area while the tab is shown).

#include <QWidget>

class QScrollArea;

struct SideBySideTab {
    QWidget* page = nullptr;
    QWidget* settings = nullptr; // fill this column, then FinishSideBySideTab
    QWidget* viewArea = nullptr;
    QScrollArea* scroll = nullptr;
};

SideBySideTab NewSideBySideTab(const char* pageName, const char* settingsName, const char* viewAreaName);
// Puts the filled column into its scroll area, as wide as its widest row.
void FinishSideBySideTab(const SideBySideTab& tab);
