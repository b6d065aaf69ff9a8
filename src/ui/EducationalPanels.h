#pragma once
// The panels of the educational mode: the pupils' shape, colour and text panels, the
// administrator's panel, and the educational panel of the tool panel that holds the first
// three in its tabs with the "Surprise!" button.

#include <QHash>
#include <QString>

class QListWidget;
class QTabWidget;
class QWidget;
class Session;
class UiTexts;

// DockEduShape, DockEduColor, DockEduText and DockEduAdmin, children of `home`.
QList<QWidget*> BuildEducationalPanels(QWidget* home, Session& s, UiTexts& texts);

struct EduTabParts {
    QWidget* tab = nullptr;           // EduTab
    QTabWidget* pages = nullptr;      // EduPageControl
};
// The educational panel; the shape, colour and text panels move into its tabs.
EduTabParts BuildEduTab(QWidget* parent, const QHash<QString, QWidget*>& panels, UiTexts& texts);

// A thumbnail list without captions.
void FillThumbnails(QListWidget* list, const QStringList& files);
