#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QPushButton;
class QTableWidget;
class QWidget;

// Controls the list windows share.
namespace Controls {

// A command button of a list window, named for its control.
QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption);
// A table of whole rows to read and pick from, one at a time.
QTableWidget *listTable(QWidget *parent, const char *name, const QStringList &headers);
// Escape anywhere in `window` closes it, as it closes a dialog.
void closeOnEscape(QWidget *window);
// Fills row `row` of `table` with `cells`, a column each.
void setRow(QTableWidget *table, int row, const QStringList &cells);
// Puts `rows` in `table` in place of what it showed, with row `selectedRow` selected (none when
// -1). Quietly: the caller updates what follows the selection.
void showRows(QTableWidget *table, const QVector<QStringList> &rows, int selectedRow);

} // namespace Controls
