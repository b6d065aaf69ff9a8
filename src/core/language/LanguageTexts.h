#pragma once
// The four text tables of the current language: interface, interaction, tooltip and
// information texts, each read from its section of a .lan file. A missing key is an empty text.

#include "language/TextKeys.h"

#include <QString>
#include <QStringList>
#include <vector>

class IniFile;

enum class TextTable { Interface, Interactions, Tooltips, Information };

class LanguageTexts {
public:
    LanguageTexts();

    static constexpr int InterfaceCapacity = 600;
    static constexpr int InteractionCapacity = 600;
    static constexpr int TooltipCapacity = 400;
    static constexpr int InformationCapacity = 200;
    // Longer texts are cut: no caption or help page needs more, and a damaged file stays harmless.
    static constexpr int MaxTextLength = 8192;

    // Fills the tables from a language file; false when it cannot be read (all texts empty).
    bool load(const QString& fileName);
    void loadFrom(const IniFile& ini);
    // The English texts carried inside the program.
    void loadBuiltInEnglish();
    static QByteArray builtInEnglishFile();

    // Key k of a table (1-based, as cited: [Interactions] 88 "Ready"); empty when absent.
    QString text(TextTable table, int key) const;
    QString interface(int key) const { return text(TextTable::Interface, key); }
    QString interaction(int key) const { return text(TextTable::Interactions, key); }
    // a name of the other table is a mistake
    QString interface(Msg::Key) const = delete;
    QString interaction(Ui::Key) const = delete;
    QString tooltip(int key) const { return text(TextTable::Tooltips, key); }
    QString information(int key) const { return text(TextTable::Information, key); }

    // Several interaction texts joined as a message box shows them: each text followed by
    // five blanks, a line break between texts.
    QString message(std::initializer_list<int> interactionKeys) const;
    static QString composeMessage(const QStringList& parts);

private:
    std::vector<QString> tables_[4];
};

// The text with `leading` blanks in front and `trailing` blanks appended.
QString PadText(const QString& text, int leading, int trailing);
