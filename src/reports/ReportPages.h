#pragma once

#include "Drawing.h"

#include <QVector>

class QPaintDevice;
struct Report;

// The printed pages of a report, laid out by the program itself: the title and subtitle, the
// group headings, each table's column header again on every page it runs onto, rows never split,
// the summary row, the chart, and "Page n of m" at the foot of each page.
namespace ReportPages {

// The pages as drawn on `device`, in its pixels over its page's printable area. Every page
// holds something; a chart too tall for a page goes on over pages, one that cannot be drawn
// legibly is left out with a note.
QVector<Drawing> layOut(const Report &report, const QPaintDevice *device);

} // namespace ReportPages
