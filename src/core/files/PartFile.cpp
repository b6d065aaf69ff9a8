/*
 * Keeps a descriptor open on the part while another writer fills it by name, then checks and reads
 * it back in commit. A non-negative fd_ means the part is still pending. One commit spends the
 * object: a second returns false.
 */
#include "PartFile.h"

#include "support/SiblingParts.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

PartFile::PartFile(const QString& target) : target_(sibling_parts::ResolvedTarget(target))
{
    // On either early return fd_ stays -1 and part_ empty, so commit fails and the destructor does
    // nothing.
    if (!sibling_parts::RefusalOf(target_).isEmpty())
        return;
    const sibling_parts::Part part = sibling_parts::MakePart(target_);
    if (part.fd < 0)
        return;
    fd_ = part.fd;
    part_ = part.name;
}

PartFile::~PartFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(QFile::encodeName(part_).constData());
    }
}

bool PartFile::commit(const std::function<bool(const QByteArray&)>& complete)
{
    if (fd_ < 0)
        return false;
    sibling_parts::KillPoint("write", target_);
    const QByteArray name = QFile::encodeName(part_);
    // the writer filled the file made here, not one put in its place by name
    bool ok = false;
    // A symlink here fails to open; fd_, still open, keeps its inode number from being reused, so
    // the comparison holds.
    if (const int read = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); read >= 0) {
        struct stat made {}, written {};
        QFile file;
        if (::fstat(fd_, &made) == 0 && ::fstat(read, &written) == 0 && made.st_dev == written.st_dev
            && made.st_ino == written.st_ino && written.st_size > 0
            && file.open(read, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            ok = complete(file.readAll());
        ::close(read);
    }
    // Cleared first, so the destructor cannot close or unlink again.
    const int fd = std::exchange(fd_, -1);
    if (!ok) {
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    return sibling_parts::CommitPart(fd, part_, target_);
}
