/*
 * Turns option words into typed fields and checks fields that were filled in directly, leaving
 * pixel formats, rates and sizes to FFmpeg's own parsers. Parsing goes through name and value
 * pairs and writes each one into the options at once, so pairs read before a failure stay set. The
 * typed check applies the same rules, except that it lets fields that were not given pass. Both
 * stop at the first fault and describe it in the error text.
 */
#include "EncoderOptions.h"

#include <QRegularExpression>
#include <QStringList>

extern "C" {
#include <libavutil/parseutils.h>
#include <libavutil/pixdesc.h>
}

#include <limits>

namespace {

// "2000k", "2M", "800000": bits per second; 0 when the text is no positive number.
int64_t ParseBitRate(const QString& text)
{
    // A suffix only scales the number: "2M" gives 2 * 1e6 = 2000000 and "1.5k" gives 1500. K
    // counts in either case but M only as a capital, so "2m" keeps its letter and fails as a
    // number.
    QString digits = text;
    double scale = 1;
    if (digits.endsWith(QLatin1Char('k'), Qt::CaseInsensitive))
        scale = 1e3;
    else if (digits.endsWith(QLatin1Char('M')))
        scale = 1e6;
    if (scale != 1)
        digits.chop(1);
    bool ok = false;
    const double value = digits.toDouble(&ok) * scale;
    // Written as !(value >= 1) so that NaN is refused too. The upper limit, half the int64_t
    // range, keeps the rounding and the cast below from overflowing.
    if (!ok || !(value >= 1) || value > double(std::numeric_limits<int64_t>::max() / 2))
        return 0;
    return static_cast<int64_t>(value + 0.5);
}

bool IsVsyncValue(const QString& v)
{
    static const QStringList names = {QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1"),
                                      QStringLiteral("2"),  QStringLiteral("auto"), QStringLiteral("passthrough"),
                                      QStringLiteral("cfr"), QStringLiteral("vfr"), QStringLiteral("drop")};
    return names.contains(v);
}

const QRegularExpression& ContainerFlags()
{
    // Lower-case names with an optional sign before each, as in "+faststart". Only the form is
    // checked here, not whether a flag of that name exists.
    static const QRegularExpression flags(QStringLiteral("^([+-]?[a-z_]+)+$"));
    return flags;
}

} // namespace

bool ParseEncoderOptions(const QString& text, OptionSide side, EncoderOptions& options, QString& error)
{
    const bool output = side == OptionSide::Output;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Splitting at spaces means that a value cannot contain one. Empty text yields no words and
    // succeeds with the options untouched; an option given twice keeps its last value.
    for (qsizetype i = 0; i < words.size(); i += 2) {
        const QString& name = words[i];
        if (i + 1 >= words.size()) {
            error = QStringLiteral("The option %1 has no value (in \"%2\").").arg(name, text);
            return false;
        }
        const QString& value = words[i + 1];
        const QByteArray value8 = value.toUtf8();
        // Returns false so that a branch can set the error and leave in one statement.
        auto bad = [&](const char* what) {
            error = QStringLiteral("%1 is no valid %2 for %3 (in \"%4\").").arg(value, QLatin1String(what), name, text);
            return false;
        };
        if (name == QLatin1String("-f")) {
            options.format = value;
        } else if (name == QLatin1String("-pix_fmt")) {
            if (av_get_pix_fmt(value8.constData()) == AV_PIX_FMT_NONE)
                return bad("pixel format");
            options.pixFmt = value;
        } else if (name == QLatin1String("-r")) {
            AVRational rate{0, 1};
            // FFmpeg also takes rate names here: "ntsc" becomes 30000/1001. The fraction is stored
            // as it is, so such rates stay exact.
            if (av_parse_video_rate(&rate, value8.constData()) < 0 || rate.num <= 0 || rate.den <= 0)
                return bad("frame rate");
            options.rateNum = rate.num;
            options.rateDen = rate.den;
        } else if (name == QLatin1String("-s")) {
            int w = 0, h = 0;
            if (av_parse_video_size(&w, &h, value8.constData()) < 0 || w <= 0 || h <= 0)
                return bad("frame size");
            options.size = QSize(w, h);
        } else if (!output && name == QLatin1String("-input_type")) {
            options.inputType = value;
        } else if (output && (name == QLatin1String("-c:v") || name == QLatin1String("-vcodec")
                              || name == QLatin1String("-codec:v"))) {
            options.codec = value;
        } else if (output && name == QLatin1String("-b:v")) {
            // ParseBitRate() reports bad text as 0, which is why 0 is an error here.
            options.bitRate = ParseBitRate(value);
            if (options.bitRate <= 0)
                return bad("bit rate");
        } else if (output && name == QLatin1String("-movflags")) {
            if (!ContainerFlags().match(value).hasMatch())
                return bad("set of container flags");
            options.movflags = value;
        } else if (output && name == QLatin1String("-vsync")) {
            if (!IsVsyncValue(value))
                return bad("video sync method");
            options.vsync = value;
        } else {
            error = QStringLiteral("Unknown %1 option %2 (in \"%3\").")
                        .arg(output ? QStringLiteral("output") : QStringLiteral("input"), name, text);
            return false;
        }
    }
    return true;
}

bool CheckEncoderOptions(const EncoderOptions& o, OptionSide side, QString& error)
{
    auto bad = [&error](const char* what, const QString& value) {
        error = QStringLiteral("%1 is no valid %2.").arg(value, QLatin1String(what));
        return false;
    };
    if (!o.pixFmt.isEmpty() && av_get_pix_fmt(o.pixFmt.toUtf8().constData()) == AV_PIX_FMT_NONE)
        return bad("pixel format", o.pixFmt);
    // A numerator of 0 passes whatever the denominator is; a positive one needs a positive
    // denominator.
    if (o.rateNum < 0 || (o.rateNum > 0 && o.rateDen <= 0))
        return bad("frame rate", QStringLiteral("%1/%2").arg(o.rateNum).arg(o.rateDen));
    // A default QSize is -1 x -1, so it has to be let through before the sign test. A size of 0 x
    // 0 is not the default and fails.
    if (o.size != QSize() && (o.size.width() <= 0 || o.size.height() <= 0)) // QSize(): not given
        return bad("frame size", QStringLiteral("%1x%2").arg(o.size.width()).arg(o.size.height()));
    // The remaining fields belong to the output side and are ignored for an input, even when they
    // are set.
    if (side == OptionSide::Input)
        return true;
    // Unlike in the text form, a bit rate of 0 is accepted here.
    if (o.bitRate < 0)
        return bad("bit rate", QString::number(o.bitRate));
    if (!o.movflags.isEmpty() && !ContainerFlags().match(o.movflags).hasMatch())
        return bad("set of container flags", o.movflags);
    if (!o.vsync.isEmpty() && !IsVsyncValue(o.vsync))
        return bad("video sync method", o.vsync);
    return true;
}
