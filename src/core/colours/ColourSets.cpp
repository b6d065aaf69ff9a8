/*
 * Works out the colours of the five colour sources (palette file, variations, scheme, custom
 * colours, fade) and paints their previews on the form. SelectColorSet keeps the source switches
 * exclusive and runs the routine of the one that is on. Palette and custom colours go through
 * StoreActive into ActiveColors, while scheme colours stay in SchemeColors. A ColourPanel is
 * passed as const, yet the routines write through it to the form, the colour state and the
 * background colour. Redraws and log lines are not carried out here but handed back in a
 * ColourChange.
 */
#include "ColourSets.h"

#include "colours/Hsv.h"
#include "colours/PaletteFile.h"
#include "host/Host.h"
#include "session/Session.h"
#include "session/SaveFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kPreviewWidth = 273;
constexpr int kPreviewHeight = 21;
constexpr int kPatch = 16;
constexpr TColor kButtonFace = 0xF0F0F0;

QColor Q(TColor c) { return QColor(TRed(c), TGreen(c), TBlue(c)); }
TColor T(const QColor& c) { return RgbToTColor(c.red(), c.green(), c.blue()); }

// At least 1 x 1, so that a painter can always be opened on the image.
QImage Blank(int w, int h, TColor c)
{
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(Q(c));
    return img;
}

// Both edges come from the same formula, so neighbours share a border without gap or overlap and
// the last column ends at the image's edge. Eight colours on 273 pixels end at 34, 68, 102 and so
// on to 273. An empty list paints nothing.
void FillColumns(QImage& img, const std::vector<TColor>& colours, int y0, int y1)
{
    const int n = static_cast<int>(colours.size());
    QPainter p(&img);
    for (int i = 1; i <= n; ++i) {
        const int x0 = RoundHalfEven((i - 1) * double(img.width()) / n);
        const int x1 = RoundHalfEven(i * double(img.width()) / n);
        p.fillRect(x0, y0, x1 - x0, y1 - y0, Q(colours[static_cast<size_t>(i - 1)]));
    }
}

// One square for each colour; an empty list still gives a single white square.
void PatchStrip(FormModel& form, const std::vector<TColor>& colours)
{
    QImage strip = Blank(kPatch * std::max<int>(1, colours.size()), kPatch, 0xFFFFFF);
    QPainter p(&strip);
    for (size_t i = 0; i < colours.size(); ++i)
        p.fillRect(static_cast<int>(i) * kPatch, 0, kPatch, kPatch, Q(colours[i]));
    p.end();
    form.setImage(Ctl::EditImg, strip);
}

// The colours fill slots 1 to n, with white and black behind them that are not counted: three
// colours take slots 1 to 3, white 4, black 5, and the count is 3. Colours beyond MaxColours are
// dropped, and ActiveColors needs room for MaxColours + 3 entries.
void StoreActive(ColourState& c, const std::vector<TColor>& colours, TColor slot0)
{
    const int n = std::min<int>(static_cast<int>(colours.size()), ColourState::MaxColours);
    c.ActiveColors[0] = slot0;
    for (int i = 0; i < n; ++i)
        c.ActiveColors[static_cast<size_t>(i + 1)] = colours[static_cast<size_t>(i)];
    c.ActiveColors[static_cast<size_t>(n + 1)] = 0xFFFFFF;
    c.ActiveColors[static_cast<size_t>(n + 2)] = 0;
    c.ActiveColorCount = n;
}

} // namespace

// The first switch that is on wins, in this order; Ctl::Count stands for none.
Ctl ColourSourceOn(const FormModel& form)
{
    for (Ctl c : {Ctl::SWDefault, Ctl::SWVariations, Ctl::SWScheme, Ctl::SWCustom, Ctl::SWColorFX})
        if (form.checked(c))
            return c;
    return Ctl::Count;
}

QString PaletteFolder(const Folders& folders)
{
    // The two folders are not merged: a single .gif in the own folder is enough for it to be used
    // alone.
    const QString own = folders.Colours();
    if (!QDir(own).entryList({QStringLiteral("*.gif")}, QDir::Files).isEmpty())
        return own;
    return folders.InstalledData + QStringLiteral("/colours");
}


