/*
 * Runs the source text editor: a plain text field with statistics, a word length chart, menus and
 * two search dialogs. Initiate fills the field from the session's backup text, and the user's
 * edits stay in the field until UpdateText, RevertText or a save hands them to the session. Many
 * methods share their name with a free function that does the session's part, hence the leading
 * "::" in those calls. Searching and replacing work with offsets into editorText(), which are also
 * cursor positions in the document.
 */
#include "NotepadWindow.h"

#include "FindReplaceDialog.h"
#include "UiTexts.h"
#include "session/Session.h"
#include "text/Notepad.h"
#include "text/NotepadCase.h"
#include "text/NotepadStatistics.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <exception>

NotepadWindow::NotepadWindow(Session& s, UiTexts& texts, double scale, QWidget* parent)
    : QMainWindow(parent), s_(s), scale_(scale)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(s.mtext(Msg::SourceTextEditor));
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);

    // A plain text editor: a very long text stays quick to show and to edit.
    Notepad = new QPlainTextEdit(central);
    Notepad->setObjectName(QStringLiteral("Notepad"));
    // This pixel size is what the user sees until RestoreFont finds a usable stored font or
    // ChangeFont sets another.
    QFont design = Notepad->font();
    design.setPixelSize(13);
    Notepad->setFont(design);
    Notepad->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Notepad->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Notepad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(Notepad, 1);

    auto* panel = new QHBoxLayout;
    auto* labels = new QVBoxLayout;
    auto label = [&](const char* name) {
        auto* l = new QLabel(central);
        l->setObjectName(QString::fromLatin1(name));
        labels->addWidget(l);
        return l;
    };
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");
    // These texts only stand until GetStatistics writes the first real figures in the chosen
    // language.
    Label1->setText(QStringLiteral("Amount of lines: 0"));
    Label2->setText(QStringLiteral("Amount of words: 0"));
    Label3->setText(QStringLiteral("Amount of unique words: 0"));
    panel->addLayout(labels);
    panel->addStretch(1);
    MaxLbl = new QLabel(central);
    MaxLbl->setObjectName(QStringLiteral("MaxLbl"));
    MaxLbl->setAlignment(Qt::AlignRight | Qt::AlignTop);
    panel->addWidget(MaxLbl, 0, Qt::AlignTop);
    DistImg = new QLabel(central);
    DistImg->setObjectName(QStringLiteral("DistImg"));
    // Adding 0.5 before the cut to int rounds to the nearest pixel: a scale of 1.25 gives 313 by
    // 63. GetStatistics draws the chart at exactly this size.
    DistImg->setFixedSize(int(250 * scale_ + 0.5), int(50 * scale_ + 0.5));
    panel->addWidget(DistImg);
    auto* buttons = new QVBoxLayout;
    RefreshBtn = new QPushButton(central);
    RefreshBtn->setObjectName(QStringLiteral("RefreshBtn"));
    texts.message(RefreshBtn, 325);
    CloseFormBtn = new QPushButton(central);
    CloseFormBtn->setObjectName(QStringLiteral("CloseFormBtn"));
    texts.message(CloseFormBtn, 89);
    buttons->addWidget(RefreshBtn);
    buttons->addWidget(CloseFormBtn);
    panel->addLayout(buttons);
    v->addLayout(panel);
    // the encoding label lives in the caption; the button only holds it
    EncName = new QPushButton(central);
    EncName->setObjectName(QStringLiteral("EncName"));
    EncName->hide();
    setCentralWidget(central);

    connect(RefreshBtn, &QPushButton::clicked, this, &NotepadWindow::GetStatistics);
    connect(CloseFormBtn, &QPushButton::clicked, this, &NotepadWindow::CloseTheForm);

    // The flag chooses the form of the dialog: false for find, true for replace. Both belong to
    // this window and are reused, so they keep their search text between uses.
    FindDlg = new FindReplaceDialog(false, texts, this);
    ReplaceDlg = new FindReplaceDialog(true, texts, this);
    connect(FindDlg, &FindReplaceDialog::findNext, this, &NotepadWindow::FindNextString);
    connect(ReplaceDlg, &FindReplaceDialog::findNext, this, &NotepadWindow::FindReplaceNextString);
    connect(ReplaceDlg, &FindReplaceDialog::replace, this, &NotepadWindow::ReplaceSelection);
    connect(ReplaceDlg, &FindReplaceDialog::replaceAll, this, &NotepadWindow::ReplaceAll);

    buildMenus(texts);
    resize(760, 560);
}

