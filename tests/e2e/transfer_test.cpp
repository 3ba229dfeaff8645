// Export and import on the real window, the stand-in workspace and the sample design
// programs: the dialogs scripted, the workspace read back with plain SQL.
#include "programfixture.h"
#include "exchange/designprogrammenus.h"
#include "exchange/transfercommands.h"
#include "mainwindow/frmmain.h"
#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "platform/componentregistry.h"
#include "platform/messagebox.h"
#include "platform/panelstatusbar.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "workspace/appcontext.h"
#include "support/exchangefakes.h"
#include "support/fakes.h"
#include "support/tempenv.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QTest>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <QUuid>

#include "support/paintwatch.h"

#include <gtest/gtest.h>

namespace {

// Takes case "Design" of item E-101 out to a design program and back. The window is driven through
// form, while the stored values are read, and faults planted, over a separate SQLite connection
// named m_sqlName, so the checks don't depend on the program's own reading.
class TransferRoadTest : public ProgramFixture {
protected:
    TransferRoadTest() { Morvit::SampleWorkspace::WriteSettings(configFolder, templatePath); }

    // The form goes first, so that the program has let go of the workspace before the test's
    // connection is removed. removeDatabase needs every QSqlDatabase and QSqlQuery on that name
    // gone, which holds because the helpers keep theirs local.
    ~TransferRoadTest() override
    {
        form.reset();
        QSqlDatabase::removeDatabase(m_sqlName);
    }

    // Call this after changing settings or registering servers, since Launch reads them while
    // loading. A failed ASSERT in here returns to the test without ending it.
    void Start()
    {
        form = Launch(workspace);
        const QList<QTreeWidgetItem *> rows =
            form->lstItems->findItems(QStringLiteral("E-101"), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        form->lstItems->setCurrentItem(rows.front()); // as a click on the row does
        rows.front()->setSelected(true);
        // Choosing a row from code sends no click signal, so the handler is called by hand.
        form->lstItems_Click();
        ASSERT_EQ(form->lstItems->selectedItems(), QList<QTreeWidgetItem *>{rows.front()});
        // The tests rely on this: DesignValue reads the case named "Design", so that must be the
        // one the window will transfer.
        ASSERT_EQ(form->lvwCases->currentItem()->text(0), "Design");
    }

    // The menu entry with that caption; the programs come in the settings store's order.
    static QAction *Entry(const QList<QAction *> &entries, const QString &caption)
    {
        // Captions must match in full, doubled ampersand included. If none does, the failure is
        // recorded and the first entry returned, so that callers can use the pointer; the list
        // must not be empty.
        for (QAction *entry : entries)
            if (entry->text() == caption)
                return entry;
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return entries.front();
    }
    QAction *ExportEntry(const QString &caption)
    {
        return Entry(form->Menus().mnuFileExportList, caption);
    }
    QAction *ImportEntry(const QString &caption)
    {
        return Entry(form->Menus().mnuFileImportList, caption);
    }
    // The dialog's filter number of a filter text.
    int FilterNumber(const QString &text) const
    {
        const QStringList parts = fileDialogs.Requests.isEmpty()
            ? QStringList()
            : fileDialogs.Requests.last().Filter.split('|');
        // The filter string alternates text and pattern, split at the bars, and dialogs number
        // filters from 1. A text found at part 6 is therefore filter 6 / 2 + 1 = 4. No request or
        // no match gives -1.
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            if (parts.at(i) == text)
                return int(i / 2) + 1;
        return -1;
    }

    // Closes the next report window; what its tree showed, depth first.
    std::shared_ptr<QStringList> CloseNextReport()
    {
        // Call this before the action that imports. The import runs inside trigger(), so the timer
        // can only fire in an event loop that runs meanwhile, such as that of the open report. The
        // list is shared because the timer's handler fills it after this method has returned.
        auto nodes = std::make_shared<QStringList>();
        auto *timer = new QTimer(form.get());
        // It fires once: if no report is visible at that moment, the list stays empty, which the
        // tests read as "no report came up". As a child of the form, an unfired timer goes with
        // the form.
        timer->setSingleShot(true);
        timer->start(0);
        QObject::connect(timer, &QTimer::timeout, [this, nodes] {
            ReportWindow *window = form->Report().ExistingWindow();
            if (!window || !window->isVisible())
                return;
            // A std::function, because a lambda held by auto could not name itself for the
            // recursion. A parent's text comes before its children's.
            std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *node) {
                *nodes << node->text(0);
                for (int i = 0; i < node->childCount(); ++i)
                    walk(node->child(i));
            };
            for (int i = 0; i < window->tvwObjects->topLevelItemCount(); ++i)
                walk(window->tvwObjects->topLevelItem(i));
            // Pressed last, after the tree has been copied, since the window need not outlive it.
            form->Report().OKButton_Click();
        });
        return nodes;
    }

