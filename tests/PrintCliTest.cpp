// verbolith-cli print: the Lexait on the pages of a PDF printer, read back by poppler.
#include "CliSupport.h"
#include "PdfTools.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Word i is repeated 9 - i times on a line of its own, so "worda" comes nine times and "wordh"
// twice: eight different words, each with its own count.
QString SampleText(QTemporaryDir& dir)
{
    QString words;
    for (int i = 0; i < 8; ++i)
        words += QString("word%1 ").arg(QChar('a' + i)).repeated(9 - i) + "\n";
    return Write(dir, "t.txt", words.toUtf8());
}

} // namespace

TEST(PrintCli, PagesOrientationAndACompleteFile)
{
    // QTemporaryDir deletes its folder when it goes out of scope, so it has to outlive every run.
    // The exact folder listing below also relies on the folder starting empty.
    QTemporaryDir dir;
    const QString text = SampleText(dir);
    const QString d = dir.path() + "/";
    struct Case { QStringList options; int pages; QString size; };
    // Sizes are width x height. Unequal page counts decide the orientation over the default or
    // --portrait: 3x1 comes out upright (595 x 842) though a single page is landscape, and
    // --portrait with 1x3 comes out landscape. Equal counts such as 2x2 keep the chosen one. "2X1"
    // checks that a capital X is accepted.
    for (const Case& c : std::vector<Case>{{{}, 1, "842 x 595"},
                                           {{"--pages", "2x2"}, 4, "842 x 595"},
                                           {{"--portrait"}, 1, "595 x 842"},
                                           {{"--pages", "3x1"}, 3, "595 x 842"},
                                           {{"--portrait", "--pages", "1x3"}, 3, "842 x 595"},
                                           {{"--center", "--scale", "50", "--pages", "2X1"}, 2, "595 x 842"},
                                           {{"--paper", "letter"}, 1, "792 x 612"},
                                           {{"--paper", "A3", "--portrait", "--pages", "1x2"}, 2, "1191 x 842"}}) {
        const QString pdf = d + "sheets.pdf";
        // All cases share one file name. Without the removal, a run that wrote nothing could pass
        // on the pages of the case before it.
        QFile::remove(pdf);
        const auto r = RunCli(QStringList{"print", text, "--seed", "3", "--set", "CanvasSizeBar=1", "--to-pdf", pdf} + c.options);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // Apart from surrounding white space, standard output holds the absolute path of the PDF
        // and nothing else.
        EXPECT_EQ(r.out.trimmed(), QFileInfo(pdf).absoluteFilePath());
        // The expected list repeats one size per page, so a wrong page count fails here as well as
        // a wrong size.
        EXPECT_EQ(PdfPageSizes(pdf), QStringList(c.pages, c.size)) << c.options.join(' ').toStdString();
        // nothing of the job is left beside the file
        EXPECT_EQ(QDir(d).entryList(QDir::Files | QDir::Hidden), (QStringList{"sheets.pdf", "t.txt"}));
        EXPECT_EQ(QFileInfo(pdf).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
    }
    // one page holds every word as text
    const auto one = RunCli({"print", text, "--seed", "3", "--to-pdf", d + "one.pdf"});
    ASSERT_EQ(one.status, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(PdfText(d + "one.pdf").contains(QString("word%1").arg(QChar('a' + i))));
}

TEST(PrintCli, SavedLayoutPrintsAsTheRunDid)
{
    QTemporaryDir dir;
    const QString text = SampleText(dir);
    const QString d = dir.path() + "/";
    // The layout is saved in two files, the raw data and the project, and the second print below
    // needs both.
    const auto made = RunCli({"make", text, "--seed", "5", "--set", "CanvasSizeBar=1", "-o", d + "made.png", "--save-raw",
                              d + "made.dat", "--save-project", d + "Made.mpr"});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // Same text, seed and setting as the saved run, so the layout is made afresh and should come
    // out equal.
    const auto run = RunCli({"print", text, "--seed", "5", "--set", "CanvasSizeBar=1", "--pages", "2x1", "--to-pdf", d + "run.pdf"});
    // No text, seed or setting is given here: whatever shapes the pages has to come from the saved
    // files.
    const auto raw = RunCli({"print", "--project", d + "Made.mpr", "--raw", d + "made.dat", "--pages", "2x1", "--to-pdf", d + "raw.pdf"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(raw.status, 0) << raw.err.toStdString();
    // Equal text alone would not show a change of colour or a small shift, so the page pictures
    // are compared too.
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(PdfText(d + "raw.pdf", page), PdfText(d + "run.pdf", page));
        EXPECT_EQ(PdfPagePicture(d + "raw.pdf", page, 30), PdfPagePicture(d + "run.pdf", page, 30));
    }
}

TEST(PrintCli, RefusalsAndFailures)
{
    QTemporaryDir dir;
    const QString text = SampleText(dir);
    const QString d = dir.path() + "/";
    // Each command line breaks one rule, for example no --to-pdf, a name not ending in .pdf, a
    // zero page count, --raw without --project, or a print option given to make. Status 2 marks a
    // refused command line.
    for (const QStringList& bad : {QStringList{"print", text},
                                   QStringList{"print", text, "--to-pdf", d + "x.png"},
                                   QStringList{"print", text, "--to-pdf", d + "x.pdf", "-o", d + "y.pdf"},
                                   QStringList{"print", text, "--to-pdf", d + "x.pdf", "--pages", "0x2"},
                                   QStringList{"print", text, "--to-pdf", d + "x.pdf", "--pages", "21x1"},
                                   QStringList{"print", text, "--to-pdf", d + "x.pdf", "--pages", "2by2"},
                                   QStringList{"print", text, "--to-pdf", d + "x.pdf", "--scale", "5"},
                                   QStringList{"print", text, "--to-pdf", d + "x.pdf", "--paper", "A2"},
                                   QStringList{"make", text, "-o", d + "x.png", "--center"},
                                   QStringList{"print", "--raw", d + "x.dat", "--to-pdf", d + "x.pdf"},
                                   QStringList{"make", text, "-o", d + "x.png", "--pages", "2x2"}}) {
        const auto r = RunCli(bad);
        EXPECT_EQ(r.status, 2) << bad.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // a folder that is not there: the program's message, no file
    const auto missing = RunCli({"print", text, "--to-pdf", d + "none/x.pdf"});
    // The command line itself is valid here, so the failure gives status 1 and not 2.
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("The picture could not be printed.")) << missing.err.toStdString();
    // a run that cannot be made prints nothing and leaves an old file as it was
    Write(dir, "old.pdf", "old");
    const auto one = RunCli({"print", Write(dir, "one.txt", "only one line"), "--to-pdf", d + "old.pdf"});
    EXPECT_EQ(one.status, 1);
    EXPECT_TRUE(one.err.contains("The text file contains too few lines."));
    // The content is read back because a file that was emptied or rewritten would still exist
    // under its name.
    QFile old(d + "old.pdf");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}
