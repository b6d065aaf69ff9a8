/*
 * Builds two sample sheets as pictures and saves them as JPEG: one shows the session's fonts, the
 * other its colour palettes. Both print commands hand SaveSheet a function that draws the sheet,
 * and it runs only after a file name is chosen. The font sheet takes two passes: FontMapLayout
 * measures and places the texts, asking FontWritesReadably whether a font can show its own name,
 * and FontMapPicture then draws the entries. The palette sheet is measured and drawn in one
 * routine. Both take their entries from the lists of the form's combo boxes, in list order.
 */
#include "ReferenceSheets.h"

#include "colours/ColourSets.h"

#include "engine/WordRendering.h"
#include "output/PictureExport.h"
#include "session/Session.h"
#include "session/SaveFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

constexpr int kFontMapWidth = 4843;
constexpr int kPaletteRow = 32;

// The characters shown under each font name.
const QString& SampleText()
{
    static const QString text = QStringLiteral("ABCabc[{/|)<=+-_*&%$#@!?.,:;\"~`^áéíóúÄËÏÖÜÁÉÍÓÚçÇ");
    return text;
}

// Text with its top-left corner at (x, y), cut off at `clip`.
void TextInBox(QPainter& p, const QFont& font, int x, int y, const QRect& clip, const QString& text)
{
    // drawText takes the baseline, so the font's ascent is added to turn the top edge y into one.
    // The new clip replaces that of the call before, so consecutive boxes do not restrict each
    // other.
    p.setFont(font);
    p.setClipRect(clip);
    p.drawText(QPointF(x, y + QFontMetrics(font).ascent()), text);
}

// The save dialog of a sheet, then the sheet as JPEG. `make` builds the sheet once a name is
// chosen.
template <typename Make>
void SaveSheet(Session& s, const QString& title, const QString& name, Make make)
{
    FileDialogRequest request;
    request.title = title;
    request.folder = PictureSaveFolder(s);
    request.fileName = name;
    request.filters = {QStringLiteral("Compressed bitmap (*.jpg *.jpeg)")};
    int filter = 0;
    const QString chosen = s.host.chooseSaveFile(request, &filter);
    // Both checks come before make(), so a cancelled dialog or a missing folder costs no drawing
    // of a large sheet.
    if (chosen.isEmpty() || !QFileInfo(chosen).absoluteDir().exists())
        return;
    QImage sheet = make();
    if (sheet.isNull())
        return;
    const QString file = WithPictureExtension(chosen, PictureFormat::Jpeg);
    if (!WritePicture(std::move(sheet), file, PictureFormat::Jpeg, kSheetJpegQuality))
        s.host.showMessage(MessageKind::Error, SaveErrorText(s));
    else
        ReportSaved(s, file);
}

} // namespace

// Judges a font in two steps: by the writing systems it reports, then by drawing the text and
// looking for ink. A font that reports Symbol but not Latin fails at once; one that reports
// nothing goes on to the drawing test. Blank text passes after the first step, since it would
// leave no ink in any font.
bool FontWritesReadably(const QString& family, const QString& text)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    if (!systems.isEmpty() && !systems.contains(QFontDatabase::Latin) && systems.contains(QFontDatabase::Symbol))
        return false;
    if (text.trimmed().isEmpty())
        return true;
    // written once at a small size: a font that has glyphs for the letters but draws nothing
    const QFont font = WordFont(family, 18, false, false);
    const QFontMetrics m(font);
    // Four pixels of room on each side, so a text 20 wide gets a probe 28 wide. The upper bound
    // keeps a very long text from asking for a huge picture; only the part that fits is then
    // tested.
    QImage probe(std::clamp(m.horizontalAdvance(text) + 8, 8, 4000), m.height() + 8, QImage::Format_RGB32);
    probe.fill(Qt::white);
    {
        QPainter p(&probe);
        p.setPen(Qt::black);
        p.setFont(font);
        p.drawText(QPointF(4, 4 + m.ascent()), text);
    }
    for (int y = 0; y < probe.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < probe.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
                return true;
    }
    return false;
}

