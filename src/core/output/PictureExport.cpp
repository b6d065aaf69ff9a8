#include "PictureExport.h"

#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "support/AtomicFile.h"
#include "output/PngWriter.h"
#include "output/ShapeOutlineDrawing.h"
#include "output/SvgWriter.h"
#include "session/Session.h"
#include "session/SaveFeedback.h"
#include "controls/RunControls.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

int PictureDotsPerMeter()
{
    return int(std::lround(kPictureDpi / 0.0254));
}

QStringList PictureFilters()
{
    return {QStringLiteral("Compressed bitmap (*.jpg *.jpeg)"),
            QStringLiteral("Bitmap (*.bmp)"),
            QStringLiteral("Portable Network Graphics (*.png)"),
            QStringLiteral("Transparent PNG (*.png)"),
            QStringLiteral("Scalable Vector Graphics (*.svg)"),
            QStringLiteral("Scalable Vector Graphics, text (*.svg)"),
            QStringLiteral("All files (*.jpeg *.jpg *.bmp *.png *.svg)")};
}

PictureFormat PictureFormatForFilter(int filterIndex)
{
    switch (filterIndex) {
    case 1: return PictureFormat::Bmp;
    case 2: return PictureFormat::Png;
    case 3: return PictureFormat::TransparentPng;
    case 4: return PictureFormat::Svg;
    case 5: return PictureFormat::VectorSvg;
    default: return PictureFormat::Jpeg; // "All files" too
    }
}

PictureFormat PictureFormatForChoice(int filterIndex, const QString& fileName)
{
    if (filterIndex == kAllPicturesFilter)
        if (const auto byName = PictureFormatForFile(fileName))
            return *byName;
    return PictureFormatForFilter(filterIndex);
}

QString PictureSaveFolder(Session& s)
{
    const Folders& f = s.folders;
    for (const QString& folder : {f.LastPictureFolder, f.SaveFolder, f.MyPictures})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    // the program's own pictures folder, made when missing
    QDir().mkpath(f.Pictures());
    return f.Pictures();
}

QString ProposedPictureName(const Session& s)
{
    const QString text = QFileInfo(s.text.TextFileName).completeBaseName();
    return text.isEmpty() ? s.ProgramTitle : text;
}

QString PictureExtension(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return QStringLiteral(".bmp");
    case PictureFormat::Png:
    case PictureFormat::TransparentPng: return QStringLiteral(".png");
    case PictureFormat::Svg:
    case PictureFormat::VectorSvg: return QStringLiteral(".svg");
    case PictureFormat::Jpeg: break;
    }
    return QStringLiteral(".jpg");
}

