#pragma once
// The find and the replace dialog of the text editor: what to find (and what to put in its
// place), match case and whole word, and the buttons that ask the editor to act. The dialog
// does no searching itself.

#include "support/NotepadSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class UiTexts;

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // `replace`: the replace dialog (a replace field and the Replace buttons).
    FindReplaceDialog(bool replace, UiTexts& texts, QWidget* parent);

    QString findText() const;
    QString replaceText() const;
    FindOptions options() const;

    QLineEdit* FindEdit;
    QLineEdit* ReplaceEdit = nullptr;
    QCheckBox* CBMatchCase;
    QCheckBox* CBWholeWord;
    QPushButton* FindNextBtn;
    QPushButton* ReplaceBtn = nullptr;
    QPushButton* ReplaceAllBtn = nullptr;
    QPushButton* CancelBtn;

signals:
    void findNext();
    void replace();
    void replaceAll();
};