// A polynomial of the fifth degree in hue / 360. Curves 0 to 4 give per cent, curve 5 a hue in
// degrees that can leave the circle: hue 0 gives -34 and hue 360 gives 364, which is why
// CreateColors wraps a hue before using it again.
int SchemeCurve(double hue, int k)
{
    struct Coefficients { double a5, a4, a3, a2, a1, a0; };
    static const Coefficients table[6] = {
        {144.4, 488.2, 642.5, 406.9, 122.2, 12.89}, {112.2, 379.8, 500.3, 317.3, 95.46, 10.13},
        {102.3, 346.5, 456.4, 289.5, 87.21, 9.316}, {74.97, 254.2, 335.5, 213.3, 64.34, 6.358},
        {74.97, 254.2, 335.5, 213.3, 64.34, 6.358}, {19.23, 52.14, 49.82, 19.1, 3.294, 0.094}};
    const Coefficients& a = table[std::clamp(k, 0, 5)];
    const float x = static_cast<float>(hue / 360.0);
    const double y = a.a5 * std::pow(x, 5) - a.a4 * std::pow(x, 4) + a.a3 * std::pow(x, 3) - a.a2 * x * x + a.a1 * x - a.a0;
    return RoundHalfEven((k == 5 ? 360.0 : 100.0) * y);
}

ColourChange SelectColorSet(const ColourPanel& p, Ctl sender)
{
    FormModel& f = p.form;
    // The picture switch is not one of the five sources, so it leaves them alone; the source that
    // is on is still worked out again below.
    if (sender != Ctl::SWPicture) {
        if (f.checked(sender))
            for (Ctl c : {Ctl::SWDefault, Ctl::SWVariations, Ctl::SWScheme, Ctl::SWCustom, Ctl::SWColorFX})
                if (c != sender)
                    f.setChecked(c, false);
        if (ColourSourceOn(f) == Ctl::Count) {
            f.setChecked(sender, true); // the last source stays on
        }
    }
    ColourChange change;
    switch (ColourSourceOn(f)) {
    case Ctl::SWDefault: change = GIFPalette(p); break;
    case Ctl::SWVariations: change = DefineColors(p); break;
    case Ctl::SWScheme: change = CreateColors(p); break;
    case Ctl::SWCustom: ApplyCustomColors(p); break;
    case Ctl::SWColorFX: change = SetFXFade(p); break;
    default: break;
    }
    // The redraw follows whether or not a palette could be read, so the flag is taken back; the
    // reason stays in the log lines. This redraw comes on top of any the routine asked for.
    change.unreadable = false;
    change.redraw();
    return change;
}

void FillPaletteList(FormModel& form, const Folders& folders)
{
    QStringList names;
    for (const QFileInfo& fi : QDir(PaletteFolder(folders)).entryInfoList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name))
        names << fi.completeBaseName();
    form.setItems(Ctl::GifColorCombo, names);
    // An empty folder gives maximum 0, not -1.
    form.setMaximum(Ctl::GifColorCombo, std::max<int>(0, names.size() - 1));
    form.setValue(Ctl::GifColorCombo, 0);
}

void FillColourLists(FormModel& form, const Folders& folders)
{
    FillPaletteList(form, folders);
    // The list opens on this palette where the folder has it, else on the first.
    const int chosen = form.items(Ctl::GifColorCombo).indexOf(QStringLiteral("Comment of the century"));
    if (chosen >= 0)
        form.setValue(Ctl::GifColorCombo, chosen);
    // Both lists must hold the same names in the same order, because GIFPEduPalette copies the
    // index from one to the other.
    form.setItems(Ctl::GifColorEduCombo, form.items(Ctl::GifColorCombo));
    // The positions 0 to 5 are the model numbers CreateColors tells apart.
    form.setMaximum(Ctl::ColorSchemeCombo, 5);
    form.setItems(Ctl::ColorSchemeCombo, {QStringLiteral("One color"), QStringLiteral("Complementary"), QStringLiteral("Triad"),
                                          QStringLiteral("Tetrad"), QStringLiteral("Analogic"), QStringLiteral("Accented analogic")});
}

