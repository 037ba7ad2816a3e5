#pragma once

class QComboBox;

// The main frame's report list: the nine catalogue texts, unsorted, under the "Reports:"
// prompt. Typing selects nothing, so only a pick from the list (mouse or arrow keys) can
// start a report.
namespace ReportList {
void fill(QComboBox *combo);
} // namespace ReportList
