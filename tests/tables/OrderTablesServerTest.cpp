// The table order screen's statements and operations on the real server:
// a day with several tables, two terminals (POS "01" and "02") on one
// database, settled table bills in the summary, pages at both ends, taking
// tables (also two terminals at the same moment), releasing a restarted
// terminal's old locks, moving and joining bills and taking them back when
// a statement fails, and the interim bill printed for the target.

#include "ServerTerminal.h"
#include "TableFakes.h"
#include "TicketFakes.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "devices/TicketJobs.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "tables/InterimOrderBill.h"
#include "tables/OrderTableModel.h"
#include "tables/OrderTables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pos::test {
namespace {

using Texts = std::vector<std::string>;

const char* const kDay = R"sql(
INSERT INTO upjang (upjang_code, upjang_name, upjang_eng_name) VALUES ('5101', '한식당', 'Korean');
INSERT INTO goods (upjang_code, menu_code, menu_name, tax_yn, tax_calcu_code) VALUES
 ('5101', '20000001', '김치찌개', 'Y', '1'),
 ('5101', '20000002', '공기밥', 'Y', '1'),
 ('5101', '20000003', '맥주', 'Y', '1');

INSERT INTO table_order (sale_date, upjang_code, table_no, pos_no, sale_gubun, due_amt, korean_count, foreign_count,
                         locker_no, stored_at) VALUES
 ('20240301', '5101', 3, '01', 0, 17000, 2, 1, '', '2024-03-01 12:05+09'),
 ('20240301', '5101', 4, '02', 0, 4000, 1, 0, 'L12', '2024-03-01 12:40+09'),
 ('20240301', '5101', 7, '01', 2, -8000, 0, 0, '', '2024-03-01 13:00+09'),
 ('20240301', '5101', 1476, '01', 0, 1000, 0, 0, '', '2024-03-01 18:00+09'),
 ('20240301', '5101', 1500, '01', 0, 1000, 0, 0, '', '2024-03-01 18:01+09'),
 ('20240301', '5101', 26, '01', 0, 1000, 0, 0, '', '2024-03-01 18:02+09'),
 ('20240229', '5101', 3, '01', 0, 99000, 0, 0, '', '2024-02-29 12:00+09');
INSERT INTO table_order_line (sale_date, upjang_code, table_no, line_no, item_upjang_code, menu_code, season_code,
                              business_gubun, sale_count, old_sale_count, sale_unit_amt) VALUES
 ('20240301', '5101', 3, 1, '5101', '20000001', '1', '1', 2, 2, 8000),
 ('20240301', '5101', 3, 2, '5101', '20000002', '1', '1', 1, 1, 1000),
 ('20240301', '5101', 4, 1, '5101', '20000003', '1', '1', 1, 1, 4000),
 ('20240301', '5101', 7, 1, '5101', '20000001', '1', '1', -1, -1, 8000),
 ('20240301', '5101', 1476, 1, '5101', '20000002', '1', '1', 1, 1, 1000),
 ('20240301', '5101', 1500, 1, '5101', '20000002', '1', '1', 1, 1, 1000),
 ('20240301', '5101', 26, 1, '5101', '20000002', '1', '1', 1, 1, 1000);
INSERT INTO table_order_dc_member (sale_date, upjang_code, table_no, row_no, multi_upjang_code, accept_member_no,
                                   member_name) VALUES
 ('20240301', '5101', 3, 1, '5101', 'A3', '김회원'),
 ('20240301', '5101', 4, 1, '5101', 'A4', '이회원');
INSERT INTO table_order_dc_menu (sale_date, upjang_code, table_no, row_no, multi_upjang_code, accept_member_no,
                                 menu_code, dc_amt) VALUES
 ('20240301', '5101', 3, 1, '5101', 'A3', '20000001', 1000);
INSERT INTO table_lock (sale_date, upjang_code, table_no, pos_no) VALUES
 ('20240301', '5101', 5, '02'),
 ('20240301', '5101', 4, '02');

-- Settled today: two table bills (one with a voided row), a counter bill,
-- another outlet's table bill and yesterday's.
INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, unit_amt, sale_qty,
                  sale_amt, table_no, emp_no) VALUES
 ('20240301', '5101', '01', '0001', 1, 'Y', '20000001', 8000, 2, 16000, 9, 'C01'),
 ('20240301', '5101', '01', '0001', 2, 'Y', '20000002', 1000, 1, 1000, 9, 'C01'),
 ('20240301', '5101', '02', '0001', 1, 'Y', '20000003', 4000, 2, 8000, 11, 'C01'),
 ('20240301', '5101', '02', '0001', 2, '*', '20000003', 4000, 1, 4000, 11, 'C01'),
 ('20240301', '5101', '01', '0002', 1, 'Y', '20000003', 4000, 1, 4000, 0, 'C01'),
 ('20240301', '5199', '01', '0001', 1, 'Y', '20000003', 4000, 1, 4000, 2, 'C01'),
 ('20240229', '5101', '01', '0001', 1, 'Y', '20000003', 4000, 1, 4000, 2, 'C01');
)sql";

