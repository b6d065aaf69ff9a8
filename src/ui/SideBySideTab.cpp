/*
 * Builds a tab in two steps: NewSideBySideTab makes the empty frame, the caller fills `settings`,
 * and FinishSideBySideTab puts that column into the scroll area. The page has no parent until the
 * caller places it.
 */
#include "SideBySideTab.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

SideBySideTab NewSideBySideTab(const char* pageName, const char* settingsName, const char* viewAreaName)
{
    SideBySideTab tab;
    tab.page = new QWidget;
    tab.page->setObjectName(QString::fromLatin1(pageName));
    auto* h = new QHBoxLayout(tab.page);
    h->setContentsMargins(4, 4, 4, 4);
    tab.settings = new QWidget(tab.page);
    tab.settings->setObjectName(QString::fromLatin1(settingsName));
    tab.settings->setMaximumWidth(390);
    tab.scroll = new QScrollArea(tab.page);
    tab.scroll->setWidgetResizable(true);
    tab.scroll->setFrameShape(QFrame::NoFrame);
    tab.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.scroll->setMaximumWidth(420);
    h->addWidget(tab.scroll);
    tab.viewArea = new QWidget(tab.page);
    tab.viewArea->setObjectName(QString::fromLatin1(viewAreaName));
    auto* v = new QVBoxLayout(tab.viewArea);
    v->setContentsMargins(0, 0, 0, 0);
    h->addWidget(tab.viewArea, 1);
    return tab;
}

void FinishSideBySideTab(const SideBySideTab& tab)
{
    tab.scroll->setWidget(tab.settings);
    // The horizontal scroll bar is off, so a narrower area would cut rows. A column hint of 350
    // and a scroll bar of 15 give 365.
    tab.scroll->setMinimumWidth(tab.settings->sizeHint().width() + tab.scroll->verticalScrollBar()->sizeHint().width());
}