QString WithPictureExtension(const QString& fileName, PictureFormat format)
{
    QString base = fileName;
    // only the name's own extension goes, not a dot in a folder name
    const QString suffix = QFileInfo(fileName).suffix();
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    else if (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base + PictureExtension(format);
}

std::optional<PictureFormat> PictureFormatForFile(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

namespace {

// Writes through a temporary file that replaces the target only when all bytes are out.
template <typename Write>
bool WriteAtomically(const QString& fileName, Write write)
{
    AtomicFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // flush() before commit(): a full disk on the last buffered bytes must not replace the old file
    if (!write(file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

bool WritePicture(QImage picture, const QString& fileName, PictureFormat format, int jpegQuality,
                  const QString& svgOverlay)
{
    if (picture.isNull() || format == PictureFormat::VectorSvg)
        return false;
    // The fast PNG writer takes the colour channels straight from the picture, alpha or not:
    // no copy of a picture that the viewer or a later pass still shares (a 2A0 picture is
    // 280 MB), and the resolution goes to the writer instead of into a detached copy.
    if (format == PictureFormat::Png
        && (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)) {
        PngSettings settings;
        settings.dotsPerMeter = PictureDotsPerMeter();
        return WriteAtomically(fileName, [&](AtomicFile& file) { return WriteOpaquePng(file, picture, settings); });
    }
    // Only the transparent PNG keeps an alpha channel; the others are opaque pictures (done in
    // place when the picture is not shared).
    if (format != PictureFormat::TransparentPng && picture.hasAlphaChannel())
        picture = std::move(picture).convertToFormat(QImage::Format_RGB32);
    picture.setDotsPerMeterX(PictureDotsPerMeter());
    picture.setDotsPerMeterY(PictureDotsPerMeter());
    return WriteAtomically(fileName, [&](AtomicFile& file) {
        switch (format) {
        case PictureFormat::Svg: return WriteRasterSvg(file, picture, svgOverlay);
        case PictureFormat::Bmp: return picture.save(&file, "BMP");
        case PictureFormat::Png: return picture.save(&file, "PNG");
        case PictureFormat::TransparentPng: return picture.save(&file, "PNG");
        default: return picture.save(&file, "JPEG", jpegQuality);
        }
    });
}

bool WriteLexaitPicture(const Session& s, QImage picture, const QString& fileName, PictureFormat format)
{
    const OutlinePen pen = OutlinePenOf(s.form);
    const CanvasState& c = s.canvas;
    if (format != PictureFormat::Svg)
        return WritePicture(WithShapeOutline(std::move(picture), c, pen), fileName, format);
    QString overlay = OutlineSvgElement(OutlineLines(c, pen), pen);
    if (!overlay.isEmpty() && !picture.isNull() && c.CanvasWidth > 0 && c.CanvasHeight > 0
        && picture.size() != QSize(c.CanvasWidth, c.CanvasHeight))
        overlay = QStringLiteral("<g transform=\"scale(%1 %2)\">\n%3</g>\n")
                      .arg(double(picture.width()) / c.CanvasWidth, 0, 'g', 8)
                      .arg(double(picture.height()) / c.CanvasHeight, 0, 'g', 8)
                      .arg(overlay);
    return WritePicture(std::move(picture), fileName, format, kPictureJpegQuality, overlay);
}

bool WriteVectorSvgFile(const Session& s, const QString& fileName)
{
    const QByteArray svg = VectorSvg(s);
    return WriteAtomically(fileName, [&](AtomicFile& file) { return file.write(svg) == svg.size(); });
}

QImage MakeTransparentPicture(Session& s)
{
    const int w = s.canvas.CanvasWidth;
    const int h = s.canvas.CanvasHeight;
    if (w <= 0 || h <= 0)
        return {};
    // A: the words in white on black, the coverage; B: the words in their colours on white.
    QImage a(w, h, QImage::Format_RGB32);
    QImage b(w, h, QImage::Format_RGB32);
    if (a.isNull() || b.isNull())
        return {};
    a.fill(Qt::black);
    b.fill(Qt::white);
    const auto& words = s.placement.PlacedWords;
    const int count = std::min(s.gen.PlacedCount, int(words.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        DrawPlacedWord(PlacedWordsView{ReadRunControls(s.form), s.gen, s.canvas, s.form.items(Ctl::FontsCombo)}, s.placement, a, i, Qt::white);
        DrawPlacedWord(PlacedWordsView{ReadRunControls(s.form), s.gen, s.canvas, s.form.items(Ctl::FontsCombo)}, s.placement, b, i, ColourOf(words[size_t(i)].Color));
    }
    // B's pixels are opaque, so it is a valid ARGB32 picture as it stands; A becomes its alpha.
    b.reinterpretAsFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* coverage = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        QRgb* colour = reinterpret_cast<QRgb*>(b.scanLine(y));
        for (int x = 0; x < w; ++x)
            colour[x] = (colour[x] & 0x00FFFFFFu) | (QRgb(qGray(coverage[x])) << 24);
    }
    b.setDotsPerMeterX(PictureDotsPerMeter());
    b.setDotsPerMeterY(PictureDotsPerMeter());
    return b;
}

QImage ViewerPictureForSaving(const Session& s)
{
    // without a cloud there is nothing to save (an empty canvas is no picture of the text)
    if (!s.gen.HasLexait)
        return QImage();
    const QImage shown = s.form.image(Ctl::Viewer);
    return shown.isNull() ? s.canvas.ResultBitmap : shown;
}

QString SaveErrorText(const Session& s)
{
    const QString pad(5, QLatin1Char(' '));
    return s.mtext(Msg::ErrorInSavingTheFile) + QLatin1Char('\n') + s.mtext(Msg::VerbolithCouldNotSaveThe_141) + pad + QLatin1Char('\n') + s.mtext(Msg::PleaseSelectADifferentFolder_142) + pad;
}

void SaveLexaiPicture(Session& s)
{
    QImage picture = ViewerPictureForSaving(s);
    if (picture.isNull() || !s.gen.HasLexait) {
        WarnNothingToSave(s);
        return;
    }
    FileDialogRequest request;
    request.title = s.itext(Ui::SavePicture);
    request.folder = PictureSaveFolder(s);
    request.filters = PictureFilters();
    int filter = std::clamp(s.folders.LastPictureFilter, 0, int(request.filters.size()) - 1);
    request.fileName = ProposedPictureName(s) + PictureExtension(PictureFormatForFilter(filter));
    const QString chosen = s.host.chooseSaveFile(request, &filter);
    if (chosen.isEmpty())
        return;
    s.folders.LastPictureFolder = QFileInfo(chosen).absolutePath();
    s.folders.LastPictureFilter = filter;
    const PictureFormat format = PictureFormatForChoice(filter, chosen);
    const QString file = WithPictureExtension(chosen, format);
    // The dialog asked about the name as typed; a file the forced extension lands on is asked
    // about here.
    if (QFileInfo(file).absoluteFilePath() != QFileInfo(chosen).absoluteFilePath() && QFileInfo::exists(file)
        && !s.host.askYesNo(LanguageTexts::composeMessage(
            {QStringLiteral("\"%1\" ").arg(QFileInfo(file).fileName()) + s.mtext(Msg::AlreadyExists), s.mtext(Msg::DoYouWantToReplace_57)})))
        return;
    bool saved = false;
    if (format == PictureFormat::VectorSvg) {
        saved = WriteVectorSvgFile(s, file);
    } else if (format == PictureFormat::TransparentPng) {
        picture = QImage();
        saved = WriteLexaitPicture(s, MakeTransparentPicture(s), file, format);
    } else {
        saved = WriteLexaitPicture(s, std::move(picture), file, format);
    }
    if (!saved)
        s.host.showMessage(MessageKind::Error, SaveErrorText(s));
    else
        ReportSaved(s, file);
}
