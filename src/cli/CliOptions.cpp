#include "CliOptions.h"

#include "animation/VideoRecording.h"
#include "output/PictureExport.h"

#include <QFileInfo>
#include <QRegularExpression>

QString CliUsage()
{
    return QStringLiteral(
        "usage:\n"
        "  verbolith-cli analyse TEXT [--project P.mpr] [--set Control=Value]... [--seed N] [--log]\n"
        "  verbolith-cli make TEXT -o OUT.(png|jpg|jpeg|bmp|svg|pdf|emf) [--vector-svg] [--save-raw F.dat]\n"
        "                [--project P.mpr] [--set Control=Value]... [--seed N] [--log]\n"
        "  verbolith-cli layout TEXT [--project P.mpr] [--set Control=Value]... [--seed N] --json\n"
        "  verbolith-cli video TEXT -o OUT.(mp4|avi|mov|flv) [--effect N] [--project P.mpr] [--set Control=Value]...\n"
        "                [--seed N] [--log]\n"
        "  verbolith-cli morph FILE1 FILE2 [FILE...] -o OUT.(mp4|avi|mov|flv) [--mask NAME] [--project P.mpr]\n"
        "                [--set Control=Value]... [--seed N] [--log]\n"
        "  verbolith-cli grow TEXT -o OUT.(png|jpg|jpeg|bmp|mp4|avi|mov|flv) [--words N] [--project P.mpr] [--set Control=Value]...\n"
        "                [--seed N] [--log]\n"
        "  verbolith-cli redraw [TEXT] --project P.mpr --raw F.dat -o OUT.(png|jpg|jpeg|bmp|svg) [--log]\n"
        "  verbolith-cli print TEXT --to-pdf OUT.pdf [--pages AxD] [--paper A4] [--portrait] [--center] [--scale N]\n"
        "                [--project P.mpr] [--set Control=Value]... [--seed N] [--log]\n"
        "  verbolith-cli print [TEXT] --project P.mpr --raw F.dat --to-pdf OUT.pdf [--pages AxD] ...\n"
        "  verbolith-cli supersize FILE [--no-exclusion-chars] [--set Control=Value]...\n"
        "Every command starts as the window does when it is first shown (the default project, the\n"
        "settings and the current text); --project P.mpr is the base of the run and every other\n"
        "option overrides it, whatever their order: the text, then the masks, the palette, the\n"
        "exclusion list and the --set overrides in the order given. --save-project P.mpr writes the\n"
        "run's controls.\n"
        "Except for morph, TEXT may be replaced by --sources FILE1 FILE2 [FILE...] (2 to 8 texts): the\n"
        "run takes the words of each text (Amount words from each) and gives each text a colour of\n"
        "its own; the texts go to the top of the recent text files, as opening them in the window does.\n"
        "--exclusions FILE leaves out the words listed in FILE (one a line) and becomes the first of\n"
        "the recent exclusion lists; a language code in place of FILE (en, nl, de, fr, zh ...) takes\n"
        "the program's list of that language's common words.\n"
        "TEXT is a .txt, .rtf, .xls or .xlsx file, or a web page as an http:// or https:// address.\n"
        "make writes the picture by the extension of OUT (an .svg carries the picture); with\n"
        "--vector-svg it writes the words as SVG text instead (OUT ends in .svg). An OUT ending in\n"
        ".pdf or .emf gets a PDF document or an enhanced metafile in which every word stays text.\n"
        "--save-raw F.dat also writes the exact layout of the run (enciphered with the setting\n"
        "RawLayoutPassphrase).\n"
        "redraw builds the canvas of the project P and draws the words of the layout F.dat on it\n"
        "again, without a new placement: the same words, places and colours as the run that saved\n"
        "it. A layout of another canvas size or passphrase is refused with the program's warning.\n"
        "video makes the word cloud at the video size and records its animation (effect N of the\n"
        "effect list, 0 for a random one) with the codec of OUT's extension: H.264 (.mp4), Xvid\n"
        "(.avi), Apple ProRes (.mov) or Flash screen video (.flv).\n"
        "grow places the ranked words one by one as the Interactive tab's automatic mode does (each\n"
        "at the first free place, at a random size up to the start font size), N words at most\n"
        "(default: the limit of placed words), and writes the grown picture, or with a video\n"
        "extension a video of the words flying in (made at the video size).\n"
        "morph records one cycle over the texts at the video size, 100 frames a second: the first\n"
        "text turns into the second, the second into the third, and so on (with --set CBLoopPoems=1\n"
        "the last turns into the first as well); --mask NAME lets the characters fill a shape.\n"
        "print makes the word cloud (or draws the layout F.dat on the canvas of P) and prints it on\n"
        "sheets of a PDF printer (A4, or --paper A3, A5, B4, B5, Letter, Legal or Tabloid): A pages\n"
        "across and D down (1 to 20 each, default 1x1), column by column, top to bottom; the words\n"
        "stay text. Landscape unless --portrait; when A and D differ the sheets turn to suit the\n"
        "tiles (more across than down: portrait). The picture fills the pages, or with --center\n"
        "stands in their middle, at --scale N percent (10..100).\n"
        "supersize counts the words of a text file of any size and writes FILE's frequency file beside\n"
        "it (book.txt gives book_Freq.txt): one line \"word: count\" per distinct word, in lower case,\n"
        "in alphabetical order; it prints the number of distinct words. The exclusion characters (and\n"
        "apostrophes) are deleted from the text first, unless --no-exclusion-chars is given.\n"
        "Options: --palette NAME picks a colour palette by name.\n"
        "Masks (make and layout): --mask NAME|FILE chooses a listed mask (\"m_Heart\" or \"Heart\") or\n"
        "loads a picture as the mask; --picture FILE opens a colour picture (its transparency becomes\n"
        "the mask; --set CBAsMask=1 takes its dark parts); --psd FILE opens a two-layer Photoshop mask.\n"
        "Controls take their names from the program's controls: checks and switches as 0/1,\n"
        "bars as positions, lists as indexes, colours as decimal BGR values, texts as strings.\n");
}