    // One value of E-101 in its case "Design", read with plain SQL.
    QVariant DesignValue(const QString &attribute)
    {
        // The connection is added once and found by name afterwards; adding the same name again
        // would replace the one in use.
        QSqlDatabase db = QSqlDatabase::contains(m_sqlName)
            ? QSqlDatabase::database(m_sqlName)
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_sqlName);
        db.setDatabaseName(workspace);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "SELECT v.value FROM case_value v JOIN design_case c ON c.id = v.case_id "
            "WHERE v.oid = 101 AND c.name = 'Design' AND v.attribute = ?"));
        query.addBindValue(attribute);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        // A case without that attribute gives an invalid QVariant, whose toString() is empty.
        return query.next() ? query.value(0) : QVariant();
    }

    // Changes the workspace file itself while the program has it open. A trigger made here is
    // stored in the file, so it acts on the program's writes too.
    void Sql(const QString &statement)
    {
        QSqlDatabase db = QSqlDatabase::contains(m_sqlName)
            ? QSqlDatabase::database(m_sqlName)
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_sqlName);
        db.setDatabaseName(workspace);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }

    QString savedReportDirectory() const
    {
        QSettings saved(settingsFile, QSettings::IniFormat);
        // The default tells a key that was never saved from one saved with an empty value.
        return saved.value(QStringLiteral("EquipmentDesign/Options/ReportDirectory"),
                           QStringLiteral("<absent>"))
            .toString();
    }

    std::unique_ptr<frmMain> form;
    // Qt keeps connection names for the whole process, so a fresh one keeps tests from meeting
    // each other's connection.
    const QString m_sqlName = QUuid::createUuid().toString();
};

TEST_F(TransferRoadTest, ACaseGoesToTheRunningProgramAndItsResultsComeBack)
{
    Start();
    const QString before = DesignValue("Comments").toString();
    messageBox.Answers = {Platform::vbNo, Platform::vbNo};
    // The run's date lies between these two, also when the run crosses midnight.
    const QString dayBefore = QDate::currentDate().toString(Qt::ISODate);

    ExportEntry("Corvane Shell && Tube - Design")->trigger();
    ASSERT_EQ(messageBox.Calls.size(), 1);
    EXPECT_EQ(messageBox.Calls.at(0).Title, "View Log File");
    QAction *import = ImportEntry("Corvane Shell && Tube");
    EXPECT_EQ(form->Menus().mnuFileImportList.at(form->Menus().m_nImportIndex), import);
    form->Menus().mnuFile_Click();
    ASSERT_TRUE(import->isEnabled());

    const auto nodes = CloseNextReport();
    import->trigger();
    const QString dayAfter = QDate::currentDate().toString(Qt::ISODate);

    EXPECT_TRUE(nodes->contains("E-101")) << nodes->join('|').toStdString();
    EXPECT_EQ(messageBox.Calls.size(), 2);
    EXPECT_EQ(DesignValue("Comments").toString(), "Kivo+ Design result for E-101");
    EXPECT_NE(DesignValue("Comments").toString(), before);
    const QString calculatedOn = DesignValue("CalculatedOn").toString();
    EXPECT_TRUE(calculatedOn == dayBefore || calculatedOn == dayAfter)
        << calculatedOn.toStdString() << " is neither " << dayBefore.toStdString() << " nor "
        << dayAfter.toStdString();
    EXPECT_EQ(savedReportDirectory(), "");
    EXPECT_EQ(form->GetStatusMessage(), "Ready");
    // The lists still show the item and case the user chose.
    EXPECT_EQ(form->lstItems->currentItem()->text(0), "E-101");
    EXPECT_EQ(form->lvwCases->currentItem()->text(0), "Design");
    EXPECT_FALSE(log().contains("Error:")) << log().toStdString();
}

