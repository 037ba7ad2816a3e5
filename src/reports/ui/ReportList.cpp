#include "ReportList.h"

#include "reports/ReportCatalogue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// A closed list would jump to the entry whose text starts with a typed letter and report it
// as activated; typed text must run nothing. Space still opens the list.
class TypedTextFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool command =
                key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (!command && key->key() != Qt::Key_Space && !key->text().isEmpty() &&
                key->text().at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace ReportList {

void fill(QComboBox *combo)
{
    for (const ReportCatalogue::Entry &entry : ReportCatalogue::entries())
        combo->addItem(entry.listText);
    combo->setPlaceholderText(QCoreApplication::translate("ReportList", "Reports:"));
    combo->setCurrentIndex(-1);
    combo->installEventFilter(new TypedTextFilter(combo));
}

} // namespace ReportList
