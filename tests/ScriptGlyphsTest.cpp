// Words of every script: drawn with real glyphs (a fallback font for what the chosen font lacks),
// inside their box, and kept as searchable text in the PDF, the SVG and the metafile.

#include "PdfTools.h"
#include "TestSupport.h"

#include "engine/PlacedWords.h"
#include "engine/WordRendering.h"
#include "engine/FontRuns.h"
#include "output/SvgWriter.h"
#include "output/VectorExport.h"
#include "controls/RunControls.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

// Latin, Greek, Cyrillic, Chinese, Japanese, Thai, Arabic, Hebrew
const char* const kScriptWords[] = {"Straße", "κόσμος", "Привет", "你好世界", "こんにちは", "สวัสดี", "مرحبا", "שלום"};

// The glyphs Qt draws a text with; glyph 0 is a font's "missing glyph" box.
QList<quint32> DrawnGlyphs(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

// Whether anything but white lies within `ring` pixels of the picture's edge.
bool InkAtTheEdge(const QImage& picture, int ring)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool edge = x < ring || y < ring || x >= picture.width() - ring || y >= picture.height() - ring;
            if (edge && (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
        }
    return false;
}

// Text as a reader's search sees it: compatibility forms folded (Arabic presentation forms are
// the letters they show), no blanks and no direction marks.
QString Searchable(const QString& text)
{
    QString out = text.normalized(QString::NormalizationForm_KC);
    out.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return out;
}

// pdftotext in the file's own order, so each word's letters stay together whatever its angle.
QString PdfRawText(const QString& pdf)
{
    return PopplerTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
}

QStringList Placed(const Session& s)
{
    QStringList out;
    for (int i = 1; i <= s.gen.PlacedCount; ++i)
        out << s.placement.PlacedWords[size_t(i)].Tekst;
    return out;
}

void MakeCloudOf(TestSession& t, const QStringList& words, int fontIndex)
{
    Session& s = t.s();
    QString text;
    for (int i = 0; i < words.size(); ++i)
        text += (words[i] + QLatin1Char('\n')).repeated(int(words.size()) + 2 - i);
    ASSERT_TRUE(OpenTextSource(s, t.writeText(QStringLiteral("words%1.txt").arg(fontIndex), text)));
    for (auto [id, v] : std::vector<std::pair<Ctl, int>>{{Ctl::CanvasSizeBar, 1}, {Ctl::AmountBar, int(words.size())},
                                                          {Ctl::FontsCombo, fontIndex}}) {
        s.form.setValue(id, v);
        RunControlHandler(s, id);
    }
    s.seed(7);
    StartLexait(s);
    ASSERT_TRUE(s.gen.HasLexait) << t.host.messages.join('|').toStdString();
}

} // namespace

// Every bundled font draws every script with real glyphs (its own or a fallback's), and the
// word bitmap of the placement holds the whole word: the fallback is measured too.
TEST(ScriptGlyphs, EveryBundledFontDrawsEveryScriptInsideItsBox)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_GE(s.fonts.ProgramFamilies.size(), 18);
    for (const QString& family : s.fonts.ProgramFamilies)
        for (const char* word : kScriptWords) {
            const QString text = QString::fromUtf8(word);
            const QFont font = WordFont(family, 40, false, false);
            const QList<quint32> glyphs = DrawnGlyphs(font, text);
            EXPECT_FALSE(glyphs.isEmpty());
            EXPECT_FALSE(glyphs.contains(0u)) << family.toStdString() << " " << word;
            RenderWord(ReadRunControls(s.form), s.gen, s.canvas, s.placement, text, 0, font);
            EXPECT_FALSE(InkAtTheEdge(s.canvas.WordBitmap, 1)) << family.toStdString() << " " << word;
        }
}

