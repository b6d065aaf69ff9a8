/*
 * Builds the texts verbolith-cli prints about itself from one constant table of commands, and
 * answers whether a name is a command. Find looks a name up in the table, Synopsis and
 * PlainOptionLines turn rows into text, and CliUsage and CommandHelp join those pieces. The
 * command line parser asks IsCliCommand before it reads any option, so a row in the table is what
 * makes a command known. The lines about plain options come from PlainOptions(), so a new plain
 * option shows up in the help without a change here.
 */
#include "CliHelp.h"

#include "PlainOptions.h"

#include <iterator>

namespace {

// One row of the table. A %1 in the synopsis stands for kCommon and also makes CommandHelp list
// the plain options, so a command that does not take them leaves it out, as redraw and supersize
// do. The strings are read as Latin-1: a character beyond ASCII, written in UTF-8, would come out
// garbled.
struct Command {
    const char* name;
    // Synopsis puts the program name before the first line only, so a second form of the usage, as
    // print has, spells out verbolith-cli itself.
    const char* synopsis;
    const char* text;
    // A whole command line with the program name, printed as it stands.
    const char* example;
};

const char kCommon[] = "[--project P.mpr] [plain options] [--set Control=Value]... [--seed N] [--log]";

// The order of the rows is the order of the usage and of CliCommands. The limits and extensions
// told here are enforced in ParseCliOptions, for instance 1 to 20 pages or 10 to 100 percent, so
// both places have to change together.
const Command kCommands[] = {
    {"analyse", "analyse TEXT %1",
     "Prints the ranked words of TEXT, one \"frequency<TAB>word\" line per rank, highest first.",
     "verbolith-cli analyse book.txt --words 20 --min-length 4"},
    {"make", "make TEXT -o OUT.(png|jpg|jpeg|bmp|svg|pdf|emf) [--vector-svg] [--save-raw F.dat] [--save-project P.mpr]\n"
             "         [--mask NAME|FILE] [--picture FILE] [--psd FILE] [--palette NAME] [--exclusions FILE|LANG] %1",
     "Makes the word cloud of TEXT and writes it in the format of OUT's extension. .pdf and .emf keep every\n"
     "word as text; --vector-svg writes an .svg of the words as text. --save-raw also writes the exact layout\n"
     "(enciphered with the setting RawLayoutPassphrase); --save-project writes the run's controls.\n"
     "--mask chooses a listed mask (Heart or m_Heart) or loads a picture as the mask; --picture opens a colour\n"
     "picture (its transparency becomes the mask); --psd opens a two-layer Photoshop mask.",
     "verbolith-cli make book.txt -o cloud.png --words 200 --paper A3 --font \"DejaVu Sans\" --background navy"},
    {"layout", "layout TEXT --json %1", "Prints the placed words (position, colour, font, size, angle) as JSON.",
     "verbolith-cli layout book.txt --json --seed 1"},
    {"video",
     "video TEXT -o OUT.(mp4|avi|mov|flv|webm|gif) [--codec web] [--effect N] %1",
     "Makes the word cloud at the video size (1600 x 900 by default) and records its animation: effect N of the\n"
     "effect list (0, the default, a random one), with the codec of OUT's extension: H.264 in RGB (.mp4),\n"
     "Xvid (.avi), Apple ProRes (.mov), Flash screen video (.flv), VP9 (.webm) or an animated GIF (.gif).\n"
     "--codec web writes an .mp4 that plays everywhere (H.264 4:2:0, ready for streaming).",
     "verbolith-cli video book.txt -o cloud.mp4 --codec web --effect 3"},
    {"grow", "grow TEXT -o OUT.(png|jpg|jpeg|bmp|mp4|avi|mov|flv|webm|gif) [--codec web] [--words N] %1",
     "Places the ranked words one by one, as the Interactive tab's automatic mode does, N words at most (default:\n"
     "the limit of placed words), and writes the grown picture, or with a video extension a video of the words\n"
     "flying in (made at the video size). Here --words counts the words that grow.",
     "verbolith-cli grow book.txt -o grow.gif --words 40"},
    {"morph", "morph FILE1 FILE2 [FILE...] -o OUT.(mp4|avi|mov|flv|webm|gif) [--codec web] [--mask NAME] %1",
     "Records one cycle of text morphing at the video size, 100 frames a second: the first text turns into the\n"
     "second, and so on (--set CBLoopPoems=1: the last into the first as well); --mask lets the characters\n"
     "fill a shape.",
     "verbolith-cli morph a.txt b.txt -o morph.webm"},
    {"redraw", "redraw [TEXT] --project P.mpr --raw F.dat -o OUT.(png|jpg|jpeg|bmp|svg) [--picture FILE] [--set Control=Value]...\n"
               "         [--log]",
     "Draws a saved layout again on the canvas of the project, without a new placement. A layout made with the\n"
     "colours of a picture needs that picture (--picture FILE): the canvas has its proportions.",
     "verbolith-cli redraw --project p.mpr --raw p.dat -o again.png"},
    {"print", "print TEXT --to-pdf OUT.pdf [--pages AxD] [--paper A4] [--portrait] [--center] [--scale N] %1\n"
              "verbolith-cli print [TEXT] --project P.mpr --raw F.dat --to-pdf OUT.pdf [--pages AxD] ...",
     "Prints the word cloud (or a saved layout) on sheets of a PDF printer: A pages across and D down (1 to 20\n"
     "each), column by column. Here --paper (A3, A4, A5, B4, B5, Letter, Legal, Tabloid) and --portrait are the\n"
     "sheets'; the sheets are landscape unless --portrait. --center puts the picture in the middle of the pages,\n"
     "--scale N prints it at N percent (10..100).",
     "verbolith-cli print book.txt --to-pdf poster.pdf --pages 2x2 --paper A4"},
    {"supersize", "supersize FILE [--no-exclusion-chars] [--set Control=Value]...",
     "Counts the words of a text file of any size and writes FILE's frequency file beside it (book.txt gives\n"
     "book_Freq.txt); prints the number of distinct words.",
     "verbolith-cli supersize huge.txt"},
    {"controls", "controls [--json]",
     "Lists every control: its name, kind, range, default, the caption the window shows in the current language,\n"
     "its project key and the plain option that sets it. --set takes these names.",
     "verbolith-cli controls --json"},
    {"help", "help [COMMAND]", "Shows the usage, or one command's options with an example.", "verbolith-cli help make"},
};

// Compares exactly, case included: make is found, Make is not. The pointer goes into the constant
// table and so stays valid for the whole run; null means there is no such command.
const Command* Find(const QString& name)
{
    for (const Command& c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QString Synopsis(const Command& c)
{
    const QString text = QStringLiteral("verbolith-cli ") + QLatin1String(c.synopsis);
    // The test comes first because QString::arg prints a warning when the text has no place
    // marker, as with the synopsis of controls.
    return text.contains(QLatin1String("%1")) ? text.arg(QLatin1String(kCommon)) : text;
}

// The plain options of a command: print's --paper and --portrait are its sheets', grow's
// --words the words that grow.
QString PlainOptionLines(const QString& command = QString())
{
    QString text;
    for (const PlainOption& o : PlainOptions()) {
        const QLatin1String name(o.name);
        // ParseCliOptions keeps the same three names away from the plain options when the command
        // is print; the two lists have to agree, or the help would show a meaning the parser does
        // not apply.
        if (command == QLatin1String("print") && (name == QLatin1String("--paper") || name == QLatin1String("--portrait")
                                                  || name == QLatin1String("--landscape")))
            continue;
        if (command == QLatin1String("grow") && name == QLatin1String("--words"))
            continue;
        QString option = QLatin1String(o.name);
        // An empty value text marks a switch, which is shown by its name alone.
        if (*o.value)
            option += QLatin1Char(' ') + QLatin1String(o.value);
        // The option is padded on the right to 22 characters so that the help texts line up; a
        // longer one pushes its own line out. The second call fills %2 and %3 in one pass, so a
        // percent sign and digit inside a help text stay as they are.
        text += QStringLiteral("  %1  %2 (%3)\n").arg(option, -22).arg(QLatin1String(o.help), QLatin1String(o.controls));
    }
    return text;
}

} // namespace

QStringList CliCommands()
{
    QStringList names;
    for (const Command& c : kCommands)
        names << QLatin1String(c.name);
    return names;
}

bool IsCliCommand(const QString& name) { return Find(name) != nullptr; }

QString CliUsage()
{
    QString text = QStringLiteral("usage:\n");
    // Continuation lines get the same two spaces as the first, so print's second form stands right
    // under its first.
    for (const Command& c : kCommands)
        text += QStringLiteral("  ") + Synopsis(c).replace(QLatin1Char('\n'), QStringLiteral("\n  ")) + QLatin1Char('\n');
    // --version has no row in the table, so IsCliCommand does not know it and its usage line is
    // written out here.
    text += QStringLiteral(
        "  verbolith-cli --version\n"
        "Every command starts as the window does when it is first shown; --project P.mpr is the base of the run\n"
        "and every other option overrides it. TEXT is a .txt, .rtf, .xls or .xlsx file or an http(s):// address;\n"
        "except for morph, --sources FILE1 FILE2 [FILE...] (2 to 8 texts) takes its place.\n"
        "Plain options:\n");
    text += PlainOptionLines();
    text += QStringLiteral(
        "--set Control=Value sets any control by its name (verbolith-cli controls lists them) and wins over the\n"
        "plain options. verbolith-cli help COMMAND shows one command's options with an example.\n");
    return text;
}

QString CommandHelp(const QString& command)
{
    const Command* c = Find(command);
    if (!c)
        return QString();
    QString text = QStringLiteral("usage:\n  ") + Synopsis(*c).replace(QLatin1Char('\n'), QStringLiteral("\n  ")) + QStringLiteral("\n\n") + QLatin1String(c->text) + QLatin1Char('\n');
    // Tests the raw synopsis, since the text from Synopsis has its %1 already replaced.
    if (QLatin1String(c->synopsis).contains(QLatin1String("%1"))) {
        text += QStringLiteral("\nPlain options (each sets the controls named; --set wins over them):\n")
                + PlainOptionLines(command);
        text += QStringLiteral(
            "Also: --sources FILE1 FILE2 [FILE...] in place of TEXT (not for morph); --exclusions FILE leaves out\n"
            "the words listed in FILE, or with a language code (en, nl, de, fr, zh ...) the program's list of that\n"
            "language's common words; --palette NAME, --seed N (a reproducible run), --log (the activity log).\n");
    }
    text += QStringLiteral("\nExample:\n  ") + QLatin1String(c->example) + QLatin1Char('\n');
    return text;
}

QString CliVersion()
{
    // The two literals are joined when compiled, so VERBOLITH_VERSION has to be a quoted string.
    return QStringLiteral("verbolith-cli " VERBOLITH_VERSION);
}

QString ErrorLine(const QString& command, const QString& error)
{
    // An empty or misspelt command has no help of its own, so the line then points to the general
    // usage.
    const QString where = IsCliCommand(command) ? QStringLiteral("verbolith-cli help ") + command : QStringLiteral("verbolith-cli --help");
    // Both values go into one arg call, so an error that quotes what was typed, such as "unknown
    // option: --%2", is printed as given. With two chained calls that %2 would be replaced as
    // well.
    return QStringLiteral("verbolith-cli: %1; see %2").arg(error, where);
}
