// The sample design-program servers, loaded from the plugin in the build tree.
#include "exchangetestfixture.h"

#include "platform/componentregistry.h"
#include "platform/error.h"
#include "support/tempenv.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

const QString kPluginDir = QStringLiteral(THERMAL_PLUGIN_DIR);
constexpr qint32 kServerError = static_cast<qint32>(0x80040201u);

QVariantList viewData(const QString &objectName, const QString &view, QList<QVariantList> rows)
{
    QVariantList data{QVariant(QVariantList{"Object", 101, objectName, "ShellAndTubeHeatExchanger",
                                            3, "Base case", view})};
    for (const QVariantList &row : rows)
        data << QVariant(row);
    return data;
}

QVariantList input(const QString &objectName = QStringLiteral("E-101"))
{
    return viewData(objectName, "Input",
                    {{"ShellPasses", "Integer", 2},
                     {"Duty", "Real", 1250.5},
                     {"Fluid", "String", "Cooling water\twith\\tabs\nand lines"},
                     {"Fouling", "Real", QVariant()},
                     {"Tema", "Enum", "AES"}});
}

QVariantList resultsView()
{
    return viewData("E-101", "Results",
                    {{"Area", "Real", QVariant()},
                     {"Tubes", "Integer", 0},
                     {"Converged", "Boolean", false},
                     {"Summary", "String", QVariant()},
                     {"RunDate", "Date", QVariant()},
                     {"Layout", "Enum", "Square"},
                     {"Vendor", "Object", 7}});
}

class SampleDesignTest : public ::testing::Test {
protected:
    // A new server from the plugin, as the program makes it.
    ICMCThermalDesign *Make(const QString &progId)
    {
        objects.push_back(registry.CreateObject(progId));
        auto *server = qobject_cast<ICMCThermalDesign *>(objects.back().get());
        EXPECT_NE(server, nullptr) << progId.toStdString();
        return server;
    }

    static QVariant Attribute(const QVariant &results, const QString &name)
    {
        const QVariantList list = results.toList();
        for (qsizetype i = 1; i < list.size(); ++i)
            if (list.at(i).toList().value(0) == name)
                return list.at(i).toList().value(2);
        return QStringLiteral("<absent>");
    }

    Platform::ComponentRegistry registry{QStringList{kPluginDir}};
    std::vector<std::unique_ptr<QObject>> objects;
    RecordingLogger logger;
    TempEnv env;
};

TEST_F(SampleDesignTest, ThePluginServesTheThreeIdentifiersWithTheirAnswers)
{
    EXPECT_THAT(
        registry.ProgIds(),
        ElementsAre("sampledesign.lamixplus", "sampledesign.revazuda", "sampledesign.ruvedoru"));
    struct Row {
        const char *id;
        qint32 requiresTemplate;
    };
    for (const Row &row : {Row{"SampleDesign.Ruvedoru", 1}, Row{"sampledesign.revazuda", 0},
                           Row{"SAMPLEDESIGN.LAMIXPLUS", 0}}) {
        ICMCThermalDesign *server = Make(row.id);
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->Status(), 0) << row.id;
        EXPECT_EQ(server->ServerKind(), 1) << row.id;
        EXPECT_EQ(server->RequiresTemplateFile(), row.requiresTemplate) << row.id;
    }
    const QString blank = kPluginDir + QStringLiteral("/templates/ruvedoru-blank.rvq");
    EXPECT_TRUE(TempEnv::ReadFile(blank).startsWith("SampleDesignFile\t1\n"));
}