void NotepadWindow::buildMenus(UiTexts& texts)
{
    QMenuBar* bar = menuBar();
    // Creates an action with an empty text and lets `texts` supply the caption by key. An empty
    // QKeySequence leaves the entry without a shortcut. It suits handlers without arguments;
    // entries that pass a value are connected by lambdas further down.
    auto item = [&](QMenu* menu, const char* name, int key, QKeySequence shortcut, void (NotepadWindow::*handler)()) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        texts.caption(a, key);
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = bar->addMenu(QString());
    file->setObjectName(QStringLiteral("FileMenu"));
    texts.caption(file, 77, 1, 1);
    item(file, "UpdateItem", 225, QKeySequence(Qt::CTRL | Qt::Key_U), &NotepadWindow::UpdateText);
    item(file, "SaveAsItem", 183, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &NotepadWindow::SaveAsTextFile);
    item(file, "SaveItem", 54, QKeySequence(Qt::CTRL | Qt::Key_S), &NotepadWindow::SaveTextFile);
    item(file, "SaveFreqItem", 187, QKeySequence(), &NotepadWindow::SaveFreqFile);
    item(file, "ReopenItem", 179, QKeySequence(Qt::CTRL | Qt::Key_O), &NotepadWindow::ReopenTextFile);

    QMenu* edit = bar->addMenu(QString());
    edit->setObjectName(QStringLiteral("EditMenu"));
    texts.caption(edit, 58, 1, 1);
    item(edit, "RevertItem", 182, QKeySequence(), &NotepadWindow::RevertText);
    edit->addSeparator();
    const struct {
        const char* name;
        int key;
        CaseChange change;
    } cases[] = {{"CapitaliseItem", 9, CaseChange::Capitalise}, {"LowercaseItem", 119, CaseChange::Lower}, {"UppercaseItem", 226, CaseChange::Upper}};
    for (const auto& c : cases) {
        QAction* a = edit->addAction(QString());
        a->setObjectName(QString::fromLatin1(c.name));
        texts.caption(a, c.key);
        // The change is copied into the lambda, because the table and the loop variable are gone
        // by the time the entry is chosen.
        connect(a, &QAction::triggered, this, [this, change = c.change] { ChangeCase(change); });
    }
    edit->addSeparator();
    QAction* find = edit->addAction(QString());
    find->setObjectName(QStringLiteral("FindItem"));
    texts.caption(find, 79);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(find, &QAction::triggered, this, [this] { FindReplaceString(false); });
    QAction* replace = edit->addAction(QString());
    replace->setObjectName(QStringLiteral("ReplaceItem"));
    texts.caption(replace, 180);
    replace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(replace, &QAction::triggered, this, [this] { FindReplaceString(true); });

    QMenu* format = bar->addMenu(QString());
    format->setObjectName(QStringLiteral("FormatMenu"));
    texts.caption(format, 192, 1, 0);
    WrapItem = format->addAction(QString());
    WrapItem->setObjectName(QStringLiteral("WrapItem"));
    texts.caption(WrapItem, 45);
    WrapItem->setCheckable(true);
    // Must agree with the WidgetWidth mode set in the constructor. Setting the check here does not
    // emit triggered, so CBWrapClick does not run.
    WrapItem->setChecked(true);
    connect(WrapItem, &QAction::triggered, this, &NotepadWindow::CBWrapClick);
    item(format, "FontItem", 81, QKeySequence(), &NotepadWindow::ChangeFont);
}

