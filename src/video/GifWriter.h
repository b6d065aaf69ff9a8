#pragma once
// An animated GIF written through FFmpeg: one palette of 256 colours for the whole animation,
// found by FFmpeg's palette generation over every frame, then each frame mapped onto it. The
// frames wait in memory, compressed, until the palette is known at the end.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <vector>

struct AVFilterGraph;
struct AVFilterContext;
struct AVFrame;

class GifWriter {
public:
    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    ~GifWriter();

    // `rateNum`/`rateDen` frames a second at `size` into `fileName` (the caller's part file,
    // which it renames or removes); false with `error` set.
    bool open(const QString& fileName, QSize size, int rateNum, int rateDen, QString& error);
    // The next frame, RGB24 at the GIF's size.
    bool write(const AVFrame* rgb, QString& error);
    // The palette from every frame, then the file.
    bool finish(QString& error);
    void abandon();
    // The compressed frames held so far (the file is written at the end).
    long long bytes() const { return m_stored; }

private:
    bool mapAndEncode(const AVFrame* palette, QString& error);
    void release();

    QString m_fileName;
    QSize m_size;
    int m_rateNum = 0, m_rateDen = 1;
    AVFilterGraph* m_statsGraph = nullptr;
    AVFilterContext* m_statsIn = nullptr;
    AVFilterContext* m_statsOut = nullptr;
    std::vector<QByteArray> m_frames; // RGB24 rows, zlib-compressed
    long long m_stored = 0;
};
