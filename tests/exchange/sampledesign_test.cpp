// The sample design-program servers, loaded from the plugin in the build tree.
#include "exchangetestfixture.h"

#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "platform/componentregistry.h"
#include "platform/error.h"
#include "report/imagelist.h"
#include "report/reporttree.h"
#include "support/tempenv.h"

#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The folder comes from the build as a macro, which has to expand to a string literal for
// QStringLiteral to accept it.
const QString kPluginDir = QStringLiteral(THERMAL_PLUGIN_DIR);
// The unsigned constant is too large for a signed 32-bit number; the cast gives -2147220991, the
// form in which Error::Number() is compared.
constexpr qint32 kServerError = static_cast<qint32>(0x80040201u);

// Builds the list that passes between the program and a server in both directions. Element 0 is
// the header, with the object name at index 2 and the view name at index 6; each further element
// is one attribute as name, type and value.
QVariantList viewData(const QString &objectName, const QString &view, QList<QVariantList> rows)
{
    QVariantList data{QVariant(QVariantList{"Object", 101, objectName, "ShellAndTubeHeatExchanger",
                                            3, "Base case", view})};
    // The explicit QVariant adds the row as one nested element. Without it, << would append the
    // row's three parts to the outer list one by one.
    for (const QVariantList &row : rows)
        data << QVariant(row);
    return data;
}

// Five attributes whose values the expected results are worked out from: the numbers 2 and 1250.5,
// two texts and an empty Fouling. Fluid holds a tab, a backslash and a line break, which an export
// file has to escape.
QVariantList input(const QString &objectName = QStringLiteral("E-101"))
{
    return viewData(objectName, "Input",
                    {{"ShellPasses", "Integer", 2},
                     {"Duty", "Real", 1250.5},
                     {"Fluid", "String", "Cooling water\twith\\tabs\nand lines"},
                     {"Fouling", "Real", QVariant()},
                     {"Tema", "Enum", "AES"}});
}

// The attributes a server is asked to fill, covering seven types. Their order counts, because a
// computed number depends on the position of its attribute.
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
        // The vector owns the server. The returned plain pointer stays good when the vector grows,
        // since only the owning pointers move, and it ends with the fixture.
        objects.push_back(registry.CreateObject(progId));
        auto *server = qobject_cast<ICMCThermalDesign *>(objects.back().get());
        // A fatal assertion cannot be used in a function that returns a value, so this one lets
        // null through and some callers assert again.
        EXPECT_NE(server, nullptr) << progId.toStdString();
        return server;
    }

    // Starts at index 1 to pass over the header. The "<absent>" text tells an attribute that is
    // not in the list from one that is there with an empty value.
    static QVariant Attribute(const QVariant &results, const QString &name)
    {
        const QVariantList list = results.toList();
        for (qsizetype i = 1; i < list.size(); ++i)
            if (list.at(i).toList().value(0) == name)
                return list.at(i).toList().value(2);
        return QStringLiteral("<absent>");
    }

    Platform::ComponentRegistry registry{QStringList{kPluginDir}};
    // Declared after the registry and so destroyed before it: the servers go first, then the
    // registry that loaded their plugin.
    std::vector<std::unique_ptr<QObject>> objects;
    RecordingLogger logger;
    TempEnv env;
};

