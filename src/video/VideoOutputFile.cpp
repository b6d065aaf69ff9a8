/*
 * Turns drawn pictures into one video through FFmpeg. open() prepares the container, the encoder
 * and a reusable frame; write() then drops or keeps each picture by the two frame rates, scales a
 * kept one into m_frame and hands it to the encoder, and finish() drains the encoder, ends the
 * container and puts the part in the target's place. A GIF takes a second path: m_gif stands in
 * for container and encoder, so m_format and m_codec stay null there. m_frames is both the count
 * of frames written and the next timestamp. fail() abandons the output, after which write() and
 * finish() refuse to work until open() succeeds again.
 */
#include "VideoOutputFile.h"

#include "EncoderThreads.h"
#include "FfmpegLog.h"
#include "support/SiblingParts.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

QString AvErrorText(int code)
{
    // av_strerror fills in a generic text even for a code it does not know, so its result needs no
    // check.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

namespace {

// The name is tried as an encoder's first, so "libx264" picks exactly that one, and only then as a
// codec's.
const AVCodec* FindVideoEncoder(const QString& name)
{
    const QByteArray name8 = name.toUtf8();
    const AVCodec* codec = avcodec_find_encoder_by_name(name8.constData());
    if (!codec) {
        // A codec's name ("h264") rather than an encoder's: its default encoder.
        if (const AVCodecDescriptor* d = avcodec_descriptor_get_by_name(name8.constData()))
            codec = avcodec_find_encoder(d->id);
    }
    // The lookup finds encoders of every media type: "aac" would be found but is turned down here,
    // and the caller reports an unknown video codec.
    return codec && codec->type == AVMEDIA_TYPE_VIDEO ? codec : nullptr;
}

// The picture's format itself if the encoder takes it, else the encoder's first. An explicit
// -pix_fmt of the output must be taken by the encoder.
AVPixelFormat ChooseEncoderFormat(const AVCodec* codec, AVPixelFormat wanted, bool required)
{
    // An encoder without a list makes no promise about formats; the wanted one goes through and
    // avcodec_open2 has the last word.
    if (!codec->pix_fmts)
        return wanted;
    // The list has no length; it ends with AV_PIX_FMT_NONE.
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == wanted)
            return wanted;
    }
    // With a list of yuv420p and yuv444p, a wanted bgr24 gives yuv420p if it was only a
    // preference, and NONE if the output asked for it. An unknown format name arrives as NONE and
    // follows the same rule.
    return required ? AV_PIX_FMT_NONE : codec->pix_fmts[0];
}

// The FFmpeg layout of a QImage's pixels; NONE for the formats converted first.
AVPixelFormat PixelFormatOf(QImage::Format f)
{
    switch (f) {
    case QImage::Format_BGR888: return AV_PIX_FMT_BGR24;
    case QImage::Format_RGB888: return AV_PIX_FMT_RGB24;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: return AV_PIX_FMT_RGB32; // 0xAARRGGBB words, as QImage's
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888: return AV_PIX_FMT_RGBA;
    case QImage::Format_Grayscale8: return AV_PIX_FMT_GRAY8;
    // Premultiplied, indexed and other layouts end here, and convert() makes them BGR888 before
    // scaling.
    default: return AV_PIX_FMT_NONE;
    }
}

// The part's bytes go through a descriptor of our own: every write is checked, and the file
// is synced and renamed only after the trailer.
int WritePart(void* opaque, uint8_t* data, int size)
{
    // The opaque pointer is the output's own m_part, read anew at each call, so its descriptor
    // must stay valid for as long as the I/O context can still write.
    const auto* part = static_cast<const sibling_parts::Part*>(opaque);
    const int fd = part->fd;
    int done = 0;
    // write() may take less than it was given: of 65536 bytes it may store 40000, and the next
    // round offers the other 25536 from data + 40000.
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno and would repeat forever, so it counts as an I/O
        // error.
        if (n <= 0)
            return n < 0 ? AVERROR(errno) : AVERROR(EIO);
        done += int(n);
        sibling_parts::KillPoint("write", part->target);
    }
    return done;
}