TEST_F(TransferRoadTest, ACaseGoesThroughADesignFileAndComesBackFromIt)
{
    Start();
    const QString file = env.FilePath("E-101 design.rvq");
    // The filters in the settings store's order: Lamix+, Nubo+, then Kivo+ per mode.
    fileDialogs.Answer(file, 4); // "Kivo+ Input File Rating (*.rvq)"
    messageBox.Answers = {Platform::vbNo, Platform::vbNo};

    form->Menus().mnuFileExportList.at(0)->trigger();
    // The filter number was answered before the dialog's list was known, so the recorded request
    // is checked afterwards: 4 must really have been the Rating filter.
    ASSERT_EQ(FilterNumber("Kivo+ Input File Rating (*.rvq)"), 4);

    const QString written = TempEnv::ReadFile(file);
    EXPECT_TRUE(written.startsWith("SampleDesignFile\t1\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("Kind\tInput\n"));
    // Mode 1 is the Rating that filter 4 stood for.
    EXPECT_TRUE(written.contains("Mode\t1\n"));
    EXPECT_EQ(form->Menus().mnuFileImportList.at(form->Menus().m_nImportIndex),
              ImportEntry("Corvane Shell && Tube"));

    // Results filters come one per program, not per mode, so this program's is 3 here though its
    // Rating input was 4.
    fileDialogs.Answer(file, 3);
    const auto nodes = CloseNextReport();
    form->Menus().mnuFileImportList.at(0)->trigger();
    ASSERT_EQ(FilterNumber("Kivo+ Results File (*.rvq)"), 3);

    EXPECT_TRUE(nodes->contains("E-101")) << nodes->join('|').toStdString();
    // "Rating" can only have come through the file, as nothing in the import chose a mode.
    EXPECT_EQ(DesignValue("Comments").toString(), "Kivo+ Rating result for E-101");
    EXPECT_EQ(messageBox.Calls.size(), 2);
    EXPECT_FALSE(log().contains("Error:")) << log().toStdString();
}

TEST_F(TransferRoadTest, AWriteThatFailsHalfWayKeepsNothingAndTheReportSaysSo)
{
    Start();
    // The database fails on the last results row, after the earlier ones were written.
    Sql("CREATE TRIGGER refuse_comments BEFORE INSERT ON case_value "
        "WHEN NEW.attribute = 'Comments' BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    // A value may be written by an insert or by an update of its row, and a trigger covers just
    // one of them, hence the pair.
    Sql("CREATE TRIGGER refuse_comments_update BEFORE UPDATE ON case_value "
        "WHEN NEW.attribute = 'Comments' BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const QVariant duty = DesignValue("Duty");
    messageBox.Answers = {Platform::vbNo, Platform::vbNo};

    ExportEntry("Corvane Shell && Tube - Design")->trigger();
    form->Menus().mnuFile_Click(); // the File menu opens: the armed entry is enabled
    const auto nodes = CloseNextReport();
    ImportEntry("Corvane Shell && Tube")->trigger();

    EXPECT_TRUE(nodes->join('|').contains("Failed to transfer object results"))
        << nodes->join('|').toStdString();
    // ABORT undoes only the failing statement and leaves the earlier ones of its transaction
    // standing. An unchanged Duty therefore shows that the program itself took back the whole
    // write.
    EXPECT_EQ(DesignValue("Duty"), duty);
    // The date the sample workspace comes with; a completed import would have put today's.
    EXPECT_EQ(DesignValue("CalculatedOn").toString(), "2024-03-14");
    EXPECT_EQ(form->GetStatusMessage(), "Ready");
    EXPECT_TRUE(form->isVisible());
}

// The four transfer commands on the real window, with the item row current but not
// selected (as after a click in the list's empty space): none of them does anything.
TEST_F(TransferRoadTest, WithTheCurrentItemRowNotSelectedNoTransferRuns)
{
    Start();
    QTreeWidgetItem *row = form->lstItems->currentItem();
    row->setSelected(false);
    ASSERT_EQ(form->lstItems->currentItem(), row);
    ASSERT_GT(form->lvwCases->topLevelItemCount(), 0);
    // What each command would use, were it to run: a file, a program entry, a server.
    fileDialogs.Answer(env.FilePath("E-101.rvq"), 3);
    const QString logBefore = log();
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"Export To, File...", [&] { form->Menus().mnuFileExportList_Click(0); }},
        {"Export To, a program", [&] { form->Menus().mnuFileExportList_Click(1); }},
        {"Import From, File...", [&] { form->Menus().mnuFileImportList_Click(0); }},
        {"Import From, a program", [&] { form->Commands().ImportFromDesignProgram("ruvedoru"); }},
    };
    for (const auto &[label, command] : commands) {
        form->SetStatusMessage("Busy");
        command();
        EXPECT_EQ(fileDialogs.Requests.size(), 0) << label;
        EXPECT_FALSE(form->m_importExport.m_objHXDesign) << label;
        EXPECT_EQ(log(), logBefore) << label;
        EXPECT_EQ(form->GetStatusMessage(), "Ready") << label;
    }
    EXPECT_TRUE(messageBox.Calls.isEmpty());
}

// Another user holds the workspace past the wait for it: the write fails whole, the report
// shows why, the log keeps it as an error line, and the notice counts it.
TEST_F(TransferRoadTest, AWorkspaceLockedByAnotherUserIsAFailureInTheReportTheLogAndTheNotice)
{
    busyTimeoutMs = 100;
    Start();
    const QVariant duty = DesignValue("Duty");
    messageBox.Answers = {Platform::vbNo, Platform::vbNo};
    ExportEntry("Corvane Shell && Tube - Design")->trigger();
    form->Menus().mnuFile_Click();

    const QString locker = m_sqlName + QStringLiteral("-locker");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), locker);
        db.setDatabaseName(workspace);
        ASSERT_TRUE(db.open());
        QSqlQuery lock(db);
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE"))) << lock.lastError().text().toStdString();
        const auto nodes = CloseNextReport();
        const QString logBefore = log();

        ImportEntry("Corvane Shell && Tube")->trigger();

        EXPECT_TRUE(nodes->join('|').contains("The workspace is locked by another user"))
            << nodes->join('|').toStdString();
        const QString added = log().mid(logBefore.size());
        EXPECT_TRUE(added.contains("\r\nError:Failed to transfer object results\r\n"
                                   "<CMError Desc=\"The workspace is locked by another user"))
            << added.toStdString();
        ASSERT_EQ(messageBox.Calls.size(), 2);
        EXPECT_EQ(messageBox.Calls.at(1).Prompt,
                  "Operation completed with errors and/or warnings.\r\nSee log file for details?");
        EXPECT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(locker);
    EXPECT_EQ(DesignValue("Duty"), duty);
    EXPECT_EQ(form->GetStatusMessage(), "Ready");
}

