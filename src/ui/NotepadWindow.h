#pragma once
// The source text editor (Form3): the working text in a plain text editor with find and
// replace, case changes, word wrap and a font choice; statistics below it; and the menu that
// saves the text or sends it back to the main window. Its work is in text/Notepad.h.

#include <QMainWindow>

class FindReplaceDialog;
class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Session;
class UiTexts;

class NotepadWindow : public QMainWindow {
    Q_OBJECT
public:
    // `scale`: the main window's scale factor (1.0 at 96 dpi).
    NotepadWindow(Session& s, UiTexts& texts, double scale, QWidget* parent = nullptr);

    // Prepares the window for the current text source; false: it is not to be shown.
    bool Initiate();
    void GetStatistics();
    void UpdateText();
    void RevertText();
    void ReopenTextFile();
    void SaveTextFile();
    void SaveAsTextFile();
    void SaveFreqFile();
    enum class CaseChange { Capitalise, Lower, Upper };
    void ChangeCase(CaseChange change);
    void CBWrapClick();
    void ChangeFont();
    // Applies a font chosen earlier (from the settings file).
    void RestoreFont();
    // "Find" (false) or "Replace" (true): places and shows the dialog.
    void FindReplaceString(bool replace);
    void FindNextString();
    void FindReplaceNextString();
    void ReplaceSelection();
    void ReplaceAll();
    void CloseTheForm();

    // The editor's text as lines joined by line breaks.
    QString editorText() const;
    void setEditorText(const QString& text);

    QPlainTextEdit* Notepad;
    QPushButton* EncName;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* MaxLbl;
    QLabel* DistImg;
    QPushButton* RefreshBtn;
    QPushButton* CloseFormBtn;
    QAction* WrapItem;
    FindReplaceDialog* FindDlg;
    FindReplaceDialog* ReplaceDlg;

private:
    void buildMenus(UiTexts& texts);
    // Puts `text` in place of the editor's text from `from` on, as one step to undo.
    void replaceFrom(int from, const QString& text);
    // Selects a match and shows it; the editor gets the focus.
    void selectSpan(qsizetype start, qsizetype length);
    Session& s_;
    double scale_;
    bool counting_ = false;
};
