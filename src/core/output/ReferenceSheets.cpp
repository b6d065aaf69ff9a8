#include "ReferenceSheets.h"

#include "colours/ColourSets.h"

#include "engine/WordRendering.h"
#include "output/PictureExport.h"
#include "session/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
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
    if (chosen.isEmpty() || !QFileInfo(chosen).absoluteDir().exists())
        return;
    QImage sheet = make();
    if (sheet.isNull())
        return;
    if (!WritePicture(std::move(sheet), WithPictureExtension(chosen, PictureFormat::Jpeg), PictureFormat::Jpeg,
                      kSheetJpegQuality))
        s.host.showMessage(MessageKind::Error, SaveErrorText(s));
}

} // namespace

QImage FontMapPicture(const Session& s)
{
    const QStringList fonts = s.form.items(Ctl::FontsCombo);
    const int n = int(fonts.size());
    const int height = RoundHalfEven(n * 80.0 / 508.0 * 300.0);
    if (n == 0 || height <= 0)
        return {};
    QImage map(kFontMapWidth, height, QImage::Format_RGB32);
    if (map.isNull())
        return {};
    map.fill(Qt::white);
    map.setDotsPerMeterX(PictureDotsPerMeter());
    map.setDotsPerMeterY(PictureDotsPerMeter());
    const int size = s.gen.StartFontSize;
    const int sampleSize = RoundHalfEven(0.4 * size);
    QPainter p(&map);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::black);
    const int rows = RoundHalfEven(n / 4.0);
    int k = 0;
    for (int c = 0; c <= 3; ++c) {
        for (int r = 0; r <= rows && k < n; ++r, ++k) {
            const int x = RoundHalfEven(c * kFontMapWidth / 4.2) + 200;
            const int y = RoundHalfEven(r * height / (n / 3.8)) + 180;
            const QString& family = fonts[k];
            TextInBox(p, WordFont(family, size, false, false), x, y, QRect(x, y, 1000, 2 * size), family);
            const int sampleY = RoundHalfEven(y + 1.65 * size);
            TextInBox(p, WordFont(family, sampleSize, false, false), x, sampleY,
                      QRect(x, sampleY, 1000, y + 3 * size - sampleY), SampleText());
        }
    }
    return map;
}

QImage PaletteSheetPicture(const Session& s)
{
    const QStringList names = s.form.items(Ctl::GifColorCombo);
    const int n = int(names.size());
    const QString folder = PaletteFolder(s);
    const QFont font = WordFont(QStringLiteral("DejaVu Sans"), 12, false, false);
    const QFontMetrics metrics(font);
    // the widest palette picture (from the file headers) and the widest name
    int wi = 0;
    int wt = 0;
    std::vector<QString> files;
    for (const QString& name : names) {
        files.push_back(folder + QLatin1Char('/') + name + QStringLiteral(".gif"));
        wi = std::max(wi, QImageReader(files.back()).size().width());
        wt = std::max(wt, metrics.horizontalAdvance(name));
    }
    const int cell = wi + wt + 2;
    const int rows = (n + 2) / 3;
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
        const QImage palette(files[size_t(i)]);
        if (!palette.isNull())
            p.drawImage(x + wt + 2, y, palette);
    }
    return sheet;
}

void PrintFontExamples(Session& s)
{
    SaveSheet(s, s.itext(82), QStringLiteral("FontsMap"), [&] { return FontMapPicture(s); });
}

void PrintColourPatches(Session& s)
{
    SaveSheet(s, QStringLiteral("Print colour patches"), QStringLiteral("ColourPatches"), [&] { return PaletteSheetPicture(s); });
}
