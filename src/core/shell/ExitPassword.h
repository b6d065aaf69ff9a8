#pragma once
// The exit password of the educational mode, kept as a salted PBKDF2-HMAC-SHA256 hash in
// "pwdata.dat" of the data root, with the previous good file as "pwdata.old". The file never
// holds the password itself; the algorithm, the iteration count and the salt are written in it.

#include <QByteArray>
#include <QString>
#include <optional>

struct Folders;

// Iterations a new file is written with.
inline constexpr int kExitPasswordIterations = 600000;

struct ExitPasswordRecord {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Where the stored password came from.
enum class PasswordSource {
    File,    // pwdata.dat
    Backup,  // pwdata.dat is missing or unreadable; pwdata.old is good
    None,    // neither file exists: no password has been set
    Damaged  // a file exists but no good one: as if no password had been set
};

struct StoredExitPassword {
    PasswordSource source = PasswordSource::None;
    std::optional<ExitPasswordRecord> record; // set for File and Backup
};

QString ExitPasswordFile(const Folders& folders);
QString ExitPasswordBackup(const Folders& folders);

// A new record for `password` with a fresh random salt; nullopt when the hash cannot be made.
std::optional<ExitPasswordRecord> HashExitPassword(const QString& password, int iterations = kExitPasswordIterations);
// Whether `candidate` is the password of `record` (compared in constant time).
bool ExitPasswordMatches(const ExitPasswordRecord& record, const QString& candidate);

// The text of a password file, and the record of one; nullopt for anything damaged.
QByteArray ExitPasswordFileText(const ExitPasswordRecord& record);
std::optional<ExitPasswordRecord> ParseExitPasswordFile(const QByteArray& text);

// Reads pwdata.dat, or pwdata.old when pwdata.dat is missing or damaged.
StoredExitPassword ReadExitPassword(const Folders& folders);
// Keeps a good pwdata.dat as pwdata.old and writes the new hash in its place in one step
// (a failed write leaves the old file). False when it could not be written.
bool WriteExitPassword(const Folders& folders, const QString& password, int iterations = kExitPasswordIterations);