// A second terminal, POS "02", on the same database.
struct SecondTerminal {
    // The copy keeps every setting of POS 01's context except the POS number. Failures are
    // recorded and construction goes on, so a test continues with a terminal that may not be
    // connected.
    SecondTerminal(const TTerminalContext& aFirst, const TSqlCatalogue& aCatalogue, const std::string& aUser)
    {
        ctx = aFirst;
        ctx.gsMasterPosNo = "02";
        data = std::make_unique<TfrmData>(ctx, aCatalogue, dialogs, policy);
        EXPECT_TRUE(data->DataModuleCreate(aUser));
        EXPECT_TRUE(data->ConnectDB(true, false));
    }
    // The fields are declared in this order so that the context, dialogs and policy are built
    // before the data module that is given them, and outlive it on destruction.
    TTerminalContext ctx;
    ScriptedDialogService dialogs;
    TestOffLinePolicy policy;
    std::unique_ptr<TfrmData> data;
};

// Every receipt is recorded as "printer number:text" and reported as printed. Printer 1 is a
// TSP600 and printer 2 is absent; a test can change the types.
struct RecordedPrinters final : TPrintDevices {
    TPrinters Printers() const override { return printers; }
    // Done is called before returning, so the caller's completion runs synchronously.
    void PrintReceipt(int aPrinterNo, const std::string& aText, bool, Done aDone) override
    {
        receipts.push_back(std::to_string(aPrinterNo) + ":" + aText);
        aDone(true);
    }
    void PrintTickets(Done aDone) override { aDone(true); }
    void OpenCashDrawer(Done aDone) override { aDone(true); }
    TPrinters printers{TPrinterType::ptTSP600, TPrinterType::ptNone};
    Texts receipts;
};

class OrderTablesServerTest : public ServerTerminal {
protected:
    OrderTablesServerTest()
    {
        // The day's rows go in before connecting, so every test starts from the same stored state.
        db.query(kDay);
        // Today and the sale day are the fixture's day, so the other day's bill, lock and sale
        // rows stay out of each day-filtered statement.
        ctx.gsToday = ctx.gsSaleDate = "20240301";
        ctx.gsMasterUpjangCode = "5101";
        ctx.gsMasterUpjangName = "한식당";
        ctx.gsMasterPosNo = "01";
        ctx.gsCashierName = "홍길동";
        EXPECT_TRUE(data->ConnectDB(true, false));
    }

