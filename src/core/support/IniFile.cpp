#include "IniFile.h"

#include "support/AtomicFile.h"
#include "support/TextDecoding.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Names and values never carry a line break into the file.
QString OneLine(QString text)
{
    const auto breaks = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0); };
    // looked at before it is written to: a text without a break stays shared, not copied
    if (std::none_of(text.cbegin(), text.cend(), breaks))
        return text;
    for (QChar& c : text)
        if (breaks(c))
            c = QLatin1Char(' ');
    return text;
}

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The bytes of a file with each line cut to IniFile::MaxLineLength bytes. UTF-16 (with its
// byte order mark) is read two bytes at a time; in UTF-8 a cut never splits a character.
class BoundedLines {
public:
    void add(QByteArrayView bytes)
    {
        if (!started_) {
            pending_.append(bytes);
            if (pending_.size() < 2)
                return;
            started_ = true;
            if (pending_.startsWith("\xFF\xFE") || pending_.startsWith("\xFE\xFF"))
                width_ = 2;
            bytes = {};
        }
        pending_.append(bytes);
        const qsizetype whole = pending_.size() - pending_.size() % width_;
        take(QByteArrayView(pending_).first(whole));
        pending_.remove(0, whole);
    }
    void finish()
    {
        take(pending_); // an odd last byte of UTF-16 stays, as in a whole file
        pending_.clear();
    }
    const QByteArray& kept() const { return kept_; }
    int cutLines() const { return cutLines_; }

private:
    bool isBreak(QByteArrayView b, qsizetype i) const
    {
        if (width_ == 1)
            return b[i] == '\n' || b[i] == '\r';
        const char lo = b[i] == 0 ? b[i + 1] : (b[i + 1] == 0 ? b[i] : 'x');
        return lo == '\n' || lo == '\r';
    }
    // Where the line from i ends: its break, or the end of the whole characters of b.
    qsizetype lineEnd(QByteArrayView b, qsizetype i) const
    {
        if (width_ == 1) {
            // the C library's search, a machine word at a time
            const char* from = b.data() + i;
            const size_t n = static_cast<size_t>(b.size() - i);
            const auto* lf = static_cast<const char*>(std::memchr(from, '\n', n));
            const auto* cr = static_cast<const char*>(std::memchr(from, '\r', lf ? static_cast<size_t>(lf - from) : n));
            const char* end = cr ? cr : lf;
            return end ? end - b.data() : b.size();
        }
        qsizetype end = i;
        while (end + width_ <= b.size() && !isBreak(b, end))
            end += width_;
        return end;
    }
    void take(QByteArrayView b)
    {
        qsizetype i = 0;
        while (i < b.size()) {
            const qsizetype end = lineEnd(b, i);
            const qsizetype room = std::max<qsizetype>(0, IniFile::MaxLineLength - lineLength_);
            const qsizetype run = end - i;
            kept_.append(b.sliced(i, std::min(run, room)));
            if (run > room && !cutting_) {
                cutting_ = true;
                ++cutLines_;
                if (width_ == 1)
                    dropPartialCharacter();
            }
            lineLength_ += run;
            i = end;
            if (i + width_ <= b.size()) { // the line break itself
                kept_.append(b.sliced(i, width_));
                i += width_;
                lineLength_ = 0;
                cutting_ = false;
            } else {
                break;
            }
        }
    }
    // A UTF-8 sequence that the cut left incomplete goes.
    void dropPartialCharacter()
    {
        qsizetype at = kept_.size();
        int continuation = 0;
        while (at > 0 && continuation < 3 && (static_cast<unsigned char>(kept_[at - 1]) & 0xC0) == 0x80) {
            --at;
            ++continuation;
        }
        if (at == 0)
            return;
        const auto lead = static_cast<unsigned char>(kept_[at - 1]);
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > 1 && continuation + 1 < length)
            kept_.truncate(at - 1);
    }

    QByteArray kept_;
    QByteArray pending_;
    bool started_ = false;
    qsizetype width_ = 1;
    qsizetype lineLength_ = 0;
    bool cutting_ = false;
    int cutLines_ = 0;
};

} // namespace

bool IniFile::load(const QString& fileName)
{
    clear();
    cutLines_ = 0;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    BoundedLines lines;
    // A device or a pipe reports no size: the file is read until it ends or is too long. One
    // buffer serves every chunk, no larger than a file of known size needs (one byte more, so
    // that its end is seen in the same read).
    constexpr qint64 kChunk = 64 * 1024;
    const qint64 known = f.isSequential() ? 0 : f.size();
    QByteArray buffer(known > 0 ? std::min(known + 1, kChunk) : kChunk, Qt::Uninitialized);
    qint64 read = 0;
    for (;;) {
        const qint64 n = f.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        read += n;
        lines.add(QByteArrayView(buffer.constData(), n));
        if (lines.kept().size() > MaxFileSize || read > MaxReadSize)
            return false;
    }
    if (f.error() != QFileDevice::NoError)
        return false;
    lines.finish();
    cutLines_ = lines.cutLines();
    parse(decode(lines.kept()));
    return true;
}

