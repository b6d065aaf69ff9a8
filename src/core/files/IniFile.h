#pragma once
// A small INI reader and writer that keeps sections and keys in file order and values as
// written (no escaping, no reordering). Section and key names match without regard to case.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class IniFile {
public:
    // Reads a file; a missing or unreadable file gives an empty document and false.
    bool load(const QString& fileName);
    void parse(const QString& text);

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    int intValue(const QString& section, const QString& key, int fallback) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    bool hasSection(const QString& section) const;
    QStringList keys(const QString& section) const;

    QString toText() const;
    // Written atomically: a crash while saving leaves the previous file intact.
    bool save(const QString& fileName) const;

private:
    struct Entry { QString key; QString value; };
    struct Section { QString name; std::vector<Entry> entries; };
    const Section* findSection(const QString& name) const;
    std::vector<Section> sections_;
};