    // Runs a catalogue statement by key, binding aParams as strings at positions 0, 1, 2 and so
    // on. Each row becomes its first aColumns columns joined by "|". A failed open records the
    // error and returns a single "<failed>", which matches no expectation, whereas an empty result
    // would match Texts{}.
    Texts rows(const std::string& aKey, const Texts& aParams, int aColumns)
    {
        TDbQuery query(*data);
        query.SetSQL(aKey);
        for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
        if (!query.Open()) {
            ADD_FAILURE() << aKey << ": " << query.Error().message;
            return {"<failed>"};
        }
        Texts out;
        for (; !query.Eof(); query.Next()) {
            std::string row;
            // Empty columns give empty fields, as in "5|||[02]".
            for (int c = 0; c < aColumns; ++c) row += (c ? "|" : "") + query.AsString(c);
            out.push_back(row);
        }
        return out;
    }
    // What is stored for a table today: the header, then each line and
    // discount row.
    std::string stored(int aTableNo) const
    {
        // Fixed to the sale day and outlet, so the other day's table 3 is never included.
        const std::string where =
            " WHERE sale_date = '20240301' AND upjang_code = '5101' AND table_no = " + std::to_string(aTableNo);
        // The header reads POS/kind/amount/guests/guests/locker, or "-" when there is no header.
        // trim_scale drops trailing decimal zeros, so the amount prints as 17000. A table with
        // nothing stored reads "- L: M: D:".
        return db.query("SELECT coalesce((SELECT pos_no || '/' || sale_gubun || '/' || trim_scale(due_amt) || '/' || "
                        "korean_count || '/' || foreign_count || '/' || locker_no FROM table_order" + where + "), '-')") +
               " L:" + db.query("SELECT coalesce(string_agg(line_no || '=' || menu_code || 'x' || trim_scale(sale_count), ',' "
                                "ORDER BY line_no), '') FROM table_order_line" + where) +
               " M:" + db.query("SELECT coalesce(string_agg(row_no || '=' || accept_member_no, ',' ORDER BY row_no), '') "
                                "FROM table_order_dc_member" + where) +
               " D:" + db.query("SELECT coalesce(string_agg(row_no || '=' || menu_code, ',' ORDER BY row_no), '') "
                                "FROM table_order_dc_menu" + where);
    }
    // Lists every lock of every day, ordered by date then table.
    std::string locks() const
    {
        return db.query("SELECT coalesce(string_agg(sale_date || ':' || table_no || '=' || pos_no, ',' "
                        "ORDER BY sale_date, table_no), '') FROM table_lock");
    }

    // The operations under test, run through POS 01's data module.
    TDbOrderTables tables{*data};
};

// The expectations imply pages of 25 numbers: a page from 1 holds 3, 4, 5 and 7 but not 26, a page
// from 26 stops before 1476, a page from 1451 is empty, and a page from 1476 reaches 1500.
TEST_F(OrderTablesServerTest, APageListsItsOccupiedTables)
{
    // Table 5 has only POS 02's lock and no bill, yet it is listed. The last column is Y for the
    // two tables POS 02 holds. Their names carry the "[02]" prefix. The fifth column shows the
    // locker when one is set (table 4) and otherwise the head count, 2 + 1 for table 3 and nothing
    // for table 7's zero guests.
    EXPECT_EQ(rows("IDS010-ReadOrderData-1", {"20240301", "5101", "1"}, 10),
              (Texts{"3|12:05|17000|김치찌개 외 1건|3명|0|2|1||N",
                     "4|12:40|4000|[02]맥주|L12|0|1|0|L12|Y",
                     "5|||[02]||||||Y",
                     "7|13:00|-8000|김치찌개||2|0|0||N"}));
    EXPECT_EQ(rows("IDS010-ReadOrderData-1", {"20240301", "5101", "26"}, 1), Texts{"26"});
    EXPECT_EQ(rows("IDS010-ReadOrderData-1", {"20240301", "5101", "1451"}, 1), Texts{});
    EXPECT_EQ(rows("IDS010-ReadOrderData-1", {"20240301", "5101", "1476"}, 1), (Texts{"1476", "1500"}));
}

