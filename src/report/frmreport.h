#pragma once

#include "platform/error.h"

#include <QDomDocument>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class ReportWindow;
struct AppContext;

// The transfer report: one object for the whole run. It collects the report fragments
// of an import, wraps and parses them into an XML document, shows the document as a tree
// in its window and saves it as a file. The window is made on first use and destroyed by
// OK; the report text, document, folder and title outlive it.
class frmReport : public QObject {
    Q_OBJECT
public:
    frmReport(AppContext &context, QWidget *owner = nullptr);
    ~frmReport() override;

    // A file whose folder and base name the save dialog offers.
    void SetReportFile(const QString &strFileName) { m_strReportFile = strFileName; }
    // The folder the save dialog opens in first; after a save, the saved file's folder.
    void SetReportDirectory(const QString &strDirectory) { m_strReportDirectory = strDirectory; }
    QString ReportDirectory() const { return m_strReportDirectory; }
    // The title that the next LoadXMLErrors puts into lblTitle; empty keeps the caption.
    void SetFormTitleLabel(const QString &strFormTitleLabel)
    {
        m_strFormTitleLabel = strFormTitleLabel;
    }

    // Wraps the report text into its document, parses it and shows it in the tree;
    // bCheckXML first moves diagram graphics under their objects. A report that cannot
    // be loaded is shown through the error display; the result is then false.
    bool LoadXMLErrors(bool bCheckXML);

    // Appends the database's report of a results write, or when it is empty, the
    // program's own failure entry built from the other arguments and the write's error.
    void FormatXMLError(const QString &strServerXML, const std::optional<Platform::Error> &error,
                        const QString &strElement, const QString &strOID,
                        const QString &strDbName, const QString &strDesc);
    void AddXMLErrorText(const QString &strXML);
    void ClearXMLErrorText();

    // Shows the window (making it when needed); modal returns once it is closed.
    void Show(bool bModal = true);

    // Button handlers.
    void OKButton_Click();
    void SaveButton_Click();

    // The window, made (and loaded) when it does not exist.
    ReportWindow &Window();
    // The window when it exists, else null.
    ReportWindow *ExistingWindow() const { return m_window; }

    const QDomDocument &XMLDocument() const { return m_objXMLDocument; }
    const QString &XMLErrorText() const { return m_strXMLErrorText; }

private:
    void windowFinished();
    void writeReport(const QString &fileName) const;

    AppContext &m_context;
    QPointer<QWidget> m_owner;
    QPointer<ReportWindow> m_window;
    QDomDocument m_objXMLDocument;
    QString m_strReportFile;
    QString m_strReportDirectory;
    QString m_strXMLErrorText;
    QString m_strFormTitleLabel;
};
