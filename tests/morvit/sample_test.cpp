/*
 * Checks the sample workspace, the generated workspaces and the program settings, first by calling
 * SampleWorkspace directly and then by running the command line tool. The workspaces are read back
 * through the product's own components: a listing for each program gives the object ids, a case
 * browser gives each object's cases, and the input values are read for one of them. The settings
 * tests write into the config folder of the test's private directory. Both kinds of output are
 * also written twice, to show that a second run replaces what the first one left.
 */
#include "morvitfixture.h"

#include "morvit/morvitsettingskey.h"
#include "morvit/sampleworkspace.h"
#include "platform/variantmatrix.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

using namespace Morvit;

class SampleTest : public MorvitTest {
protected:
    // Collects one field of all listed objects, in listing order. The matrix has the field as its
    // first index and the object as its second, so the loop runs over the bounds of dimension 2.
    QList<QVariant> column(const QVariant &list, int field)
    {
        const auto m = list.value<Platform::VariantMatrix>();
        QList<QVariant> values;
        for (int j = m.LBound(2); j <= m.UBound(2); ++j)
            values << m(field, j);
        return values;
    }
};

TEST_F(SampleTest, TheSampleHasItemsCasesAndInputForEachProgram)
{
    const QString path = m_env.FilePath(QStringLiteral("sample.pwx"));
    SampleWorkspace::Write(path);
    std::unique_ptr<WorkspaceSession> session = OpenSession(path);
    std::unique_ptr<ObjectDataTransfer> transfer = m_components.NewObjectDataTransfer();

    // Each program is paired with the class it must list at least three times; it may list other
    // classes too.
    const struct {
        const char *program;
        const char *cls;
    } programs[] = {{"ruvedoru", "ShellAndTubeHeatExchanger"},
                    {"revazuda", "AirCooledExchanger"},
                    {"lamixplus", "PlateHeatExchanger"}};
    // These gather results over all three programs, so it is enough that a global case, a
    // restricted case and a fired heater turn up somewhere.
    QSet<QString> classesListed;
    bool sawGlobal = false, sawRestricted = false;
    for (const auto &p : programs) {
        const QVariant list =
            transfer->GetViewObjects(*session, QString::fromLatin1(p.program),
                                     QStringLiteral("Results"), QStringLiteral("W"), -1, {});
        const QList<QVariant> classes = column(list, 2);
        EXPECT_GE(std::count(classes.begin(), classes.end(), QVariant(QString::fromLatin1(p.cls))),
                  3)
            << p.program;
        for (const QVariant &c : classes)
            classesListed.insert(c.toString());

        for (const QVariant &oid : column(list, 1)) {
            std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
            browser->SetObjectId(oid.toInt());
            browser->SetShowAllCases(true);
            browser->LoadCases(*session);
            // Stops the test here if there are no cases, because the read below needs CaseId(1).
            ASSERT_GE(browser->Count(), 1);
            // The sign of the id tells the kinds apart: a positive id counts as global, zero or
            // below as restricted. The conditional picks which flag is set, so an id of 1 sets
            // sawGlobal.
            for (qint32 i = 1; i <= browser->Count(); ++i)
                (browser->CaseId(i) > 0 ? sawGlobal : sawRestricted) = true;
            QString text;
            const QVariantList input = transfer
                                           ->ReadViewData(*session, QString::fromLatin1(p.program),
                                                          QStringLiteral("Input"), {}, oid.toInt(),
                                                          browser->CaseId(1), text)
                                           .toList();
            // Row 0 is the header, so more than 3 rows means at least three attributes. The loop
            // below skips the header and wants a valid value at index 2 of each.
            ASSERT_GT(input.size(), 3);
            for (const QVariant &row : input.mid(1))
                EXPECT_TRUE(row.toList().at(2).isValid())
                    << p.program << " " << row.toList().at(0).toString().toStdString();
        }
    }
    EXPECT_TRUE(sawGlobal);
    EXPECT_TRUE(sawRestricted);
    EXPECT_TRUE(classesListed.contains(QStringLiteral("FiredHeater")))
        << "one item of another class";
}

TEST_F(SampleTest, GeneratedWorkspacesHaveNItemsWithMCases)
{
    const QString path = m_env.FilePath(QStringLiteral("generated.pwx"));
    SampleWorkspace::WriteGenerated(path, 30, 4);
    std::unique_ptr<WorkspaceSession> session = OpenSession(path);
    std::unique_ptr<ObjectDataTransfer> transfer = m_components.NewObjectDataTransfer();
    // Counted over all three programs, so an item that two of them listed would count twice and
    // push the total past 30.
    int items = 0;
    for (const char *program : {"ruvedoru", "revazuda", "lamixplus"}) {
        const QVariant list =
            transfer->GetViewObjects(*session, QString::fromLatin1(program),
                                     QStringLiteral("Results"), QStringLiteral("W"), -1, {});
        for (const QVariant &oid : column(list, 1)) {
            ++items;
            std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
            browser->SetObjectId(oid.toInt());
            browser->SetShowAllCases(true);
            browser->LoadCases(*session);
            // The four include the global case that all items share, which must have id 1 and come
            // first.
            EXPECT_EQ(browser->Count(), 4);
            EXPECT_EQ(browser->CaseId(1), 1) << "the shared global case first";
        }
    }
    EXPECT_EQ(items, 30);
}

