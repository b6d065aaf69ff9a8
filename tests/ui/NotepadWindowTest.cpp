// The source text editor opened from the main window: its text, statistics, find and
// replace through its dialogs, case changes, and sending the text back.
#include "shell/ProgramStart.h"
#include "FindReplaceDialog.h"
#include "GuiHost.h"
#include "MainWindow.h"
#include "NotepadWindow.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"
#include "text/TextSources.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QStringEncoder>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The program started in a throw-away folder with a text of its own; dialogs answered by a
// script.
struct EditorProgram {
    QTemporaryDir dir;
    ScriptedHost script;
    GuiHost host;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;
    NotepadWindow* editor = nullptr;

    explicit EditorProgram(const QByteArray& text)
    {
        host.script = &script;
        session = std::make_unique<Session>(host, Folders::under(dir.path()));
        SetUpSession(*session);
        window = std::make_unique<MainWindow>(*session, host);
        ok = window->FormCreate();
        window->show();
        QApplication::processEvents();
        const QString file = dir.path() + QStringLiteral("/source.txt");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.close();
        session->text.TextFileName = file;
        ok = ok && OpenTextSource(*session, file);
        editor = window->Form3;
    }
    ~EditorProgram()
    {
        if (window)
            window->close();
    }
    void open() { window->findChild<QAction*>(QStringLiteral("EditTextItem"))->trigger(); }
    QAction* item(const char* name) { return editor->findChild<QAction*>(QString::fromLatin1(name)); }
    QString selected() const { return editor->Notepad->textCursor().selectedText(); }
    bool ok = false;
};

} // namespace

