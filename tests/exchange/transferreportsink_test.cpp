/*
 * Sends two result writes through one report sink, the first failing and the second succeeding,
 * and checks that the host's report holds the text of both, in order and without repeats.
 */
#include "exchangetestfixture.h"

#include "exchange/transferreportsink.h"
#include "support/mockcomponents.h"
#include "workspace/interface.h"

#include <gmock/gmock.h>

using ::testing::_;
using ::testing::DoAll;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SetArgReferee;
using ::testing::Throw;

namespace {

// The results write reaches the run's report through the adapter.
TEST_F(ExchangeTest, AResultsWriteContributesOnceToTheRunsReport)
{
    NiceMock<MockWorkspaceSession> workspace;
    NiceMock<MockObjectDataTransfer> transfer;
    FrmReportSink sink(host.Report());
    const QString written = "<WriteView OID=\"202\" Name=\"E-202\"/>";
    // Two single actions also mean exactly two calls. The second fills the eighth argument,
    // counted from 0 as 7, with the text to be reported.
    EXPECT_CALL(transfer, WriteViewData(_, _, _, _, _, _, _, _))
        .WillOnce(Throw(Platform::Error(5, "Case is locked")))
        .WillOnce(DoAll(SetArgReferee<7>(written), Return(202)));

    Interface::PutTransferResults(transfer, workspace, 101, "lamixplus", "Results", "", 7, {},
                                  sink);
    const QString failed = host.Report().XMLErrorText();
    // The thrown error must not leave PutTransferResults; it becomes an element with the number
    // and name that were passed in.
    EXPECT_TRUE(failed.startsWith("<WriteView OID=\"101\" Name=\"lamixplus\">"))
        << failed.toStdString();
    EXPECT_TRUE(failed.contains("<CMError Desc=\"Failed to transfer object results\"/>"));
    EXPECT_TRUE(failed.contains("Case is locked"));

    Interface::PutTransferResults(transfer, workspace, 202, "lamixplus", "Results", "", 7, {},
                                  sink);
    // Full equality rules out a repeat of the first text as well as a lost one.
    EXPECT_EQ(host.Report().XMLErrorText(), failed + written);
}

} // namespace