TEST_F(SampleTest, SettingsRegisterTheThreeProgramsAndKeepOtherSettings)
{
    const QString config = m_env.FilePath(QStringLiteral("config"));
    // This is the folder that the fixture's XDG_CONFIG_HOME names, which is how the product's own
    // store finds the same settings further down.
    MorvitSettingsKey top(MorvitSettingsKey::FileIn(config));
    top.OpenSubKey(QStringLiteral("EquipmentDesign/Options"))
        ->SetLongValue(QStringLiteral("LogData"), {}, 0);
    // A program left over from before. It must be gone afterwards, since the comparison below
    // allows exactly three entries.
    top.OpenSubKey(QStringLiteral("EquipmentDesign/DesignPrograms/Stale"))
        ->SetStringValue(QStringLiteral("ProgramName"), {}, QStringLiteral("stale"));

    // Written twice with the same arguments, so a repeat must neither add entries nor change them.
    SampleWorkspace::WriteSettings(config,
                                   QStringLiteral("/opt/x/plugins/templates/ruvedoru-blank.rvq"));
    SampleWorkspace::WriteSettings(config,
                                   QStringLiteral("/opt/x/plugins/templates/ruvedoru-blank.rvq"));

    // Read the way the program reads them: through the product's own store.
    std::unique_ptr<SettingsKey> design =
        m_components.NewSettingsKey()
            ->OpenSubKey(m_components.NewDatabaseUtility()->GetSettingsRoot())
            ->OpenSubKey(QStringLiteral("EquipmentDesign"));
    QStringList registered;
    for (const auto &key : design->OpenSubKey(QStringLiteral("DesignPrograms"))->SubKeys()) {
        QStringList values;
        // The values are joined in this order with semicolons, so an empty one shows as a gap:
        // lamixplus has no Modes, which gives ";;", and no TemplateName, which leaves a semicolon
        // at the end.
        for (const char *name : {"ProgramName", "ServerName", "InputPrompt", "Modes",
                                 "SaveAsPrompt", "ResultsPrompt", "TemplateName"}) {
            // An empty value must still be present in the store, which the text alone could not
            // tell from a missing one.
            bool found = false;
            values << key->GetStringValue(QString::fromLatin1(name), &found);
            EXPECT_TRUE(found) << name;
        }
        registered << values.join(QLatin1Char(';'));
    }
    EXPECT_EQ(
        registered,
        (QStringList{
            "lamixplus;SampleDesign.LamixPlus;Corvane Plate;;Lamix+ Input File (*.lxi)|*.lxi;"
            "Lamix+ Results File (*.lxi)|*.lxi;",
            "revazuda;SampleDesign.Revazuda;Corvane Air Cooled;;Nubo+ Input File (*.nbi)|*.nbi;"
            "Nubo+ Results File (*.nbi)|*.nbi;",
            "ruvedoru;SampleDesign.Ruvedoru;Corvane Shell && Tube;Design|Rating|Simulation;"
            "Kivo+ Input File (*.rvq)|*.rvq;Kivo+ Results File (*.rvq)|*.rvq;"
            "/opt/x/plugins/templates/ruvedoru-blank.rvq"}));
    // The stored value is 0, which a missing value might also read as, so the flag is what proves
    // that the option survived.
    bool found = false;
    EXPECT_EQ(design->OpenSubKey(QStringLiteral("Options"))
                  ->GetLongValue(QStringLiteral("LogData"), &found),
              0);
    EXPECT_TRUE(found) << "other settings are kept";
}

TEST_F(SampleTest, TheCommandWritesBothAndReplacesThemWhenRunAgain)
{
    // The build supplies the tool's path through this macro.
    const QString tool = QStringLiteral(THERMAL_DESIGN_SAMPLE);
    const QString workspace = m_env.FilePath(QStringLiteral("run/sample.pwx"));
    const QString config = m_env.FilePath(QStringLiteral("run/config"));
    for (int run = 0; run < 2; ++run) {
        QProcess process;
        process.start(
            tool, {QStringLiteral("--workspace"), workspace, QStringLiteral("--settings"), config});
        // Also false when the tool cannot be started or runs longer than 60 seconds.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // Between the two runs a case is added to item 101. If the second run kept the old file,
        // the case would still be there at the end. The session closes with this block, before the
        // tool starts again.
        if (run == 0) {
            std::unique_ptr<WorkspaceSession> session = OpenSession(workspace);
            m_components.NewCaseManager()->NewCase(*session, QStringLiteral("Scratch"), 101);
        }
    }
    std::unique_ptr<WorkspaceSession> session = OpenSession(workspace);
    std::unique_ptr<CaseBrowser> browser = m_components.NewCaseBrowser();
    browser->SetObjectId(101);
    browser->SetShowAllCases(true);
    browser->LoadCases(*session);
    for (qint32 i = 1; i <= browser->Count(); ++i)
        EXPECT_NE(browser->CaseName(i), QStringLiteral("Scratch")) << "the workspace was replaced";

    MorvitSettingsKey top(MorvitSettingsKey::FileIn(config));
    const QString templateName =
        top.OpenSubKey(QStringLiteral("EquipmentDesign/DesignPrograms/Ruvedoru"))
            ->GetStringValue(QStringLiteral("TemplateName"));
    // The template is expected beside the tool's own folder: a tool in /a/bin gives
    // /a/bin/../plugins/templates, which cleanPath shortens to /a/plugins/templates.
    const QString expected =
        QDir::cleanPath(QFileInfo(tool).absolutePath()
                        + QStringLiteral("/../plugins/templates/ruvedoru-blank.rvq"));
    // The stored path may use the platform's separators, so it is brought to forward slashes
    // before comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(templateName), expected);
    EXPECT_TRUE(QFileInfo(templateName).isAbsolute());

    // Without arguments the tool must still end by itself, with exit code 2 instead of the 0 of a
    // good run.
    QProcess bare;
    bare.start(tool, {});
    ASSERT_TRUE(bare.waitForFinished(60000));
    EXPECT_EQ(bare.exitCode(), 2);
}
