// The command line's edges: names kept as typed, refusals before anything is written, the
// PDF's background, layouts in picture colours drawn again, and sources of two kinds.
#include "CliSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts the command-line tool as a separate process for each case and judges it from outside: by
// exit status, by the text on its two output streams and by the files it leaves. No case passes a
// home folder to RunCli, so the runs here share the one it keeps for the whole test process. The
// files they make go to a temporary folder that each test owns and that is removed when the test
// ends.
const QString kSample = QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt");

TEST(CliEdges, VectorFilesKeepTheNameAsTyped)
{
    QTemporaryDir dir;
    for (const char* name : {"X.PDF", "Y.Emf", "z.pdf"}) {
        const QString file = dir.filePath(name);
        const CliResult r = RunCli({"make", kSample, "-o", file, "--words", "5", "--seed", "1"});
        ASSERT_EQ(r.status, 0) << name << r.err.toStdString();
        EXPECT_TRUE(QFileInfo(file).isFile()) << name;
    }
    // Counting the files catches a run that also leaves one under another spelling, such as
    // X.PDF.pdf beside X.PDF, which the check by name would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << QDir(dir.path()).entryList().join(' ').toStdString();
}

TEST(CliEdges, AMissingFolderIsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no/such");
    // This one's folder does exist, so where it is paired with --save-raw or --save-project, only
    // the second output gives a reason to refuse.
    const QString picture = dir.filePath("made.png");
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"make", kSample, "-o", missing + "/x.png"}, "Error in saving the file. The folder "},
        {{"make", kSample, "-o", missing + "/x.pdf"}, "Error in saving the file. The folder "},
        {{"make", kSample, "-o", missing + "/x.emf"}, "Error in saving the file. The folder "},
        // the picture would be written first: nothing is
        {{"make", kSample, "-o", picture, "--save-raw", missing + "/x.dat"}, "Error in saving the file. The folder "},
        {{"make", kSample, "-o", picture, "--save-project", missing + "/x.mpr"}, "Error in saving the file. The folder "},
        {{"print", kSample, "--to-pdf", missing + "/x.pdf"}, "The picture could not be printed. The folder "},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << qPrintable(c.args.join(' '));
        // Dropping empty parts removes the piece after the final newline, so a size of 1 means
        // exactly one message. The ASSERT also keeps lines[0] below within range.
        const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QLatin1String(c.says))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(missing + " does not exist.")) << lines[0].toStdString();
        EXPECT_FALSE(QFile::exists(picture));
    }
}

// The colour of the PDF's page at its right edge, rendered by poppler.
TEST(CliEdges, ThePdfBackgroundCoversTheWholePage)
{
    QTemporaryDir dir;
    // A4's canvas gives a page of 1314.7 points, rounded up to 1315
    const QString pdf = dir.filePath("dark.pdf");
    const CliResult r = RunCli({"make", kSample, "-o", pdf, "--paper", "A4", "--background", "#000000", "--words", "3"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QProcess p;
    // With -singlefile pdftoppm adds no page number, so the result is page.png. At 288 dots per
    // inch one point becomes 4 pixels.
    p.start("pdftoppm", {"-r", "288", "-png", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // 1315 points give 5260 columns, and a background ending at 1314.7 would stop at 5258.8,
    // leaving column 5259 bare. The last three columns therefore hold the edge at risk; every
    // seventh row is enough to see it.
    for (int x = page.width() - 3; x < page.width(); ++x)
        for (int y = 0; y < page.height(); y += 7)
            ASSERT_LT(qGray(page.pixel(x, y)), 40) << "column " << x << " row " << y;
}

TEST(CliEdges, ALayoutInPictureColoursIsDrawnAgainWithItsPicture)
{
    QTemporaryDir dir;
    // Red at the top runs to blue at the bottom, so a word's colour depends on where it stands
    // over the picture, and a redraw with other colours shows up in the comparison.
    QImage gradient(400, 300, QImage::Format_RGB32);
    QPainter painter(&gradient);
    QLinearGradient g(0, 0, 0, 300);
    g.setColorAt(0, Qt::red);
    g.setColorAt(1, Qt::blue);
    painter.fillRect(gradient.rect(), g);
    painter.end();
    const QString picture = dir.filePath("picture.png");
    ASSERT_TRUE(gradient.save(picture));
    const QString made = dir.filePath("made.png"), project = dir.filePath("P.mpr"), raw = dir.filePath("P.dat");
    const CliResult r = RunCli({"make", kSample, "--picture", picture, "--set", "SWPicture=1", "--words", "40", "--seed", "2",
                                "-o", made, "--save-project", project, "--save-raw", raw});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // without the picture: what is missing, in one line
    const CliResult without = RunCli({"redraw", "--project", project, "--raw", raw, "-o", dir.filePath("a.png")});
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(without.err.trimmed(), "verbolith-cli: the layout was made with the colours of a picture: give that picture with "
                                     "--picture FILE; see verbolith-cli help redraw");
    EXPECT_FALSE(QFile::exists(dir.filePath("a.png")));
    // with it: the picture the run made
    const QString again = dir.filePath("again.png");
    const CliResult with = RunCli({"redraw", "--project", project, "--raw", raw, "--picture", picture, "-o", again});
    ASSERT_EQ(with.status, 0) << with.err.toStdString();
    // Both sides are brought to one pixel format first, because QImage's comparison also looks at
    // the format and not only at the colours.
    EXPECT_EQ(QImage(again).convertToFormat(QImage::Format_RGB32), QImage(made).convertToFormat(QImage::Format_RGB32));
}

// The ranked list as "frequency word" lines.
QStringList Ranked(const CliResult& r)
{
    QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // The tool puts a tab between count and word; a space lets the expected lists be written
    // plainly.
    lines.replaceInStrings("\t", " ");
    return lines;
}

TEST(CliEdges, EachSourceIsReadInItsOwnMode)
{
    QTemporaryDir dir;
    // a frequency file (its colons are part of it) and a text with colons among its words
    const QString freq = Write(dir, "freq.txt", "gamma: 15\ndelta: 9\nepsilon: 4\n");
    const QString text = Write(dir, "text.txt", "note: alpha beta alpha\nbeta alpha: note\nzeta alpha beta\nnote zeta\n");
    EXPECT_EQ(Ranked(RunCli({"analyse", text})), (QStringList{"4 alpha", "3 note", "3 beta", "2 zeta"}));
    const QStringList both{"15 gamma", "9 delta", "4 epsilon", "4 alpha", "3 beta", "3 note"};
    // Both orders are tried so that the first source cannot set the mode for the second. The word
    // gamma stands once in freq.txt, so its 15 can only come from the number on its line.
    for (const QStringList& order : {QStringList{text, freq}, QStringList{freq, text}}) {
        // AmountBar=3 yet six words are expected: the limit holds for each source, and zeta with
        // its 2 is the one cut from the text.
        const CliResult r = RunCli(QStringList{"analyse", "--sources"} + order + QStringList{"--set", "AmountBar=3"});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        QStringList ranked = Ranked(r);
        // equal counts may stand in either order
        std::sort(ranked.begin(), ranked.end());
        QStringList expected = both;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ranked, expected) << qPrintable(QFileInfo(order[0]).fileName() + " first");
    }
}

} // namespace
