/*
 * Checks the texts and dialogs of the database utility, and that the real component factory hands
 * out the product's own classes. The dialog tests queue a callback in m_dialogs.Steps before the
 * call that opens a box; the callback reads the box while it exists and returns the result code in
 * the user's place. The dialog runner test does without the fixture and goes through a real modal
 * loop, which a timer ends.
 */
#include "morvitfixture.h"

#include "morvit/aboutdialog.h"
#include "morvit/errordialog.h"
#include "morvit/morvitcasebrowser.h"
#include "morvit/morvitcasemanager.h"
#include "morvit/morvitdatatransfer.h"
#include "morvit/morvitsession.h"
#include "morvit/morvitsettingskey.h"
#include "morvit/morvitutility.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace Morvit;

class UtilityTest : public MorvitTest { };

TEST_F(UtilityTest, TheApplicationTitleCarriesTheProductName)
{
    std::unique_ptr<DatabaseUtility> utility = m_components.NewDatabaseUtility();
    EXPECT_EQ(utility->GetApplicationTitle(QStringLiteral("Thermal Design")),
              Platform::kApplicationTitle);
    // An invalid variant is a caller without a title. The name is spelled out here, while the
    // check above compares with the constant, so a changed product name fails this line even if
    // constant and utility still agree.
    EXPECT_EQ(utility->GetApplicationTitle(QVariant()), QStringLiteral("Corvane Plantwise"));
}

TEST_F(UtilityTest, TheErrorDialogShowsTheMessageWithTheDescriptionAsDetails)
{
    struct Seen {
        QString title, text, details;
        QWidget *parent = nullptr;
    };
    Seen seen;
    // Copies the values out during the call, because the checks run after ShowErrorDialog has
    // returned. Each run overwrites the whole record, so the second half cannot pass on values
    // left from the first.
    auto record = [&](QDialog &dialog) {
        // The cast is unchecked: queue this step only for dialogs that derive from QMessageBox.
        auto &box = static_cast<QMessageBox &>(dialog);
        seen = {box.windowTitle(), box.text(), box.detailedText(), box.parentWidget()};
        return int(QDialog::Accepted);
    };
    QWidget owner;
    const QString description = QStringLiteral("<CMError Desc=\"Case <A> & 'B' failed\"/>");
    m_dialogs.Steps.push_back(record);
    m_components.NewDatabaseUtility()->ShowErrorDialog(description,
                                                       QStringLiteral("Case <A> & 'B' failed"),
                                                       QStringLiteral("CM Thermal Design"), &owner);
    EXPECT_EQ(m_dialogs.Shown, QStringList{"ErrorDialog"});
    EXPECT_EQ(seen.title, QStringLiteral("CM Thermal Design"));
    EXPECT_EQ(seen.text, QStringLiteral("Case <A> & 'B' failed"));
    EXPECT_EQ(seen.details, description);
    EXPECT_EQ(seen.parent, &owner);

    m_dialogs.Steps.push_back(record);
    m_components.NewDatabaseUtility()->ShowErrorDialog(QStringLiteral("plain words"), QVariant(),
                                                       QVariant(), nullptr);
    EXPECT_EQ(seen.text, QStringLiteral("plain words"))
        << "no message: the description is the message";
    EXPECT_EQ(seen.title, QStringLiteral("Corvane Plantwise"));
}

TEST_F(UtilityTest, TheAboutBoxNamesTheProductAndVersion)
{
    QString title, text;
    m_dialogs.Steps.push_back([&](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        title = box.windowTitle();
        // Both texts are joined so that the version may stand in either. The main text comes
        // first, so the startsWith check below still tests that one.
        text = box.text() + QLatin1Char('\n') + box.informativeText();
        return int(QDialog::Accepted);
    });
    m_components.NewDatabaseUtility()->ShowAbout(nullptr);
    EXPECT_EQ(title, QStringLiteral("About Corvane Plantwise"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Corvane Plantwise"))) << text.toStdString();
    EXPECT_TRUE(text.contains(AboutDialog::Version())) << text.toStdString();
    // An empty version would make the contains check above true for every text.
    EXPECT_FALSE(AboutDialog::Version().isEmpty());
}

TEST(ModalDialogRunnerTest, TheProductsDialogsRunModallyAndClose)
{
    ModalDialogRunner runner;
    ErrorDialog dialog(nullptr, QStringLiteral("Title"), QStringLiteral("Message"),
                       QStringLiteral("Details"));
    bool wasModal = false;
    // A zero timer fires only once an event loop runs, which here is the one inside Exec. It must
    // be set before Exec, which blocks until accept() ends the loop.
    QTimer::singleShot(0, [&] {
        QWidget *active = QApplication::activeModalWidget();
        wasModal = active == &dialog;
        dialog.accept();
    });
    EXPECT_EQ(runner.Exec(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasModal);
}

TEST_F(UtilityTest, TheFactoryMakesTheProductsComponents)
{
    MorvitComponents components;
    // The temporary pointer owns the object until the end of the full expression, long enough for
    // the cast and the null check.
    EXPECT_NE(dynamic_cast<MorvitSession *>(components.NewWorkspaceSession().get()), nullptr);
    EXPECT_NE(dynamic_cast<MorvitDataTransfer *>(components.NewObjectDataTransfer().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<MorvitCaseManager *>(components.NewCaseManager().get()), nullptr);
    EXPECT_NE(dynamic_cast<MorvitUtility *>(components.NewDatabaseUtility().get()), nullptr);
    EXPECT_NE(dynamic_cast<MorvitCaseBrowser *>(components.NewCaseBrowser().get()), nullptr);
    // Kept in a variable, unlike the components above, because settings points into it and is used
    // in later statements.
    auto key = components.NewSettingsKey();
    auto *settings = dynamic_cast<MorvitSettingsKey *>(key.get());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->File(), m_env.FilePath(QStringLiteral("config/Corvane/Plantwise.conf")));
}