ColourChange GIFPalette(const ColourPanel& p)
{
    ColourChange change;
    FormModel& f = p.form;
    const QString name = f.items(Ctl::GifColorCombo).value(f.value(Ctl::GifColorCombo));
    // Raised in advance so that every early return reports the palette as unreadable. It is
    // lowered once the table is read, and nothing is stored before that, so the old colour set
    // survives a failure.
    change.unreadable = true;
    if (name.isEmpty())
        return change;
    QFile file(PaletteFolder(p.folders) + QLatin1Char('/') + name + QStringLiteral(".gif"));
    // The limit of 16 MB keeps readAll from loading a huge file that merely ends in .gif.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 16 * 1024 * 1024) {
        change.logLines << QStringLiteral("Palette %1 cannot be read").arg(name);
        return change;
    }
    QString error;
    const auto table = ReadGifColourTable(file.readAll(), &error);
    if (!table) {
        change.logLines << QStringLiteral("Palette %1: %2").arg(name, error);
        return change;
    }
    change.unreadable = false;
    const std::vector<TColor> colours = UsablePaletteColours(*table, ColourState::MaxColours);
    StoreActive(p.colours, colours, kButtonFace);
    QImage preview = Blank(kPreviewWidth, kPreviewHeight, static_cast<TColor>(f.value(Ctl::BackPanel)));
    FillColumns(preview, colours, 0, kPreviewHeight);
    f.setImage(Ctl::PaletteImg32, preview);
    // The strip takes two slots more than the count, the white and black that StoreActive put
    // behind the colours: three colours show five patches.
    std::vector<TColor> strip(p.colours.ActiveColors.begin() + 1, p.colours.ActiveColors.begin() + p.colours.ActiveColorCount + 3);
    PatchStrip(f, strip);
    // The fade preview is refreshed as well, but not while the program starts or with SWEducat on;
    // there the callers add the redraw themselves.
    if (p.startupFinished && !f.checked(Ctl::SWEducat)) {
        change.then(SetFXFade(p));
        if (f.checked(Ctl::SWDefault))
            change.redraw();
    }
    return change;
}

ColourChange DefineColors(const ColourPanel& p)
{
    ColourChange change;
    FormModel& f = p.form;
    const Hsv base = ColourToHsv(static_cast<TColor>(f.value(Ctl::HSVBox)));
    const int n = f.value(Ctl::ColorsBar);
    // The bar is a percentage of 120 degrees: 50 puts the hues 60 degrees apart.
    const int step = RoundHalfEven(f.value(Ctl::ColorDistanceBar) * 120 / 100.0);
    const int offset = f.value(Ctl::RandomBar);
    std::vector<TColor> bases, offsets;
    int h = base.h;
    for (int i = 1; i <= n; ++i) {
        // From 300 with step 60 the hues run 300, 360, 60: 360 itself stays. One subtraction is
        // enough while a step is at most 360.
        if (h > 360)
            h -= 360;
        bases.push_back(HsvToColour(h, base.s, base.v));
        // The shifted hue is passed on without wrapping, so it can be above 360 here.
        offsets.push_back(HsvToColour(h + offset, base.s, base.v));
        h += step;
    }
    QImage strip = Blank(kPreviewWidth, kPreviewHeight, 0xFFFFFF);
    // A third of 21 rows is 7: the base colours take rows 0 to 13, the shifted ones 14 to 20.
    const int b = RoundHalfEven(kPreviewHeight / 3.0);
    FillColumns(strip, bases, 0, 2 * b);
    FillColumns(strip, offsets, 2 * b, kPreviewHeight);
    f.setImage(Ctl::PaletteImg, strip);
    f.setText(Ctl::RandomLbl, p.lang.interface(Ui::Variety) + QString::asprintf(": %2.0f", offset / 4.0));
    // The preview above is painted in any case; the patch strip and the redraw belong to the
    // source in use.
    if (f.checked(Ctl::SWVariations)) {
        std::vector<TColor> all = bases;
        all.insert(all.end(), offsets.begin(), offsets.end());
        PatchStrip(f, all);
        change.redraw();
    }
    return change;
}

