// Splitting a table's order: the two lists (whole quantities, rows merged
// only when they are one item at one price) and the split on the real
// server, which rewrites both tables or neither and refuses a source that
// changed since the dialog read it or a target that is not free and held.
// Broken at any step (a failing statement, a pulled cable, a killed
// terminal) it leaves both tables as they were or both as split, and
// nothing of it keeps the tables from being taken and split again.

#include "LoopbackProxy.h"
#include "ServerTerminal.h"

#include "core/ScriptedDialogService.h"

#include "tables/OrderSplit.h"
#include "tables/OrderTables.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace pos::test {
namespace {

TOrderSplitList row(const std::string& aCode, std::int64_t aCount, std::int64_t aUnit = 8000,
                    std::int64_t aCorrect = 0)
{
    TOrderSplitList r;
    r.MenuCode = aCode;
    r.MenuName = aCode;
    r.SaleCount = Currency(aCount);
    r.MultiUpjangCode = "5101";
    r.SaleUnitAmt = Currency(aUnit);
    r.SeasonCode = "1";
    r.BusinessGubun = "1";
    r.CorrectAmt = aCorrect;
    return r;
}

std::string counts(const std::vector<TOrderSplitList>& aRows)
{
    std::string out;
    for (const auto& r : aRows) out += (out.empty() ? "" : ",") + r.MenuCode + "x" + r.SaleCount.toText();
    return out;
}

TEST(OrderSplitLists, MoveWholeQuantitiesAndMergeOnlyTheSameItemAtTheSamePrice)
{
    TOrderSplitLists lists({row("A", 5), row("B", 1, 8000), row("B", 1, 9000), row("C", -2), row("D", 1, 8000, 500)});
    EXPECT_TRUE(lists.Forward(0, 2));
    EXPECT_EQ(counts(lists.Source()), "Ax3,Bx1,Bx1,Cx-2,Dx1");
    EXPECT_EQ(counts(lists.Target()), "Ax2");
    EXPECT_TRUE(lists.Forward(0, 7));  // more than the row holds: the row
    EXPECT_EQ(counts(lists.Target()), "Ax5");
    EXPECT_TRUE(lists.Forward(0, 1));  // B at 8000
    EXPECT_TRUE(lists.Forward(0, 1));  // B at 9000: another row
    EXPECT_EQ(counts(lists.Target()), "Ax5,Bx1,Bx1");
    EXPECT_TRUE(lists.Forward(0, 1));  // a return line keeps its sign
    EXPECT_EQ(counts(lists.Source()), "Cx-1,Dx1");
    EXPECT_EQ(counts(lists.Target()), "Ax5,Bx1,Bx1,Cx-1");
    EXPECT_TRUE(lists.Backward(0, 2));
    EXPECT_EQ(counts(lists.Source()), "Cx-1,Dx1,Ax2");
    EXPECT_FALSE(lists.Forward(9, 1));
    EXPECT_FALSE(lists.Forward(0, 0));
    EXPECT_EQ(lists.Read().size(), 5u);  // what the dialog started from stays

    for (const auto& [typed, wanted] : std::vector<std::pair<std::string, std::optional<std::int64_t>>>{
             {"3", 3}, {"0", std::nullopt}, {"-1", std::nullopt}, {"1.5", std::nullopt}, {"", std::nullopt},
             {"2a", std::nullopt}, {"9999999999", std::nullopt}})
        EXPECT_EQ(SplitQuantity(typed), wanted) << typed;
}

struct FakeSplitServer final : TOrderSplitServer {
    std::optional<std::vector<TOrderSplitList>> ReadOrderList(int) override { return rows; }
    TSplitResult ExecOrderSplit(int, int, const TOrderSplitLists& aLists) override
    {
        written = counts(aLists.Source()) + "|" + counts(aLists.Target());
        return result;
    }
    std::optional<std::vector<TOrderSplitList>> rows;
    TSplitResult result = TSplitResult::Split;
    std::string written;
};

TEST(OrderSplitModel, AFailedReadClosesTheDialogAndEnterSaysWhatBecameOfTheSplit)
{
    FakeSplitServer server;
    ScriptedDialogService dialogs;
    TOrderSplitModel unread(server, dialogs, 3, 9);
    EXPECT_FALSE(unread.Open());

    server.rows = std::vector<TOrderSplitList>{row("A", 5), row("B", 1)};
    TOrderSplitModel model(server, dialogs, 3, 9);
    ASSERT_TRUE(model.Open());
    EXPECT_FALSE(model.Enter());
    EXPECT_EQ(dialogs.last()->text, kMsgNothingToSplit);
    model.Forward("0");
    EXPECT_EQ(dialogs.last()->text, kMsgSplitQuantity);
    EXPECT_FALSE(model.CanBackward());
    model.Down();
    model.Forward("1");
    EXPECT_EQ(model.Current1(), 0);
    EXPECT_EQ(model.Current2(), 0);
    model.Forward("2");
    EXPECT_EQ(counts(model.Lists().Target()), "Bx1,Ax2");

    struct Case {
        TSplitResult result;
        bool closes, split;
        const char* message;
    };
    for (const Case& c : {Case{TSplitResult::Failed, false, false, kMsgSplitFailed},
                          Case{TSplitResult::Changed, true, false, kMsgSplitChanged},
                          Case{TSplitResult::TargetNotFree, true, false, kMsgSplitTargetNotFree},
                          Case{TSplitResult::Split, true, true, kMsgSplitDone}}) {
        server.result = c.result;
        EXPECT_EQ(model.Enter(), c.closes) << c.message;
        EXPECT_EQ(model.Split(), c.split) << c.message;
        EXPECT_EQ(dialogs.last()->text, c.message);
    }
    EXPECT_EQ(server.written, "Ax3|Bx1,Ax2");
}

const char* const kTables = R"sql(
INSERT INTO upjang (upjang_code, upjang_name) VALUES ('5101', '한식당');
INSERT INTO goods (upjang_code, menu_code, menu_name) VALUES ('5101', 'A', '김치찌개'), ('5101', 'B', '맥주');
INSERT INTO table_order (sale_date, upjang_code, table_no, pos_no, due_amt) VALUES ('20240301', '5101', 3, '01', 48500);
INSERT INTO table_order_line (sale_date, upjang_code, table_no, line_no, item_upjang_code, menu_code, season_code,
                              business_gubun, sale_count, old_sale_count, sale_unit_amt, correct_amt) VALUES
 ('20240301', '5101', 3, 1, '5101', 'A', '1', '1', 5, 5, 8000, 0),
 ('20240301', '5101', 3, 2, '5101', 'B', '1', '1', 1, 1, 8500, 500);
INSERT INTO table_lock (sale_date, upjang_code, table_no, pos_no) VALUES ('20240301', '5101', 3, '01'),
                                                                         ('20240301', '5101', 9, '01');
)sql";