TEST_F(OrderTablesServerTest, TheSummaryCountsOpenAndSettledTableBills)
{
    // Open: 3, 4, 7, 26, 1476, 1500 = 17000 + 4000 - 8000 + 3 x 1000; settled:
    // 17000 and 8000 (the voided row left out).
    EXPECT_EQ(rows("IDS010-ReadOrderData-2", {"20240301", "5101"}, 7),
              Texts{"6|16000|2|25000|8|41000|5125"});
    // A day with no bills still yields one row, all zeros, rather than no row.
    EXPECT_EQ(rows("IDS010-ReadOrderData-2", {"20240302", "5101"}, 7), Texts{"0|0|0|0|0|0|0"});

    // The model's page and figures, as the screen shows them.
    FakeOrderBills bills;
    FakeLaunchers launchers;
    // One fake stands in for all six launcher slots, since this test only opens the screen.
    TOrderTableModel model(ctx, {}, tables, bills, dialogs, launchers, launchers, launchers, launchers, launchers, launchers);
    model.Open();
    EXPECT_EQ(model.SummaryTexts(),
              (std::array<std::string, 7>{"6건", "16,000원", "2건", "25,000원", "8건", "41,000원", "5,125원"}));
    // Tiles are indexed by table number minus one: tile 6 is table 7's return bill, tile 3 is
    // table 4 and tile 2 is table 3.
    EXPECT_EQ(model.Tiles()[6].amount, "-8,000원");
    EXPECT_FALSE(model.Tiles()[3].enabled);  // held by POS 02
    EXPECT_TRUE(model.Tiles()[2].enabled);
}

TEST_F(OrderTablesServerTest, ATableHeldByAnotherTerminalIsRefused)
{
    SecondTerminal second(ctx, catalogue, db.user());
    TDbOrderTables other(*second.data);
    // From these expectations, CheckTableOrdering is true when another terminal holds the table:
    // POS 01 gets true for table 4 and POS 02, its holder, gets false.
    EXPECT_TRUE(tables.CheckTableOrdering(4));
    EXPECT_EQ(tables.LockTable(4), TLockResult::HeldElsewhere);
    EXPECT_FALSE(other.CheckTableOrdering(4));
    EXPECT_EQ(other.LockTable(4), TLockResult::Locked);  // its own again
    EXPECT_EQ(tables.LockTable(8), TLockResult::Locked);
    EXPECT_EQ(other.LockTable(8), TLockResult::HeldElsewhere);
    // Taking table 4 again added no second row for POS 02, and table 8 now has one row, for POS
    // 01.
    EXPECT_EQ(locks(), "20240301:4=02,20240301:5=02,20240301:8=01");
}

// The old way checked and then took the lock: two terminals that both
// found the table free both took it. Here POS 02 finds table 12 free while
// POS 01 is taking it; POS 02's insert waits for POS 01 and then takes
// nothing, and POS 02 is refused.
TEST_F(OrderTablesServerTest, TwoTerminalsTakingOneTableAtOnceGiveItToOne)
{
    SecondTerminal second(ctx, catalogue, db.user());
    TDbOrderTables other(*second.data);
    // The work is left uncommitted until the commit below, so the lock row written through it
    // stays invisible to POS 02 but still blocks POS 02's insert.
    TDbWork first(*data);
    TDbQuery query(*data);
    // The catalogue's lock insert is run by hand, with date, outlet, table 12 and POS 01 as its
    // four parameters, so POS 01 is caught part-way through taking the table.
    query.SetSQL("IDS010-LockTable-3");
    for (const auto& [i, v] : std::vector<std::pair<int, std::string>>{{0, "20240301"}, {1, "5101"}, {2, "12"}, {3, "01"}})
        query.SetParam(i, v);
    ASSERT_TRUE(query.ExecSQL());

    TLockResult secondResult = TLockResult::Failed;
    std::thread racer([&] { secondResult = other.LockTable(12); });
    // The pause gives the racer time to reach its insert and wait on POS 01's row before the
    // commit. If the racer were slower it would find the committed row and still be refused, so
    // the expectation holds either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(first.Commit());
    racer.join();
    EXPECT_EQ(secondResult, TLockResult::HeldElsewhere);
    // Table 12 has exactly one lock row and it is POS 01's.
    EXPECT_EQ(locks(), "20240301:4=02,20240301:5=02,20240301:12=01");
}

