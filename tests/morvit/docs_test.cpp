/*
 * Checks that the examples in two Markdown documents work exactly as they are printed. The SQL
 * blocks are piped through the sqlite3 tool to build a workspace, and the ini block is written to
 * the default settings file; the Morvit components then read both back. The blocks are cut from
 * the documents at run time, so an edit to a document changes what these tests run.
 */
#include "morvitfixture.h"

#include "morvit/morvitsettingskey.h"
#include "platform/variantmatrix.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace Morvit;

namespace {

// The fenced blocks of one language in a document, in order.
QStringList codeBlocks(const QString &document, const QString &language)
{
    QStringList blocks;
    // The lazy group stops at the nearest closing fence; a greedy one would run from the first
    // block to the end of the last. The dot has to match newlines because a block spans several
    // lines.
    const QRegularExpression fence(QStringLiteral("```%1\\n(.*?)```").arg(language),
                                   QRegularExpression::DotMatchesEverythingOption);
    for (const auto &match :
         fence.globalMatch(TempEnv::ReadFile(QStringLiteral(DOCS_DIR "/") + document)))
        blocks << match.captured(1);
    return blocks;
}

} // namespace

class DocsTest : public MorvitTest { };

// The documented schema and example, run through the sqlite3 tool, make a workspace the
// components open and read.
TEST_F(DocsTest, AWorkspaceMadeByHandFromTheFormatDocumentOpens)
{
    const QStringList sql =
        codeBlocks(QStringLiteral("workspace-format.md"), QStringLiteral("sql"));
    // The blocks are joined in document order, so the schema has to come before the example that
    // fills it.
    ASSERT_EQ(sql.size(), 2) << "the schema and the example";
    const QString path = m_env.FilePath(QStringLiteral("by hand.pwx"));
    QProcess sqlite;
    // With -bail the tool stops at the first failing statement and exits with an error, which the
    // exit code check below relies on.
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), path});
    ASSERT_TRUE(sqlite.waitForStarted())
        << "the sqlite3 tool is needed (scripts/setup installs it)";
    sqlite.write(sql.join(QLatin1Char('\n')).toUtf8());
    // End of input is what makes the tool finish; with the channel open it would wait for more SQL
    // until the timeout.
    sqlite.closeWriteChannel();
    ASSERT_TRUE(sqlite.waitForFinished(30000));
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();

    std::unique_ptr<WorkspaceSession> session = OpenSession(path);
    EXPECT_EQ(session->WorkspaceName(), QStringLiteral("Hand-made Plant"));
    std::unique_ptr<ObjectDataTransfer> transfer = m_components.NewObjectDataTransfer();
    const auto objects =
        transfer
            ->GetViewObjects(*session, QStringLiteral("ruvedoru"), QStringLiteral("Results"),
                             QStringLiteral("W"), -1, {})
            .value<Platform::VariantMatrix>();
    ASSERT_EQ(objects.UBound(2), 1);
    EXPECT_EQ(objects(3, 1), QVariant(QStringLiteral("E-7")));
    QString text;
    const QVariantList input = transfer
                                   ->ReadViewData(*session, QStringLiteral("ruvedoru"),
                                                  QStringLiteral("Input"), {}, 7, 1, text)
                                   .toList();
    EXPECT_EQ(input.at(1).toList().at(2), QVariant(51000.0));
    EXPECT_EQ(input.at(2).toList().at(2), QVariant(QStringLiteral("AES")));
    const qint32 id = m_components.NewCaseManager()->NewCase(*session, QStringLiteral("Rerate"), 7);
    // Together the two checks demand an id of -2 or lower.
    EXPECT_LT(id, 0);
    EXPECT_NE(id, -1);
}

// The documented settings example registers what the program reads.
TEST_F(DocsTest, TheSettingsExampleRegistersTheSamplePrograms)
{
    const QStringList ini = codeBlocks(QStringLiteral("settings.md"), QStringLiteral("ini"));
    ASSERT_EQ(ini.size(), 1);
    const QString file = MorvitSettingsKey::DefaultFile();
    // QFile creates a missing file but not its folder.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(ini.first().toUtf8());
    // Closing flushes the text to disk before the settings are read.
    out.close();

    std::unique_ptr<SettingsKey> design =
        m_components.NewSettingsKey()
            ->OpenSubKey(m_components.NewDatabaseUtility()->GetSettingsRoot())
            ->OpenSubKey(QStringLiteral("EquipmentDesign"));
    QStringList programs;
    for (const auto &key : design->OpenSubKey(QStringLiteral("DesignPrograms"))->SubKeys())
        programs << key->GetStringValue(QStringLiteral("ProgramName")) + QLatin1Char('=')
                + key->GetStringValue(QStringLiteral("InputPrompt"));
    // Comparing whole lists pins the order of the sub keys too, and the doubled ampersand has to
    // come back as two characters.
    EXPECT_EQ(programs,
              (QStringList{"lamixplus=Corvane Plate", "revazuda=Corvane Air Cooled",
                           "ruvedoru=Corvane Shell && Tube"}));
    EXPECT_EQ(
        design->OpenSubKey(QStringLiteral("Options"))->GetLongValue(QStringLiteral("LogData")), 1);
}
