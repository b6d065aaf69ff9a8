#pragma once
// A font made in the test: a TrueType font whose glyphs for the printable ASCII characters are
// all empty, as symbol fonts that map their symbols onto the letters' codes draw a name.

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <utility>
#include <vector>

namespace testfonts {

inline void Put16(QByteArray& b, int v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}
inline void Put32(QByteArray& b, quint32 v)
{
    Put16(b, int(v >> 16));
    Put16(b, int(v & 0xFFFF));
}

// Characters 0x20..0x7E map to glyphs 1..95; glyph 0 is .notdef. Every glyph is empty.
inline QByteArray BlankLatinFont(const QString& family)
{
    constexpr int kGlyphs = 96;
    std::vector<std::pair<QByteArray, QByteArray>> tables; // tag, data (sorted by tag below)

    QByteArray cmap; // format 4, one segment 0x20..0x7E and the closing one
    Put16(cmap, 0);
    Put16(cmap, 1);
    Put16(cmap, 3);
    Put16(cmap, 1);
    Put32(cmap, 12);
    QByteArray f4;
    Put16(f4, 4);
    Put16(f4, 32); // length
    Put16(f4, 0);
    Put16(f4, 4); // segCountX2
    Put16(f4, 4);
    Put16(f4, 1);
    Put16(f4, 0);
    Put16(f4, 0x7E); // end codes
    Put16(f4, 0xFFFF);
    Put16(f4, 0);
    Put16(f4, 0x20); // start codes
    Put16(f4, 0xFFFF);
    Put16(f4, (1 - 0x20) & 0xFFFF); // deltas
    Put16(f4, 1);
    Put16(f4, 0); // range offsets
    Put16(f4, 0);
    cmap += f4;
    tables.push_back({"cmap", cmap});

    QByteArray glyf(4, '\0');
    tables.push_back({"glyf", glyf});

    QByteArray head;
    Put32(head, 0x00010000);
    Put32(head, 0x00010000);
    Put32(head, 0); // checksum adjustment
    Put32(head, 0x5F0F3CF5);
    Put16(head, 0x000B);
    Put16(head, 1000); // units per em
    for (int i = 0; i < 4; ++i)
        Put32(head, 0); // created, modified
    Put16(head, 0);
    Put16(head, 0xFF38); // yMin -200
    Put16(head, 500);
    Put16(head, 800);
    Put16(head, 0);  // macStyle
    Put16(head, 8);  // lowest rec. ppem
    Put16(head, 2);  // direction hint
    Put16(head, 0);  // short loca
    Put16(head, 0);
    tables.push_back({"head", head});

    QByteArray hhea;
    Put32(hhea, 0x00010000);
    Put16(hhea, 800);
    Put16(hhea, 0xFF38);
    Put16(hhea, 0);
    Put16(hhea, 500);
    Put16(hhea, 0);
    Put16(hhea, 0);
    Put16(hhea, 500);
    Put16(hhea, 1);
    Put16(hhea, 0);
    Put16(hhea, 0);
    for (int i = 0; i < 4; ++i)
        Put16(hhea, 0);
    Put16(hhea, 0);
    Put16(hhea, kGlyphs);
    tables.push_back({"hhea", hhea});

    QByteArray hmtx;
    for (int i = 0; i < kGlyphs; ++i) {
        Put16(hmtx, 500);
        Put16(hmtx, 0);
    }
    tables.push_back({"hmtx", hmtx});

    QByteArray loca;
    for (int i = 0; i <= kGlyphs; ++i)
        Put16(loca, 0);
    tables.push_back({"loca", loca});

    QByteArray maxp;
    Put32(maxp, 0x00010000);
    Put16(maxp, kGlyphs);
    Put16(maxp, 0);
    Put16(maxp, 0);
    Put16(maxp, 0);
    Put16(maxp, 0);
    Put16(maxp, 2); // zones
    for (int i = 0; i < 8; ++i)
        Put16(maxp, 0);
    tables.push_back({"maxp", maxp});

    QByteArray name;
    const QString texts[] = {family, QStringLiteral("Regular"), family, QString(family).remove(QLatin1Char(' '))};
    const int ids[] = {1, 2, 4, 6};
    QByteArray strings;
    Put16(name, 0);
    Put16(name, 4);
    Put16(name, 6 + 4 * 12);
    for (int i = 0; i < 4; ++i) {
        QByteArray utf16;
        for (QChar c : texts[i])
            Put16(utf16, c.unicode());
        Put16(name, 3);
        Put16(name, 1);
        Put16(name, 0x409);
        Put16(name, ids[i]);
        Put16(name, int(utf16.size()));
        Put16(name, int(strings.size()));
        strings += utf16;
    }
    name += strings;
    tables.push_back({"name", name});

    QByteArray post;
    Put32(post, 0x00030000);
    for (int i = 0; i < 7; ++i)
        Put32(post, 0);
    tables.push_back({"post", post});

    std::sort(tables.begin(), tables.end());
    QByteArray font;
    const int n = int(tables.size());
    Put32(font, 0x00010000);
    Put16(font, n);
    Put16(font, 128); // search range for 8..15 tables
    Put16(font, 3);
    Put16(font, n * 16 - 128);
    quint32 offset = quint32(12 + 16 * n);
    QByteArray data;
    for (auto& [tag, bytes] : tables) {
        while (bytes.size() % 4)
            bytes.append('\0');
        quint32 sum = 0;
        for (qsizetype i = 0; i < bytes.size(); i += 4)
            sum += qFromBigEndian<quint32>(bytes.constData() + i);
        font += tag;
        Put32(font, sum);
        Put32(font, offset + quint32(data.size()));
        Put32(font, quint32(bytes.size()));
        data += bytes;
    }
    return font + data;
}

} // namespace testfonts
