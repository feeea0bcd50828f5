/*
 * Filters a cell editor's focus-out: when focus goes to the menu bar or a popup menu, the
 * delegate's own handling is skipped, so the editor stays open.
 */
#include "app/CellEditorDelegateUi.h"

#include <QApplication>
#include <QFocusEvent>

bool CellEditorDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason || QApplication::activePopupWidget())
            return false;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