// Muxers such as MP4's go back to fill in sizes they learn only later, so the part has to be
// seekable.
int64_t SeekPart(void* opaque, int64_t offset, int whence)
{
    const int fd = static_cast<const sibling_parts::Part*>(opaque)->fd;
    // AVSEEK_SIZE only asks for the file's size; the position must not move.
    if (whence & AVSEEK_SIZE) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? int64_t(st.st_size) : AVERROR(errno);
    }
    // AVSEEK_FORCE is a flag FFmpeg may add to whence; lseek would not know it, so it is masked
    // out.
    const off_t at = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}

} // namespace

VideoOutputFile::~VideoOutputFile()
{
    abandon();
}

// A negative code adds FFmpeg's words to the message, 0 leaves the message alone. The code comes
// by value, so a caller may pass m_format->pb->error although abandon() frees that context. The
// result is always false, which lets callers return the call itself.
bool VideoOutputFile::fail(QString& error, const QString& message, int code)
{
    error = code < 0 ? QStringLiteral("%1: %2").arg(message, AvErrorText(code)) : message;
    abandon();
    return false;
}

bool VideoOutputFile::open(const QString& fileName, const EncoderOptions& input, const EncoderOptions& output,
                           QString& error)
{
    // An output still open from an earlier call is dropped, with its part, before the new name is
    // taken.
    abandon();
    m_fileName = fileName;
    m_openingLog.clear();
    struct Collected {
        std::mutex mutex;
        LogLines lines;
    };
    // The callback holds its own share of the lines, so they live as long as it does; the mutex is
    // there because encoder threads can log too.
    auto collected = std::make_shared<Collected>();
    bool opened = false;
    {
        FfmpegLogForwarding forwarding(
            [collected](int level, const QString& line) {
                std::lock_guard lock(collected->mutex);
                collected->lines.emplace_back(level, line);
            },
            AV_LOG_INFO);
        // The inner block ends the forwarding before the collected lines are read below.
        opened = openStreams(input, output, error);
    }
    // openStreams() may already have put its own warning about the size into m_openingLog;
    // FFmpeg's lines go in front of it.
    m_openingLog.insert(m_openingLog.begin(), collected->lines.begin(), collected->lines.end());
    if (!opened) {
        // FFmpeg's last complaint, without its "[context @ 0x...]" prefix, often says more.
        for (auto it = m_openingLog.rbegin(); it != m_openingLog.rend(); ++it) {
            // FFmpeg's levels fall as severity rises, so anything above AV_LOG_ERROR is a warning
            // or mere information.
            if (it->first > AV_LOG_ERROR)
                continue;
            QString said = it->second;
            said.remove(QRegularExpression(QStringLiteral("^(\\[[^\\]]*\\]\\s*)+")));
            if (!said.isEmpty() && !error.contains(said))
                error += QStringLiteral(" (%1)").arg(said);
            // Only the last error line is looked at, whether or not it added anything.
            break;
        }
        m_openingLog.clear();
    }
    return opened;
}

