/*
 * Builds a settings column beside a view area and hands back both the page and that area. The
 * fields are laid out from top to bottom in three groups, the two grids show tables kept in the
 * session's form, and the buttons call functions that work on the session. The main window puts
 * the page in its tab control and later moves its animation view into the area, so the session has
 * to outlive the page.
 */
#include "InteractiveTab.h"

#include "GridView.h"
#include "PanelBuilder.h"
#include "SideBySideTab.h"
#include "interactive/AutoPlacement.h"
#include "interactive/GrowthRecording.h"
#include "interactive/WordGrowth.h"
#include "session/Session.h"

#include <QLineEdit>
#include <QPushButton>

InteractiveTab BuildInteractiveTab(Session& s, UiTexts& texts)
{
    const SideBySideTab side = NewSideBySideTab("TabPro", "ProSettingsPanel", "ProViewArea");
    InteractiveTab tab{side.page, side.viewArea};
    QWidget* settings = side.settings;
    PanelBuilder b(settings, texts);

    b.group("ProGetWordsGroup", 304);
    b.beginRow();
    QLineEdit* edit = b.edit(Ctl::ProWordEdit);
    edit->setPlaceholderText(s.itext(Ui::TypeYourNewWordHere));
    QPushButton* add = b.button("ProAddBtn", 314);
    b.endRow();
    // The four numbers belong to the columns that ApplyLayoutTexts heads nr., word, size and x,
    // and add up to 1.
    auto* added = new GridView(&s.form.ProAddGrid, {0.10, 0.65, 0.15, 0.10}, settings);
    added->setObjectName(QStringLiteral("ProAddGridView"));
    added->setMinimumHeight(110);
    b.widget(added);

    b.group("ProWordGroup", 305);
    b.combo(Ctl::ProAddCombo, 302);
    b.bar(Ctl::ProSpeedBar, Ctl::Label42);
    b.radio(Ctl::RBProDyn1, 306);
    b.radio(Ctl::RBProDyn2, 307);
    b.colour(Ctl::ProColShape, 303);
    b.check(Ctl::CBAutoLarge, 308);

    b.group("ProAutoGroup", 312);
    b.check(Ctl::SWAutoPlace, 342);
    b.bar(Ctl::ProFreqBar, Ctl::Label46);
    b.bar(Ctl::MaxPlacedBar, Ctl::Label41);
    b.bar(Ctl::MaxMissedBar, Ctl::Label48);
    auto* queue = new GridView(&s.form.ProPreGrid, {0.10, 0.65, 0.15, 0.10}, settings);
    queue->setObjectName(QStringLiteral("ProPreGridView"));
    queue->setMinimumHeight(140);
    b.widget(queue);
    b.beginRow();
    auto* reset = new QPushButton(settings);
    reset->setObjectName(QStringLiteral("ProResetBtn"));
    b.widget(reset);
    QPushButton* record = b.button("ProRecBtn", 284);
    b.endRow();

    FinishSideBySideTab(side);

    // The word is read from the form when the handler runs, so the button and the Return key use
    // the same current text.
    const auto addWord = [&s] { AddSingleWord(s, s.form.text(Ctl::ProWordEdit)); };
    QObject::connect(add, &QPushButton::clicked, tab.page, addWord);
    QObject::connect(edit, &QLineEdit::returnPressed, tab.page, addWord);
    QObject::connect(reset, &QPushButton::clicked, tab.page, [&s] { ResetProViewer(s); });
    QObject::connect(record, &QPushButton::clicked, tab.page, [&s] { RecordGrowth(s); });
    return tab;
}