std::optional<VectorFile> VectorFileOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return VectorFile::Pdf;
    if (suffix == QLatin1String("emf"))
        return VectorFile::Emf;
    return std::nullopt;
}

namespace {
// A whole number of an option in [low, high]; nullopt with `message` as the error otherwise.
std::optional<int> WholeNumber(const QString& text, int low, int high, const QString& message, QString* error)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok && n >= low && n <= high)
        return n;
    *error = message;
    return std::nullopt;
}
} // namespace

std::optional<CliOptions> ParseCliOptions(const QStringList& args, QString* error)
{
    CliOptions o;
    if (args.isEmpty()) {
        *error = QStringLiteral("no command given");
        return std::nullopt;
    }
    o.command = args[0];
    if (o.command != QLatin1String("analyse") && o.command != QLatin1String("make") && o.command != QLatin1String("layout")
        && o.command != QLatin1String("video") && o.command != QLatin1String("grow") && o.command != QLatin1String("morph")
        && o.command != QLatin1String("redraw") && o.command != QLatin1String("print")
        && o.command != QLatin1String("supersize")) {
        *error = QStringLiteral("unknown command: ") + o.command;
        return std::nullopt;
    }
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&](QString* into) {
            if (i + 1 >= args.size()) {
                *error = a + QStringLiteral(" needs a value");
                return false;
            }
            *into = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
            if (!next(&o.output)) return std::nullopt;
        } else if (a == QLatin1String("--palette")) {
            if (!next(&o.palette)) return std::nullopt;
        } else if (a == QLatin1String("--project")) {
            if (!next(&o.project)) return std::nullopt;
        } else if (a == QLatin1String("--save-project")) {
            if (!next(&o.saveProject)) return std::nullopt;
        } else if (a == QLatin1String("--save-raw")) {
            if (!next(&o.saveRaw)) return std::nullopt;
        } else if (a == QLatin1String("--raw")) {
            if (!next(&o.raw)) return std::nullopt;
        } else if (a == QLatin1String("--set")) {
            if (!next(&v)) return std::nullopt;
            const qsizetype eq = v.indexOf(QLatin1Char('='));
            if (eq <= 0) {
                *error = QStringLiteral("--set needs Control=Value, got: ") + v;
                return std::nullopt;
            }
            o.sets.emplace_back(v.left(eq), v.mid(eq + 1));
        } else if (a == QLatin1String("--seed")) {
            if (!next(&v)) return std::nullopt;
            bool ok = false;
            const qulonglong n = v.toULongLong(&ok);
            if (!ok || n > 0xFFFFFFFFULL) {
                *error = QStringLiteral("--seed needs a whole number from 0 to 4294967295");
                return std::nullopt;
            }
            o.seed = static_cast<quint32>(n);
        } else if (a == QLatin1String("--effect")) {
            if (!next(&v) || !(o.effect = WholeNumber(v, 0, 71, QStringLiteral("--effect needs a number from 0 (random) to 71"), error)))
                return std::nullopt;
        } else if (a == QLatin1String("--words")) {
            if (!next(&v) || !(o.words = WholeNumber(v, 1, 100000, QStringLiteral("--words needs a number from 1 to 100000"), error)))
                return std::nullopt;
        } else if (a == QLatin1String("--to-pdf")) {
            if (!next(&o.toPdf)) return std::nullopt;
        } else if (a == QLatin1String("--pages")) {
            if (!next(&v)) return std::nullopt;
            static const QRegularExpression pages(QStringLiteral("^(\\d{1,2})[xX](\\d{1,2})$"));
            const QRegularExpressionMatch m = pages.match(v);
            const int across = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int down = m.hasMatch() ? m.captured(2).toInt() : 0;
            if (across < 1 || across > 20 || down < 1 || down > 20) {
                *error = QStringLiteral("--pages needs AxD, pages across and down from 1 to 20 (2x3)");
                return std::nullopt;
            }
            o.pagesAcross = across;
            o.pagesDown = down;
        } else if (a == QLatin1String("--scale")) {
            if (!next(&v) || !(o.scale = WholeNumber(v, 10, 100, QStringLiteral("--scale needs a percentage from 10 to 100"), error)))
                return std::nullopt;
        } else if (a == QLatin1String("--paper")) {
            if (!next(&v))
                return std::nullopt;
            const std::optional<QPageSize::PageSizeId> paper = PaperByName(v);
            if (!paper) {
                *error = QStringLiteral("--paper needs one of A3, A4, A5, B4, B5, Letter, Legal, Tabloid");
                return std::nullopt;
            }
            o.paper = *paper;
        } else if (a == QLatin1String("--portrait")) {
            o.portrait = true;
        } else if (a == QLatin1String("--center")) {
            o.center = true;
        } else if (a == QLatin1String("--mask")) {
            if (!next(&o.mask)) return std::nullopt;
        } else if (a == QLatin1String("--picture")) {
            if (!next(&o.picture)) return std::nullopt;
        } else if (a == QLatin1String("--psd")) {
            if (!next(&o.psd)) return std::nullopt;
        } else if (a == QLatin1String("--exclusions")) {
            if (!next(&o.exclusions)) return std::nullopt;
        } else if (a == QLatin1String("--sources")) {
            // every following argument up to the next option
            while (i + 1 < args.size() && !(args[i + 1].startsWith(QLatin1Char('-')) && args[i + 1].size() > 1))
                o.sources.append(args[++i]);
            if (o.sources.size() < 2 || o.sources.size() > 8) {
                *error = QStringLiteral("--sources needs 2 to 8 text files");
                return std::nullopt;
            }
        } else if (a == QLatin1String("--log")) {
            o.log = true;
        } else if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a == QLatin1String("--vector-svg")) {
            o.vectorSvg = true;
        } else if (a == QLatin1String("--no-exclusion-chars")) {
            o.noExclusionChars = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            *error = QStringLiteral("unknown option: ") + a;
            return std::nullopt;
        } else if (o.command == QLatin1String("morph")) {
            o.files.append(a);
            if (o.input.isEmpty())
                o.input = a;
        } else if (o.input.isEmpty()) {
            o.input = a;
        } else {
            *error = QStringLiteral("more than one text given: ") + a;
            return std::nullopt;
        }
    }
    const bool redraw = o.command == QLatin1String("redraw");
    const bool print = o.command == QLatin1String("print");
    const bool printOptions = !o.toPdf.isEmpty() || o.pagesAcross != 1 || o.pagesDown != 1 || o.portrait || o.center || o.scale
                              || o.paper != QPageSize::A4;
    if (printOptions && !print) {
        *error = QStringLiteral("--to-pdf, --pages, --paper, --portrait, --center and --scale belong to print");
        return std::nullopt;
    }
    if (print) {
        if (o.toPdf.isEmpty() || QFileInfo(o.toPdf).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
            *error = QStringLiteral("print needs --to-pdf OUT.pdf");
            return std::nullopt;
        }
        if (!o.output.isEmpty()) {
            *error = QStringLiteral("print writes to --to-pdf OUT.pdf, not -o");
            return std::nullopt;
        }
        if (!o.raw.isEmpty() && o.project.isEmpty()) {
            *error = QStringLiteral("print --raw F.dat needs --project P.mpr");
            return std::nullopt;
        }
    }
    if (o.noExclusionChars && o.command != QLatin1String("supersize")) {
        *error = QStringLiteral("--no-exclusion-chars belongs to supersize");
        return std::nullopt;
    }
    if (o.command == QLatin1String("supersize")) {
        if (o.input.isEmpty()) {
            *error = QStringLiteral("supersize needs the text file to convert");
            return std::nullopt;
        }
        if (!o.sources.isEmpty() || !o.output.isEmpty() || !o.project.isEmpty() || !o.exclusions.isEmpty()
            || !o.mask.isEmpty() || !o.picture.isEmpty() || !o.psd.isEmpty() || !o.palette.isEmpty() || !o.saveProject.isEmpty()) {
            *error = QStringLiteral("supersize takes FILE, --no-exclusion-chars and --set only");
            return std::nullopt;
        }
        return o;
    }
    if (!o.saveRaw.isEmpty() && o.command != QLatin1String("make")) {
        *error = QStringLiteral("--save-raw belongs to make");
        return std::nullopt;
    }
    if (!o.raw.isEmpty() && !redraw && !print) {
        *error = QStringLiteral("--raw belongs to redraw and print");
        return std::nullopt;
    }
    if (redraw && (o.project.isEmpty() || o.raw.isEmpty() || o.output.isEmpty())) {
        *error = QStringLiteral("redraw needs --project P.mpr, --raw F.dat and -o OUT");
        return std::nullopt;
    }
    if (!o.sources.isEmpty()) {
        if (o.command == QLatin1String("morph")) {
            *error = QStringLiteral("--sources does not belong to morph (give the texts to morph instead)");
            return std::nullopt;
        }
        if (!o.input.isEmpty()) {
            *error = QStringLiteral("give either TEXT or --sources, not both");
            return std::nullopt;
        }
        o.input = o.sources.first();
    }
    if (o.input.isEmpty() && !redraw && !(print && !o.raw.isEmpty())) {
        *error = QStringLiteral("no text given");
        return std::nullopt;
    }
    if ((o.command == QLatin1String("make") || o.command == QLatin1String("grow")) && o.output.isEmpty()) {
        *error = o.command + QStringLiteral(" needs -o OUT");
        return std::nullopt;
    }
    if (o.command == QLatin1String("video") || o.command == QLatin1String("morph")) {
        if (o.output.isEmpty()) {
            *error = o.command + QStringLiteral(" needs -o OUT");
            return std::nullopt;
        }
        if (VideoCodecOfExtension(QLatin1Char('.') + QFileInfo(o.output).suffix()) < 0) {
            *error = QStringLiteral("cannot write .%1 videos (mp4, avi, mov, flv)").arg(QFileInfo(o.output).suffix());
            return std::nullopt;
        }
        return o;
    }
    if (print)
        return o;
    const auto format = PictureFormatForFile(o.output);
    const bool video = VideoCodecOfExtension(QLatin1Char('.') + QFileInfo(o.output).suffix()) >= 0;
    if (o.command == QLatin1String("grow") && !video && (!format || format == PictureFormat::Svg)) {
        *error = QStringLiteral("grow writes .png, .jpg, .jpeg or .bmp pictures, or .mp4, .avi, .mov or .flv videos");
        return std::nullopt;
    }
    if (o.command == QLatin1String("make") && !format && !VectorFileOf(o.output)) {
        *error = QStringLiteral("cannot write .%1 pictures (png, jpg, jpeg, bmp, svg, pdf, emf)").arg(QFileInfo(o.output).suffix());
        return std::nullopt;
    }
    if (redraw && !format) {
        *error = QStringLiteral("cannot write .%1 pictures (png, jpg, jpeg, bmp, svg)").arg(QFileInfo(o.output).suffix());
        return std::nullopt;
    }
    if (o.vectorSvg && (o.command != QLatin1String("make") || format != PictureFormat::Svg)) {
        *error = QStringLiteral("--vector-svg belongs to make -o OUT.svg");
        return std::nullopt;
    }
    return o;
}

std::optional<QPageSize::PageSizeId> PaperByName(const QString& name)
{
    static const std::pair<const char*, QPageSize::PageSizeId> papers[] = {
        {"A3", QPageSize::A3},     {"A4", QPageSize::A4},       {"A5", QPageSize::A5},     {"B4", QPageSize::B4},
        {"B5", QPageSize::B5},     {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}, {"Tabloid", QPageSize::Tabloid}};
    for (const auto& [paperName, id] : papers)
        if (name.compare(QLatin1String(paperName), Qt::CaseInsensitive) == 0)
            return id;
    return std::nullopt;
}
