#include "morvitsettingskey.h"

#include "morviterror.h"
#include "settingsfile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace Morvit {

namespace {
const QString kOrganisation = QStringLiteral("Corvane");
const QString kApplication = QStringLiteral("Plantwise");
} // namespace

MorvitSettingsKey::MorvitSettingsKey(QString file, QString group)
    : m_file(std::move(file)), m_group(std::move(group))
{
#ifndef Q_OS_WIN
    // Outside Windows the path is fixed here, so a later change of the environment does not move
    // an existing key, and the branches for an empty m_file below serve the registry alone.
    if (m_file.isEmpty())
        m_file = DefaultFile();
#endif
}

QString MorvitSettingsKey::DefaultFile()
{
#ifdef Q_OS_WIN
    return {};
#else
    // Asked each time: the store follows XDG_CONFIG_HOME as it is when a key is made.
    return FileIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
#endif
}

QString MorvitSettingsKey::FileIn(const QString &configFolder)
{
    return QDir(configFolder)
        .filePath(kOrganisation + QLatin1Char('/') + kApplication + QStringLiteral(".conf"));
}

QString MorvitSettingsKey::join(const QString &group, const QString &path)
{
    // Empty parts are skipped, so doubled, leading and trailing separators vanish: Screen joined
    // with \Fonts\\Main/ gives Screen/Fonts/Main. An empty path gives the group itself.
    QStringList parts = group.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    parts += normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

template <typename Read>
auto MorvitSettingsKey::read(Read &&reading) const
{
    if (m_file.isEmpty()) {
        QSettings settings(kOrganisation, kApplication);
        if (!m_group.isEmpty())
            settings.beginGroup(m_group);
        return reading(settings);
    }
    // The one parsed copy of the file that every key shares; its group is put back after.
    QSettings &settings = SettingsFile::Shared(m_file);
    if (!m_group.isEmpty())
        settings.beginGroup(m_group);
    // A destructor leaves the group even when reading throws; otherwise the next key to use the
    // shared object would look under this key's group.
    struct Restore {
        QSettings &s;
        bool grouped;
        ~Restore()
        {
            if (grouped)
                s.endGroup();
        }
    } restore{settings, !m_group.isEmpty()};
    return reading(settings);
}

std::pair<bool, QVariant> MorvitSettingsKey::lookUp(const QString &name) const
{
    if (name.isEmpty())
        return {false, QVariant()};
    if (m_file.isEmpty())
        return read([&](QSettings &settings) {
            const bool exists = settings.contains(name);
            return std::pair<bool, QVariant>(exists, exists ? settings.value(name) : QVariant());
        });
    // The whole key at once: cheaper than entering the group for every value.
    QSettings &settings = SettingsFile::Shared(m_file);
    const QString key = m_group.isEmpty() ? name : m_group + QLatin1Char('/') + name;
    // Existence is asked apart from the value, so a stored empty text still counts as found.
    const bool exists = settings.contains(key);
    return {exists, exists ? settings.value(key) : QVariant()};
}

std::unique_ptr<SettingsKey> MorvitSettingsKey::OpenSubKey(const QString &name)
{
    return std::make_unique<MorvitSettingsKey>(m_file, join(m_group, name));
}

QString MorvitSettingsKey::GetStringValue(const QString &name, bool *found)
{
    const auto [exists, value] = lookUp(name);
    if (found)
        *found = exists;
    if (!exists)
        return QString(QLatin1String(""));
    // An unquoted comma makes the INI reader split the text into a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.canConvert<QString>() ? value.toString() : QString(QLatin1String(""));
}

qint32 MorvitSettingsKey::GetLongValue(const QString &name, bool *found)
{
    const auto [exists, value] = lookUp(name);
    if (found)
        *found = exists;
    if (!exists)
        return 0;
    bool ok = false;
    qlonglong number = 0;
    // Numbers may come typed or, from an INI file, as text. Text is read as decimal after
    // trimming: " 42 " gives 42, while 0x10 does not parse and 3000000000 lies above 2147483647,
    // so both give 0. Other types, such as booleans and lists, also give 0.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort: number = value.toLongLong(&ok); break;
    case QMetaType::QString: number = value.toString().trimmed().toLongLong(&ok, 10); break;
    default: break;
    }
    if (!ok || number < std::numeric_limits<qint32>::min()
        || number > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(number);
}

void MorvitSettingsKey::modify(const std::function<void(QSettings &)> &change)
{
    if (!m_file.isEmpty()) {
        SettingsFile::Rewrite(m_file, m_group, change);
        SettingsFile::Forget(m_file);
        return;
    }
    QSettings settings(kOrganisation, kApplication);
    settings.allKeys(); // every section read before any is changed
    if (!m_group.isEmpty())
        settings.beginGroup(m_group);
    change(settings);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        SettingsFile::CannotWrite(settings.fileName());
}

void MorvitSettingsKey::write(const QString &name, const QVariant &value)
{
    if (name.isEmpty())
        Fail(kErrSettings, QStringLiteral("A settings value needs a name."));
    modify([&](QSettings &settings) { settings.setValue(name, value); });
}

void MorvitSettingsKey::SetStringValue(const QString &name, const QVariant &, const QString &value)
{
    // A null string, such as the TemplateName of a program without a template, is stored as an
    // empty one. The optional argument is ignored.
    write(name, value.isNull() ? QString(QLatin1String("")) : value);
}

void MorvitSettingsKey::SetLongValue(const QString &name, const QVariant &, qint32 value)
{
    write(name, value);
}

std::vector<std::unique_ptr<SettingsKey>> MorvitSettingsKey::SubKeys()
{
    std::vector<std::unique_ptr<SettingsKey>> keys;
    // Only direct children are listed. read returns a copy of their names and has left the group
    // by the time the keys are made.
    const QStringList children = read([](QSettings &settings) { return settings.childGroups(); });
    for (const QString &child : children)
        keys.push_back(std::make_unique<MorvitSettingsKey>(m_file, join(m_group, child)));
    return keys;
}

void MorvitSettingsKey::RemoveSubKey(const QString &name)
{
    // modify has already entered this key's group, so the name is joined to an empty group; adding
    // m_group here would name it twice.
    modify([&](QSettings &settings) { settings.remove(join(QString(), name)); });
}

} // namespace Morvit
