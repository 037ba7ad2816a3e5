#pragma once

#include "ReportDefinition.h"

#include <QImage>

struct ReportTable;

// Charts drawn straight onto an image, so reports render without the widget toolkit.
namespace ReportChart {

// A bar per row (label and value), or a point per row (label, x and y). Rows whose values
// cannot be worked out are left out.
QImage draw(const ReportDefinition::Chart &chart, const ReportTable &table);

} // namespace ReportChart
