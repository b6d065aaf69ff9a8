// The command line a newcomer uses: plain options onto the controls, the list of controls, the
// help of one command, the version, and errors in one line.
#include "CliSupport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The macro must be a string literal, as the compiler joins it to the path. The path then does not
// depend on the directory the tests run in.
const QString kSample = QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt");

// The value of key `key` in the project file (its first occurrence).
QString ProjectValue(const QString& file, const QString& key)
{
    // The "=" in the prefix stops a longer key from matching, and section keeps any further "=" in
    // the value. A missing file or key gives an empty string, which equals none of the expected
    // values.
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
        if (line.startsWith(key + "="))
            return line.section('=', 1).trimmed();
    return QString();
}

// Output that is not a JSON object gives an empty object. Its lookups then return 0 or empty
// strings, so the caller's comparisons fail instead of crashing.
QJsonObject LayoutOf(const CliResult& r)
{
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Works through the saved project: each case runs analyse with the options, then reads one key of
// the file that --save-project wrote. A case therefore covers both the option and the saving of
// its control.
TEST(CliPlainOptions, EachSetsItsControls)
{
    struct Case {
        QStringList options;
        const char* key;
        const char* value;
    };
    // Values are as the project file writes them. Colours are decimal with blue in the high byte,
    // so navy, #000080, becomes 0x800000, which is 8388608. A3 and tabloid share one entry, the
    // font is found whatever its case, and landscape stands when both orientations are given.
    const Case cases[] = {
        {{"--words", "7"}, "Data009", "7"},
        {{"--paper", "A3"}, "Data012", "4"},
        {{"--paper", "tabloid"}, "Data012", "4"},
        {{"--min-length", "5"}, "Data021", "5"},
        {{"--angle", "45"}, "Data030", "45"},
        {{"--portrait"}, "Data004", "1"},
        {{"--portrait", "--landscape"}, "Data004", "0"},
        {{"--case", "lower"}, "Data040", "1"},
        {{"--case", "upper"}, "Data038", "1"},
        {{"--background", "#102030"}, "Data055", "3153936"}, // TColor 0x00302010
        {{"--background", "navy"}, "Data055", "8388608"},
        {{"--font", "dejavu serif"}, "Font", "DejaVu Serif"},
        {{"--fill"}, "Data077", "3"}, // "Fill the shape"
        // --set comes after the plain options, whatever the order on the line
        {{"--set", "AmountBar=3", "--words", "7"}, "Data009", "3"},
        {{"--words", "7", "--set", "WordCutBar=2", "--min-length", "6"}, "Data021", "2"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString project = dir.filePath("p.mpr");
        // The cases share one file name, so the old project has to go first; otherwise a run that
        // wrote nothing could pass on the values of the case before it.
        QFile::remove(project);
        const CliResult r = RunCli(QStringList{"analyse", kSample, "--save-project", project} + c.options);
        ASSERT_EQ(r.status, 0) << qPrintable(c.options.join(' ')) << r.err.toStdString();
        EXPECT_EQ(ProjectValue(project, c.key), QString::fromLatin1(c.value)) << qPrintable(c.options.join(' '));
    }
}

TEST(CliPlainOptions, PaperAndColoursMakeThePictureAsked)
{
    // the paper gives the canvas of its measure system
    const struct {
        const char* paper;
        int width, height;
    } papers[] = {{"A6", 877, 618}, {"A3", 2480, 1754}, {"Letter", 1650, 1275}, {"2A0", 9930, 7024}};
    for (const auto& p : papers) {
        // The seed fixes the layout, but the sizes checked here come from the paper alone. Without
        // --portrait the long side is the width.
        const CliResult r = RunCli({"layout", kSample, "--json", "--words", "5", "--paper", p.paper, "--seed", "1"});
        ASSERT_EQ(r.status, 0) << p.paper << r.err.toStdString();
        const QJsonObject canvas = LayoutOf(r)["canvas"].toObject();
        EXPECT_EQ(canvas["width"].toInt(), p.width) << p.paper;
        EXPECT_EQ(canvas["height"].toInt(), p.height) << p.paper;
    }
    // the colours of the list colour every word; the background is the one given
    const CliResult r = RunCli({"layout", kSample, "--json", "--words", "30", "--colours", "red,#00ff00,blue", "--background",
                                "#102030", "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject layout = LayoutOf(r);
    // The layout writes colours as RRGGBB without "#", unlike the decimal number with swapped
    // bytes that the project file holds for the same background.
    EXPECT_EQ(layout["background"].toString(), "102030");
    QSet<QString> used;
    for (const QJsonValue& w : layout["placed"].toArray())
        used.insert(w.toObject()["Color"].toString());
    // Equality of the sets asks two things: no word has a colour outside the list, and each of the
    // three is used at least once. The second depends on having enough words and on the seed, so
    // lowering either --words or changing --seed can break it.
    EXPECT_EQ(used, (QSet<QString>{"FF0000", "00FF00", "0000FF"}));
}

TEST(CliPlainOptions, FewerWordsThanAskedAreTakenAndSaid)
{
    QTemporaryDir dir;
    // Four distinct words, counted 3, 3, 2 and 1. Asking for 200 still succeeds with status 0; the
    // notice goes to stderr, so stdout keeps exactly one line per word.
    const QString text = Write(dir, "few.txt", "alpha beta gamma\ndelta alpha beta\nalpha gamma beta\n");
    const CliResult r = RunCli({"analyse", text, "--words", "200"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts).size(), 4);
    EXPECT_TRUE(r.err.contains("the text gives 4 words, fewer than the 200 asked for")) << r.err.toStdString();
    const CliResult exact = RunCli({"analyse", text, "--words", "2"});
    EXPECT_EQ(exact.out.split('\n', Qt::SkipEmptyParts).size(), 2);
    // An amount the text can supply must leave stderr empty, so the notice is tied to a real
    // shortfall.
    EXPECT_TRUE(exact.err.isEmpty()) << exact.err.toStdString();
}

TEST(CliPlainOptions, ErrorsAreOneLineThatPointsToTheHelp)
{
    // The second column is only a fragment that the message must contain, so the wording around it
    // may change. The third is how the line must end: the help of the command in use, or the
    // general help when the command itself is unknown.
    const struct {
        QStringList args;
        const char* says;
        const char* help;
    } cases[] = {
        {{"make", kSample, "-o", "noext"}, "-o noext has no extension: end it in one of png", "help make"},
        {{"make", kSample, "-o", "x.tiff"}, "cannot write .tiff pictures", "help make"},
        {{"make", kSample, "-o", "x.png", "--paper", "Legal"}, "Letter (8.5 x 11 in) is the nearest", "help make"},
        {{"make", kSample, "-o", "x.png", "--paper", "B7"}, "--paper needs A6..A0", "help make"},
        {{"make", kSample, "-o", "x.png", "--case", "title"}, "--case needs upper, lower or keep", "help make"},
        {{"make", kSample, "-o", "x.png", "--words", "many"}, "--words needs a whole number", "help make"},
        {{"make", kSample, "-o", "x.png", "--background", "nocolour"}, "--background needs a colour name", "help make"},
        {{"make", kSample, "-o", "x.png", "--font", "No Such Font"}, "no font named \"No Such Font\"", "help make"},
        {{"make", kSample, "-o", "x.png", "--colours", "nopalette"}, "--colours needs a palette's name", "help make"},
        {{"analyse", kSample, "--set", "WordCutBar=99"}, "WordCutBar takes a whole number from 1 to 10", "help analyse"},
        {{"video", kSample, "-o", "x.mkv"}, "cannot write .mkv videos", "help video"},
        {{"video", kSample, "-o", "x.webm", "--codec", "web"}, "--codec web belongs to a video written as .mp4", "help video"},
        {{"make", kSample, "-o", "x.png", "--save-raw", "lay.txt"}, "--save-raw needs a name ending in .dat", "help make"},
        {{"analyse", kSample, "--frobnicate"}, "unknown option: --frobnicate", "help analyse"},
        {{"frobnicate"}, "unknown command: frobnicate", "--help"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args, QString(), {});
        EXPECT_EQ(r.status, 2) << qPrintable(c.args.join(' '));
        // Empty parts are skipped so that the closing line break does not count as a second line.
        // The size is asserted before lines[0] is read, since indexing an empty list is not
        // allowed.
        const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << qPrintable(c.args.join(' ')) << "\n" << r.err.toStdString();
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.says))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("see verbolith-cli ") + c.help)) << lines[0].toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The refused name must not turn into a picture with an extension added to it.
    EXPECT_FALSE(QFile::exists("noext.png"));
}

TEST(CliPlainOptions, ControlsListEveryControlWithItsCaptionAndOption)
{
    const CliResult r = RunCli({"controls", "--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The hash is not const, so byName["X"] inserts an empty object when X is absent. That would
    // raise the size compared with the table's rows further down, so look up new names with
    // contains first.
    QHash<QString, QJsonObject> byName;
    for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
        byName.insert(v.toObject()["name"].toString(), v.toObject());
    ASSERT_TRUE(byName.contains("AmountBar"));
    EXPECT_FALSE(byName.contains("AmountLbl")) << "labels are not set";
    const QJsonObject amount = byName["AmountBar"];
    EXPECT_EQ(amount["kind"].toString(), "position");
    EXPECT_EQ(amount["default"].toInt(), 50);
    EXPECT_EQ(amount["projectKey"].toString(), "Data009");
    // The whole array is compared, so giving AmountBar a second plain option means changing this
    // line too.
    EXPECT_EQ(amount["options"].toArray(), QJsonArray{"--words"});
    EXPECT_TRUE(amount["caption"].toString().startsWith("Amount: ")) << amount["caption"].toString().toStdString();
    EXPECT_EQ(byName["CBBold"]["caption"].toString(), "Bold");
    EXPECT_EQ(byName["WordCutBar"]["maximum"].toInt(), 10);
    EXPECT_EQ(byName["CBRotate"]["caption"].toString(), "Rotate paper");
    // every control a plain option names is listed, and carries the option back
    for (const char* option : {"--words", "--paper", "--portrait", "--font", "--background", "--colours", "--min-length",
                               "--case", "--angle", "--fill"}) {
        // One control carrying the option is enough, and the loop does not say which. An option
        // that sets several controls passes as soon as one of them lists it.
        bool named = false;
        for (const QJsonObject& o : byName)
            named |= o["options"].toArray().contains(QString::fromLatin1(option));
        EXPECT_TRUE(named) << option;
    }
    // the table form has a row per control and the caption of the window's language
    const CliResult table = RunCli({"controls"});
    // One row more than the controls, for the heading. This ties the table to the JSON form: a
    // control left out of either one breaks the count.
    EXPECT_EQ(table.out.split('\n', Qt::SkipEmptyParts).size(), byName.size() + 1);
    // Runs of spaces are matched loosely, so column widths may change. The leading line break
    // keeps the match to the start of a row, and the closing one makes the caption the last
    // column.
    EXPECT_TRUE(table.out.contains(QRegularExpression("\\nCBItalic +check +0\\.\\.1 +0 +Data044 +- +Italic\\n")));
}

TEST(CliPlainOptions, HelpOfACommandAndTheVersion)
{
    const CliResult make = RunCli({"help", "make"});
    EXPECT_EQ(make.status, 0);
    // Checks the very start of the output, so nothing may be printed before the usage.
    EXPECT_TRUE(make.out.startsWith("usage:\n  verbolith-cli make TEXT -o OUT.")) << make.out.toStdString();
    EXPECT_TRUE(make.out.contains("--words N")) << make.out.toStdString();
    EXPECT_TRUE(make.out.contains("Example:\n  verbolith-cli make "));
    // print's --paper is the sheets': the canvas's is not offered there
    const CliResult print = RunCli({"help", "print"});
    EXPECT_FALSE(print.out.contains("--paper PAPER")) << print.out.toStdString();
    const CliResult version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // An exact match, line break included, so scripts can read the version from stdout. The
    // version macro must be a string literal to be joined here.
    EXPECT_EQ(version.out, "verbolith-cli " VERBOLITH_VERSION "\n");
    const CliResult usage = RunCli({"--help"});
    EXPECT_TRUE(usage.out.contains("verbolith-cli help COMMAND"));
}

} // namespace

namespace {

// The defaults stand for anything ffprobe did not report, so an unreadable video shows up as an
// empty codec and zero sizes.
struct Probed {
    QString codec, pixFmt;
    int width = 0, height = 0, frames = 0;
};

// Needs ffprobe on the search path; if it cannot start, the output is empty and the defaults come
// back. With -count_frames the first video stream is decoded to its end, so the frame number is
// counted rather than taken from the file's header. That takes time, hence the limit of two
// minutes.
Probed Probe(const QString& file)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,pix_fmt,width,height,nb_read_frames", "-of", "default=noprint_wrappers=1", file});
    p.waitForFinished(120000);
    Probed r;
    // The chosen output format prints one key=value pair per line, without section marks, so the
    // order of the lines does not matter.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const QString key = line.section('=', 0, 0), value = line.section('=', 1);
        if (key == "codec_name") r.codec = value;
        if (key == "pix_fmt") r.pixFmt = value;
        if (key == "width") r.width = value.toInt();
        if (key == "height") r.height = value.toInt();
        if (key == "nb_read_frames") r.frames = value.toInt();
    }
    return r;
}

} // namespace

