// The command-line tool as a user runs it.
#include "QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliResult {
    int status;
    QString out;
    QString err;
};

// Each run sees a home folder of its own (or the one given), never the user's.
CliResult RunCli(const QStringList& args, const QString& home = QString())
{
    static QTemporaryDir sharedHome;
    const QString h = home.isEmpty() ? sharedHome.path() : home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", h);
    env.insert("XDG_DATA_HOME", h + "/.local/share");
    env.remove("XDG_DOCUMENTS_DIR");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VERBOLITH_CLI), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString Write(QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

TEST(Cli, AnalysePrintsTheRankedWords)
{
    QTemporaryDir dir;
    const QString text = Write(dir, "t.txt", "the cat and the dog\nthe cat sat\n");
    const auto r = RunCli({"analyse", text});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "3\tthe\n2\tcat\n1\tsat\n1\tdog\n1\tand\n");

    const QString data = Write(dir, "d.txt", "Colour~variation: 45\nShape: 12\nhuge:150000000\n");
    const auto d = RunCli({"analyse", data, "--set", "AmountBar=2"});
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.out, "150000000\thuge\n45\tColour variation\n");
}

TEST(Cli, ErrorsGoToStandardErrorWithAFailingStatus)
{
    QTemporaryDir dir;
    const QString text = Write(dir, "t.txt", "alpha beta\ngamma\n");
    const auto range = RunCli({"analyse", text, "--set", "WordCutBar=0"});
    EXPECT_NE(range.status, 0);
    EXPECT_TRUE(range.err.contains("WordCutBar takes a whole number from 1 to 10"));

    const auto one = RunCli({"analyse", Write(dir, "one.txt", "only one line")});
    EXPECT_NE(one.status, 0);
    EXPECT_TRUE(one.err.contains("The text file contains too few lines."));
    EXPECT_TRUE(one.out.isEmpty());

    const auto nothing = RunCli({"analyse", Write(dir, "p.txt", ", , ,\n. . .\n")});
    EXPECT_NE(nothing.status, 0);
    EXPECT_TRUE(nothing.err.contains("There is nothing to do!"));

    const auto unknown = RunCli({"frobnicate", text});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("unknown command"));
}

TEST(Cli, AFreshAccountGetsItsDataFolderAtTheFirstRun)
{
    QTemporaryDir home;
    QTemporaryDir dir;
    const QString text = Write(dir, "t.txt", "the cat and the dog\nthe cat sat\n");
    const auto r = RunCli({"analyse", text}, home.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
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
    QString words;
    for (int i = 0; i < 6; ++i)
        words += QString("word%1 ").arg(QChar('a' + i)).repeated(i + 1) + "\n";
    const QString text = Write(dir, "t.txt", words.toUtf8());
    const QString project = dir.path() + "/Three.mpr";

    const auto saved = RunCli({"analyse", text, "--set", "AmountBar=3", "--save-project", dir.path() + "/Three"});
    EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
    QFile f(project);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\nData009=3\n"));

    const auto three = RunCli({"analyse", text, "--project", project});
    EXPECT_EQ(three.status, 0) << three.err.toStdString();
    EXPECT_EQ(three.out.count('\n'), 3);
    const auto two = RunCli({"analyse", text, "--project", project, "--set", "AmountBar=2"});
    EXPECT_EQ(two.out.count('\n'), 2);

    const auto missing = RunCli({"analyse", text, "--project", dir.path() + "/Nope.mpr"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.contains("no such project file"));
}

} // namespace
