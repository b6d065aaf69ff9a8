// The command-line tool as a user runs it.
#include "CliSupport.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the command-line tool through its commands, from word lists and layouts to pictures,
// vector files, videos and morphs, and checks exit status, output streams and files. Most runs go
// through RunCli and its shared home folder; tests that depend on settings or on a first run bring
// their own home. Results are often fed back in: a saved project or raw layout goes into a second
// run, and JSON from layout is compared with what make writes. Poppler's tools and ffprobe must be
// on the path, since they read the PDF and video files independently of the tool.
TEST(Cli, AnalysePrintsTheRankedWords)
{
    QTemporaryDir dir;
    const QString text = Write(dir, "t.txt", "the cat and the dog\nthe cat sat\n");
    const auto r = RunCli({"analyse", text});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // "the" stands twice in the first line and once in the second, which makes 3. Equal counts are
    // expected in reverse alphabetical order: sat, dog, and.
    EXPECT_EQ(r.out, "3\tthe\n2\tcat\n1\tsat\n1\tdog\n1\tand\n");

    // Lines of "word: number" are taken as counts. The tilde comes out as a space, the blank after
    // the colon may be left out, and AmountBar=2 drops Shape, the smallest of the three.
    const QString data = Write(dir, "d.txt", "Colour~variation: 45\nShape: 12\nhuge:150000000\n");
    const auto d = RunCli({"analyse", data, "--set", "AmountBar=2"});
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.out, "150000000\thuge\n45\tColour variation\n");
}

TEST(Cli, SupersizeWritesTheFrequencyFileBesideTheText)
{
    QTemporaryDir dir;
    const QString book = Write(dir, "book.txt", "The cat, the hat\n");
    const QString freq = dir.filePath("book_Freq.txt");
    const auto r = RunCli({"supersize", book});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Standard output carries the number of different words, not of all words: four in the text,
    // three of them different.
    EXPECT_EQ(r.out, "3\n");
    QFile f(freq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is in alphabetical order, unlike the ranked list of analyse. "The" and "the" are
    // counted together, and the comma after cat is gone.
    EXPECT_EQ(f.readAll(), "cat: 1\nhat: 1\nthe: 2\n");
    // The same QFile is opened again in the loop below, and opening one that is still open fails.
    f.close();

    // without the exclusion characters, or with the comma's group switched off
    for (const QStringList& options : {QStringList{"--no-exclusion-chars"}, QStringList{"--set", "CBEx4=0"}}) {
        const auto k = RunCli(QStringList{"supersize", book} + options);
        EXPECT_EQ(k.status, 0) << k.err.toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The comma now stays part of the word. This also shows that an existing frequency file is
        // replaced, as the earlier content had "cat: 1".
        EXPECT_EQ(f.readAll(), "cat,: 1\nhat: 1\nthe: 2\n") << options.join(' ').toStdString();
        f.close();
    }

    // a file that is not there: a message, a failing status and nothing written
    const auto missing = RunCli({"supersize", dir.filePath("gone.txt")});
    EXPECT_NE(missing.status, 0);
    EXPECT_TRUE(missing.err.contains("gone.txt")) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("gone_Freq.txt")));
    // supersize names its own output file, so an -o with a picture is refused as a wrong command
    // line, with status 2.
    const auto bad = RunCli({"supersize", book, "-o", "x.png"});
    EXPECT_EQ(bad.status, 2);
}

