#include "VectorExport.h"

#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "engine/WordRendering.h"
#include "support/AtomicFile.h"
#include "output/EmfWriter.h"
#include "output/FontInstall.h"
#include "engine/FontRuns.h"
#include "output/PdfInfo.h"
#include "output/ShapeOutlineDrawing.h"
#include "session/Session.h"
#include "session/SaveFeedback.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <numbers>

QString VectorBaseName(const QString& chosen)
{
    // "sky.blue.emf" becomes "sky.blue"; "sky." has an empty suffix and loses its dot; "sky" stays
    // as it is.
    QString base = chosen;
    // only the name's own extension goes, not a dot in a folder name
    const QString suffix = QFileInfo(chosen).suffix();
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    else if (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base;
}

QSizeF PdfPageSize(int width, int height)
{
    // A canvas of 1000 x 500 gives 749.53 x 374.77, so a page of 750 x 375 points. WritePdf scales
    // the drawing by the unrounded factor, so ground and page edge can differ by up to half a
    // point.
    const double f = 1.06 / std::sqrt(2.0);
    return {double(RoundHalfEven(width * f)), double(RoundHalfEven(height * f))};
}

std::uint32_t VectorBackColour(const FormModel& f)
{
    // The order of the tests is the precedence: a later checked source replaces an earlier one.
    // Picture colours with neither black nor white chosen keep the colour found so far.
    std::uint32_t back = std::uint32_t(f.value(Ctl::BackPanel));
    if (f.checked(Ctl::SWColorFX)) back = std::uint32_t(f.value(Ctl::Panel11));
    if (f.checked(Ctl::SWVariations)) back = std::uint32_t(f.value(Ctl::Panel12));
    if (f.checked(Ctl::SWScheme)) back = std::uint32_t(f.value(Ctl::SchemePanel));
    if (f.checked(Ctl::SWCustom)) back = std::uint32_t(f.value(Ctl::Panel5));
    if (f.checked(Ctl::SWPicture) && f.checked(Ctl::RBBlack)) back = 0;
    if (f.checked(Ctl::SWPicture) && f.checked(Ctl::RBWhite)) back = 0xFFFFFF;
    return back & 0xFFFFFF;
}

std::vector<const TPlaced*> VectorTextItems(const Session& s)
{
    // The pointers lead into the session's own vectors, so the list must be used before placement
    // changes them.
    std::vector<const TPlaced*> items;
    const PlacementState& pl = s.placement;
    // Words are counted from 1 and entry 0 is not read, so the last valid index is size - 1. An
    // empty vector gives -1 and the loop does not run.
    const int count = std::min(s.gen.PlacedCount, int(pl.PlacedWords.size()) - 1);
    const bool bent = s.form.checked(Ctl::SWBend);
    // the records that exist: interactive placement records characters without updating the total
    const int lastRecord = std::min(std::max(pl.BentCharCount, pl.BentCharTotal), int(pl.BentChars.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        const TPlaced& word = pl.PlacedWords[size_t(i)];
        // A word's Index is its first bent record, and its records end just before the next word's
        // Index. With Index 1 and then 6, the first word owns records 1 to 5; the last word runs
        // up to lastRecord.
        const int first = std::max(word.Index, 1);
        const int last = std::min(i + 1 < int(pl.PlacedWords.size()) ? pl.PlacedWords[size_t(i + 1)].Index - 1 : lastRecord,
                                  lastRecord);
        if (bent && first <= last) {
            for (int k = first; k <= last; ++k)
                items.push_back(&pl.BentChars[size_t(k)]);
        } else {
            items.push_back(&word);
        }
    }
    return items;
}

QString ResultPictureFont(const Session& s)
{
    const auto& words = s.placement.PlacedWords;
    const int count = std::min(s.gen.PlacedCount, int(words.size()) - 1);
    return FontFamily(s.form.items(Ctl::FontsCombo), count >= 1 ? words[size_t(count)].FontID : s.form.value(Ctl::FontsCombo));
}

QSize LexaitCanvasSize(const Session& s)
{
    // Width and height fall back to the result picture separately, each when its canvas value is
    // not positive.
    const int w = s.canvas.CanvasWidth > 0 ? s.canvas.CanvasWidth : s.canvas.ResultBitmap.width();
    const int h = s.canvas.CanvasHeight > 0 ? s.canvas.CanvasHeight : s.canvas.ResultBitmap.height();
    return {w, h};
}

namespace {

// Holds RedrawBusy for one writer and clears it however the writer ends.
class BusyGuard {
public:
    // The former value is not kept: the end of the guard sets the flag to false. Create it only
    // after CanWrite has found the flag clear, or it would release somebody else's hold.
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag_;
};

bool CanWrite(const Session& s)
{
    return s.gen.HasLexait && !s.edit.RedrawBusy && !LexaitCanvasSize(s).isEmpty();
}

bool SaveBytes(const QString& fileName, const QByteArray& bytes)
{
    AtomicFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The advance of each UTF-16 unit in whole pixels, rounded so that their sums follow the
// text's own layout (kerning included); the second half of a surrogate pair advances by 0.
std::vector<int> UnitAdvances(const QFontMetricsF& m, const QString& text)
{
    std::vector<int> out(size_t(text.size()), 0);
    int before = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype end = i + 1;
        if (text[i].isHighSurrogate() && end < text.size() && text[end].isLowSurrogate())
            ++end;
        // The whole text up to here is measured and rounded, and the advance is the difference
        // from the previous result. Prefix widths of 5.4, 10.8 and 16.2 give 5, 11 and 16, so
        // advances of 5, 6 and 5. Rounding each 5.4 alone would add up to 15 and let long words
        // drift.
        const int upTo = int(std::lround(m.horizontalAdvance(text.left(end))));
        out[size_t(i)] = upTo - before;
        before = upTo;
        // Steps over the second half of a surrogate pair, whose entry keeps its initial 0.
        i = end - 1;
    }
    return out;
}

// A word on the metafile, centred on (cx, cy) as DrawRotatedText centres it: the corner of the
// turned text cell rounded, a whole multiple of 90 degrees (rounded) turned a tenth more.
void MetafileTextOutRotated(EmfWriter& emf, const QFont& font, std::uint32_t colour, double angle10, int cx, int cy,
                            const QString& text)
{
    const QFontMetricsF m(font);
    const LineExtent line = TextLineExtent(font, text);
    const double height = line.fallback ? line.ascent + line.descent : m.height();
    angle10 = NudgeVectorAngle10(angle10, false);
    const RotatedBox box = RotatedTextBox(m.horizontalAdvance(text), height, angle10);
    EmfWriter::Text t;
    t.family = font.family();
    t.pixelHeight = font.pixelSize();
    t.lineHeight = int(std::ceil(height));
    t.bold = font.weight() > QFont::Normal;
    t.italic = font.italic();
    t.escapement = -RoundHalfEven(angle10);
    t.colour = colour;
    t.x = RoundHalfEven(cx + box.x0);
    t.y = RoundHalfEven(cy + box.y0);
    t.text = text;
    t.advances = UnitAdvances(m, text);
    if (!line.fallback) {
        emf.text(t);
        return;
    }
    const std::vector<FontRun> runs = FontRuns(font, text);
    // Characters the font lacks are drawn by their fallback font: one text item for each font,
    // each at its place along the word's baseline, its own cell top set so that the baselines
    // meet.
    const double th = t.escapement / 1800.0 * std::numbers::pi; // counter-clockwise
    const double left = cx + box.x0;
    const double top = cy + box.y0;
    int along = 0;
    for (const FontRun& run : runs) {
        EmfWriter::Text piece = t;
        QFont runFont = font;
        runFont.setFamily(run.family);
        const QFontMetricsF rm(runFont);
        const double down = line.ascent - rm.ascent();
        piece.family = run.family;
        piece.lineHeight = int(std::ceil(rm.height()));
        piece.text = text.mid(run.start, run.length);
        piece.advances.assign(t.advances.begin() + run.start, t.advances.begin() + run.start + run.length);
        piece.x = RoundHalfEven(left + along * std::cos(th) + down * std::sin(th));
        piece.y = RoundHalfEven(top - along * std::sin(th) + down * std::cos(th));
        emf.text(piece);
        for (int a : piece.advances)
            along += a;
    }
}

// The same on a PDF page (`page` maps canvas pixels to the page): the corner truncated, and a
// whole multiple of 90 degrees (truncated) turned a tenth more.
void PdfTextOutRotated(QPainter& p, const QTransform& page, const QFont& font, std::uint32_t colour, double angle10, int cx,
                       int cy, const QString& text)
{
    const QFontMetricsF m(font);
    const LineExtent line = TextLineExtent(font, text);
    angle10 = NudgeVectorAngle10(angle10, true);
    const RotatedBox box = RotatedTextBox(m.horizontalAdvance(text), line.fallback ? line.ascent + line.descent : m.height(),
                                          angle10);
    QTransform t = page;
    t.translate(std::trunc(cx + box.x0), std::trunc(cy + box.y0));
    t.rotate(angle10 / 10.0);
    // the PDF's letters may take a little more or less room than the picture's ligatures: the
    // word keeps the picture's width
    const QFont pdfFont = PdfTextFont(font, text);
    const double pdfAdvance = QFontMetricsF(pdfFont).horizontalAdvance(text);
    const double advance = m.horizontalAdvance(text);
    if (pdfAdvance > 0 && std::abs(pdfAdvance - advance) > 1e-6)
        t.scale(advance / pdfAdvance, 1);
    p.setTransform(t);
    p.setFont(pdfFont);
    p.setPen(ColourOf(colour));
    p.drawText(QPointF(0, line.ascent), text);
}

} // namespace

void DrawWordsAsText(QPainter& p, const QTransform& toDevice, const Session& s)
{
    const QSize size = LexaitCanvasSize(s);
    p.setTransform(toDevice);
    p.fillRect(QRectF(0, 0, size.width(), size.height()), ColourOf(VectorBackColour(s.form)));
    for (const TPlaced* item : VectorTextItems(s))
        PdfTextOutRotated(p, toDevice, PlacedWordFont(s.form.items(Ctl::FontsCombo), s.canvas, *item), item->Color, double(item->Angle) * 10.0, item->X, item->Y,
                          item->Tekst);
    p.setTransform(toDevice);
    const OutlinePen pen = OutlinePenOf(s.form);
    PaintOutline(p, OutlineLines(s.canvas, pen), pen);
}

VectorWrite WriteMetafile(Session& s, const QString& baseName)
{
    return WriteMetafileFile(s, baseName + QStringLiteral(".emf"));
}

VectorWrite WritePdf(Session& s, const QString& baseName)
{
    return WritePdfFile(s, baseName + QStringLiteral(".pdf"));
}

VectorWrite WriteMetafileFile(Session& s, const QString& fileName)
{
    if (!CanWrite(s))
        return VectorWrite::Skipped;
    BusyGuard busy(s.edit.RedrawBusy);
    try {
        const QSize size = LexaitCanvasSize(s);
        EmfWriter emf(size.width(), size.height());
        emf.fillCanvas(VectorBackColour(s.form));
        for (const TPlaced* item : VectorTextItems(s))
            MetafileTextOutRotated(emf, PlacedWordFont(s.form.items(Ctl::FontsCombo), s.canvas, *item), item->Color, double(item->Angle) * 10.0, item->X, item->Y,
                                   item->Tekst);
        const OutlinePen pen = OutlinePenOf(s.form);
        emf.strokePolygons(OutlineLines(s.canvas, pen), pen.width, RgbToTColor(pen.colour.red(), pen.colour.green(), pen.colour.blue()));
        return SaveBytes(fileName, emf.finish()) ? VectorWrite::Written : VectorWrite::Failed;
    } catch (...) {
        return VectorWrite::Failed;
    }
}

VectorWrite WritePdfFile(Session& s, const QString& fileName)
{
    if (!CanWrite(s))
        return VectorWrite::Skipped;
    BusyGuard busy(s.edit.RedrawBusy);
    try {
        const QSize size = LexaitCanvasSize(s);
        QByteArray pdf;
        {
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setTitle(QStringLiteral("Verbolith document page 1"));
            writer.setCreator(kPdfAuthor);
            writer.setPageLayout(QPageLayout(QPageSize(PdfPageSize(size.width(), size.height()), QPageSize::Point, QString(),
                                                       QPageSize::ExactMatch),
                                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter p;
            if (!p.begin(&writer))
                return VectorWrite::Failed;
            // the page is the canvas's size rounded to whole points: the background covers all
            // of it, also the fraction of a point the rounding added
            p.fillRect(QRectF(0, 0, writer.width() + 1.0, writer.height() + 1.0), ColourOf(VectorBackColour(s.form)));
            // one canvas pixel is 1.06 / sqrt 2 points
            const double scale = writer.resolution() / 72.0 * 1.06 / std::sqrt(2.0);
            DrawWordsAsText(p, QTransform::fromScale(scale, scale), s);
            if (!p.end())
                return VectorWrite::Failed;
        }
        if (!AddPdfInformation(pdf, QDateTime::currentDateTime()))
            return VectorWrite::Failed;
        return SaveBytes(fileName, pdf) ? VectorWrite::Written : VectorWrite::Failed;
    } catch (...) {
        return VectorWrite::Failed;
    }
}

namespace {

// The save dialog; the chosen name without its extension, empty when cancelled or when the
// user does not want an existing file that the forced extension lands on replaced.
QString ChooseBaseName(Session& s, const QString& title, const QString& name, const QString& filter, const QString& extension)
{
    FileDialogRequest request;
    request.title = title;
    request.folder = s.folders.PersonalDocuments;
    request.fileName = name;
    request.filters = {filter, QStringLiteral("All files (*)")};
    int index = 0;
    const QString chosen = s.host.chooseSaveFile(request, &index);
    if (chosen.isEmpty())
        return {};
    const QString base = VectorBaseName(chosen);
    const QString file = base + extension;
    // the dialog asked about the name as typed; the file the extension lands on is asked about here
    if (QFileInfo(file).absoluteFilePath() != QFileInfo(chosen).absoluteFilePath() && QFileInfo::exists(file)
        && !s.host.askYesNo(LanguageTexts::composeMessage(
            {QStringLiteral("\"%1\" ").arg(QFileInfo(file).fileName()) + s.mtext(Msg::AlreadyExists), s.mtext(Msg::DoYouWantToReplace_57)})))
        return {};
    return base;
}

void WarnTargetInUse(Session& s)
{
    s.host.showMessage(MessageKind::Warning, s.lang.message({Msg::TheTargetFileAppearsIn, Msg::PleaseCloseTheTargetFile}));
}

} // namespace

void SaveMetafile(Session& s)
{
    if (!CanWrite(s)) {
        WarnNothingToSave(s);
        return;
    }
    const QString base = ChooseBaseName(s, QStringLiteral("Save as enhanced metafile"),
                                        QLatin1Char('(') + ResultPictureFont(s) + QLatin1Char(')'),
                                        QStringLiteral("Enhanced metafiles (*.emf)"), QStringLiteral(".emf"));
    if (base.isEmpty())
        return;
    const VectorWrite result = WriteMetafile(s, base);
    if (result == VectorWrite::Failed)
        WarnTargetInUse(s);
    else if (result == VectorWrite::Written)
        ReportSaved(s, base + QStringLiteral(".emf"));
    if (result != VectorWrite::Skipped)
        OfferFontInstall(s);
}

void SaveAsPDFFile(Session& s)
{
    if (!CanWrite(s)) {
        WarnNothingToSave(s);
        return;
    }
    const QString base = ChooseBaseName(s, QStringLiteral("Save as Acrobat PDF file"), QStringLiteral("My Lexait"),
                                        QStringLiteral("Acrobat PDF files (*.pdf)"), QStringLiteral(".pdf"));
    if (base.isEmpty())
        return;
    const VectorWrite result = WritePdf(s, base);
    if (result == VectorWrite::Failed)
        WarnTargetInUse(s);
    else if (result == VectorWrite::Written)
        ReportSaved(s, base + QStringLiteral(".pdf"));
}