QString IniFile::decode(const QByteArray& bytes) { return DecodeText(bytes); }

void IniFile::parse(const QString& text)
{
    clear();
    sections_.push_back({QString(), false, {}, {}, false});
    const qsizetype n = text.size();
    const QStringView all(text);
    // The next line feed and carriage return at or after the line's start, each found by
    // Qt's search and kept until the lines pass it (-1: there is none left).
    qsizetype nextLf = -2, nextCr = -2;
    const auto next = [&all](QChar c, qsizetype& at, qsizetype from) {
        if (at != -1 && at < from)
            at = all.indexOf(c, from);
        return at < 0 ? all.size() : at;
    };
    qsizetype start = 0;
    while (start < n || start == 0) {
        // a line ends at CR LF, LF or a lone CR
        qsizetype end = std::min(next(QLatin1Char('\n'), nextLf, start), next(QLatin1Char('\r'), nextCr, start));
        // Seen through views: only the names and values that are kept become strings.
        const QStringView line = all.sliced(start, end - start);
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        const bool lastLine = end >= n;
        start = end + 1;
        if (lastLine && line.isEmpty())
            break; // the text ended with a line break
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            const QStringView name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            sections_.push_back({name.toString(), true, {}, {}, false});
            continue;
        }
        Section& current = sections_.back();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QStringView key = eq > 0 ? line.left(eq).trimmed() : QStringView();
        const bool comment = trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
        if (current.hasHeader && !key.isEmpty() && !comment)
            current.lines.push_back({key.toString(), line.sliced(eq + 1).toString()});
        else
            current.lines.push_back({QString(), line.toString()});
        if (lastLine)
            break;
    }
    if (sections_.front().lines.empty())
        sections_.erase(sections_.begin());
    changed();
}

namespace {

// The case-folded characters of a text, one at a time (a surrogate pair is one character):
// the same characters that QString::toCaseFolded() gives, without building that string.
class FoldedChars {
public:
    explicit FoldedChars(QStringView text) : text_(text) {}
    bool atEnd() const { return at_ >= text_.size(); }
    char32_t next()
    {
        char32_t c = text_[at_++].unicode();
        if (c < 0x80)
            return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
        if (QChar::isHighSurrogate(c) && at_ < text_.size() && text_[at_].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text_[at_++].unicode());
        return QChar::toCaseFolded(c);
    }

private:
    QStringView text_;
    qsizetype at_ = 0;
};

// The first entry of the key index under hash h whose section and key fold to these names.
template <class Index, class Sections>
std::optional<typename Index::mapped_type> FindHashed(const Index& index, const Sections& sections, std::size_t h,
                                                      QStringView section, QStringView key)
{
    for (auto it = index.constFind(h); it != index.constEnd() && it.key() == h; ++it) {
        const auto& s = sections[it->section];
        if (IniFile::sameFolded(s.name, section) && IniFile::sameFolded(s.lines[it->line].key, key))
            return *it;
    }
    return std::nullopt;
}

} // namespace

bool IniFile::sameFolded(QStringView a, QStringView b)
{
    // Qt's case-blind comparison folds each character as toCaseFolded() does; folding keeps
    // the length, so texts of other lengths never match.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

std::size_t IniFile::foldedHash(QStringView text, std::size_t seed)
{
    // FNV-1a over the folded characters
    std::size_t h = seed ^ 0xcbf29ce484222325ull;
    for (FoldedChars c(text); !c.atEnd();) {
        h ^= c.next();
        h *= 0x100000001b3ull;
    }
    return h;
}

std::size_t IniFile::keyHash(QStringView section, QStringView key)
{
    return foldedHash(key, foldedHash(section) * 31 + 1);
}

void IniFile::buildSectionIndex() const
{
    if (sectionIndexValid_)
        return;
    // In file order: a name already there is an earlier section of it, which is the one that counts.
    sectionIndex_.clear();
    sectionIndexValid_ = true;
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        if (s.hasHeader && !findSection(s.name))
            sectionIndex_.insert(foldedHash(s.name), si);
    }
}

void IniFile::buildIndex() const
{
    if (indexValid_)
        return;
    // In file order: a key already there is an earlier occurrence, which is the one that counts.
    index_.clear();
    indexValid_ = true;
    for (size_t si = 0; si < sections_.size(); ++si) {
        const Section& s = sections_[si];
        if (!s.hasHeader)
            continue;
        for (size_t li = 0; li < s.lines.size(); ++li) {
            const QString& key = s.lines[li].key;
            if (key.isEmpty())
                continue;
            const std::size_t h = keyHash(s.name, key);
            if (!FindHashed(index_, sections_, h, s.name, key))
                index_.insert(h, {si, li});
        }
    }
}

std::optional<IniFile::Position> IniFile::find(QStringView section, QStringView key) const
{
    buildIndex();
    return FindHashed(index_, sections_, keyHash(section, key), section, key);
}