std::vector<FontMapEntry> FontMapLayout(const Session& s)
{
    const QStringList fonts = s.form.items(Ctl::FontsCombo);
    const int n = int(fonts.size());
    // The same sum as in FontMapPicture; the two must stay equal, or the entries no longer match
    // the sheet. 40 fonts give 1889.76, so 1890 pixels.
    const int height = RoundHalfEven(n * 80.0 / 508.0 * 300.0);
    std::vector<FontMapEntry> entries;
    if (n == 0 || height <= 0)
        return entries;
    // Four columns filled from the top, each font in a slot of the same height: the name in
    // the font (smaller where the slot or the column is too small for it), the sample line
    // under it. Nothing reaches into the next slot, the next column or past the sheet.
    const int rows = (n + 3) / 4;
    // A tenth of the height on a short sheet, so that the margins cannot use it up. With 40 fonts
    // it is 180, which leaves 1530 pixels for 10 rows, a slot of 153.
    const int margin = std::min(180, height / 10);
    const double slot = double(height - 2 * margin) / rows;
    const int columnWidth = RoundHalfEven(kFontMapWidth / 4.2) - 60;
    const int gap = std::max(1, RoundHalfEven(slot * 0.05));
    const int start = std::max(1, s.gen.StartFontSize);
    for (int k = 0; k < n; ++k) {
        // The list runs down a column before the next one starts: with 10 fonts there are 3 rows,
        // and k = 7 lands in column 2, row 1.
        const int c = k / rows;
        const int r = k % rows;
        const int x = RoundHalfEven(c * kFontMapWidth / 4.2) + 200;
        const int y = margin + RoundHalfEven(r * slot);
        const QString& family = fonts[k];
        FontMapEntry e;
        e.family = family;
        e.nameFamily = FontWritesReadably(family, family) ? family : QString::fromLatin1(kFontMapNameFallback);
        e.nameSize = start;
        auto nameFits = [&] {
            const QFontMetrics m(WordFont(e.nameFamily, e.nameSize, false, false));
            return m.height() <= slot * 0.6 && m.horizontalAdvance(family) <= columnWidth;
        };
        // Stops at size 1 even if the name still does not fit, so the size stays valid for a font.
        while (e.nameSize > 1 && !nameFits())
            --e.nameSize;
        // the sample line stays smaller than the name, also where the name had to shrink
        e.sampleSize = std::max(1, std::min(RoundHalfEven(0.4 * start), RoundHalfEven(0.7 * e.nameSize)));
        // What the slot leaves for the sample after the name and two gaps, one above the sample
        // and one below. In a slot of 153 the gap is 8, so a name 90 high leaves 153 - 90 - 16 =
        // 47. This can come out negative; the loop then ends at size 1.
        const int room = int(slot) - QFontMetrics(WordFont(e.nameFamily, e.nameSize, false, false)).height() - 2 * gap;
        while (e.sampleSize > 1 && QFontMetrics(WordFont(family, e.sampleSize, false, false)).height() > room)
            --e.sampleSize;
        const QFontMetrics name(WordFont(e.nameFamily, e.nameSize, false, false));
        const QFontMetrics sample(WordFont(family, e.sampleSize, false, false));
        e.name = QRect(x, y, name.horizontalAdvance(family), name.height());
        // The width is cut to the column because only the height was fitted above; TextInBox clips
        // a longer sample at this edge.
        e.sample = QRect(x, y + name.height() + gap, std::min(columnWidth, sample.horizontalAdvance(SampleText())), sample.height());
        entries.push_back(e);
    }
    return entries;
}

QImage FontMapPicture(const Session& s)
{
    const int n = int(s.form.items(Ctl::FontsCombo).size());
    const int height = RoundHalfEven(n * 80.0 / 508.0 * 300.0);
    if (n == 0 || height <= 0)
        return {};
    QImage map(kFontMapWidth, height, QImage::Format_RGB32);
    if (map.isNull())
        return {};
    map.fill(Qt::white);
    map.setDotsPerMeterX(PictureDotsPerMeter());
    map.setDotsPerMeterY(PictureDotsPerMeter());
    QPainter p(&map);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::black);
    for (const FontMapEntry& e : FontMapLayout(s)) {
        TextInBox(p, WordFont(e.nameFamily, e.nameSize, false, false), e.name.x(), e.name.y(), e.name, e.family);
        // The sample keeps the entry's own family even where the name fell back to another, so the
        // font's real glyphs are still seen.
        TextInBox(p, WordFont(e.family, e.sampleSize, false, false), e.sample.x(), e.sample.y(), e.sample, SampleText());
    }
    return map;
}

QImage PaletteSheetPicture(const Session& s)
{
    const QStringList names = s.form.items(Ctl::GifColorCombo);
    const int n = int(names.size());
    const QString folder = PaletteFolder(s.folders);
    const QFont font = WordFont(QStringLiteral("DejaVu Sans"), 12, false, false);
    const QFontMetrics metrics(font);
    // the widest palette picture (from the file headers) and the widest name
    int wi = 0;
    int wt = 0;
    std::vector<QString> files;
    for (const QString& name : names) {
        files.push_back(folder + QLatin1Char('/') + name + QStringLiteral(".gif"));
        // An unreadable file reports a width of -1, which max() ignores; the palette's name still
        // gets its cell.
        wi = std::max(wi, QImageReader(files.back()).size().width());
        wt = std::max(wt, metrics.horizontalAdvance(name));
    }
    const int cell = wi + wt + 2;
    const int rows = (n + 2) / 3;
    // The second term makes room for a last row that is not full: 4 palettes give 44 by the first
    // but need two rows, 64.
    const int height = std::max(RoundHalfEven(n * 32.0 / 3.0 + 1.5), kPaletteRow * rows);
    QImage sheet(cell * 3, height, QImage::Format_RGB32);
    if (sheet.isNull())
        return {};
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::black);
    p.setFont(font);
    for (int i = 0; i < n; ++i) {
        const int x = cell * (i % 3);
        const int y = kPaletteRow * (i / 3);
        p.drawText(QPointF(x, y + metrics.ascent()), names[i]);
        // The pictures are loaded one at a time here, and one that cannot be loaded leaves its
        // place white beside the name.
        const QImage palette(files[size_t(i)]);
        if (!palette.isNull())
            p.drawImage(x + wt + 2, y, palette);
    }
    return sheet;
}

void PrintFontExamples(Session& s)
{
    SaveSheet(s, s.itext(Ui::PrintFontExamples), QStringLiteral("FontsMap"), [&] { return FontMapPicture(s); });
}

void PrintColourPatches(Session& s)
{
    SaveSheet(s, QStringLiteral("Print colour patches"), QStringLiteral("ColourPatches"), [&] { return PaletteSheetPicture(s); });
}
