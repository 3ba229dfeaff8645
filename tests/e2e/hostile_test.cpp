// The real program's window on real components, started on hostile set-ups: a settings
// file with a quote left open, a FIFO where the settings file should be, and a log name
// that names the open workspace.
#include "programfixture.h"
#include "mainwindow/frmmain.h"
#include "morvit/morvitcomponents.h"
#include "morvit/sampleworkspace.h"
#include "platform/componentregistry.h"
#include "platform/panelstatusbar.h"
#include "workspace/appcontext.h"
#include "services/clogfile.h"
#include "support/fakes.h"
#include "support/tempenv.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The settings are each test's own hostile set-up.
class HostileSetUpTest : public ProgramFixture {
protected:
    // The settings have to be on disk before this call: Launch hands the file to the components
    // and runs Form_Load at once. The sample workspace already exists, written by the fixture's
    // constructor.
    std::unique_ptr<frmMain> start() { return Launch(workspace); }

    // Replaces whatever the path held. A failed ASSERT_TRUE leaves only this helper, so the
    // calling test goes on. The file closes as the helper returns, so the bytes are there for the
    // next reader.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

TEST_F(HostileSetUpTest, AQuoteLeftOpenInTheSettingsLosesNoLineAtExit)
{
    // The quote opened in InputPrompt is never closed, so a parser may take the lines after it as
    // part of that value. A save built on such a reading would drop them, which is why a second
    // program and the options follow it.
    const QByteArray settings =
        "[EquipmentDesign/DesignPrograms/Lamixplus]\n"
        "ProgramName=lamixplus\n"
        "ServerName=SampleDesign.LamixPlus\n"
        "InputPrompt=\"Corvane Plate, PHE\n"
        "SaveAsPrompt=Lamix+ Input File (*.lxi)|*.lxi\n"
        "ResultsPrompt=Lamix+ Results File (*.lxo)|*.lxo\n"
        "\n"
        "[EquipmentDesign/DesignPrograms/Ruvedoru]\n"
        "ProgramName=ruvedoru\n"
        "ServerName=SampleDesign.Ruvedoru\n"
        "InputPrompt=Corvane Shell && Tube\n"
        "TemplateName=C:\\\\Designs\\\\blank.rvq\n"
        "\n"
        "[EquipmentDesign/Options]\n"
        "LogData=1\n";
    writeFile(settingsFile, settings);
    {
        // The window is destroyed at the end of this block, so the comparison below also covers
        // anything written while it is torn down.
        auto form = start();
        ASSERT_TRUE(form->m_dbConnection.IsWorkspaceOpen());
        form->mnuFileExit->trigger();
        EXPECT_FALSE(form->isVisible());
    }
    // Raw bytes are compared, so a reordered key or a changed escape fails as surely as a lost
    // line.
    EXPECT_EQ(TempEnv::ReadBytes(settingsFile), settings);
    // The refused saves are in the log, naming the file.
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("Error:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Plantwise.conf"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Corvane Morvit Equipment Design ended at ")));
}

TEST_F(HostileSetUpTest, AFifoAsTheSettingsFileIsShownAsAnErrorAndTheWindowComesUp)
{
    // The fixture makes only the folder, so the path is still free. A blocking open of a FIFO for
    // reading waits for a writer, and none comes here: a program that opened it that way would
    // hang in start().
    ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFile).constData(), 0600), 0);
    auto form = start();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs.Shown.contains(QStringLiteral("ErrorDialog"))) << dialogs.Shown.join(u',').toStdString();
    form->mnuFileExit->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFileInfo(settingsFile).isFile()); // still the FIFO, never replaced
}

TEST_F(HostileSetUpTest, ALogFileNameNamingTheOpenWorkspaceLeavesItWhole)
{
    // This comes before WriteSettings because writeFile truncates: in the other order the
    // registered programs would be lost.
    writeFile(settingsFile, "[EquipmentDesign/Options]\nLogFileName=" + workspace.toUtf8()
                                + "\nLogData=1\n");
    Morvit::SampleWorkspace::WriteSettings(
        configFolder, QStringLiteral(THERMAL_PLUGIN_DIR) + QStringLiteral("/templates/ruvedoru-blank.rvq"));
    const QByteArray before = TempEnv::ReadBytes(workspace);
    {
        auto form = start();
        ASSERT_TRUE(form->m_dbConnection.IsWorkspaceOpen());
        EXPECT_GT(form->lstItems->topLevelItemCount(), 0);
        // The refused name gives way to the default log in TEMP, which the fixture points at the
        // private folder; log() reads that same file.
        EXPECT_EQ(QDir::fromNativeSeparators(form->m_objLogFile->LogFile()),
                  env.FilePath(QStringLiteral("CMHXDesign.log")));
        form->mnuFileExit->trigger();
    }
    // Read once the window is gone, so that nothing holds the workspace open any longer.
    EXPECT_EQ(TempEnv::ReadBytes(workspace), before);
    EXPECT_TRUE(log().startsWith(QStringLiteral("Corvane Morvit Equipment Design started at ")));
}

} // namespace
