#pragma once
// A small INI reader and writer for the settings file, projects and language files.
//
// Sections and keys stay in file order and values stay as written (no escaping, no quoting,
// no reordering); comments, blank lines and lines it does not understand are kept, so a file
// that is read, changed key by key and saved again keeps everything it did not change.
// Section and key names match without regard to case. Of a key written twice the first one
// counts, and a section written twice is read as one.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <vector>

// Writes a whole file atomically: the previous file stays intact unless every byte of the new
// one reached the disk.
bool SaveWholeFile(const QString& fileName, const QByteArray& bytes);

class IniFile {
public:
    // Files with more text than this are not read (no settings, project or language file
    // comes near); the part of a line beyond MaxLineLength bytes is not counted.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    // Longer lines are cut to this many bytes (at a character's start) and read; the rest of
    // such a line is skipped without being held.
    static constexpr qint64 MaxLineLength = 64 * 1024;
    // Files (or devices) longer than this are not read at all, whatever their lines.
    static constexpr qint64 MaxReadSize = 16 * MaxFileSize;

    // Reads a file; a missing, unreadable or oversized file gives an empty document and false.
    bool load(const QString& fileName);
    // The lines that the last load() cut to MaxLineLength: saving the document again would not
    // give back the file as it was.
    int cutLines() const { return cutLines_; }
    // Bytes of a file as text: a byte order mark selects UTF-8 or UTF-16, otherwise UTF-8
    // with Windows-1252 for the bytes that are not valid UTF-8.
    static QString decode(const QByteArray& bytes);
    void parse(const QString& text);
    void clear() { sections_.clear(); changed(); }

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    // A whole decimal number (blanks around it allowed); anything else gives the fallback.
    int intValue(const QString& section, const QString& key, int fallback) const;
    // Sets the first occurrence of the key, or appends it to the section (created at the end
    // when missing). Line breaks and NUL characters in names and values become blanks, so a
    // value can never add lines of its own to the file.
    void setValue(const QString& section, const QString& key, const QString& value);
    void setValue(const QString& section, const QString& key, int value) { setValue(section, key, QString::number(value)); }
    // Removes every occurrence of the key.
    void removeKey(const QString& section, const QString& key);
    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const { return value(section, key).has_value(); }
    QStringList sections() const;
    // The keys of a section in file order, each once.
    QStringList keys(const QString& section) const;
    // Calls visit(key, value) for every key line of the sections named `section` (matched as
    // value() matches them), in file order; a key written twice is visited twice, the first
    // time with the value that counts. No index is built: a reader that wants most keys of a
    // section walks it once instead of looking each key up.
    template <class Visit>
    void forEachKey(const QString& section, Visit&& visit) const
    {
        for (const Section& s : sections_)
            if (s.hasHeader && sameFolded(s.name, section))
                for (const Line& l : s.lines)
                    if (!l.key.isEmpty())
                        visit(l.key, l.value);
    }

    // Whether two names are the same once case-folded, as sections and keys are matched;
    // compared by Qt's case-blind comparison, without building the folded texts.
    static bool sameFolded(QStringView a, QStringView b);
    // A hash of the case-folded text: names that match have the same hash.
    static std::size_t foldedHash(QStringView text, std::size_t seed = 0);

    QString toText() const;
    // Written atomically: a crash or a failing write leaves the previous file intact.
    bool save(const QString& fileName) const;
    // As save(), but a file that already holds exactly this text is left alone (no rewrite,
    // no sync to disk, the same modification time).
    bool saveIfChanged(const QString& fileName) const;

private:
    struct Line {
        QString key;   // empty for a line that is not a key (comment, blank, anything else)
        QString value; // the text after the first '=' as written; the whole line otherwise
    };
    struct Section {
        QString name;
        bool hasHeader = true; // false for the lines before the first section header
        std::vector<Line> lines;
        // The blank lines that end the section, moved here when setValue first adds a key to
        // it: new keys go after the last key and before these, in constant time however many
        // blank lines there are. Written after `lines`.
        std::vector<Line> tail;
        bool tailSplit = false;
    };

    struct Position { size_t section; size_t line; };
    // First occurrence of each key, by the hash of its case-folded section and key, and the
    // first section of each name, by the hash of its folded name. A lookup folds the names it
    // compares character by character, so it builds no string. Each index is built when first
    // needed (a reader that only asks for sections never folds the keys), kept up to date by
    // setValue (which only ever adds lines after a section's last key, or a section at the
    // end, so no position moves), and rebuilt after a removal or a parse.
    void buildIndex() const;
    void buildSectionIndex() const;
    static std::size_t keyHash(QStringView section, QStringView key);
    std::optional<Position> find(QStringView section, QStringView key) const;
    std::optional<size_t> findSection(QStringView section) const;
    void changed() { indexValid_ = sectionIndexValid_ = false; }
    std::vector<Section> sections_;
    mutable QMultiHash<std::size_t, Position> index_;
    mutable QMultiHash<std::size_t, size_t> sectionIndex_;
    mutable bool indexValid_ = false;
    mutable bool sectionIndexValid_ = false;
    int cutLines_ = 0;
};