TEST_F(SampleDesignTest, ResultsOfARunningProgramAreComputedFromTheExportedInput)
{
    ICMCThermalDesign *server = Make("SampleDesign.Ruvedoru");
    server->SetDisplayName(QStringLiteral("Kivo+"));
    qint32 mode = 1; // Rating
    // The run's date lies between these two, also when the run crosses midnight.
    const QDate before = QDate::currentDate();
    server->ExportData(QString(), mode, &logger, input());
    server->SetResultsView(resultsView());
    const QVariant results = server->ImportResults(QString(), &logger);
    const QDate after = QDate::currentDate();

    const QVariantList list = results.toList();
    ASSERT_EQ(list.size(), 6); // the Enum and Object attributes are left alone
    EXPECT_EQ(list.at(0).toList(),
              (QVariantList{"Object", 101, "E-101", "ShellAndTubeHeatExchanger", 3, "Base case",
                             "Results"}));
    // (2 + 1250.5) x position / 10 x 0.9 for Rating.
    EXPECT_DOUBLE_EQ(Attribute(results, "Area").toDouble(), 112.725);
    EXPECT_EQ(Attribute(results, "Tubes"), QVariant(4)); // inputs holding a value
    EXPECT_EQ(Attribute(results, "Converged"), QVariant(false)); // one input has none
    EXPECT_EQ(Attribute(results, "Summary"), QVariant("Kivo+ Rating result for E-101"));
    const QDate runDate = Attribute(results, "RunDate").toDate();
    EXPECT_TRUE(runDate.isValid());
    EXPECT_GE(runDate, before);
    EXPECT_LE(runDate, after);
    EXPECT_EQ(Attribute(results, "Layout"), QVariant("<absent>"));

    auto *object = objects.back().get();
    EXPECT_EQ(object->property("displayName"), QVariant("Kivo+"));
    EXPECT_EQ(object->property("resultsView").toList(), resultsView());
    EXPECT_EQ(logger.Messages(0), (QStringList{"Kivo+: received 5 values of E-101 for Rating",
                                               "Kivo+: returned 5 results for E-101"}));
    EXPECT_TRUE(logger.Messages(1).isEmpty());
}

TEST_F(SampleDesignTest, InputMarkedWarnWritesWarningLines)
{
    ICMCThermalDesign *server = Make("SampleDesign.Revazuda");
    QVariantList data = input(QStringLiteral("E-WARN-7"));
    data << QVariant(QVariantList{"Note", "String", "check WARN here"});
    qint32 mode = 0;
    server->ExportData(QString(), mode, &logger, data);
    server->SetResultsView(resultsView());
    server->ImportResults(QString(), &logger);
    EXPECT_EQ(logger.Messages(1),
              (QStringList{"revazuda: the object name of E-WARN-7 is marked for review",
                            "revazuda: Note of E-WARN-7 is marked for review",
                            "revazuda: results for E-WARN-7 rest on input marked for review"}));
}

TEST_F(SampleDesignTest, AnExportFileRoundTripsIntoTheSameResults)
{
    const QString path = env.FilePath("case.nbi");
    QFile(path).open(QIODevice::WriteOnly); // the program creates it empty
    qint32 mode = 2;
    ICMCThermalDesign *writer = Make("SampleDesign.Revazuda");
    writer->ExportData(path, mode, &logger, input());
    writer->SetResultsView(resultsView());
    const QVariant fromMemory = writer->ImportResults(QString(), nullptr);

    const QString text = TempEnv::ReadFile(path);
    EXPECT_TRUE(text.startsWith("SampleDesignFile\t1\nProgram\trevazuda\nKind\tInput\nMode\t2\n"));
    EXPECT_TRUE(text.contains("Att\tFluid\tString\tCooling water\\twith\\\\tabs\\nand lines\n"));
    EXPECT_TRUE(text.contains("Att\tFouling\tReal\n"));

    ICMCThermalDesign *reader = Make("SampleDesign.Revazuda");
    reader->SetResultsView(resultsView());
    EXPECT_EQ(reader->ImportResults(path, &logger), fromMemory);
    EXPECT_EQ(logger.Messages(0).first(),
              "revazuda: received 5 values of E-101 for Simulation, written to case.nbi");
}