// The checks that need no file come first, and the part is made only once the encoder is open and
// the frame has its buffer, so a refused size, codec or format never creates one. The header is
// written last.
bool VideoOutputFile::openStreams(const EncoderOptions& input, const EncoderOptions& output, QString& error)
{
    const QString& fileName = m_fileName;
    const QByteArray path = QFile::encodeName(fileName);
    QSize size = output.size.isValid() ? output.size : input.size;
    // With an input of 1600x900 and an output of 800x450, pictures are best drawn at 1600x900 and
    // convert() shrinks them.
    m_pictureSize = input.size.isValid() ? input.size : size;
    const bool hasRate = output.hasRate() || input.hasRate();
    const AVRational rate = output.hasRate() ? AVRational{output.rateNum, output.rateDen}
                                             : AVRational{input.rateNum, input.rateDen};
    if (!size.isValid())
        return fail(error, QStringLiteral("No frame size is given for %1.").arg(fileName), 0);
    if (!hasRate)
        return fail(error, QStringLiteral("No frame rate is given for %1.").arg(fileName), 0);
    // Sizes whose buffers would overflow FFmpeg's arithmetic are refused before anything is
    // allocated from them.
    if (int ret = av_image_check_size2(size.width(), size.height(), INT64_MAX, AV_PIX_FMT_NONE, 0, nullptr); ret < 0)
        return fail(error, QStringLiteral("The frame size %1x%2 is not possible").arg(size.width()).arg(size.height()), ret);

    const AVCodec* codec = output.codec.isEmpty() ? nullptr : FindVideoEncoder(output.codec);
    if (!codec) {
        const QString name = output.codec.isEmpty() ? QStringLiteral("(none)") : output.codec;
        return fail(error, QStringLiteral("Unknown video codec %1").arg(name), AVERROR_ENCODER_NOT_FOUND);
    }
    // Without an input rate the pictures are taken to come at the output's rate, and
    // takesNextFrame() then keeps each one.
    const AVRational inputRate = input.hasRate() ? AVRational{input.rateNum, input.rateDen} : rate;
    m_inputRateNum = inputRate.num;
    m_inputRateDen = inputRate.den;
    m_outputRateNum = rate.num;
    m_outputRateDen = rate.den;
    m_inputFrames = 0;
    // A GIF leaves here, before any container or encoder exists; the pixel format, bit rate and
    // movflags of the output play no part in it.
    if (codec->id == AV_CODEC_ID_GIF)
        return openGif(size, rate, error);
    const QByteArray formatName = output.format.toUtf8();
    // Without a format name FFmpeg picks the container from the extension in the path.
    int ret = avformat_alloc_output_context2(&m_format, nullptr, formatName.isEmpty() ? nullptr : formatName.constData(),
                                             path.constData());
    if (ret < 0 || !m_format)
        return fail(error, QStringLiteral("No container is known for %1").arg(fileName), ret < 0 ? ret : AVERROR(EINVAL));
    // Only 0 is a definite no. A negative answer means the container cannot tell, and the attempt
    // goes on.
    if (avformat_query_codec(m_format->oformat, codec->id, FF_COMPLIANCE_NORMAL) == 0)
        return fail(error, QStringLiteral("The %1 container of %2 cannot hold %3 video.")
                               .arg(QLatin1String(m_format->oformat->name), fileName, QLatin1String(codec->name)), 0);

    const AVPixelFormat wanted = av_get_pix_fmt(
        (output.pixFmt.isEmpty() ? (input.pixFmt.isEmpty() ? QStringLiteral("bgr24") : input.pixFmt) : output.pixFmt)
            .toUtf8()
            .constData());
    const AVPixelFormat pixFmt = ChooseEncoderFormat(codec, wanted, !output.pixFmt.isEmpty());
    if (pixFmt == AV_PIX_FMT_NONE)
        return fail(error, QStringLiteral("The %1 encoder does not take the pixel format %2.")
                               .arg(QLatin1String(codec->name), output.pixFmt), 0);

    // Encoders of subsampled colour (4:2:0, 4:2:2) refuse sizes that are not a multiple of
    // the subsampling: 1360x765 becomes 1360x764, the picture scaled to it.
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(pixFmt);
    // Shifting down and up again clears the low bits: 765 >> 1 << 1 is 764. A height of 1 would
    // become 0, so the result is raised to one whole chroma block, here 2. Without subsampling
    // both shifts are 0 and the size stays.
    const QSize evened(std::max(size.width() >> desc->log2_chroma_w << desc->log2_chroma_w, 1 << desc->log2_chroma_w),
                       std::max(size.height() >> desc->log2_chroma_h << desc->log2_chroma_h, 1 << desc->log2_chroma_h));
    if (evened != size) {
        m_openingLog.emplace_back(AV_LOG_WARNING, QStringLiteral("%1x%2 is encoded as %3x%4: %5 needs it.")
                                                      .arg(size.width())
                                                      .arg(size.height())
                                                      .arg(evened.width())
                                                      .arg(evened.height())
                                                      .arg(QLatin1String(av_get_pix_fmt_name(pixFmt))));
        size = evened;
    }

    m_stream = avformat_new_stream(m_format, nullptr);
    m_codec = avcodec_alloc_context3(codec);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_stream || !m_codec || !m_frame || !m_packet)
        return fail(error, QStringLiteral("Could not prepare the encoding of %1").arg(fileName), AVERROR(ENOMEM));
    m_codec->width = size.width();
    m_codec->height = size.height();
    m_codec->pix_fmt = pixFmt;
    // One tick is one frame, 1/30 s at 30/1, which is why write() can use the frame number as the
    // timestamp.
    m_codec->time_base = av_inv_q(rate);
    m_codec->framerate = rate;
    LimitEncoderResources(m_codec, codec);
    if (!(desc->flags & AV_PIX_FMT_FLAG_RGB)) {
        // swscale turns the pictures into limited-range BT.601 YUV: say so to the players.
        m_codec->colorspace = AVCOL_SPC_SMPTE170M;
        m_codec->color_range = AVCOL_RANGE_MPEG;
    }
    if (output.bitRate > 0)
        m_codec->bit_rate = output.bitRate;
    // Such containers keep the codec's headers once, in the file's header, instead of in the
    // stream. The flag must be set before the encoder opens, because that is when it produces
    // them.
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The preset is a private option of the x264 wrappers, so other H.264 encoders are left at
    // their defaults.
    if (codec->id == AV_CODEC_ID_H264 && QLatin1String(codec->name).startsWith(QLatin1String("libx264")))
        av_opt_set(m_codec->priv_data, "preset", kX264Preset, 0);
    if (codec->id == AV_CODEC_ID_VP9 && QLatin1String(codec->name) == QLatin1String("libvpx-vp9")) {
        // libvpx's own default takes minutes for a few seconds of video: its fast good-quality
        // mode, on every core, rows in parallel
        av_opt_set(m_codec->priv_data, "deadline", "good", 0);
        av_opt_set_int(m_codec->priv_data, "cpu-used", 5, 0);
        av_opt_set_int(m_codec->priv_data, "row-mt", 1, 0);
    }

    ret = avcodec_open2(m_codec, codec, nullptr);
    if (ret < 0)
        return fail(error, QStringLiteral("Could not open the %1 encoder for %2x%3 %4 video")
                               .arg(QLatin1String(codec->name))
                               .arg(size.width())
                               .arg(size.height())
                               .arg(QLatin1String(av_get_pix_fmt_name(pixFmt))),
                    ret);
    // This copy has to follow avcodec_open2, which fills in the extradata that the container's
    // header needs.
    ret = avcodec_parameters_from_context(m_stream->codecpar, m_codec);
    if (ret < 0)
        return fail(error, QStringLiteral("Could not prepare the video stream of %1").arg(fileName), ret);
    // This is only a wish: avformat_write_header may choose another time base, so encode()
    // rescales every packet.
    m_stream->time_base = m_codec->time_base;
    m_stream->avg_frame_rate = rate;

    m_frame->format = pixFmt;
    m_frame->width = size.width();
    m_frame->height = size.height();
    ret = av_frame_get_buffer(m_frame, 0);
    if (ret < 0)
        return fail(error, QStringLiteral("Could not prepare the frames of %1").arg(fileName), ret);

    // Formats flagged AVFMT_NOFILE do their own output and get neither an I/O context nor a part.
    if (!(m_format->oformat->flags & AVFMT_NOFILE)) {
        const QString target = sibling_parts::ResolvedTarget(fileName);
        const QFileInfo existing(target);
        if (existing.exists() && !existing.isFile()) {
            // a device or a pipe is written straight through: nothing to rename there
            ret = avio_open(&m_format->pb, path.constData(), AVIO_FLAG_WRITE);
            if (ret < 0)
                return fail(error, QStringLiteral("Could not open %1").arg(fileName), ret);
        } else {
            // the video grows in a part beside the target and takes its place when finished
            if (const QString refusal = sibling_parts::RefusalOf(target); !refusal.isEmpty())
                return fail(error, QStringLiteral("Could not open %1").arg(fileName), AVERROR(EACCES));
            m_part = sibling_parts::MakePart(target);
            if (m_part.fd < 0)
                return fail(error, QStringLiteral("Could not open %1").arg(fileName), AVERROR(errno ? errno : EIO));
            constexpr int kBufferBytes = 64 << 10;
            auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
            // The 1 makes the context writable; there is no read callback.
            m_format->pb = buffer ? avio_alloc_context(buffer, kBufferBytes, 1, &m_part, nullptr, WritePart, SeekPart)
                                  : nullptr;
            if (!m_format->pb) {
                // When the context could not be made, the buffer still belongs to this function;
                // av_free accepts null if it was the buffer that failed.
                av_free(buffer);
                return fail(error, QStringLiteral("Could not open %1").arg(fileName), AVERROR(ENOMEM));
            }
            // This flag also tells closeCustomIo() that the context is ours and must not go
            // through avio_closep.
            m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
        }
    }
    AVDictionary* muxerOptions = nullptr;
    if (!output.movflags.isEmpty()) {
        av_dict_set(&muxerOptions, "movflags", output.movflags.toUtf8().constData(), 0);
        // moving the index to the front reads the file back by its name: the part's
        if (m_part.fd >= 0) {
            // The format context owns its url and frees it with av_free, so the old one is
            // released and the new one comes from av_strdup.
            av_freep(&m_format->url);
            m_format->url = av_strdup(QFile::encodeName(m_part.name).constData());
        }
    }
    ret = avformat_write_header(m_format, &muxerOptions);
    // avformat_write_header takes the options it recognised out of the dictionary; what remains
    // was understood by nobody. The count must be read before the dictionary is freed.
    const bool unused = av_dict_count(muxerOptions) > 0;
    av_dict_free(&muxerOptions);
    if (ret < 0)
        return fail(error, QStringLiteral("Could not write the header of %1").arg(fileName), ret);
    if (unused)
        return fail(error, QStringLiteral("The %1 container of %2 takes no -movflags.").arg(QLatin1String(m_format->oformat->name), fileName), 0);
    return true;
}

