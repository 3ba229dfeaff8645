/*
 * Loads design programs by key through ImportExport::LoadDesignProgram against fake servers that
 * write their creation, shutdown and destruction into one shared journal, so both the order of
 * events and the end state can be checked. The fixture registers two programs, starts the
 * import/export object and serves a fake for each identifier. A test then loads keys one after
 * another and looks at the held server, the Loaded flags, the status message and the reported
 * errors. The rule behind these checks is that one server at most is held and that the Loaded
 * flags agree with it. The last tests call the static SetProgramName on a fake server directly and
 * need no fixture.
 */
#include "exchangetestfixture.h"

#include "exchange/importexport.h"
#include "platform/error.h"

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// Closes the load-failure messages. The tests compare the end of the message with it, so a change
// of wording has to be made here too.
const QString kAdvice
    = QStringLiteral("This may be due to an installation problem. Check registry settings.");

class LoadDesignProgramTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        Register("pee", "Program P", {}, "Fake.P");
        Register("queue", "Program Q", {}, "Fake.Q");
        Start();
        farm.Serve("Fake.P", "P");
        farm.Serve("Fake.Q", "Q");
        // Drops whatever was reported up to here, so that errors.size() in a test counts its own
        // loads alone.
        errors.clear();
    }

    // Passes the same holder each time, so a second call meets the server that the first one left
    // there.
    void Load(const QVariant &key)
    {
        importExport.LoadDesignProgram(menus.m_objDesignPrograms, key,
                                                importExport.m_objHXDesign);
    }

    // Joins the names of the flagged programs, so one comparison shows both which program is
    // loaded and that no other is: two flags would read "pee,queue". An empty text means that none
    // is flagged.
    QString Loaded() const
    {
        QStringList flags;
        for (const CDesignProgramRef &program : menus.m_objDesignPrograms)
            if (program->Loaded)
                flags << program->ProgramName;
        return flags.join(',');
    }

    // The cast of a null interface gives null, so an empty name stands for "no server held".
    QString Server() const
    {
        auto *server = dynamic_cast<FakeDesignServer *>(importExport.m_objHXDesign.Interface);
        return server ? server->Name : QString();
    }
};

TEST_F(LoadDesignProgramTest, LoadingTheSameProgramTwiceCreatesOneServer)
{
    Load(QStringLiteral("pee"));
    EXPECT_EQ(Server(), "P");
    EXPECT_EQ(host.GetStatusMessage(), "Ready");
    Load(QStringLiteral("pee"));
    EXPECT_EQ(farm.Count("create P"), 1);
    // A load that finds its program already loaded leaves the loading text standing, while the
    // first load, which made a server, ended with "Ready".
    EXPECT_EQ(host.GetStatusMessage(), "Loading pee interface...");
    EXPECT_EQ(Loaded(), "pee");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(*farm.Journal, QStringList{"create P"});
}

TEST_F(LoadDesignProgramTest, SwitchingShutsThePreviousServerDownOnceBeforeTheNextIsMade)
{
    Load(QStringLiteral("pee"));
    Load(QStringLiteral("queue"));
    // The old server is shut down and destroyed before the new one is created, so two servers
    // never exist side by side.
    EXPECT_THAT(*farm.Journal, ElementsAre("create P", "P.Shutdown", "P destroyed", "create Q"));
    EXPECT_EQ(Server(), "Q");
    EXPECT_EQ(Loaded(), "queue");
    EXPECT_EQ(importExport.m_vntLoadedKey, QVariant(QStringLiteral("queue")));
    EXPECT_EQ(host.GetStatusMessage(), "Ready");
}

TEST_F(LoadDesignProgramTest, KeyInOtherLetterCaseFindsTheRecordAndIsKeptAsGiven)
{
    Load(QStringLiteral("PEE"));
    EXPECT_EQ(Server(), "P");
    EXPECT_EQ(importExport.m_vntLoadedKey, QVariant(QStringLiteral("PEE")));
    // This third spelling equals neither the kept key "PEE" nor the record's "pee", yet the server
    // is reused: the count of creations below stays at one.
    Load(QStringLiteral("Pee"));
    Load(QStringLiteral("queue"));
    EXPECT_EQ(farm.Count("create P"), 1);
    EXPECT_EQ(Loaded(), "queue");
}