TEST(Cli, ErrorsGoToStandardErrorWithAFailingStatus)
{
    QTemporaryDir dir;
    const QString text = Write(dir, "t.txt", "alpha beta\ngamma\n");
    const auto range = RunCli({"analyse", text, "--set", "WordCutBar=0"});
    EXPECT_NE(range.status, 0);
    EXPECT_TRUE(range.err.contains("WordCutBar takes a whole number from 1 to 10"));

    // A text of one line is refused, and standard output stays empty so that a caller reading it
    // gets no partial list.
    const auto one = RunCli({"analyse", Write(dir, "one.txt", "only one line")});
    EXPECT_NE(one.status, 0);
    EXPECT_TRUE(one.err.contains("The text file contains too few lines."));
    EXPECT_TRUE(one.out.isEmpty());

    // The language the window was set to speaks on the command line too.
    QTemporaryDir home;
    // This run is needed for its side effect: it creates the settings file in the new home, which
    // the lines below then edit.
    ASSERT_EQ(RunCli({"analyse", text}, home.path()).status, 0);
    const QString settings = home.path() + "/.local/share/Verbolith/Settings/Verbolith.ini";
    QFile ini(settings);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray content = ini.readAll();
    ini.close();
    // If the file did not hold exactly this entry, nothing would be replaced and the check for the
    // Dutch message would fail.
    content.replace("Language=English", "Language=Nederlands");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(content);
    ini.close();
    // The same home must be passed again; without it the run would use the shared home and its own
    // language setting.
    const auto dutch = RunCli({"analyse", Write(dir, "one-nl.txt", "only one line")}, home.path());
    EXPECT_NE(dutch.status, 0);
    EXPECT_TRUE(dutch.err.contains("Het tekstbestand bevat te weinig regels.")) << dutch.err.toStdString();

    // Two lines, so this text gets past the check on too few lines, but it holds only punctuation
    // and leaves no word to rank.
    const auto nothing = RunCli({"analyse", Write(dir, "p.txt", ", , ,\n. . .\n")});
    EXPECT_NE(nothing.status, 0);
    EXPECT_TRUE(nothing.err.contains("There is nothing to do!"));

    const auto unknown = RunCli({"frobnicate", text});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("unknown command"));
}

// The placed words of `layout --json`, as fractions of the canvas.
std::vector<QPointF> PlacedFractions(const QString& json)
{
    // Output that is not JSON gives an empty object here, hence no points and no division by a
    // zero canvas; the caller's check on the number of words then reports it.
    const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
    const double w = root["canvas"].toObject()["width"].toDouble();
    const double h = root["canvas"].toObject()["height"].toDouble();
    std::vector<QPointF> points;
    for (const QJsonValue& v : root["placed"].toArray())
        points.emplace_back(v.toObject()["X"].toDouble() / w, v.toObject()["Y"].toDouble() / h);
    return points;
}

// Words of a run in a mask: enough of them, every one inside the shape.
void ExpectWordsInside(const CliResult& r, const std::function<bool(QPointF)>& inside)
{
    // In a helper an ASSERT leaves only the helper, not the test that called it, so the remaining
    // masks are still tried after a failure.
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const std::vector<QPointF> words = PlacedFractions(r.out);
    // Without a lower bound an empty layout would pass, since the loop below would have nothing to
    // test.
    EXPECT_GT(words.size(), 8u);
    for (const QPointF& p : words)
        EXPECT_TRUE(inside(p)) << p.x() << ", " << p.y();
}

