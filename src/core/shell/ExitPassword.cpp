/*
 * Turns a password into a salted hash, keeps it in a small text file with a backup, and checks
 * typed passwords against it. Writing goes from HashExitPassword through ExitPasswordFileText to a
 * replacement of the file; reading goes from ReadFile through ParseExitPasswordFile to a record
 * that is either complete or absent. Both directions pass through Plausible, so a record outside
 * the limits is neither written nor accepted. A candidate is hashed with the record's own salt and
 * iteration count, so files written with another count still work.
 */
#include "ExitPassword.h"

#include "support/AtomicFile.h"
#include "state/Folders.h"
#include "support/CryptoModule.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cctype>

namespace {

const QByteArray kHeader = QByteArrayLiteral("Verbolith exit password");
const QByteArray kAlgorithm = QByteArrayLiteral("PBKDF2-HMAC-SHA256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A file asking for more work than this is not taken: reading it would stall the program.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;
constexpr qint64 kMaxFileBytes = 4096;

std::optional<QByteArray> Derive(const QString& password, const QByteArray& salt, int iterations)
{
    // A module that does not load or a derivation that fails comes back as nullopt.
    // ExitPasswordMatches turns that into a refusal, and HashExitPassword makes no record from it.
    const CryptoEntries* crypto = LoadCryptoModule();
    if (!crypto)
        return std::nullopt;
    const QByteArray bytes = password.toUtf8();
    QByteArray out(kHashBytes, Qt::Uninitialized);
    if (!crypto->pbkdf2Sha256(bytes.constData(), size_t(bytes.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                              size_t(salt.size()), iterations, reinterpret_cast<unsigned char*>(out.data()), kHashBytes))
        return std::nullopt;
    return out;
}

// The salt may be longer than the 16 bytes written here, up to 256, but the hash must have exactly
// the 32 bytes that Derive makes.
bool Plausible(const ExitPasswordRecord& r)
{
    return r.iterations >= kMinIterations && r.iterations <= kMaxIterations && r.salt.size() >= kSaltBytes
           && r.salt.size() <= 256 && r.hash.size() == kHashBytes;
}

std::optional<QByteArray> Hex(const QByteArray& text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return std::nullopt;
    // QByteArray::fromHex skips characters that are not hex digits, so without this loop "12zz"
    // would be read as the single byte 0x12 instead of being refused.
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return QByteArray::fromHex(text);
}

std::optional<ExitPasswordRecord> ReadFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::nullopt;
    return ParseExitPasswordFile(file.read(kMaxFileBytes));
}

} // namespace

QString ExitPasswordFile(const Folders& folders)
{
    return folders.DataRoot + QStringLiteral("/pwdata.dat");
}

QString ExitPasswordBackup(const Folders& folders)
{
    return folders.DataRoot + QStringLiteral("/pwdata.old");
}

std::optional<ExitPasswordRecord> HashExitPassword(const QString& password, int iterations)
{
    ExitPasswordRecord r;
    r.iterations = iterations;
    r.salt.resize(kSaltBytes);
    const CryptoEntries* crypto = LoadCryptoModule();
    if (!crypto || !crypto->randomBytes(reinterpret_cast<unsigned char*>(r.salt.data()), kSaltBytes))
        return std::nullopt;
    const auto hash = Derive(password, r.salt, iterations);
    if (!hash)
        return std::nullopt;
    r.hash = *hash;
    // Catches an iteration count outside the limits: a record with 500 iterations could be
    // written, but every later read would reject it.
    if (!Plausible(r))
        return std::nullopt;
    return r;
}

bool ExitPasswordMatches(const ExitPasswordRecord& record, const QString& candidate)
{
    if (!Plausible(record))
        return false;
    const auto hash = Derive(candidate, record.salt, record.iterations);
    if (!hash || hash->size() != record.hash.size())
        return false;
    // every byte is compared, whatever the first difference
    unsigned char difference = 0;
    for (qsizetype i = 0; i < hash->size(); ++i)
        difference |= static_cast<unsigned char>(hash->at(i) ^ record.hash.at(i));
    return difference == 0;
}

QByteArray ExitPasswordFileText(const ExitPasswordRecord& record)
{
    QByteArray text = kHeader + '\n';
    text += "Algorithm=" + kAlgorithm + '\n';
    text += "Iterations=" + QByteArray::number(record.iterations) + '\n';
    text += "Salt=" + record.salt.toHex() + '\n';
    text += "Hash=" + record.hash.toHex() + '\n';
    return text;
}

std::optional<ExitPasswordRecord> ParseExitPasswordFile(const QByteArray& text)
{
    // Trimming lets files with CRLF line ends parse, and blank lines at the end are dropped. A
    // blank line at the start or between fields still fails the count of five.
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != 5 || lines[0] != kHeader)
        return std::nullopt;
    // Each field is looked for on one fixed line, so the order written by ExitPasswordFileText is
    // part of the format.
    const auto field = [&](int i, const char* key) -> std::optional<QByteArray> {
        const QByteArray prefix = QByteArray(key) + '=';
        if (!lines[i].startsWith(prefix))
            return std::nullopt;
        return lines[i].mid(prefix.size());
    };
    const auto algorithm = field(1, "Algorithm");
    const auto iterations = field(2, "Iterations");
    const auto salt = field(3, "Salt");
    const auto hash = field(4, "Hash");
    if (!algorithm || *algorithm != kAlgorithm || !iterations || !salt || !hash)
        return std::nullopt;
    bool ok = false;
    ExitPasswordRecord r;
    r.iterations = iterations->toInt(&ok);
    const auto saltBytes = Hex(*salt);
    const auto hashBytes = Hex(*hash);
    if (!ok || !saltBytes || !hashBytes)
        return std::nullopt;
    r.salt = *saltBytes;
    r.hash = *hashBytes;
    if (!Plausible(r))
        return std::nullopt;
    return r;
}

StoredExitPassword ReadExitPassword(const Folders& folders)
{
    const QString file = ExitPasswordFile(folders);
    const QString backup = ExitPasswordBackup(folders);
    if (auto r = ReadFile(file))
        return {PasswordSource::File, r};
    if (auto r = ReadFile(backup))
        return {PasswordSource::Backup, r};
    // Neither file gave a record, so the existence of either one now tells damaged data from no
    // password data at all.
    if (QFileInfo::exists(file) || QFileInfo::exists(backup))
        return {PasswordSource::Damaged, std::nullopt};
    return {PasswordSource::None, std::nullopt};
}

bool WriteExitPassword(const Folders& folders, const QString& password, int iterations)
{
    // Hashing comes before any file is touched, so a failure here leaves both files as they were.
    const auto record = HashExitPassword(password, iterations);
    if (!record)
        return false;
    const QString file = ExitPasswordFile(folders);
    const QString backup = ExitPasswordBackup(folders);
    // Only a good file becomes the backup: a damaged one must not push a good backup out.
    if (ReadFile(file)) {
        // QFile::copy does not overwrite, so a leftover temporary copy would make it fail. The old
        // backup goes only once the new copy is complete, and it has to go because the rename
        // needs its name free.
        QFile::remove(backup + QStringLiteral(".new"));
        if (QFile::copy(file, backup + QStringLiteral(".new"))) {
            QFile::remove(backup);
            QFile::rename(backup + QStringLiteral(".new"), backup);
        }
    }
    AtomicFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(ExitPasswordFileText(*record));
    return out.commit();
}
