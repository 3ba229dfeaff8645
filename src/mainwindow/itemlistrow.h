#pragma once

#include <QTreeWidgetItem>
#include <QVariant>

// A row of the item list. Its two texts and its tag are kept in the row itself: the
// generic per-column value lists of a QTreeWidgetItem cost several allocations per row,
// which a plant's thousands of items feel at every listing. Every other role is kept as
// any row keeps it.
class ItemListRow : public QTreeWidgetItem {
public:
    ItemListRow() = default;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    static constexpr int kColumns = 2;
    const QVariant *own(int column, int role) const;

    QVariant m_text[kColumns];
    QVariant m_tag;
};
