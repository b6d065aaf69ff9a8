// The Text morphing tab's own controls: the path list in use and the summary of the text.
#include "WindowFixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(MorphTab, OnlyThePathListInUseIsOffered)
{
    Window w;
    Session& s = w.s();
    w.tab(w.window->TabMorph);
    auto* flight = qobject_cast<QComboBox*>(w.window->binder->widgetFor(Ctl::MorphPathCombo));
    auto* mask = qobject_cast<QComboBox*>(w.window->binder->widgetFor(Ctl::MaskPathCombo));
    ASSERT_TRUE(flight && mask);
    for (const int chosen : {1, 0, 2, 0}) {
        s.form.setValue(Ctl::MaskCombo, std::min(chosen, s.form.maximum(Ctl::MaskCombo)));
        QApplication::processEvents();
        const bool withMask = s.form.value(Ctl::MaskCombo) != 0;
        EXPECT_EQ(mask->isVisible(), withMask) << chosen;
        EXPECT_EQ(flight->isVisible(), !withMask) << chosen;
    }
}

// The summary counts the characters of the text as it stands after each keystroke.
TEST(MorphTab, TheSummaryCountsEveryKeystroke)
{
    Window w;
    w.tab(w.window->TabMorph);
    auto* edit = w.find<QPlainTextEdit>("RichMorph");
    auto* summary = w.find<QPlainTextEdit>("Summary");
    ASSERT_TRUE(edit && summary);
    edit->setFocus();
    const QString characters = " " + w.s().mtext(Msg::Characters);
    QString typed;
    for (const QChar c : QStringLiteral("sea")) {
        QTest::keyClick(edit, c.toLatin1());
        typed += c;
        EXPECT_TRUE(summary->toPlainText().contains(QString("- %1").arg(typed.size()) + characters))
            << typed.toStdString() << ": " << summary->toPlainText().toStdString();
    }
}
