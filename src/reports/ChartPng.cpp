#include "ChartPng.h"

#include <QImage>
#include <QtEndian>
#include <array>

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
    // Charts are drawn as RGB32, so this is no copy; the rows are taken straight from it.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();

    QByteArray rows(height * (qsizetype(width) * 3 + 1), Qt::Uninitialized);
    char *out = rows.data();
    for (int y = 0; y < height; ++y) {
        *out++ = 0; // filter type None
        const QRgb *pixel = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            *out++ = char(qRed(pixel[x]));
            *out++ = char(qGreen(pixel[x]));
            *out++ = char(qBlue(pixel[x]));
        }
    }

    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    header.append("\x08\x02\x00\x00\x00",
                  5); // 8 bits, RGB, deflate, no filter method, no interlace

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(rows, 1).mid(4)); // the zlib stream after Qt's length prefix
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace ChartPng