TEST(Cli, MasksPicturesAndLayeredMasks)
{
    QTemporaryDir dir;
    const QString sample = QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt");
    const QString home = dir.path() + "/home";
    // The arguments common to all the masks. The fixed seed makes the placing repeatable, so a
    // failure can be run again.
    const QStringList layout{"layout", sample, "--json", "--seed", "5", "--set", "AmountBar=60"};
    // Works in fractions of the canvas, which is wider than high, so a circle needs two radii. For
    // the built-in circle rx is 245 / 725 = 0.338: a word at x 0.8 on the middle line gives (0.3 /
    // 0.338)² = 0.79 and is inside, one at 0.9 gives 1.40 and is outside. The callers' radii are
    // slightly larger than the shapes, such as 95 for a disc of 90, as a margin.
    auto inEllipse = [](QPointF p, QPointF c, double rx, double ry) {
        const double dx = (p.x() - c.x()) / rx, dy = (p.y() - c.y()) / ry;
        return dx * dx + dy * dy <= 1;
    };

    // a listed mask by name: the built-in circle (radius 240 of 725 x 513)
    ExpectWordsInside(RunCli(layout + QStringList{"--mask", "Circle"}, home),
                      [&](QPointF p) { return inEllipse(p, {0.5, 0.5}, 245 / 725.0, 245 / 513.0); });

    // a picture file as the mask: a white disc in the right half
    QImage disc(400, 283, QImage::Format_RGB32);
    disc.fill(Qt::black);
    {
        // The inner block ends the painter before the image is saved below.
        QPainter painter(&disc);
        painter.setBrush(Qt::white);
        // The centre (300, 141) of 400 x 283 is about (0.75, 0.5). Words laid out around the
        // middle of the canvas, as if there were no mask, would fall outside it.
        painter.drawEllipse(QPoint(300, 141), 90, 90);
    }
    const QString discFile = dir.path() + "/disc.png";
    ASSERT_TRUE(disc.save(discFile));
    ExpectWordsInside(RunCli(layout + QStringList{"--mask", discFile}, home),
                      [&](QPointF p) { return inEllipse(p, {0.75, 0.5}, 95 / 400.0, 95 / 283.0); });

    // a picture whose dark part becomes the mask with "As mask": the left half
    QImage picture(400, 283, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The unnamed painter ends with this statement, so the picture is complete before it is saved.
    // The dark part reaches to 200 of 400, or 0.5; the check accepts up to 0.52.
    QPainter(&picture).fillRect(QRect(0, 0, 200, 283), QColor(30, 30, 30));
    const QString pictureFile = dir.path() + "/half.jpg";
    ASSERT_TRUE(picture.save(pictureFile));
    ExpectWordsInside(RunCli(layout + QStringList{"--picture", pictureFile, "--set", "CBAsMask=1"}, home),
                      [](QPointF p) { return p.x() < 0.52; });

    // a layered mask: its grey ellipse is the second mask
    ExpectWordsInside(RunCli(layout + QStringList{"--psd", VERBOLITH_SOURCE_DIR "/tests/data/psd/two-layers.psd",
                                                  "--set", "RBMask2=1"},
                             home),
                      [&](QPointF p) { return inEllipse(p, {0.5, 0.5}, 0.27, 0.26); });

    // the working mask goes at the end, as when the program closes
    EXPECT_FALSE(QFile::exists(home + "/Verbolith/Masks/m_OnTheFly.jpg"));

    // what cannot be used is said on standard error
    const auto unknown = RunCli(layout + QStringList{"--mask", "Unicorn"}, home);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("no mask named Unicorn")) << unknown.err.toStdString();
    // The message also lists the masks there are, so the user can pick one.
    EXPECT_TRUE(unknown.err.contains("m_Heart"));
    // The eight bytes of the PNG signature followed by filler: the file looks like a PNG by name
    // and by its start, and fails only when it is decoded.
    const QString damaged = Write(dir, "damaged.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'));
    const auto bad = RunCli(layout + QStringList{"--picture", damaged}, home);
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains("The picture could not be read")) << bad.err.toStdString();
    const auto badPsd = RunCli(layout + QStringList{"--psd", damaged}, home);
    EXPECT_EQ(badPsd.status, 1);
    EXPECT_TRUE(badPsd.err.contains("The layered mask could not be read")) << badPsd.err.toStdString();
    // A failed run must not leave half a JSON document for the program reading it.
    EXPECT_TRUE(badPsd.out.isEmpty());
}

