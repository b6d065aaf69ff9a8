/*
 * Makes an animated GIF in two passes, since one palette has to serve all its frames. During the
 * first, write() feeds each RGB frame to a graph that counts colours and keeps a compressed copy
 * in memory. Then finish() ends that graph's input, takes the palette and sends the copies through
 * a second graph, the GIF encoder and the muxer. The calls go open(), write() for each frame, then
 * finish(); the output file is not opened before finish(). A failure releases the graph and the
 * stored frames, so the writer must be opened again.
 */
#include "GifWriter.h"

#include "VideoOutputFile.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <memory>

namespace {

struct FrameDeleter {
    // av_frame_free() wants the address of a pointer, and the by-value parameter provides one.
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

QString Failed(const QString& what, int code)
{
    // FFmpeg's own text is added only for a negative code.
    return code < 0 ? QStringLiteral("%1: %2").arg(what, AvErrorText(code)) : what;
}

// A buffer source of RGB frames (or the palette) named `name` in `graph`.
AVFilterContext* Source(AVFilterGraph* graph, const char* name, QSize size, AVPixelFormat format, int rateNum, int rateDen)
{
    // The time base is the inverse of the frame rate: 30/1 gives 1/30, so timestamps simply count
    // frames.
    const QByteArray args = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=1/1")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(format))
                                .arg(rateDen)
                                .arg(rateNum)
                                .toLatin1();
    // The graph owns the filter made here and frees it with itself; callers just borrow the
    // pointer.
    AVFilterContext* ctx = nullptr;
    if (avfilter_graph_create_filter(&ctx, avfilter_get_by_name("buffer"), name, args.constData(), nullptr, graph) < 0)
        return nullptr;
    return ctx;
}

AVFilterContext* Sink(AVFilterGraph* graph)
{
    AVFilterContext* ctx = nullptr;
    if (avfilter_graph_create_filter(&ctx, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph) < 0)
        return nullptr;
    return ctx;
}

AVFilterContext* Filter(AVFilterGraph* graph, const char* filter, const char* args)
{
    AVFilterContext* ctx = nullptr;
    if (avfilter_graph_create_filter(&ctx, avfilter_get_by_name(filter), filter, args, nullptr, graph) < 0)
        return nullptr;
    return ctx;
}

} // namespace

GifWriter::~GifWriter()
{
    abandon();
}

bool GifWriter::open(const QString& fileName, QSize size, int rateNum, int rateDen, QString& error)
{
    // Drops what an earlier use left behind, so a writer can be opened again.
    abandon();
    m_fileName = fileName;
    m_size = size;
    m_rateNum = rateNum;
    m_rateDen = rateDen;
    // the palette is found over the whole animation: every colour the words take counts
    m_statsGraph = avfilter_graph_alloc();
    if (!m_statsGraph) {
        error = QStringLiteral("Could not prepare the palette of %1").arg(fileName);
        return false;
    }
    m_statsIn = Source(m_statsGraph, "in", size, AV_PIX_FMT_RGB24, rateNum, rateDen);
    // No entry is reserved for transparency, which leaves all 256 to the colours of the frames.
    AVFilterContext* gen = Filter(m_statsGraph, "palettegen", "max_colors=256:reserve_transparent=0:stats_mode=full");
    m_statsOut = Sink(m_statsGraph);
    // The three filters are checked together, and each later step runs only if the ones before it
    // succeeded. A single error exit then covers the whole setup.
    int ret = m_statsIn && gen && m_statsOut ? 0 : AVERROR_FILTER_NOT_FOUND;
    if (ret >= 0)
        ret = avfilter_link(m_statsIn, 0, gen, 0);
    if (ret >= 0)
        ret = avfilter_link(gen, 0, m_statsOut, 0);
    if (ret >= 0)
        ret = avfilter_graph_config(m_statsGraph, nullptr);
    if (ret < 0) {
        error = Failed(QStringLiteral("Could not prepare the palette of %1").arg(fileName), ret);
        release();
        return false;
    }
    return true;
}

bool GifWriter::write(const AVFrame* rgb, QString& error)
{
    // The buffer source takes over the reference it is given. The clone shares the pixels but
    // leaves the caller's frame intact.
    FramePtr copy(av_frame_clone(rgb));
    int ret = copy ? av_buffersrc_add_frame_flags(m_statsIn, copy.get(), 0) : AVERROR(ENOMEM);
    if (ret < 0) {
        error = Failed(QStringLiteral("Could not count the colours of %1").arg(m_fileName), ret);
        abandon();
        return false;
    }
    // Rows are stored without the padding FFmpeg may put after each line, so the size follows from
    // the dimensions alone: 1600x900 takes 1600 * 3 * 900 = 4320000 bytes before compression.
    // mapAndEncode() relies on this layout.
    QByteArray rows(qsizetype(m_size.width()) * 3 * m_size.height(), Qt::Uninitialized);
    for (int y = 0; y < m_size.height(); ++y)
        memcpy(rows.data() + qsizetype(y) * m_size.width() * 3, rgb->data[0] + qsizetype(y) * rgb->linesize[0],
               size_t(m_size.width()) * 3);
    // Level 1 favours speed, as this runs for each frame while the recording goes on.
    m_frames.push_back(qCompress(rows, 1));
    m_stored += m_frames.back().size();
    return true;
}

bool GifWriter::finish(QString& error)
{
    if (m_frames.empty()) {
        error = QStringLiteral("No frame was given for %1").arg(m_fileName);
        abandon();
        return false;
    }
    FramePtr palette(av_frame_alloc());
    // A null frame marks the end of the input. The palette filter gives out its result only then,
    // so this must come before the sink is read.
    int ret = av_buffersrc_add_frame_flags(m_statsIn, nullptr, 0);
    if (ret >= 0)
        ret = av_buffersink_get_frame(m_statsOut, palette.get());
    if (ret < 0) {
        error = Failed(QStringLiteral("Could not make the palette of %1").arg(m_fileName), ret);
        abandon();
        return false;
    }
    if (!mapAndEncode(palette.get(), error)) {
        abandon();
        return false;
    }
    release();
    return true;
}

bool GifWriter::mapAndEncode(const AVFrame* palette, QString& error)
{
    const QByteArray path = QFile::encodeName(m_fileName);
    const AVRational timeBase{m_rateDen, m_rateNum};
    AVFilterGraph* graph = avfilter_graph_alloc();
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    FramePtr mapped(av_frame_alloc());
    FramePtr frame(av_frame_alloc());
    // Captures by reference, so it sees whatever exists at the time of the call; the FFmpeg free
    // functions used here accept null. The file is closed first because avformat_free_context()
    // does not do that.
    auto cleanup = [&] {
        avfilter_graph_free(&graph);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
        avcodec_free_context(&codec);
        av_packet_free(&packet);
    };
    auto fail = [&](const QString& what, int code) {
        error = Failed(what.arg(m_fileName), code);
        cleanup();
        return false;
    };
    if (!graph || !packet || !mapped || !frame)
        return fail(QStringLiteral("Could not prepare %1"), AVERROR(ENOMEM));

    // each frame mapped onto the palette without dithering: the words keep flat colours
    AVFilterContext* in = Source(graph, "in", m_size, AV_PIX_FMT_RGB24, m_rateNum, m_rateDen);
    AVFilterContext* pal = Source(graph, "palette", QSize(palette->width, palette->height), AVPixelFormat(palette->format),
                                  m_rateNum, m_rateDen);
    AVFilterContext* use = Filter(graph, "paletteuse", "dither=none:diff_mode=rectangle");
    AVFilterContext* out = Sink(graph);
    int ret = in && pal && use && out ? 0 : AVERROR_FILTER_NOT_FOUND;
    // Input 0 of the filter takes the pictures and input 1 the palette.
    if (ret >= 0) ret = avfilter_link(in, 0, use, 0);
    if (ret >= 0) ret = avfilter_link(pal, 0, use, 1);
    if (ret >= 0) ret = avfilter_link(use, 0, out, 0);
    if (ret >= 0) ret = avfilter_graph_config(graph, nullptr);
    if (ret < 0)
        return fail(QStringLiteral("Could not prepare the colours of %1"), ret);

    const AVCodec* gif = avcodec_find_encoder(AV_CODEC_ID_GIF);
    ret = gif ? avformat_alloc_output_context2(&format, nullptr, "gif", path.constData()) : AVERROR_ENCODER_NOT_FOUND;
    if (ret < 0 || !format)
        return fail(QStringLiteral("No GIF writer is known for %1"), ret < 0 ? ret : AVERROR(EINVAL));
    AVStream* stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(gif);
    if (!stream || !codec)
        return fail(QStringLiteral("Could not prepare %1"), AVERROR(ENOMEM));
    codec->width = m_size.width();
    codec->height = m_size.height();
    // Matches the palette-indexed frames that come out of the filter graph.
    codec->pix_fmt = AV_PIX_FMT_PAL8;
    codec->time_base = timeBase;
    codec->framerate = AVRational{m_rateNum, m_rateDen};
    ret = avcodec_open2(codec, gif, nullptr);
    if (ret >= 0) ret = avcodec_parameters_from_context(stream->codecpar, codec);
    if (ret < 0)
        return fail(QStringLiteral("Could not open the GIF encoder for %1"), ret);
    // Only a suggestion: writing the header may replace it, as GIF counts time in hundredths of a
    // second. Packets are therefore rescaled with the stream's value read after the header.
    stream->time_base = timeBase;
    ret = avio_open(&format->pb, path.constData(), AVIO_FLAG_WRITE);
    if (ret >= 0) ret = avformat_write_header(format, nullptr);
    if (ret < 0)
        return fail(QStringLiteral("Could not write the header of %1"), ret);

    auto drain = [&](AVFrame* f) {
        // Sends one frame, or null to flush, and writes the packets that are ready. EAGAIN (more
        // input wanted) and EOF (flushed) both count as success.
        int r = avcodec_send_frame(codec, f);
        while (r >= 0) {
            r = avcodec_receive_packet(codec, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return 0;
            if (r < 0)
                return r;
            // One tick is one frame here, so this has to come before the rescaling. At 30 frames a
            // second, timestamps 1, 2 and 3 then become 3, 7 and 10 hundredths.
            if (packet->duration <= 0)
                packet->duration = 1;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            r = av_interleaved_write_frame(format, packet);
            // Output is buffered, so a failed disk write may show only in the context's error
            // field.
            if (r >= 0 && format->pb->error < 0)
                r = format->pb->error;
        }
        return r;
    };
    auto pull = [&]() {
        for (;;) {
            // Empties the sink after each input, since one frame in need not mean one frame out.
            // The frame is unreferenced before it is filled again, or its buffers would leak.
            int r = av_buffersink_get_frame(out, mapped.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return 0;
            if (r < 0)
                return r;
            r = drain(mapped.get());
            av_frame_unref(mapped.get());
            if (r < 0)
                return r;
        }
    };

    // The palette goes in before any picture, at time 0, and its input is ended at once. The
    // filter then keeps using this one palette for all the frames.
    FramePtr paletteCopy(av_frame_clone(palette));
    paletteCopy->pts = 0;
    ret = av_buffersrc_add_frame_flags(pal, paletteCopy.get(), 0);
    if (ret >= 0) ret = av_buffersrc_add_frame_flags(pal, nullptr, 0);
    for (size_t i = 0; ret >= 0 && i < m_frames.size(); ++i) {
        // Set anew in each round, because handing the frame on and unreferencing it both reset
        // these fields.
        frame->format = AV_PIX_FMT_RGB24;
        frame->width = m_size.width();
        frame->height = m_size.height();
        ret = av_frame_get_buffer(frame.get(), 0);
        if (ret < 0)
            break;
        // Taking the copy out of the list frees it after this round, so the memory in use shrinks
        // as encoding goes on. The frames can be encoded only once for that reason.
        const QByteArray rows = qUncompress(std::exchange(m_frames[i], QByteArray()));
        for (int y = 0; y < m_size.height(); ++y)
            memcpy(frame->data[0] + qsizetype(y) * frame->linesize[0], rows.constData() + qsizetype(y) * m_size.width() * 3,
                   size_t(m_size.width()) * 3);
        // The position in the list is the time: at 30/1, frame 45 is shown at 1.5 seconds.
        frame->pts = qint64(i);
        ret = av_buffersrc_add_frame_flags(in, frame.get(), 0);
        av_frame_unref(frame.get());
        if (ret >= 0)
            ret = pull();
    }
    // The stages are flushed in the order data flows: the filter graph, then the encoder, then the
    // trailer. Any other order would lose frames still held by an earlier stage.
    if (ret >= 0) ret = av_buffersrc_add_frame_flags(in, nullptr, 0);
    if (ret >= 0) ret = pull();
    if (ret >= 0) ret = drain(nullptr);
    if (ret >= 0) ret = av_write_trailer(format);
    if (ret >= 0 && format->pb->error < 0)
        ret = format->pb->error;
    // Closing writes out what is still buffered and can fail, for instance on a full disk. It is
    // done here because cleanup() ignores the result; the pointer is null afterwards, so the file
    // is not closed twice.
    if (ret >= 0)
        ret = avio_closep(&format->pb);
    if (ret < 0)
        return fail(QStringLiteral("Could not write %1"), ret);
    cleanup();
    return true;
}

void GifWriter::abandon()
{
    release();
}

void GifWriter::release()
{
    // Freeing the graph frees its filters too, so both borrowed pointers are cleared with it. A
    // null graph is accepted, which lets this run repeatedly: from open(), after a failure and in
    // the destructor.
    avfilter_graph_free(&m_statsGraph);
    m_statsIn = m_statsOut = nullptr;
    m_frames.clear();
    m_stored = 0;
}