TEST_F(SampleDesignTest, ThePluginServesTheThreeIdentifiersWithTheirAnswers)
{
    // The identifiers come back in lower case and in alphabetical order, however they are spelled
    // in the requests below.
    EXPECT_THAT(
        registry.ProgIds(),
        ElementsAre("sampledesign.lamixplus", "sampledesign.revazuda", "sampledesign.ruvedoru"));
    struct Row {
        const char *id;
        qint32 requiresTemplate;
    };
    // Three different spellings show that the lookup ignores letter case. The first program alone
    // asks for a template file.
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
    // This name then heads the log lines and the summary; a server that is given none uses its
    // program key there, as the next test shows.
    server->SetDisplayName(QStringLiteral("Kivo+"));
    qint32 mode = 1; // Rating
    // An empty path keeps the input in the server's memory. ImportResults with an empty path then
    // computes from it, so the export has to come first.
    server->ExportData(QString(), mode, &logger, input());
    server->SetResultsView(resultsView());
    const QVariant results = server->ImportResults(QString(), &logger);

    const QVariantList list = results.toList();
    // The header plus Area, Tubes, Converged, Summary and RunDate.
    ASSERT_EQ(list.size(), 6); // the Enum and Object attributes are left alone
    EXPECT_EQ(list.at(0).toList(),
              (QVariantList{"Object", 101, "E-101", "ShellAndTubeHeatExchanger", 3, "Base case",
                             "Results"}));
    // (2 + 1250.5) x position / 10 x 0.9 for Rating.
    EXPECT_DOUBLE_EQ(Attribute(results, "Area").toDouble(), 112.725);
    // ShellPasses, Duty, Fluid and Tema hold a value, which makes four. The empty Fouling is left
    // out of the count and is also what keeps Converged false.
    EXPECT_EQ(Attribute(results, "Tubes"), QVariant(4)); // inputs holding a value
    EXPECT_EQ(Attribute(results, "Converged"), QVariant(false)); // one input has none
    EXPECT_EQ(Attribute(results, "Summary"), QVariant("Kivo+ Rating result for E-101"));
    EXPECT_EQ(Attribute(results, "RunDate").toDate(), QDate::currentDate());
    EXPECT_EQ(Attribute(results, "Layout"), QVariant("<absent>"));

    auto *object = objects.back().get();
    // The interface has no getters for these, so they are read as properties of the underlying
    // QObject.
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
    // A second marked place besides the object name, to show that both are named in the log.
    data << QVariant(QVariantList{"Note", "String", "check WARN here"});
    qint32 mode = 0;
    server->ExportData(QString(), mode, &logger, data);
    server->SetResultsView(resultsView());
    server->ImportResults(QString(), &logger);
    // One line for each marked place, then one for the results that rest on them. No display name
    // was set, so the lines start with the program key.
    EXPECT_EQ(logger.Messages(1),
              (QStringList{"revazuda: the object name of E-WARN-7 is marked for review",
                            "revazuda: Note of E-WARN-7 is marked for review",
                            "revazuda: results for E-WARN-7 rest on input marked for review"}));
}

TEST_F(SampleDesignTest, AnExportFileRoundTripsIntoTheSameResults)
{
    const QString path = env.FilePath("case.nbi");
    // The temporary QFile closes at the end of the statement, so the server finds an empty file
    // that nobody holds open.
    QFile(path).open(QIODevice::WriteOnly); // the program creates it empty
    qint32 mode = 2;
    ICMCThermalDesign *writer = Make("SampleDesign.Revazuda");
    writer->ExportData(path, mode, &logger, input());
    writer->SetResultsView(resultsView());
    // The results from memory are the measure for those read back from the file. The null logger
    // shows that an import works without one.
    const QVariant fromMemory = writer->ImportResults(QString(), nullptr);

    const QString text = TempEnv::ReadFile(path);
    EXPECT_TRUE(text.startsWith("SampleDesignFile\t1\nProgram\trevazuda\nKind\tInput\nMode\t2\n"));
    EXPECT_TRUE(text.contains("Att\tFluid\tString\tCooling water\\twith\\\\tabs\\nand lines\n"));
    // An empty value has no third field at all: the line ends right after the type.
    EXPECT_TRUE(text.contains("Att\tFouling\tReal\n"));

    // This server has received no export, so whatever it returns, the mode included, has to come
    // from the file.
    ICMCThermalDesign *reader = Make("SampleDesign.Revazuda");
    reader->SetResultsView(resultsView());
    EXPECT_EQ(reader->ImportResults(path, &logger), fromMemory);
    // Mode 2 reads as Simulation, and the log gives the file name without its folder. The entry is
    // the first one because the export ran before the import that logged.
    EXPECT_EQ(logger.Messages(0).first(),
              "revazuda: received 5 values of E-101 for Simulation, written to case.nbi");
}

