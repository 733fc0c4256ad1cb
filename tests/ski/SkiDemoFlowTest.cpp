// The ski office's two demo flows on the demo resort's data (db/demo), with
// the terminal's own models against the real server: the master data
// downloaded for the ticket office 5001/01, the ski discount statements
// answering for the member typed on the discount screen, the packages read
// from the server, the bills settled in cash. What the server then holds, by
// outlet, is what the README tells the cashier to look for.

#include "ServerTerminal.h"
#include "SettlementFixture.h"

#include "lookups/Lookups.h"
#include "ski/SkiDCProc.h"
#include "ski/SkiEntry.h"
#include "store/MasterStore.h"
#include "sync/Download.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pos::test {
namespace {

// The discount screen as the cashier uses it: the member number typed and
// Enter, the statements' answer handed back.
struct TypedMemberDC final : TSkiDCLauncher {
    explicit TypedMemberDC(TSkiDCProc& aProc) : proc(aProc) {}
    std::optional<TSkiDCResult> ShowSkiDC(const TSkiDCRequest& aRequest, std::vector<std::string>&) override
    {
        TSkiDCInput in;
        in.memberNo = memberNo;
        in.request = aRequest;
        const TSkiDCAnswer answer = proc.CallDCProc(in);
        if (answer.outcome != TSkiDCOutcome::Result) return std::nullopt;
        return answer.result;
    }
    TSkiDCProc& proc;
    std::string memberNo;
};

class SkiDemoFlowTest : public ServerTerminal {
protected:
    SkiDemoFlowTest()
    {
        LoadDemoMasterData(db);
        PgConnHandle conn = db.connect();
        for (const char* name : {"52_group_contracts.sql", "54_members.sql", "56_ski_discounts.sql"}) {
            const auto sql = ReadWholeFile(std::filesystem::path(POS_SOURCE_DIR) / "db" / "demo" / name);
            EXPECT_TRUE(sql.has_value()) << name;
            PgTestDatabase::run(conn.get(), sql.value_or(""));
        }
        const std::string today = db.query("SELECT to_char(current_date, 'YYYYMMDD')");
        ctx.gsToday = ctx.gsSaleDate = today;
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5001";
        ctx.gsMasterPosNo = ctx.gsPosNo = "01";
        ctx.gsCashier = "1001";
        ctx.gsIP = "10.0.0.7";
        EXPECT_TRUE(data->ConnectDB(true, false));
        TDataDownload down(*data, store);
        EXPECT_TRUE(down.Run().Completed);
        ctx.gbSki = true;
        numbers.Load();
        payScreen.tenders.offeredKinds = {ctx.giPayCash};
        bill.screen.commands[TSaleCommand::DC].enabled = true;
    }

    // A menu button of outlet aOutlet with a quantity.
    void tap(const std::string& aOutlet, const std::string& aCode, int aQuantity, bool aDC)
    {
        ctx.gsUpjangCode = aOutlet;
        bill.entry.menuCode = aCode;
        bill.entry.saleCount = Currency(aQuantity);
        bill.entry.menuSelect = true;
        bill.screen.commands[TSaleCommand::DC].down = aDC;
        ASSERT_TRUE(ski.AddSkiSaleList(bill, 0, std::nullopt)) << aCode;
        ctx.gsUpjangCode = ctx.gsMasterUpjangCode;
    }

    TSettlement::TOutcome settleInCash()
    {
        payScreen.cash(bill.Totals().due);
        return settlement.Pay(view);
    }