// Only the frame is shared with the encoder's path: as RGB24 at the GIF's size it lets convert()
// work unchanged and matches what GifWriter::write() expects.
bool VideoOutputFile::openGif(QSize size, AVRational rate, QString& error)
{
    m_frame = av_frame_alloc();
    if (!m_frame)
        return fail(error, QStringLiteral("Could not prepare the frames of %1").arg(m_fileName), AVERROR(ENOMEM));
    m_frame->format = AV_PIX_FMT_RGB24;
    m_frame->width = size.width();
    m_frame->height = size.height();
    if (int ret = av_frame_get_buffer(m_frame, 0); ret < 0)
        return fail(error, QStringLiteral("Could not prepare the frames of %1").arg(m_fileName), ret);
    // the GIF is written into a part beside the target at the end, and takes its place then
    const QString target = sibling_parts::ResolvedTarget(m_fileName);
    // The finished GIF arrives by replacing the target, which a device or a pipe does not allow.
    if (const QFileInfo existing(target); existing.exists() && !existing.isFile())
        return fail(error, QStringLiteral("Could not open %1: it is no file").arg(m_fileName), 0);
    if (const QString refusal = sibling_parts::RefusalOf(target); !refusal.isEmpty())
        return fail(error, QStringLiteral("Could not open %1").arg(m_fileName), AVERROR(EACCES));
    m_part = sibling_parts::MakePart(target);
    if (m_part.fd < 0)
        return fail(error, QStringLiteral("Could not open %1").arg(m_fileName), AVERROR(errno ? errno : EIO));
    m_gif = std::make_unique<GifWriter>();
    // GifWriter gets the part's name, while the descriptor stays in m_part for the commit in
    // finish().
    if (!m_gif->open(m_part.name, size, rate.num, rate.den, error)) {
        m_gif.reset();
        release();
        return false;
    }
    return true;
}

