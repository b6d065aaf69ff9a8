#pragma once
// A file written as a whole or not at all: the bytes go into a part beside the target (see
// SiblingParts.h) and replace the target in commit(), once every write has succeeded and the
// part is on the disk. The writers of pictures, vector files, layouts, projects, settings and
// frequency files all save through it.

#include <QFile>
#include <QString>

class AtomicFile : public QFile {
public:
    // Follow: a link named as the target is followed to the file it names (the user's files).
    // Replace: the link itself is replaced by the new file (files of the program's own folders,
    // where a planted link must not lead a write elsewhere).
    enum class Links { Follow, Replace };
    explicit AtomicFile(const QString& target, Links links = Links::Follow);
    // Not committed: the part is removed and the target stays as it was.
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the part (WriteOnly only). False, with errorString() saying why, when the target
    // is a folder or a file this user may not write, or its folder takes no new file.
    bool open(OpenMode mode) override;
    // Flushes, checks that every byte was written, syncs and renames. False leaves the target
    // as it was and removes the part.
    bool commit();
    // Drops the part.
    void cancelWriting();

    const QString& target() const { return target_; }
    // The part's name while the file is open.
    const QString& partName() const { return part_; }

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    QString target_;
    QString part_;
    bool failed_ = false;
    bool wrote_ = false;
};

// Writes `bytes` as a whole file through an AtomicFile; false leaves any old file as it was.
bool SaveWholeFileAtomically(const QString& fileName, const QByteArray& bytes);