TEST_F(SampleDesignTest, TheTemplateProgramWritesOnlyIntoItsOwnDesignFiles)
{
    const QString path = env.FilePath("case.rvq");
    // This program writes into a design file that already exists, so a copy of the blank template
    // has to be in place before the export.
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
        // The message names the full path, unlike the log line of an export, which gives the file
        // name alone.
        EXPECT_EQ(e.Description(), foreign + " is not a ruvedoru design file");
    }
    // The file is checked before anything is written, so a refused export leaves its content
    // untouched.
    EXPECT_EQ(TempEnv::ReadFile(foreign), "someone else's file\n");
}

TEST_F(SampleDesignTest, BadCallsRaiseNumberedErrorsAcrossThePluginBoundary)
{
    ICMCThermalDesign *server = Make("SampleDesign.LamixPlus");
    qint32 mode = 0;
    // The other tests use 0, 1 and 2 for Design, Rating and Simulation; 9 is outside these. It
    // needs a variable because ExportData takes the mode by reference.
    qint32 badMode = 9;
    const QString blank = kPluginDir + "/templates/ruvedoru-blank.rvq";
    // The calls share one server and run in this order. The first row holds because nothing has
    // been exported before it; a successful export placed ahead of it would give the import
    // something to compute from.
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
             // Five good rows come before the short one. An attribute needs its third part even
             // when it is empty, as Fouling has it in the input.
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
            // Unlike FAIL(), this does not leave the test, so the remaining rows still run.
            ADD_FAILURE() << label << ": no error";
        } catch (const Platform::Error &e) {
            EXPECT_EQ(e.Number(), kServerError) << label;
            EXPECT_FALSE(e.Description().isEmpty()) << label;
        }
    }
    // Refused calls write no log line, not even the one whose first five attributes were in order.
    EXPECT_TRUE(logger.Lines.isEmpty());
}

TEST_F(SampleDesignTest, MarkedInputGivesResultsOutsideTheViewAndItsChoices)
{
    struct Row {
        const char *note;
        QVariant layout;     // the Enum of the results view
        QVariant reviewNote; // the attribute outside it
    };
    // WARN adds a ReviewNote, which the results view does not have. FAIL does that too and also
    // answers the Enum with "Review", where unmarked input leaves the Enum out. Both words
    // together give the same as FAIL alone.
    const Row rows[] = {
        {"nothing to see", "<absent>", "<absent>"},
        {"WARN: unchecked", "<absent>", "Marked for review: Note"},
        {"FAIL: unchecked", "Review", "Marked for review: Note"},
        {"FAIL and WARN", "Review", "Marked for review: Note"},
    };
    for (const Row &row : rows) {
        // A new server for each row keeps the marked input of one row from reaching the next.
        ICMCThermalDesign *server = Make("SampleDesign.LamixPlus");
        QVariantList data = input();
        data << QVariant(QVariantList{"Note", "String", row.note});
        qint32 mode = 0;
        server->ExportData(QString(), mode, nullptr, data);
        server->SetResultsView(resultsView());
        const QVariant results = server->ImportResults(QString(), nullptr);
        EXPECT_EQ(Attribute(results, "Layout"), row.layout) << row.note;
        EXPECT_EQ(Attribute(results, "ReviewNote"), row.reviewNote) << row.note;
        EXPECT_EQ(Attribute(results, "Vendor"), QVariant("<absent>")) << row.note;
        EXPECT_EQ(Attribute(results, "Summary"), QVariant("lamixplus Design result for E-101"))
            << row.note;
    }
}

