// The command line's start, its options and the order in which they apply.
#include "CliSupport.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The words of `analyse`, without their counts.
QStringList AnalysedWords(const CliResult& r)
{
    QStringList words;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
        words.append(line.section('\t', 1));
    return words;
}

QString Lines(int from, int to, const QString& word)
{
    QString text;
    for (int i = from; i <= to; ++i)
        text += QString("%1%2 %1%2\n").arg(word).arg(i);
    return text;
}

QString SettingsOf(const QString& home)
{
    QFile ini(home + "/.local/share/Verbolith/Settings/Verbolith.ini");
    return ini.open(QIODevice::ReadOnly) ? QString::fromUtf8(ini.readAll()) : QString();
}

// Every command starts from the state the window has once it is shown: the amount follows
// the text, and the curve controls have the ranges of the chosen curve.
TEST(CliStart, EveryCommandStartsAsTheWindowIsFirstShown)
{
    QTemporaryDir dir;
    const QString data = Write(dir, "d.txt", "Colour~variation: 45\nShape: 12\n");
    const auto both = RunCli({"analyse", data});
    EXPECT_EQ(both.status, 0) << both.err.toStdString();
    EXPECT_EQ(both.out, "45\tColour variation\n12\tShape\n");

    const QString text = Write(dir, "t.txt", "alpha beta gamma\ndelta alpha\n");
    const auto circle = RunCli({"analyse", text, "--set", "RBCirc=1", "--set", "BendBar1=310"});
    EXPECT_EQ(circle.status, 0) << circle.err.toStdString();
    // the circle's range is the window's from the start, not only once RBCirc is set again
    EXPECT_EQ(RunCli({"analyse", text, "--set", "BendBar1=310"}).status, 0);
}

