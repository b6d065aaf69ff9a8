#pragma once
// A very large text file read a block at a time as UTF-8 text: the characters are the ones
// DecodeText gives for the whole file (a byte order mark selects UTF-8 or UTF-16; without one
// the bytes are UTF-8 and any byte that is not part of valid UTF-8 is Windows-1252), but
// neither the file nor a line of it is ever held whole. Valid UTF-8 passes through without a
// copy; every block ends on a whole character.
//
// The size is fixed when the file is opened: a file that grows meanwhile is read as it was,
// one that shrinks is an error.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <atomic>
#include <vector>

class SuperTextReader {
public:
    enum class Status { Reading, End, CannotOpen, NotText, ReadError, Changed };
    enum class Encoding { Utf8OrAnsi, Utf8Bom, Utf16LE, Utf16BE };

    explicit SuperTextReader(qsizetype blockBytes = 256 << 10);

    // Opens the file; false (with status CannotOpen) when it is missing or not readable, or
    // (NotText) when its first bytes are binary data rather than text. A text without a byte
    // order mark that reads as UTF-16 is read as UTF-16.
    bool open(const QString& fileName);
    // The next block of text, empty at the end or after an error (see status()). The view
    // stays valid until the next call.
    QByteArrayView next();
    Status status() const { return status_; }
    Encoding encoding() const { return encoding_; }
    qint64 size() const { return size_; }       // bytes of the file, as when opened
    qint64 consumed() const { return consumed_; } // bytes read so far

    // The number of lines a text-file reader gives for the whole file (breaks are CR LF, LF
    // or CR; a final break starts no line), counted in a first pass over the raw bytes, after
    // which the reader starts again at the beginning. False when the pass was stopped or the
    // file could not be read (status says which).
    bool countLines(qint64* lines, const std::atomic<bool>* stop = nullptr);

private:
    bool readRaw(); // next raw block into buffer_ (after the carried bytes)
    void restart();
    QByteArrayView nextMixed(bool last);
    QByteArrayView nextDecoded(bool last);

    QFile file_;
    qsizetype blockBytes_;
    Status status_ = Status::CannotOpen;
    Encoding encoding_ = Encoding::Utf8OrAnsi;
    qint64 size_ = 0;
    qint64 consumed_ = 0;
    qint64 bomBytes_ = 0;
    // raw bytes: up to three carried bytes of a character that goes on in the next block,
    // then the block just read
    std::vector<char> buffer_;
    qsizetype carried_ = 0;
    qsizetype filled_ = 0;
    QByteArray converted_;
    bool strictFallback_ = false; // a UTF-8 file with a mark met an invalid byte
    char16_t heldSurrogate_ = 0;  // the first half of a character cut by a block's end
    bool done_ = false;
    QStringDecoder decoder_;
};