// The runs name a font that has the characters; the SVG lists those fonts after the word's own
// and the metafile writes them.
TEST(ScriptGlyphs, FallbackFontsAreNamedInTheVectorFiles)
{
    const QFont font = WordFont(QStringLiteral("DejaVu Sans"), 30, false, false);
    EXPECT_EQ(FontRuns(font, QStringLiteral("plain")).size(), 1u);
    const QString mixed = QString::fromUtf8("Tokyo東京");
    const std::vector<FontRun> runs = FontRuns(font, mixed);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(mixed.mid(runs[0].start, runs[0].length), QStringLiteral("Tokyo"));
    EXPECT_EQ(mixed.mid(runs[1].start, runs[1].length), QString::fromUtf8("東京"));
    QFont fallback = font;
    fallback.setFamily(runs[1].family);
    EXPECT_TRUE(QRawFont::fromFont(fallback).supportsCharacter(U'東')) << runs[1].family.toStdString();

    // characters no font has (unassigned, private use, a lone surrogate) keep the word's family
    const QString none = QString::fromUtf16(u"a\u078F\u0378\uE000\U0010FFFD\u0018") + QChar(0xD800) + QLatin1Char('b');
    for (const FontRun& run : FontRuns(font, none))
        EXPECT_FALSE(run.family.isEmpty());

    TestSession t;
    Session& s = t.s();
    QStringList words;
    for (const char* w : kScriptWords)
        words << QString::fromUtf8(w);
    MakeCloudOf(t, words, 0);
    ASSERT_EQ(s.gen.PlacedCount, int(words.size()));
    const QString svg = QString::fromUtf8(VectorSvg(s));
    const QString emf = t.dir.path() + QStringLiteral("/cloud");
    ASSERT_EQ(WriteMetafile(s, emf), VectorWrite::Written);
    const QByteArray metafile = ReadAll(emf + QStringLiteral(".emf"));
    for (const TPlaced* item : VectorTextItems(s)) {
        const QStringList families = DrawingFamilies(PlacedWordFont(s.form.items(Ctl::FontsCombo), s.canvas, *item), item->Tekst);
        for (const QString& family : families) {
            EXPECT_TRUE(svg.contains(QLatin1Char('\'') + family + QLatin1Char('\''))) << family.toStdString();
            const QString name = family.left(31);
            EXPECT_TRUE(metafile.contains(QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2)))
                << family.toStdString();
        }
    }
}

// Each word of every script is found by pdftotext in the PDF, as it stands in the picture.
TEST(ScriptGlyphs, WordsOfEveryScriptAreTextInThePdf)
{
    TestSession t;
    Session& s = t.s();
    QStringList words;
    for (const char* w : kScriptWords)
        words << QString::fromUtf8(w);
    MakeCloudOf(t, words, 0);
    const QString base = t.dir.path() + QStringLiteral("/scripts");
    ASSERT_EQ(WritePdf(s, base), VectorWrite::Written);
    const QString text = Searchable(PdfRawText(base + QStringLiteral(".pdf")));
    for (const QString& word : Placed(s))
        EXPECT_TRUE(text.contains(Searchable(word))) << word.toStdString() << " in " << text.toStdString();
}

// Ligatures and contextual forms do not take letters out of the PDF's text with any bundled font.
TEST(ScriptGlyphs, EveryBundledFontKeepsThePdfWordsWhole)
{
    const QStringList words = {"office", "fluffy", "first", "affirm", "waffle", "Licensee", "conditions",
                               "specifically", "software", "theft", "fjord", "Thistle", "actually", "castle"};
    TestSession t;
    Session& s = t.s();
    const int fonts = int(s.fonts.ProgramFamilies.size());
    ASSERT_GE(fonts, 18);
    for (int f = 0; f < fonts; ++f) {
        MakeCloudOf(t, words, f);
        ASSERT_EQ(FontFamily(s.form.items(Ctl::FontsCombo), s.placement.PlacedWords[1].FontID), s.fonts.ProgramFamilies[f]);
        const QString base = t.dir.path() + QStringLiteral("/font%1").arg(f);
        ASSERT_EQ(WritePdf(s, base), VectorWrite::Written);
        QString text = PdfRawText(base + QStringLiteral(".pdf"));
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QChar c : text)
            EXPECT_FALSE(c.unicode() >= 0xFB00 && c.unicode() <= 0xFB4F) << s.fonts.ProgramFamilies[f].toStdString();
        for (const QString& word : Placed(s))
            EXPECT_TRUE(text.contains(word)) << s.fonts.ProgramFamilies[f].toStdString() << ": " << word.toStdString();
    }
}
