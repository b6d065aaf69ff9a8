#include "RawLayout.h"

#include "colours/ColourSets.h"
#include "engine/ColourRedraw.h"
#include "colours/Hsv.h"
#include "colours/PictureColours.h"
#include "engine/CanvasSetup.h"
#include "engine/EngineSteps.h"
#include "engine/PlacedWordEditing.h"
#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "engine/WordRendering.h"
#include "support/IniFile.h"
#include "files/RawLayoutCipher.h"
#include "files/Windows1252.h"
#include "host/Host.h"
#include "session/Session.h"
#include "session/ViewerZoom.h"
#include "session/SaveFeedback.h"
#include "controls/RunControls.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// A layout far beyond any canvas's words is not read into memory.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// A TColor keeps red in its lowest byte, so the bytes are written lowest first to give RRGGBB:
// 0x123456 becomes "563412". Bits above the third byte are dropped.
QString Hex(std::uint32_t tcolor)
{
    return QString::asprintf("%02X%02X%02X", tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF);
}

std::optional<std::uint32_t> ParseHex(const QString& text)
{
    if (text.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    // A sign would count as one of the six characters, so "+12345" is refused here and not read as
    // five digits.
    if (!ok || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        return std::nullopt;
    // Swaps the outer bytes back to the TColor order, the reverse of Hex: "563412" gives 0x123456.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// An empty result stands for text that is not a number or does not fit an int, which keeps a real
// 0 apart from a failure.
std::optional<int> ParseInt(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString Quoted(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The header lines 5 .. 22: the colour controls, as colours (hex) or integers.
struct HeaderControl {
    // The index into the header list, counted from 0.
    int line;
    Ctl control;
    bool colour;
};
// The numbers left out are handled elsewhere: 9 and 10 are the saturation and hue of HSVBox, 13 is
// the scheme saturation that is not read back, and 19 is the fade colour.
constexpr HeaderControl kHeaderControls[] = {
    {5, Ctl::BkColPanel, true},     {6, Ctl::ColorsBar, false},   {7, Ctl::ColorDistanceBar, false},
    {8, Ctl::RandomBar, false},     {11, Ctl::Panel12, true},     {12, Ctl::ColorShiftBar, false},
    {14, Ctl::SchemeHSVBox, false}, {15, Ctl::SchemePanel, true}, {16, Ctl::ColorSchemeCombo, false},
    {17, Ctl::BaseColor, true},     {18, Ctl::Panel11, true},     {20, Ctl::FadeBar, false},
    {21, Ctl::CustomBar, false},    {22, Ctl::Panel5, true},
};
// The scheme box turns only its hue; its saturation line is written full and not read.
constexpr int kSchemeSaturation = 100;

// The header's colour settings into the controls and the colour sets built from them.
void ApplyHeader(Session& s, const QStringList& h)
{
    FormModel& f = s.form;
    const QStringList palettes = f.items(Ctl::GifColorCombo);
    for (int i = 0; i < palettes.size(); ++i)
        if (palettes[i] == h[4])
            f.setValue(Ctl::GifColorCombo, i);
    for (const HeaderControl& c : kHeaderControls) {
        std::optional<int> v = ParseInt(h[c.line]);
        if (c.colour) {
            const auto colour = ParseHex(h[c.line]);
            v = colour ? std::optional<int>(int(*colour)) : std::nullopt;
        }
        if (v)
            f.setValue(c.control, *v);
    }
    // the variation box: saturation and hue from the file, its brightness as it is
    const auto sat = ParseInt(h[9]), hue = ParseInt(h[10]);
    if (sat && hue) {
        // (the box's colour is left as it is when it already has them: the integer conversion
        // does not come back to every colour exactly)
        const Hsv now = ColourToHsv(TColor(f.value(Ctl::HSVBox)));
        if (now.h != *hue || now.s != *sat)
            f.setValue(Ctl::HSVBox, int(HsvToColour(*hue, std::clamp(*sat, 0, 99), now.v)));
    }
    if (const auto fade = ParseHex(h[19]))
        s.colours.FadeColor = *fade;
    for (int k = 1; k <= 10; ++k)
        if (const auto c = ParseHex(h[22 + k]))
            s.colours.CustomColors[size_t(k)] = *c;
    s.gen.KeepLayout = true;
    // each set's change is shown before the next one is made
    ShowColourChange(s, CreateCustomColors(ColourPanelOf(s), ColourDraws(s)));
    ShowColourChange(s, SetFXFade(ColourPanelOf(s)));
    ShowColourChange(s, SetFXColors(ColourPanelOf(s), s.host));
    ShowColourChange(s, DefineColors(ColourPanelOf(s)));
    ShowColourChange(s, CreateColors(ColourPanelOf(s)));
    s.gen.KeepLayout = false;
}

// The word numbers of the restored words in the index map, so the word under the mouse is found.
void RebuildIndexMap(Session& s)
{
    CanvasState& c = s.canvas;
    ChooseCellSize(ReadRunControls(s.form), s.gen, s.canvas);
    const int cs = std::max(1, c.CellSize);
    const int mw = std::max(1, RoundHalfEven(double(c.CanvasWidth) / cs));
    const int mh = std::max(1, RoundHalfEven(double(c.CanvasHeight) / cs));
    c.IndexMap = QImage(mw, mh, QImage::Format_Grayscale16);
    c.IndexMap.fill(Qt::white); // 0xFFFF: free
    const auto& words = s.placement.PlacedWords;
    for (int i = 1; i <= s.gen.PlacedCount && i < int(words.size()); ++i) {
        const TPlaced& w = words[size_t(i)];
        RenderWord(ReadRunControls(s.form), s.gen, s.canvas, s.placement, w.Tekst, RoundHalfEven(w.Angle), PlacedWordFont(s.form.items(Ctl::FontsCombo), s.canvas, w), w.FontID, w.FontSize);
        BuildWordCells(s.canvas, s.placement);
        // the placement drew the word with its bitmap's anchor on the word's point and the
        // bitmap's corner on a cell: that cell is found again from the point
        const int cx = int(std::floor(double(w.X - c.WordAnchor.x()) / cs));
        const int cy = int(std::floor(double(w.Y - c.WordAnchor.y()) / cs));
        const quint16 code = quint16(std::clamp(i, 0, 65534));
        for (const QPoint& cell : s.placement.WordCells) {
            const int mx = cx + cell.x();
            const int my = cy + cell.y();
            if (mx >= 0 && my >= 0 && mx < mw && my < mh)
                reinterpret_cast<quint16*>(c.IndexMap.scanLine(my))[mx] = code;
        }
    }
}

// Bent words keep a record of every character along their curve (the vector outputs write them):
// each word is drawn once more, off the picture, to record its characters.
void RecordBentCharacters(Session& s)
{
    PlacementState& pl = s.placement;
    pl.BentChars.assign(1, TPlaced{});
    pl.BentCharCount = pl.BentCharTotal = 0;
    if (!s.form.checked(Ctl::SWBend))
        return;
    QImage scratch(1, 1, QImage::Format_ARGB32);
    pl.RecordBentChars = true;
    for (int i = 1; i <= s.gen.PlacedCount && i < int(pl.PlacedWords.size()); ++i) {
        TPlaced& w = pl.PlacedWords[size_t(i)];
        w.Index = pl.BentCharCount + 1;
        DrawPlacedWord(PlacedWordsView{ReadRunControls(s.form), s.gen, s.canvas, s.form.items(Ctl::FontsCombo)}, s.placement, scratch, i, ColourOf(w.Color));
    }
    pl.RecordBentChars = false;
    pl.BentCharTotal = pl.BentCharCount;
}

QString Passphrase(const Session& s)
{
    return s.prefs.RawLayoutPassphrase;
}

// Every word of a layout could have been placed on its canvas: its box, turned by its angle,
// is no larger than the canvas, and all the boxes together cover the canvas a few times at
// most (placed words overlap only between their letters). This bounds the drawing of each
// word and of the whole layout; a word too long or too large for the canvas is refused
// before it is drawn.
bool WordsFitTheCanvas(Session& s, const std::vector<TPlaced>& words)
{
    const double width = s.canvas.CanvasWidth, height = s.canvas.CanvasHeight;
    const bool bent = s.form.checked(Ctl::SWBend);
    const double limit = (bent ? 64.0 : 16.0) * width * height;
    double covered = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        const TPlaced& w = words[i];
        // a text far longer than the canvas could hold at one pixel a character is not measured
        if (double(w.Tekst.size()) > 2.0 * std::max(width, height))
            return false;
        const QSize box = TextSize(PlacedWordFont(s.form.items(Ctl::FontsCombo), s.canvas, w), w.Tekst);
        const double a = double(RoundHalfEven(w.Angle)) * std::numbers::pi / 180.0;
        const double bw = std::abs(box.width() * std::cos(a)) + std::abs(box.height() * std::sin(a));
        const double bh = std::abs(box.width() * std::sin(a)) + std::abs(box.height() * std::cos(a));
        // a bent word follows its curve: its straight length may be a few times the canvas
        const double room = bent ? 4.0 : 1.0;
        if (box.isEmpty() || bw > room * width || bh > room * height)
            return false;
        covered += bw * bh;
        if (covered > limit)
            return false;
    }
    return true;
}

} // namespace

std::optional<RawLayoutContent> ParseRawLayout(const QByteArray& plain, int width, int height)
{
    QStringList lines = FromWindows1252(plain).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < RawLayoutHeaderLines)
        return std::nullopt;
    if (ParseInt(lines[1]) != width || ParseInt(lines[2]) != height)
        return std::nullopt;
    RawLayoutContent layout;
    layout.header = lines.mid(0, RawLayoutHeaderLines);
    layout.words.resize(1);
    const int largest = std::max(width, height);
    for (qsizetype i = RawLayoutHeaderLines; i < lines.size(); ++i) {
        const QStringList f = SplitRawLayoutLine(lines[i]);
        if (f.size() < 10)
            return std::nullopt;
        const auto x = ParseInt(f[1]), y = ParseInt(f[2]), frequency = ParseInt(f[5]), font = ParseInt(f[6]),
                   size = ParseInt(f[8]), angle = ParseInt(f[9]);
        const auto colour = ParseHex(f[3]);
        // a word is never larger than its canvas
        if (!x || !y || !colour || !frequency || !font || !size || !angle || *size < 1 || *size > largest)
            return std::nullopt;
        TPlaced t;
        t.X = *x;
        t.Y = *y;
        t.Color = *colour;
        t.Blend = *colour;
        t.Tekst = f[4];
        t.Frequency = *frequency;
        t.FontID = *font;
        t.FontSize = *size;
        t.Angle = float(*angle);
        layout.words.push_back(t);
    }
    return layout;
}

// Walks the line once, with a flag for being inside quotes. The line "a,""b""",7 gives the two
// fields a,"b" and 7: the first comma is text because the flag is set, and each doubled quote adds
// one quote and skips its partner.
QStringList SplitRawLayoutLine(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            if (ch != QLatin1Char('"'))
                field += ch;
            else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                field += line[++i];
            else
                quoted = false;
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last field has no comma after it and is added here, so even an empty line gives one
    // empty field.
    fields << field;
    return fields;
}

QByteArray RawLayoutText(const Session& s)
{
    const FormModel& f = s.form;
    const CanvasState& c = s.canvas;
    const auto& words = s.placement.PlacedWords;
    const int count = std::max(0, std::min(s.gen.PlacedCount, int(words.size()) - 1));
    const Hsv variation = ColourToHsv(TColor(f.value(Ctl::HSVBox)));
    const QStringList palettes = f.items(Ctl::GifColorCombo);
    const int palette = f.value(Ctl::GifColorCombo);
    QStringList lines;
    lines << Hex(c.BackColour) << QString::number(c.CanvasWidth) << QString::number(c.CanvasHeight)
          << QString::number(count) << (palette >= 0 && palette < palettes.size() ? palettes[palette] : QString())
          << Hex(f.value(Ctl::BkColPanel)) << QString::number(f.value(Ctl::ColorsBar))
          << QString::number(f.value(Ctl::ColorDistanceBar)) << QString::number(f.value(Ctl::RandomBar))
          << QString::number(variation.s) << QString::number(variation.h) << Hex(f.value(Ctl::Panel12))
          << QString::number(f.value(Ctl::ColorShiftBar)) << QString::number(kSchemeSaturation)
          << QString::number(f.value(Ctl::SchemeHSVBox)) << Hex(f.value(Ctl::SchemePanel))
          << QString::number(f.value(Ctl::ColorSchemeCombo)) << Hex(f.value(Ctl::BaseColor))
          << Hex(f.value(Ctl::Panel11)) << Hex(s.colours.FadeColor) << QString::number(f.value(Ctl::FadeBar))
          << QString::number(f.value(Ctl::CustomBar)) << Hex(f.value(Ctl::Panel5));
    for (int k = 1; k <= 10; ++k)
        lines << Hex(s.colours.CustomColors[size_t(k)]);
    for (int i = 1; i <= count; ++i) {
        const TPlaced& w = words[size_t(i)];
        // a line break inside a word would split its line
        QString text = w.Tekst;
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10")
                     .arg(i)
                     .arg(w.X)
                     .arg(w.Y)
                     .arg(Quoted(Hex(w.Color)), Quoted(text))
                     .arg(w.Frequency)
                     .arg(w.FontID)
                     .arg(Quoted(FontFamily(s.form.items(Ctl::FontsCombo), w.FontID)))
                     .arg(w.FontSize)
                     .arg(RoundHalfEven(w.Angle));
    }
    // the Western code page: characters outside it become question marks
    return ToWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool WriteRawLayout(Session& s)
{
    const auto cipher = EncipherRawLayout(RawLayoutText(s), Passphrase(s));
    if (!cipher) {
        s.LogActivity(QStringLiteral("The raw layout could not be enciphered"));
        return false;
    }
    return SaveWholeFile(s.project.RawLayoutPath, *cipher);
}

bool ReadRawLayout(Session& s)
{
    const auto bad = [&s] {
        s.warn({Msg::WarningTheRawDataFile});
        return false;
    };
    QFile file(s.project.RawLayoutPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return bad();
    const QByteArray bytes = file.readAll();
    file.close();
    const auto plain = DecipherRawLayout(bytes, Passphrase(s));
    if (!plain)
        return bad();
    const auto layout = ParseRawLayout(*plain, s.canvas.CanvasWidth, s.canvas.CanvasHeight);
    if (!layout || !WordsFitTheCanvas(s, layout->words))
        return bad();

    ApplyHeader(s, layout->header);
    SetUpCanvas(s);
    const auto back = ParseHex(layout->header[0]);
    s.canvas.BackColour = back.value_or(0xFFFFFF);

    const int count = int(layout->words.size()) - 1;
    GenerationState& g = s.gen;
    PlacementState& pl = s.placement;
    pl.PlacedWords = layout->words;
    pl.WordRanks.assign(size_t(count) + 1, 0);
    g.PlacedCount = count;
    TextGrid& grid = s.form.StringGrid;
    if (grid.rows() < count + 1)
        grid.setRows(count + 1);
    for (int i = 1; i <= count; ++i) {
        TPlaced& w = pl.PlacedWords[size_t(i)];
        const QSize box = TextSize(PlacedWordFont(s.form.items(Ctl::FontsCombo), s.canvas, w), w.Tekst);
        w.Width = box.width();
        w.Height = box.height();
        grid.setRow(i, {QString::number(i), w.Tekst, QString::number(w.Frequency), QString::number(w.FontSize),
                        QStringLiteral("x")});
    }

    RecordBentCharacters(s);

    g.HasLexait = true;
    g.KeepLayout = true;
    RedrawLexait(s);
    // words in the colours of a picture take them again from it, as at the end of their run
    if (s.form.checked(Ctl::SWPicture))
        BlendPictureColours(s.canvas, s.form.checked(Ctl::SWEducat) ? std::uint32_t(s.form.value(Ctl::BackEduPanel)) : s.canvas.BackColour,
                            s.form.checked(Ctl::RBBlack));
    RebuildIndexMap(s);
    SetZoom(s);
    g.KeepLayout = false;
    return true;
}

void SaveAsRaw(Session& s)
{
    // the layout of a word cloud: there is none to save before the first one
    if (!s.gen.HasLexait) {
        WarnNothingToSave(s);
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Save as Verbolith project file");
    request.folder = s.folders.Projects();
    request.fileName = s.project.ProjectName;
    request.filters = {QStringLiteral("Verbolith raw data files (*.dat)")};
    const QString chosen = s.host.chooseSaveFile(request, nullptr);
    if (chosen.isEmpty())
        return;
    const QFileInfo fi(chosen);
    s.project.RawLayoutPath = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".dat");
    if (!WriteRawLayout(s))
        s.warn({Msg::ERRORInSavingTheFile, Msg::VerbolithCouldNotSaveThe});
    else
        ReportSaved(s, s.project.RawLayoutPath);
}