// The videos people share, chosen by the extension (and --codec web for an .mp4), at the
// video size of 1600 x 900; a 5-second GIF stays small enough to send.
TEST(CliPlainOptions, VideosForSharingByExtension)
{
    QTemporaryDir dir;
    // A frame number of 0 means the count is not fixed and must only be above 30. The GIF has half
    // the width and height of the MP4 with the same effect, and 89 frames against 177, half of
    // them rounded up.
    const struct {
        QStringList args;
        const char* file;
        const char* codec;
        const char* pixFmt;
        int width, height, frames;
    } cases[] = {
        {{"video", kSample, "--codec", "web", "--effect", "3"}, "web.mp4", "h264", "yuv420p", 1600, 900, 177},
        {{"video", kSample, "--effect", "3"}, "clip.gif", "gif", "bgra", 800, 450, 89},
        {{"grow", kSample, "--words", "3"}, "grow.webm", "vp9", "yuv420p", 1600, 900, 0},
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath(c.file);
        // No option names the GIF or WebM format: the extension in the file name decides it.
        const CliResult r = RunCli(c.args + QStringList{"-o", file, "--seed", "4"});
        ASSERT_EQ(r.status, 0) << c.file << r.err.toStdString();
        // Stdout holds the path written and nothing else, so a script can use it directly.
        EXPECT_EQ(r.out.trimmed(), file);
        const Probed p = Probe(file);
        EXPECT_EQ(p.codec, c.codec) << c.file;
        EXPECT_EQ(p.pixFmt, c.pixFmt) << c.file;
        EXPECT_EQ(p.width, c.width) << c.file;
        EXPECT_EQ(p.height, c.height) << c.file;
        if (c.frames > 0)
            EXPECT_EQ(p.frames, c.frames) << c.file;
        else
            EXPECT_GT(p.frames, 30) << c.file;
    }
    // The limit is 10 MiB, 10485760 bytes. QFileInfo gives size 0 for a missing file, which would
    // pass here, so this relies on the loop above having probed the GIF first.
    EXPECT_LT(QFileInfo(dir.filePath("clip.gif")).size(), 10 << 20);
}
