#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace Platform {

// Flags of the common open and save dialogs, with their Windows values.
enum CommonDialogFlags : qint32 {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
};

// One showing of a file dialog, as the dialog control's properties describe it.
struct FileDialogRequest {
    bool Save = false;
    QWidget *Owner = nullptr;
    QString DialogTitle;
    QString Filter; // "Description|pattern|Description|pattern"
    int FilterIndex = 1; // 1-based
    QString FileName;
    QString InitDir;
    qint32 Flags = 0;
};

struct FileDialogAnswer {
    QString FileName;
    int FilterIndex = 1;
};

// Shows file dialogs; tests replace it with a scripted fake.
class IFileDialogService {
public:
    virtual ~IFileDialogService() = default;
    // nullopt when the user cancelled.
    virtual std::optional<FileDialogAnswer> Show(const FileDialogRequest &request) = 0;
};

class QtFileDialogService : public IFileDialogService {
public:
    std::optional<FileDialogAnswer> Show(const FileDialogRequest &request) override;

    // "Log File (*.log)|*.log" -> {"Log File (*.log)"}; a description without its
    // patterns gets them appended so the toolkit can filter.
    static QStringList ToNameFilters(const QString &filter);
    // The same filters, a repeated text made distinct without changing how it shows, so
    // that the chosen filter's text gives back its position.
    static QStringList DistinctNameFilters(QStringList filters);
};

// The common dialog control: set the properties, then ShowOpen or ShowSave. With
// CancelError a cancel raises kErrDialogCancel; otherwise FileName comes back empty.
class CommonDialog {
public:
    explicit CommonDialog(IFileDialogService &service) : m_service(&service) {}

    QString DialogTitle;
    QString Filter;
    int FilterIndex = 0;
    QString FileName;
    QString InitDir;
    qint32 Flags = 0;
    bool CancelError = false;
    QWidget *Owner = nullptr;

    void ShowOpen() { show(false); }
    void ShowSave() { show(true); }

    IFileDialogService &Service() const { return *m_service; }

private:
    void show(bool save);
    IFileDialogService *m_service;
};

} // namespace Platform
