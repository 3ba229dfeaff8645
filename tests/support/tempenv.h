#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>

// A private temporary folder for one test, with environment variables pointed into it
// (TEMP, XDG_CONFIG_HOME, ...) and put back afterwards.
class TempEnv {
public:
    TempEnv();
    ~TempEnv();

    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

    // Sets (or with nullopt unsets) a variable for the life of this object.
    void Set(const char *name, const std::optional<QString> &value);

    static QString ReadFile(const QString &path);
    static QByteArray ReadBytes(const QString &path);

private:
    QTemporaryDir m_dir;
    std::map<QByteArray, std::optional<QByteArray>> m_saved;
};
