// The command-line tool as a user runs it.
#include "QtPrinters.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliResult {
    int status;
    QString out;
    QString err;
};

CliResult RunCli(const QStringList& args)
{
    QProcess p;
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

} // namespace
