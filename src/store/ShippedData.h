#pragma once

#include <QString>

// Files that ship with the program (leagues/, seasons/, reports/, TIPOFDAY.TXT): beside the program, or
// in ../share/kelvaro98 of an installed tree. KELVARO_DATA_DIR, when set, is looked in first.
namespace ShippedData {

QString applicationDirectory();
// The full path of `relative` in the first place that has it; the program's own folder if none.
QString path(const QString &relative);

} // namespace ShippedData