QString NotepadWindow::editorText() const
{
    // The raw text keeps no-break spaces as they are; blocks end in paragraph separators.
    QString text = Notepad->document()->toRawText();
    // One character is swapped for one, so offsets do not move: in "ab", a line break and "cd",
    // offset 3 is the c both in the string and in the document. selectSpan, ReplaceAll and
    // ChangeCase depend on this.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// setPlainText clears the undo history, which suits a newly loaded text. Edits that the user
// should be able to undo go through replaceFrom instead.
void NotepadWindow::setEditorText(const QString& text) { Notepad->setPlainText(text); }

bool NotepadWindow::Initiate()
{
    try {
        // The session prepares its side first; if it refuses, the window keeps its former text and
        // caption.
        if (!::Initiate(s_))
            return false;
        // The dialogs may still be open from earlier use of the window.
        FindDlg->hide();
        ReplaceDlg->hide();
        setEditorText(EditorText(s_.text.Notepad.EditorBackup));
        EncName->setText(s_.text.Notepad.EncodingLabel);
        setWindowTitle(NotepadCaption(s_.lang, s_.text));
        // Comes after setEditorText, since the figures are counted from what the editor holds.
        GetStatistics();
    } catch (const std::exception&) {
        // The caller learns of an exception only through false. Steps done before it are not
        // undone, so the editor may already show the new text.
        return false;
    }
    return true;
}

void NotepadWindow::GetStatistics()
{
    // a Refresh pressed while a long text is being counted waits for that count
    if (counting_)
        return;
    counting_ = true;
    // The count works on this copy. Typing that is handled by processEvents during a long count
    // does not alter it, so the figures describe the text as it was at the start.
    const QString text = editorText();
    const NotepadStatistics st = AnalyzeNotePad(text, [this] { s_.host.processEvents(); });
    counting_ = false;
    Label1->setText(s_.itext(Ui::AmountOfLines) + QString::asprintf(": %lld", st.lines));
    Label2->setText(s_.itext(Ui::AmountOfWords) + QString::asprintf(": %lld", st.words));
    Label3->setText(s_.mtext(Msg::AmountOfUniqueWords) + QString::asprintf(": %lld", st.unique));
    MaxLbl->setText(QString::number(st.largest()));
    // Uses the label's fixed size, so the picture fills it without being scaled.
    DistImg->setPixmap(QPixmap::fromImage(WordLengthChart(st.counters, DistImg->size(), scale_)));
}

void NotepadWindow::UpdateText() { ::UpdateText(s_, editorText()); }

void NotepadWindow::RevertText()
{
    // Goes back to the session's backup, not to the file on disk; ReopenTextFile is the one that
    // asks for a file's text.
    setEditorText(EditorText(s_.text.Notepad.EditorBackup));
    // the program takes the text back only when the user says so
    ::UpdateText(s_, editorText());
}

void NotepadWindow::ReopenTextFile()
{
    // Without a value the editor and its figures stay as they are. An empty text is still a value
    // and does replace the content.
    if (const std::optional<QString> text = ::ReopenTextFile(s_)) {
        setEditorText(*text);
        GetStatistics();
    }
}

// Saving passes the editor's present text, so edits are included even when UpdateText was not
// called first.
void NotepadWindow::SaveTextFile() { ::SaveTextFile(s_, editorText()); }
void NotepadWindow::SaveAsTextFile() { ::SaveAsTextFile(s_, editorText()); }
void NotepadWindow::SaveFreqFile() { ::SaveFreqFile(s_); }

void NotepadWindow::ChangeCase(CaseChange change)
{
    const QString text = editorText();
    const QString changed = change == CaseChange::Capitalise ? CapitaliseWords(text)
                            : change == CaseChange::Lower    ? LowercaseWords(text)
                                                             : UppercaseWords(text);
    // The change covers the whole text, not just the selection, and replacing it disturbs the
    // cursor. Both ends are therefore noted as numbers beforehand.
    const QTextCursor before = Notepad->textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    replaceFrom(0, changed);
    QTextCursor c = Notepad->textCursor();
    // The anchor is set first and the position second with KeepAnchor, so the direction of the
    // selection survives: with anchor 8 and position 3 it still runs backwards.
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    Notepad->setTextCursor(c);
}

void NotepadWindow::CBWrapClick()
{
    // The action has already switched when triggered arrives, so this is the new state.
    const bool wrap = WrapItem->isChecked();
    Notepad->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Wrapped lines never run past the edge and need no horizontal bar; unwrapped ones show it
    // when a line is too wide.
    Notepad->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void NotepadWindow::ChangeFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, Notepad->font(), this);
    // On cancel neither the editor nor the stored font changes.
    if (!ok)
        return;
    Notepad->setFont(font);
    StoreNotepadFont(s_, {font.family(), font.pointSize()});
}

void NotepadWindow::RestoreFont()
{
    const NotepadFont stored = StoredNotepadFont(s_.settings);
    // A missing family or a size that is not positive means there is no usable stored font, and
    // the editor keeps the one it has. QFont also reports a point size of -1 for a font set in
    // pixels.
    if (stored.family.isEmpty() || stored.pointSize <= 0)
        return;
    QFont font(stored.family);
    font.setPointSize(stored.pointSize);
    Notepad->setFont(font);
}

