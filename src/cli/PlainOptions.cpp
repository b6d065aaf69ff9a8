/*
 * Turns the plain options of the command line into control settings of a session. One table
 * describes the options and serves lookup by option name and by control name. Values are meant to
 * pass CheckPlainOption first, which needs no session; ApplyPlainOptions then sets the controls in
 * the order given and relies on that check when it converts the values. What depends on the
 * session, such as its fonts, palettes and the limit on words, is settled only while applying.
 */
#include "PlainOptions.h"

#include "CliOptions.h"

#include "colours/ColourSets.h"
#include "engine/ColourRedraw.h"
#include "controls/ControlText.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"

#include <QColor>
#include <QFontDatabase>

namespace {

// The third column names the controls an option sets, separated by single spaces, and
// PlainOptionsOf matches them exactly. An option added here also needs a branch in
// ApplyPlainOptions, which passes over names it does not handle, and one in CheckPlainOption if
// its value has limits.
const std::vector<PlainOption> kOptions = {
    {"--words", "N", "AmountBar", "at most N words (fewer when the text has fewer different words)", "200"},
    {"--paper", "PAPER", "CanvasSizeBar SWDataType",
     "the canvas: A6, A5, A4, A3, A2, A1, A0, 2A0, or QuarterA, HalfA, Letter, Tabloid, ANSI-C, ANSI-D, ANSI-E, DoubleE",
     "A3"},
    {"--portrait", "", "CBRotate", "an upright shape in the middle of the canvas (\"Rotate paper\")", ""},
    {"--landscape", "", "CBRotate", "the shape across the whole canvas (the default)", ""},
    {"--font", "NAME", "FontsCombo", "the font of the words: a family of the program's fonts or the system's", "Lobster"},
    {"--background", "COLOUR", "BackPanel Panel11 Panel12 SchemePanel Panel5",
     "the background colour: a name (navy) or #rrggbb", "#102030"},
    {"--colours", "PALETTE", "GifColorCombo SWDefault SWCustom CustomBar",
     "the word colours: a palette's name, or up to 8 colours as names or #rrggbb, separated by commas",
     "#c0392b,#2980b9,#27ae60"},
    {"--min-length", "N", "WordCutBar", "words of at least N letters (1 to 10)", "4"},
    {"--case", "upper|lower|keep", "RadioBtn1 RadioBtn2 RadioBtn3", "the words in capitals, in lower case or as written",
     "lower"},
    {"--angle", "DEG", "WordAngleBar", "the angle of the turned words, 0 to 90 degrees", "45"},
    {"--fill", "", "OptimCombo", "the words fill the whole shape (\"Fill the shape\")", ""},
};

// A position means a paper only together with its series: 4 is A3 when metric and Tabloid when
// not. Several names may share one position, as Letter and ANSI-A do.
struct NamedPaper {
    const char* name;
    int position;
    bool metric;
};
const NamedPaper kPapers[] = {
    {"A6", 1, true},       {"A5", 2, true},      {"A4", 3, true},      {"A3", 4, true},      {"A2", 5, true},
    {"A1", 6, true},       {"A0", 7, true},      {"2A0", 8, true},     {"QuarterA", 1, false}, {"HalfA", 2, false},
    {"Letter", 3, false},  {"ANSI-A", 3, false}, {"Tabloid", 4, false}, {"Ledger", 4, false}, {"ANSI-B", 4, false},
    {"ANSI-C", 5, false},  {"ANSI-D", 6, false}, {"ANSI-E", 7, false}, {"DoubleE", 8, false},
};

// The colours of --colours or --background; nullopt when one part is no colour.
std::optional<std::vector<QColor>> ColourList(const QString& text)
{
    // An empty part is no colour, so "red,,navy" and an empty text both give nullopt, and a
    // returned list holds at least one colour.
    std::vector<QColor> colours;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QColor c = QColor::fromString(part.trimmed());
        if (!c.isValid())
            return std::nullopt;
        colours.push_back(c);
    }
    return colours;
}