// Must run exactly once for each picture, since it advances m_inputFrames even when the answer is
// no.
bool VideoOutputFile::takesNextFrame()
{
    // input frame i becomes output frame floor(i * out / in): a file of half the rate takes
    // every second picture
    const long long i = m_inputFrames++;
    // From 60/1 to 30/1, picture 0 gives index 0 and is kept; picture 1 gives 1 * 30 / 60 = 0,
    // below the one frame already written, and is dropped; picture 2 gives 1 and is kept. A higher
    // output rate drops nothing, and no picture is ever repeated. The products are 64-bit because
    // rates such as 30000/1001 outgrow an int quickly.
    const long long index = i * m_outputRateNum * m_inputRateDen / (static_cast<long long>(m_outputRateDen) * m_inputRateNum);
    return index >= m_frames;
}

bool VideoOutputFile::convert(const QImage& picture)
{
    if (!av_frame_is_writable(m_frame)) {
        // The encoder still holds the last picture (frame threads): a fresh buffer, no copy,
        // as every pixel is written anew.
        const int format = m_frame->format, width = m_frame->width, height = m_frame->height;
        av_frame_unref(m_frame);
        // av_frame_unref cleared these fields, and av_frame_get_buffer sizes the new buffer by
        // them.
        m_frame->format = format;
        m_frame->width = width;
        m_frame->height = height;
        if (av_frame_get_buffer(m_frame, 0) < 0)
            return false;
    }
    if (picture.isNull()) {
        ptrdiff_t lines[4] = {};
        for (int i = 0; i < 4; ++i)
            lines[i] = m_frame->linesize[i];
        // Limited range agrees with the colour range openStreams() announces for YUV encoders.
        return av_image_fill_black(m_frame->data, lines, AVPixelFormat(m_frame->format), AVCOL_RANGE_MPEG,
                                   m_frame->width, m_frame->height) >= 0;
    }
    // Declared out here because source may point at it until sws_scale has read the pixels.
    QImage converted;
    const QImage* source = &picture;
    AVPixelFormat sourceFormat = PixelFormatOf(picture.format());
    if (sourceFormat == AV_PIX_FMT_NONE) {
        converted = picture.convertToFormat(QImage::Format_BGR888);
        source = &converted;
        sourceFormat = AV_PIX_FMT_BGR24;
    }
    const int flags = SWS_BICUBIC;
    // The context is reused while sizes and formats stay the same. Otherwise the old one is freed
    // and replaced, so the result must always go back into m_sws, even when it is null.
    m_sws = sws_getCachedContext(m_sws, source->width(), source->height(), sourceFormat, m_frame->width,
                                 m_frame->height, AVPixelFormat(m_frame->format), flags, nullptr, nullptr, nullptr);
    if (!m_sws)
        return false;
    const uint8_t* planes[4] = {source->constBits(), nullptr, nullptr, nullptr};
    // QImage pads its rows to four bytes: five RGB888 pixels take 15 bytes but the row is 16 long,
    // so the stride cannot be worked out from the width.
    const int lines[4] = {int(source->bytesPerLine()), 0, 0, 0};
    return sws_scale(m_sws, planes, lines, 0, source->height(), m_frame->data, m_frame->linesize) > 0;
}

