#pragma once
// A file that another writer (a PDF printer) writes by name under a temporary name beside its
// target; the part takes the target's place when it is complete, through the same checks and
// rename as every other save (see SiblingParts.h), so the target is never half-written. A part
// that is not committed is removed.

#include <QByteArray>
#include <QString>
#include <functional>

class PartFile {
public:
    explicit PartFile(const QString& target);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // The temporary name; empty when none could be made (the target is a folder or a file this
    // user may not write, or its folder is missing or cannot be written).
    const QString& partName() const { return part_; }
    const QString& target() const { return target_; }
    // Puts the part in place of the target when `complete` finds its content whole: synced to
    // the disk, with the target's permissions (or those of a new file). False leaves the target
    // as it was and removes the part.
    bool commit(const std::function<bool(const QByteArray&)>& complete);

private:
    QString target_;
    QString part_;
    int fd_ = -1;
};