TEST_F(OrderTablesServerTest, ManyRacesNeverGiveATableTwice)
{
    SecondTerminal second(ctx, catalogue, db.user());
    TDbOrderTables other(*second.data);
    // Twenty rounds, each on a fresh table, with both terminals starting at once rather than one
    // waiting on an open transaction.
    for (int table = 100; table < 120; ++table) {
        TLockResult a = TLockResult::Failed, b = TLockResult::Failed;
        // The lambda captures table by reference; join before the next round keeps it valid.
        std::thread racer([&] { b = other.LockTable(table); });
        a = tables.LockTable(table);
        racer.join();
        // Comparing the two "Locked" flags for inequality demands that exactly one terminal won.
        EXPECT_NE(a == TLockResult::Locked, b == TLockResult::Locked) << table;
        EXPECT_EQ(count("SELECT count(*) FROM table_lock WHERE table_no = " + std::to_string(table)), 1);
    }
}

TEST_F(OrderTablesServerTest, ARestartedTerminalReleasesItsOldLocksWhenTheScreenOpens)
{
    // POS 01 gets stale locks on table 9 today and on table 3 the day before. POS 02 gets a lock
    // on table 4 the day before (3 + 1).
    db.query("INSERT INTO table_lock (sale_date, upjang_code, table_no, pos_no) VALUES "
             "('20240301', '5101', 9, '01'), ('20240229', '5101', 3, '01'), ('20240229', '5101', 3 + 1, '02')");
    FakeOrderBills bills;
    FakeLaunchers launchers;
    TOrderTableModel model(ctx, {}, tables, bills, dialogs, launchers, launchers, launchers, launchers, launchers, launchers);
    model.Open();
    // Every POS 01 lock, whatever its day, is gone after Open. Both of POS 02's locks remain,
    // including the one from the other day.
    EXPECT_EQ(locks(), "20240229:4=02,20240301:4=02,20240301:5=02");
    // Tile 8 is table 9, free again once its stale lock is released.
    EXPECT_TRUE(model.Tiles()[8].enabled);
}

TEST_F(OrderTablesServerTest, AMoveTakesTheWholeBillToTheEmptyTable)
{
    const std::string before = stored(3);
    ASSERT_TRUE(tables.MoveOrderTable(3, 8));
    // The header keeps POS 01, sale kind 0, 17000, two plus one guests and no locker. Lines,
    // member and discount rows move unchanged.
    EXPECT_EQ(stored(8), "01/0/17000/2/1/ L:1=20000001x2,2=20000002x1 M:1=A3 D:1=20000001");
    // Everything after the header, the lines and the discount rows, is compared with table 3's
    // before the move.
    EXPECT_EQ(before.substr(before.find(' ')), stored(8).substr(stored(8).find(' ')));
    EXPECT_EQ(stored(3), "- L: M: D:");
    // The fourth row of page 1 (after 4, 5 and 7) is now table 8, still with table 3's time, so
    // the stored time travels with the bill.
    EXPECT_EQ(rows("IDS010-ReadOrderData-1", {"20240301", "5101", "1"}, 2).at(3), "8|12:05");
}

TEST_F(OrderTablesServerTest, AMoveOntoAnOccupiedTableOrFromAnEmptyOneLeavesBothAsTheyWere)
{
    const std::string three = stored(3), four = stored(4);
    // Table 4 already holds POS 02's bill, so the move is refused.
    EXPECT_FALSE(tables.MoveOrderTable(3, 4));
    // Table 8 has no bill, so there is nothing to move.
    EXPECT_FALSE(tables.MoveOrderTable(8, 9));
    EXPECT_EQ(stored(3), three);
    EXPECT_EQ(stored(4), four);
    EXPECT_EQ(stored(9), "- L: M: D:");
    // The log names the move's first statement, which shows the refusal was reached through it.
    EXPECT_NE(log().find("IDS010-MoveOrderTable-1"), std::string::npos);
}

