// Every writer of the command line under faults: killed while it writes and just before its
// new file takes the old one's place, refused a read-only target, and on a full disk. The old
// file stays as it was each time, a killed writer's temporary file goes at the next save to
// the folder, and a failure is said and ends with a non-zero status.
#include "CliSupport.h"
#include "PartFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

struct Writer {
    const char* name;
    const char* target; // in the output folder
    // the command, from the folder of the inputs and the output folder
    std::function<QStringList(const QString& in, const QString& out)> args;
    const char* failure; // what a failure says, beside the program's message
    qint64 freeOnFullDisk = 6000; // the room left: less than the file takes
};

const QStringList kSmallVideo{"--set", "VideoTypeCombo=0", "--set", "VideoSizesCombo=0", "--set", "VidBar=4",
                              "--seed", "3"};

std::vector<Writer> Writers()
{
    auto make = [](const char* target, QStringList extra = {}) {
        return [target, extra](const QString& in, const QString& out) {
            return QStringList{"make", in + "/t.txt", "-o", out + "/" + target, "--seed", "4"} + extra;
        };
    };
    return {
        {"png", "out.png", make("out.png"), ""},
        {"jpeg", "out.jpg", make("out.jpg"), ""},
        {"bmp", "out.bmp", make("out.bmp"), ""},
        {"svg", "out.svg", make("out.svg"), ""},
        {"vector_svg", "out.svg", make("out.svg", {"--vector-svg"}), "", 0},
        {"pdf", "out.pdf", make("out.pdf"), ""},
        {"emf", "out.emf", make("out.emf"), ""},
        {"raw_layout", "out.dat",
         [](const QString& in, const QString& out) {
             return QStringList{"make", in + "/t.txt", "-o", in + "/side.png", "--save-raw", out + "/out.dat"};
         },
         "", 0},
        {"project", "out.mpr",
         [](const QString& in, const QString& out) {
             return QStringList{"make", in + "/t.txt", "-o", in + "/side.png", "--save-project", out + "/out.mpr"};
         },
         "", 0},
        {"supersize", "book_Freq.txt",
         [](const QString&, const QString& out) { return QStringList{"supersize", out + "/book.txt"}; }, ""},
        {"print", "out.pdf",
         [](const QString& in, const QString& out) {
             return QStringList{"print", in + "/t.txt", "--to-pdf", out + "/out.pdf", "--pages", "2x1"};
         },
         "The picture could not be printed."},
        {"video_mp4", "out.mp4",
         [](const QString& in, const QString& out) {
             return QStringList{"video", in + "/t.txt", "-o", out + "/out.mp4", "--effect", "21"} + kSmallVideo;
         },
         ""},
        {"video_avi", "out.avi",
         [](const QString& in, const QString& out) {
             return QStringList{"video", in + "/t.txt", "-o", out + "/out.avi", "--effect", "21"} + kSmallVideo;
         },
         ""},
        {"video_mov", "out.mov",
         [](const QString& in, const QString& out) {
             return QStringList{"video", in + "/t.txt", "-o", out + "/out.mov", "--effect", "21"} + kSmallVideo;
         },
         ""},
        {"video_flv", "out.flv",
         [](const QString& in, const QString& out) {
             return QStringList{"video", in + "/t.txt", "-o", out + "/out.flv", "--effect", "21"} + kSmallVideo;
         },
         ""},
        {"growth", "out.mp4",
         [](const QString& in, const QString& out) {
             return QStringList{"grow", in + "/t.txt", "-o", out + "/out.mp4", "--words", "3", "--seed", "2"};
         },
         ""},
        {"morph", "out.mp4",
         [](const QString& in, const QString& out) {
             return QStringList{"morph", in + "/a.txt", in + "/b.txt", "-o", out + "/out.mp4", "--set",
                                "VideoTypeCombo=0", "--set", "VideoSizesCombo=0", "--set", "CBMorphLead=0", "--set",
                                "CBMorphStatic=0", "--set", "ProSpeedBar=20", "--seed", "5"};
         },
         ""},
    };
}

struct CliRun {
    bool crashed = false;
    int status = 0;
    QString err;
};

// The command line with `environment` added, as user `uid` when given (the tests run as root).
CliRun RunAs(const QStringList& args, const QString& home, const QStringList& environment = {}, uid_t uid = uid_t(-1))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.remove("XDG_DOCUMENTS_DIR");
    env.remove("VERBOLITH_KILL_AT");
    for (const QString& pair : environment)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess p;
    p.setProcessEnvironment(env);
    if (uid != uid_t(-1))
        p.setChildProcessModifier([uid] {
            if (::setgid(uid) != 0 || ::setuid(uid) != 0)
                ::_exit(125);
        });
    p.start(QStringLiteral(VERBOLITH_CLI), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void Put(const QString& file, const QByteArray& bytes)
{
    QFile::remove(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << file.toStdString();
}

// The inputs: a text, two morph texts, and a book whose frequency file is some 30 KB.
void PutInputs(const QString& in, const QString& out)
{
    QByteArray words;
    for (const char* w : {"harbour", "lantern", "meadow", "granite", "thistle", "copper", "willow", "ember"})
        words += QByteArray(w).append(' ').repeated(6) + "\n";
    Put(in + "/t.txt", words);
    Put(in + "/a.txt", "Roses are red,\nviolets are blue");
    Put(in + "/b.txt", "Sugar is sweet");
    QByteArray book;
    for (int i = 0; i < 3000; ++i)
        book += "word" + QByteArray::number(i) + (i % 10 == 9 ? "\n" : " ");
    Put(out + "/book.txt", book);
}

// A small file system of its own on `folder` (root only), unmounted at the end.
struct SmallDisk {
    QString folder;
    bool mounted = false;
    explicit SmallDisk(const QString& f) : folder(f)
    {
        mounted = ::geteuid() == 0
                  && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=512k,mode=0777") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }
    // Fills the disk up to `freeBytes`.
    void fill(qint64 freeBytes) const
    {
        QFile filler(folder + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - freeBytes)));
    }
};

class WriterFaults : public ::testing::TestWithParam<Writer> {};

} // namespace

