// Hand-held orders on the real server: the hand-held service simulator
// writes orders for the tables of restaurant "3101", two terminals ("01" and
// "02", each its own connection) poll for them and print them. Every order
// reaches the kitchen once: not twice from two terminals, not lost by a
// terminal's put-away of a table it held meanwhile, not while a bill is
// being settled, and not marked when its kitchen slip did not print.

#include "HandheldSim.h"
#include "KitchenFakes.h"
#include "PrinterDecoders.h"
#include "tables/TableFixture.h"

#include "core/TerminalContext.h"
#include "db/DbQuery.h"
#include "devices/PrintMarkup.h"
#include "sales/commands/HandheldOrders.h"
#include "tables/OrderTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pos::test {
namespace {

// Printers whose answers come when the test says so.
struct HeldPrinters final : TPrintDevices {
    TPrinters Printers() const override { return kinds; }
    void PrintReceipt(int aPrinterNo, const std::string& aText, bool, Done aDone) override
    {
        receipts.push_back(aText);
        printerNos.push_back(aPrinterNo);
        if (holding) waiting.push_back(std::move(aDone));
        else aDone(!failing);
    }
    void PrintTickets(Done aDone) override { aDone(true); }
    void OpenCashDrawer(Done aDone) override { aDone(true); }
    void answerAll()
    {
        while (!waiting.empty()) {
            Done done = std::move(waiting.front());
            waiting.pop_front();
            done(!failing);
        }
    }
    int kitchenSlips() const
    {
        return static_cast<int>(std::count_if(receipts.begin(), receipts.end(), [](const std::string& r) {
            return r.find("최종내역") != std::string::npos;
        }));
    }
    TPrinters kinds{TPrinterType::ptTSP600, TPrinterType::ptNone};
    std::vector<std::string> receipts;
    std::vector<int> printerNos;  // of each receipt
    std::deque<Done> waiting;
    bool holding = false;
    bool failing = false;
};

// One terminal's poll with its own printers, over its own connection.
struct PollingTerminal {
    PollingTerminal(TTerminalContext& aContext, TfrmData& aData, DialogService& aDialogs)
        : tickets(kinds, aContext, TPrinterType::ptTSP600, journal),
          poll(aContext, aData, printers, tickets, aDialogs, [] { return std::string("193000"); })
    {
    }
    FakeTicketKinds kinds;
    TNoTicketJournal journal;
    TTicketJobList tickets;
    HeldPrinters printers;
    THandheldOrders poll;
};

class HandheldOrders : public TableFixture {
protected:
    HandheldOrders()
    {
        second.ctx = ctx;
        second.ctx.gsMasterPosNo = second.ctx.gsPosNo = "02";
        second.data = std::make_unique<TfrmData>(second.ctx, catalogue, second.dialogs, second.policy);
        EXPECT_TRUE(second.data->DataModuleCreate(db.user()));
        EXPECT_TRUE(second.data->ConnectDB(true, false));
        second.terminal = std::make_unique<PollingTerminal>(second.ctx, *second.data, second.dialogs);
    }

    std::string connInfo() const
    {
        return "host=" + db.host() + " port=" + std::to_string(db.port()) + " dbname=" + db.name() +
               " user=" + db.user() + " password=" + db.password() + " sslmode=" + db.sslMode() +
               (db.sslRootCert().empty() ? "" : " sslrootcert=" + db.sslRootCert());
    }
    std::int64_t order(int aTable, std::vector<handheld::TItem> aItems, bool aClose = false)
    {
        return service.Order({"20261209", "3101", aTable}, aItems, aClose);
    }
    // table:line=menu x count (told), in line order.
    std::string lines(int aTable) const
    {
        return db.query("SELECT coalesce(string_agg(line_no || '=' || menu_code || 'x' || trim_scale(sale_count) || '(' || "
                        "trim_scale(old_sale_count) || ')', ',' ORDER BY line_no), '') FROM table_order_line "
                        "WHERE sale_date = '20261209' AND table_no = " + std::to_string(aTable));
    }
    std::string unprinted() const
    {
        return db.query("SELECT coalesce(string_agg(table_no || '#' || order_no, ',' ORDER BY order_no), '') "
                        "FROM handheld_order WHERE printed_at IS NULL");
    }
    int shownCount(const ScriptedDialogService& aDialogs, const std::string& aStart) const
    {
        return static_cast<int>(std::count_if(aDialogs.shown.begin(), aDialogs.shown.end(), [&](const auto& box) {
            return box.text.rfind(aStart, 0) == 0;
        }));
    }

