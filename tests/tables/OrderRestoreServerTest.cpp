// Restoring a settled table bill on the real server: the bill settled by
// card and cash at table 7, voided by the void engine (its card cancelled
// at the card server simulator on loopback) and its lines put back on the
// table. Faults are injected after the void has committed (a failing
// statement, a cut connection): the bill stays voided and listed, a new
// restore completes it without voiding again, and the table never gets the
// lines twice.

#include "ReceiptAndDrawer.h"
#include "VoidFixture.h"

#include "sales/commands/VoidFollowUp.h"
#include "sales/reprint/ReprintReceipt.h"
#include "tables/OrderRestore.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// The void screen as the cashier uses it for a restore: every payment
// given back when they cover the lines, otherwise cash for the lines.
struct EngineVoidScreen final : TVoidScreen {
    explicit EngineVoidScreen(TVoidEngine& aEngine) : engine(aEngine) {}
    TVoidResult Show(const TVoidChoice& aChoice, const std::string& aRemarks) override
    {
        ++shown;
        std::string message;
        const std::optional<TStoredVoidBill> bill = engine.Read(aChoice, message);
        if (!bill) return {TVoidOutcome::Refused, message, {}};
        TVoidPlan plan = WholeVoidPlan(*bill);
        Currency paid;
        for (const TVoidPayment& p : bill->payments) paid += p.amount;
        if (paid != bill->LinesTotal()) plan = {{}, bill->LinesTotal()};
        const TVoidResult result = engine.Run(*bill, plan, aRemarks);
        if (afterVoid) afterVoid();
        return result;
    }
    TVoidEngine& engine;
    int shown = 0;
    std::function<void()> afterVoid;  // runs once the void has ended
};

class OrderRestoreServer : public VoidBillTest {
protected:
    OrderRestoreServer()
    {
        // Table 7 is empty and held by this terminal, as the table screen
        // leaves it when the cashier touches it in restore mode.
        db.query("INSERT INTO table_lock (sale_date, upjang_code, table_no, pos_no) VALUES ('20261209', '3101', 7, '01')");
        // The void receipt's header names the outlet.
        db.query("INSERT INTO upjang (upjang_code, upjang_name) VALUES ('3101', '한식당')");
    }
    // Bill 0001 settled from table 7.
    void settleAtTable()
    {
        settleCardAndCash();
        db.query("UPDATE sale SET table_no = 7 WHERE bill_no = '0001'");
    }
    // Table 7's stored order: amount due, then each line with its count, the
    // count the kitchen heard of and its unit price.
    std::string table7() const
    {
        return db.query("SELECT coalesce((SELECT trim_scale(due_amt)::text FROM table_order WHERE table_no = 7), '-')") +
               " " +
               db.query("SELECT coalesce(string_agg(line_no || '=' || menu_code || 'x' || trim_scale(sale_count) || '/' "
                        "|| trim_scale(old_sale_count) || '@' || trim_scale(sale_unit_amt), ',' ORDER BY line_no), '') "
                        "FROM table_order_line WHERE table_no = 7");
    }
    // The dialog opened on table 7 and the bill's number entered.
    bool restore()
    {
        TOrderRestoreModel model(restoreServer, voidScreen, followUp, dialogs, 7);
        if (!model.Open()) return false;
        return model.Enter("1") && model.Restored();
    }
    std::optional<std::vector<TOrderRestoreList>> listed() { return restoreServer.ReadOrderList(7); }

    TDbOrderRestore restoreServer{ctx, *data};
    EngineVoidScreen voidScreen{engine};
    ReceiptPrinter printer;
    ReprintReceipt reprint{*data, printer, dialogs};
    Drawer drawer;
    TVoidFollowUp followUp{ctx, dialogs, reprint, drawer, numbers};
};

