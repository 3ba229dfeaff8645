/*
 * Fills an in-memory settings store with design program keys, runs RetrieveDesignPrograms over it
 * and checks the records that end up in a CDesignPrograms collection. The fixture hands the
 * store's root and a mocked settings root name to the component factories, so the code under test
 * reads the same tree that the tests write. A test first writes its sub keys, then makes the call,
 * then looks at both the return value and the collection. The cases cover which keys are skipped,
 * how values map to record fields, and what is left behind when the reading fails part way.
 */
#include "exchange/cdesignprograms.h"
#include "exchange/retrievedesignprograms.h"
#include "platform/componentregistry.h"
#include "platform/error.h"
#include "workspace/appcontext.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/memorysettings.h"
#include "support/mockcomponents.h"

#include <gtest/gtest.h>

#include <optional>

using ::testing::NiceMock;
using ::testing::Return;

namespace {

// The first segment has to equal the text the mocked GetSettingsRoot returns, or the tests would
// write to one place and the reading would look in another.
const QString kPrograms = QStringLiteral("root/EquipmentDesign/DesignPrograms");

// One sub key: the values it holds; a missing optional is a value that does not exist.
struct SubKey {
    QString Name;
    std::optional<QString> ProgramName;
    std::optional<QString> ServerName;
};

class RetrieveDesignProgramsTest : public ::testing::Test, public TestContext {
protected:
    RetrieveDesignProgramsTest()
    {
        // Asks for the root on each call instead of keeping one, so a store assigned to settings
        // later in a test is the one that gets read.
        components.MakeKey = [this] { return settings.Root(); };
        components.MakeUtility = [] {
            auto utility = std::make_unique<NiceMock<MockDatabaseUtility>>();
            ON_CALL(*utility, GetSettingsRoot()).WillByDefault(Return(QStringLiteral("root")));
            return utility;
        };
    }

    // A missing optional leaves the value unset, which differs from writing an empty text. The
    // list order matters too, since the tests expect records in the order the keys were written.
    void Write(const QList<SubKey> &keys)
    {
        for (const SubKey &key : keys) {
            const QString path = kPrograms + QLatin1Char('/') + key.Name;
            settings.NodeAt(path);
            if (key.ProgramName)
                settings.Set(path, QStringLiteral("ProgramName"), *key.ProgramName);
            if (key.ServerName)
                settings.Set(path, QStringLiteral("ServerName"), *key.ServerName);
        }
    }

    QStringList Registered() const
    {
        QStringList result;
        for (const CDesignProgramRef &program : programs)
            result << program->ProgramName;
        return result;
    }

