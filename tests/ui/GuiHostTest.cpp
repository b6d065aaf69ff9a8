// The desktop host's own dialogs, answered with the keyboard as a user would.
#include "GuiHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Presses `key` in the question box once it is open; `seen` gets its default button.
void AnswerQuestion(Qt::Key key, QMessageBox::StandardButton* seen)
{
    QTimer::singleShot(0, [key, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *seen = box->standardButton(box->defaultButton());
        QTest::keyClick(box, key);
    });
}

} // namespace

// A question is a confirmation: No is its default button, so Enter answers No; Yes is only
// chosen on purpose.
TEST(GuiHost, QuestionsDefaultToNo)
{
    GuiHost host;
    QMessageBox::StandardButton seen = QMessageBox::NoButton;
    AnswerQuestion(Qt::Key_Return, &seen);
    EXPECT_FALSE(host.askYesNo(QStringLiteral("Do you want to replace it?")));
    EXPECT_EQ(seen, QMessageBox::No);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(host.askYesNo(QStringLiteral("Do you want to replace it?")));
}

// The desktop's opener fails at once when it finds no program for a document; only a program
// that started (or an opener that succeeded) counts as shown, so the user can be told where
// the file is otherwise.
TEST(GuiHost, OpeningADocumentSaysWhetherAProgramShowsIt)
{
    const struct {
        const char* opener;
        bool shown;
    } cases[] = {{"false", false}, {"true", true}, {"/nonexistent/opener", false}};
    for (const auto& c : cases) {
        GuiHost host;
        host.opener = QString::fromLatin1(c.opener);
        EXPECT_EQ(host.openWithDesktop(QStringLiteral("/tmp/Verbolith Pro Manual.pdf")), c.shown) << c.opener;
    }
}