bool VideoOutputFile::write(const QImage& picture, QString& error)
{
    if (!isOpen()) {
        error = QStringLiteral("The video file %1 is not open.").arg(m_fileName);
        return false;
    }
    // m_inputRateNum is a divisor in takesNextFrame(), so it must not be zero. A picture left out
    // counts as success.
    if (m_outputRateNum > 0 && m_inputRateNum > 0 && !takesNextFrame())
        return true;
    if (!convert(picture))
        return fail(error, QStringLiteral("Could not convert frame %1 of %2").arg(m_frames + 1).arg(m_fileName),
                    AVERROR(ENOMEM));
    m_frame->pts = m_frames;
    if (m_gif) {
        // The GIF writer has set the error itself, so abandon() is called directly instead of
        // fail().
        if (!m_gif->write(m_frame, error)) {
            abandon();
            return false;
        }
    } else if (!encode(m_frame, error)) {
        return false;
    }
    // Counted only after success, so timestamps have no gaps and takesNextFrame() compares with
    // frames really handed over.
    ++m_frames;
    return true;
}

bool VideoOutputFile::encode(AVFrame* frame, QString& error)
{
    int ret = avcodec_send_frame(m_codec, frame);
    if (ret < 0)
        return fail(error, QStringLiteral("Could not encode frame %1 of %2").arg(m_frames + 1).arg(m_fileName), ret);
    // One frame can yield no packet or several, as encoders look ahead and reorder. Taking all of
    // them each time also leaves the encoder ready for the next avcodec_send_frame. EAGAIN means
    // it wants more input, EOF that it is drained after the null frame.
    for (;;) {
        ret = avcodec_receive_packet(m_codec, m_packet);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0)
            return fail(error, QStringLiteral("Could not encode %1").arg(m_fileName), ret);
        // Every frame lasts one tick of 1/rate; MP4 and MOV drop a last frame without duration.
        if (m_packet->duration <= 0)
            m_packet->duration = 1;
        // Converts timestamps and duration together, so the duration must be set before. If the
        // muxer chose 1/15360 for 30 frames a second, frame 3 moves from 3 to 1536.
        av_packet_rescale_ts(m_packet, m_codec->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        // The muxer takes over the packet's data and leaves m_packet blank for the next round.
        ret = av_interleaved_write_frame(m_format, m_packet);
        // Output is buffered, so a failed write may show only in the I/O context's error field and
        // not in the result.
        if (ret >= 0 && m_format->pb && m_format->pb->error < 0)
            ret = m_format->pb->error;
        if (ret < 0)
            return fail(error, QStringLiteral("Could not write %1").arg(m_fileName), ret);
    }
}

