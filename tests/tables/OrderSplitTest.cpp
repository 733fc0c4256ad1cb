// Splitting a table's order: the two lists (whole quantities, rows merged
// only when they are one item at one price) and the split on the real
// server, which rewrites both tables or neither and refuses a source that
// changed since the dialog read it or a target that is not free and held.

#include "ServerTerminal.h"

#include "core/ScriptedDialogService.h"

#include "tables/OrderSplit.h"
#include "tables/OrderTables.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pos::test