void NotepadWindow::FindReplaceString(bool replace)
{
    const QPoint topRight = Notepad->mapToGlobal(QPoint(Notepad->width(), 0));
    FindReplaceDialog* dialog = replace ? ReplaceDlg : FindDlg;
    // Sizing comes before the move because the position needs the final width: with the editor's
    // right edge at 900 and a dialog 300 wide, its left edge goes to 600.
    dialog->adjustSize();
    dialog->move(topRight.x() - dialog->width(), topRight.y() + (replace ? 100 : 130));
    // Only a selection within one paragraph becomes the search text. Qt puts a paragraph separator
    // between selected lines, not a line feed, so that is what is tested. Without such a selection
    // the last search text remains.
    if (!Notepad->textCursor().selectedText().isEmpty() && !Notepad->textCursor().selectedText().contains(QChar::ParagraphSeparator))
        dialog->FindEdit->setText(Notepad->textCursor().selectedText());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->FindEdit->setFocus();
}

void NotepadWindow::selectSpan(qsizetype start, qsizetype length)
{
    QTextCursor c = Notepad->textCursor();
    c.setPosition(int(start));
    // The cursor ends up behind the span and the anchor at its start. A span of length 0 leaves
    // only the caret.
    c.setPosition(int(start + length), QTextCursor::KeepAnchor);
    Notepad->setTextCursor(c);
    Notepad->ensureCursorVisible();
    Notepad->setFocus();
}

namespace {
TextSpan Selection(const QPlainTextEdit* editor)
{
    // Start and end are in text order whichever way the user dragged. Without a selection this
    // gives the cursor position and length 0.
    const QTextCursor c = editor->textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}
} // namespace

void NotepadWindow::FindNextString()
{
    // The text is read anew for each search, so the offsets found fit the document even after
    // edits.
    const QString text = editorText();
    const auto hit = s_.text.Notepad.Search.FindNextString(text, Selection(Notepad), FindDlg->findText(), FindDlg->options());
    if (hit)
        selectSpan(hit->start, hit->length);
    else
        QApplication::beep();
}

void NotepadWindow::FindReplaceNextString()
{
    const QString text = editorText();
    // Same course as FindNextString, but with the replace dialog's text and options and the search
    // object's own method for replacing.
    const auto hit = s_.text.Notepad.Search.FindReplaceNextString(text, Selection(Notepad), ReplaceDlg->findText(), ReplaceDlg->options());
    if (hit)
        selectSpan(hit->start, hit->length);
    else
        QApplication::beep();
}

void NotepadWindow::ReplaceSelection()
{
    // insertText overwrites whatever is selected, or inserts at the cursor when nothing is. The
    // check keeps a press of Replace from doing that when no replacement is pending.
    if (!s_.text.Notepad.Search.takeReplacePending())
        return;
    Notepad->textCursor().insertText(ReplaceDlg->replaceText());
}

void NotepadWindow::ReplaceAll()
{
    const QString text = editorText();
    // Replacing starts behind the selection, or at the cursor without one; earlier text is left
    // alone.
    const int from = Notepad->textCursor().selectionEnd();
    const ReplaceAllResult r = ReplaceAllFrom(text, ReplaceDlg->findText(), ReplaceDlg->replaceText(), from, ReplaceDlg->options());
    // Leaving early also keeps an empty step out of the undo history.
    if (r.count == 0)
        return;
    // `r.text` is the whole text, so its first `from` characters are cut off and only the tail is
    // written. With `from` at 10, document positions 0 to 9 are not touched.
    replaceFrom(from, QStringView(r.text).sliced(from).toString());
    // Has to follow the edit, because the span counts in the new text.
    selectSpan(r.last.start, r.last.length);
}

void NotepadWindow::replaceFrom(int from, const QString& text)
{
    // A separate cursor does the work, so the editor's own selection is not used for it. Callers
    // set the visible cursor again afterwards.
    QTextCursor c(Notepad->document());
    c.setPosition(from);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // Removing the old tail and inserting the new one form a single undo step.
    c.beginEditBlock();
    c.insertText(text);
    c.endEditBlock();
}

void NotepadWindow::CloseTheForm()
{
    // The dialogs are windows of their own and are hidden along with the editor. Nothing is
    // deleted, so the text is still there if the window is shown again without Initiate.
    FindDlg->hide();
    ReplaceDlg->hide();
    hide();
}
