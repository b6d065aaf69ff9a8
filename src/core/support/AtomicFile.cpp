/*
 * Gathers the written bytes in a part beside the target and hands it to CommitPart only when every
 * check has passed. open() creates the part and lets QFile write through its descriptor,
 * writeData() remembers failures, and commit() or cancelWriting() ends the writing. Both close the
 * file, so a later call of either does nothing.
 */
#include "AtomicFile.h"

#include "SiblingParts.h"

#include <QFileInfo>
#include <sys/stat.h>
#include <utility>

AtomicFile::AtomicFile(const QString& target, Links links)
    : target_(links == Links::Follow ? sibling_parts::ResolvedTarget(target) : QFileInfo(target).absoluteFilePath())
{
}

AtomicFile::~AtomicFile() { cancelWriting(); }

bool AtomicFile::open(OpenMode mode)
{
    // ReadWrite contains the ReadOnly bit and is refused too.
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly) || (mode & Append)) {
        setErrorString(QStringLiteral("%1 opens for writing a new content only").arg(target_));
        return false;
    }
    if (const QString refusal = sibling_parts::RefusalOf(target_); !refusal.isEmpty()) {
        setErrorString(refusal);
        return false;
    }
    sibling_parts::Part part = sibling_parts::MakePart(target_);
    if (part.fd < 0) {
        setErrorString(QStringLiteral("No file can be made beside %1").arg(target_));
        return false;
    }
    if (!QFile::open(part.fd, mode, AutoCloseHandle)) {
        ::close(part.fd);
        ::unlink(QFile::encodeName(part.name).constData());
        return false;
    }
    part_ = part.name;
    failed_ = false;
    wrote_ = false;
    return true;
}

qint64 AtomicFile::writeData(const char* data, qint64 len)
{
    const qint64 written = QFile::writeData(data, len);
    // Remembered until commit(), so a short write fails the save even when the caller ignored the
    // result of write().
    if (written != len)
        failed_ = true;
    if (!wrote_ && written > 0) {
        wrote_ = true;
        sibling_parts::KillPoint("write", target_);
    }
    return written;
}

bool AtomicFile::commit()
{
    if (!isOpen())
        return false;
    const QString part = std::exchange(part_, QString());
    // every byte handed to the file, out of the buffer and counted on the disk
    bool ok = flush() && !failed_ && error() == NoError;
    const int fd = int(handle());
    struct stat st {};
    // The size must equal the write position, so a caller that seeks back before commit() makes it
    // fail.
    ok = ok && ::fstat(fd, &st) == 0 && st.st_size == pos();
    // the descriptor goes to CommitPart, which closes it
    const int owned = ::dup(fd);
    // Closes the original descriptor because of AutoCloseHandle; the duplicate keeps the part
    // open.
    QFile::close();
    if (!ok || owned < 0) {
        if (owned >= 0)
            ::close(owned);
        ::unlink(QFile::encodeName(part).constData());
        return false;
    }
    return sibling_parts::CommitPart(owned, part, target_);
}

void AtomicFile::cancelWriting()
{
    if (!isOpen())
        return;
    const QString part = std::exchange(part_, QString());
    QFile::close();
    ::unlink(QFile::encodeName(part).constData());
}

bool SaveWholeFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    AtomicFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
