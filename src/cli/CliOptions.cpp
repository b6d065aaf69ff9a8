/*
 * Turns the command line into a CliOptions, or into nullopt and one error text at the first
 * problem found. ParseCliOptions first reads the arguments into fields in a loop, then runs a
 * chain of checks that hold the fields against the command, so the options of a command can come
 * before or after its text. The order of the chain matters: supersize, video, morph and print
 * return before checks that are meant for the other commands. Output names are judged by their
 * extension, with VectorFileOf covering the formats that PictureFormatForFile is not asked for.
 */
#include "CliOptions.h"

#include "CliHelp.h"
#include "PlainOptions.h"

#include "animation/VideoRecording.h"
#include "output/PictureExport.h"

#include <QFileInfo>
#include <QRegularExpression>

// Codec 0 is the one of .mp4, and only there does web replace it; for another extension its own
// codec is kept. A negative result means the extension is not a video's. The dot is put back
// because QFileInfo::suffix leaves it out: cloud.mp4 gives mp4, looked up as .mp4.
int VideoCodecOf(const CliOptions& o)
{
    const int codec = VideoCodecOfExtension(QLatin1Char('.') + QFileInfo(o.output).suffix());
    return codec == 0 && o.codec == QLatin1String("web") ? kWebVideoCodec : codec;
}

// Ignores case, so OUT.PDF counts as a PDF. An .svg gives nullopt, because it is handled as a
// PictureFormat.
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
// The refusal of an OUT whose extension the command cannot write: a name without one is named.
QString ExtensionError(const QString& output, const char* what, const char* extensions)
{
    // The suffix is what follows the last dot: cloud.v2.txt is refused as .txt, while cloud has
    // none and gets the message that asks for an extension.
    const QString suffix = QFileInfo(output).suffix();
    if (suffix.isEmpty())
        return QStringLiteral("-o %1 has no extension: end it in one of %2").arg(output, QLatin1String(extensions));
    return QStringLiteral("cannot write .%1 %2 (%3)").arg(suffix, QLatin1String(what), QLatin1String(extensions));
}

// A whole number of an option in [low, high]; nullopt with `message` as the error otherwise.
std::optional<int> WholeNumber(const QString& text, int low, int high, const QString& message, QString* error)
{
    bool ok = false;
    // toInt reports failure for an empty text, for trailing letters as in 12a and for a number too
    // large for int, so those end in the same message as one out of range.
    const int n = text.toInt(&ok);
    if (ok && n >= low && n <= high)
        return n;
    *error = message;
    return std::nullopt;
}
} // namespace

