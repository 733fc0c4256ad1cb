// The payment screen's card approvals over the terminal's channels: the
// terminal's values go with every request, the answer comes back in the
// screen's terms, and the GUI thread keeps its event loop while a request
// is out.
#include "ApprovalTestSupport.h"
#include "CardServerSim.h"
#include "core/TerminalContext.h"
#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/QtCompletionPoster.h"
#include "payment/approval/TerminalCardApprovals.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace pos {
namespace {

using namespace std::chrono_literals;

// Creates the QCoreApplication only when none exists yet, so every fixture in the process shares
// one instance. The argument count and array are static because Qt requires argc and argv to stay
// valid for as long as the application object lives.
QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "approval_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)instance;
    return *QCoreApplication::instance();
}

TCardRequest keyedIn(std::int64_t aAmount)
{
    TCardRequest r;
    r.CardNo = "4111111111111111";
    r.ValidThru = "2512";
    r.CardData = "4111111111111111=2512";
    r.KeyIn = true;
    r.Amount = Currency(aAmount);
    r.HalbuMonth = 3;
    return r;
}

// Members are built in declaration order and destroyed in reverse. The channels need the driver,
// client and journal declared above them, and the approvals object needs ctx, channels and runner,
// so reordering these fields would hand constructors unbuilt references.
class TerminalCardApprovalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp stops gtest from running the test body, so no test runs
        // without the driver simulator, the listening server and an open journal.
        ASSERT_TRUE(driverLoad.Loaded) << driverLoad.Message;
        ASSERT_TRUE(server.Listen());
        ASSERT_TRUE(journal.Open());
        cardClient.SetHost("127.0.0.1");
        // The simulator picks its port in Listen, so the client can only be pointed at it
        // afterwards.
        cardClient.SetPort(server.Port());
        // The business date and the sale date differ by one day, so a request shows which of the
        // two each of its fields was taken from.
        ctx.gsToday = "20261210";
        ctx.gsSaleDate = "20261209";
        ctx.gsMasterUpjangCode = "3101";
        ctx.gsMasterPosNo = "02";
        ctx.giBillNo = 17;
    }

    QCoreApplication& application = app();  // before the poster, which lives on its thread
    test::TempDir dir;
    test::DriverScript script{dir};
    TDriverLoad driverLoad = LoadApprovalDriver(POS_APPROVAL_DRIVER_SIM);
    sim::TCardServerSim server;
    TTcpCardServerLink link{TCardServerTimeouts{2000ms, 2000ms, 1500ms, 100ms}};
    test::ManualClock clock;
    TZoCard cardClient{link, clock};
    TApprovalJournal journal{dir / "Approvals"};
    TApprovalChannels channels{*driverLoad.Driver, cardClient, journal};
    TQtCompletionPoster poster;
    TApprovalRunner runner{poster};
    TTerminalContext ctx;
    TTerminalCardApprovals approvals{ctx, channels, runner, [] { return std::string("7001234567"); }};
};

TEST_F(TerminalCardApprovalsTest, ARequestCarriesTheTerminalsValues)
{
    ctx.gbTestMode = true;
    ctx.gbSignPadType = true;
    ctx.giSignPadPort = 5;
    TCardRequest refund = keyedIn(12000);
    // Clearing Approval makes this a refund: the driver request's Approve is false and carries the
    // original approval number.
    refund.Approval = false;
    refund.OrgAgreeNo = "30001234";
    const TDriverCardRequest card = approvals.DriverRequest(refund);
    EXPECT_FALSE(card.Live);
    EXPECT_FALSE(card.Approve);
    EXPECT_EQ(card.Today, "20261210");
    EXPECT_EQ(card.SaleDate, "20261209");
    EXPECT_EQ(card.UpjangCode, "3101");
    EXPECT_EQ(card.PosNo, "02");
    EXPECT_EQ(card.BillNo, 17);
    EXPECT_EQ(card.CardData, "4111111111111111=2512");
    EXPECT_TRUE(card.KeyIn);
    EXPECT_EQ(card.Amount, 12000);
    EXPECT_EQ(card.HalbuMonth, 3);
    EXPECT_EQ(card.OrgAgreeNo, "30001234");
    EXPECT_EQ(card.TerminalID, "7001234567");
    EXPECT_TRUE(card.SignPadType);
    EXPECT_EQ(card.SignPadPort, 5);

    TCashRequest receipt;
    receipt.Individual = false;
    receipt.Identity = "1234567890";
    receipt.Amount = Currency(8000);
    const TDriverCashRequest cash = approvals.DriverRequest(receipt);
    EXPECT_FALSE(cash.Live);
    EXPECT_TRUE(cash.Approve);
    EXPECT_EQ(cash.SaleDate, "20261209");
    EXPECT_EQ(cash.BillNo, 17);
    EXPECT_FALSE(cash.Individual);
    EXPECT_EQ(cash.Identity, "1234567890");
    EXPECT_EQ(cash.Amount, 8000);
    EXPECT_EQ(cash.TerminalID, "7001234567");
}