    MemorySettings settings;
    CDesignPrograms programs;
};

// An empty registered list also means that the call is expected to return false.
struct SkipRow {
    const char *label;
    QList<SubKey> keys;
    QStringList registered;
};

TEST_F(RetrieveDesignProgramsTest, SkipRules)
{
    const std::nullopt_t none = std::nullopt;
    const SkipRow rows[] = {
        {"no sub keys", {}, {}},
        {"without ServerName", {{"A", "alpha", none}}, {}},
        {"without ProgramName", {{"A", none, "Alpha.Server"}}, {}},
        {"empty values that exist count", {{"A", "", ""}}, {""}},
        {"Velkor and Kivo exactly", {{"A", "Velkor", "S"}, {"B", "Kivo", "S"}}, {}},
        {"other spellings are registered",
         {{"A", "velkor", "S"}, {"B", "KIVO", "S"}, {"C", "Kivo ", "S2"}, {"D", "Kivo+", "S"}},
         {"velkor", "KIVO", "Kivo ", "Kivo+"}},
        {"skipped keys between kept ones, store order",
         {{"Z", "zeta", "S"}, {"M", "Kivo", "S"}, {"B", "beta", none}, {"A", "alpha", "S"}},
         {"zeta", "alpha"}},
    };
    for (const SkipRow &row : rows) {
        // All rows run inside one test and share one fixture, so without these two resets the keys
        // and records of earlier rows would leak into the next.
        settings = MemorySettings();
        programs = CDesignPrograms();
        Write(row.keys);
        EXPECT_EQ(RetrieveDesignPrograms(context, programs), !row.registered.isEmpty())
            << row.label;
        EXPECT_EQ(Registered(), row.registered) << row.label;
    }
}

TEST_F(RetrieveDesignProgramsTest, NoDesignProgramsKeyAtAllIsFalse)
{
    EXPECT_FALSE(RetrieveDesignPrograms(context, programs));
    EXPECT_EQ(programs.Count(), 0);
}

TEST_F(RetrieveDesignProgramsTest, RecordTakesServerNameAndTemplateName)
{
    const QString path = kPrograms + QStringLiteral("/Ruvedoru");
    settings.Set(path, "ProgramName", "ruvedoru");
    settings.Set(path, "ServerName", "SampleDesign.Ruvedoru");
    settings.Set(path, "InputPrompt", "Corvane Shell && Tube");
    settings.Set(path, "Modes", "Design|Rating|Simulation");
    settings.Set(path, "SaveAsPrompt", "Kivo+ Input File (*.rvq)|*.rvq");
    settings.Set(path, "ResultsPrompt", "Kivo+ Results File (*.rvq)|*.rvq");
    settings.Set(path, "TemplateName", "/opt/plugins/templates/ruvedoru-blank.rvq");
    const QString other = kPrograms + QStringLiteral("/Bare");
    settings.Set(other, "ProgramName", "bare");
    settings.Set(other, "ServerName", "Bare.Server");

    ASSERT_TRUE(RetrieveDesignPrograms(context, programs));
    // Found although the stored ProgramName is "ruvedoru": the lookup by name disregards letter
    // case.
    const CDesignProgramRef program = programs.Item(QStringLiteral("Ruvedoru"));
    EXPECT_EQ(program->Server, "SampleDesign.Ruvedoru");
    EXPECT_EQ(program->InputPrompt, "Corvane Shell && Tube");
    EXPECT_EQ(program->Modes, "Design|Rating|Simulation");
    EXPECT_EQ(program->SaveAsPrompt, "Kivo+ Input File (*.rvq)|*.rvq");
    EXPECT_EQ(program->ResultsPrompt, "Kivo+ Results File (*.rvq)|*.rvq");
    EXPECT_EQ(program->Template, "/opt/plugins/templates/ruvedoru-blank.rvq");
    EXPECT_FALSE(program->Loaded);
    // Missing optional values read as empty texts.
    const CDesignProgramRef bare = programs.Item(2);
    EXPECT_EQ(bare->InputPrompt, "");
    EXPECT_EQ(bare->Modes, "");
    EXPECT_EQ(bare->Template, "");
}

TEST_F(RetrieveDesignProgramsTest, DuplicateProgramNameEndsTheReadingKeepingEarlierRecords)
{
    Write({{"A", "alpha", "S1"}, {"B", "beta", "S2"}, {"C", "ALPHA", "S3"}, {"D", "delta", "S4"}});
    try {
        // "ALPHA" in key C collides with "alpha" from key A, so the reading stops there: beta
        // stays registered and delta is not reached.
        RetrieveDesignPrograms(context, programs);
        FAIL() << "no error";
    } catch (const Platform::Error &e) {
        EXPECT_EQ(e.Number(), Platform::kErrKeyAlreadyExists);
    }
    EXPECT_EQ(Registered(), (QStringList{"alpha", "beta"}));
    EXPECT_EQ(programs.Item(QStringLiteral("alpha"))->Server, "S1");
}

TEST_F(RetrieveDesignProgramsTest, SettingsFailurePassesToTheCaller)
{
    Write({{"A", "alpha", "S1"}});
    // One valid sub key exists, so a count of 0 shows that the failure came before a record was
    // added.
    settings.FailingPaths << kPrograms;
    EXPECT_THROW(RetrieveDesignPrograms(context, programs), Platform::Error);
    EXPECT_EQ(programs.Count(), 0);
}

} // namespace
