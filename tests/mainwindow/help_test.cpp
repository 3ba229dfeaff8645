// The Help menu: the help file's path, the help viewer's pages, and the training and
// support launcher in its three states.
#include "mainwindow/helpcommands.h"
#include "mainwindow/modhelppath.h"
#include "platform/htmlhelp.h"
#include "support/mainwindowfixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the pages the desktop would have opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Catches file links inside the process, so no browser or viewer starts. Qt calls the slot by
    // its name, which is why it must be a slot called open.
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is registered for the whole process, so it has to be removed before this object
    // is gone.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Opened;
public slots:
    void open(const QUrl &url) { Opened << url.toLocalFile(); }
};

// The training and support launcher, called by member name.
class FakeLauncher : public QObject {
    Q_OBJECT
public:
    // Holds a reference to the test's list, so the calls remain readable after the launcher is
    // destroyed. The list must outlive the launcher.
    explicit FakeLauncher(QStringList &calls, bool fails) : m_calls(calls), m_fails(fails) {}
    // Q_INVOKABLE puts the member into the meta-object, without which a call by name would not
    // find it.
    Q_INVOKABLE void OpenTraining(const QString &product, const QString &version) { call("OpenTraining", product, version); }
    Q_INVOKABLE void OpenSupport(const QString &product, const QString &version) { call("OpenSupport", product, version); }

private:
    void call(const char *member, const QString &product, const QString &version)
    {
        // Records the call before failing, so a failing launcher still shows that it was reached.
        // An entry reads "OpenTraining|Corvane Plantwise|16.1".
        m_calls << QStringLiteral("%1|%2|%3").arg(QLatin1String(member), product, version);
        if (m_fails)
            throw Platform::Error(-2146828218, QStringLiteral("The site could not be reached"), QStringLiteral("OrbisTraining"));
    }
    QStringList &m_calls;
    bool m_fails;
};