// Packs the colour with red in the lowest byte and blue in the third, the reverse of #rrggbb:
// #102030 becomes 0x302010.
std::uint32_t TColorOf(const QColor& c)
{
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

// Sets a control as the user would in the window: its change handler runs.
bool Set(Session& s, Ctl id, int value, QString* error)
{
    // When the value is refused, the handler does not run and the caller gets the error.
    if (!SetControlFromText(s.form, QString::fromLatin1(ControlInfo(id).name), QString::number(value), error))
        return false;
    RunControlHandler(s, id);
    return true;
}

// Returns the position of the font in FontsCombo, ignoring case, or -1 when neither the list nor
// the system has it. It may lengthen the session's font lists on the way.
int FontIndex(Session& s, const QString& name)
{
    const QStringList fonts = s.form.items(Ctl::FontsCombo);
    for (int i = 0; i < fonts.size(); ++i)
        if (fonts[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // a family of the system the program's list leaves out: offered at the end of both lists,
    // so the fonts before it keep their indexes
    for (const QString& family : QFontDatabase::families()) {
        if (family.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (Ctl list : {Ctl::FontsCombo, Ctl::FontsSelBox}) {
            QStringList items = s.form.items(list);
            items.append(family);
            s.form.setItems(list, items);
            // The limits grow with the lists so that the new index is in range. With 40 fonts in
            // FontsCombo the family lands at index 40, which becomes the maximum and is the value
            // returned below.
            s.form.setMaximum(list, int(items.size()) - 1);
        }
        s.form.setMaximum(Ctl::FontBar, int(s.form.items(Ctl::FontsSelBox).size()));
        return int(fonts.size());
    }
    return -1;
}

// Takes the value as a palette name first and as a list of colours only when no palette matches,
// so a palette named like a colour wins. The palette's name must match exactly, including case.
bool ApplyColours(Session& s, const QString& value, QString* error)
{
    const int palette = int(s.form.items(Ctl::GifColorCombo).indexOf(value));
    if (palette >= 0) {
        return Set(s, Ctl::GifColorCombo, palette, error) && Set(s, Ctl::SWDefault, 1, error);
    }
    const auto colours = ColourList(value);
    if (!colours || colours->empty() || colours->size() > 8) {
        *error = QStringLiteral("--colours needs a palette's name or 1 to 8 colours (red,#2980b9), not \"%1\"").arg(value);
        return false;
    }
    const int n = int(colours->size());
    if (!Set(s, Ctl::SWCustom, 1, error) || !Set(s, Ctl::CustomBar, n, error))
        return false;
    for (int k = 1; k <= n; ++k) {
        std::uint32_t c = TColorOf((*colours)[size_t(k - 1)]);
        if (c == 0xFFFFFF)
            c = 0xFEFEFE; // white is the ground of a custom palette: it would be skipped
        // Slots count from 1, so the first colour goes to CustomColors[1] and slot 0 is left
        // alone. ApplyCustomColors comes after the loop because it must find all the colours in
        // place.
        s.colours.CustomColors[size_t(k)] = c;
    }
    ApplyCustomColors(ColourPanelOf(s));
    return true;
}

} // namespace

const std::vector<PlainOption>& PlainOptions() { return kOptions; }

// Gives the number as asked for, before ApplyPlainOptions lowers it to what the text has. When
// --words is repeated the last one counts, as it does when applying: 50 then 80 gives 80.
std::optional<int> WordsAskedFor(const CliOptions& o)
{
    std::optional<int> words;
    for (const auto& [name, value] : o.plain)
        if (name == QLatin1String("--words"))
            words = value.toInt();
    return words;
}

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not delete it.
const PlainOption* PlainOptionNamed(const QString& name)
{
    for (const PlainOption& o : kOptions)
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

QStringList PlainOptionsOf(const QString& controlName)
{
    QStringList names;
    for (const PlainOption& o : kOptions)
        if (QString::fromLatin1(o.controls).split(QLatin1Char(' ')).contains(controlName))
            names << QLatin1String(o.name);
    return names;
}

// Spaces and case do not matter, and the hyphen may be left out: "ansi c" is reduced to "ansic"
// and matches ANSI-C on the second comparison, which strips the hyphen from the known name.
std::optional<CanvasPaper> CanvasPaperByName(const QString& name, QString* error)
{
    QString wanted = name;
    wanted.remove(QLatin1Char(' '));
    for (const NamedPaper& p : kPapers) {
        QString known = QLatin1String(p.name);
        if (wanted.compare(known, Qt::CaseInsensitive) == 0 || wanted.compare(known.remove(QLatin1Char('-')), Qt::CaseInsensitive) == 0)
            return CanvasPaper{p.position, p.metric};
    }
    if (wanted.compare(QLatin1String("Legal"), Qt::CaseInsensitive) == 0)
        *error = QStringLiteral("--paper Legal (8.5 x 14 in) is no canvas of the program; Letter (8.5 x 11 in) is the nearest");
    else
        *error = QStringLiteral("--paper needs A6..A0, 2A0, QuarterA, HalfA, Letter, Tabloid, ANSI-C, ANSI-D, ANSI-E or DoubleE, not \"%1\"")
                     .arg(name);
    return std::nullopt;
}

// Tests a value without a session. For --colours it only demands something that is not blank,
// because palette names are known to the session; ApplyColours reports the rest.
bool CheckPlainOption(const PlainOption& option, const QString& value, QString* error)
{
    const QString name = QLatin1String(option.name);
    auto whole = [&](int low, int high) {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (ok && n >= low && n <= high)
            return true;
        *error = QStringLiteral("%1 needs a whole number from %2 to %3, not \"%4\"").arg(name).arg(low).arg(high).arg(value);
        return false;
    };
    if (name == QLatin1String("--words"))
        return whole(1, 1000000);
    if (name == QLatin1String("--min-length"))
        return whole(1, 10);
    if (name == QLatin1String("--angle"))
        return whole(0, 90);
    if (name == QLatin1String("--paper"))
        return CanvasPaperByName(value, error).has_value();
    if (name == QLatin1String("--case")) {
        if (value == QLatin1String("upper") || value == QLatin1String("lower") || value == QLatin1String("keep"))
            return true;
        *error = QStringLiteral("--case needs upper, lower or keep, not \"%1\"").arg(value);
        return false;
    }
    if (name == QLatin1String("--background") && !ColourList(value).has_value()) {
        *error = QStringLiteral("--background needs a colour name or #rrggbb, not \"%1\"").arg(value);
        return false;
    }
    if ((name == QLatin1String("--background") || name == QLatin1String("--font") || name == QLatin1String("--colours"))
        && value.trimmed().isEmpty()) {
        *error = name + QStringLiteral(" needs a value");
        return false;
    }
    return true;
}

// Stops at the first option that fails and leaves the settings made before it in place. A later
// option overrides an earlier one on the same control, so --portrait followed by --landscape ends
// as landscape.
bool ApplyPlainOptions(Session& s, const CliOptions& o, QString* error)
{
    for (const auto& [name, value] : o.plain) {
        if (name == QLatin1String("--words")) {
            // at most the words the text has (the bar's limit); the run says how many it took
            if (!Set(s, Ctl::AmountBar, std::min(value.toInt(), s.form.maximum(Ctl::AmountBar)), error))
                return false;
        } else if (name == QLatin1String("--paper")) {
            // The dereference needs a name that CheckPlainOption has accepted. The series is set
            // before the position because the position is read within it: A3 sets SWDataType to 1
            // and then CanvasSizeBar to 4.
            const CanvasPaper paper = *CanvasPaperByName(value, error);
            if (!Set(s, Ctl::SWDataType, paper.metric ? 1 : 0, error) || !Set(s, Ctl::CanvasSizeBar, paper.position, error))
                return false;
        } else if (name == QLatin1String("--portrait") || name == QLatin1String("--landscape")) {
            if (!Set(s, Ctl::CBRotate, name == QLatin1String("--portrait") ? 1 : 0, error))
                return false;
        } else if (name == QLatin1String("--font")) {
            const int index = FontIndex(s, value.trimmed());
            if (index < 0) {
                *error = QStringLiteral("no font named \"%1\"; the fonts are: %2")
                             .arg(value, s.form.items(Ctl::FontsCombo).join(QStringLiteral(", ")));
                return false;
            }
            if (!Set(s, Ctl::FontsCombo, index, error))
                return false;
        } else if (name == QLatin1String("--background")) {
            const int colour = int(TColorOf(ColourList(value)->front()));
            // These five controls hold the same background colour and must change together. The
            // values are written directly, so no change handler runs here.
            for (Ctl c : {Ctl::BackPanel, Ctl::Panel11, Ctl::Panel12, Ctl::SchemePanel, Ctl::Panel5})
                s.form.setValue(c, colour);
        } else if (name == QLatin1String("--colours")) {
            if (!ApplyColours(s, value.trimmed(), error))
                return false;
        } else if (name == QLatin1String("--min-length")) {
            if (!Set(s, Ctl::WordCutBar, value.toInt(), error))
                return false;
        } else if (name == QLatin1String("--case")) {
            // The buttons do not follow the order of the option's words: keep is the second button
            // and lower the third.
            const Ctl button = value == QLatin1String("upper") ? Ctl::RadioBtn1
                               : value == QLatin1String("keep") ? Ctl::RadioBtn2
                                                                 : Ctl::RadioBtn3;
            if (!Set(s, button, 1, error))
                return false;
        } else if (name == QLatin1String("--angle")) {
            if (!Set(s, Ctl::WordAngleBar, value.toInt(), error))
                return false;
        } else if (name == QLatin1String("--fill")) {
            if (!Set(s, Ctl::OptimCombo, 3, error))
                return false;
        }
    }
    return true;
}
