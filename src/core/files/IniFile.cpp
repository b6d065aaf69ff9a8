#include "IniFile.h"

#include "text/TextDecoding.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace {

// Names and values never carry a line break into the file.
QString OneLine(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0))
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
    void take(QByteArrayView b)
    {
        qsizetype i = 0;
        while (i < b.size()) {
            qsizetype end = i;
            while (end + width_ <= b.size() && !isBreak(b, end))
                end += width_;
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
    qsizetype start = 0;
    while (start < n || start == 0) {
        // a line ends at CR LF, LF or a lone CR
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        const QString line = text.mid(start, end - start);
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        const bool lastLine = end >= n;
        start = end + 1;
        if (lastLine && line.isEmpty())
            break; // the text ended with a line break
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            sections_.push_back({name, true, {}, {}, false});
            continue;
        }
        Section& current = sections_.back();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq > 0 ? line.left(eq).trimmed() : QString();
        const bool comment = trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
        if (current.hasHeader && !key.isEmpty() && !comment)
            current.lines.push_back({key, line.mid(eq + 1)});
        else
            current.lines.push_back({QString(), line});
        if (lastLine)
            break;
    }
    if (sections_.front().lines.empty())
        sections_.erase(sections_.begin());
    changed();
}

QString IniFile::indexKey(const QString& section, const QString& key)
{
    // One string built and folded in place: lookups are the hot path of every file read.
    QString joined;
    joined.reserve(section.size() + key.size() + 1);
    joined.append(section).append(QChar(0)).append(key);
    return std::move(joined).toCaseFolded();
}

void IniFile::buildIndex() const
{
    if (indexValid_)
        return;
    // Walked backwards, so the first occurrence of a key or a section is the one that stays.
    index_.clear();
    sectionIndex_.clear();
    for (size_t si = sections_.size(); si-- > 0;) {
        const Section& s = sections_[si];
        if (!s.hasHeader)
            continue;
        sectionIndex_.insert(s.name.toCaseFolded(), si);
        for (size_t li = s.lines.size(); li-- > 0;)
            if (!s.lines[li].key.isEmpty())
                index_.insert(indexKey(s.name, s.lines[li].key), {si, li});
    }
    indexValid_ = true;
}

std::optional<IniFile::Position> IniFile::find(const QString& section, const QString& key) const
{
    buildIndex();
    const auto it = index_.constFind(indexKey(section, key));
    if (it == index_.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<size_t> IniFile::findSection(const QString& section) const
{
    buildIndex();
    const auto it = sectionIndex_.constFind(section.toCaseFolded());
    if (it == sectionIndex_.constEnd())
        return std::nullopt;
    return *it;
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
    if (const auto p = find(section, key)) {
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
        sectionIndex_.insert(section.toCaseFolded(), *si);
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
    index_.insert(indexKey(section, key), {*si, target.lines.size() - 1});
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
    for (const Section& s : sections_)
        if (s.hasHeader && !out.contains(s.name, Qt::CaseInsensitive))
            out.append(s.name);
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    for (const Section& s : sections_)
        if (s.hasHeader && s.name.compare(section, Qt::CaseInsensitive) == 0)
            for (const Line& l : s.lines)
                if (!l.key.isEmpty() && !out.contains(l.key, Qt::CaseInsensitive))
                    out.append(l.key);
    return out;
}

QString IniFile::toText() const
{
    QString out;
    for (const Section& s : sections_) {
        if (s.hasHeader)
            out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const std::vector<Line>* part : {&s.lines, &s.tail})
            for (const Line& l : *part) {
                if (!l.key.isEmpty())
                    out += l.key + QLatin1Char('=');
                out += l.value + QLatin1Char('\n');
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
    QSaveFile f(fileName);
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