// Expects the arguments without the program name, the command first. The error pointer is written
// through without a test, so it must not be null. A single-valued option given twice keeps its
// last value, while --set and the plain options are collected in the order given.
std::optional<CliOptions> ParseCliOptions(const QStringList& args, QString* error)
{
    CliOptions o;
    if (args.isEmpty()) {
        *error = QStringLiteral("no command given");
        return std::nullopt;
    }
    o.command = args[0];
    if (!IsCliCommand(o.command)) {
        *error = QStringLiteral("unknown command: ") + o.command;
        return std::nullopt;
    }
    if (o.command == QLatin1String("help")) {
        if (args.size() > 2 || (args.size() == 2 && !IsCliCommand(args[1]))) {
            *error = QStringLiteral("help takes one command of: ") + CliCommands().join(QStringLiteral(", "));
            return std::nullopt;
        }
        // value(1) is empty when no command follows, so an empty input here means help was asked
        // for without a command.
        o.input = args.value(1);
        return o;
    }
    if (o.command == QLatin1String("controls")) {
        for (int i = 1; i < args.size(); ++i) {
            if (args[i] != QLatin1String("--json")) {
                *error = QStringLiteral("controls takes --json only, not ") + args[i];
                return std::nullopt;
            }
            o.json = true;
        }
        return o;
    }
    // These two commands give some plain option names a meaning of their own, so the loop has to
    // know the command before it looks the names up.
    const bool growing = o.command == QLatin1String("grow");
    const bool printing = o.command == QLatin1String("print");
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value again as an option or a text. The value is taken as it stands, even when it begins
        // with a dash.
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
            // Splits at the first equals sign, so Name=a=b sets Name to a=b, and Name= gives an
            // empty value. A position of 0 would be an empty name and -1 means there is no sign;
            // both are refused.
            const qsizetype eq = v.indexOf(QLatin1Char('='));
            if (eq <= 0) {
                *error = QStringLiteral("--set needs Control=Value, got: ") + v;
                return std::nullopt;
            }
            o.sets.emplace_back(v.left(eq), v.mid(eq + 1));
        } else if (a == QLatin1String("--seed")) {
            if (!next(&v)) return std::nullopt;
            bool ok = false;
            // Read as 64 bits and then compared with the 32-bit limit, so 4294967296 is refused
            // instead of wrapping round to 0 in the cast below.
            const qulonglong n = v.toULongLong(&ok);
            if (!ok || n > 0xFFFFFFFFULL) {
                *error = QStringLiteral("--seed needs a whole number from 0 to 4294967295");
                return std::nullopt;
            }
            o.seed = static_cast<quint32>(n);
        } else if (a == QLatin1String("--effect")) {
            // The value is stored within the condition. The negation asks whether the optional
            // holds a number, not whether the number is zero, so --effect 0 is accepted. When next
            // fails, WholeNumber is not called and the error about the missing value stays.
            if (!next(&v) || !(o.effect = WholeNumber(v, 0, 71, QStringLiteral("--effect needs a number from 0 (random) to 71"), error)))
                return std::nullopt;
        } else if (growing && a == QLatin1String("--words")) {
            // Has to stand before the lookup of plain options, which would otherwise take --words
            // as a control's setting rather than the count of words that grow.
            if (!next(&v) || !(o.words = WholeNumber(v, 1, 100000, QStringLiteral("--words needs a number from 1 to 100000"), error)))
                return std::nullopt;
        } else if (a == QLatin1String("--codec")) {
            if (!next(&v))
                return std::nullopt;
            if (v != QLatin1String("web")) {
                *error = QStringLiteral("--codec takes web (H.264 that plays everywhere), not ") + v;
                return std::nullopt;
            }
            o.codec = v;
        } else if (a == QLatin1String("--to-pdf")) {
            if (!next(&o.toPdf)) return std::nullopt;
        } else if (a == QLatin1String("--pages")) {
            if (!next(&v)) return std::nullopt;
            static const QRegularExpression pages(QStringLiteral("^(\\d{1,2})[xX](\\d{1,2})$"));
            const QRegularExpressionMatch m = pages.match(v);
            // A text that does not match gives 0 for both and fails the range test together with
            // 0x5 and 21x1; 2x3 gives 2 across and 3 down.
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
        } else if (const PlainOption* plain = PlainOptionNamed(a);
                   plain && !(printing && (a == QLatin1String("--paper") || a == QLatin1String("--portrait")
                                           || a == QLatin1String("--landscape")))) {
            // A plain option with an empty value text is a switch: it consumes no further argument
            // and is stored with an empty string.
            if (*plain->value && !next(&v))
                return std::nullopt;
            if (*plain->value && !CheckPlainOption(*plain, v, error))
                return std::nullopt;
            o.plain.emplace_back(a, *plain->value ? v : QString());
        } else if (a == QLatin1String("--landscape")) {
            // With print this takes back an earlier --portrait, so the last of the two wins.
            o.portrait = false;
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
            // A lone dash counts as a file, since an option needs more than one character. A
            // second --sources adds to the same list, and the limit applies to the sum: two files
            // and then seven more make 9 and are refused.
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
            // morph keeps its texts in the order given, as that is the order they turn into one
            // another. The first also becomes the input, which satisfies the check for a missing
            // text further down.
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
    // Use of print's options is told by a change from the defaults, so --pages 1x1 counts as not
    // given. The values compared here have to match the defaults in CliOptions, or a command other
    // than print would be refused with no such option present.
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
        // A saved layout is drawn on the canvas of its project, so the raw file alone is not
        // enough.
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
            || !o.mask.isEmpty() || !o.picture.isEmpty() || !o.psd.isEmpty() || !o.palette.isEmpty() || !o.saveProject.isEmpty()
            || !o.plain.empty() || !o.codec.isEmpty()) {
            *error = QStringLiteral("supersize takes FILE, --no-exclusion-chars and --set only");
            return std::nullopt;
        }
        // Leaves before the checks of output names, since supersize takes no -o and writes beside
        // its input.
        return o;
    }
    if (!o.saveRaw.isEmpty() && o.command != QLatin1String("make")) {
        *error = QStringLiteral("--save-raw belongs to make");
        return std::nullopt;
    }
    if (!o.saveRaw.isEmpty() && QFileInfo(o.saveRaw).suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("--save-raw needs a name ending in .dat (the layout file beside a project), not ") + o.saveRaw;
        return std::nullopt;
    }
    if (!o.raw.isEmpty() && !redraw && !print) {
        *error = QStringLiteral("--raw belongs to redraw and print");
        return std::nullopt;
    }
    // The text is optional for redraw, but these three are not: the project gives the canvas, the
    // raw file the layout, and OUT the target.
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
        // The first source stands in as the input, so the check below and later readers of input
        // find a text. This must come after the test that refuses TEXT and --sources together.
        o.input = o.sources.first();
    }
    // Only a saved layout does without a text: redraw, which has been checked for --raw above, and
    // print with --raw. A plain print without TEXT is refused here.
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
        // Negative means no video extension, so cloud.png and a bare cloud are both refused, each
        // with its own wording from ExtensionError.
        if (VideoCodecOfExtension(QLatin1Char('.') + QFileInfo(o.output).suffix()) < 0) {
            *error = ExtensionError(o.output, "videos", "mp4, avi, mov, flv, webm, gif");
            return std::nullopt;
        }
        if (!o.codec.isEmpty() && VideoCodecOfExtension(QLatin1Char('.') + QFileInfo(o.output).suffix()) != 0) {
            *error = QStringLiteral("--codec web belongs to a video written as .mp4");
            return std::nullopt;
        }
        return o;
    }
    // The checks below look at the -o name, which is empty for print; its own target was checked
    // above.
    if (print)
        return o;
    // video and morph have returned by now, so grow is the one command left that may carry
    // --codec, and only with an .mp4.
    if (!o.codec.isEmpty() && (VideoCodecOfExtension(QLatin1Char('.') + QFileInfo(o.output).suffix()) != 0
                               || (o.command != QLatin1String("grow")))) {
        *error = QStringLiteral("--codec web belongs to a video written as .mp4");
        return std::nullopt;
    }
    const auto format = PictureFormatForFile(o.output);
    const bool video = VideoCodecOfExtension(QLatin1Char('.') + QFileInfo(o.output).suffix()) >= 0;
    // grow writes pixels or a video, so .svg is refused although PictureFormatForFile knows it. A
    // video name passes without a picture format.
    if (o.command == QLatin1String("grow") && !video && (!format || format == PictureFormat::Svg)) {
        *error = ExtensionError(o.output, "pictures or videos", "png, jpg, jpeg, bmp, mp4, avi, mov, flv, webm, gif");
        return std::nullopt;
    }
    // .pdf and .emf are accepted for make alone, through VectorFileOf; redraw below has to find a
    // PictureFormat, which lets .svg through.
    if (o.command == QLatin1String("make") && !format && !VectorFileOf(o.output)) {
        *error = ExtensionError(o.output, "pictures", "png, jpg, jpeg, bmp, svg, pdf, emf");
        return std::nullopt;
    }
    if (redraw && !format) {
        *error = ExtensionError(o.output, "pictures", "png, jpg, jpeg, bmp, svg");
        return std::nullopt;
    }
    // An empty format compares unequal to Svg, so a .pdf or .emf is refused here as well.
    if (o.vectorSvg && (o.command != QLatin1String("make") || format != PictureFormat::Svg)) {
        *error = QStringLiteral("--vector-svg belongs to make -o OUT.svg");
        return std::nullopt;
    }
    // analyse and layout get here without a check of an output name, as they print their result.
    return o;
}

std::optional<QPageSize::PageSizeId> PaperByName(const QString& name)
{
    static const std::pair<const char*, QPageSize::PageSizeId> papers[] = {
        {"A3", QPageSize::A3},     {"A4", QPageSize::A4},       {"A5", QPageSize::A5},     {"B4", QPageSize::B4},
        {"B5", QPageSize::B5},     {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}, {"Tabloid", QPageSize::Tabloid}};
    // Case is ignored, so letter finds Letter. The names are repeated in the --paper error above
    // and in the help of print, which have to follow a change of this table.
    for (const auto& [paperName, id] : papers)
        if (name.compare(QLatin1String(paperName), Qt::CaseInsensitive) == 0)
            return id;
    return std::nullopt;
}