TEST(Cli, AFreshAccountGetsItsDataFolderAtTheFirstRun)
{
    // The shared home may already have been filled by another test, so a first run can only be
    // seen in a new one.
    QTemporaryDir home;
    QTemporaryDir dir;
    const QString text = Write(dir, "t.txt", "the cat and the dog\nthe cat sat\n");
    const auto r = RunCli({"analyse", text}, home.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Setting up the data folder is silent: anything on standard error would look like a problem
    // to the user.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QString root = home.path() + "/.local/share/Verbolith";
    EXPECT_TRUE(QFileInfo::exists(root + "/Settings/Verbolith.ini"));
    EXPECT_TRUE(QFileInfo::exists(root + "/Projects/Default.mpr"));
    EXPECT_GE(QDir(root + "/Fonts").entryList(QDir::Files).size(), 18);

    // a data folder that cannot be made is the installation fault
    const QString blocked = Write(dir, "blocked", "a file where the data folder would go");
    const auto b = RunCli({"analyse", text}, blocked);
    EXPECT_EQ(b.status, 1);
    EXPECT_TRUE(b.err.contains("the application is not properly installed")) << b.err.toStdString();
}

TEST(Cli, ProjectsAreReadBeforeTheOverridesAndWritten)
{
    QTemporaryDir dir;
    // Six different words, worda once up to wordf six times, so the counts have no ties and more
    // words are on offer than the limits of 3 and 2 below let through.
    QString words;
    for (int i = 0; i < 6; ++i)
        words += QString("word%1 ").arg(QChar('a' + i)).repeated(i + 1) + "\n";
    const QString text = Write(dir, "t.txt", words.toUtf8());
    const QString project = dir.path() + "/Three.mpr";

    // The name is given without its extension, and the file is expected as Three.mpr.
    const auto saved = RunCli({"analyse", text, "--set", "AmountBar=3", "--save-project", dir.path() + "/Three"});
    EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
    QFile f(project);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // AmountBar is stored under Data009. The newlines on both sides make sure the whole line
    // matches, so a value such as 30 would not pass.
    EXPECT_TRUE(f.readAll().contains("\nData009=3\n"));

    const auto three = RunCli({"analyse", text, "--project", project});
    EXPECT_EQ(three.status, 0) << three.err.toStdString();
    // One line for each word, so the 3 here can only come from the project, as no --set is given.
    EXPECT_EQ(three.out.count('\n'), 3);
    // Shows the order of reading: were the project applied after --set, its 3 would win and three
    // lines would come out.
    const auto two = RunCli({"analyse", text, "--project", project, "--set", "AmountBar=2"});
    EXPECT_EQ(two.out.count('\n'), 2);

    const auto missing = RunCli({"analyse", text, "--project", dir.path() + "/Nope.mpr"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains("no such project file"));
}

TEST(Cli, MakeWritesThePictureByItsExtensionOrTheWordsAsSvg)
{
    QTemporaryDir dir;
    QString words;
    for (int i = 0; i < 8; ++i)
        words += QString("word%1 ").arg(QChar('a' + i)).repeated(9 - i) + "\n";
    const QString text = Write(dir, "t.txt", words.toUtf8());
    const QStringList run{"make", text, "--seed", "3", "--set", "CanvasSizeBar=1"};

    // Empty until the first picture has been read; that one sets the size the other formats and
    // the SVG below must match.
    QSize size;
    for (const char* name : {"p.png", "p.jpg", "p.jpeg", "p.bmp"}) {
        const auto r = RunCli(run + QStringList{"-o", dir.path() + "/" + name});
        ASSERT_EQ(r.status, 0) << name << r.err.toStdString();
        const QImage back(dir.path() + "/" + name);
        ASSERT_FALSE(back.isNull()) << name;
        // 150 dots per inch is 150 / 0.0254 = 5905.5 per metre. The tolerance of 1 allows for the
        // rounding when a format stores the resolution in another unit.
        EXPECT_NEAR(back.dotsPerMeterX(), 5906, 1) << name;
        if (size.isEmpty())
            size = back.size();
        EXPECT_EQ(back.size(), size) << name;
    }
    // an .svg carries the picture
    ASSERT_EQ(RunCli(run + QStringList{"-o", dir.path() + "/p.svg"}).status, 0);
    QFile svg(dir.path() + "/p.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray raster = svg.readAll();
    EXPECT_TRUE(raster.contains("data:image/png;base64,"));
    EXPECT_EQ(QSvgRenderer(raster).defaultSize(), size);

    // --vector-svg: one text per placed word
    const auto layout = RunCli({"layout", text, "--seed", "3", "--set", "CanvasSizeBar=1", "--json"});
    const QJsonArray placed = QJsonDocument::fromJson(layout.out.toUtf8()).object()["placed"].toArray();
    // Guards placed[0] further down, and keeps a count of zero on both sides from passing as a
    // match.
    ASSERT_FALSE(placed.isEmpty());
    const auto v = RunCli(run + QStringList{"-o", dir.path() + "/v.svg", "--vector-svg"});
    ASSERT_EQ(v.status, 0) << v.err.toStdString();
    QFile vector(dir.path() + "/v.svg");
    ASSERT_TRUE(vector.open(QIODevice::ReadOnly));
    const QByteArray vectorSvg = vector.readAll();
    // The blank after "<text" keeps other elements whose names begin the same way, such as
    // textPath, out of the count.
    EXPECT_EQ(vectorSvg.count("<text "), placed.size());
    EXPECT_TRUE(vectorSvg.contains(">" + placed[0].toObject()["Tekst"].toString().toUtf8() + "</text>"));
    EXPECT_TRUE(QSvgRenderer(vectorSvg).isValid());

    // what cannot be written is refused before the run
    for (const QStringList& bad : {QStringList{"-o", dir.path() + "/p.gif"},
                                   QStringList{"-o", dir.path() + "/v.png", "--vector-svg"}}) {
        // An unknown extension and a --vector-svg that does not fit a .png are faults of the
        // command line, status 2; the missing folder below is a failure of the run, status 1.
        const auto r = RunCli(run + bad);
        EXPECT_EQ(r.status, 2) << bad.join(' ').toStdString();
    }
    const auto missing = RunCli(run + QStringList{"-o", dir.path() + "/no/such/p.png"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("Error in saving the file.")) << missing.err.toStdString();
}

// make -o OUT.pdf / OUT.emf: the words as text in a PDF document or an enhanced metafile.
TEST(Cli, MakeWritesVectorFiles)
{
    QTemporaryDir dir;
    QString words;
    for (int i = 0; i < 6; ++i)
        words += QString("vector%1 ").arg(QChar('a' + i)).repeated(9 - i) + "\n";
    const QString text = Write(dir, "t.txt", words.toUtf8());
    const QStringList run{"make", text, "--seed", "3", "--set", "CanvasSizeBar=1"};

    const auto pdf = RunCli(run + QStringList{"-o", dir.path() + "/cloud.pdf"});
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
    QProcess info;
    info.start("pdfinfo", {dir.path() + "/cloud.pdf"});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Page size:\\s+657 x 463 pts")));
    QProcess text2;
    // The dash sends the extracted text to standard output. Finding vectora there proves the word
    // is stored as text and not as outlines or pixels.
    text2.start("pdftotext", {dir.path() + "/cloud.pdf", "-"});
    ASSERT_TRUE(text2.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text2.readAllStandardOutput()).contains("vectora"));

    const auto emf = RunCli(run + QStringList{"-o", dir.path() + "/cloud.EMF"});
    ASSERT_EQ(emf.status, 0) << emf.err.toStdString();
    // the name as typed
    QFile file(dir.path() + "/cloud.EMF");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(44);
    // An enhanced metafile carries the signature " EMF" at byte 40 of its header, so the first 44
    // bytes are enough. The capitals in the file name must not keep the format from being
    // recognised.
    EXPECT_EQ(head.mid(40, 4), QByteArray(" EMF"));

    const auto missing = RunCli(run + QStringList{"-o", dir.path() + "/no/such/cloud.pdf"});
    EXPECT_EQ(missing.status, 1);
    // a folder that is not there is named, not taken for a file in use
    EXPECT_TRUE(missing.err.contains("/no/such does not exist.")) << missing.err.toStdString();
}

TEST(Cli, RedrawDrawsASavedLayoutAgain)
{
    QTemporaryDir dir;
    QString words;
    for (int i = 0; i < 8; ++i)
        words += QString("word%1 ").arg(QChar('a' + i)).repeated(9 - i) + "\n";
    const QString text = Write(dir, "t.txt", words.toUtf8());
    const QString d = dir.path() + "/";
    // straight and bent words at random angles
    const QList<QStringList> settings{{"--set", "CanvasSizeBar=1"},
                                      {"--set", "CanvasSizeBar=1", "--set", "SWBend=1", "--set", "RandomAngleBox=1",
                                       "--set", "WordAngleBar=70"}};
    for (const QStringList& set : settings) {
        // One run writes the picture, the raw layout and the project, so the three belong
        // together. The second round overwrites them with the bent words.
        const auto made = RunCli(QStringList{"make", text, "--seed", "5", "-o", d + "made.png", "--save-raw", d + "made.dat",
                                             "--save-project", d + "Made.mpr"} + set);
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        // with the text, as opening the project in the window does, and without one
        for (const QStringList& withText : {QStringList{text}, QStringList{}}) {
            // Otherwise the picture of the previous round would still be there, and a run that
            // wrote nothing could pass.
            QFile::remove(d + "again.png");
            const auto again = RunCli(QStringList{"redraw"} + withText
                                      + QStringList{"--project", d + "Made.mpr", "--raw", d + "made.dat", "-o", d + "again.png"});
            ASSERT_EQ(again.status, 0) << again.err.toStdString();
            const QImage a(d + "made.png"), b(d + "again.png");
            // Two images that failed to load would compare as equal, so the first is checked
            // before the comparison, which is exact to the pixel.
            ASSERT_FALSE(a.isNull());
            EXPECT_EQ(a, b) << set.join(' ').toStdString();
        }
    }
    // a layout of another canvas size is refused with the program's warning, and nothing is written
    const auto other = RunCli({"redraw", "--project", d + "Made.mpr", "--set", "CanvasSizeBar=2", "--raw", d + "made.dat",
                               "-o", d + "other.png"});
    // The project was saved with CanvasSizeBar=1 and --set changes it to 2, so the raw layout no
    // longer fits the canvas asked for.
    EXPECT_EQ(other.status, 1);
    EXPECT_TRUE(other.err.contains("Warning: the raw data file could not be read or is incorrect")) << other.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(d + "other.png"));
    // what is missing is named before anything runs
    for (const QStringList& bad : {QStringList{"redraw", "--raw", d + "made.dat", "-o", d + "x.png"},
                                   QStringList{"redraw", "--project", d + "Made.mpr", "--raw", d + "none.dat", "-o", d + "x.png"},
                                   QStringList{"layout", text, "--save-raw", d + "x.dat"}}) {
        // The three are a redraw without its project, a raw file that does not exist, and
        // --save-raw with layout, which does not take it.
        const auto r = RunCli(bad);
        EXPECT_EQ(r.status, 2) << bad.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

} // namespace

TEST(Cli, VideoRecordsTheAnimationOrSaysWhyNot)
{
    QTemporaryDir dir;
    QByteArray words;
    for (const char* w : {"harbour", "lantern", "meadow", "granite", "thistle", "copper"})
        words += QByteArray(w).append(' ').repeated(8) + "\n";
    const QString text = Write(dir, "words.txt", words);
    // The smallest settings used here keep the recording short; later runs share them so that only
    // the option under test differs.
    const QStringList small{"--set", "VideoTypeCombo=0", "--set", "VideoSizesCombo=0", "--set", "VidBar=4", "--seed", "3"};
    const QString out = dir.path() + "/anim.mov";
    const auto made = RunCli(QStringList{"video", text, "-o", out, "--effect", "21"} + small);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-show_entries", "stream=codec_name,width,height,nb_read_frames",
                            "-of", "csv=p=0", out});
    probe.waitForFinished(60000);
    // The fields follow the stream's own order: codec, width, height and the frames counted by
    // decoding. If ffprobe could not run, the output would be empty and this check would fail.
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), "prores,272,204,71"); // 2N + 1, N = 35

    const auto picture = RunCli(QStringList{"video", text, "-o", dir.path() + "/p.mp4", "--set", "SWPicture=1"} + small);
    EXPECT_NE(picture.status, 0);
    EXPECT_TRUE(picture.err.contains("You cannot make a video from the colour of a picture.")) << picture.err.toStdString();
    // The refusal must come without leaving an empty or broken video behind.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/p.mp4"));

    const auto mkv = RunCli({"video", text, "-o", dir.path() + "/x.mkv"});
    EXPECT_EQ(mkv.status, 2);
    const auto nowhere = RunCli(QStringList{"video", text, "-o", dir.path() + "/no/such/x.mp4"} + small);
    EXPECT_NE(nowhere.status, 0);
    EXPECT_TRUE(nowhere.err.contains("/no/such does not exist.")) << nowhere.err.toStdString();
}