bool VideoOutputFile::finish(QString& error)
{
    if (!isOpen()) {
        error = QStringLiteral("The video file %1 is not open.").arg(m_fileName);
        return false;
    }
    if (m_gif) {
        if (!m_gif->finish(error)) {
            abandon();
            return false;
        }
        m_gif.reset();
        // Descriptor and name leave m_part before the commit, so an abandon() after a failed one
        // neither closes the descriptor again nor unlinks that name.
        const int fd = std::exchange(m_part.fd, -1);
        const QString part = std::exchange(m_part.name, QString());
        // Cleared so that an old errno is not reported as the reason; if the commit sets none, EIO
        // is used.
        errno = 0;
        if (!sibling_parts::CommitPart(fd, part, m_part.target))
            return fail(error, QStringLiteral("Could not close %1").arg(m_fileName), AVERROR(errno ? errno : EIO));
        release();
        return true;
    }
    // Packets held back by the encoder must reach the container before its trailer.
    if (!encode(nullptr, error))
        return false;
    int ret = av_write_trailer(m_format);
    if (ret >= 0 && m_format->pb && m_format->pb->error < 0)
        ret = m_format->pb->error;
    if (ret < 0)
        return fail(error, QStringLiteral("Could not finish %1").arg(m_fileName), ret);
    if (m_part.fd >= 0) {
        // closeCustomIo() frees the buffer without writing it, so the last bytes must go out
        // through WritePart here, and their error be checked, before the context goes.
        avio_flush(m_format->pb);
        if (m_format->pb->error < 0)
            return fail(error, QStringLiteral("Could not finish %1").arg(m_fileName), m_format->pb->error);
        // The I/O context reads m_part.fd, so it goes before the descriptor is handed away.
        closeCustomIo();
        // the finished video replaces the target at once, or the target stays as it was
        const int fd = std::exchange(m_part.fd, -1);
        const QString part = std::exchange(m_part.name, QString());
        errno = 0;
        if (!sibling_parts::CommitPart(fd, part, m_part.target))
            return fail(error, QStringLiteral("Could not close %1").arg(m_fileName), AVERROR(errno ? errno : EIO));
    } else if (m_format->pb) {
        // For a target written straight through, closing flushes the last bytes, and its result is
        // the last chance to see them fail.
        ret = avio_closep(&m_format->pb);
        if (ret < 0)
            return fail(error, QStringLiteral("Could not close %1").arg(m_fileName), ret);
    }
    release();
    return true;
}