TEST_F(OrderRestoreServer, TheBillIsVoidedOnceAndItsLinesAreBackOnTheTable)
{
    settleAtTable();
    const auto before = listed();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->size(), 1u);
    EXPECT_EQ(before->front(), (TOrderRestoreList{"0001", "01", before->front().OrderTime, Currency(20000), false}));

    ASSERT_TRUE(restore()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(dialogs.last()->text, kMsgRestoreDone);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(server.Charged(kCard), 0);
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(markedLines(), 2);
    // Told to the kitchen as they are: they were cooked.
    EXPECT_EQ(table7(), "20000 1=1001x1/1@9000,2=1002x1/1@11000");
    EXPECT_EQ(count("SELECT count(*) FROM table_order WHERE table_no = 7 AND pos_no = '01'"), 1);
    EXPECT_FALSE(data->InTransaction());
    // The void's receipt read back from the server in its void form, and
    // the drawer opened for the money given back.
    ASSERT_EQ(printer.prints.size(), 1u);
    EXPECT_FALSE(printer.prints[0].plan.empty());
    EXPECT_EQ(drawer.opened, 1);

    // Restored once: the bill is no longer listed, and a restore of it
    // straight on the server (another terminal, a second Enter) finds it
    // taken and the table as it is.
    EXPECT_TRUE(listed()->empty());
    db.query("DELETE FROM table_order WHERE table_no = 7");
    EXPECT_EQ(restoreServer.ExecOrderRestore(7, before->front()), TRestoreResult::Taken);
    EXPECT_EQ(table7(), "- ");
}

