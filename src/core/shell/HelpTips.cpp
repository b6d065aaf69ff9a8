/*
 * Finds the help text for an element of the window and works out the page, size and position of
 * the tip that shows it. InformationKey maps a name to a number, ShowInformation fetches the text
 * of that number, and HelpPage wraps a text in HTML. The measures are plain calculations without
 * shared state: HelpExtraLines gives the allowance that HelpClientHeight adds to the counted
 * lines.
 */
#include "HelpTips.h"

#include "session/Session.h"

#include <cmath>

namespace {
struct HelpKey {
    const char* element;
    int key;
};
constexpr HelpKey kGroups[] = {
    {"BendTextGroup", 1},      {"BendSettingsGroup", 2},  {"ColorFXGroup", 3},       {"CustomGroup", 4},
    {"EduColorGroup", 5},      {"EduTextGroup", 6},       {"EduSizeGroup", 7},       {"FontSelGroup", 8},
    {"SizeGroup", 9},          {"VariationsGroup", 10},   {"TextSettingsGroup", 11}, {"PalettesGroup", 12},
    {"SchemesGroup", 13},      {"TextEditGroup", 14},     {"PictColsGroup", 15},     {"PictMaskGroup", 16},
    {"PicturesEduGroup", 17},  {"PlacedGroup", 18},       {"PrefGroup", 19},         {"SpecialCharGroup", 20},
    {"SuperFileGroup", 21},    {"SuperSizeGroup", 22},    {"ToolsGroup", 23},        {"VideoDynamicsGroup", 24},
    {"VideoSizeGroup", 25},    {"MainHelpBtn", 26},       {"ProGetWordsGroup", 32},  {"ProWordGroup", 33},
    {"ProAutoGroup", 34},      {"MorphGroup", 35},        {"MorphDynGroup", 36},     {"MorphOptionsGroup", 37},
    {"EduFolderGroup", 38},    {"OtherEduGroup", 39},     {"EduCustomGroup", 40},
};
constexpr HelpKey kTabs[] = {
    {"TabViewer", 27}, {"TabMask", 28}, {"TabTekst", 29}, {"TabPro", 30}, {"TabMorph", 31},
};
} // namespace

int InformationKey(const QString& element, const QString& activeTab)
{
    // The tab help button has no entry in kGroups; its key comes from the active tab, so "TabMask"
    // gives 28. An unknown tab gives 0, for which ShowInformation returns an empty string.
    if (element == QLatin1String("TabHelpBtn")) {
        for (const HelpKey& t : kTabs)
            if (activeTab == QLatin1String(t.element))
                return t.key;
        return 0;
    }
    for (const HelpKey& g : kGroups)
        if (element == QLatin1String(g.element))
            return g.key;
    return 0;
}

QString ShowInformation(Session& s, const QString& element, const QString& activeTab)
{
    const int key = InformationKey(element, activeTab);
    return key > 0 ? s.lang.information(key) : QString();
}

int HelpTextWidth(int length)
{
    // Each limit itself belongs to the narrower step: 500 characters give a width of 400, 501 give
    // 500.
    if (length > 500)
        return 500;
    if (length > 250)
        return 400;
    return 300;
}

int HelpExtraLines(const QString& text)
{
    return text.contains(QLatin1String("<ul>")) ? 4 : 2;
}

int HelpClientHeight(int lines, int extraLines, double lineHeight)
{
    // With 3 lines, 2 extra and a line height of 15, the 75 is raised to 100; 10 lines and 4 extra
    // give 210.
    return std::max(100, int(std::lround((lines + extraLines) * lineHeight)));
}

QString HelpPage(const QString& text, bool plainSize, double scale)
{
    const int colour = 16448250; // 0xFAFAFA
    QString page = QStringLiteral("<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title></title>\n");
    page += QStringLiteral("</head><body bgColor=#%1>\n")
                .arg(QString::asprintf("%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    const QString face = QStringLiteral("face=\"Trebuchet MS,Helvetica,sans-serif\"");
    // The text is joined on after arg has run, so something like "%1" inside it is not taken for a
    // placeholder.
    if (plainSize)
        page += QStringLiteral("<div><font size=2 color=#000000 %1>").arg(face) + text
                + QStringLiteral("</font></div></body></html>\n");
    else
        page += QStringLiteral("<div><font color=#000000 %1><span style='FONT-SIZE: %2pt;'>")
                    .arg(face)
                    .arg(std::lround(8 * scale))
                + text + QStringLiteral("</span></font></div></body></html>\n");
    return page;
}

QPoint HelpWindowPosition(QPoint controlOrigin, int windowWidth, int mainWindowRight, double scale)
{
    const int offset = int(std::lround(24 * scale));
    int left = controlOrigin.x() + offset;
    // At scale 1, a control at x = 900 and a window 300 wide reach 924 + 300 = 1224; with the
    // right edge at 1100 the window goes to 900 - 300 = 600. The vertical offset is the same
    // either way.
    if (left + windowWidth > mainWindowRight)
        left = controlOrigin.x() - windowWidth;
    return {left, controlOrigin.y() + offset};
}
