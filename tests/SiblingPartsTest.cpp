// The temporary parts of the writers: which leftovers the next save removes.
#include "PartFiles.h"
#include "support/AtomicFile.h"
#include "support/SiblingParts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// Only our own parts of processes that ended go: never a live writer's part, a user's file that
// merely looks alike, or a link.
TEST(SiblingParts, ASaveRemovesOnlyTheStalePartsOfEndedWriters)
{
    // a writer that has ended (and was reaped)
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const QString dead = QString::number(child);
    const QString alive = QString::number(::getppid());
    const QString self = QString::number(::getpid());
    QTemporaryDir dir;
    struct Case {
        QString name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".out.png.verbolith-" + dead + "-aB3xYz", true},
        {".a.verbolith-b.pdf.verbolith-" + dead + "-000000", true},
        {".out.png.verbolith-" + alive + "-aB3xYz", false},
        {".out.png.verbolith-" + self + "-aB3xYz", false},
        {".out.png.verbolith-" + dead + "-aB3xY", false},
        {".out.png.verbolith-" + dead + "-aB3xYzz", false},
        {"out.png.verbolith-" + dead + "-aB3xYz", false},
        {".out.png.verbolith--aB3xYz", false},
        {"report.pdf.backup", false},
        {".report.pdf.AbC123", false},
    };
    for (const Case& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString linkName = ".link.png.verbolith-" + dead + "-qwerty";
    ASSERT_TRUE(QFile::link(dir.filePath("report.pdf.backup"), dir.filePath(linkName)));

    AtomicFile save(dir.filePath("new.png"));
    ASSERT_TRUE(save.open(QIODevice::WriteOnly));
    ASSERT_EQ(save.write("png"), 3);
    ASSERT_TRUE(save.commit());
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(linkName)).isSymLink());
    EXPECT_TRUE(QFile::exists(dir.filePath("report.pdf.backup")));
}

// A write that fails (a folder in the target's place, a missing folder) leaves nothing behind,
// and an abandoned file leaves no part.
TEST(SiblingParts, FailedAndAbandonedSavesLeaveNoPart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    for (const QString& target : {dir.filePath("folder.png"), dir.filePath("none/x.png")}) {
        AtomicFile f(target);
        EXPECT_FALSE(f.open(QIODevice::WriteOnly)) << target.toStdString();
        EXPECT_FALSE(f.errorString().isEmpty());
    }
    {
        AtomicFile f(dir.filePath("x.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(PartsIn(dir.path()).size(), 1);
        f.write("half");
    }
    EXPECT_TRUE(PartsIn(dir.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}