namespace {
// Lowers the base along half a sine wave between hues 210 and 330, deepest at 270: Shade(100, 11,
// 270) is 89. The sine is 0 at both ends, so there is no jump.
int Shade(double base, double d, int m)
{
    if (m > 210 && m < 330)
        return RoundHalfEven(base - d * std::sin((m - 210) * kPi / 120));
    return static_cast<int>(base);
}

// Writes five tints of hue m into the group's slots: group 1 has 1 to 5, group 2 has 6 to 10. The
// group count is set to this group, so groups have to be made in rising order and the last call
// decides how many are shown.
void SchemeGroup(ColourState& colours, int group, int m)
{
    const int slot = 5 * group - 4;
    const bool low = m <= 140;
    const int sat[5] = {Shade(100, 11, m), Shade(100, 6, m), Shade(75, 8, m), Shade(75, 8, m), Shade(55, 6, m)};
    // Hues up to 140 take fixed values; above that the curves give the brightness.
    const int val[5] = {low ? 100 : SchemeCurve(m, 0), low ? 65 : SchemeCurve(m, 2), low ? 75 : SchemeCurve(m, 1),
                        low ? 100 : SchemeCurve(m, 3), low ? 100 : SchemeCurve(m, 4)};
    for (int i = 0; i < 5; ++i)
        colours.SchemeColors[static_cast<size_t>(slot + i)] = HsvToColour(m, sat[i], val[i]);
    colours.SchemeGroupCount = group;
}

// A hue the curve gave, brought back into the colour circle as the colour shows it (the curve
// goes a little below 0 and above 360).
int Wrap(int x) { return x < 0 ? x + 360 : x <= 360 ? x : x - 360; }
} // namespace

ColourChange CreateColors(const ColourPanel& p)
{
    ColourChange change;
    FormModel& f = p.form;
    ColourState& sets = p.colours;
    const int a = f.value(Ctl::SchemeHSVBox);
    const int c = f.value(Ctl::ColorShiftBar);
    const int t = f.value(Ctl::ColorSchemeCombo);
    const int m1 = SchemeCurve(a, 5);
    SchemeGroup(sets, 1, m1);
    if (t < 0) { // no model: every next group maps the hue of the one before
        const int m2 = SchemeCurve(Wrap(m1), 5);
        SchemeGroup(sets, 2, m2);
        const int m3 = SchemeCurve(Wrap(m2), 5);
        SchemeGroup(sets, 3, m3);
        SchemeGroup(sets, 4, SchemeCurve(Wrap(m3), 5));
    } else if (t > 0) {
        // Model 3 with hue 30 and shift 20 asks for the hues 50, 230 and 210 beside the first.
        // Each passes through Wrap and curve 5 before it becomes a group. Wrap takes off a single
        // turn, so a + c + 180 must not go above 720.
        const int hue2 = t == 1 ? a + 180 : t == 2 ? a + c + 180 : a + c;
        SchemeGroup(sets, 2, SchemeCurve(Wrap(hue2), 5));
        if (t >= 2) {
            const int hue3 = t == 2 ? a - c + 180 : t == 3 ? a + c + 180 : a - c + 360;
            SchemeGroup(sets, 3, SchemeCurve(Wrap(hue3), 5));
            if (t == 3 || t == 5)
                SchemeGroup(sets, 4, SchemeCurve(Wrap(a + 180), 5));
        }
    }
    // Comes after all groups, since it reads their slots and the group count.
    DrawColorPatches(p);
    if (f.checked(Ctl::SWScheme))
        change.redraw();
    return change;
}