// The marked items of the sample workspace, exported to and imported from the sample
// servers, and their results written through the stand-in database: the report holds an
// error and a warning for them, and neither for the unmarked ones.
TEST_F(SampleDesignTest, ResultsOfTheMarkedSampleItemsBringAReportErrorAndWarning)
{
    const QString path = env.FilePath(QStringLiteral("sample.pwx"));
    Morvit::SampleWorkspace::Write(path);
    // Declared before the components, which are given its address, so it outlives them.
    FakeFileDialogService noDialogs;
    Morvit::MorvitComponents::Options options;
    options.FileDialogs = &noDialogs;
    // The settings live in the temporary folder, so a run neither reads nor changes those of the
    // user.
    options.SettingsFile = env.FilePath(QStringLiteral("config/Corvane/Plantwise.conf"));
    Morvit::MorvitComponents components(options);
    std::unique_ptr<WorkspaceSession> session = components.NewWorkspaceSession();
    // The path reaches the session here, so this has to come before Open().
    components.NewDatabaseUtility()->ApplyCommandLine(*session, path);
    session->Open();
    std::unique_ptr<ObjectDataTransfer> transfer = components.NewObjectDataTransfer();

    struct Row {
        const char *progId;
        const char *program;
        qint32 oid;
        QStringList marks; // "attribute:element" of each error and warning
        QString objectMark; // the report tree's picture for the object
    };
    // Object 105 is answered with a status that is refused and with an attribute outside the view,
    // hence an error and a warning. Object 204 gets the extra attribute alone. The picture follows
    // the worse mark: Fail with an error, Warn with a warning alone, Pass with neither.
    const Row rows[] = {
        {"SampleDesign.Ruvedoru", "ruvedoru", 105, {"Status:CMError", "ReviewNote:CMWarning"},
         "Fail"},
        {"SampleDesign.Revazuda", "revazuda", 204, {"ReviewNote:CMWarning"}, "Warn"},
        {"SampleDesign.Ruvedoru", "ruvedoru", 101, {}, "Pass"},
        {"SampleDesign.Revazuda", "revazuda", 201, {}, "Pass"},
    };
    for (const Row &row : rows) {
        const QString label = QStringLiteral("%1 %2").arg(row.program).arg(row.oid);
        const QString program = QString::fromLatin1(row.program);
        std::unique_ptr<CaseBrowser> cases = components.NewCaseBrowser();
        cases->SetObjectId(row.oid);
        // The object and the choice of cases are set first, because LoadCases works from them.
        cases->SetShowAllCases(true);
        cases->LoadCases(*session);
        ASSERT_GE(cases->Count(), 1) << label.toStdString();
        // Cases count from one, and the assertion above makes sure that the first exists.
        const qint32 caseId = cases->CaseId(1);

        // The import's road with a running program: input out, results view in, results
        // back into the workspace.
        QString text;
        const QVariant data =
            transfer->ReadViewData(*session, program, QStringLiteral("Input"), {}, row.oid,
                                   caseId, text);
        ICMCThermalDesign *server = Make(QString::fromLatin1(row.progId));
        ASSERT_NE(server, nullptr);
        qint32 mode = 0;
        // The data read from the workspace goes to the server unchanged; both sides use the same
        // nested list.
        server->ExportData(QString(), mode, &logger, data);
        // Serves twice: as the view the server fills in, and as the state that the workspace is
        // compared with after the write.
        const QVariant before = transfer->ReadViewData(*session, program,
                                                       QStringLiteral("Results"), {}, row.oid,
                                                       caseId, text);
        server->SetResultsView(before);
        const QVariant results = server->ImportResults(QString(), &logger);
        QString report;
        transfer->WriteViewData(*session, program, QStringLiteral("Results"), {}, row.oid,
                                caseId, results, report);

        QDomDocument document;
        ASSERT_TRUE(document.setContent(report)) << report.toStdString();
        QStringList marks;
        // Finds the attributes at any depth and in document order, which is the order the expected
        // marks are listed in.
        const QDomNodeList atts = document.documentElement().elementsByTagName("Att");
        for (int i = 0; i < atts.size(); ++i) {
            const QDomElement att = atts.at(i).toElement();
            // Takes each child element whatever its name, so an unexpected kind of child would
            // make the comparison fail as well.
            for (QDomElement child = att.firstChildElement(); !child.isNull();
                 child = child.nextSiblingElement())
                marks << att.attribute("Name") + QLatin1Char(':') + child.tagName();
        }
        // Counts the errors and warnings of the whole report and takes away those found under
        // attributes. For object 105 that is 1 + 1 - 2 = 0; a mark placed elsewhere would leave a
        // remainder.
        const int outside = document.documentElement().elementsByTagName("CMError").size()
            + document.documentElement().elementsByTagName("CMWarning").size()
            - int(marks.size());
        EXPECT_EQ(outside, 0) << "no line outside the attributes: " << report.toStdString();
        EXPECT_EQ(marks, row.marks) << label.toStdString() << " " << report.toStdString();

        // What the report window shows for it.
        QTreeWidget tree;
        ImageList images;
        // With no parent given, the object's node lands at the top level, where its picture is
        // read below.
        ReportTree(tree, images).AddReportNode(document.documentElement(), nullptr);
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        EXPECT_EQ(ReportTree::ImageKey(tree.topLevelItem(0)), row.objectMark)
            << label.toStdString();
        // Rows without marks would also match an empty report; this makes sure that attributes
        // were in fact reported.
        EXPECT_GE(atts.size(), 5) << label.toStdString();

        // The refused value was not written: the status stays as it was.
        const QVariant after = transfer->ReadViewData(*session, program,
                                                      QStringLiteral("Results"), {}, row.oid,
                                                      caseId, text);
        EXPECT_EQ(Attribute(after, "Status"), Attribute(before, "Status")) << label.toStdString();
        // The attribute outside the view was reported but did not become part of the object.
        EXPECT_EQ(Attribute(after, "ReviewNote"), QVariant("<absent>")) << label.toStdString();
    }
    session->Close();
}

