/*
 * Set keeps each variable's first value for the destructor to put back; the readers return whole
 * files, or nothing when a file cannot be opened.
 */
#include "tempenv.h"

#include "platform/paths.h"

#include <QFile>

TempEnv::TempEnv() = default;

TempEnv::~TempEnv()
{
    for (const auto &[name, value] : m_saved) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

void TempEnv::Set(const char *name, const std::optional<QString> &value)
{
    const QByteArray key(name);
    // Only the first Set of a name saves, so later calls cannot replace the original; nullopt
    // records a variable that was unset.
    if (!m_saved.count(key))
        m_saved[key] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    if (value)
        qputenv(name, value->toLocal8Bit());
    else
        qunsetenv(name);
}

QByteArray TempEnv::ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString TempEnv::ReadFile(const QString &path) { return Platform::FromSystem8Bit(ReadBytes(path)); }