// The lines a plain void took earlier are not the restore's: only what the
// restore's own void gave back goes on the table.
TEST_F(OrderRestoreServer, OnlyTheLinesTheRestoreVoidedGoBack)
{
    settleAtTable();
    const TStoredVoidBill first = read({1});
    ASSERT_EQ(engine.Run(first, {{}, first.LinesTotal()}).outcome, TVoidOutcome::Voided);
    const auto before = listed();
    ASSERT_EQ(before->size(), 1u);
    EXPECT_EQ(before->front().OrderPrice, Currency(11000));
    ASSERT_TRUE(restore()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(table7(), "11000 1=1002x1/1@11000");
    EXPECT_EQ(cancels(), 0);  // the cash refunded for the line, the card stands
}

// At the hotel restaurants a sale row's unit amount includes the service
// charge and VAT, and a table keeps net prices: the goods' price where the
// goods has one, the stored amount otherwise.
TEST_F(OrderRestoreServer, AtTheHotelRestaurantsTheTableGetsTheGoodsNetPrice)
{
    ctx.gbVessa = true;
    settleAtTable();
    db.query("INSERT INTO upjang (upjang_code, upjang_name) VALUES ('3101', '한식당') ON CONFLICT DO NOTHING");
    db.query("INSERT INTO goods (upjang_code, menu_code, menu_name, season_code, business_gubun, sale_unit_amt) "
             "VALUES ('3101', '1001', '김치찌개', '1', '1', 9000)");
    const std::string stored2 = db.query("SELECT trim_scale(unit_amt) FROM sale WHERE bill_seq = 2");
    ASSERT_NE(stored2, "11000");  // gross
    ASSERT_TRUE(restore()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(table7(), db.query("SELECT (9000 + " + stored2 + ")::text") + " 1=1001x1/1@9000,2=1002x1/1@" + stored2);
}

// Refused before anything is voided: the table got an order, or another
// terminal holds it.
TEST_F(OrderRestoreServer, ATableThatIsNotFreeIsRefusedBeforeTheVoid)
{
    settleAtTable();
    for (const char* change :
         {"INSERT INTO table_order (sale_date, upjang_code, table_no, pos_no) VALUES ('20261209', '3101', 7, '02')",
          "UPDATE table_lock SET pos_no = '02' WHERE table_no = 7"}) {
        db.query(change);
        const std::string table = table7();
        EXPECT_FALSE(restore()) << change;
        EXPECT_EQ(dialogs.last()->text, kMsgRestoreTableNotFree) << change;
        EXPECT_EQ(voidScreen.shown, 0) << change;
        EXPECT_EQ(markedLines(), 0) << change;
        EXPECT_EQ(table7(), table) << change;
        db.query("DELETE FROM table_order; UPDATE table_lock SET pos_no = '01'");
    }
    EXPECT_EQ(cancels(), 0);
}

// A statement fails after the void committed: the bill is voided and
// listed as such, the table is empty; once the fault is gone a new restore
// puts the lines back without a second void.
TEST_F(OrderRestoreServer, AFailureAfterTheVoidLeavesTheBillVoidedAndListedForANewRestore)
{
    settleAtTable();
    db.query("CREATE FUNCTION no_lines() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "RAISE EXCEPTION 'lines refused'; END $$");
    db.query("CREATE TRIGGER no_lines BEFORE INSERT ON table_order_line FOR EACH ROW EXECUTE FUNCTION no_lines()");
    EXPECT_FALSE(restore());
    EXPECT_EQ(dialogs.last()->text, kMsgRestoreAfterVoidFailed);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(markedLines(), 2);
    EXPECT_EQ(payTotal(), "0");
    EXPECT_EQ(table7(), "- ");
    EXPECT_EQ(count("SELECT count(*) FROM table_restore"), 0);
    ASSERT_EQ(listed()->size(), 1u);
    EXPECT_TRUE(listed()->front().Voided);
    EXPECT_EQ(listed()->front().OrderPrice, Currency(20000));

    EXPECT_EQ(printer.prints.size(), 1u);  // the void is stored whatever comes after it

    db.query("DROP TRIGGER no_lines ON table_order_line");
    ASSERT_TRUE(restore()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(voidScreen.shown, 1);
    EXPECT_EQ(printer.prints.size(), 1u);  // no second void, no second receipt
    EXPECT_EQ(drawer.opened, 1);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(table7(), "20000 1=1001x1/1@9000,2=1002x1/1@11000");
}

// The server's cable cut at the restore: the terminal talks to the server
// through a proxy on loopback.
class OrderRestoreLost : public OrderRestoreServer {
protected:
    OrderRestoreLost() : proxy(db.host(), db.port())
    {
        PointServerFilesAt(dir.path(), proxy.port());
        ctx.gsServerIP = "127.0.0.1";
        EXPECT_TRUE(data->DataModuleCreate(db.user()));
        EXPECT_TRUE(data->ConnectDB(true, true));
    }
    void reconnect()
    {
        proxy.Restore();
        ctx.gbOffLine = false;
        ASSERT_TRUE(data->ConnectDB(false, false));
    }
    LoopbackProxy proxy;
};

// Cut once the void has committed, before the order is back: the bill is
// voided and listed; back on line, a new restore completes it.
TEST_F(OrderRestoreLost, ACutAfterTheVoidLeavesTheBillToRestoreAgain)
{
    settleAtTable();
    voidScreen.afterVoid = [this] { proxy.Cut(); };
    EXPECT_FALSE(restore());
    voidScreen.afterVoid = {};
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(markedLines(), 2);
    EXPECT_EQ(table7(), "- ");

    reconnect();
    ASSERT_EQ(listed()->size(), 1u);
    EXPECT_TRUE(listed()->front().Voided);
    ASSERT_TRUE(restore()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(voidScreen.shown, 1);
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(table7(), "20000 1=1001x1/1@9000,2=1002x1/1@11000");
}

// The answer to the restore's COMMIT is lost: the server is asked, holds
// the restore, and the restore is done; the table has its lines once.
TEST_F(OrderRestoreLost, ARestoreWhoseCommitAnswerWasLostIsAskedAbout)
{
    settleAtTable();
    voidScreen.afterVoid = [this] {
        proxy.CutBeforeAnswer([this] { return count("SELECT count(*) FROM table_restore") == 1; });
    };
    EXPECT_TRUE(restore()) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_TRUE(proxy.CutDone());
    EXPECT_EQ(cancels(), 1);
    EXPECT_EQ(table7(), "20000 1=1001x1/1@9000,2=1002x1/1@11000");
}

}  // namespace
}  // namespace pos::test
