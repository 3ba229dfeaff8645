/*
 * Builds a modal list from the cases it is given, one row each, and hands back the chosen names.
 * The constructor fills the list, selects the first row and ties the buttons and a double click to
 * accept() or reject(). From then on each selection change runs updateButtons(), which keeps OK
 * enabled only while something is selected. The rows are copies, so nothing here reads or changes
 * the workspace.
 */
#include "casepickerdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Morvit {

CasePickerDialog::CasePickerDialog(QWidget *owner, const QString &title,
                                   const QList<CaseRecord> &cases, bool multiSelect)
    : QDialog(owner), m_list(new QTreeWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("CasePickerDialog"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Select Case") : title);
    setModal(true);

    m_list->setObjectName(QStringLiteral("lstCases"));
    m_list->setHeaderLabels({QStringLiteral("Case"), QStringLiteral("Case Type")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    for (const CaseRecord &c : cases) {
        // The sign of the id decides the kind: 3 shows as Global, while 0 and -2 show as
        // Restricted.
        auto *item = new QTreeWidgetItem(
            m_list, {c.Name, c.Id > 0 ? QStringLiteral("Global") : QStringLiteral("Restricted")});
        item->setData(0, Qt::UserRole, c.Id);
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_buttons);
    resize(360, 300);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CasePickerDialog::updateButtons);
    // The first row was selected before the signal was connected, and an empty list sends no
    // signal, so the starting state of OK is set by hand.
    updateButtons();
}

QStringList CasePickerDialog::SelectedNames() const
{
    // Walks the rows from the top because selectedItems() does not promise list order.
    QStringList names;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            names << m_list->topLevelItem(i)->text(0);
    return names;
}

bool CasePickerDialog::SelectCase(const QString &name)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        // An exact, case-sensitive match; when no row matches, the selection stays as it was.
        if (item->text(0) == name) {
            m_list->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void CasePickerDialog::updateButtons()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_list->selectedItems().isEmpty());
}

} // namespace Morvit