// The program itself, loading the sample servers by the identifiers they are registered
// under.
class SampleDesignLoadingTest : public ExchangeTest {
protected:
    // Replaces the registry in the constructor, so the plugin's servers are in place before the
    // test calls Start().
    SampleDesignLoadingTest() { registry = Platform::ComponentRegistry(QStringList{kPluginDir}); }
};

TEST_F(SampleDesignLoadingTest, TheProgramLoadsAndSwitchesTheSampleServers)
{
    Register("ruvedoru", "Corvane Shell && Tube", "Design|Rating|Simulation",
             "SampleDesign.Ruvedoru");
    Register("lamixplus", "Corvane Plate", {}, "SampleDesign.LamixPlus");
    Start();
    auto &programs = menus.m_objDesignPrograms;
    importExport.LoadDesignProgram(programs, QStringLiteral("ruvedoru"),
                                            importExport.m_objHXDesign);
    ASSERT_TRUE(importExport.m_objHXDesign);
    EXPECT_EQ(importExport.m_objHXDesign->RequiresTemplateFile(), 1);
    // The known key gives the server its display name, which is then read back from the real
    // object instead of a fake's journal.
    ImportExport::SetProgramName(importExport.m_objHXDesign.Interface, QStringLiteral("ruvedoru"));
    EXPECT_EQ(importExport.m_objHXDesign.Object->property("displayName"), QVariant("Kivo+"));

    // A QPointer turns null when its object is destroyed, so the check below proves that the first
    // server is gone and not merely replaced in the holder.
    QPointer<QObject> first = importExport.m_objHXDesign.Object.get();
    importExport.LoadDesignProgram(programs, QStringLiteral("lamixplus"),
                                            importExport.m_objHXDesign);
    ASSERT_TRUE(importExport.m_objHXDesign);
    EXPECT_TRUE(first.isNull());
    // The interface does not tell which program a server belongs to, so the property is used to
    // identify the new one.
    EXPECT_EQ(importExport.m_objHXDesign.Object->property("programKey"), QVariant("lamixplus"));
    EXPECT_EQ(importExport.m_objHXDesign->RequiresTemplateFile(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
