/*
 * Checks how DbConnection::Module lists, creates, removes and copies an object's cases and how it
 * reads the objects of a workspace. The fixture places a mocked session and case manager directly
 * in the module, so no open runs first. Calls that need a case browser take one that the test has
 * queued beforehand. The case manager, browsers and data transfer are strict mocks, so a call
 * without an expectation fails the test, which is how the tests show that nothing extra was asked.
 */
#include "workspace/dbconnection.h"

#include "platform/componentregistry.h"
#include "platform/error.h"
#include "platform/variantmatrix.h"
#include "workspace/appcontext.h"
#include "support/testcontext.h"
#include "support/fakes.h"
#include "support/mockcomponents.h"
#include "recordingmainwindow.h"

#include <gtest/gtest.h>

using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Ref;
using ::testing::Return;
using ::testing::StrictMock;

namespace {

class ObjectCasesTest : public ::testing::Test, public TestContext {
protected:
    ObjectCasesTest()
    {
        // The raw pointers are taken before the moves, which leave the local unique_ptrs null.
        // They stay valid for as long as the module holds the objects.
        auto session = std::make_unique<NiceMock<MockWorkspaceSession>>();
        workspace = session.get();
        auto manager = std::make_unique<StrictMock<MockCaseManager>>();
        caseManager = manager.get();
        module.m_objWorkspace = std::move(session);
        module.m_objCaseManager = std::move(manager);
    }

    // Queues a browser for the next module call that needs one and returns it so that expectations
    // can be set. Set them before that call and do not use the reference afterwards, since the
    // queue has given up the mock by then.
    MockCaseBrowser &queueBrowser()
    {
        auto browser = std::make_unique<StrictMock<MockCaseBrowser>>();
        MockCaseBrowser &mock = *browser;
        components.Browsers.push_back(std::move(browser));
        return mock;
    }