void DrawColorPatches(const ColourPanel& p)
{
    const ColourState& c = p.colours;
    const int count = std::max(1, c.SchemeGroupCount);
    const int W = kPreviewWidth, H = 48;
    QImage img = Blank(W, H, static_cast<TColor>(p.form.value(Ctl::SchemePanel)));
    QPainter painter(&img);
    const int w = RoundHalfEven(double(W) / count);
    const int third = RoundHalfEven(H / 3.0);
    for (int g = 0; g < count; ++g) {
        // The group's first colour fills the upper two thirds; its other four share the lower
        // third.
        painter.fillRect(g * w, 0, w, 2 * third, Q(c.SchemeColors[static_cast<size_t>(5 * g + 1)]));
        // j counts quarter patches across the whole picture, so the second group runs from 4 to 7
        // and reads slots 7 to 10.
        for (int j = 4 * g; j < 4 * g + 4; ++j) {
            const int x0 = RoundHalfEven(j * w / 4.0);
            const int x1 = RoundHalfEven((j + 1) * w / 4.0);
            painter.fillRect(x0, 2 * third, x1 - x0, third, Q(c.SchemeColors[static_cast<size_t>(5 * g + 2 + (j - 4 * g))]));
        }
    }
    painter.end();
    p.form.setImage(Ctl::SchemeImg32, img);
    if (p.form.checked(Ctl::SWScheme)) {
        // The strip shows the first colour of every group and then the rest: for two groups slots
        // 1 and 6, then 2 to 5 and 7 to 10.
        std::vector<TColor> strip;
        for (int g = 0; g < count; ++g)
            strip.push_back(c.SchemeColors[static_cast<size_t>(5 * g + 1)]);
        for (int g = 0; g < count; ++g)
            for (int k = 2; k <= 5; ++k)
                strip.push_back(c.SchemeColors[static_cast<size_t>(5 * g + k)]);
        PatchStrip(p.form, strip);
    }
}

namespace {
// Colours are read from slot 1 on, so n has to lie between 1 and 10 for the array of 11.
void PaintCustomPatches(FormModel& form, Ctl image, int n, const std::array<TColor, 11>& colours)
{
    QImage img = Blank(kPreviewWidth, kPreviewHeight, 0xFFFFFF);
    QPainter p(&img);
    const int w = RoundHalfEven(double(kPreviewWidth) / n);
    for (int k = 1; k <= n; ++k) {
        const int x0 = (k - 1) * w;
        // The last patch runs to the edge to take up the rounding: ten patches are 27 wide, and
        // the tenth goes from 243 to 273.
        const int x1 = k == n ? kPreviewWidth : k * w;
        p.fillRect(x0, 0, x1 - x0, kPreviewHeight, Q(colours[static_cast<size_t>(k)]));
    }
    p.end();
    form.setImage(image, img);
}

void RandomCustomColours(ColourState& c, const std::function<int(int)>& random, int n)
{
    for (int k = 1; k <= n; ++k)
        c.CustomColors[static_cast<size_t>(k)] = RgbToTColor(random(255), random(255), random(255));
}
} // namespace

ColourChange CreateCustomColors(const ColourPanel& p, const std::function<int(int)>& random)
{
    ColourChange change;
    FormModel& f = p.form;
    f.setChecked(Ctl::CBDual, false);
    const int n = f.value(Ctl::CustomBar);
    // With keepLayout set the present colours stay, and just the number of patches follows the
    // bar.
    if (!p.keepLayout)
        RandomCustomColours(p.colours, random, n);
    PaintCustomPatches(f, Ctl::CustomImg24, n, p.colours.CustomColors);
    // While another source is on, the new colours wait in CustomColors, and the active set and the
    // picture stay as they are.
    if (f.checked(Ctl::SWCustom)) {
        ApplyCustomColors(p);
        change.redraw();
    }
    return change;
}

void ApplyCustomColors(const ColourPanel& p)
{
    const FormModel& f = p.form;
    // The two modes have their own bars but share one set of custom colours.
    const int n = f.checked(Ctl::SWEducat) ? f.value(Ctl::EduCustomBar) : f.value(Ctl::CustomBar);
    std::vector<TColor> colours(p.colours.CustomColors.begin() + 1, p.colours.CustomColors.begin() + 1 + n);
    // Custom colour k lands in active slot k; ModifyCustom relies on this when it changes a single
    // slot.
    StoreActive(p.colours, colours, static_cast<TColor>(f.value(Ctl::Panel5)));
    PatchStrip(p.form, colours);
}

