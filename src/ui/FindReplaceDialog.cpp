/*
 * Lays out the find dialog or, with the extra field and buttons, the replace dialog, and turns
 * button clicks into signals. A receiver of findNext, replace or replaceAll reads the current
 * input back through findText, replaceText and options. Cancel only hides the dialog, so the texts
 * and check marks are still there when the same object is shown again.
 */
#include "FindReplaceDialog.h"

#include "UiTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The mode is fixed at construction. In the find dialog ReplaceEdit, ReplaceBtn and ReplaceAllBtn
// stay null, so code that uses them must check first.
FindReplaceDialog::FindReplaceDialog(bool replacing, UiTexts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(replacing ? QStringLiteral("ReplaceDlg") : QStringLiteral("FindDlg"));
    texts.caption(this, replacing ? 180 : 79);
    auto* grid = new QGridLayout(this);

    auto* findLbl = new QLabel(this);
    texts.caption(findLbl, 79, 0, 0, QStringLiteral(":"));
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    findLbl->setBuddy(FindEdit);
    grid->addWidget(findLbl, 0, 0);
    grid->addWidget(FindEdit, 0, 1);
    // Row 1 is left empty in the find dialog, so the check boxes can use rows 2 and 3 in both
    // modes.
    if (replacing) {
        auto* replaceLbl = new QLabel(this);
        texts.caption(replaceLbl, 180, 0, 0, QStringLiteral(":"));
        ReplaceEdit = new QLineEdit(this);
        ReplaceEdit->setObjectName(QStringLiteral("ReplaceEdit"));
        replaceLbl->setBuddy(ReplaceEdit);
        grid->addWidget(replaceLbl, 1, 0);
        grid->addWidget(ReplaceEdit, 1, 1);
    }
    CBMatchCase = new QCheckBox(this);
    CBMatchCase->setObjectName(QStringLiteral("CBMatchCase"));
    texts.message(CBMatchCase, 326);
    CBWholeWord = new QCheckBox(this);
    CBWholeWord->setObjectName(QStringLiteral("CBWholeWord"));
    texts.message(CBWholeWord, 327);
    grid->addWidget(CBWholeWord, 2, 0, 1, 2);
    grid->addWidget(CBMatchCase, 3, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    // The flag selects which of the two text calls gets the key, message or caption; a key must be
    // paired with the right one.
    auto button = [&](const char* name, int key, bool interaction) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        if (interaction)
            texts.message(b, key);
        else
            texts.caption(b, key);
        // Buttons in a QDialog are auto-default, so a focused one would take the Enter key. With
        // this off, Enter goes to the default button, Find Next, even when Replace has the focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    FindNextBtn = button("FindNextBtn", 328, true);
    FindNextBtn->setDefault(true);
    connect(FindNextBtn, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    if (replacing) {
        ReplaceBtn = button("ReplaceBtn", 180, false);
        ReplaceAllBtn = button("ReplaceAllBtn", 329, true);
        connect(ReplaceBtn, &QPushButton::clicked, this, &FindReplaceDialog::replace);
        connect(ReplaceAllBtn, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    }
    CancelBtn = button("CancelBtn", 9, true);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::hide);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 2, 4, 1);
    // Extra width goes to the text fields, not to the labels or buttons.
    grid->setColumnStretch(1, 1);
}

QString FindReplaceDialog::findText() const { return FindEdit->text(); }
QString FindReplaceDialog::replaceText() const { return ReplaceEdit ? ReplaceEdit->text() : QString(); }
// The values are matched by position: match case first, whole word second.
FindOptions FindReplaceDialog::options() const { return {CBMatchCase->isChecked(), CBWholeWord->isChecked()}; }
