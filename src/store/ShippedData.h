#pragma once

#include <QString>

// Files that ship with the program (leagues/, seasons/, reports/, TIPOFDAY.TXT): beside the program
// in the build tree, in the installed data folder (share/kelvaro98) of an installed one.
// KELVARO_DATA_DIR, when set, is looked in first.
namespace ShippedData {

// The full path of `relative` in the first place that has it; the program's own folder if none.
QString path(const QString &relative);

} // namespace ShippedData
