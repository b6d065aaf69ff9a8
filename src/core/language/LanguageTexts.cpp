#include "LanguageTexts.h"

#include "files/IniFile.h"

#include <QFile>

namespace {
constexpr int kCapacity[4] = {LanguageTexts::InterfaceCapacity, LanguageTexts::InteractionCapacity,
                              LanguageTexts::TooltipCapacity, LanguageTexts::InformationCapacity};
const char* const kSection[4] = {"interface", "interactions", "tooltips", "information"};
} // namespace

LanguageTexts::LanguageTexts()
{
    for (int t = 0; t < 4; ++t)
        tables_[t].assign(static_cast<size_t>(kCapacity[t]), QString());
}

bool LanguageTexts::load(const QString& fileName)
{
    IniFile ini;
    const bool ok = ini.load(fileName);
    loadFrom(ini);
    return ok;
}

void LanguageTexts::loadFrom(const IniFile& ini)
{
    for (int t = 0; t < 4; ++t) {
        const QString section = QString::fromLatin1(kSection[t]);
        for (int k = 1; k <= kCapacity[t]; ++k)
            tables_[t][static_cast<size_t>(k - 1)] = ini.value(section, QString::number(k), QString()).left(MaxTextLength);
    }
}

QByteArray LanguageTexts::builtInEnglishFile()
{
    QFile f(QStringLiteral(":/languages/English.lan"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void LanguageTexts::loadBuiltInEnglish()
{
    // Read once per process; every session and every switch back to English copies the tables,
    // whose texts are shared.
    static const LanguageTexts english = [] {
        LanguageTexts texts;
        IniFile ini;
        ini.parse(QString::fromUtf8(builtInEnglishFile()));
        texts.loadFrom(ini);
        return texts;
    }();
    *this = english;
}

QString LanguageTexts::text(TextTable table, int key) const
{
    const auto& t = tables_[static_cast<int>(table)];
    if (key < 1 || key > static_cast<int>(t.size()))
        return {};
    return t[static_cast<size_t>(key - 1)];
}

QString LanguageTexts::message(std::initializer_list<int> interactionKeys) const
{
    QStringList parts;
    for (int k : interactionKeys)
        parts.append(interaction(k));
    return composeMessage(parts);
}

QString LanguageTexts::composeMessage(const QStringList& parts)
{
    QStringList padded;
    for (const QString& p : parts)
        padded.append(p + QStringLiteral("     "));
    return padded.join(QLatin1Char('\n'));
}

QString PadText(const QString& text, int leading, int trailing)
{
    return QString(std::max(leading, 0), QLatin1Char(' ')) + text + QString(std::max(trailing, 0), QLatin1Char(' '));
}