class OrderSplitServer : public ServerTerminal {
protected:
    OrderSplitServer()
    {
        db.query(kTables);
        ctx.gsSaleDate = ctx.gsToday = "20240301";
        ctx.gsMasterUpjangCode = "5101";
        ctx.gsMasterPosNo = "01";
        EXPECT_TRUE(data->ConnectDB(true, false));
    }
    std::string stored(int aTable) const
    {
        const std::string where = " WHERE table_no = " + std::to_string(aTable);
        return db.query("SELECT coalesce((SELECT trim_scale(due_amt)::text FROM table_order" + where + "), '-')") + " " +
               db.query("SELECT coalesce(string_agg(line_no || '=' || menu_code || 'x' || trim_scale(sale_count) || '@' "
                        "|| trim_scale(sale_unit_amt) || '+' || trim_scale(correct_amt), ',' ORDER BY line_no), '') "
                        "FROM table_order_line" + where);
    }
    TOrderSplitLists readAndMove()
    {
        const auto rows = split.ReadOrderList(3);
        EXPECT_TRUE(rows.has_value());
        TOrderSplitLists lists(rows.value_or(std::vector<TOrderSplitList>{}));
        EXPECT_TRUE(lists.Forward(0, 2));
        EXPECT_TRUE(lists.Forward(1, 1));
        return lists;
    }
    // Both tables as kTables has them, and as readAndMove's split leaves them.
    std::string bothTables() const { return stored(3) + " | " + stored(9); }
    static constexpr const char* kBefore = "48500 1=Ax5@8000+0,2=Bx1@8500+500 | - ";
    static constexpr const char* kAfter = "24000 1=Ax3@8000+0 | 24500 1=Ax2@8000+0,2=Bx1@8500+500";
    void reset()
    {
        db.query("DELETE FROM table_order; DELETE FROM table_lock; DELETE FROM goods; DELETE FROM upjang");
        db.query(kTables);
    }
    // Waits until the server has ended backend aPid (its transaction is
    // over, committed or rolled back).
    bool awaitEnd(int aPid) const
    {
        const std::string alive = "SELECT count(*) FROM pg_stat_activity WHERE pid = " + std::to_string(aPid);
        for (int i = 0; i < 500 && count(alive) != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return count(alive) == 0;
    }
    // Whatever happened to a split, the tables can still be used: nobody's
    // row locks are left on them (another writer gets them at once), the
    // terminal still holds both, releases them as it does when its table
    // screen opens and takes them again.
    void expectTablesUsable(const std::string& aCase)
    {
        EXPECT_EQ(db.query("SET lock_timeout = '2s'; "
                           "SELECT count(*) FROM (SELECT 1 FROM table_order WHERE table_no IN (3, 9) FOR UPDATE) t; "
                           "SELECT count(*) FROM (SELECT 1 FROM table_order_line WHERE table_no IN (3, 9) FOR UPDATE) l; "
                           "SELECT string_agg(k, ',' ORDER BY k) FROM (SELECT table_no || ':' || pos_no AS k FROM table_lock "
                           "WHERE table_no IN (3, 9) FOR UPDATE) k"),
                  "3:01,9:01")
            << aCase;
        TDbOrderTables tables(*data);
        EXPECT_TRUE(tables.UnLockTable()) << aCase;
        EXPECT_EQ(tables.LockTable(3), TLockResult::Locked) << aCase;
        EXPECT_EQ(tables.LockTable(9), TLockResult::Locked) << aCase;
    }
    TDbOrderSplit split{ctx, *data};
};

TEST_F(OrderSplitServer, BothTablesAreRewrittenWithTheirCorrectionsAndAmounts)
{
    const TOrderSplitLists lists = readAndMove();
    EXPECT_EQ(split.ExecOrderSplit(3, 9, lists), TSplitResult::Split);
    EXPECT_EQ(stored(3), "24000 1=Ax3@8000+0");
    EXPECT_EQ(stored(9), "24500 1=Ax2@8000+0,2=Bx1@8500+500");
}

TEST_F(OrderSplitServer, AChangedSourceOrATargetNotFreeAndHeldLeavesBothTablesAsTheyWere)
{
    const std::string before3 = stored(3);
    struct Case {
        const char* name;
        const char* change;  // behind the terminal's back, after the dialog read
        TSplitResult result;
    };
    const std::vector<Case> cases{
        {"a hand-held order added a line",
         "INSERT INTO table_order_line (sale_date, upjang_code, table_no, line_no, item_upjang_code, menu_code, "
         "sale_count, sale_unit_amt) VALUES ('20240301', '5101', 3, 3, '5101', 'A', 1, 8000)",
         TSplitResult::Changed},
        {"a count changed", "UPDATE table_order_line SET sale_count = 4 WHERE table_no = 3 AND line_no = 1",
         TSplitResult::Changed},
        {"the target is not held by this terminal", "UPDATE table_lock SET pos_no = '02' WHERE table_no = 9",
         TSplitResult::TargetNotFree},
        {"the target got a bill",
         "INSERT INTO table_order (sale_date, upjang_code, table_no, pos_no) VALUES ('20240301', '5101', 9, '01')",
         TSplitResult::TargetNotFree},
    };
    for (const Case& c : cases) {
        const TOrderSplitLists lists = readAndMove();
        db.query(std::string("BEGIN; ") + c.change + "; COMMIT");
        const std::string changed3 = stored(3), before9 = stored(9);
        EXPECT_EQ(split.ExecOrderSplit(3, 9, lists), c.result) << c.name;
        EXPECT_EQ(stored(3), changed3) << c.name;
        EXPECT_EQ(stored(9), before9) << c.name;
        db.query("DELETE FROM table_order; DELETE FROM table_lock; DELETE FROM goods; DELETE FROM upjang");
        db.query(kTables);
        EXPECT_EQ(stored(3), before3);
    }
}

TEST_F(OrderSplitServer, AFailingStatementTakesBothTablesBack)
{
    // The target's second line cannot be written.
    const TOrderSplitLists lists = readAndMove();
    db.query("ALTER TABLE table_order_line ADD CONSTRAINT no_beer_on_nine CHECK (NOT (table_no = 9 AND menu_code = 'B'))");
    const std::string before3 = stored(3);
    EXPECT_EQ(split.ExecOrderSplit(3, 9, lists), TSplitResult::Failed);
    EXPECT_EQ(stored(3), before3);
    EXPECT_EQ(stored(9), "- ");
}

// The terminal reaches the server through a cable the test pulls at each
// step of the split's transaction: once the server has carried out the
// step's statement, before its answer reaches the terminal.
class OrderSplitCut : public OrderSplitServer {
protected:
    OrderSplitCut() : proxy(db.host(), db.port())
    {
        PointServerFilesAt(dir.path(), proxy.port());
        ctx.gsServerIP = "127.0.0.1";
        EXPECT_TRUE(data->DataModuleCreate(db.user()));
        EXPECT_TRUE(data->ConnectDB(true, true));
    }
    LoopbackProxy proxy;
};

TEST_F(OrderSplitCut, ACableCutAtAnyStepLeavesBothTablesAsTheyWereOrBothSplit)
{
    struct Step {
        const char* name;
        const char* running;  // pg_stat_activity's condition for the step's statement
    };
    // (The server shows the first kilobyte of a statement: the catalogue's
    // comments and the start of its text tell them apart.)
    const std::vector<Step> steps{
        {"the transaction begun", "query LIKE 'BEGIN%'"},
        {"the source read again and locked", "query LIKE '%The open lines of table P2 for the split%'"},
        {"the target checked", "query LIKE '%is empty (no%stored bill)%'"},
        {"the source's lines deleted", "query LIKE '%deleted in four parts%'"},
        {"the source's member discounts deleted", "query LIKE '%DELETE FROM table_order_dc_member%'"},
        {"the source's menu discounts deleted", "query LIKE '%DELETE FROM table_order_dc_menu%'"},
        {"the target's header written", "query LIKE '%gets a bill of the source%'"},
        {"the first line written", "query LIKE '%One line of a split table%'"},
        {"the first amount written", "query LIKE '%A split table finished%'"},
        {"the commit", "query = 'COMMIT'"},
    };
    for (const Step& step : steps) {
        reset();
        ASSERT_TRUE(data->ConnectDB(false, true)) << step.name;
        const TOrderSplitLists lists = readAndMove();
        const int pid = data->BackendPID();
        proxy.CutBeforeAnswer([this, pid, &step] {
            return count("SELECT count(*) FROM pg_stat_activity WHERE pid = " + std::to_string(pid) + " AND " +
                         step.running) == 1;
        });
        const TSplitResult result = split.ExecOrderSplit(3, 9, lists);
        EXPECT_TRUE(awaitEnd(pid)) << step.name << ": the cable was never cut";
        const bool committed = std::string(step.name) == "the commit";
        EXPECT_EQ(bothTables(), committed ? kAfter : kBefore) << step.name;
        // The terminal says what the server holds: a split whose answer was
        // lost with the commit is found standing once the server answers.
        EXPECT_EQ(result, committed ? TSplitResult::Split : TSplitResult::Failed) << step.name;

        // Enter again on the server's side of the cable: the split is made
        // (or found made) once.
        ASSERT_TRUE(data->ConnectDB(false, true)) << step.name;
        EXPECT_EQ(split.ExecOrderSplit(3, 9, lists), TSplitResult::Split) << step.name;
        EXPECT_EQ(bothTables(), kAfter) << step.name;
        expectTablesUsable(step.name);
    }
}

// The terminal is killed (SIGKILL) in the middle of a step of the split: a
// trigger holds the step on the server for a moment, long enough for the
// kill to land while the terminal waits for its answer. The server then
// ends the dead terminal's session and its transaction with it.
TEST_F(OrderSplitServer, AKilledTerminalLeavesBothTablesAsTheyWereOrBothSplit)
{
    db.query("CREATE FUNCTION hold_step() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN PERFORM pg_sleep(1); RETURN NULL; END$$");
    struct Step {
        const char* name;
        const char* trigger;  // holds the step
    };
    const std::vector<Step> steps{
        {"the source's lines deleted", "AFTER DELETE ON table_order_line FOR EACH STATEMENT"},
        {"the target's header written", "AFTER INSERT ON table_order FOR EACH STATEMENT"},
        {"the target's lines written",
         "AFTER INSERT ON table_order_line FOR EACH ROW WHEN (NEW.table_no = 9 AND NEW.line_no = 2)"},
        {"the amounts written", "AFTER UPDATE ON table_order FOR EACH STATEMENT"},
    };
    const auto killAt = [&](const std::string& aName, const std::string& aTrigger) {
        reset();
        const TOrderSplitLists lists = readAndMove();
        db.query("CREATE " + aTrigger + " EXECUTE FUNCTION hold_step()");
        const pid_t child = ::fork();
        if (child == 0) {
            // A terminal of its own on its own connection.
            TTerminalContext own = ctx;
            ScriptedDialogService ownDialogs;
            TestOffLinePolicy ownPolicy;
            TfrmData ownData(own, catalogue, ownDialogs, ownPolicy);
            if (!ownData.DataModuleCreate(db.user()) || !ownData.ConnectDB(false, false)) ::_exit(2);
            TDbOrderSplit ownSplit(own, ownData);
            ::_exit(ownSplit.ExecOrderSplit(3, 9, lists) == TSplitResult::Split ? 0 : 1);
        }
        ASSERT_GT(child, 0) << aName;
        std::string held;
        for (int i = 0; i < 2000 && held.empty(); ++i) {
            held = db.query("SELECT pid FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND datname = current_database()");
            if (held.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << aName << ": the terminal finished before it was killed";
        ASSERT_FALSE(held.empty()) << aName << ": the step was never reached";
        EXPECT_TRUE(awaitEnd(std::stoi(held))) << aName;
        db.query("DROP TRIGGER hold_step ON " +
                 std::string(aTrigger.find("table_order_line") != std::string::npos ? "table_order_line" : "table_order"));
    };
    for (const Step& step : steps) {
        killAt(step.name, std::string("TRIGGER hold_step ") + step.trigger);
        EXPECT_EQ(bothTables(), kBefore) << step.name;
        expectTablesUsable(step.name);
        EXPECT_EQ(split.ExecOrderSplit(3, 9, readAndMove()), TSplitResult::Split) << step.name;
        EXPECT_EQ(bothTables(), kAfter) << step.name;
    }
    // Killed while the server commits: the server finishes the commit.
    killAt("the commit", "CONSTRAINT TRIGGER hold_step AFTER INSERT ON table_order DEFERRABLE INITIALLY DEFERRED "
                         "FOR EACH ROW");
    EXPECT_EQ(bothTables(), kAfter);
    expectTablesUsable("the commit");
}

}  // namespace
}  // namespace pos::test
