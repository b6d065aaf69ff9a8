#include "LanguageTexts.h"

#include "support/IniFile.h"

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

namespace {
// The number k of a key that names text k of a table of `capacity` texts, or 0. Keys match as
// the file's keys always match, case-folded, and the key of text k is QString::number(k): only
// the ASCII digits fold to ASCII digits, so that is a key of ASCII digits without a leading zero.
int TextNumber(const QString& key, int capacity)
{
    if (key.isEmpty() || key.size() > 4 || key.front() == QLatin1Char('0'))
        return 0;
    int k = 0;
    for (const QChar c : key) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        k = k * 10 + (c.unicode() - '0');
    }
    return k <= capacity ? k : 0;
}
} // namespace

void LanguageTexts::loadFrom(const IniFile& ini)
{
    // Each section is walked once, its texts taken by number: a lookup of every one of the
    // 1,130 texts would cost more than the file itself. Of a key written twice the first counts.
    std::vector<bool> taken;
    for (int t = 0; t < 4; ++t) {
        std::vector<QString>& table = tables_[t];
        table.assign(static_cast<size_t>(kCapacity[t]), QString());
        taken.assign(static_cast<size_t>(kCapacity[t]), false);
        ini.forEachKey(QString::fromLatin1(kSection[t]), [&](const QString& key, const QString& value) {
            const int k = TextNumber(key, kCapacity[t]);
            if (k == 0 || taken[static_cast<size_t>(k - 1)])
                return;
            taken[static_cast<size_t>(k - 1)] = true;
            table[static_cast<size_t>(k - 1)] = value.left(MaxTextLength);
        });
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