namespace {
ColourChange ModifyCustom(const ColourPanel& p, Host& host, PlacementState& placement, int x, Ctl countBar, Ctl image,
                          bool recolourAlways)
{
    ColourChange change;
    ColourState& c = p.colours;
    const int n = p.form.value(countBar);
    // The same rounded width as in PaintCustomPatches, so a click meets the patch it was painted
    // in. With ten patches of 27, x = 30 hits the second, while x = 27 lies on a border and
    // changes nothing.
    const int width = RoundHalfEven(double(kPreviewWidth) / n);
    int hit = 0;
    for (int k = 1; k <= n; ++k)
        if (width * (k - 1) < x && x < width * k)
            hit = k;
    if (hit == 0)
        return change;
    const TColor old = c.CustomColors[static_cast<size_t>(hit)];
    const auto chosen = host.chooseColour(Q(old));
    if (!chosen)
        return change;
    TColor colour = T(*chosen);
    if (colour == 0xFFFFFF)
        colour = 0xFEFEFE; // white is the ground of a saved palette: it would be skipped
    c.CustomColors[static_cast<size_t>(hit)] = colour;
    PaintCustomPatches(p.form, image, n, c.CustomColors);
    if ((recolourAlways || p.form.checked(Ctl::SWCustom)) && p.hasLexait) {
        c.ActiveColors[static_cast<size_t>(hit)] = colour;
        // Words do not keep a slot number, so they are found by the old colour; two patches of the
        // same colour change their words together.
        for (TPlaced& w : placement.PlacedWords)
            if (w.Color == old)
                w.Color = colour;
        // The redraw has to keep the words' colours, or the recolouring just done would be lost.
        change.redraws.push_back({RedrawSender::Other, true});
    }
    return change;
}
} // namespace

ColourChange ModifyColors(const ColourPanel& p, Host& host, PlacementState& placement, int x)
{
    return ModifyCustom(p, host, placement, x, Ctl::CustomBar, Ctl::CustomImg24, false);
}

// Unlike ModifyColors, this recolours the words even when SWCustom is off, as long as hasLexait is
// set.
ColourChange ModifyEduColors(const ColourPanel& p, Host& host, PlacementState& placement, int x)
{
    return ModifyCustom(p, host, placement, x, Ctl::EduCustomBar, Ctl::EduCustomImg24, true);
}

void SaveCustomPalette(Session& s)
{
    const auto name = s.host.askText(s.mtext(Msg::NameOfTheColourPalette), s.mtext(Msg::SetName), s.mtext(Msg::MyColoursSet));
    if (!name || name->trimmed().isEmpty())
        return;
    // a name, not a path: no folder parts may leave the Colours folder
    QString clean = name->trimmed();
    // Every character of this set becomes an underscore, so my/set:1 is saved as my_set_1.
    clean.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    // The folder may not exist before the first palette is saved.
    QDir().mkpath(s.folders.Colours());
    const QString file = s.folders.Colours() + QLatin1Char('/') + clean + QStringLiteral(".gif");
    if (QFileInfo::exists(file)) {
        const QString question = s.mtext(Msg::Palette) + QStringLiteral(" \"") + clean + QStringLiteral("\" ") + s.mtext(Msg::AlreadyExists)
                                 + QStringLiteral("     \n") + s.mtext(Msg::DoYouWantToReplace_57) + QStringLiteral("     ");
        if (!s.host.askYesNo(question))
            return;
    }
    const int n = s.form.checked(Ctl::SWEducat) ? s.form.value(Ctl::EduCustomBar) : s.form.value(Ctl::CustomBar);
    std::vector<TColor> colours(s.colours.CustomColors.begin() + 1, s.colours.CustomColors.begin() + 1 + n);
    if (!WritePaletteGif(file, colours)) {
        s.warn({Msg::ErrorInSavingTheFile, Msg::VerbolithCouldNotSaveThe_141, Msg::PleaseSelectADifferentFolder_142});
        return;
    }
    for (Ctl combo : {Ctl::GifColorCombo, Ctl::GifColorEduCombo}) {
        QStringList items = s.form.items(combo);
        // A replaced palette is already listed and is not added twice. A new one goes to the end
        // of both lists, and sorts in by name when the lists are filled again.
        if (!items.contains(clean)) {
            items << clean;
            s.form.setItems(combo, items);
            s.form.setMaximum(combo, items.size() - 1);
        }
    }
    ReportSaved(s, file);
}

