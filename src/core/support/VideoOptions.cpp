/*
 * Writes typed encoder options as FFmpeg-style text, where small helpers turn an option that is
 * not given into an empty string and Add then drops it together with its name.
 */
#include "VideoOptions.h"

namespace {

void Add(QString& text, const char* name, const QString& value)
{
    if (value.isEmpty())
        return;
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += QLatin1String(name) + QLatin1Char(' ') + value;
}

QString RateText(const EncoderOptions& o)
{
    return o.hasRate() ? QString::asprintf("%d/%d", o.rateNum, o.rateDen) : QString();
}

QString SizeText(const EncoderOptions& o)
{
    // A default QSize is -1 x -1 and so counts as not given, but 0 x 0 is valid to Qt and would be
    // written.
    return o.size.isValid() ? QString::asprintf("%dx%d", o.size.width(), o.size.height()) : QString();
}

QString BitRateText(int64_t bits)
{
    if (bits <= 0)
        return QString();
    // 2000000 becomes "2000k", while 1500500 stays "1500500" so that no bits are rounded away.
    return bits % 1000 == 0 ? QString::number(bits / 1000) + QLatin1Char('k') : QString::number(bits);
}

} // namespace

QString EncoderOptionsText(const EncoderOptions& o, OptionSide side)
{
    QString text;
    // Codec, bitrate, movflags and vsync are left out on the input side even when set.
    if (side == OptionSide::Input) {
        Add(text, "-f", o.format);
        Add(text, "-input_type", o.inputType);
        Add(text, "-pix_fmt", o.pixFmt);
        Add(text, "-r", RateText(o));
        Add(text, "-s", SizeText(o));
        return text;
    }
    Add(text, "-f", o.format);
    Add(text, "-c:v", o.codec);
    Add(text, "-r", RateText(o));
    Add(text, "-s", SizeText(o));
    Add(text, "-pix_fmt", o.pixFmt);
    Add(text, "-movflags", o.movflags);
    Add(text, "-b:v", BitRateText(o.bitRate));
    Add(text, "-vsync", o.vsync);
    return text;
}
