/*
 * Tests how the registry turns a textual identifier into an object, either through a factory
 * registered in the process or through a plugin found in the folders given to the constructor. The
 * failures tried here, from an unknown name to a plugin that cannot be loaded, have to arrive as a
 * Platform::Error, which callers can catch by number.
 */
#include "platform/componentregistry.h"
#include "platform/error.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Platform;

TEST(ComponentRegistryTest, InProcessFactoriesAreFoundWithoutRegardToCase)
{
    // With no folders to search, the object can only come from the registered factory.
    ComponentRegistry registry(QStringList{});
    int made = 0;
    registry.RegisterFactory(QStringLiteral("Sample.Server"), [&] {
        ++made;
        auto object = std::make_unique<QObject>();
        object->setObjectName(QStringLiteral("made"));
        return object;
    });
    auto object = registry.CreateObject(QStringLiteral("SAMPLE.server"));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->objectName(), QStringLiteral("made"));
    EXPECT_EQ(made, 1);
}

TEST(ComponentRegistryTest, UnknownIdentifierIsANumberedErrorNamingIt)
{
    // Neither a folder without plugins nor one that does not exist may disturb the search; the
    // error is about the identifier alone.
    QTemporaryDir empty;
    ComponentRegistry registry(QStringList{empty.path(), QStringLiteral("/no/such/folder")});
    try {
        registry.CreateObject(QStringLiteral("Nobody.Home"));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.Number(), kErrCannotCreateObject);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("Nobody.Home")));
    }
}

TEST(ComponentRegistryTest, FailingFactoriesAreErrorsNotCrashes)
{
    ComponentRegistry registry(QStringList{});
    registry.RegisterFactory(QStringLiteral("Null.Server"), [] { return std::unique_ptr<QObject>(); });
    // The factory throws a standard exception, not an Error. The registry has to convert it and
    // carry its text over into the description.
    registry.RegisterFactory(QStringLiteral("Throwing.Server"),
                             []() -> std::unique_ptr<QObject> { throw std::runtime_error("no licence"); });
    EXPECT_THROW(registry.CreateObject(QStringLiteral("Null.Server")), Error);
    try {
        registry.CreateObject(QStringLiteral("Throwing.Server"));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.Number(), kErrCannotCreateObject);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("no licence")));
    }
}

TEST(ComponentRegistryTest, FilesThatAreNotPluginsAreSkipped)
{
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("libjunk.so")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a shared object");
    // Closing flushes the text to disk before the registry looks at the folder. The name looks
    // like a shared library, so only the content can rule the file out.
    junk.close();
    ComponentRegistry registry(QStringList{dir.path()});
    EXPECT_TRUE(registry.ProgIds().isEmpty());
    EXPECT_THROW(registry.CreateObject(QStringLiteral("Junk.Server")), Error);
}

TEST(ComponentRegistryTest, APluginWithASymbolNoLibraryDefinesIsALoadFailureNotAnExit)
{
    ComponentRegistry registry(QStringList{QStringLiteral(UNRESOLVED_PLUGIN_DIR)});
    // The identifier is listed in lower case although the plugin cannot be loaded, so listing does
    // not depend on a successful load.
    ASSERT_TRUE(registry.ProgIds().contains(QStringLiteral("fixture.unresolved")))
        << "the fixture plugin was not built";
    try {
        registry.CreateObject(QStringLiteral("Fixture.Unresolved"));
        FAIL() << "the plugin was loaded";
    } catch (const Error &e) {
        EXPECT_EQ(e.Number(), kErrCannotCreateObject);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("Fixture.Unresolved")));
        // The description has to name the missing symbol, which shows that it was looked up during
        // loading. With lazy binding the gap would surface only at the first call, where the
        // dynamic linker ends the process.
        EXPECT_TRUE(e.Description().contains(
            QStringLiteral("plantwise_fixture_function_nobody_defines")))
            << e.Description().toStdString();
    }
    // Asked again, the same failure: nothing half loaded stays behind.
    EXPECT_THROW(registry.CreateObject(QStringLiteral("Fixture.Unresolved")), Error);
}
