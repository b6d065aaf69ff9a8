/*
 * Reserves an empty hidden file beside the target for another writer to fill, then renames it over
 * the target on commit; a non-empty part_ means the destructor still has a file to remove.
 */
#include "PartFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>

namespace {

// The permissions a new file gets under the process's umask.
QFileDevice::Permissions NewFilePermissions()
{
    // umask can only be read by setting it, so the second call puts the old mask back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QFileDevice::Permissions permissions;
    const struct {
        mode_t mode;
        QFileDevice::Permission permission;
    } bits[] = {{0400, QFileDevice::ReadOwner}, {0200, QFileDevice::WriteOwner}, {0040, QFileDevice::ReadGroup},
                {0020, QFileDevice::WriteGroup}, {0004, QFileDevice::ReadOther}, {0002, QFileDevice::WriteOther}};
    // A mask of 022 drops both write bits for group and others, giving 0644.
    for (const auto& b : bits)
        if (!(mask & b.mode))
            permissions |= b.permission;
    return permissions;
}

} // namespace

PartFile::PartFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath())
{
    const QFileInfo info(target_);
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The file must outlive this local object, which goes at the end of the constructor.
    part.setAutoRemove(false);
    if (part.open())
        part_ = part.fileName();
}

PartFile::~PartFile()
{
    if (!part_.isEmpty())
        QFile::remove(part_);
}

bool PartFile::commit()
{
    if (part_.isEmpty() || QFileInfo(part_).size() <= 0)
        return false;
    const QFileInfo target(target_);
    QFile::setPermissions(part_, target.exists() ? QFile::permissions(target_) : NewFilePermissions());
    if (std::rename(QFile::encodeName(part_).constData(), QFile::encodeName(target_).constData()) != 0)
        return false;
    // Nothing is left for the destructor to remove, and a second commit returns false.
    part_.clear();
    return true;
}