// The encoder is a module loaded by the commands that record: without it beside the program
// the other commands work as ever, and a recording ends with the reason.
TEST(Cli, VideoWithoutTheEncoderModuleSaysWhy)
{
    QTemporaryDir dir;
    const QString alone = dir.path() + "/verbolith-cli";
    // QFile::copy also copies the permissions, so the copy can be run. Only the program is copied,
    // which leaves its new folder without the module.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VERBOLITH_CLI), alone));
    QByteArray words;
    for (const char* w : {"harbour", "lantern", "meadow", "granite"})
        words += QByteArray(w).append(' ').repeated(4) + "\n";
    const QString text = Write(dir, "words.txt", words);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path());
    env.insert("XDG_DATA_HOME", dir.path() + "/share");
    // RunCli starts the program at its built location, where the module may be found, so the copy
    // needs a runner of its own.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(alone, args);
        p.waitForFinished(120000);
        return CliResult{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    };
    const auto listed = run({"analyse", text});
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains("4\tharbour")) << listed.out.toStdString();
    const auto video = run({"video", text, "-o", dir.path() + "/v.mp4", "--log"});
    EXPECT_NE(video.status, 0);
    // Both streams are searched together because, with --log, the reason may stand on either.
    EXPECT_TRUE((video.out + video.err).contains("libverbolith-ffmpeg.so")) << (video.out + video.err).toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/v.mp4"));
}