    handheld::TSimulator service{connInfo()};
    PollingTerminal first{ctx, *data, dialogs};
    struct {
        TTerminalContext ctx;
        ScriptedDialogService dialogs;
        TestOffLinePolicy policy;
        std::unique_ptr<TfrmData> data;
        std::unique_ptr<PollingTerminal> terminal;
    } second;
};

TEST(HandheldPollClock, PollsOnEveryEleventhFreeTickAndNeverWhileOneRuns)
{
    struct Case {
        const char* name;
        std::vector<bool> blocked;  // per tick
        std::vector<int> pollsAt;   // ticks (from 1) that start a poll
    };
    const std::vector<Case> cases{
        {"free", std::vector<bool>(23, false), {11, 22}},
        {"blocked when due: the next free tick", [] {
             std::vector<bool> b(14, false);
             b[10] = b[11] = true;
             return b;
         }(),
         {13}},
    };
    for (const Case& c : cases) {
        THandheldPollClock clock;
        std::vector<int> polls;
        for (std::size_t t = 0; t < c.blocked.size(); ++t)
            if (clock.Tick(c.blocked[t])) {
                polls.push_back(static_cast<int>(t + 1));
                clock.Started();
                clock.Finished();
            }
        EXPECT_EQ(polls, c.pollsAt) << c.name;
    }
    THandheldPollClock running;
    running.Started();
    for (int t = 0; t < 30; ++t) EXPECT_FALSE(running.Tick(false));
}

TEST_F(HandheldOrders, TwoTerminalsPrintEachOrderOnce)
{
    order(3, {{"1001", 2}, {"2001", 1, "3102"}});
    order(4, {{"1002", 1}});

    // The first terminal's printer has not answered yet: the tables stay
    // claimed by it, and the second terminal prints nothing.
    first.printers.holding = true;
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    EXPECT_EQ(first.poll.Outstanding(), 2);
    EXPECT_TRUE(first.poll.clock.Running());
    ASSERT_TRUE(second.terminal->poll.PDAReadOrderData());
    EXPECT_TRUE(second.terminal->printers.receipts.empty());

    first.printers.answerAll();
    EXPECT_EQ(first.poll.Outstanding(), 0);
    EXPECT_FALSE(first.poll.clock.Running());
    EXPECT_TRUE(ctx.gbPDAOrderPrinted);
    EXPECT_EQ(unprinted(), "");
    EXPECT_EQ(lines(3), "1=1001x2(2),2=2001x1(0)");  // the bar's beer is no kitchen item
    EXPECT_EQ(lines(4), "1=1002x1(1)");

    for (PollingTerminal* t : {&first, second.terminal.get()}) ASSERT_TRUE(t->poll.PDAReadOrderData());
    EXPECT_EQ(first.printers.kitchenSlips(), 2);
    EXPECT_EQ(second.terminal->printers.kitchenSlips(), 0);
    ASSERT_EQ(first.printers.receipts.size(), 2u);
    EXPECT_NE(first.printers.receipts[0].find("Table:3"), std::string::npos) << first.printers.receipts[0];
    EXPECT_NE(first.printers.receipts[0].find("김치찌개"), std::string::npos);
}

TEST_F(HandheldOrders, ATableBeingWrittenOrClaimedElsewhereIsSkippedNotWaitedFor)
{
    order(3, {{"1001", 1}});
    order(4, {{"1002", 1}});
    // Another writer holds table 3's header (the hand-held service in the
    // middle of an order, or another terminal's claim).
    PgConnHandle other = db.connect();
    PgTestDatabase::run(other.get(), "BEGIN");
    PgTestDatabase::run(other.get(), "SELECT 1 FROM table_order WHERE table_no = 3 FOR UPDATE");

    ASSERT_TRUE(first.poll.PDAReadOrderData());
    EXPECT_EQ(first.printers.kitchenSlips(), 1);
    EXPECT_EQ(unprinted(), "3#1");

    PgTestDatabase::run(other.get(), "COMMIT");
    ASSERT_TRUE(second.terminal->poll.PDAReadOrderData());
    EXPECT_EQ(second.terminal->printers.kitchenSlips(), 1);
    EXPECT_EQ(unprinted(), "");
}

TEST_F(HandheldOrders, AKitchenPrinterThatIsDownLeavesTheOrderForTheNextPollAndTellsTheCashierOnce)
{
    order(3, {{"1001", 2}});
    first.printers.failing = true;
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    EXPECT_EQ(first.printers.kitchenSlips(), 2);
    EXPECT_EQ(unprinted(), "3#1");
    EXPECT_EQ(lines(3), "1=1001x2(0)");
    EXPECT_EQ(shownCount(dialogs, "핸디 주문을 주방에 인쇄하지 못했습니다."), 1);
    EXPECT_FALSE(ctx.gbPDAOrderPrinted);

    first.printers.failing = false;
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    EXPECT_EQ(unprinted(), "");
    EXPECT_EQ(lines(3), "1=1001x2(2)");
    EXPECT_TRUE(ctx.gbPDAOrderPrinted);
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    EXPECT_EQ(first.printers.kitchenSlips(), 3);
}

TEST_F(HandheldOrders, NothingIsPolledOrMarkedWhileABillIsBeingSettled)
{
    order(3, {{"1001", 1}});
    ASSERT_FALSE(data->StartTransaction());
    for (int t = 0; t < 15; ++t) first.poll.Tick(false);
    EXPECT_TRUE(first.printers.receipts.empty());
    ASSERT_FALSE(data->Commit());
    first.poll.Tick(false);
    EXPECT_EQ(first.printers.kitchenSlips(), 1);
    EXPECT_EQ(unprinted(), "");

    // A printer that answers while a bill is being settled: the mark waits
    // for the settlement's end, and a bill taken back leaves it standing.
    order(4, {{"1002", 1}});
    first.printers.holding = true;
    for (int t = 0; t < 11; ++t) first.poll.Tick(false);
    ASSERT_EQ(first.printers.waiting.size(), 1u);
    ASSERT_FALSE(data->StartTransaction());
    first.printers.answerAll();
    EXPECT_EQ(unprinted(), "4#2");
    data->Rollback();
    first.poll.Tick(false);
    EXPECT_EQ(unprinted(), "");
    EXPECT_EQ(lines(4), "1=1002x1(1)");
    // The screen's dialogs and device jobs block the poll the same way.
    order(5, {{"1001", 1}});
    for (int t = 0; t < 30; ++t) first.poll.Tick(true);
    EXPECT_EQ(first.printers.kitchenSlips(), 2);
}

// What the network kitchen printer read from its ESC/POS bytes (the text
// of its documents, one line each).
std::string kitchenRead(const std::string& aText)
{
    virt::TEscPosDecoder decoder;
    std::string read;
    decoder.onDocument = [&](virt::TPrintDocument aDocument) { read += aDocument.readable; };
    decoder.feed(ComposeSrp350Job(aText, false));
    return read;
}

TEST_F(HandheldOrders, TheSlipTellsWhatTheWaiterOrderedAndCancelledSinceTheLastPrint)
{
    first.printers.kinds = {TPrinterType::ptTSP600, TPrinterType::ptSRP350};
    order(3, {{"1001", 2}, {"1002", 1}});
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    order(3, {{"1001", -1}, {"1002", -1}, {"1002", 2}});
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    ASSERT_EQ(first.printers.receipts.size(), 2u);
    EXPECT_EQ(first.printers.printerNos, (std::vector<int>{2, 2}));
    const std::string slip = kitchenRead(first.printers.receipts[1]);
    // What was added is marked as the waiter's order; a dish taken off
    // (down to nothing, too) is cancelled with its amount.
    EXPECT_NE(slip.find("=\n 주문   상 품 명            수량      금액\n"
                        "------------------------------------------\n"
                        " 주문 비빔밥                 2건    22,000\n"
                        "\n"
                        "*취소 김치찌개              -1건    -9,000\n"
                        "*취소 비빔밥                -1건   -11,000\n"
                        "==========================================\n"),
              std::string::npos)
        << slip;
    EXPECT_NE(slip.find(" 김치찌개                    1건     9,000\n"
                        " 비빔밥                      2건    22,000\n"),
              std::string::npos)
        << slip;
    EXPECT_EQ(lines(3), "1=1001x1(1),2=1002x0(0),3=1002x2(2)");
}

TEST_F(HandheldOrders, TheOrderBillComesWithTheSlipInTheOutletsOrderBillMode)
{
    service.SetOrderBillMode("3101", 8);
    order(3, {{"1001", 1}, {"2001", 2, "3102"}});
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    ASSERT_EQ(first.printers.receipts.size(), 2u);
    const std::string& bill = first.printers.receipts[0];
    EXPECT_NE(bill.find("주문 내역"), std::string::npos);
    // The order bill tells the whole order, the bar's beer included, and
    // then the table's lines; the kitchen slip only the kitchen's dish.
    EXPECT_NE(bill.find(" 주문 김치찌개               1건     9,000\r"
                        " 주문 생맥주                 2건    14,000\r"),
              std::string::npos)
        << bill;
    EXPECT_NE(bill.find(" 생맥주              2     7,000    14,000\r"), std::string::npos) << bill;
    EXPECT_NE(first.printers.receipts[1].find(" 주문 김치찌개"), std::string::npos);
    EXPECT_EQ(first.printers.receipts[1].find("생맥주"), std::string::npos);
    EXPECT_EQ(lines(3), "1=1001x1(1),2=2001x2(2)");
}

TEST_F(HandheldOrders, AClosedTablesBillGoesOnceItsOrdersPrintedUnlessATerminalHoldsIt)
{
    order(3, {{"1001", 1}}, true);
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    EXPECT_EQ(first.printers.kitchenSlips(), 1);
    EXPECT_FALSE(stored(3));

    // No terminal takes the table between the poll's read and its mark; one
    // that holds it all the same (its lock row written behind the poll's
    // back) keeps the bill.
    order(4, {{"1001", 1}}, true);
    first.printers.holding = true;
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    TDbOrderTables tables2(*second.data);
    EXPECT_EQ(tables2.LockTable(4), TLockResult::HeldElsewhere);
    db.query("INSERT INTO table_lock (sale_date, upjang_code, table_no, pos_no) VALUES ('20261209', '3101', 4, '02')");
    first.printers.answerAll();
    EXPECT_TRUE(stored(4));
    EXPECT_EQ(unprinted(), "");
}

// Between a poll's print and its mark the kitchen has the order but the
// table's lines do not say so yet: a terminal that took the table then
// would load them as untold and print them again at its put-away. While a
// poll prints a table's orders no terminal takes the table (the poll's own
// neither); once the slip is marked, or did not print, it is free.
TEST_F(HandheldOrders, ATableIsNotTakenWhileAPollIsPrintingItsOrders)
{
    TDbOrderTables orderTables(*data);
    TDbOrderTables pollsOwn(*second.data);
    PollingTerminal& poll = *second.terminal;
    ctx.giTableNo = 3;

    order(3, {{"1001", 2}});
    poll.printers.holding = true;
    ASSERT_TRUE(poll.poll.PDAReadOrderData());
    ASSERT_EQ(poll.printers.waiting.size(), 1u);
    EXPECT_TRUE(orderTables.CheckTableOrdering(3));
    EXPECT_EQ(orderTables.LockTable(3), TLockResult::HeldElsewhere);
    EXPECT_EQ(pollsOwn.LockTable(3), TLockResult::HeldElsewhere);
    poll.printers.answerAll();
    EXPECT_EQ(unprinted(), "");
    ASSERT_EQ(orderTables.LockTable(3), TLockResult::Locked);
    reload();
    ASSERT_EQ(bill.Lines().GetCount(), 1);
    EXPECT_EQ(bill.Lines().Line(0).OldSaleCount, 2);  // the put-away tells the kitchen nothing of it
    ASSERT_TRUE(orderTables.UnLockTable());

    // A slip that did not print lets the table go at once: the order waits
    // for the next poll or for the terminal that takes the table.
    order(3, {{"1002", 1}});
    poll.printers.failing = true;
    ASSERT_TRUE(poll.poll.PDAReadOrderData());
    poll.printers.answerAll();
    EXPECT_NE(unprinted(), "");
    EXPECT_EQ(orderTables.LockTable(3), TLockResult::Locked);
    ASSERT_TRUE(orderTables.UnLockTable());

    // A claim being written is waited for: a terminal taking the table at
    // that moment sees it once it is there.
    PgConnHandle claiming = db.connect();
    PgTestDatabase::run(claiming.get(), "BEGIN");
    PgTestDatabase::run(claiming.get(), "UPDATE table_order SET handheld_claim_pos = '02', handheld_claimed_at = now() "
                                        "WHERE table_no = 3");
    TLockResult taken = TLockResult::Failed;
    std::thread taking([&] { taken = orderTables.LockTable(3); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    PgTestDatabase::run(claiming.get(), "COMMIT");
    taking.join();
    EXPECT_EQ(taken, TLockResult::HeldElsewhere);
}

TEST_F(HandheldOrders, APutAwayKeepsTheOrdersWrittenWhileTheTerminalHeldTheTable)
{
    TDbOrderTables orderTables(*data);
    order(7, {{"1001", 1}});  // before the terminal takes the table
    ASSERT_EQ(orderTables.LockTable(7), TLockResult::Locked);
    reload();
    ASSERT_EQ(bill.Lines().GetCount(), 1);
    ringUp("1002");

    const std::int64_t whileHeld = order(7, {{"1001", 2}});
    for (PollingTerminal* t : {&first, second.terminal.get()}) ASSERT_TRUE(t->poll.PDAReadOrderData());
    EXPECT_EQ(first.printers.receipts.size() + second.terminal->printers.receipts.size(), 0u);  // held: not polled

    ASSERT_TRUE(tables.SaveTableData(bill));
    EXPECT_EQ(lines(7), "1=1001x1(0),2=1002x1(0),3=1001x2(0)");
    EXPECT_EQ(db.query("SELECT trim_scale(due_amt) FROM table_order WHERE table_no = 7"), "38000");
    // The order the terminal loaded is its own kitchen slip's to tell.
    EXPECT_EQ(unprinted(), "7#" + std::to_string(whileHeld));

    ASSERT_TRUE(orderTables.UnLockTable());
    ASSERT_TRUE(first.poll.PDAReadOrderData());
    ASSERT_EQ(first.printers.receipts.size(), 1u);
    EXPECT_EQ(unprinted(), "");
    EXPECT_EQ(lines(7), "1=1001x1(1),2=1002x1(1),3=1001x2(2)");

    // Loaded again, the kept lines are the bill's own and a put-away may
    // take them off.
    ASSERT_EQ(orderTables.LockTable(7), TLockResult::Locked);
    reload();
    ASSERT_EQ(bill.Lines().GetCount(), 3);
    ASSERT_TRUE(bill.Lines().DeleteList(2, false));
    ASSERT_TRUE(tables.SaveTableData(bill));
    EXPECT_EQ(count("SELECT count(*) FROM table_order_line WHERE table_no = 7 AND sale_count > 0"), 2);
}

// A waiter's order and the terminal's put-away of the same table at the
// same moment: whichever takes the table's header first, the other waits
// for it, and the table ends with the bill's lines and the order's, the
// order printed once by the next poll.
TEST_F(HandheldOrders, AnOrderSentWhileThePutAwayIsWritingIsKeptAndPrintedOnce)
{
    db.query("CREATE FUNCTION hold_step() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN PERFORM pg_sleep(0.5); RETURN NULL; END$$");
    struct Case {
        const char* name;
        const char* held;  // the trigger that keeps the first writer in its transaction
        bool putAwayFirst;
    };
    for (const Case& c : {Case{"the put-away writes first", "AFTER INSERT ON table_order_line FOR EACH STATEMENT", true},
                          Case{"the order writes first", "AFTER INSERT ON handheld_order FOR EACH STATEMENT", false}}) {
        db.query("DELETE FROM handheld_order; DELETE FROM table_order; DELETE FROM table_lock");
        TDbOrderTables orderTables(*data);
        order(7, {{"1001", 1}});
        ASSERT_EQ(orderTables.LockTable(7), TLockResult::Locked) << c.name;
        reload();
        ringUp("1002");
        db.query(std::string("CREATE TRIGGER hold_step ") + c.held + " EXECUTE FUNCTION hold_step()");
        const auto sendOrder = [&] { order(7, {{"1001", 2}}); };
        const auto putAway = [&] { EXPECT_TRUE(tables.SaveTableData(bill)) << c.name; };
        std::thread first(c.putAwayFirst ? std::function<void()>(putAway) : std::function<void()>(sendOrder));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the first is in its transaction
        if (c.putAwayFirst) sendOrder();
        else putAway();
        first.join();
        db.query(std::string("DROP TRIGGER hold_step ON ") + (c.putAwayFirst ? "table_order_line" : "handheld_order"));

        EXPECT_EQ(db.query("SELECT string_agg(menu_code || 'x' || trim_scale(sale_count), ',' ORDER BY line_no) "
                           "FROM table_order_line WHERE table_no = 7"),
                  "1001x1,1002x1,1001x2")
            << c.name;
        EXPECT_EQ(db.query("SELECT trim_scale(due_amt) FROM table_order WHERE table_no = 7"), "38000") << c.name;
        ASSERT_TRUE(orderTables.UnLockTable());
        const int slips = second.terminal->printers.kitchenSlips();
        for (int poll = 0; poll < 2; ++poll) ASSERT_TRUE(second.terminal->poll.PDAReadOrderData());
        EXPECT_EQ(second.terminal->printers.kitchenSlips(), slips + 1) << c.name;
        EXPECT_EQ(unprinted(), "") << c.name;
    }
}

TEST_F(HandheldOrders, SettlingATableKeepsTheOrdersWrittenWhileItWasHeld)
{
    TDbOrderTables orderTables(*data);
    order(7, {{"1001", 1}});
    ASSERT_EQ(orderTables.LockTable(7), TLockResult::Locked);
    reload();
    order(7, {{"1002", 1}});
    ASSERT_TRUE(DeleteTableData(ctx, *data, dialogs, bill));
    EXPECT_EQ(lines(7), "2=1002x1(0)");
    EXPECT_TRUE(stored(7));
}

}  // namespace
}  // namespace pos::test
