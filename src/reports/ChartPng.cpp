#include "ChartPng.h"

#include <QImage>
#include <QtEndian>
#include <array>
#include <cstring>

namespace ChartPng {

namespace {

quint32 crc32(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian(out, quint32(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    appendBigEndian(out, crc32(body));
}

} // namespace

QByteArray encode(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int width = image.width();
    const int height = image.height();
    const qsizetype rowBytes = qsizetype(width) * 3;

    QByteArray rows(height * (rowBytes + 1), Qt::Uninitialized);
    char *out = rows.data();
    for (int y = 0; y < height; ++y) {
        *out++ = 0; // filter type None
        std::memcpy(out, image.constScanLine(y), size_t(rowBytes));
        out += rowBytes;
    }

    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter method, no interlace

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(rows, 1).mid(4)); // the zlib stream after Qt's length prefix
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace ChartPng
