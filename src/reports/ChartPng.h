#pragma once

#include <QByteArray>

class QImage;

// A chart as PNG for the HTML reports. Qt's writer tries every row filter and compresses hard,
// which cost a chart report most of its rendering time; a chart of flat colours needs neither.
namespace ChartPng {

// Lossless: 8-bit RGB, no row filter, fast deflate.
QByteArray encode(const QImage &image);

} // namespace ChartPng