TEST_F(LoadDesignProgramTest, AShutdownThatFailsIsIgnored)
{
    // Serves the identifier again, this time with servers whose Shutdown fails.
    farm.Serve("Fake.P", "P", [](FakeDesignServer &server) { server.Failing << "Shutdown"; });
    Load(QStringLiteral("pee"));
    Load(QStringLiteral("queue"));
    EXPECT_EQ(Server(), "Q");
    // The failing server is still destroyed once, so the error neither keeps it alive nor stops
    // the switch.
    EXPECT_EQ(farm.Count("P destroyed"), 1);
    EXPECT_TRUE(errors.isEmpty());
}

// One way in which making a server can fail: serve prepares the registry for it, and description
// is the expected start of the reported message.
struct FailureRow {
    const char *label;
    std::function<void(Platform::ComponentRegistry &)> serve;
    const char *description; // begins the error's own description
};

TEST_F(LoadDesignProgramTest, AServerThatCannotBeMadeIsReportedAndLeavesNone)
{
    const FailureRow rows[] = {
        {"no such identifier", [](Platform::ComponentRegistry &) {},
         "Cannot create component \"Fake.Missing\": no component is registered"},
        {"throws", [](Platform::ComponentRegistry &r) {
             r.RegisterFactory("Fake.Missing", []() -> std::unique_ptr<QObject> {
                 throw std::runtime_error("licence expired");
             });
         }, "Cannot create component \"Fake.Missing\": licence expired"},
        {"throws a numbered error", [](Platform::ComponentRegistry &r) {
             // A Platform::Error keeps its own description, whereas the runtime_error above is
             // wrapped in "Cannot create component".
             r.RegisterFactory("Fake.Missing", []() -> std::unique_ptr<QObject> {
                 throw Platform::Error(-2147221005, "Invalid class string");
             });
         }, "Invalid class string"},
        {"makes nothing", [](Platform::ComponentRegistry &r) {
             r.RegisterFactory("Fake.Missing", [] { return std::unique_ptr<QObject>(); });
         }, "Cannot create component \"Fake.Missing\": the factory made no object"},
        {"lacks the interface", [](Platform::ComponentRegistry &r) {
             // Here an object is made but has no design interface, so the load has to let go of
             // the object as well; the check of Object below covers that.
             r.RegisterFactory("Fake.Missing", [] { return std::make_unique<NotADesignServer>(); });
         }, "Class does not support Automation or does not support expected interface"},
    };
    for (const FailureRow &row : rows) {
        // A new registry and program list for each row keep factories and records of the row
        // before, and those of SetUp, out of this one.
        registry = Platform::ComponentRegistry(QStringList{});
        row.serve(registry);
        menus.m_objDesignPrograms = CDesignPrograms();
        menus.m_objDesignPrograms.Add("Fake.Missing", "broken", "Broken", "", "", "", "");
        errors.clear();
        // Set to another text first, so the "Ready" expected below can come from the load alone.
        host.SetStatusMessage("Busy");

        EXPECT_NO_THROW(Load(QStringLiteral("broken"))) << row.label;

        const QString message = "Failed to load Morvit broken interface Fake.Missing\r\n" + kAdvice;
        ASSERT_EQ(errors.size(), 1) << row.label;
        // The cause comes first and the general message last. The text between them is not
        // compared, so a cause may run on after the expected start.
        EXPECT_TRUE(errors.at(0).Message.startsWith(QString::fromUtf8(row.description)))
            << row.label << ": " << errors.at(0).Message.toStdString();
        EXPECT_TRUE(errors.at(0).Message.endsWith("\r\n" + message)) << row.label;
        EXPECT_EQ(errors.at(0).Title, "CM Thermal Design");
        // The log line has the general message straight after "Error:", without the cause that the
        // reported error begins with.
        EXPECT_TRUE(LogText().contains("Error:" + message + "\r\n")) << row.label;
        EXPECT_FALSE(importExport.m_objHXDesign) << row.label;
        EXPECT_EQ(importExport.m_objHXDesign.Object, nullptr) << row.label;
        EXPECT_EQ(Loaded(), "") << row.label;
        EXPECT_EQ(host.GetStatusMessage(), "Ready") << row.label;
    }
}