TEST(Cli, GrowPlacesTheRankedWordsOneByOne)
{
    QTemporaryDir dir;
    QByteArray words;
    for (const char* w : {"harbour", "lantern", "meadow", "granite", "thistle", "copper", "willow", "saffron"})
        words += QByteArray(w).append(' ').repeated(8) + "\n";
    const QString text = Write(dir, "words.txt", words);
    const QString out = dir.path() + "/grown.png";
    const auto grown = RunCli({"grow", text, "-o", out, "--words", "12", "--seed", "2", "--log"});
    ASSERT_EQ(grown.status, 0) << grown.err.toStdString();
    // eight words in the queue: the queue starts again at the top, so twelve words stand
    EXPECT_TRUE(grown.out.contains("Grown: 12 words placed")) << grown.out.toStdString();
    EXPECT_FALSE(QImage(out).isNull());
    // Unlike make, grow does not accept an .svg as its output.
    EXPECT_EQ(RunCli({"grow", text, "-o", dir.path() + "/x.svg"}).status, 2);
}

// One cycle over three texts at a small video size: two pairs without looping, with the text
// shown, the fades and the shape pause off (lead, still and pause frames are repeats).
TEST(Cli, MorphRecordsOneCycleOverTheTexts)
{
    QTemporaryDir dir;
    const QString a = Write(dir, "a.txt", "Roses are red,\nviolets are blue");
    const QString b = Write(dir, "b.txt", "Sugar is sweet");
    const QString c = Write(dir, "c.txt", "and so are you");
    // With these switches the frame count depends only on the morph itself, so it can be worked
    // out exactly below.
    const QStringList quick{"--set", "VideoTypeCombo=0", "--set", "VideoSizesCombo=0", "--set", "CBMorphLead=0",
                            "--set", "CBMorphStatic=0", "--set", "ProSpeedBar=20", "--seed", "5"};
    const QString out = dir.path() + "/morph.mp4";
    const auto made = RunCli(QStringList{"morph", a, b, c, "-o", out} + quick);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // Standard output holds nothing but the path of the finished file.
    EXPECT_EQ(made.out.trimmed(), out);
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                            "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of", "csv=p=0", out});
    probe.waitForFinished(60000);
    // np = 50: 2 x 51 frames a pair, two pairs
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), "h264,272,204,100/1,204");

    // a mask: the characters meet in the heart, which shows for a second (100 frames); this run
    // uses Qt's plain Unix event loop, whose wait sleeps after the encoder's last event
    const QString masked = dir.path() + "/heart.mp4";
    // The empty home selects the shared one; it is passed only to reach the environment argument
    // after it.
    const auto heart = RunCli(QStringList{"morph", a, b, "-o", masked, "--mask", "Heart", "--set", "CBShowMShape=1",
                                          "--set", "ShowShapeSpin=1"} + quick, QString(), {"QT_NO_GLIB=1"});
    ASSERT_EQ(heart.status, 0) << heart.err.toStdString();
    QProcess probe2;
    probe2.start("ffprobe", {"-v", "error", "-count_frames", "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", masked});
    probe2.waitForFinished(60000);
    // One pair of 102 frames plus the 100 in which the heart is shown.
    EXPECT_EQ(QString::fromUtf8(probe2.readAllStandardOutput()).trimmed(), "202");

    // A morph needs a second text to go to. One text is a failure of the run with status 1, while
    // the .mkv at the end is refused with status 2.
    const auto alone = RunCli(QStringList{"morph", a, "-o", dir.path() + "/x.mp4"} + quick);
    EXPECT_EQ(alone.status, 1);
    EXPECT_TRUE(alone.err.contains("There are at least two files required for text morphing")) << alone.err.toStdString();
    const auto missing = RunCli(QStringList{"morph", a, dir.path() + "/gone.txt", "-o", dir.path() + "/y.mp4"} + quick);
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("gone.txt")) << missing.err.toStdString();
    EXPECT_EQ(RunCli({"morph", a, b, "-o", dir.path() + "/z.mkv"}).status, 2);
}