TEST(NotepadWindow, EditTextFileOpensTheEditorWithTextAndStatistics)
{
    EditorProgram p("the cat saw the dog\nand the dog saw a bird\n");
    ASSERT_TRUE(p.ok);
    QAction* edit = p.window->findChild<QAction*>(QStringLiteral("EditTextItem"));
    ASSERT_TRUE(edit->isEnabled());
    p.open();
    EXPECT_TRUE(p.editor->isVisible());
    EXPECT_EQ(p.editor->windowTitle(), "Source text editor (source.txt - Encoding: UTF-8)");
    EXPECT_EQ(p.editor->Notepad->toPlainText(), "the cat saw the dog\nand the dog saw a bird");
    EXPECT_EQ(p.editor->Label1->text(), "Amount of lines: 2");
    EXPECT_EQ(p.editor->Label2->text(), "Amount of words: 11");
    EXPECT_EQ(p.editor->Label3->text(), "Amount of unique words: 7");
    EXPECT_EQ(p.editor->MaxLbl->text(), "9");
    EXPECT_FALSE(p.editor->DistImg->pixmap().isNull());
    EXPECT_EQ(p.item("UpdateItem")->shortcut(), QKeySequence("Ctrl+U"));
    EXPECT_EQ(p.item("SaveAsItem")->shortcut(), QKeySequence("Ctrl+Shift+S"));

    // Refresh counts what the editor holds now.
    p.editor->Notepad->setPlainText(QStringLiteral("one\ntwo three"));
    p.editor->RefreshBtn->click();
    EXPECT_EQ(p.editor->Label2->text(), "Amount of words: 3");

    // Word wrap off: the text scrolls sideways too.
    p.item("WrapItem")->trigger();
    EXPECT_EQ(p.editor->Notepad->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(p.editor->Notepad->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    p.editor->CloseFormBtn->click();
    EXPECT_FALSE(p.editor->isVisible());
}

TEST(NotepadWindow, FindAndReplaceThroughTheDialogs)
{
    EditorProgram p("a cat and a Cat\nthe end of cats\n");
    ASSERT_TRUE(p.ok);
    p.open();
    p.item("FindItem")->trigger();
    FindReplaceDialog* find = p.editor->FindDlg;
    ASSERT_TRUE(find->isVisible());
    find->FindEdit->setText(QStringLiteral("cat"));
    find->CBWholeWord->setChecked(true);
    find->FindNextBtn->click();
    EXPECT_EQ(p.editor->Notepad->textCursor().selectionStart(), 2);
    find->FindNextBtn->click();
    EXPECT_EQ(p.editor->Notepad->textCursor().selectionStart(), 12);
    // "cats" is not the whole word: a miss keeps the selection where it was
    find->FindNextBtn->click();
    EXPECT_EQ(p.editor->Notepad->textCursor().selectionStart(), 12);
    EXPECT_EQ(p.selected(), "Cat");

    p.item("ReplaceItem")->trigger();
    FindReplaceDialog* replace = p.editor->ReplaceDlg;
    ASSERT_TRUE(replace->isVisible());
    replace->FindEdit->setText(QStringLiteral("cat"));
    replace->ReplaceEdit->setText(QStringLiteral("concat"));
    replace->CBWholeWord->setChecked(true);
    // a miss after the last match: the next search starts at the top
    replace->FindNextBtn->click();
    replace->FindNextBtn->click();
    EXPECT_EQ(p.editor->Notepad->textCursor().selectionStart(), 2);
    replace->ReplaceBtn->click();
    EXPECT_TRUE(p.editor->Notepad->toPlainText().startsWith("a concat and"));
    replace->ReplaceBtn->click(); // nothing found since: nothing replaced
    EXPECT_TRUE(p.editor->Notepad->toPlainText().startsWith("a concat and a Cat"));
    // replace all from the cursor on; the replacement holds the search text
    replace->CBWholeWord->setChecked(false);
    replace->ReplaceAllBtn->click();
    EXPECT_EQ(p.editor->Notepad->toPlainText(), "a concat and a concat\nthe end of concats");
    EXPECT_EQ(p.selected(), "concat");
}

TEST(NotepadWindow, CaseChangesAndUpdateToVerbolith)
{
    EditorProgram p("hello big world\n été\n");
    ASSERT_TRUE(p.ok);
    Session& s = *p.session;
    p.open();
    p.editor->findChild<QAction*>(QStringLiteral("CapitaliseItem"))->trigger();
    EXPECT_EQ(p.editor->Notepad->toPlainText(), QStringLiteral("Hello Big World\n été"));
    p.editor->findChild<QAction*>(QStringLiteral("UppercaseItem"))->trigger();
    EXPECT_EQ(p.editor->Notepad->toPlainText(), QStringLiteral("HELLO BIG WORLD\n éTé"));
    p.editor->Notepad->undo();
    EXPECT_EQ(p.editor->Notepad->toPlainText(), QStringLiteral("Hello Big World\n été"));

    // one line is refused: the main window keeps its text
    p.editor->Notepad->setPlainText(QStringLiteral("only one line"));
    p.script.answers = {true};
    p.item("UpdateItem")->trigger();
    EXPECT_TRUE(p.script.messages.last().startsWith("The text file contains too few lines."));
    EXPECT_EQ(s.text.TextLines.first(), "hello big world");

    QStringList words;
    for (int i = 0; i < 100; ++i)
        words << QStringLiteral("word%1").arg(i);
    p.editor->Notepad->setPlainText(words.join(' ') + "\nword1 word2");
    p.script.answers = {true};
    p.item("UpdateItem")->trigger();
    EXPECT_EQ(s.form.value(Ctl::AmountBar), 19);
    EXPECT_EQ(p.window->findChild<QLabel*>(QStringLiteral("AmountLbl"))->text(), "Amount: 19");

    // Revert shows the text as the editor got it and, after Yes, gives it back to the program
    p.script.answers = {true};
    p.item("RevertItem")->trigger();
    EXPECT_EQ(p.editor->Notepad->toPlainText(), QStringLiteral("hello big world\n été"));
    EXPECT_EQ(s.text.TextLines.first(), "hello big world");
}

TEST(NotepadWindow, SaveAfterARunWritesTheFileBackAsItWas)
{
    // a Windows text in UTF-16 with CR LF, indented and full of exclusion characters
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QString text;
    for (int i = 0; i < 6; ++i)
        text += QStringLiteral("    Copyright (C) 2007 <https://fsf.org/>; r\u00E9sum\u00E9: %1,\r\n\t(alpha) beta.\r\n").arg(i);
    const QByteArray bytes = utf16(text);
    EditorProgram p(bytes);
    ASSERT_TRUE(p.ok);
    p.window->StartBtn->click();
    ASSERT_TRUE(p.session->gen.HasLexait) << p.script.messages.join("|").toStdString();
    p.open();
    EXPECT_TRUE(p.editor->Notepad->toPlainText().startsWith(QStringLiteral("    Copyright (C) 2007 <https://fsf.org/>;")));
    p.script.answers = {true};
    p.item("SaveItem")->trigger();
    EXPECT_EQ(p.script.questions.last(), "Are you sure to replace the current text file with the new content?     ");
    QFile f(p.session->text.TextFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}