    // "outlet/POS goods amount" of each sale row of bill aBillNo, in order.
    std::string saleRows(const std::string& aBillNo) const
    {
        return db.query("SELECT string_agg(upjang_code || '/' || pos_no || ' ' || menu_code || ' ' || "
                        "sale_amt::integer || ' ' || dc_amt::integer, ', ' ORDER BY bill_seq) FROM sale "
                        "WHERE bill_no = '" + aBillNo + "'");
    }
    // "outlet sale transfer" for each outlet of bill aBillNo with a row.
    std::string byOutlet(const std::string& aBillNo) const
    {
        return db.query(
            "SELECT string_agg(o || ' ' || coalesce(s, 0) || ' ' || coalesce(t, 0), ', ' ORDER BY o) FROM ("
            " SELECT upjang_code AS o FROM sale WHERE bill_no = '" + aBillNo + "'"
            " UNION SELECT upjang_code FROM pay WHERE bill_no = '" + aBillNo + "') outlets"
            " LEFT JOIN (SELECT upjang_code AS o, sum(sale_amt)::integer AS s FROM sale WHERE bill_no = '" + aBillNo +
            "' GROUP BY 1) s USING (o)"
            " LEFT JOIN (SELECT upjang_code AS o, sum(amt)::integer AS t FROM pay WHERE bill_no = '" + aBillNo +
            "' AND pay_code::integer = " + std::to_string(ctx.giPayTransfer) + " GROUP BY 1) t USING (o)");
    }

    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    RecordingHooks hooks{ctx};
    TSaleBill bill{ctx, store, dialogs, hooks};
    View view{bill};
    PayScreen payScreen;
    Printer printer;
    TOffLineStore queues{ctx, dialogs};
    TBillNumbers numbers{ctx, dialogs};
    TLookups lookups{*data, store};
    TSettlement settlement{ctx, store, *data, queues, numbers, lookups, dialogs, payScreen, printer};
    TSkiDCProc proc{ctx, store, dialogs, *data, lookups};
    TypedMemberDC dc{proc};
    TServerSkiBundles bundles{*data};
    TSkiEntry ski{ctx, store, dialogs, dc, bundles};
};

// 한서윤 (1071234500, guest type 010: 30 %, two daytime passes a day) buys
// three "리프트 주간권 대인": two at 30 % on one line, the third at the full
// price on a second; a row per unit at the lift.
TEST_F(SkiDemoFlowTest, AMemberWithTwoDiscountedUnitsBuysThreeLiftPasses)
{
    dc.memberNo = "1071234500";
    tap("5001", "50010001", 3, true);
    ASSERT_EQ(bill.Lines().GetCount(), 2) << (dialogs.last() ? dialogs.last()->text : "");
    const TSaleList& discounted = bill.Lines().Line(0);
    const TSaleList& full = bill.Lines().Line(1);
    EXPECT_EQ(discounted.SaleCount, Currency(2));
    EXPECT_EQ(discounted.DCRate, 30);
    EXPECT_EQ(discounted.AcceptMemberNo, "1071234500");
    EXPECT_EQ(full.SaleCount, Currency(1));
    EXPECT_EQ(full.DCRate, 0);
    const Currency price = full.SaleUnitAmt;
    EXPECT_EQ(bill.Totals().due, price * Currency(3) - discounted.DCAmt);

    ASSERT_EQ(settleInCash(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    const std::int64_t each = price.truncWon(), off = each * 30 / 100;
    const std::string unit = "5001/01 50010001 ";
    EXPECT_EQ(saleRows("0001"), unit + std::to_string(each - off) + " " + std::to_string(off) + ", " + unit +
                                    std::to_string(each - off) + " " + std::to_string(off) + ", " + unit +
                                    std::to_string(each) + " 0");
    EXPECT_EQ(byOutlet("0001"), "5001 " + std::to_string(3 * each - 2 * off) + " 0");  // no transfer

    // The member's two units are used today: the next bill refuses the
    // member's discount.
    bill.ClearBill();
    tap("5001", "50010001", 1, true);
    EXPECT_EQ(bill.Lines().GetCount(), 0);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, SkiLimitPassed("한서윤", "1071234500"));
}

// A package with the shuttle (50990002) for the travel agency 바람길여행
// (7900000101, bus fare 15,000 won): 110,000 + 15,000 won, stored as the
// lift pass under 5001, the ski set under the rental 5003/11 and the bus
// under 5098/11, whose shares the transfers move to them.
TEST_F(SkiDemoFlowTest, APackageWithTheBusForATravelAgencyMember)
{
    ski.packageMember = {"7900000101", "바람길여행", "여행사", "42", "790"};
    tap("5099", "50990002", 1, false);
    ASSERT_EQ(bill.Lines().GetCount(), 1) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(bill.Totals().due, Currency(125000));

    ASSERT_EQ(settleInCash(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(saleRows("0001"), "5001/01 50010001 79000 0, 5003/11 50030001 31000 0, 5098/11 50980001 15000 0");
    EXPECT_EQ(byOutlet("0001"), "5001 79000 -46000, 5003 31000 31000, 5098 15000 15000");
    EXPECT_EQ(db.query("SELECT sum(amt)::integer FROM pay WHERE bill_no = '0001'"), "125000");
}

}  // namespace
}  // namespace pos::test
