/*
 * Tests three helpers: the one that picks the message out of an error description, the one that
 * displays an error, and the one that opens the EquipmentDesign key. The display tests go down its
 * chain of choices: the database dialog, then a message box, then returning quietly. Mocks are
 * prepared first and then moved into the queues in components, from which the helper under test
 * takes them. After the move a test no longer owns them, so expectations are set beforehand.
 */
#include "platform/componentregistry.h"
#include "platform/error.h"
#include "workspace/appcontext.h"
#include "workspace/imainwindow.h"
#include "services/utils.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/memorysettings.h"
#include "support/mockcomponents.h"

#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::_;
using ::testing::ByMove;
using ::testing::Eq;
using ::testing::InSequence;
using ::testing::Return;
using ::testing::StrictMock;

struct DisplayCase {
    const char *name;
    QString description;
    QString shown;
};

void PrintTo(const DisplayCase &c, std::ostream *os) { *os << c.name; }

class ErrorDisplayText : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ErrorDisplayText, ShowsTheDescValueOnlyForACMErrorFragment)
{
    EXPECT_EQ(Utils::ErrorDisplayText(GetParam().description), GetParam().shown);
}

const QString kTwoLines = QStringLiteral("Failed to open\r\nWorkspace is locked");

// A message is taken only when the text begins with the CMError prefix, in upper or lower case,
// and holds Desc=" in exactly that case, with a closing quote and at least one character between.
// So Code="7" Desc="Case locked" yields Case locked, while desc="hidden", an empty value or a
// missing quote leaves the whole description as it was. The first Desc wins, and entities in the
// value stay undecoded.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, ErrorDisplayText,
    ::testing::Values(
        DisplayCase{"PlainText", kTwoLines, kTwoLines},
        DisplayCase{"CMErrorWithDesc", QStringLiteral("<CMError Code=\"7\" Desc=\"Case locked\"/>"),
                    QStringLiteral("Case locked")},
        DisplayCase{"PrefixInLowerCase", QStringLiteral("<cmerror Desc=\"Lower prefix\"/>"),
                    QStringLiteral("Lower prefix")},
        DisplayCase{"AttributeInLowerCase", QStringLiteral("<CMError desc=\"hidden\"/>"),
                    QStringLiteral("<CMError desc=\"hidden\"/>")},
        DisplayCase{"EmptyValue", QStringLiteral("<CMError Desc=\"\"/>"),
                    QStringLiteral("<CMError Desc=\"\"/>")},
        DisplayCase{"NoClosingQuote", QStringLiteral("<CMError Desc=\"runs on"),
                    QStringLiteral("<CMError Desc=\"runs on")},
        DisplayCase{"DescWithoutItsQuote", QStringLiteral("<CMError Desc=none/>"),
                    QStringLiteral("<CMError Desc=none/>")},
        DisplayCase{"DescButNoPrefix", QStringLiteral("Error <CMError Desc=\"inner\"/>"),
                    QStringLiteral("Error <CMError Desc=\"inner\"/>")},
        DisplayCase{"LeadingBlankIsNoPrefix", QStringLiteral(" <CMError Desc=\"x\"/>"),
                    QStringLiteral(" <CMError Desc=\"x\"/>")},
        DisplayCase{"FirstOfTwoDesc",
                    QStringLiteral("<CMError Desc=\"first\"><CMError Desc=\"second\"/>"),
                    QStringLiteral("first")},
        DisplayCase{"EntitiesStayAsTheyAre",
                    QStringLiteral("<CMError Desc=\"a &quot;b&quot; &amp; c\"/>"),
                    QStringLiteral("a &quot;b&quot; &amp; c")},
        DisplayCase{"ShorterThanThePrefix", QStringLiteral("<CMErr"), QStringLiteral("<CMErr")},
        DisplayCase{"Empty", QString(), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

// Only hWnd matters here: it supplies the parent window that the dialog expectation compares by
// address. The other members do nothing.
class StubMainWindow : public IMainWindow {
public:
    void SetStatusWorkspace(const QString &, const QString &) override {}
    void SetStatusMessage(const QString &) override {}
    QString GetStatusMessage() const override { return {}; }
    void WriteToLog(const QString &, qint16) override {}
    void SetMousePointer(int) override {}
    int MousePointer() const override { return 0; }
    QWidget *hWnd() override { return &window; }
    QWidget window;
};

class ShowErrorTest : public ::testing::Test, public TestContext {
protected:
    ShowErrorTest() { context.MainWindow = &main; }

    StubMainWindow main;
    // The description is a CMError fragment, so a test can tell the raw text from the extracted
    // message.
    const Platform::Error error{-2147221504, QStringLiteral("<CMError Desc=\"Case locked\"/>"),
                                QStringLiteral("CaseManager")};
};

TEST_F(ShowErrorTest, OpensTheDatabaseDialogWithTheExtractedMessage)
{
    auto utility = std::make_unique<StrictMock<MockDatabaseUtility>>();
    // The dialog gets both forms, the raw description and the extracted message, then the title
    // and the parent window.
    EXPECT_CALL(*utility,
                ShowErrorDialog(error.Description(), QVariant(QStringLiteral("Case locked")),
                                QVariant(QStringLiteral("CM Thermal Design")), Eq(&main.window)));
    components.Utilities.push_back(std::move(utility));
    Utils::ShowError(context, error);
    EXPECT_TRUE(messageBox.Calls.isEmpty());
}

TEST_F(ShowErrorTest, FallsBackToAMessageBoxWhenTheDatabaseDialogIsMissing)
{
    // No DatabaseUtility can be made.
    messageBox.Answers = {Platform::vbOK};
    EXPECT_NO_THROW(Utils::ShowError(context, error));
    ASSERT_EQ(messageBox.Calls.size(), 1);
    EXPECT_EQ(messageBox.Calls.front().Prompt, QStringLiteral("Case locked"));
    EXPECT_EQ(messageBox.Calls.front().Title, QStringLiteral("CM Thermal Design"));
    EXPECT_EQ(messageBox.Calls.front().Style, Platform::vbCritical);
}

TEST_F(ShowErrorTest, FallsBackToAMessageBoxWhenTheDatabaseDialogThrows)
{
    auto utility = std::make_unique<StrictMock<MockDatabaseUtility>>();
    // The exception is a std::runtime_error and not a Platform::Error, so the fallback has to
    // cover other exception types too.
    EXPECT_CALL(*utility, ShowErrorDialog(_, _, _, _))
        .WillOnce([](auto &&...) { throw std::runtime_error("dialog broke"); });
    components.Utilities.push_back(std::move(utility));
    messageBox.Answers = {Platform::vbOK};
    EXPECT_NO_THROW(Utils::ShowError(context, error));
    ASSERT_EQ(messageBox.Calls.size(), 1);
    EXPECT_EQ(messageBox.Calls.front().Prompt, QStringLiteral("Case locked"));
}

TEST_F(ShowErrorTest, NeverThrowsEvenWhenNothingCanShowTheError)
{
    // No utility is queued either, so both the dialog and its fallback fail and ShowError still
    // has to return.
    class ThrowingBox : public Platform::IMessageBox {
    public:
        int Show(QWidget *, const QString &, int, const QString &) override
        {
            throw Platform::Error(5, QStringLiteral("no display"));
        }
    } box;
    // Shares the fixture's components and registry but has its own box; MainWindow has to be set
    // again because this is a separate context.
    AppContext broken{components, registry, box, fileDialogs, QString()};
    broken.MainWindow = &main;
    EXPECT_NO_THROW(Utils::ShowError(broken, error));
}

class EquipmentDesignKeyTest : public ::testing::Test, public TestContext {
protected:
};

TEST_F(EquipmentDesignKeyTest, OpensEquipmentDesignUnderTheProductRootEachCallAnew)
{
    const QString root = QStringLiteral("Software\\Corvane\\Plantwise");
    // Two rounds with new mocks: a key or utility kept from the first call would leave the second
    // round's mocks unused and fail it.
    for (int call = 0; call < 2; ++call) {
        auto key = std::make_unique<StrictMock<MockSettingsKey>>();
        auto rootKey = std::make_unique<StrictMock<MockSettingsKey>>();
        auto design = std::make_unique<StrictMock<MockSettingsKey>>();
        // Taken before the key is moved away. Ownership passes through the mocks to result, so the
        // address stays valid for the comparison.
        SettingsKey *expected = design.get();
        auto utility = std::make_unique<StrictMock<MockDatabaseUtility>>();
        EXPECT_CALL(*utility, GetSettingsRoot()).WillOnce(Return(root));
        EXPECT_CALL(*rootKey, OpenSubKey(QStringLiteral("EquipmentDesign")))
            .WillOnce(Return(ByMove(std::move(design))));
        EXPECT_CALL(*key, OpenSubKey(root)).WillOnce(Return(ByMove(std::move(rootKey))));
        components.Keys.push_back(std::move(key));
        components.Utilities.push_back(std::move(utility));

        const std::unique_ptr<SettingsKey> result = Utils::GetEquipmentDesignKey(context);
        EXPECT_EQ(result.get(), expected) << "call " << call;
        // Empty queues show that each call took one key and one utility.
        EXPECT_TRUE(components.Keys.empty() && components.Utilities.empty()) << "call " << call;
    }
}

TEST_F(EquipmentDesignKeyTest, ValuesWrittenThroughItLandUnderEquipmentDesign)
{
    MemorySettings settings;
    components.MakeKey = [&] { return settings.Root(); };
    components.MakeUtility = [] {
        auto utility = std::make_unique<::testing::NiceMock<MockDatabaseUtility>>();
        ON_CALL(*utility, GetSettingsRoot()).WillByDefault(Return(QStringLiteral("root")));
        return utility;
    };
    // The keys are temporaries and are gone after this statement; the value is looked up in
    // settings, which outlives them.
    Utils::GetEquipmentDesignKey(context)->OpenSubKey(QStringLiteral("Options"))
        ->SetLongValue(QStringLiteral("LogData"), {}, 0);
    EXPECT_TRUE(settings.Has(QStringLiteral("root/EquipmentDesign/Options"),
                             QStringLiteral("LogData")));
}

TEST_F(EquipmentDesignKeyTest, AFailureReachesTheCaller)
{
    // This key expects no calls, so the error has to come from the missing utility.
    components.MakeKey = [] { return std::make_unique<StrictMock<MockSettingsKey>>(); };
    // No DatabaseUtility can be made.
    EXPECT_THROW(Utils::GetEquipmentDesignKey(context), Platform::Error);
}

} // namespace