// Each status text is on the screen while the work it announces runs: painted when it is
// set, not at the next turn of the event loop, which the work keeps away.
TEST_F(TransferRoadTest, EachStatusTextIsPaintedBeforeItsWorkRuns)
{
    {
        QSettings registered(settingsFile, QSettings::IniFormat);
        registered.setValue("EquipmentDesign/DesignPrograms/Ruvedoru/ServerName",
                            "Watched.Ruvedoru");
    }
    PaintWatch watch;
    QMap<QString, QString> onScreen; // what the status panel last painted, by server call
    FakeServerFarm farm(registry);
    farm.Serve("Watched.Ruvedoru", "W", [&](FakeDesignServer &server) {
        server.OnCall = [&](const QString &member) {
            onScreen[member] = watch.painted.isEmpty() ? QString() : watch.painted.last();
        };
    });
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
    form->stbStatusBar->Panel(1)->installEventFilter(&watch);
    messageBox.Answers = {Platform::vbNo, Platform::vbNo};

    ExportEntry("Corvane Shell && Tube - Design")->trigger();
    form->Menus().mnuFile_Click();
    CloseNextReport();
    ImportEntry("Corvane Shell && Tube")->trigger();

    EXPECT_EQ(onScreen.value("ExportData"), "Exporting to ruvedoru");
    EXPECT_EQ(onScreen.value("ImportResults"), "Importing from ruvedoru file...");
    ASSERT_FALSE(watch.painted.isEmpty());
    EXPECT_EQ(watch.painted.last(), "Ready");
}

