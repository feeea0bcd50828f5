#pragma once

#include <QStringList>
#include <QTableWidget>

// The texts of a hotpoint list, as the user reads them.
namespace HotpointListText {

inline QString cell(const QTableWidget* list, int r, int c)
{
    const QTableWidgetItem* item = list->item(r, c);
    return item ? item->text() : QString();
}

inline QStringList column(const QTableWidget* list, int c)
{
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out << cell(list, r, c);
    return out;
}

inline QStringList rowTexts(const QTableWidget* list, int r)
{
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c)
        out << cell(list, r, c);
    return out;
}

} // namespace HotpointListText
