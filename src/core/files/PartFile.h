#pragma once
// A file that another writer (a PDF printer) writes under a temporary name beside its target;
// the part takes the target's place at once when it is complete, so the target is never
// half-written. A part that is not committed is removed.

#include <QString>

class PartFile {
public:
    explicit PartFile(const QString& target);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // The temporary name; empty when none could be made (the target's folder is missing or
    // cannot be written).
    const QString& partName() const { return part_; }
    const QString& target() const { return target_; }
    // Renames a non-empty part to the target, with the target's permissions (or those of a new
    // file); false leaves the target as it was.
    bool commit();

private:
    QString target_;
    QString part_;
};
