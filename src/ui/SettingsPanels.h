#pragma once
// The panels of the settings groups (shape, colours, picture, animation, advanced, curves,
// supersize files and preferences; the educational ones are in EducationalPanels). Each lives
// on its home tab and is moved into the floating window when its button is pressed.

#include <QHash>
#include <QString>

class QWidget;
class UiTexts;

// Makes every panel as a child of `home`, named after its panel (DockShape, ...).
QHash<QString, QWidget*> BuildSettingsPanels(QWidget* home, UiTexts& texts);
// The text settings of the tool panel (amount, case, minimum word length, exclusion list).
QWidget* BuildTextSettings(QWidget* parent, UiTexts& texts);