// --set applies each value with its handler in the order given, and only values the window
// could have: radio buttons are switched on, never off; values outside the range the control
// has now are refused, curve values included.
TEST(CliSet, ValuesApplyInOrderAndOnlyAsTheWindowAllows)
{
    QTemporaryDir dir;
    QString many;
    for (int i = 0; i < 40; ++i)
        many += QString("word%1 common\n").arg(i);
    const QString text = Write(dir, "many.txt", many.toUtf8());

    const auto over = RunCli({"analyse", text, "--set", "SWOverride=1", "--set", "AmountBar=300"});
    EXPECT_EQ(over.status, 0) << over.err.toStdString();
    const auto without = RunCli({"analyse", text, "--set", "AmountBar=300"});
    EXPECT_EQ(without.status, 2);
    EXPECT_TRUE(without.err.contains("AmountBar takes a whole number from 1 to 41")) << without.err.toStdString();

    struct Case {
        QStringList sets;
        const char* message;
    };
    const Case refused[] = {
        {{"RadioBtn2=0"}, "RadioBtn2=0 is not allowed: a radio button can only be switched on"},
        {{"RBWave=1", "BendBar1=150"}, "BendBar1 takes a whole number from -100 to 100"},
        {{"RBPara=1", "BendBar2=30"}, "BendBar2 takes a whole number from 5 to 20"},
    };
    for (const Case& c : refused) {
        QStringList args = {"analyse", text};
        for (const QString& set : c.sets)
            args << "--set" << set;
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// The exclusion list and the sources of a run over several texts, named on the command line,
// become the first entries of the recent lists, as choosing them in the window does.
TEST(CliOptions, ExclusionListAndMultipleSources)
{
    QTemporaryDir dir;
    QTemporaryDir home;
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QString("word%1 ").arg(i).repeated(30 - i) + "\n";
    const QString source = Write(dir, "words.txt", text.toUtf8());
    const QString exclusions = Write(dir, "leave-out.txt", "word1\nword4\nword9\n");

    const auto all = RunCli({"analyse", source, "--set", "AmountBar=10"}, home.path());
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_EQ(AnalysedWords(all).size(), 10);
    const auto left = RunCli({"analyse", source, "--set", "AmountBar=10", "--exclusions", exclusions}, home.path());
    ASSERT_EQ(left.status, 0) << left.err.toStdString();
    const QStringList words = AnalysedWords(left);
    EXPECT_EQ(words.size(), 7);
    for (const char* gone : {"word1", "word4", "word9"})
        EXPECT_FALSE(words.contains(gone)) << gone;
    EXPECT_TRUE(SettingsOf(home.path()).contains("ExclusionFile1=" + exclusions));

    const QStringList sources = {Write(dir, "a.txt", Lines(1, 25, "alpha").toUtf8()),
                                 Write(dir, "b.txt", Lines(1, 25, "bravo").toUtf8()),
                                 Write(dir, "c.txt", Lines(1, 25, "delta").toUtf8())};
    const auto three = RunCli(QStringList{"analyse", "--sources"} + sources + QStringList{"--set", "AmountBar=20"}, home.path());
    ASSERT_EQ(three.status, 0) << three.err.toStdString();
    const QStringList combined = AnalysedWords(three);
    EXPECT_EQ(combined.size(), 60);
    for (const char* word : {"alpha", "bravo", "delta"})
        EXPECT_EQ(combined.filter(QRegularExpression(QString("^%1\\d+$").arg(word))).size(), 20) << word;
    const QString settings = SettingsOf(home.path());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(settings.contains(QString("TextFile%1=%2").arg(i + 1).arg(sources[i]))) << settings.toStdString();

    const auto missing = RunCli({"analyse", source, "--exclusions", dir.path() + "/none.txt"}, home.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("no such exclusion list"));
    const auto one = RunCli({"analyse", "--sources", sources[0]}, home.path());
    EXPECT_EQ(one.status, 2);
    EXPECT_TRUE(one.err.contains("--sources needs 2 to 8 text files"));
}

// The project is the base of a run: every option of the command line overrides it, before or
// after --project; the shipped default project gives what a start without a project gives.
TEST(CliOptions, TheProjectIsTheBaseWhateverTheOrder)
{
    QTemporaryDir dir;
    QTemporaryDir home;
    QString words;
    for (int i = 0; i < 12; ++i)
        words += QString("word%1 ").arg(QChar('a' + i)).repeated(14 - i) + "\n";
    const QString text = Write(dir, "t.txt", words.toUtf8());
    const QStringList layout = {"layout", text, "--seed", "5", "--set", "CanvasSizeBar=1", "--json"};
    const QString project = dir.path() + "/circle.mpr";
    ASSERT_EQ(RunCli(layout + QStringList{"--mask", "Circle", "--palette", "Greys", "--save-project", project}, home.path()).status, 0);

    const auto plain = RunCli(layout + QStringList{"--mask", "Heart", "--palette", "Reds"}, home.path());
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    const auto before = RunCli(layout + QStringList{"--mask", "Heart", "--palette", "Reds", "--project", project}, home.path());
    const auto after = RunCli(QStringList{"layout", "--project", project, text, "--seed", "5", "--set", "CanvasSizeBar=1", "--json",
                                          "--mask", "Heart", "--palette", "Reds"},
                              home.path());
    EXPECT_EQ(before.out, plain.out);
    EXPECT_EQ(after.out, plain.out);
    EXPECT_NE(RunCli(layout + QStringList{"--project", project}, home.path()).out, plain.out);

    const auto implicit = RunCli(layout, home.path());
    const auto shipped = RunCli(layout + QStringList{"--project", VERBOLITH_SOURCE_DIR "/data/projects/Default.mpr"}, home.path());
    ASSERT_EQ(shipped.status, 0) << shipped.err.toStdString();
    EXPECT_EQ(shipped.out, implicit.out);
}

// A text that is there but cannot be read says so; it is not "missing".
TEST(CliOptions, ATextThatCannotBeReadIsNotMissing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/notes.txt";
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto r = RunCli({"analyse", folder});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("the selected file cannot be read")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("replacement"));
}

// A text that is not there is refused by every command, with one message and nothing written
// (no picture of the replacement text under the name asked for).
TEST(CliOptions, AMissingTextIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + "/missing.txt";
    for (const QString& command : {QStringLiteral("make"), QStringLiteral("grow"), QStringLiteral("analyse")}) {
        const QString out = dir.path() + "/" + command + ".png";
        QStringList args{command, missing};
        if (command != "analyse")
            args << "-o" << out;
        const auto r = RunCli(args, dir.path());
        EXPECT_EQ(r.status, 1) << command.toStdString();
        EXPECT_TRUE(r.err.contains("no such text file: " + missing)) << command.toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("replacement")) << command.toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << command.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << command.toStdString();
    }
}

} // namespace
