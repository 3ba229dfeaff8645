/*
 * Checks how the two transfer functions of Interface pass data between a caller and a view, with
 * the workspace, the transfer object and the report sink all mocked. Reading is a plain
 * pass-through in which both the data and a thrown error reach the caller unchanged. Writing turns
 * an error into a return value and makes one call to the sink, whether the write throws, reports
 * nothing or succeeds. An empty optional means success, and a filled one carries the failure.
 */
#include "workspace/interface.h"
#include "workspace/itransferreportsink.h"

#include "platform/error.h"
#include "support/mockcomponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using ::testing::_;
using ::testing::DoAll;
using ::testing::Eq;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Ref;
using ::testing::Return;
using ::testing::SetArgReferee;
using ::testing::StrictMock;
using ::testing::Throw;

namespace {

class MockReportSink : public ITransferReportSink {
public:
    MOCK_METHOD(void, FormatXMLError,
                (const QString &, const std::optional<Platform::Error> &, const QString &,
                 const QString &, const QString &, const QString &),
                (override));
};

// These two match the optional error given to the sink. ErrorDescribed tests has_value first,
// because dereferencing an empty optional is undefined.
MATCHER(NoError, "") { return !arg.has_value(); }
MATCHER_P(ErrorDescribed, description, "")
{
    return arg.has_value() && arg->Description() == description;
}

// The strict mocks fail a test on any call it did not expect, so a second read, write or report
// would show up. The workspace is nice because calls on it are incidental here. Each test gets
// fresh mocks.
class TransferDataTest : public ::testing::Test {
protected:
    NiceMock<MockWorkspaceSession> workspace;
    StrictMock<MockObjectDataTransfer> transfer;
    StrictMock<MockReportSink> sink;
    const QVariant data = QVariantList{QVariantList{"Object", 101}, QVariantList{"Duty", 12.5}};
};

TEST_F(TransferDataTest, GetTransferDataReadsTheViewAndHandsItBackUnread)
{
    // The id comes first in GetTransferData but fifth here, and -3 must arrive unaltered. Index 6
    // counts from zero, so the action fills the seventh argument, an output text that
    // GetTransferData drops.
    EXPECT_CALL(transfer, ReadViewData(Ref(workspace), QString("ruvedoru"), QString("Input"),
                                       QString(""), 101, -3, _, QVariant()))
        .WillOnce(DoAll(SetArgReferee<6>(QString("ignored")), Return(data)));
    EXPECT_EQ(Interface::GetTransferData(transfer, workspace, 101, "ruvedoru", "Input", "", -3),
              data);
}

TEST_F(TransferDataTest, GetTransferDataPassesAReadFailureUnchanged)
{
    EXPECT_CALL(transfer, ReadViewData(_, _, _, _, _, _, _, _))
        .WillOnce(Throw(Platform::Error(-2147217900, "View not found", "ObjectDataTransfer")));
    try {
        Interface::GetTransferData(transfer, workspace, 101, "ruvedoru", "Results", "", 1);
        // Reached only if the call returns normally, which would mean the error had been
        // swallowed.
        FAIL() << "no failure";
    } catch (const Platform::Error &e) {
        EXPECT_EQ(e.Number(), -2147217900);
        EXPECT_EQ(e.Description(), "View not found");
    }
}

// Each write gives the report exactly one contribution.
TEST_F(TransferDataTest, AWriteFailingWithAnErrorKeepsTheIdAndGivesTheFailureEntry)
{
    EXPECT_CALL(transfer, WriteViewData(Ref(workspace), QString("lamixplus"), QString("Results"),
                                        QString(""), 101, 7, data, _))
        .WillOnce(Throw(Platform::Error(-2147217887, "Case is locked")));
    // A throwing write returns no id, so the entry falls back to the 101 passed in, and the report
    // text is empty.
    EXPECT_CALL(sink, FormatXMLError(QString(""), ErrorDescribed(QString("Case is locked")),
                                     QString("WriteView"), QString("101"), QString("lamixplus"),
                                     QString("Failed to transfer object results")));
    // Declared outside the macro so that the result can still be inspected after the no-throw
    // check.
    std::optional<Platform::Error> failure;
    EXPECT_NO_THROW(failure = Interface::PutTransferResults(transfer, workspace, 101,
                                                            "lamixplus", "Results", "", 7,
                                                            data, sink));
    // The caller learns of it too, to log it.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Number(), -2147217887);
    EXPECT_EQ(failure->Description(), "Case is locked");
}

TEST_F(TransferDataTest, AWriteWithAnEmptyReportNamesTheReturnedIdWithoutAnError)
{
    // Returns 202 but leaves the eighth argument, the report, untouched. The differing ids show
    // that the entry uses the returned 202, not the 101 passed in.
    EXPECT_CALL(transfer, WriteViewData(_, _, _, _, 101, 7, _, _)).WillOnce(Return(202));
    EXPECT_CALL(sink, FormatXMLError(QString(""), NoError(), QString("WriteView"),
                                     QString("202"), QString("lamixplus"),
                                     QString("Failed to transfer object results")));
    const std::optional<Platform::Error> failure = Interface::PutTransferResults(
        transfer, workspace, 101, "lamixplus", "Results", "", 7, data, sink);
    // A write that reported nothing is a failed transfer, without a description.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Description(), "");
}

TEST_F(TransferDataTest, AWriteWithAReportHandsTheReportOn)
{
    const QString report = "<WriteView OID=\"202\"><Att Name=\"Area\"/></WriteView>";
    EXPECT_CALL(transfer, WriteViewData(_, _, _, _, _, _, _, _))
        .WillOnce(DoAll(SetArgReferee<7>(report), Return(202)));
    // The report must arrive verbatim. The failure text is passed even on success, so the sink
    // receives it in all three outcomes.
    EXPECT_CALL(sink, FormatXMLError(report, NoError(), QString("WriteView"), QString("202"),
                                     QString("lamixplus"),
                                     QString("Failed to transfer object results")));
    EXPECT_FALSE(Interface::PutTransferResults(transfer, workspace, 101, "lamixplus", "Results",
                                               "", 7, data, sink)
                     .has_value());
}

TEST_F(TransferDataTest, AFailingReportIsIgnoredToo)
{
    EXPECT_CALL(transfer, WriteViewData(_, _, _, _, _, _, _, _))
        .WillOnce(Throw(Platform::Error(5, "Write refused")));
    // The sink throws while a failed write is already being handled, and neither error may reach
    // the caller.
    EXPECT_CALL(sink, FormatXMLError(_, _, _, _, _, _))
        .WillOnce(Throw(Platform::Error(7, "Out of memory")));
    EXPECT_NO_THROW(Interface::PutTransferResults(transfer, workspace, 101, "lamixplus",
                                                  "Results", "", 7, data, sink));
}

} // namespace