TEST_F(SampleDesignTest, TheTemplateProgramWritesOnlyIntoItsOwnDesignFiles)
{
    const QString path = env.FilePath("case.rvq");
    ASSERT_TRUE(QFile::copy(kPluginDir + "/templates/ruvedoru-blank.rvq", path));
    ICMCThermalDesign *server = Make("SampleDesign.Ruvedoru");
    qint32 mode = 0;
    server->ExportData(path, mode, &logger, input());
    EXPECT_TRUE(TempEnv::ReadFile(path).contains("Object\t101\tE-101\t"));

    const QString foreign = env.FilePath("foreign.rvq");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's file\n");
    }
    try {
        server->ExportData(foreign, mode, &logger, input());
        FAIL() << "no error";
    } catch (const Platform::Error &e) {
        EXPECT_EQ(e.Number(), kServerError);
        EXPECT_EQ(e.Description(), foreign + " is not a ruvedoru design file");
    }
    EXPECT_EQ(TempEnv::ReadFile(foreign), "someone else's file\n");
}

TEST_F(SampleDesignTest, BadCallsRaiseNumberedErrorsAcrossThePluginBoundary)
{
    ICMCThermalDesign *server = Make("SampleDesign.LamixPlus");
    qint32 mode = 0;
    qint32 badMode = 9;
    const QString blank = kPluginDir + "/templates/ruvedoru-blank.rvq";
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"import before any export", [&] { server->ImportResults(QString(), &logger); }},
        {"data that is no list",
         [&] { server->ExportData(QString(), mode, &logger, QVariant(5)); }},
        {"a header that is not an object's",
         [&] {
             server->ExportData(QString(), mode, &logger,
                                QVariantList{QVariant(QVariantList{"Graphic"})});
         }},
        {"an attribute row of two",
         [&] {
             QVariantList data = input();
             data << QVariant(QVariantList{"Half", "Real"});
             server->ExportData(QString(), mode, &logger, data);
         }},
        {"an unknown mode", [&] { server->ExportData(QString(), badMode, &logger, input()); }},
        {"a results view that is no list", [&] { server->SetResultsView(QVariant("x")); }},
        {"a missing file", [&] { server->ImportResults(env.FilePath("none.lxo"), &logger); }},
        {"a blank file", [&] { server->ImportResults(blank, &logger); }},
        {"a folder that does not exist",
         [&] { server->ExportData(env.FilePath("no/such/case.lxi"), mode, &logger, input()); }},
    };
    for (const auto &[label, call] : calls) {
        try {
            call();
            ADD_FAILURE() << label << ": no error";
        } catch (const Platform::Error &e) {
            EXPECT_EQ(e.Number(), kServerError) << label;
            EXPECT_FALSE(e.Description().isEmpty()) << label;
        }
    }
    EXPECT_TRUE(logger.Lines.isEmpty());
}

// The program itself, loading the sample servers by the identifiers they are registered
// under.
class SampleDesignLoadingTest : public ExchangeTest {
protected:
    SampleDesignLoadingTest() { registry = Platform::ComponentRegistry(QStringList{kPluginDir}); }
};

TEST_F(SampleDesignLoadingTest, TheProgramLoadsAndSwitchesTheSampleServers)
{
    Register("ruvedoru", "Corvane Shell && Tube", "Design|Rating|Simulation",
             "SampleDesign.Ruvedoru");
    Register("lamixplus", "Corvane Plate", {}, "SampleDesign.LamixPlus");
    Start();
    auto &programs = Form().m_objDesignPrograms;
    Form().m_importExport.LoadDesignProgram(programs, QStringLiteral("ruvedoru"),
                                            Form().m_objHXDesign);
    ASSERT_TRUE(Form().m_objHXDesign);
    EXPECT_EQ(Form().m_objHXDesign->RequiresTemplateFile(), 1);
    Form().SetProgramName(Form().m_objHXDesign.Interface, QStringLiteral("ruvedoru"));
    EXPECT_EQ(Form().m_objHXDesign.Object->property("displayName"), QVariant("Kivo+"));

    QPointer<QObject> first = Form().m_objHXDesign.Object.get();
    Form().m_importExport.LoadDesignProgram(programs, QStringLiteral("lamixplus"),
                                            Form().m_objHXDesign);
    ASSERT_TRUE(Form().m_objHXDesign);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(Form().m_objHXDesign.Object->property("programKey"), QVariant("lamixplus"));
    EXPECT_EQ(Form().m_objHXDesign->RequiresTemplateFile(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