TEST_F(OrderTablesServerTest, AJoinAppendsTheSourceAfterTheTarget)
{
    ASSERT_TRUE(tables.JoinOrderTable(3, 4));
    EXPECT_EQ(stored(4), "01/0/21000/3/1/L12 L:1=20000003x1,2=20000001x2,3=20000002x1 M:1=A4,2=A3 D:1=20000001");
    EXPECT_EQ(stored(3), "- L: M: D:");
    // Yesterday's table 3 is another day's bill.
    EXPECT_EQ(count("SELECT count(*) FROM table_order WHERE sale_date = '20240229'"), 1);
}

// A member on both tables is one member with one set of limits: the joined
// table keeps the target's discount and menu price, not a second copy that
// would hand the member's uses out twice.
TEST_F(OrderTablesServerTest, AJoinTakesAMembersDiscountOnce)
{
    // A3 is now on table 4 too, as member row 2, with its own discount row on the same menu.
    db.query("INSERT INTO table_order_dc_member (sale_date, upjang_code, table_no, row_no, multi_upjang_code, "
             "accept_member_no, member_name) VALUES ('20240301', '5101', 4, 2, '5101', 'A3', '김회원')");
    db.query("INSERT INTO table_order_dc_menu (sale_date, upjang_code, table_no, row_no, multi_upjang_code, "
             "accept_member_no, menu_code, dc_amt) VALUES ('20240301', '5101', 4, 1, '5101', 'A3', '20000001', 1000)");
    ASSERT_TRUE(tables.JoinOrderTable(3, 4));
    // The result equals the plain join: A3 appears once and the discount menu once, so table 3's
    // copies were not appended.
    EXPECT_EQ(stored(4), "01/0/21000/3/1/L12 L:1=20000003x1,2=20000001x2,3=20000002x1 M:1=A4,2=A3 D:1=20000001");
}

// A line taken off a bill whose cancellation the kitchen has still to hear
// of is kept without count; the table list does not show it.
TEST_F(OrderTablesServerTest, AStoredCancellationIsNoLineOfTheTableList)
{
    // A stored cancellation on table 4: count 0, old count 2.
    db.query("INSERT INTO table_order_line (sale_date, upjang_code, table_no, line_no, item_upjang_code, menu_code, "
             "season_code, business_gubun, sale_count, old_sale_count, sale_unit_amt) VALUES "
             "('20240301', '5101', 4, 2, '5101', '20000001', '1', '1', 0, 2, 8000)");
    // Table 3's first line drops to count 0 as well, which leaves 20000002 as its only counted
    // line.
    db.query("UPDATE table_order_line SET sale_count = 0 WHERE table_no = 3 AND line_no = 1");
    // Amounts come from the stored header, so they do not change. Table 3's name is now its one
    // counted line without the extra-lines suffix, and table 4's zero-count line adds nothing.
    EXPECT_EQ(rows("IDS010-ReadOrderData-1", {"20240301", "5101", "1"}, 4),
              (Texts{"3|12:05|17000|공기밥", "4|12:40|4000|[02]맥주", "5|||[02]", "7|13:00|-8000|김치찌개"}));
}

TEST_F(OrderTablesServerTest, OnlyBillsOfOneKindJoin)
{
    const std::string three = stored(3), seven = stored(7);
    // Table 3 is sale kind 0 and table 7 is kind 2, so the kinds differ.
    EXPECT_FALSE(tables.JoinOrderTable(3, 7));   // a sale onto a return bill
    EXPECT_FALSE(tables.JoinOrderTable(3, 3));   // onto itself
    EXPECT_FALSE(tables.JoinOrderTable(3, 8));   // onto an empty table
    EXPECT_EQ(stored(3), three);
    EXPECT_EQ(stored(7), seven);
}

