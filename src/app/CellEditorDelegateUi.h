#pragma once

#include <QStyledItemDelegate>

// A list's cell delegate whose open editor keeps what is typed in it while
// a menu opens and closes. Qt's own delegate enters the text, and closes the
// editor, whenever the editor loses the keyboard focus: also when the focus
// only passes to the menu bar (a menu opened with Alt and a letter, or one
// closed with Escape, leaves the bar with the focus) or to a menu of the
// program. A menu that opens or closes enters no value; a command that runs
// enters it first, and the focus going anywhere else enters it as before.
class CellEditorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};
