#pragma once
// One video file being written with FFmpeg: the container, the encoder, the conversion of the
// drawn pictures into the encoder's pixel format. Used by one thread at a time.

#include "EncoderOptions.h"
#include "GifWriter.h"
#include "support/SiblingParts.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct AVRational;
struct SwsContext;

// The x264 preset of libx264 and libx264rgb: the speed against size trade-off of H.264 videos.
inline constexpr const char* kX264Preset = "veryfast";

class VideoOutputFile {
public:
    VideoOutputFile() = default;
    VideoOutputFile(const VideoOutputFile&) = delete;
    VideoOutputFile& operator=(const VideoOutputFile&) = delete;
    // An output neither finished nor abandoned is abandoned.
    ~VideoOutputFile();

    using LogLines = std::vector<std::pair<int, QString>>;

    // Opens the file and writes its header: the container follows the file's extension (or
    // the output's -f), the encoder the output's -c:v. False with `error` set (and nothing
    // left open or created) on failure; FFmpeg's own complaint, if it logged one, ends it.
    bool open(const QString& fileName, const EncoderOptions& input, const EncoderOptions& output, QString& error);
    // What FFmpeg logged while the file was opened (the encoder's settings among it).
    LogLines takeOpeningLog() { return std::exchange(m_openingLog, {}); }
    // Encodes the next picture, of any size and format (a null one gives a black frame).
    bool write(const QImage& picture, QString& error);
    // Drains the encoder, writes the trailer, syncs the file and puts it in place of any old
    // file of its name (until then it is a part beside it). On failure it is abandoned.
    bool finish(QString& error);
    // Frees everything and removes the part (it is broken or holds no video); an old file of
    // the name stays as it was.
    void abandon();

    bool isOpen() const { return m_format != nullptr || m_gif != nullptr; }
    const QString& fileName() const { return m_fileName; }
    // The size the pictures are best drawn at: the input's.
    QSize pictureSize() const { return m_pictureSize; }
    long long frames() const { return m_frames; }
    // The bytes written so far.
    long long bytes() const;
    // "libx264rgb, bgr24, 1600x900, 30/1 fps, to /path/video.mp4"
    QString description() const;

private:
    bool openStreams(const EncoderOptions& input, const EncoderOptions& output, QString& error);
    bool openGif(QSize size, AVRational rate, QString& error);
    // False for an input frame the output's lower frame rate leaves out.
    bool takesNextFrame();
    bool fail(QString& error, const QString& message, int code);
    bool convert(const QImage& picture);
    // Sends a frame (null: the end) and writes the packets the encoder gives back.
    bool encode(AVFrame* frame, QString& error);
    void release();
    void closeCustomIo();

    QString m_fileName;
    QSize m_pictureSize;
    // the part the video grows in (fd < 0 when the target is written straight through)
    sibling_parts::Part m_part;
    long long m_frames = 0;
    long long m_inputFrames = 0;
    // frames a second of the pictures given and of the file (a GIF takes fewer)
    int m_inputRateNum = 0, m_inputRateDen = 1, m_outputRateNum = 0, m_outputRateDen = 1;
    std::unique_ptr<GifWriter> m_gif;
    LogLines m_openingLog;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVStream* m_stream = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_sws = nullptr;
};

// FFmpeg's words for an error code.
QString AvErrorText(int code);
