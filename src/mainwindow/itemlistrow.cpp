/*
 * Routes the display and edit text of both columns, and the user role of column 0, to the row's
 * own members, and everything else to QTreeWidgetItem.
 */
#include "itemlistrow.h"

const QVariant *ItemListRow::own(int column, int role) const
{
    if (column >= 0 && column < kColumns && (role == Qt::DisplayRole || role == Qt::EditRole))
        return &m_text[column];
    if (column == 0 && role == Qt::UserRole)
        return &m_tag;
    return nullptr;
}

QVariant ItemListRow::data(int column, int role) const
{
    if (const QVariant *value = own(column, role))
        return *value;
    return QTreeWidgetItem::data(column, role);
}

void ItemListRow::setData(int column, int role, const QVariant &value)
{
    auto *slot = const_cast<QVariant *>(own(column, role));
    if (!slot) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    // QVariant finds int 1 equal to double 1.0, so the types must match too.
    if (*slot == value && slot->metaType() == value.metaType())
        return;
    *slot = value;
    emitDataChanged();
}