// A program whose server answers with results of the wrong shape, or fails: each ends
// shown (a dialog and an error line) or in the report, and the case keeps its values.
TEST_F(TransferRoadTest, BadResultsAndFailingServersLoseNothing)
{
    {
        QSettings registered(settingsFile, QSettings::IniFormat);
        registered.setValue("EquipmentDesign/DesignPrograms/Ruvedoru/ServerName", "Bad.Ruvedoru");
    }
    FakeServerFarm farm(registry);
    QVariant answer;
    QStringList failing;
    farm.Serve("Bad.Ruvedoru", "Bad", [&](FakeDesignServer &server) {
        server.Results = answer;
        server.Failing = failing;
    });
    Start();
    const QVariant duty = DesignValue("Duty");
    const QVariant object = QVariantList{"Object", 101, "E-101"};
    struct Row {
        const char *label;
        QVariant results;
        QStringList failing;
        const char *shown;    // in the error dialog and the log, or null
        const char *reported; // in the report's tree, or null
        bool refused = false; // the write failed whole: its failure is an error line too
    };
    const Row rows[] = {
        {"not an array", QVariant(42), {}, nullptr, "are not a results array", true},
        {"a wrong head", QVariantList{QVariantList{"Thing"}, QVariantList{"Duty", "Real", 1.0}},
         {}, nullptr, "are not a results array", true},
        {"an unknown attribute", QVariantList{object, QVariantList{"Colour", "String", "red"}},
         {}, nullptr, "has no attribute 'Colour'"},
        {"a value of the wrong type", QVariantList{object, QVariantList{"Duty", "Real", "hot"}},
         {}, nullptr, "The value 'hot'"},
        {"a row that is no attribute", QVariantList{object, QVariant(7)}, {}, nullptr,
         "is not an attribute row"},
        {"ServerKind throws", {}, {"ServerKind"}, "ServerKind failed in Bad", nullptr},
        {"SetResultsView throws", {}, {"SetResultsView"}, "SetResultsView failed in Bad", nullptr},
        {"ImportResults throws", {}, {"ImportResults"}, "ImportResults failed in Bad", nullptr},
    };
    for (const Row &row : rows) {
        answer = row.results;
        failing = row.failing;
        // A fresh server for each row: the last one is dropped by a switch to lamixplus.
        form->m_importExport.LoadDesignProgram(form->Menus().m_objDesignPrograms, "lamixplus",
                                               form->m_importExport.m_objHXDesign);
        form->m_importExport.LoadDesignProgram(form->Menus().m_objDesignPrograms, "ruvedoru",
                                               form->m_importExport.m_objHXDesign);
        ASSERT_TRUE(form->m_importExport.m_objHXDesign) << row.label;
        messageBox.Calls.clear();
        messageBox.Answers = {Platform::vbNo};
        const QString logBefore = log();
        const auto nodes = CloseNextReport();

        form->Commands().ImportFromDesignProgram("ruvedoru");

        const QString added = log().mid(logBefore.size());
        if (row.shown) {
            EXPECT_TRUE(added.contains(QString("Error:") + row.shown)) << row.label;
            EXPECT_TRUE(nodes->isEmpty()) << row.label;
            EXPECT_TRUE(messageBox.Calls.isEmpty()) << row.label;
        } else {
            EXPECT_TRUE(nodes->join('|').contains(row.reported))
                << row.label << ": " << nodes->join('|').toStdString();
            EXPECT_EQ(added.contains("Error:Failed to transfer object results\r\n"), row.refused)
                << row.label << ": " << added.toStdString();
            EXPECT_EQ(added.count("Error:"), row.refused ? 1 : 0) << row.label;
            EXPECT_EQ(messageBox.Calls.size(), 1) << row.label; // the notice
        }
        EXPECT_EQ(DesignValue("Duty"), duty) << row.label;
        EXPECT_EQ(DesignValue("CalculatedOn").toString(), "2024-03-14") << row.label;
        EXPECT_EQ(form->GetStatusMessage(), "Ready") << row.label;
    }
}

// A results file that is not there, or not the program's: the program's error is shown
// and logged, nothing is written and no report comes up.
TEST_F(TransferRoadTest, AResultsFileThatIsMissingOrNotTheProgramsIsShownAndLogged)
{
    Start();
    const QString foreign = env.FilePath("notes.rvq");
    {
        // The scope closes the file, so its text is on disk before the program reads it.
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a design file\n");
    }
    const QVariant duty = DesignValue("Duty");
    for (const QString &file : {env.FilePath("missing.rvq"), foreign}) {
        fileDialogs.Answer(file, 3);
        const QString logBefore = log();
        const auto nodes = CloseNextReport();

        form->Menus().mnuFileImportList.at(0)->trigger();

        // Only the part added in this round is searched, so the first file's error cannot pass for
        // the second's.
        EXPECT_TRUE(log().mid(logBefore.size()).contains("\r\nError:")) << file.toStdString();
        EXPECT_TRUE(nodes->isEmpty()) << file.toStdString();
        EXPECT_EQ(DesignValue("Duty"), duty);
        EXPECT_EQ(form->GetStatusMessage(), "Ready");
    }
    // Checked once after the loop, as the calls of both rounds add up: neither may have offered
    // the log.
    EXPECT_TRUE(messageBox.Calls.isEmpty());
}

} // namespace
