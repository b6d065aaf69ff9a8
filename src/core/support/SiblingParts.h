#pragma once
// The temporary file ("part") that every writer of the program fills beside its target and
// renames over it only once the whole content is on the disk: the target is either the old
// file or the complete new one, whatever happens in between (a full disk, a kill).
//
// A part is named ".<target name>.verbolith-<pid>-XXXXXX". A process killed between the last
// write and the rename leaves its part behind; the next save to that folder removes the parts
// of processes that no longer run.
//
// Header-only and POSIX-only: the video encoder module, which does not link the core, uses it
// as well.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sibling_parts {

inline constexpr char kMarker[] = ".verbolith-";

// A test hook: with VERBOLITH_KILL_AT=<point>:<file name> in the environment the process kills
// itself there when it writes that file ("write": after its first bytes, "rename": just before
// its part replaces it). Inert unless that variable is set.
inline void KillPoint(const char* point, const QString& target)
{
    static const char* const wanted = std::getenv("VERBOLITH_KILL_AT");
    if (!wanted)
        return;
    const QByteArray here = QByteArray(point) + ':' + QFile::encodeName(QFileInfo(target).fileName());
    if (here == wanted)
        ::raise(SIGKILL);
}

// The pid in a part's name, or 0 when `name` is not one of our parts.
inline long PartOwner(const char* name)
{
    if (name[0] != '.')
        return 0;
    const char* marker = std::strstr(name + 1, kMarker);
    if (!marker)
        return 0;
    // the last marker: a target's own name may hold the marker's text
    for (const char* next; (next = std::strstr(marker + 1, kMarker));)
        marker = next;
    const char* p = marker + sizeof kMarker - 1;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(p, &end, 10);
    if (errno || end == p || pid <= 0 || *end != '-' || std::strlen(end + 1) != 6)
        return 0;
    return pid;
}

// Removes the parts in `folder` whose process has ended: regular files of this user only.
inline void RemoveStaleParts(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const int dirFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(dir)) {
        const long pid = PartOwner(e->d_name);
        if (pid == 0 || pid == self)
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue; // the writer still runs (or is another user's)
        struct stat st {};
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::geteuid())
            ::unlinkat(dirFd, e->d_name, 0);
    }
    ::closedir(dir);
}

// The file a save to `target` replaces: a link's target, as the user names the file through
// the link (a link to a link is followed to its end).
inline QString ResolvedTarget(const QString& target)
{
    QFileInfo info(QFileInfo(target).absoluteFilePath());
    for (int depth = 0; depth < 32 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

// Why `target` cannot be replaced (empty when it can): an existing directory or other
// non-file, or a file that this user may not write (as every writer of the program refuses it).
inline QString RefusalOf(const QString& target)
{
    struct stat st {};
    const QByteArray path = QFile::encodeName(target);
    if (::lstat(path.constData(), &st) != 0)
        return {};
    if (S_ISLNK(st.st_mode))
        return {}; // a link that is replaced, not followed
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 is not a file").arg(target);
    if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
        return QStringLiteral("%1 is not writable").arg(target);
    return {};
}

struct Part {
    QString target; // resolved
    QString name;   // empty: none could be made
    int fd = -1;
};

// Makes a new empty part beside `target` (already resolved), open for writing, after removing
// the stale parts of that folder. fd < 0 when the folder takes no file.
inline Part MakePart(const QString& target)
{
    Part part;
    part.target = target;
    const QFileInfo info(target);
    RemoveStaleParts(info.absolutePath());
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                           + QLatin1String(kMarker) + QString::number(::getpid())
                                           + QStringLiteral("-XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return part;
    part.fd = fd;
    part.name = QFile::decodeName(pattern);
    return part;
}

// The mode of the file a rename puts in place: the old file's, or a new file's under the umask.
inline mode_t ModeFor(const QString& target)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 0777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Puts a complete part in place: its bytes synced to the disk, the target's mode, the rename,
// the folder synced. `fd` is the part, open; it is closed here. False (the part removed, the
// target as it was) on any failure.
inline bool CommitPart(int fd, const QString& partName, const QString& target)
{
    const QByteArray part = QFile::encodeName(partName);
    bool ok = ::fchmod(fd, ModeFor(target)) == 0;
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    KillPoint("rename", target);
    if (ok)
        ok = ::rename(part.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        ::unlink(part.constData());
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    if (const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace sibling_parts
