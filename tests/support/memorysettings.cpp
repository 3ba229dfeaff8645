/*
 * Keeps the settings as a flat map from full path to node, where a node lists its children by
 * name. Keys hold just a path and a reference to the tree, so the tree must outlive them. Key
 * operations run check before they touch the tree, while Set, Get and Has on the tree itself skip
 * it and leave Writes alone, so a test can seed or read values despite a simulated failure.
 */
#include "memorysettings.h"

#include "platform/error.h"

// Backslashes in name become slashes, but path is taken as it is: "root" and "a\b" give
// "root/a/b", and an empty name gives path back.
QString MemorySettings::Join(const QString &path, const QString &name)
{
    QString cleaned = name;
    cleaned.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return cleaned;
    return cleaned.isEmpty() ? path : path + QLatin1Char('/') + cleaned;
}

MemorySettings::Node &MemorySettings::NodeAt(const QString &path)
{
    // Make every ancestor, so that SubKeys lists what was written below.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString &part : parts) {
        const QString parent = current;
        current = current.isEmpty() ? part : current + QLatin1Char('/') + part;
        // A child is added just when its node is new, so repeated writes list a name once. A
        // first-level part goes under the empty path, which is the one Root opens.
        if (!m_nodes.contains(current)) {
            m_nodes.insert(current, Node{});
            m_nodes[parent].Children << part;
        }
    }
    return m_nodes[current];
}

std::unique_ptr<SettingsKey> MemorySettings::Root()
{
    return std::make_unique<MemorySettingsKey>(*this, QString());
}

void MemorySettings::Set(const QString &path, const QString &name, const QVariant &value)
{
    NodeAt(path).Values.insert(name, value);
}

QVariant MemorySettings::Get(const QString &path, const QString &name) const
{
    return m_nodes.value(path).Values.value(name);
}

bool MemorySettings::Has(const QString &path, const QString &name) const
{
    return m_nodes.contains(path) && m_nodes[path].Values.contains(name);
}

void MemorySettingsKey::check() const
{
    // The test is a plain string prefix, so an entry covers its own path and everything below it.
    for (const QString &failing : m_tree.FailingPaths)
        if (m_path.startsWith(failing))
            Platform::Raise(-2147024891, QStringLiteral("Access is denied: %1").arg(m_path),
                            QStringLiteral("MemorySettings"));
}

std::unique_ptr<SettingsKey> MemorySettingsKey::OpenSubKey(const QString &name)
{
    // The check runs on the new path, so a failing store raises at opening. A path that does not
    // exist opens without creating a node.
    auto key = std::make_unique<MemorySettingsKey>(m_tree, MemorySettings::Join(m_path, name));
    key->check();
    return key;
}

QString MemorySettingsKey::GetStringValue(const QString &name, bool *found)
{
    check();
    const bool has = m_tree.Has(m_path, name);
    if (found)
        *found = has;
    return has ? m_tree.Get(m_path, name).toString() : QString();
}

qint32 MemorySettingsKey::GetLongValue(const QString &name, bool *found)
{
    check();
    const bool has = m_tree.Has(m_path, name);
    if (found)
        *found = has;
    return has ? m_tree.Get(m_path, name).toInt() : 0;
}

void MemorySettingsKey::SetStringValue(const QString &name, const QVariant &, const QString &value)
{
    check();
    m_tree.Set(m_path, name, value);
    m_tree.Writes << QStringLiteral("%1:%2=%3").arg(m_path, name, value);
}

void MemorySettingsKey::SetLongValue(const QString &name, const QVariant &, qint32 value)
{
    check();
    m_tree.Set(m_path, name, value);
    m_tree.Writes << QStringLiteral("%1:%2=%3").arg(m_path, name).arg(value);
}

std::vector<std::unique_ptr<SettingsKey>> MemorySettingsKey::SubKeys()
{
    check();
    std::vector<std::unique_ptr<SettingsKey>> keys;
    // Asking for the children creates the node if it is missing.
    const QStringList children = m_tree.NodeAt(m_path).Children;
    for (const QString &child : children)
        keys.push_back(std::make_unique<MemorySettingsKey>(m_tree, MemorySettings::Join(m_path, child)));
    return keys;
}
