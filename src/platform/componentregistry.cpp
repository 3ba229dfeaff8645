/*
 * Makes objects from identifiers, either through factories registered in the process or through Qt
 * plugins found on disk. Both are kept in tables keyed by the lower-cased identifier, and the
 * factories are asked first, so a request they can serve never touches the plugin folders. The
 * first request that needs plugins scans the folders once and notes which file serves which
 * identifier; the library itself is loaded when an object is made. Failures surface as an Error
 * naming the identifier, except that an Error thrown by a registered factory passes through
 * unchanged.
 */
#include "componentregistry.h"

#include "error.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace Platform {

namespace {
const QString kSource = QStringLiteral("ComponentRegistry");

Error cannotCreate(const QString &progId, const QString &why)
{
    return Error(kErrCannotCreateObject,
                 QStringLiteral("Cannot create component \"%1\": %2").arg(progId, why), kSource);
}
} // namespace

ComponentRegistry::ComponentRegistry(QStringList folders) : m_folders(std::move(folders)) {}

ComponentRegistry::~ComponentRegistry() = default;

// For a program in /opt/app/bin this gives /opt/app/plugins, then the folders from the environment
// variable. The order matters, as the earlier folder wins when two plugins list one identifier.
QStringList ComponentRegistry::DefaultFolders()
{
    QStringList folders;
    QDir bin(QCoreApplication::applicationDirPath());
    if (bin.cdUp())
        folders << bin.filePath(QStringLiteral("plugins"));
    const QString extra = qEnvironmentVariable(kPathVariable);
    for (const QString &folder : extra.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << folder;
    return folders;
}

// A second registration under the same identifier, in whatever case, replaces the first.
void ComponentRegistry::RegisterFactory(const QString &progId, Factory factory)
{
    m_factories.insert(progId.toLower(), std::move(factory));
}

void ComponentRegistry::scan()
{
    if (m_scanned)
        return;
    // Set before the work, so the folders are read once per registry; plugins added to them later
    // are not noticed.
    m_scanned = true;
    for (const QString &folder : m_folders) {
        QDir dir(folder);
        if (!dir.exists())
            continue;
        const auto files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &file : files) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            QPluginLoader loader(file.absoluteFilePath());
            // metaData() reads the embedded JSON without running the plugin's code, so libraries
            // with another interface id are passed over unloaded.
            const QJsonObject meta = loader.metaData();
            if (meta.value(QStringLiteral("IID")).toString()
                != QLatin1String(PlatformComponentFactory_iid))
                continue;
            const QJsonArray ids =
                meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("ProgIds")).toArray();
            for (const auto &id : ids) {
                const QString key = id.toString().toLower();
                if (!key.isEmpty() && !m_pluginFiles.contains(key)) // first folder wins
                    m_pluginFiles.insert(key, file.absoluteFilePath());
            }
        }
    }
}

// Returns the lower-cased keys. An identifier served by both a factory and a plugin is listed
// once, and sorting replaces the arbitrary order of the hashes.
QStringList ComponentRegistry::ProgIds()
{
    scan();
    QStringList ids = m_factories.keys() + m_pluginFiles.keys();
    ids.removeDuplicates();
    ids.sort();
    return ids;
}

std::unique_ptr<QObject> ComponentRegistry::CreateObject(const QString &progId)
{
    const QString key = progId.toLower();
    if (const auto factory = m_factories.constFind(key); factory != m_factories.constEnd()) {
        std::unique_ptr<QObject> object;
        try {
            object = (*factory)();
        } catch (const Error &) {
            throw;
        } catch (...) {
            throw cannotCreate(progId, CurrentError().Description());
        }
        if (!object)
            throw cannotCreate(progId, QStringLiteral("the factory made no object"));
        return object;
    }

    scan();
    const auto file = m_pluginFiles.constFind(key);
    if (file == m_pluginFiles.constEnd())
        throw cannotCreate(progId, QStringLiteral("no component is registered under that name"));

    // The loader is not unloaded: the objects it makes keep using the plugin's code.
    QPluginLoader loader(*file);
    // Every symbol bound now: a plugin that needs one that no library defines fails to
    // load here, instead of ending the program when its code first calls it.
    loader.setLoadHints(loader.loadHints() | QLibrary::ResolveAllSymbolsHint);
    QObject *root = loader.instance();
    if (!root)
        throw cannotCreate(progId, loader.errorString());
    auto *factory = qobject_cast<IComponentFactory *>(root);
    if (!factory)
        throw cannotCreate(progId, QStringLiteral("the plugin is not a component factory"));

    QObject *made = nullptr;
    try {
        // The plugin gets the identifier as the caller wrote it, although the lookup ignored case.
        // Unlike with a registered factory, even an Error thrown here is wrapped, keeping only its
        // description.
        made = factory->CreateInstance(progId);
    } catch (...) {
        throw cannotCreate(progId, CurrentError().Description());
    }
    if (!made)
        throw cannotCreate(progId, QStringLiteral("the plugin made no object"));
    // The caller takes ownership of the made object; the factory root stays with the plugin.
    return std::unique_ptr<QObject>(made);
}

} // namespace Platform