TEST_F(LoadDesignProgramTest, AFailedSwitchLeavesNoServerAndNoFlag)
{
    Load(QStringLiteral("pee"));
    // Points the record at an identifier that nobody serves, so the lookup of the key succeeds and
    // making the server fails.
    menus.m_objDesignPrograms.Item(QStringLiteral("queue"))->Server = "Fake.Gone";
    Load(QStringLiteral("queue"));
    // The old server is gone before the new one is tried, and a failure does not bring it back.
    EXPECT_THAT(*farm.Journal, ElementsAre("create P", "P.Shutdown", "P destroyed"));
    EXPECT_FALSE(importExport.m_objHXDesign);
    EXPECT_EQ(Loaded(), "");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).Message.endsWith("Failed to load Morvit queue interface Fake.Gone\r\n"
                                              + kAdvice));

    // The next load starts afresh.
    Load(QStringLiteral("pee"));
    EXPECT_EQ(Server(), "P");
    EXPECT_EQ(Loaded(), "pee");
}

TEST_F(LoadDesignProgramTest, AKeyThatNoProgramHasIsReportedNotCrashed)
{
    Load(QStringLiteral("pee"));
    EXPECT_NO_THROW(Load(QStringLiteral("nobody")));
    ASSERT_EQ(errors.size(), 1);
    // Without a record there is no identifier to name, which leaves a space right before the line
    // break.
    EXPECT_TRUE(
        errors.at(0).Message.endsWith("Failed to load Morvit nobody interface \r\n" + kAdvice));
    // The server held before is shut down before it is dropped.
    EXPECT_THAT(*farm.Journal, ElementsAre("create P", "P.Shutdown", "P destroyed"));
    EXPECT_FALSE(importExport.m_objHXDesign);
}

// A failure that drops the held server leaves its program unloaded: otherwise a later
// load of that program would reuse whichever server is held by then.
TEST_F(LoadDesignProgramTest, AFailureThatDropsTheHeldServerClearsItsFlag)
{
    Load(QStringLiteral("pee"));
    Load(QStringLiteral("nobody"));
    EXPECT_EQ(Loaded(), "");

    Load(QStringLiteral("queue"));
    EXPECT_EQ(Loaded(), "queue");
    Load(QStringLiteral("pee"));
    EXPECT_EQ(Server(), "P");
    EXPECT_EQ(Loaded(), "pee");
    // One creation before the failure and one after it. The single shutdown of Q shows that the
    // last load let go of the held server instead of reusing it.
    EXPECT_EQ(farm.Count("create P"), 2);
    EXPECT_EQ(farm.Count("Q.Shutdown"), 1);
}

TEST(SetProgramNameTest, KnownKeysInAnyLetterCaseGiveTheirDisplayNames)
{
    struct Row {
        QVariant name;
        const char *call; // empty: nothing is called
    };
    // Letter case is ignored but the whole text has to match: a prefix, an added digit, a leading
    // space or the display name itself calls nothing, and neither does an invalid or null key.
    const Row rows[] = {
        {QStringLiteral("ruvedoru"), "SetDisplayName Kivo+"},
        {QStringLiteral("RUVEDORU"), "SetDisplayName Kivo+"},
        {QStringLiteral("Revazuda"), "SetDisplayName Nubo+"},
        {QStringLiteral("LamixPlus"), "SetDisplayName Lamix+"},
        {QStringLiteral("ruvedoru2"), ""},
        {QStringLiteral(" ruvedoru"), ""},
        {QStringLiteral("kivo+"), ""},
        {QStringLiteral("ruve"), ""},
        {QVariant(), ""},
        {QVariant::fromValue(nullptr), ""},
    };
    for (const Row &row : rows) {
        auto journal = std::make_shared<QStringList>();
        FakeDesignServer server("S", journal);
        ImportExport::SetProgramName(&server, row.name);
        // The fake puts its own name before the call, as in "S.SetDisplayName Kivo+". A row
        // without a call expects an empty journal, not a bare "S." entry.
        const QStringList expected
            = *row.call ? QStringList{QStringLiteral("S.") + row.call} : QStringList{};
        EXPECT_EQ(*journal, expected) << row.name.toString().toStdString();
    }
}

TEST(SetProgramNameTest, AFailingSetDisplayNamePassesToTheCaller)
{
    auto journal = std::make_shared<QStringList>();
    FakeDesignServer server("S", journal);
    server.Failing << "SetDisplayName";
    // Unlike a failing Shutdown during a switch, this error is not swallowed.
    EXPECT_THROW(ImportExport::SetProgramName(&server, QStringLiteral("lamixplus")),
                 Platform::Error);
}

} // namespace