namespace {
// Steps 3 to 5 of the fade: the fade colour lightened (or darkened on black) by `lu`.
TColor Faded(TColor fadeColour, TColor back, double lu)
{
    QColor fade = Q(fadeColour);
    float hue = 0, sat = 0, light = 0;
    fade.getHslF(&hue, &sat, &light);
    // A grey has no hue, and Qt reports -1 for it; both values are set to 0 so that the fade stays
    // grey.
    if (fade.red() == fade.green() && fade.green() == fade.blue()) {
        hue = 0;
        sat = 0;
    } else {
        // As lu falls from 1 to 0 the saturation climbs from its own value to full.
        sat = static_cast<float>(1 - (1 - sat) * lu);
        hue = std::max(0.0f, hue);
    }
    // On black the lightness sinks to 0, on any other ground it rises to 1. With lightness 0.4 and
    // lu 0.5, d is 0.3, which gives 0.3 on black and 0.7 elsewhere.
    const double d = (1 - light) * lu;
    light = static_cast<float>(back != 0 ? 1 - d : d);
    // lu can lie a little above 1 or below 0, so the parts are clamped to the range fromHslF
    // accepts.
    return T(QColor::fromHslF(std::clamp(hue, 0.0f, 1.0f), std::clamp(sat, 0.0f, 1.0f), std::clamp(light, 0.0f, 1.0f)));
}

// The base whose powers bend the fade: about 1.016 at fade 0, almost a straight line, and smaller
// for a stronger fade. steep stays below fadeMax, which should not exceed 25: beyond that the
// logarithm can turn negative, and pow of a negative base with a fractional exponent is not a
// number.
double FadeBase(int fade, int fadeMax)
{
    const double steep = fadeMax * (1 - std::exp(-fade / 3.0));
    return std::log(2.7617 - 0.0704678 * steep);
}
} // namespace

TColor FadeColorForRank(const FadeRule& rule, int rank)
{
    if (rank <= 1)
        return rule.base;
    const double n = std::max(1, rule.amount);
    // Falls evenly to 0 at the last faded rank: rank 5 of 10 gives 0.5, and with fade 0 the
    // product l * u is about 0.504. Ranks past the amount go negative and end, through the
    // clamping, as black on black and white on any other ground.
    const double l = (n - rank) / n;
    const double u = std::pow(FadeBase(rule.fade, rule.fadeMax), rank / n);
    return Faded(rule.fadeColour, rule.backColour, l * u);
}

ColourChange SetFXFade(const ColourPanel& p)
{
    ColourChange change;
    ColourState& c = p.colours;
    FormModel& f = p.form;
    // A call that arrives while another is still running returns an empty change. No exit may be
    // added before the flag is lowered at the end, or the fade would stay blocked.
    if (c.FadeBusy)
        return change;
    c.FadeBusy = true;
    const int W = kPreviewWidth;
    QImage img = Blank(W, kPreviewHeight, static_cast<TColor>(f.value(Ctl::Panel11)));
    QPainter painter(&img);
    const double g = FadeBase(f.value(Ctl::FadeBar), f.maximum(Ctl::FadeBar));
    // Columns two pixels wide run through the formula of FadeColorForRank, with k / W in the place
    // of rank / n. A change to one has to be made in the other, or the preview no longer shows
    // what the words get.
    for (int i = 1; i <= W / 2; ++i) {
        const int k = 2 * i;
        painter.fillRect(2 * (i - 1), 0, 2, kPreviewHeight, Q(Faded(c.FadeColor, p.backColour, std::pow(g, double(k) / W) * (W - k) / W)));
    }
    painter.end();
    f.setImage(Ctl::FadeColorImg, img);
    if (p.hasLexait && f.checked(Ctl::SWColorFX))
        change.redraw();
    c.FadeBusy = false;
    return change;
}

ColourChange SetFXColors(const ColourPanel& p, Host& host, FxSender sender)
{
    FormModel& f = p.form;
    // Cancelling a colour dialog keeps the old colour, but the fade preview and the redraw still
    // follow.
    if (sender == FxSender::BaseColor) {
        if (const auto c = host.chooseColour(Q(static_cast<TColor>(f.value(Ctl::BaseColor)))))
            f.setValue(Ctl::BaseColor, static_cast<int>(T(*c)));
    } else if (sender == FxSender::FadeColorImg) {
        if (const auto c = host.chooseColour(Q(p.colours.FadeColor)))
            p.colours.FadeColor = T(*c);
    } else if (sender == FxSender::ProColShape || sender == FxSender::ProMorphShape) {
        if (const auto c = host.chooseColour(Q(static_cast<TColor>(f.value(Ctl::ProMorphShape)))))
            if (sender == FxSender::ProMorphShape)
                f.setValue(Ctl::ProMorphShape, static_cast<int>(T(*c)));
    }
    ColourChange change = SetFXFade(p);
    // With FxSender::None the preview is refreshed, and a redraw comes just from SetFXFade, when
    // the fade is the source in use.
    if (sender != FxSender::None)
        change.redraw(sender == FxSender::BaseColor ? RedrawSender::BaseColor : RedrawSender::Other);
    return change;
}

ColourChange SetBackColour(const ColourPanel& p, Host& host, BackPanelChoice panel)
{
    ColourChange change;
    FormModel& f = p.form;
    TColor colour = 0;
    if (panel == BackPanelChoice::White)
        colour = 0xFFFFFF;
    if (panel == BackPanelChoice::Chosen) {
        const auto c = host.chooseColour(Q(static_cast<TColor>(f.value(Ctl::BkColPanel))));
        // A cancelled dialog returns before the background or any panel is touched, with no
        // redraw.
        if (!c)
            return change;
        colour = T(*c);
        f.setValue(Ctl::BkColPanel, static_cast<int>(colour));
    }
    p.backColour = colour;
    if (f.checked(Ctl::SWEducat)) {
        f.setChecked(Ctl::SWPicture, false);
        change = GIFPalette(p);
        // The background changes whether or not the palette could be read, so the flag does not go
        // on to the caller.
        change.unreadable = false;
    }
    for (Ctl c : {Ctl::BackPanel, Ctl::SchemePanel, Ctl::Panel12, Ctl::Panel11, Ctl::Panel5, Ctl::BackEduPanel})
        f.setValue(c, static_cast<int>(colour));
    change.redraw(panel == BackPanelChoice::Black   ? RedrawSender::BlackPanel
                  : panel == BackPanelChoice::White ? RedrawSender::WhitePanel
                                                    : RedrawSender::BkColPanel);
    return change;
}

// Unlike CreateCustomColors, this draws new random colours even with keepLayout set, and makes
// them active without asking for SWCustom.
ColourChange CreateEduCustomColors(const ColourPanel& p, const std::function<int(int)>& random)
{
    ColourChange change;
    FormModel& f = p.form;
    const int n = f.value(Ctl::EduCustomBar);
    RandomCustomColours(p.colours, random, n);
    PaintCustomPatches(f, Ctl::EduCustomImg24, n, p.colours.CustomColors);
    ApplyCustomColors(p);
    change.redraw();
    return change;
}

ColourChange GIFPEduPalette(const ColourPanel& p)
{
    p.form.setChecked(Ctl::SWPicture, false);
    // GIFPalette reads its choice from GifColorCombo, so the index is copied there first.
    p.form.setValue(Ctl::GifColorCombo, p.form.value(Ctl::GifColorEduCombo));
    ColourChange change = GIFPalette(p);
    change.unreadable = false;
    change.redraw();
    return change;
}
