#pragma once
// Writes small 8-bit or 16-bit RGB(A) layered Photoshop files for the reader's tests, with raw or
// PackBits channels, and tells where the fields a test may want to damage are.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace psdtest {

struct Layer {
    QString name;
    QRect bounds;
    QImage image;               // bounds.size(); its pixels are written as they are (not premultiplied)
    bool alpha = true;          // write a transparency channel
    bool unicodeName = true;    // add the "luni" block
};

// Byte offsets of fields in the written file.
struct Layout {
    qsizetype layerSectionLength = 0;  // the layer and mask information length
    qsizetype layerInfoLength = 0;
    qsizetype layerCount = 0;
    std::vector<qsizetype> layerRecords;  // start of each layer record (its bounds)
    std::vector<qsizetype> channelData;   // start of each layer's first channel (its compression)
    qsizetype merged = 0;                 // the merged image's compression
};

inline void Put16(QByteArray& b, int v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}
inline void Put32(QByteArray& b, qint64 v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.append(char((v >> s) & 0xFF));
}
inline void Set16(QByteArray& b, qsizetype at, int v)
{
    b[at] = char((v >> 8) & 0xFF);
    b[at + 1] = char(v & 0xFF);
}
inline void Set32(QByteArray& b, qsizetype at, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}

inline QByteArray PackBitsRow(const QByteArray& row)
{
    QByteArray out;
    const qsizetype n = row.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype run = 1;
        while (i + run < n && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            out.append(char(1 - run));
            out.append(row[i]);
            i += run;
            continue;
        }
        const qsizetype start = i;
        while (i < n && i - start < 128 && !(i + 2 < n && row[i] == row[i + 1] && row[i] == row[i + 2]))
            ++i;
        out.append(char(i - start - 1));
        out.append(row.mid(start, i - start));
    }
    return out;
}

// One channel (shift 24 alpha, 16 red, 8 green, 0 blue) of an ARGB32 picture, row by row;
// with `wide` each value v becomes the 16-bit sample v * 257.
inline std::vector<QByteArray> ChannelRows(const QImage& image, int shift, bool wide = false)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<QByteArray> rows;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(img.constScanLine(y));
        QByteArray row(img.width(), '\0');
        for (int x = 0; x < img.width(); ++x)
            row[x] = char((line[x] >> shift) & 0xFF);
        if (wide) {
            QByteArray doubled;
            for (char c : row)
                doubled.append(c).append(c);
            row = doubled;
        }
        rows.push_back(row);
    }
    return rows;
}

// Compression, then (PackBits) all row counts of all planes, then the rows.
inline QByteArray EncodePlanes(const std::vector<std::vector<QByteArray>>& planes, bool packBits)
{
    QByteArray out;
    Put16(out, packBits ? 1 : 0);
    QByteArray counts, data;
    for (const auto& rows : planes) {
        for (const QByteArray& row : rows) {
            const QByteArray packed = packBits ? PackBitsRow(row) : row;
            if (packBits)
                Put16(counts, int(packed.size()));
            data.append(packed);
        }
    }
    return out + counts + data;
}

// A document of `size`; layers bottom first. The merged image has four channels (and the
// negative layer count that marks its transparency) when `composite` is ARGB32, else three.
// A 16-bit document keeps its layers in an "Lr16" block, as Photoshop writes them (no layout).
inline QByteArray WritePsd(QSize size, const std::vector<Layer>& layers, const QImage& composite, bool packBits,
                           Layout* layout = nullptr, bool sixteenBit = false)
{
    Layout where;
    const bool mergedAlpha = composite.format() == QImage::Format_ARGB32;
    QByteArray b("8BPS");
    Put16(b, 1);
    b.append(6, '\0');
    Put16(b, mergedAlpha ? 4 : 3);
    Put32(b, size.height());
    Put32(b, size.width());
    Put16(b, sixteenBit ? 16 : 8);
    Put16(b, 3);
    Put32(b, 0);  // colour mode data
    Put32(b, 0);  // image resources

    // Channel data first, so the records know their lengths.
    std::vector<std::vector<std::pair<int, QByteArray>>> channels;
    for (const Layer& layer : layers) {
        std::vector<std::pair<int, QByteArray>> list;
        const std::pair<int, int> ids[] = {{-1, 24}, {0, 16}, {1, 8}, {2, 0}};
        for (auto [id, shift] : ids) {
            if (id == -1 && !layer.alpha)
                continue;
            list.emplace_back(id, EncodePlanes({ChannelRows(layer.image, shift, sixteenBit)}, packBits));
        }
        channels.push_back(list);
    }

    QByteArray info;
    Put16(info, mergedAlpha ? -int(layers.size()) : int(layers.size()));
    std::vector<qsizetype> recordAt;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        recordAt.push_back(info.size());
        Put32(info, layer.bounds.top());
        Put32(info, layer.bounds.left());
        Put32(info, layer.bounds.top() + layer.bounds.height());
        Put32(info, layer.bounds.left() + layer.bounds.width());
        Put16(info, int(channels[i].size()));
        for (const auto& [id, data] : channels[i]) {
            Put16(info, id);
            Put32(info, data.size());
        }
        info.append("8BIMnorm");
        info.append(char(255));  // opacity
        info.append(char(0));    // clipping
        info.append(char(0));    // flags
        info.append(char(0));    // filler
        QByteArray extra;
        Put32(extra, 0);  // layer mask data
        Put32(extra, 0);  // blending ranges
        const QByteArray name = layer.name.toLatin1().left(255);
        extra.append(char(name.size()));
        extra.append(name);
        while (extra.size() % 4 != 0)
            extra.append('\0');
        if (layer.unicodeName) {
            QByteArray block;
            Put32(block, layer.name.size());
            for (QChar c : layer.name)
                Put16(block, c.unicode());
            while (block.size() % 4 != 0)
                block.append('\0');
            extra.append("8BIMluni");
            Put32(extra, block.size());
            extra.append(block);
        }
        Put32(info, extra.size());
        info.append(extra);
    }
    std::vector<qsizetype> dataAt;
    for (const auto& list : channels) {
        dataAt.push_back(info.size());
        for (const auto& channel : list)
            info.append(channel.second);
    }
    if (info.size() % 2 != 0)
        info.append('\0');

    if (sixteenBit) {
        Put32(b, 4 + 4 + 12 + info.size());
        Put32(b, 0); // no 8-bit layer information
        Put32(b, 0); // global layer mask information
        b.append("8BIMLr16");
        Put32(b, info.size());
        b.append(info);
        std::vector<std::vector<QByteArray>> planes;
        for (int shift : {16, 8, 0, 24})
            if (shift != 24 || mergedAlpha)
                planes.push_back(ChannelRows(composite, shift, true));
        b.append(EncodePlanes(planes, packBits));
        return b;
    }
    where.layerSectionLength = b.size();
    Put32(b, 4 + info.size() + 4);
    where.layerInfoLength = b.size();
    Put32(b, info.size());
    const qsizetype infoAt = b.size();
    where.layerCount = infoAt;
    for (qsizetype at : recordAt)
        where.layerRecords.push_back(infoAt + at);
    for (qsizetype at : dataAt)
        where.channelData.push_back(infoAt + at);
    b.append(info);
    Put32(b, 0);  // global layer mask information

    where.merged = b.size();
    std::vector<std::vector<QByteArray>> planes;
    for (int shift : {16, 8, 0, 24})
        if (shift != 24 || mergedAlpha)
            planes.push_back(ChannelRows(composite, shift));
    b.append(EncodePlanes(planes, packBits));
    if (layout)
        *layout = where;
    return b;
}

}  // namespace psdtest
