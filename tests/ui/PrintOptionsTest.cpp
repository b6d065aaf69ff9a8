// The print options window driven headless: the guard without a Lexait, the preview's sums,
// and a print through the window to a PDF file, read back by poppler.
#include "shell/ProgramStart.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"

#include "GuiHost.h"
#include "MainWindow.h"
#include "PrintOptionsWindow.h"
#include "PrintPreviewPanel.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct PrintProgram {
    QTemporaryDir dir;
    ScriptedHost script;
    GuiHost host;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;

    PrintProgram()
    {
        host.script = &script;
        session = std::make_unique<Session>(host, Folders::under(dir.path()));
        SetUpSession(*session);
        session->seed(777);
        window = std::make_unique<MainWindow>(*session, host);
        window->FormCreate();
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
    }
    ~PrintProgram() { window->close(); }
    void ctrlP()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
        QApplication::sendEvent(window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_P, Qt::ControlModifier);
        QApplication::sendEvent(window.get(), &release);
    }
};

// Asks pdfinfo for pages 1 to 99, which makes it print one size line per page. A line such as
// "Page    1 size: 842 x 595 pts (A4)" becomes "842 x 595", while "Pages: 4" has no " size:" and
// is dropped. If pdfinfo cannot run, the list is empty.
QStringList PdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), pdf});
    p.waitForFinished(60000);
    QStringList sizes;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Page")) && line.contains(QLatin1String(" size:")))
            sizes.append(line.section(QLatin1String("size:"), 1).section(QLatin1String(" pts"), 0, 0).trimmed());
    return sizes;
}

} // namespace

TEST(PrintOptions, NothingToPrintWithoutALexait)
{
    PrintProgram p;
    p.ctrlP();
    // Must be fatal: the next check reads messages[0], which does not exist in an empty list.
    ASSERT_EQ(p.script.messages.size(), 1);
    EXPECT_EQ(p.script.messages[0], QStringLiteral("There is nothing to print! Please first create a word cloud.     "));
    EXPECT_FALSE(p.window->Form2->isVisible());
    // The menu item meets the same guard as the key, so the count goes from 1 to 2.
    p.window->findChild<QAction*>(QStringLiteral("PrintPictureItem"))->trigger();
    EXPECT_EQ(p.script.messages.size(), 2);
    EXPECT_FALSE(p.window->Form2->isVisible());
}

TEST(PrintOptions, PreviewFollowsTheChoices)
{
    PrintProgram p;
    p.window->StartBtn->click();
    ASSERT_TRUE(p.session->gen.HasLexait);
    p.ctrlP();
    PrintOptionsWindow* w = p.window->Form2;
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print options"));
    EXPECT_EQ(w->size(), QSize(757, 495));
    // page fill: the bar at its maximum and locked, the picture at the top left of the page
    EXPECT_TRUE(w->FillBox->isChecked());
    EXPECT_FALSE(w->ScaleBar->isEnabled());
    EXPECT_EQ(w->ScaleBar->value(), w->ScaleBar->maximum());
    EXPECT_EQ(w->ScaleBar->minimum(), w->state().ScaleMin);
    EXPECT_EQ(w->Label3->text(), QStringLiteral("100%"));
    // A copy taken while the sheet is landscape; the centring checks below compare against it, so
    // they have to come before Orient2 is clicked.
    const QRect page = w->Panel1->previewRect();
    EXPECT_GT(page.width(), page.height()); // landscape
    EXPECT_EQ(w->Panel1->picturePlace().topLeft(), page.topLeft());

    // centred at half the scale: half the size, in the middle of the page
    w->CenterBox->click();
    EXPECT_TRUE(w->ScaleBar->isEnabled());
    const QRect full = w->Panel1->picturePlace();
    // The bar works in whole steps, hence the tolerance: a full width of 400 allows 188 to 212.
    w->ScaleBar->setValue(w->ScaleBar->maximum() / 2);
    const QRect half = w->Panel1->picturePlace();
    EXPECT_NEAR(half.width(), full.width() / 2.0, full.width() * 0.03);
    EXPECT_NEAR(half.center().x(), page.center().x(), 2);
    EXPECT_NEAR(half.center().y(), page.center().y(), 2);
    EXPECT_EQ(w->Label3->text(), ScaleLabelText(w->state()));
    // chopped(1) removes the percent sign, so "50%" reads as 50. Text that is no number gives 0
    // and fails.
    EXPECT_NEAR(w->Label3->text().chopped(1).toInt(), 50, 3);

    w->Orient2->click();
    EXPECT_LT(w->Panel1->previewRect().width(), w->Panel1->previewRect().height());
    w->HorSpin->setValue(3);
    EXPECT_EQ(w->state().PagesAcross, 3);
    EXPECT_TRUE(PrintLandscape(w->state()) == false); // three across on a square panel: portrait sheets
    w->FillBox->click();
    EXPECT_EQ(w->ScaleBar->value(), w->ScaleBar->maximum());
    EXPECT_FALSE(w->ScaleBar->isEnabled());
    w->CancelBtn->click();
    EXPECT_FALSE(w->isVisible());

    // a new showing starts from one page again
    p.ctrlP();
    // The spin box was left at 3 when the window was cancelled, so a 1 here shows a real reset.
    EXPECT_EQ(w->HorSpin->value(), 1);
    EXPECT_EQ(w->state().PagesAcross, 1);
    w->CancelBtn->click();
}

TEST(PrintOptions, OkPrintsThroughThePrintDialog)
{
    PrintProgram p;
    p.window->StartBtn->click();
    ASSERT_TRUE(p.session->gen.HasLexait);
    PrintOptionsWindow* w = p.window->Form2;
    const QString pdf = p.dir.path() + "/printed.pdf";

    // the dialog cancelled: nothing printed, the window goes
    int asked = 0;
    w->runPrintDialog = [&](QPrinter&) {
        ++asked;
        return false;
    };
    p.ctrlP();
    w->OKBtn->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // "Print to file" as PDF, 2 x 2 pages
    w->runPrintDialog = [&](QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
    p.ctrlP();
    w->HorSpin->setValue(2);
    w->VerSpin->setValue(2);
    w->OKBtn->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(p.script.messages.isEmpty()) << p.script.messages.join('|').toStdString();
    EXPECT_EQ(PdfPages(pdf), QStringList(4, QStringLiteral("842 x 595")));
    EXPECT_FALSE(p.session->edit.RedrawBusy);
    // only the finished file is left, under its own name
    EXPECT_EQ(QDir(p.dir.path()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden), QStringList{"printed.pdf"});

    // a file that cannot be written: the program's message, the window still goes
    w->runPrintDialog = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(p.dir.path() + "/none/printed.pdf");
        return true;
    };
    p.ctrlP();
    w->OKBtn->click();
    EXPECT_EQ(p.script.messages, QStringList{"The picture could not be printed.     "});
    EXPECT_FALSE(w->isVisible());

    // the disk fills up while the sheets are written: the old PDF stays, nothing else is left
    const auto bytesOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray old = bytesOf(pdf);
    ASSERT_GT(old.size(), 4096);
    w->runPrintDialog = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    p.script.messages.clear();
    p.ctrlP();
    {
        FileSizeLimit limit(4096);
        w->OKBtn->click();
    }
    EXPECT_EQ(p.script.messages, QStringList{"The picture could not be printed.     "});
    EXPECT_EQ(bytesOf(pdf), old);
    EXPECT_EQ(QDir(p.dir.path()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden), QStringList{"printed.pdf"});
}