// The move's and the join's statements fail half-way (the server refuses
// the discounts written for tables 8 and 4): what ran before is taken back
// with them.
class FailingOperationTest : public OrderTablesServerTest {
protected:
    // The triggers run before each row inserted into either discount table and raise for tables 4
    // and 8. A move onto 8 or a join onto 4 therefore fails once it reaches the discount rows,
    // after its earlier statements have run.
    FailingOperationTest()
    {
        db.query(R"sql(
CREATE FUNCTION refuse_discounts() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.table_no IN (4, 8) THEN RAISE EXCEPTION 'refused'; END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER refuse_member BEFORE INSERT ON table_order_dc_member FOR EACH ROW EXECUTE FUNCTION refuse_discounts();
CREATE TRIGGER refuse_menu BEFORE INSERT ON table_order_dc_menu FOR EACH ROW EXECUTE FUNCTION refuse_discounts();
)sql");
    }
};

TEST_F(FailingOperationTest, AFailedMoveOrJoinLeavesBothTablesAsTheyWere)
{
    // Both before-states are taken before any attempt, so each comparison also covers the other
    // failed operation.
    const std::string three = stored(3), four = stored(4);
    EXPECT_FALSE(tables.MoveOrderTable(3, 8));
    EXPECT_EQ(stored(3), three);
    EXPECT_EQ(stored(8), "- L: M: D:");
    EXPECT_FALSE(tables.JoinOrderTable(3, 4));
    EXPECT_EQ(stored(3), three);
    EXPECT_EQ(stored(4), four);
    // No transaction is left open on POS 01's data after either failure.
    EXPECT_FALSE(data->InTransaction());
    // These keys in the log show each operation got as far as the statements the triggers refuse.
    EXPECT_NE(log().find("IDS010-MoveOrderTable-3"), std::string::npos);
    EXPECT_NE(log().find("IDS010-JoinOrderTable-4"), std::string::npos);
}

// The whole screen path runs here: Move mode, touch source 3, then target 8. The bill printer
// writes through the recorded devices, and PrintReceipt finishes at once, so everything can be
// checked right after the touches.
TEST_F(OrderTablesServerTest, AfterAMoveTheTargetsInterimBillIsPrinted)
{
    FakeTicketKinds kinds;
    TNoTicketJournal journal;
    // Fake ticket kinds and no journal; ticket printing itself always reports success in
    // RecordedPrinters.
    TTicketJobList tickets{kinds, ctx, TPrinterType::ptTSP600, journal};
    RecordedPrinters printers;
    TDeviceOrderBillPrinter bills(*data, printers, tickets, dialogs);
    FakeLaunchers launchers;
    TOrderTableModel model(ctx, {}, tables, bills, dialogs, launchers, launchers, launchers, launchers, launchers, launchers);
    model.Open();
    model.ModeCommand(TOrderCommand::Move);
    model.TouchTable(3);
    model.TouchTable(8);
    // Exactly one receipt: the interim bill, with no extra slip.
    ASSERT_EQ(printers.receipts.size(), 1u);
    const std::string& text = printers.receipts[0];
    // The receipt went to printer 1, the TSP600.
    EXPECT_EQ(text.substr(0, 2), "1:");
    // The search includes the format tags written around the table number.
    EXPECT_NE(text.find("Table:{X}8{S}"), std::string::npos) << text;
    EXPECT_NE(text.find("김치찌개"), std::string::npos);
    EXPECT_NE(text.find("공기밥"), std::string::npos);
    EXPECT_NE(text.find("17,000"), std::string::npos);
    EXPECT_EQ(text.find("주방"), std::string::npos);  // no kitchen slip
    // The context's current table is cleared once the move ends.
    EXPECT_EQ(ctx.giTableNo, 0);
    // The locks taken on 3 and 8 are gone, leaving only POS 02's two.
    EXPECT_EQ(locks(), "20240301:4=02,20240301:5=02");  // both released

    // A terminal without a receipt or page printer at 1 prints no order bill.
    printers.printers.printer1 = TPrinterType::ptTSP700;
    // Calling PrintOrderBill directly runs the same print path without a move; the receipt count
    // must stay at one.
    bills.PrintOrderBill(8);
    EXPECT_EQ(printers.receipts.size(), 1u);
}

}  // namespace
}  // namespace pos::test