TEST(HelpFilePath, IsTheHelpFolderBesideTheFirstBinFolder)
{
    struct Case {
        const char *name;
        QString folder;
        QString expected;
    };
    // The path is cut at the first "/bin", matched by case, and "/Help/" with the file name takes
    // the place of the rest. For "/opt/binaries/Thermal/bin" the match is already at "/binaries",
    // which gives "/opt/Help". In "/opt/cabin/bin" the letters inside "cabin" do not follow a
    // slash, so the last folder matches. Without a match nothing is left in front and the path is
    // relative.
    const Case cases[] = {
        {"a-bin-folder", QStringLiteral("/opt/Corvane/Thermal/bin"), QStringLiteral("/opt/Corvane/Thermal/Help/MvThermal.chm")},
        {"an-earlier-folder-starting-with-bin", QStringLiteral("/opt/binaries/Thermal/bin"), QStringLiteral("/opt/Help/MvThermal.chm")},
        {"bin-inside-a-name-is-no-match", QStringLiteral("/opt/cabin/bin"), QStringLiteral("/opt/cabin/Help/MvThermal.chm")},
        {"Bin-is-no-match", QStringLiteral("/opt/Thermal/Bin"), QStringLiteral("Help/MvThermal.chm")},
        {"BIN-is-no-match", QStringLiteral("/opt/Thermal/BIN"), QStringLiteral("Help/MvThermal.chm")},
        {"no-bin-at-all", QStringLiteral("/opt/Thermal"), QStringLiteral("Help/MvThermal.chm")},
        {"the-root-bin", QStringLiteral("/bin"), QStringLiteral("/Help/MvThermal.chm")},
        {"a-folder-beneath-bin", QStringLiteral("/srv/bin/tools"), QStringLiteral("/srv/Help/MvThermal.chm")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modHelpPath::GetHelpFilePath(QStringLiteral("MvThermal.chm"), c.folder), c.expected) << c.name;

    // Without a folder given, the program's own.
    const QString own = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    EXPECT_EQ(modHelpPath::GetHelpFilePath(QStringLiteral("Morvit.chm")),
              modHelpPath::GetHelpFilePath(QStringLiteral("Morvit.chm"), own));
}

TEST(HtmlHelpPages, TheTableOfContentsAndNumberedTopics)
{
    TempEnv env;
    QDir(env.Path()).mkpath(QStringLiteral("Help/Guide"));
    // Guide has a folder of pages but no Guide.chm, while Plain is a file without a folder. Empty
    // files are enough, since only their existence matters to the lookup.
    for (const char *page : {"Help/Guide/index.html", "Help/Guide/context2.html", "Help/Plain.chm"}) {
        QFile file(env.FilePath(QString::fromLatin1(page)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString guide = env.FilePath(QStringLiteral("Help/Guide.chm"));
    const QString plain = env.FilePath(QStringLiteral("Help/Plain.chm"));
    struct Case {
        const char *name;
        QString file;
        // For a help context, data is the topic number; the contents rows pass 0.
        qint32 command, data;
        QString expected;
    };
    // A help file name stands for the folder of the same name without its extension: the contents
    // are index.html and topic 2 is context2.html. Where there is no such folder, the contents
    // fall back to the file itself, but numbered topics have nothing to fall back to. A page or
    // file that does not exist gives an empty string, as does the command number in the last row.
    const Case cases[] = {
        {"contents", guide, Platform::HH_DISPLAY_TOC, 0, env.FilePath(QStringLiteral("Help/Guide/index.html"))},
        {"topic-2", guide, Platform::HH_HELP_CONTEXT, 2, env.FilePath(QStringLiteral("Help/Guide/context2.html"))},
        {"a-topic-not-there", guide, Platform::HH_HELP_CONTEXT, 3, QString()},
        {"a-file-as-it-stands", plain, Platform::HH_DISPLAY_TOC, 0, plain},
        {"no-topics-in-a-plain-file", plain, Platform::HH_HELP_CONTEXT, 2, QString()},
        {"a-missing-file", env.FilePath(QStringLiteral("Help/None.chm")), Platform::HH_DISPLAY_TOC, 0, QString()},
        {"another-command", guide, 2, 0, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Platform::HtmlHelpPage(c.file, c.command, c.data), c.expected) << c.name;
    // A missing page opens nothing and fails nothing.
    UrlRecorder urls;
    EXPECT_FALSE(Platform::HtmlHelp(nullptr, env.FilePath(QStringLiteral("Help/None.chm")), Platform::HH_DISPLAY_TOC, 0));
    EXPECT_TRUE(urls.Opened.isEmpty());
}

class HelpMenuTest : public ::testing::Test, public MainWindowFixture {
protected:
    HelpMenuTest()
    {
        // One registered program keeps start-up from reporting that none were found.
        RegisterProgram(QStringLiteral("A"), QStringLiteral("ruvedoru"), QStringLiteral("S.A"), QStringLiteral("In"));
        Form().Form_Load();
        // Start-up is only preparation here, so the tests count errors from zero.
        errors.clear();
    }
    // Registers a factory rather than an object. Launchers made by it write to this fixture's list
    // and fail or succeed as asked.
    void registerLauncher(bool fails)
    {
        registry.RegisterFactory(HelpCommands::kLauncher,
                                 [this, fails] { return std::make_unique<FakeLauncher>(calls, fails); });
    }
    // Reduces the shown errors to their texts in the order shown, so they can be compared as one
    // list.
    QStringList messages()
    {
        QStringList shown;
        for (const ShownError &e : errors)
            shown << e.Message;
        return shown;
    }
    QStringList calls;
    UrlRecorder urls;
};

TEST_F(HelpMenuTest, F1AnywhereOpensTheContentsAndSupportOpensItsTopic)
{
    // The program's own help, installed beside the tests' bin folder by the build.
    const QString help = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../Help"));
    // Without the installed page the lookups below would fail for a reason that has nothing to do
    // with the menu.
    ASSERT_TRUE(QFile::exists(help + QStringLiteral("/MvThermal/index.html"))) << help.toStdString();
    Form().show();
    Form().activateWindow();
    // Qt matches shortcuts in the active window, so the key presses would do nothing before the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    // F1 must work from either list, so a list that kept the key for itself would fail here.
    for (QWidget *where : {static_cast<QWidget *>(Form().lstItems), static_cast<QWidget *>(Form().lvwCases)}) {
        where->setFocus();
        urls.Opened.clear();
        QTest::keyClick(where, Qt::Key_F1);
        // One key press must open exactly one page, and the next check reads the first entry.
        ASSERT_EQ(urls.Opened.size(), 1);
        // The expected path contains "..", so both sides are resolved to their real location
        // before they are compared.
        EXPECT_EQ(QFileInfo(urls.Opened.front()).canonicalFilePath(),
                  QFileInfo(help + QStringLiteral("/MvThermal/index.html")).canonicalFilePath());
    }
    urls.Opened.clear();
    // Support uses a different help file from F1 and opens its topic 2 instead of the contents.
    Form().mnuHelpContactingSupport->trigger();
    ASSERT_EQ(urls.Opened.size(), 1);
    EXPECT_EQ(QFileInfo(urls.Opened.front()).canonicalFilePath(),
              QFileInfo(help + QStringLiteral("/Morvit/context2.html")).canonicalFilePath());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HelpMenuTest, TheLauncherNoneRegisteredRegisteredOrFailing)
{
    const QString training = QStringLiteral("Error encountered when attempting to access training web site for Corvane Plantwise.\r\n");
    struct Case {
        const char *name;
        std::optional<bool> launcherFails; // none: nothing registered
        QStringList calls;
        std::function<QStringList(const QString &)> messages; // from the failure's description
    };
    const QString cannotCreate = QStringLiteral("Cannot create component \"OrbisTraining.OrbisTrainingDoc\": no component is registered under that name");
    const QString siteDown = QStringLiteral("The site could not be reached");
    // The order of the rows matters: the registry is not reset between them, so the row with
    // nothing registered has to come first. A training failure puts the text about the web site
    // before the description, while a support failure shows the description alone.
    const std::vector<Case> cases{
        {"none-registered", std::nullopt, {}, [&](const QString &) { return QStringList{training + cannotCreate, cannotCreate}; }},
        {"registered", false,
         {QStringLiteral("OpenTraining|Corvane Plantwise|16.1"), QStringLiteral("OpenSupport|Corvane Plantwise|16.1")},
         [](const QString &) { return QStringList{}; }},
        {"member-failing", true,
         {QStringLiteral("OpenTraining|Corvane Plantwise|16.1"), QStringLiteral("OpenSupport|Corvane Plantwise|16.1")},
         [&](const QString &) { return QStringList{training + siteDown, siteDown}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Skipped when the optional is empty. The last row registers under the same name again,
        // and the failing launcher must take over from the working one.
        if (c.launcherFails)
            registerLauncher(*c.launcherFails);
        errors.clear();
        calls.clear();
        messageBox.Calls.clear();
        // Training comes before support, which fixes the order of the expected calls and messages.
        // The second command must still run after the first has failed.
        Form().mnuHelpTraining->trigger();
        Form().mnuHelpProductSupport->trigger();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(messages(), c.messages({}));
        // Launcher failures go through the error display and not through a plain message box.
        EXPECT_TRUE(messageBox.Calls.isEmpty());
        // Nothing is logged.
        EXPECT_FALSE(LogText().contains(QStringLiteral("Error:")));
    }
}

TEST_F(HelpMenuTest, ALauncherWithoutTheMembersIsShownAsSuch)
{
    // A bare QObject can be created under the launcher's name but has no OpenSupport, so the call
    // by name fails where creation succeeded.
    registry.RegisterFactory(HelpCommands::kLauncher, [] { return std::make_unique<QObject>(); });
    Form().mnuHelpProductSupport->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front().Message, QStringLiteral("Object doesn't support this property or method"));
}

TEST_F(HelpMenuTest, AboutShowsTheProductsBoxOwnedByTheWindow)
{
    using ::testing::_;
    QWidget *owner = nullptr;
    int shown = 0;
    components.MakeUtility = [&] {
        auto utility = makeUtility();
        ON_CALL(static_cast<MockDatabaseUtility &>(*utility), ShowAbout(_)).WillByDefault([&](QWidget *w) {
            owner = w;
            ++shown;
        });
        return utility;
    };
    Form().mnuHelpAbout->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(owner, &Form());
    // A product that cannot be reached is shown, and the window stays.
    components.MakeUtility = [this]() -> std::unique_ptr<DatabaseUtility> {
        throw Platform::Error(429, QStringLiteral("ActiveX component can't create object"));
    };
    messageBox.Answers = {Platform::vbOK};
    Form().mnuHelpAbout->trigger();
    EXPECT_EQ(messageBox.Calls.size(), 1);
    EXPECT_TRUE(Form().isEnabled());
}

} // namespace

#include "help_test.moc"