// Works in any state, including half opened or already finished, so open(), fail() and the
// destructor call it without asking.
void VideoOutputFile::abandon()
{
    if (m_gif) {
        m_gif->abandon();
        m_gif.reset();
    }
    release();
    // the part goes; a target is never touched (a device written through stays as it was)
    if (m_part.fd >= 0) {
        ::close(m_part.fd);
        ::unlink(QFile::encodeName(m_part.name).constData());
    }
    m_part = {};
}

void VideoOutputFile::closeCustomIo()
{
    if (m_format && m_format->pb && (m_format->flags & AVFMT_FLAG_CUSTOM_IO)) {
        // The buffer is freed through the context because FFmpeg may have replaced the one given
        // at the start. avio_context_free then sets pb to null, which keeps release() from closing
        // it a second time.
        av_freep(&m_format->pb->buffer);
        avio_context_free(&m_format->pb);
    }
}

// Frees the FFmpeg objects but leaves m_part and m_gif alone, which finish() and abandon() deal
// with. Each pointer may be null.
void VideoOutputFile::release()
{
    if (m_format) {
        closeCustomIo();
        if (m_format->pb)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        m_format = nullptr;
        // The stream belongs to the format context and went with it.
        m_stream = nullptr;
    }
    avcodec_free_context(&m_codec);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    sws_freeContext(m_sws);
    // Unlike the calls above, sws_freeContext does not clear the pointer it is given.
    m_sws = nullptr;
}

long long VideoOutputFile::bytes() const
{
    if (m_gif)
        return m_gif->bytes();
    // The position includes bytes still in the buffer, so it can be ahead of the file on disk;
    // without an I/O context it is 0.
    return m_format && m_format->pb ? avio_tell(m_format->pb) : 0;
}

QString VideoOutputFile::description() const
{
    // A GIF has no encoder context here, so size and rate come from the frame and the stored
    // output rate.
    if (m_gif && m_frame)
        return QStringLiteral("gif, pal8, %1x%2, %3/%4 fps, to %5")
            .arg(m_frame->width)
            .arg(m_frame->height)
            .arg(m_outputRateNum)
            .arg(m_outputRateDen)
            .arg(m_fileName);
    // Before open() and after finish() or abandon() only the name is left to tell.
    if (!m_codec)
        return m_fileName;
    return QStringLiteral("%1, %2, %3x%4, %5/%6 fps, to %7")
        .arg(QLatin1String(m_codec->codec->name), QLatin1String(av_get_pix_fmt_name(m_codec->pix_fmt)))
        .arg(m_codec->width)
        .arg(m_codec->height)
        .arg(m_codec->framerate.num)
        .arg(m_codec->framerate.den)
        .arg(m_fileName);
}
