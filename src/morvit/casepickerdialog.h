#pragma once

#include "casestore.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QDialogButtonBox;
class QTreeWidget;

namespace Morvit {

// The product's case picker: the loaded cases with their kind; one case, or with
// multiSelect several, chosen with OK or a double click.
class CasePickerDialog : public QDialog {
    Q_OBJECT
public:
    CasePickerDialog(QWidget *owner, const QString &title, const QList<CaseRecord> &cases,
                     bool multiSelect);

    // The chosen cases' names, in list order.
    QStringList SelectedNames() const;
    // Selects the case of that name (for the keyboard and for tests); false when absent.
    bool SelectCase(const QString &name);

private:
    void updateButtons();

    QTreeWidget *m_list;
    QDialogButtonBox *m_buttons;
};

} // namespace Morvit