    RecordingMainWindow window;
    DbConnection::Module module{context, window};
    MockWorkspaceSession *workspace = nullptr;
    MockCaseManager *caseManager = nullptr;
};

TEST_F(ObjectCasesTest, GetObjectCasesListsIdAndNamePairsInTheDatabaseOrder)
{
    MockCaseBrowser &browser = queueBrowser();
    {
        // The object id and the show-all setting must be in place before LoadCases, and the count
        // is read after it. Cases are numbered from 1.
        InSequence order;
        EXPECT_CALL(browser, SetObjectId(42));
        EXPECT_CALL(browser, SetShowAllCases(true));
        EXPECT_CALL(browser, LoadCases(Ref(*workspace)));
        EXPECT_CALL(browser, Count()).WillOnce(Return(3));
        EXPECT_CALL(browser, CaseId(1)).WillOnce(Return(5));
        EXPECT_CALL(browser, CaseName(1)).WillOnce(Return(QStringLiteral("Design")));
        EXPECT_CALL(browser, CaseId(2)).WillOnce(Return(0));
        EXPECT_CALL(browser, CaseName(2)).WillOnce(Return(QStringLiteral("<Local> \"A\"")));
        EXPECT_CALL(browser, CaseId(3)).WillOnce(Return(-7));
        EXPECT_CALL(browser, CaseName(3)).WillOnce(Return(QString()));
    }
    const std::shared_ptr<CaseList> cases = module.GetObjectCases(42);
    ASSERT_TRUE(cases);
    // Three cases give six entries, id then name. Zero and negative ids and an empty name are kept
    // as they come.
    EXPECT_EQ(*cases, (CaseList{5, "Design", 0, "<Local> \"A\"", -7, QString()}));
    // Variants of different numeric types can compare equal, so the stored type of the id is
    // checked separately.
    EXPECT_EQ(cases->at(0).metaType(), QMetaType::fromType<qint32>());
}

TEST_F(ObjectCasesTest, GetObjectCasesOfAnObjectWithoutCasesIsEmpty)
{
    // A count of 0 or below must not lead to a CaseId or CaseName call. The result is an empty
    // list rather than a null pointer, which matters because DbObject::AddCase raises when it has
    // no list.
    for (const qint32 count : {0, -1}) {
        MockCaseBrowser &browser = queueBrowser();
        EXPECT_CALL(browser, SetObjectId(9));
        EXPECT_CALL(browser, SetShowAllCases(true));
        EXPECT_CALL(browser, LoadCases(_));
        EXPECT_CALL(browser, Count()).WillOnce(Return(count));
        const std::shared_ptr<CaseList> cases = module.GetObjectCases(9);
        ASSERT_TRUE(cases);
        EXPECT_TRUE(cases->isEmpty());
    }
}

TEST_F(ObjectCasesTest, CreateAndRemoveGoStraightToTheCaseManager)
{
    EXPECT_CALL(*caseManager, NewCase(Ref(*workspace), QString("Winter \u00e9t\u00e9"), _))
        .WillOnce([](WorkspaceSession &, const QString &, const QVariant &objectId) {
            // The object id travels as a variant holding a 32-bit integer.
            EXPECT_EQ(objectId.metaType(), QMetaType::fromType<qint32>());
            EXPECT_EQ(objectId.toInt(), -12);
            return 31;
        });
    EXPECT_EQ(module.CreateCase(-12, QStringLiteral("Winter \u00e9t\u00e9")), 31);

    // An empty name is passed on unchecked, and a result of -1 comes back as a plain return value,
    // not as an error.
    EXPECT_CALL(*caseManager, NewCase(_, QString(""), _)).WillOnce(Return(-1));
    EXPECT_EQ(module.CreateCase(3, QString()), -1);

    EXPECT_CALL(*caseManager, DeleteCase(Ref(*workspace), 3, QString("Design")));
    module.RemoveCase(3, QStringLiteral("Design"));
}

// One run of CopyCase: picked is the dialog's answer, and copies tells whether CopyCaseData is
// expected to follow.
struct CopyRow {
    const char *title;
    bool picked;
    const char *source;
    const char *target;
    bool copies;
};

// Picking the target itself is the one choice that copies nothing. Names are compared with letter
// case, so "rating" onto "Rating" is a copy.
TEST_F(ObjectCasesTest, CopyCaseLetsTheUserPickTheSource)
{
    const CopyRow rows[] = {
        {"other-case-is-copied", true, "Design", "Rating", true},
        {"target-itself-copies-nothing", true, "Rating", "Rating", false},
        {"letter-case-differs-copies", true, "rating", "Rating", true},
        {"cancel-copies-nothing", false, "", "Rating", false},
    };
    // Each row has its own browser, but the case manager is shared, so its expectations are
    // verified and cleared at the end of the row. A missing copy is then reported under the row it
    // belongs to.
    for (const CopyRow &row : rows) {
        SCOPED_TRACE(row.title);
        MockCaseBrowser &browser = queueBrowser();
        {
            // The sequence spans both mocks, so the copy must come after the dialog and the
            // reading of the selected name.
            InSequence order;
            EXPECT_CALL(browser, SetObjectId(8));
            EXPECT_CALL(browser, SetShowAllCases(true));
            EXPECT_CALL(browser, SetMultiSelect(false));
            EXPECT_CALL(browser, SetTitle(QString("Select Source Case")));
            EXPECT_CALL(browser, LoadCases(Ref(*workspace)));
            EXPECT_CALL(browser, ShowDialog(Ref(*workspace), window.hWnd()))
                .WillOnce(Return(row.picked));
            // After a cancel the selection must not be read; the strict browser would fail on it.
            if (row.picked)
                EXPECT_CALL(browser, SelectedCaseName(1))
                    .WillOnce(Return(QString::fromUtf8(row.source)));
            if (row.copies)
                EXPECT_CALL(*caseManager, CopyCaseData(Ref(*workspace), 8, QString(""),
                                                       QString::fromUtf8(row.source),
                                                       QString::fromUtf8(row.target)));
        }
        module.CopyCase(8, QString::fromUtf8(row.target));
        ::testing::Mock::VerifyAndClearExpectations(caseManager);
    }
}

TEST_F(ObjectCasesTest, DatabaseFailuresReachTheCallerUnchanged)
{
    const Platform::Error failure(-2147217887, QStringLiteral("<CMError Desc=\"Case is in use\"/>"),
                                  QStringLiteral("Morvit.CaseManager"));
    // Takes any arguments and returns void, which suits DeleteCase and LoadCases. NewCase returns
    // a number, so it needs its own lambda with a stated return type.
    const auto fails = [&](auto &&...) { throw failure; };
    const auto same = [&](const Platform::Error &error) {
        EXPECT_EQ(error.Number(), failure.Number());
        EXPECT_EQ(error.Description(), failure.Description());
        EXPECT_EQ(error.Source(), failure.Source());
    };

    EXPECT_CALL(*caseManager, DeleteCase(_, _, _)).WillOnce(fails);
    try { module.RemoveCase(1, QStringLiteral("Design")); ADD_FAILURE(); }
    catch (const Platform::Error &error) { same(error); }

    EXPECT_CALL(*caseManager, NewCase(_, _, _)).WillOnce([&](auto &&...) -> qint32 { throw failure; });
    try { module.CreateCase(1, QStringLiteral("Design")); ADD_FAILURE(); }
    catch (const Platform::Error &error) { same(error); }

    MockCaseBrowser &browser = queueBrowser();
    EXPECT_CALL(browser, SetObjectId(_));
    EXPECT_CALL(browser, SetShowAllCases(_));
    // Count has no expectation, so the listing must stop at the failed load.
    EXPECT_CALL(browser, LoadCases(_)).WillOnce(fails);
    try { module.GetObjectCases(1); ADD_FAILURE(); }
    catch (const Platform::Error &error) { same(error); }
}

TEST_F(ObjectCasesTest, WithoutAWorkspaceTheCallsRaiseInsteadOfCrashing)
{
    // After these resets the fixture's workspace and caseManager pointers dangle and must not be
    // used in this test.
    module.m_objWorkspace.reset();
    module.m_objCaseManager.reset();
    EXPECT_THROW(module.GetObjectCases(1), Platform::Error);
    EXPECT_THROW(module.CreateCase(1, QStringLiteral("A")), Platform::Error);
    EXPECT_THROW(module.RemoveCase(1, QStringLiteral("A")), Platform::Error);
    EXPECT_THROW(module.CopyCase(1, QStringLiteral("A")), Platform::Error);
    EXPECT_THROW(module.GetWorkspaceObjects(-1, QStringLiteral("ruvedoru")), Platform::Error);
}

TEST_F(ObjectCasesTest, GetWorkspaceObjectsAsksForTheResultsViewOfAllObjects)
{
    auto transfer = std::make_unique<StrictMock<MockObjectDataTransfer>>();
    // The bounds are fields 1 to 7 and objects 1 to 1, indexed as (field, object). Field 1 becomes
    // the record's OID and field 3 the key it is found by.
    Platform::VariantMatrix objects(1, 7, 1, 1);
    objects(1, 1) = 3;
    objects(3, 1) = QStringLiteral("E-3");
    EXPECT_CALL(*transfer, GetViewObjects(Ref(*workspace), QString("lamixplus"), QString("Results"),
                                          QString("W"), -1, QString(""), _))
        .WillOnce(Return(QVariant::fromValue(objects)));
    module.m_objDataTransfer = std::move(transfer);
    const DbObjectCollection records = module.GetWorkspaceObjects(-1, QStringLiteral("lamixplus"));
    ASSERT_EQ(records.Count(), 1);
    // The lookup ignores letter case: "e-3" finds the record stored as "E-3".
    EXPECT_EQ(records.Item(QStringLiteral("e-3"))->OID(), 3);
}

} // namespace