TEST_F(TerminalCardApprovalsTest, TheAnswerComesBackWhileTheEventLoopRuns)
{
    ctx.giSignPadPort = 5;
    // The driver simulator waits 300 ms before approving. With the timer firing every 20 ms, more
    // than three ticks can only happen if the event loop kept running during the call.
    script.Set({"card delay 300 approve"});
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    const TCardAnswer answer = approvals.ApproveCard(keyedIn(15000));
    ASSERT_EQ(answer.Outcome, TApprovalOutcome::Approved) << answer.Message;
    EXPECT_GT(ticks, 3);  // the GUI thread was not blocked
    EXPECT_FALSE(answer.Line.AgreeNo.empty());
    EXPECT_FALSE(answer.Line.CompanyName.empty());
    EXPECT_FALSE(answer.DedicatedLine);
    // Port 5 is set, so the answer reports the slip as signed on the sign pad.
    EXPECT_TRUE(answer.Line.SignYN);  // signed on the sign pad
}

TEST_F(TerminalCardApprovalsTest, OverTheDedicatedLineThePaperSlipIsSigned)
{
    ctx.giSignPadPort = 5;
    // The failing driver sends the request on to the card client and the simulator. Charged
    // confirms the simulator took 15000 from that card, and SignYN is false because the slip is
    // signed on paper.
    script.Set({"card fail"});
    const TCardAnswer answer = approvals.ApproveCard(keyedIn(15000));
    ASSERT_EQ(answer.Outcome, TApprovalOutcome::Approved) << answer.Message;
    EXPECT_TRUE(answer.DedicatedLine);
    EXPECT_FALSE(answer.Line.SignYN);
    EXPECT_EQ(server.Charged("4111111111111111"), 15000);
}

TEST_F(TerminalCardApprovalsTest, RefusalsAndUncertainAnswersKeepTheirCodes)
{
    // The refusal keeps the server's own code 5100. The uncertain answer carries READ, the code of
    // a reply that never arrived.
    const struct {
        const char* script;
        TApprovalOutcome outcome;
        const char* code;
    } cases[] = {
        {"card refuse 5100 한도가 초과되었습니다.", TApprovalOutcome::Refused, "5100"},
        {"card uncertain", TApprovalOutcome::Uncertain, "READ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case sets its own script, so one case's leftover answer cannot feed the next.
        script.Set({c.script});
        const TCardAnswer answer = approvals.ApproveCard(keyedIn(15000));
        EXPECT_EQ(answer.Outcome, c.outcome);
        EXPECT_EQ(answer.ErrCode, c.code);
        EXPECT_FALSE(answer.Message.empty());
        EXPECT_TRUE(answer.Line.AgreeNo.empty());
    }
    // After the card cases, a cash receipt goes through the driver with Individual left at its
    // default.
    script.Set({"cash approve"});
    TCashRequest receipt;
    receipt.Identity = "01012345678";
    receipt.Amount = Currency(8000);
    const TCashAnswer cash = approvals.ApproveCash(receipt);
    EXPECT_EQ(cash.Outcome, TApprovalOutcome::Approved) << cash.Message;
    EXPECT_FALSE(cash.Line.AgreeNo.empty());
}

// The approvals of a stored bill's new payment name that bill, not the one
// the terminal would ring up next: the driver's requests and the journal
// entries that keep them carry the stored bill's date and number, card and
// cash receipt alike, their cancellations too.
TEST_F(TerminalCardApprovalsTest, TheApprovalsOfAStoredBillNameThatBill)
{
    // The stored bill is number 5, against the terminal's current bill 17. Its sale date equals
    // ctx.gsSaleDate here, so only the bill number tells the two apart.
    const TBillKey stored{"20261209", "3101", "02", 5};
    TTerminalCardApprovals modified{ctx, channels, runner, [] { return std::string("7001234567"); }, stored};
    TCardRequest cancel = keyedIn(12000);
    cancel.Approval = false;
    cancel.OrgAgreeNo = "30001234";
    TCashRequest receipt;
    receipt.Identity = "01012345678";
    receipt.Amount = Currency(8000);
    // Both an approval and a cancellation take the stored bill's number, while Today still comes
    // from the terminal.
    for (const TDriverCardRequest& r : {modified.DriverRequest(keyedIn(15000)), modified.DriverRequest(cancel)}) {
        EXPECT_EQ(r.SaleDate, "20261209");
        EXPECT_EQ(r.BillNo, 5);
        EXPECT_EQ(r.Today, "20261210");
    }
    EXPECT_EQ(modified.DriverRequest(receipt).BillNo, 5);
    EXPECT_EQ(modified.DriverRequest(receipt).SaleDate, "20261209");

    // One script line per call, in order: the card approval first, then the receipt.
    script.Set({"card approve", "cash approve"});
    ASSERT_EQ(modified.ApproveCard(keyedIn(15000)).Outcome, TApprovalOutcome::Approved);
    ASSERT_EQ(modified.ApproveCash(receipt).Outcome, TApprovalOutcome::Approved);
    // One journal entry per approval, each keyed to the stored bill rather than bill 17.
    ASSERT_EQ(journal.Entries().size(), 2u);
    for (const TJournalEntry& entry : journal.Entries()) EXPECT_EQ(entry.Bill, stored);
    // The terminal's own approvals still name its current bill.
    EXPECT_EQ(approvals.DriverRequest(keyedIn(15000)).BillNo, 17);
}

}  // namespace
}  // namespace pos
