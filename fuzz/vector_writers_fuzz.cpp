// The vector writers (SVG of the words, enhanced metafile, PDF) on arbitrary word texts and font
// names: the SVG is well-formed XML with one text element a word, the metafile's records chain
// up to its header's size and count and end with the end-of-file record, the PDF is whole.
//
// Input: the first line is a font family, every further line a word (at most 24, each cut to
// 100 characters); a word's size, angle and colour come from its bytes. The PDF, which embeds
// its fonts and costs far more than the other two, is written for one input in 8, chosen by the
// input's bytes so that a run replays alike.
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "engine/Placement.h"
#include "output/SvgWriter.h"
#include "output/VectorExport.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t kEmrEof = 14;

void CheckMetafile(const QByteArray& emf)
{
    if (emf.size() < 108)
        std::abort();
    const auto u32 = [&emf](qsizetype at) { return qFromLittleEndian<std::uint32_t>(emf.constData() + at); };
    const std::uint32_t total = u32(48);
    const std::uint32_t records = u32(52);
    if (total != std::uint32_t(emf.size()))
        std::abort();
    qsizetype at = 0;
    std::uint32_t count = 0, last = 0;
    while (at < emf.size()) {
        if (at + 8 > emf.size())
            std::abort();
        last = u32(at);
        const std::uint32_t size = u32(at + 4);
        if (size < 8 || size % 4 != 0 || at + qsizetype(size) > emf.size())
            std::abort();
        at += size;
        ++count;
    }
    if (count != records || last != kEmrEof)
        std::abort();
}

} // namespace

VERBOLITH_FUZZ_SHARED_SESSION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    static const QStringList fonts = s.form.items(Ctl::FontsCombo);
    static const QString base = FuzzFolder() + QStringLiteral("/vector");
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> lines = input.split('\n');
    if (lines.size() < 2)
        return 0;
    const QString family = QString::fromUtf8(lines[0].left(200));
    s.form.setItems(Ctl::FontsCombo, QStringList(fonts) << family);
    const int fuzzedFont = int(fonts.size());

    s.canvas.CanvasWidth = 400;
    s.canvas.CanvasHeight = 300;
    s.form.setChecked(Ctl::SWBend, false);
    auto& words = s.placement.PlacedWords;
    words.assign(1, TPlaced{});
    for (qsizetype i = 1; i < lines.size() && words.size() <= 24; ++i) {
        const QByteArray& line = lines[i];
        const size_t h = qHash(line);
        TPlaced w;
        w.Tekst = QString::fromUtf8(line.left(400)).left(100);
        w.FontID = (h & 1) ? fuzzedFont : int(h % size_t(std::max<qsizetype>(fonts.size(), 1)));
        w.FontSize = 1 + int((h >> 1) % 120);
        w.Angle = float(int((h >> 8) % 361) - 180);
        w.Color = std::uint32_t(h >> 16) & 0xFFFFFF;
        w.X = int((h >> 20) % 400);
        w.Y = int((h >> 28) % 300);
        w.Index = int(words.size());
        words.push_back(w);
    }
    s.gen.PlacedCount = int(words.size()) - 1;
    s.gen.HasLexait = true;
    FuzzInputTaken();

    QXmlStreamReader xml(VectorSvg(s));
    int texts = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            ++texts;
    if (xml.hasError() || texts != s.gen.PlacedCount)
        std::abort();

    if (WriteMetafile(s, base) != VectorWrite::Written)
        std::abort();
    QFile emf(base + QStringLiteral(".emf"));
    if (!emf.open(QIODevice::ReadOnly))
        std::abort();
    CheckMetafile(emf.readAll());

    if (qHash(input) % 8 == 0) {
        if (WritePdf(s, base) != VectorWrite::Written)
            std::abort();
        QFile pdf(base + QStringLiteral(".pdf"));
        if (!pdf.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray bytes = pdf.readAll();
        if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
            std::abort();
    }
    s.gen.HasLexait = false;
    s.gen.PlacedCount = 0;
    words.assign(1, TPlaced{});
    s.form.setItems(Ctl::FontsCombo, fonts);
    return 0;
}