std::optional<size_t> IniFile::findSection(QStringView section) const
{
    buildSectionIndex();
    const std::size_t h = foldedHash(section);
    for (auto it = sectionIndex_.constFind(h); it != sectionIndex_.constEnd() && it.key() == h; ++it)
        if (sameFolded(sections_[*it].name, section))
            return *it;
    return std::nullopt;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const auto p = find(section, key);
    if (!p)
        return std::nullopt;
    return sections_[p->section].lines[p->line].value;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

int IniFile::intValue(const QString& section, const QString& key, int fallback) const
{
    const auto v = value(section, key);
    if (!v)
        return fallback;
    bool ok = false;
    const int n = v->trimmed().toInt(&ok, 10);
    return ok ? n : fallback;
}

void IniFile::setValue(const QString& sectionName, const QString& keyName, const QString& value)
{
    const QString section = OneLine(sectionName).remove(QLatin1Char(']')).trimmed();
    const QString key = OneLine(keyName).remove(QLatin1Char('=')).trimmed();
    if (key.isEmpty() || key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';'))
        || key.startsWith(QLatin1Char('#')))
        return;
    const QString text = OneLine(value);
    buildIndex();
    const std::size_t h = keyHash(section, key);
    if (const auto p = FindHashed(index_, sections_, h, section, key)) {
        sections_[p->section].lines[p->line].value = text;
        return;
    }
    std::optional<size_t> si = findSection(section);
    if (!si) {
        // a blank line between the last section and the new one
        if (!sections_.empty()) {
            Section& last = sections_.back();
            std::vector<Line>& end = last.tail.empty() ? last.lines : last.tail;
            if (!end.empty() && !IsBlank(end.back().value))
                end.push_back({QString(), QString()});
        }
        sections_.push_back({section, true, {}, {}, true});
        si = sections_.size() - 1;
        sectionIndex_.insert(foldedHash(section), *si);
    }
    Section& target = sections_[*si];
    if (!target.tailSplit) {
        // after the last key of the section, before the blank lines that end it
        auto at = target.lines.end();
        while (at != target.lines.begin() && (at - 1)->key.isEmpty() && IsBlank((at - 1)->value))
            --at;
        target.tail.assign(std::make_move_iterator(at), std::make_move_iterator(target.lines.end()));
        target.lines.erase(at, target.lines.end());
        target.tailSplit = true;
    }
    target.lines.push_back({key, text});
    // Only the tail follows the new line, so no key moved: the index stays valid.
    index_.insert(h, {*si, target.lines.size() - 1});
}

void IniFile::removeKey(const QString& section, const QString& key)
{
    for (Section& s : sections_)
        if (s.hasHeader && s.name.compare(section, Qt::CaseInsensitive) == 0)
            std::erase_if(s.lines, [&](const Line& l) { return !l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0; });
    changed();
}

bool IniFile::hasSection(const QString& section) const { return findSection(section).has_value(); }

QStringList IniFile::sections() const
{
    QStringList out;
    for (size_t si = 0; si < sections_.size(); ++si)
        if (sections_[si].hasHeader && findSection(sections_[si].name) == si)
            out.append(sections_[si].name);
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    // each key once, as the first section line that has it writes it
    QStringList out;
    QMultiHash<std::size_t, qsizetype> seen;
    forEachKey(section, [&](const QString& key, const QString&) {
        const std::size_t h = foldedHash(key);
        for (auto it = seen.constFind(h); it != seen.constEnd() && it.key() == h; ++it)
            if (sameFolded(out[*it], key))
                return;
        seen.insert(h, out.size());
        out.append(key);
    });
    return out;
}

QString IniFile::toText() const
{
    // Measured first, then written piece by piece into one string.
    qsizetype size = 0;
    for (const Section& s : sections_) {
        if (s.hasHeader)
            size += s.name.size() + 3;
        for (const std::vector<Line>* part : {&s.lines, &s.tail})
            for (const Line& l : *part)
                size += (l.key.isEmpty() ? 0 : l.key.size() + 1) + l.value.size() + 1;
    }
    QString out;
    out.reserve(size);
    for (const Section& s : sections_) {
        if (s.hasHeader)
            out.append(QLatin1Char('[')).append(s.name).append(QLatin1String("]\n"));
        for (const std::vector<Line>* part : {&s.lines, &s.tail})
            for (const Line& l : *part) {
                if (!l.key.isEmpty())
                    out.append(l.key).append(QLatin1Char('='));
                out.append(l.value).append(QLatin1Char('\n'));
            }
    }
    return out;
}

bool IniFile::save(const QString& fileName) const { return SaveWholeFile(fileName, toText().toUtf8()); }

bool IniFile::saveIfChanged(const QString& fileName) const
{
    const QByteArray bytes = toText().toUtf8();
    QFile current(fileName);
    if (current.size() == bytes.size() && current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    return SaveWholeFile(fileName, bytes);
}

bool SaveWholeFile(const QString& fileName, const QByteArray& bytes)
{
    AtomicFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The last buffered bytes are written here, where a full disk shows; commit() alone would
    // not notice and put a cut-off file in place of the old one.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
