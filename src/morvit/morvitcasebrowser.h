/*
 * Declares a case browser that is configured first and loaded second. The setters only store
 * values: a new object id or show-all flag takes effect at the next LoadCases(), a new title or
 * multi-select flag at the next ShowDialog().
 */
#pragma once

#include "casestore.h"
#include "workspace/components.h"

#include <QList>
#include <QStringList>

namespace Morvit {

class DialogRunner;

// One object's case list and the case picker over it. ShowAllCases false lists the
// object's global cases only; indexes run from 1.
class MorvitCaseBrowser : public CaseBrowser {
public:
    explicit MorvitCaseBrowser(DialogRunner &dialogs);

    void SetObjectId(qint32 objectId) override { m_objectId = objectId; }
    void SetShowAllCases(bool showAll) override { m_showAll = showAll; }
    void SetMultiSelect(bool multiSelect) override { m_multiSelect = multiSelect; }
    void SetTitle(const QString &title) override { m_title = title; }
    void LoadCases(WorkspaceSession &workspace) override;
    // Counts the loaded cases, so it is 0 before the first LoadCases().
    qint32 Count() override { return qint32(m_cases.size()); }
    qint32 CaseId(qint32 index) override;
    QString CaseName(qint32 index) override;
    bool ShowDialog(WorkspaceSession &workspace, QWidget *owner) override;
    QString SelectedCaseName(qint32 index) override;

private:
    const CaseRecord &at(qint32 index) const;

    // Held by reference, so the runner must outlive the browser.
    DialogRunner &m_dialogs;
    qint32 m_objectId = 0;
    bool m_showAll = true;
    bool m_multiSelect = false;
    QString m_title;
    QList<CaseRecord> m_cases;
    // Names, not ids, in list order; emptied by each load.
    QStringList m_selected;
};

} // namespace Morvit