TEST_P(WriterFaults, OldFileSurvivesKillsRefusalsAndAFullDisk)
{
    const Writer& w = GetParam();
    QTemporaryDir work, home;
    ASSERT_TRUE(work.isValid() && home.isValid());
    const QString in = work.filePath("in"), out = work.filePath("out");
    ASSERT_TRUE(QDir().mkpath(in) && QDir().mkpath(out));
    PutInputs(in, out);
    const QString target = out + "/" + w.target;
    const QByteArray old("the file written before, which must survive");
    Put(target, old);
    const QStringList args = w.args(in, out);

    // killed while writing, then in the rename window: the old file stays each time
    for (const char* point : {"write", "rename"}) {
        const CliRun killed = RunAs(args, home.path(), {QStringLiteral("VERBOLITH_KILL_AT=%1:%2").arg(point, w.target)});
        EXPECT_TRUE(killed.crashed) << w.name << " was not killed at " << point << ": " << killed.err.toStdString();
        EXPECT_EQ(Bytes(target), old) << w.name << " killed at " << point;
    }
    EXPECT_FALSE(PartsIn(out).isEmpty()) << w.name << ": the killed writer's part is expected beside the target";
    // the next save puts the new file in place and removes the killed writer's parts
    const CliRun saved = RunAs(args, home.path());
    EXPECT_EQ(saved.status, 0) << w.name << ": " << saved.err.toStdString();
    EXPECT_NE(Bytes(target), old) << w.name;
    EXPECT_GT(QFileInfo(target).size(), 0) << w.name;
    EXPECT_TRUE(PartsIn(out).isEmpty()) << w.name << ": " << PartsIn(out).join(' ').toStdString();

    // a file this user may not write is refused (as root: run as another user)
    {
        Put(target, old);
        ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const bool root = ::geteuid() == 0;
        QTemporaryDir otherHome;
        constexpr uid_t kNobody = 65534;
        if (root) {
            for (const QString& f : {work.path(), in, out, otherHome.path()})
                QFile::setPermissions(f, QFileDevice::Permissions(0x7777));
            for (const QString& f : QDir(in).entryList(QDir::Files))
                QFile::setPermissions(in + "/" + f, QFileDevice::Permissions(0x6666));
            QFile::setPermissions(out + "/book.txt", QFileDevice::Permissions(0x6666));
            ASSERT_EQ(::chown(QFile::encodeName(otherHome.path()).constData(), kNobody, kNobody), 0);
        }
        const CliRun refused = RunAs(args, otherHome.path(), {}, root ? kNobody : uid_t(-1));
        EXPECT_FALSE(refused.crashed) << w.name;
        EXPECT_NE(refused.status, 125) << "could not run as another user";
        EXPECT_NE(refused.status, 0) << w.name << ": a read-only target was replaced";
        EXPECT_EQ(Bytes(target), old) << w.name;
        EXPECT_TRUE(PartsIn(out).isEmpty()) << w.name;
        EXPECT_TRUE(refused.err.contains(QLatin1String(w.failure))) << w.name << ": " << refused.err.toStdString();
        QFile::remove(target);
    }

    // a full disk: a small file system of its own on the output folder, nearly full
    const QString full = work.filePath("full");
    ASSERT_TRUE(QDir().mkpath(full));
    SmallDisk disk(full);
    if (!disk.mounted)
        GTEST_SKIP() << "no small file system can be mounted here (root only): the full-disk case is not run";
    PutInputs(in, full);
    const QString fullTarget = full + "/" + w.target;
    Put(fullTarget, old);
    disk.fill(w.freeOnFullDisk);
    const CliRun failed = RunAs(w.args(in, full), home.path());
    EXPECT_FALSE(failed.crashed) << w.name;
    EXPECT_NE(failed.status, 0) << w.name << " reported success on a full disk";
    EXPECT_FALSE(failed.err.trimmed().isEmpty()) << w.name;
    EXPECT_TRUE(failed.err.contains(QLatin1String(w.failure))) << w.name << ": " << failed.err.toStdString();
    EXPECT_EQ(Bytes(fullTarget), old) << w.name;
    EXPECT_TRUE(PartsIn(full).isEmpty()) << w.name << ": " << PartsIn(full).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriterFaults, ::testing::ValuesIn(Writers()),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });
