/*
 * Turns a table of a few base colours per style into complete application looks. A row is found by
 * name and expanded into a full palette whose text colours are corrected for contrast; the style
 * sheet then takes most of its colours from that palette, so the palette has to be built first.
 * Applying a look installs the style, the palette and the sheet on the application and records the
 * name in one static string, the only thing remembered between calls. "Windows" has no row: it
 * uses Fusion's standard palette and no sheet.
 */
#include "VisualStyles.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// One style: the few colours everything else is derived from.
struct StyleRow {
    const char* name;
    QRgb window; // dialogs, panels
    QRgb base;   // edit fields, lists
    QRgb text;   // text on all of them
    QRgb button; // button face
    QRgb accent; // selection, links, the group caption strip
    // Chooses the direction and strength of the derived shades. It is not worked out from the
    // window colour, so a new row must set it to suit its colours.
    bool dark;
};

// The order here is the order VisualStyleNames() returns. Names must be unique, because FindRow
// stops at the first match. The values are 0xRRGGBB without an alpha byte; QColor ignores the
// alpha of a QRgb and makes them opaque.
constexpr StyleRow kStyles[] = {
    // name                   window    base      text      button    accent    dark
    {"Amakrits",              0xE9DCCB, 0xFBF6EF, 0x2E2117, 0xDCC6AA, 0xA0522D, false},
    {"Amethyst Kamri",        0xDCD0EA, 0xF7F3FC, 0x26183A, 0xC9B7E0, 0x7440B0, false},
    {"Aqua Graphite",         0x2E3236, 0x23272A, 0xE6EEF0, 0x3A4045, 0x2FA7B8, true},
    {"Aqua Light Slate",      0xE3ECEF, 0xFAFCFD, 0x1F2B30, 0xCCDCE2, 0x17798B, false},
    {"Auric",                 0xF6EFD9, 0xFFFDF6, 0x2E2610, 0xEADDB2, 0x8C6A10, false},
    {"Carbon",                0x2B2B2B, 0x1F1F1F, 0xE6E6E6, 0x383838, 0x3D7CC9, true},
    {"Charcoal Dark Slate",   0x2F343B, 0x252A30, 0xE4E8EC, 0x3B424A, 0x4F7FA8, true},
    {"Cobalt XEMedia",        0x1F2F4A, 0x17233A, 0xE6EEFA, 0x2A3E60, 0x2F6BDE, true},
    {"Copper",                0xEBD9CC, 0xFBF5F1, 0x2F1D12, 0xDDBFA9, 0x9E5323, false},
    {"CopperDark",            0x2B221D, 0x211A16, 0xF2E4DA, 0x3B2E26, 0xB0642E, true},
    {"Coral",                 0xF7DDD6, 0xFFF7F4, 0x3A1B14, 0xEFC4B8, 0xC0442F, false},
    {"Cyan Dusk",             0x23363D, 0x1B2A30, 0xE3F3F6, 0x2E4750, 0x22B5C9, true},
    {"Cyan Night",            0x12191D, 0x0D1316, 0xD8EEF2, 0x1D282E, 0x1BA3B8, true},
    {"Diamond",               0xEEF1F5, 0xFFFFFF, 0x1C2230, 0xDFE5EE, 0x4F6591, false},
    {"Emerald",               0xD3EBDC, 0xF5FBF7, 0x10301D, 0xB7DDC6, 0x157A42, false},
    {"Emerald Light Slate",   0xE4EDE8, 0xFAFDFB, 0x1F2D25, 0xCFE2D7, 0x1B7D47, false},
    {"Glossy",                0xF2F4F7, 0xFFFFFF, 0x1A1A1A, 0xE6EBF2, 0x2F6BD0, false},
    {"Glow",                  0x1E2228, 0x171A1F, 0xE8ECF2, 0x2A3038, 0x3FA9F5, true},
    {"Golden Graphite",       0x2F2E2B, 0x242321, 0xEEE8DA, 0x3C3A35, 0xD4A62A, true},
    {"Iceberg Classico",      0xE4EDF2, 0xFAFDFF, 0x1B2A33, 0xD3E2EA, 0x336F93, false},
    {"Jet",                   0x111111, 0x000000, 0xE8E8E8, 0x222222, 0x2F7FD8, true},
    {"Lavender Classico",     0xECE8F4, 0xFCFBFF, 0x2A2238, 0xDCD4EC, 0x6B52A8, false},
    {"Light",                 0xF3F3F3, 0xFFFFFF, 0x1E1E1E, 0xE8E8E8, 0x2F6FCF, false},
    {"Luna",                  0xECE9D8, 0xFFFFFF, 0x000000, 0xF4F3EE, 0x316AC5, false},
    {"Metropolis UI Black",   0x0A0A0A, 0x000000, 0xF2F2F2, 0x1E1E1E, 0x1BA1E2, true},
    {"Metropolis UI Blue",    0x1E4F8A, 0x173E6D, 0xFFFFFF, 0x2A63A6, 0xF0A30A, true},
    {"Metropolis UI Dark",    0x2D2D30, 0x1E1E1E, 0xF1F1F1, 0x3F3F46, 0x007ACC, true},
    {"Metropolis UI Green",   0x1F6B3A, 0x17552E, 0xFFFFFF, 0x2A804A, 0xA4C400, true},
    {"Obsidian",              0x1C1B22, 0x131218, 0xE6E4EE, 0x29272F, 0x7457C9, true},
    {"Onyx Blue",             0x1E2128, 0x15171C, 0xE2E7F0, 0x2A2F38, 0x2F6FCC, true},
    {"Radiant",               0xFFF8EE, 0xFFFFFF, 0x2B2118, 0xFBE8CF, 0xB4540F, false},
    {"Ruby Graphite",         0x2F2C2D, 0x242122, 0xEFE6E7, 0x3D3839, 0xC2334A, true},
    {"Sapphire Kamri",        0xCFDDF1, 0xF4F8FE, 0x12264A, 0xB8CCEA, 0x1F4FA8, false},
    {"Sky",                   0xEAF3FB, 0xFFFFFF, 0x14304A, 0xD9EAF8, 0x1F6FB2, false},
    {"Slate Classico",        0xE2E6EA, 0xF9FAFB, 0x1F262D, 0xCDD4DB, 0x4D6478, false},
    {"Smokey Quartz Kamri",   0xD9D2CB, 0xF7F4F1, 0x2A221C, 0xC7BDB2, 0x6F5848, false},
    {"Sterling",              0xE6E7E9, 0xFAFAFA, 0x202326, 0xD5D8DC, 0x56616F, false},
    {"TabletDark",            0x202020, 0x181818, 0xF0F0F0, 0x2D2D2D, 0x0A6FD6, true},
    {"Tablet Light",          0xF7F7F7, 0xFFFFFF, 0x202020, 0xECECEC, 0x0078D4, false},
    {"Turquoise Gray",        0xDDE6E6, 0xF7FAFA, 0x1D2A2A, 0xC4D6D6, 0x177A7A, false},
    {"Vapor",                 0xEDF0F3, 0xFFFFFF, 0x263038, 0xDFE4EA, 0x5E708A, false},
    {"Windows10",             0xF0F0F0, 0xFFFFFF, 0x000000, 0xE1E1E1, 0x0078D7, false},
    {"Windows10 Blue",        0xE6EEF8, 0xFFFFFF, 0x0F1E33, 0xCFDFF3, 0x0063B1, false},
    {"Windows10 Dark",        0x202020, 0x191919, 0xFFFFFF, 0x333333, 0x0067BD, true},
    {"Windows10 Green",       0xE5F2E8, 0xFFFFFF, 0x10281A, 0xCDE6D4, 0x107C10, false},
    {"Windows10 Purple",      0xEEE7F5, 0xFFFFFF, 0x24163A, 0xDCCDEE, 0x744DA9, false},
    {"Windows10 SlateGray",   0xE3E7EB, 0xFFFFFF, 0x1E2830, 0xCBD3DB, 0x515C6B, false},
};

const QString kWindows = QStringLiteral("Windows");
// Has to match a kStyles name letter for letter, or applying the default would be refused.
const QString kDefault = QStringLiteral("Sky");

// Returns a reference so that ApplyVisualStyle can write the same string CurrentVisualStyle reads.
QString& CurrentName()
{
    static QString current;
    return current;
}

// Case counts here, unlike for "Windows": "Sky" is found, "sky" is not. The pointer leads into the
// static table, so it stays valid and is not to be deleted.
const StyleRow* FindRow(const QString& name)
{
    for (const StyleRow& row : kStyles)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

bool IsWindowsName(const QString& name)
{
    return name.compare(kWindows, Qt::CaseInsensitive) == 0;
}

// WCAG relative luminance and contrast ratio.
double Luminance(const QColor& c)
{
    // Undoes the sRGB curve before the channels are weighted, since the stored values are not
    // proportional to light: mid grey 0x80 is 0.50 as stored but only about 0.22 here.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter. The
    // result runs from 1 for equal luminance to 21 for black on white, (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// a blended toward b by t (0 = a, 1 = b).
QColor Mix(const QColor& a, const QColor& b, double t)
{
    // Blends the stored channel values directly, without going through luminance. t is not
    // clamped; the callers here keep it between 0 and 1. The result is opaque whatever the alpha
    // of a and b.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// fg, moved as little as needed away from bg (toward white if it is the lighter one, else toward
// black) to reach the contrast; the better of black and white where that side cannot reach it.
QColor Readable(const QColor& fg, const QColor& bg, double minContrast = 4.5)
{
    if (Contrast(fg, bg) >= minContrast)
        return fg;
    const QColor away = Luminance(fg) >= Luminance(bg) ? QColor(Qt::white) : QColor(Qt::black);
    // Moves in steps of 5% and takes the first that passes, which keeps as much of the original
    // hue as possible. Grey 0x808080 on white has a contrast of about 3.9; one step toward black
    // gives 4.3, the second 4.7, and that one is returned.
    for (int step = 1; step <= 20; ++step) {
        const QColor moved = Mix(fg, away, step / 20.0);
        if (Contrast(moved, bg) >= minContrast)
            return moved;
    }
    // Reached when even pure white or black on fg's own side falls short, such as a light grey on
    // 0x808080, where white gets only 3.9 but black 5.3. The contrasts of black and white against
    // one background multiply to 21, so the better one is at least 4.58 and meets each minimum
    // used here.
    return Contrast(Qt::black, bg) > Contrast(Qt::white, bg) ? QColor(Qt::black) : QColor(Qt::white);
}

// The selection colour and its text: white on the accent where it reads; black on clearly light
// accents; otherwise the accent is darkened until white reads.
std::pair<QColor, QColor> Selection(const QColor& accent)
{
    const QColor white(Qt::white), black(Qt::black);
    if (Contrast(white, accent) >= 4.5)
        return {accent, white};
    // Golden Graphite's accent 0xD4A62A ends here: white on it has about 2.3, black about 9.3, so
    // the accent stays as it is and the text turns black.
    if (Contrast(black, accent) >= 7.0)
        return {accent, black};
    QColor darker = accent;
    // Each step mixes from the original accent, so the steps do not compound. Jet's 0x2F7FD8 gives
    // white about 4.1 and black about 5.1, so it passes neither test above; 5% black lifts white
    // to just under 4.5 and 10% to 4.9, where the loop stops.
    for (int step = 1; step <= 20 && Contrast(white, darker) < 4.5; ++step)
        darker = Mix(accent, black, step / 20.0);
    return {darker, white};
}

QPalette PaletteOf(const StyleRow& row)
{
    const QColor window(row.window), base(row.base), button(row.button), accent(row.accent);
    const QColor text(row.text);
    const QColor black(Qt::black), white(Qt::white);

    // One text colour has to serve three surfaces, so it is corrected for each of them separately
    // and may end up different on each.
    const QColor windowText = Readable(text, window);
    const QColor baseText = Readable(text, base);
    const QColor buttonText = Readable(text, button);
    const auto [highlight, highlightedText] = Selection(accent);

    // the bevel shades Fusion draws frames and handles with
    const QColor light = row.dark ? Mix(button, white, 0.18) : Mix(button, white, 0.75);
    const QColor dark = row.dark ? Mix(button, black, 0.45) : Mix(button, black, 0.35);
    // Mid and midlight lie halfway between the face and its dark and light shades. That keeps the
    // bevel in order for every row, from shadow through dark, mid, button and midlight to light.
    const QColor mid = Mix(button, dark, 0.5);
    const QColor midlight = Mix(button, light, 0.5);
    const QColor shadow = row.dark ? Mix(button, black, 0.8) : Mix(button, black, 0.6);

    // Alternate rows are lifted 4% toward white on dark styles and tinted 5% with the accent on
    // light ones; Jet's black lists alternate with about 0x0A0A0A.
    const QColor alternateBase = Mix(base, row.dark ? white : accent, row.dark ? 0.04 : 0.05);
    const QColor toolTipBase = row.dark ? Mix(button, accent, 0.12) : Mix(base, accent, 0.1);
    const QColor link = Readable(accent, base);
    const QColor linkVisited = Readable(Mix(accent, QColor(0x8A3FA8), 0.5), base);
    // The lower minimum of 3 lets the hint stay paler than typed text; with the default 4.5,
    // Readable could take back much of the fading.
    const QColor placeholder = Readable(Mix(baseText, base, 0.45), base, 3.0);

    QPalette p;
    // All three groups get the full set first, so a role without an override for Disabled further
    // down still follows the style.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, windowText);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, alternateBase);
        p.setColor(g, QPalette::Text, baseText);
        p.setColor(g, QPalette::Button, button);
        p.setColor(g, QPalette::ButtonText, buttonText);
        p.setColor(g, QPalette::BrightText, row.dark ? black : white);
        p.setColor(g, QPalette::Light, light);
        p.setColor(g, QPalette::Midlight, midlight);
        p.setColor(g, QPalette::Mid, mid);
        p.setColor(g, QPalette::Dark, dark);
        p.setColor(g, QPalette::Shadow, shadow);
        p.setColor(g, QPalette::Highlight, highlight);
        p.setColor(g, QPalette::HighlightedText, highlightedText);
        p.setColor(g, QPalette::ToolTipBase, toolTipBase);
        // Tool tips have a background of their own, so baseText, corrected for the edit fields,
        // cannot simply be reused.
        p.setColor(g, QPalette::ToolTipText, Readable(text, toolTipBase));
        p.setColor(g, QPalette::Link, link);
        p.setColor(g, QPalette::LinkVisited, linkVisited);
        p.setColor(g, QPalette::PlaceholderText, placeholder);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // This role exists only from Qt 6.6 on. It gets the corrected highlight, not the raw
        // accent, so that it agrees with the selection.
        p.setColor(g, QPalette::Accent, highlight);
#endif
    }
    // Disabled text is faded toward its background but stays legible.
    p.setColor(QPalette::Disabled, QPalette::WindowText, Readable(Mix(windowText, window, 0.45), window, 2.5));
    // A disabled field sinks 60% toward the window colour. Its text is faded toward and checked
    // against this new background, not the enabled one.
    const QColor disabledBase = Mix(base, window, 0.6);
    p.setColor(QPalette::Disabled, QPalette::Base, disabledBase);
    p.setColor(QPalette::Disabled, QPalette::Text, Readable(Mix(baseText, disabledBase, 0.45), disabledBase, 2.5));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Readable(Mix(buttonText, button, 0.45), button, 2.5));
    const QColor disabledHighlight = Mix(highlight, mid, 0.6);
    p.setColor(QPalette::Disabled, QPalette::Highlight, disabledHighlight);
    // The highlight has just been changed, so the text that suited the enabled selection must be
    // checked against it again.
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, Readable(highlightedText, disabledHighlight, 2.5));
    p.setColor(QPalette::Disabled, QPalette::Link, Readable(Mix(link, base, 0.45), base, 2.5));
    return p;
}

// Group boxes get a caption strip in a tint of the accent, top tabs a flat face with an accent
// line on the selected one, and the status bar a separating line.
QString StyleSheetOf(const StyleRow& row, const QPalette& p)
{
    const QColor window = p.color(QPalette::Window), button = p.color(QPalette::Button);
    // The highlight and not row.accent, because Selection may have darkened the accent; the line
    // on the selected tab then matches the selection colour.
    const QColor accent = p.color(QPalette::Highlight);
    // an accent far from the button's hue would blend to grey: such styles get a plain lighter strip
    const int hueGap = std::abs(button.hslHue() - accent.hslHue()) % 360;
    // Hue is a circle, so the shorter way round counts: 350 and 10 are 20 apart, not 340.
    // Metropolis UI Blue clashes, with a button hue of about 212 and an accent of about 40. A grey
    // button has no real hue (Qt gives -1), and the saturation test keeps it out.
    const bool clash = button.hslSaturationF() > 0.25f && std::min(hueGap, 360 - hueGap) > 60;
    // the strip gives way to the caption text, not the other way round
    const QColor stripText = p.color(QPalette::WindowText);
    // Readable changes its first argument only, so the strip is passed there and the caption
    // colour takes the place of the background.
    const QColor strip = Readable(clash ? Mix(button, stripText, 0.12) : Mix(button, accent, row.dark ? 0.35 : 0.22),
                                  stripText);
    const QColor frame = Mix(window, p.color(QPalette::WindowText), row.dark ? 0.2 : 0.22);
    const QColor tab = Mix(window, button, 0.6);
    const QColor tabText = Readable(p.color(QPalette::ButtonText), tab);
    const QColor selectedTab = row.dark ? Mix(window, Qt::white, 0.06) : Mix(window, Qt::white, 0.6);
    const QColor statusBar = Mix(window, button, 0.5);

    // One arg() call fills %1 to %9 in a single pass, in the order of the list below; a new
    // placeholder needs its colour at the matching position. The tab rules name :top, so tabs on
    // other sides are left alone. The selected tab drops the 2px top margin of the others and so
    // stands taller.
    return QStringLiteral(
               "QGroupBox { border: 1px solid %1; border-radius: 4px; margin-top: 1.5ex; padding-top: 1.2ex; }"
               "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px;"
               " padding: 0px 8px; background-color: %2; color: %3; border-radius: 3px; }"
               "QTabWidget::pane { border: 1px solid %1; top: -1px; }"
               "QTabBar::tab:top { background-color: %4; color: %5; border: 1px solid %1; border-bottom: none;"
               " border-top-left-radius: 3px; border-top-right-radius: 3px; padding: 4px 12px; margin-right: 1px;"
               " margin-top: 2px; }"
               "QTabBar::tab:top:selected { background-color: %6; color: %7; border-top: 2px solid %8;"
               " margin-top: 0px; }"
               "QStatusBar { background-color: %9; border-top: 1px solid %1; }")
        .arg(frame.name(), strip.name(), stripText.name(), tab.name(), tabText.name(), selectedTab.name(),
             Readable(p.color(QPalette::WindowText), selectedTab).name(), accent.name(), statusBar.name());
}

QPalette FusionStandardPalette()
{
    // The factory gives the style to the caller, so it is held only while its palette is copied
    // out. Without a Fusion style the result is a default palette.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion ? fusion->standardPalette() : QPalette();
}

} // namespace

QStringList VisualStyleNames()
{
    QStringList names{kWindows};
    for (const StyleRow& row : kStyles)
        names << QLatin1String(row.name);
    return names;
}

QString DefaultVisualStyle()
{
    return kDefault;
}

bool IsVisualStyle(const QString& name)
{
    return IsWindowsName(name) || FindRow(name) != nullptr;
}

namespace {

// Fusion outlines check boxes and radio buttons with a shade of the window colour, which all
// but vanishes on a dark window and is faint on a light one: the indicators get a second
// outline in the text colour.
class IndicatorOutlineStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style it is given.
    IndicatorOutlineStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Fusion paints the whole indicator first, so the outline lies on top of its faint one.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
            return;
        QColor pen = option->palette.color(QPalette::WindowText);
        pen.setAlphaF((option->state & State_Enabled) ? 0.85 : 0.4);
        // The painter is the caller's and may be used for further drawing, so pen, brush and
        // render hint have to be put back afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(pen, 1.0));
        painter->setBrush(Qt::NoBrush);
        // The pen is centred on the edge and reaches half a pixel outward. Pulling each side in by
        // one keeps the stroke inside the indicator: a 13 pixel box is outlined at 11.
        const QRectF box = QRectF(option->rect).adjusted(1.0, 1.0, -1.0, -1.0);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(box);
        else
            painter->drawRoundedRect(box, 1.5, 1.5);
        painter->restore();
    }
};

} // namespace

bool ApplyVisualStyle(const QString& name)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    const StyleRow* row = FindRow(name);
    const bool windows = IsWindowsName(name);
    // Past this check row may be null only when windows is true, which the lines below rely on
    // when they dereference it.
    if (!app || (!row && !windows))
        return false;

    const QPalette palette = windows ? FusionStandardPalette() : PaletteOf(*row);
    const QString sheet = windows ? QString() : StyleSheetOf(*row, palette);

    // Without a sheet the application style is the plain one again, so we can tell if it is Fusion.
    app->setStyleSheet(QString());
    // Installed once and then kept: later changes swap only palette and sheet. QApplication takes
    // ownership of the new style.
    if (!dynamic_cast<IndicatorOutlineStyle*>(QApplication::style()))
        QApplication::setStyle(new IndicatorOutlineStyle);
    QApplication::setPalette(palette);
    app->setStyleSheet(sheet);
    CurrentName() = windows ? kWindows : QString::fromLatin1(row->name);
    return true;
}

QColor StyleButtonFace(const QString& name)
{
    if (IsWindowsName(name))
        return FusionStandardPalette().color(QPalette::Button);
    // The palette is built just to read one role, so asking for a style's colour does not apply
    // that style.
    if (const StyleRow* row = FindRow(name))
        return PaletteOf(*row).color(QPalette::Button);
    return QColor();
}

QString CurrentVisualStyle()
{
    return CurrentName();
}
