// A ski package bill against the real server: each unit stored as one row
// per component under the component's outlet, the other outlets' shares as
// transfer rows, everything adding up to the payment; and broken at a step
// (a refused row, a cut connection, components no longer known) it leaves
// all of it or nothing.

#include "LoopbackProxy.h"
#include "SettlementFixture.h"

#include "sales/held/HeldBills.h"
#include "sales/held/WaitBills.h"

namespace pos::test {
namespace {

class SkiSettlementTest : public SettlementFixture {
protected:
    SkiSettlementTest()
    {
        ctx.gbSki = true;
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "5001";
        store.SetUpjangData(0, UpjangItem::UpjangCode, "5001");
        store.SetUpjangData(0, UpjangItem::UpjangType, "50");
        store.SetUpjangData(0, UpjangItem::TicketPrtYN, "Y");
        for (const char* outlet : {"5003", "5098", "5099"}) {
            const int u = store.AddUpjangData();
            store.SetUpjangData(u, UpjangItem::UpjangCode, outlet);
            store.SetUpjangData(u, UpjangItem::PosNo, "11");
        }
    }

    // Two units of a package: lift pass, ski set and the bus at the fare.
    void ringUpPackage()
    {
        TSaleList l;
        l.MenuCode = "50990002";
        l.MenuName = "스키 패키지 버스 포함";
        l.UpjangCode = "5099";
        l.PosNo = "11";
        l.SeasonCode = l.BusinessGubun = "1";
        l.TaxCalcuCode = "1";
        l.SaleCount = Currency(2);
        l.SaleUnitAmt = Currency(125000);
        l.SaleAmt = Currency(250000);
        l.GuestType = ctx.gsGuestTypeSkiPackage;
        l.AcceptMemberNo = l.MemberNo = "7900000101";
        l.Order = 1;
        bill.bundles[1] = {{"5001", "50010001", Currency(79000)},
                           {"5003", "50030001", Currency(31000)},
                           {"5098", "50980001", Currency(15000)}};
        bill.Lines().AddList(l, false);
        bill.CalcSaleList(true);
    }

    std::string sum(const std::string& aSql) const { return db.query(aSql); }
};

TEST_F(SkiSettlementTest, APackageIsStoredByComponentAndUnitWithItsTransfers)
{
    ringUpPackage();
    payScreen.cash(Currency(250000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(sum("SELECT string_agg(upjang_code || '/' || pos_no || ' ' || menu_code || ' ' || sale_qty::integer || ' '"
                  " || sale_amt::integer || ' ' || vat_amt::integer, ', ' ORDER BY bill_seq) FROM sale"),
              "5001/01 50010001 1 79000 7182, 5001/01 50010001 1 79000 7182, "
              "5003/11 50030001 1 31000 2818, 5003/11 50030001 1 31000 2818, "
              "5098/11 50980001 1 15000 1364, 5098/11 50980001 1 15000 1364");
    // Sale rows = payment rows = the amount due; each outlet's transfer is
    // what its rows hold, and the own outlet gives it up.
    EXPECT_EQ(sum("SELECT sum(sale_amt)::integer FROM sale"), "250000");
    EXPECT_EQ(sum("SELECT sum(amt)::integer FROM pay"), "250000");
    for (const char* outlet : {"5003", "5098"}) {
        SCOPED_TRACE(outlet);
        EXPECT_EQ(sum(std::string("SELECT sum(amt)::integer FROM pay WHERE upjang_code = '") + outlet + "'"),
                  sum(std::string("SELECT sum(sale_amt)::integer FROM sale WHERE upjang_code = '") + outlet + "'"));
    }
    EXPECT_EQ(sum("SELECT sum(amt)::integer FROM pay WHERE upjang_code = '5001' AND pay_code <> '" +
                  std::to_string(ctx.giPayCash) + "'"),
              "-92000");
    ASSERT_EQ(printer.bills.size(), 1u);
    ASSERT_EQ(printer.bills[0].sale.lines.size(), 1u);
    EXPECT_EQ(printer.bills[0].sale.lines[0].components.size(), 3u);
}

// The check made before a bill is written: each other outlet is moved what
// its sale rows store, and the own outlet gives up the sum. Broken one way
// at a time, the rows of a package bill no longer pass.
TEST_F(SkiSettlementTest, TransfersThatDifferFromAnOutletsSaleRowsAreCaught)
{
    ringUpPackage();
    const TSaleRowsBuilder rows(ctx, store, bill);
    const TBillRows sale = rows.SaleRows({false, false}).rows;
    const TBillRows transfer = rows.TransferRows([](const std::string&) { return std::string("11"); });
    ASSERT_TRUE(TransfersMatchSales(sale, transfer, "5001"));
    ASSERT_EQ(transfer.size(), 4u);  // 5003 and 5098, each given and given up

    // Sale rows 2, 3 are the first ski set units (5003), 4, 5 the bus (5098);
    // transfer rows 0, 1 move 5003's share, 2, 3 the bus's.
    struct Break {
        const char* name;
        std::function<void(TBillRows& aSale, TBillRows& aTransfer)> apply;
    };
    const Break breaks[] = {
        {"a ski set row a won more", [](TBillRows& s, TBillRows&) { s[2].params[15] = "31001"; }},
        {"a bus row stored under the ski set outlet", [](TBillRows& s, TBillRows&) { s[4].params[1] = "5003"; }},
        {"a ski set row stored under the own outlet", [](TBillRows& s, TBillRows&) { s[3].params[1] = "5001"; }},
        {"the ski set's transfer a won short", [](TBillRows&, TBillRows& t) { t[0].params[7] = "61999"; }},
        {"the own outlet gives up too little", [](TBillRows&, TBillRows& t) { t[3].params[7] = "-29999"; }},
        {"the bus transfer lost", [](TBillRows&, TBillRows& t) { t.erase(t.begin() + 2, t.begin() + 4); }},
        {"a transfer to an outlet without rows", [](TBillRows&, TBillRows& t) { t[2].params[1] = "5099"; }},
        {"an amount that is no number", [](TBillRows& s, TBillRows&) { s[5].params[15] = "15,000"; }},
    };
    for (const Break& b : breaks) {
        SCOPED_TRACE(b.name);
        TBillRows brokenSale = sale, brokenTransfer = transfer;
        b.apply(brokenSale, brokenTransfer);
        EXPECT_FALSE(TransfersMatchSales(brokenSale, brokenTransfer, "5001"));
    }
}

// A terminal that sells for no outlet but its own writes no transfer rows,
// but a package's components are stored under their outlets: their takings
// would stay with the own outlet. The bill is refused before it is written.
TEST_F(SkiSettlementTest, APackageWhoseOutletsGetNoTransferIsNotStored)
{
    store.glUpjangData.resize(1);
    ringUpPackage();
    payScreen.cash(Currency(250000));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    ASSERT_TRUE(dialogs.last());
    EXPECT_EQ(dialogs.last()->text, kMsgBillDoesNotAddUp);
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(payScreen.notStored, std::vector<Currency>{Currency(250000)});
    EXPECT_EQ(lines(), 1);
}

TEST_F(SkiSettlementTest, ARefusedComponentRowLeavesNothing)
{
    db.query("CREATE FUNCTION refuse_bus() RETURNS trigger LANGUAGE plpgsql AS "
             "$$BEGIN IF NEW.upjang_code = '5098' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END$$");
    db.query("CREATE TRIGGER refuse_bus BEFORE INSERT ON sale FOR EACH ROW EXECUTE FUNCTION refuse_bus()");
    ringUpPackage();
    payScreen.cash(Currency(250000));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(lines(), 1);
    db.query("DROP TRIGGER refuse_bus ON sale");
    EXPECT_EQ(settle(), TSettlement::TOutcome::Stored);
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 6);
}

// Held, the terminal started again, recalled: the bill keeps the
// components read when it was rung up and stores exactly the rows it would
// have stored without the wait.
TEST_F(SkiSettlementTest, ARecalledPackageBillStoresAsIfItHadNotBeenHeld)
{
    const int g = store.AddGoodsData();
    store.SetGoodsData(g, GoodsItem::UpjangCode, "5099");
    store.SetGoodsData(g, GoodsItem::MenuCode, "50990002");
    store.SetGoodsData(g, GoodsItem::SeasonCode, "1");
    store.SetGoodsData(g, GoodsItem::BusinessGubun, "1");
    store.SetGoodsData(g, GoodsItem::SaleUnitAmt, "125000");
    ringUpPackage();
    const TSaleRowsBuilder before(ctx, store, bill);
    const TBillRows saleBefore = before.SaleRows({false, false}).rows;
    const TBillRows transferBefore = before.TransferRows([](const std::string&) { return std::string("11"); });

    struct NoWorkArea final : TDiscountWorkArea {
        bool RegisterDiscounts(const std::vector<TDCMemberData>&, const std::vector<TDCMenuData>&) override
        {
            return true;
        }
    } workArea;
    {
        THeldBills held(store, dialogs, dir / kHeldBillsFileName);
        TWaitBills waits(ctx, store, dialogs, held, workArea);
        ASSERT_EQ(waits.SaveWaitData(bill, "101500"), TWaitBills::THold::Held);
        bill.ClearBill();
    }
    THeldBills held(store, dialogs, dir / kHeldBillsFileName);
    held.Load();
    TWaitBills waits(ctx, store, dialogs, held, workArea);
    ASSERT_TRUE(waits.LoadWaitData(bill, 1));

    const TSaleRowsBuilder after(ctx, store, bill);
    const auto params = [](const TBillRows& aRows) {
        std::vector<std::vector<std::string>> p;
        for (const TStoredRow& r : aRows) p.push_back(r.params);
        return p;
    };
    EXPECT_EQ(params(after.SaleRows({false, false}).rows), params(saleBefore));
    EXPECT_EQ(params(after.TransferRows([](const std::string&) { return std::string("11"); })), params(transferBefore));
    payScreen.cash(Currency(250000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 6);
    EXPECT_EQ(sum("SELECT sum(sale_amt)::integer FROM sale"), "250000");
}

TEST_F(SkiSettlementTest, APackageWhoseComponentsAreLostIsNotStored)
{
    ringUpPackage();
    bill.bundles.clear();
    payScreen.cash(Currency(250000));
    EXPECT_EQ(settle(), TSettlement::TOutcome::Failed);
    EXPECT_EQ(dialogs.last()->text, kMsgBillDoesNotAddUp);
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(payScreen.notStored, std::vector<Currency>{Currency(250000)});
}

class SkiSettlementLostTest : public SkiSettlementTest {
protected:
    SkiSettlementLostTest() : proxy(db.host(), db.port())
    {
        PointServerFilesAt(dir.path(), proxy.port());
        ctx.gsServerIP = "127.0.0.1";
        EXPECT_TRUE(data->DataModuleCreate(db.user()));
        EXPECT_TRUE(data->ConnectDB(true, true));
        store.SetUpjangData(0, UpjangItem::OffLineYN, "Y");
    }
    LoopbackProxy proxy;
};

TEST_F(SkiSettlementLostTest, APackageCutAfterItsPaymentIsQueuedWhole)
{
    ringUpPackage();
    payScreen.cash(Currency(250000));
    payScreen.afterSave = [this] { proxy.Cut(); };
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    EXPECT_EQ(count("SELECT count(*) FROM sale"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM pay"), 0);
    EXPECT_EQ(queued(TOffLineQueue::Sale), 6);
    EXPECT_EQ(queued(TOffLineQueue::Pay), 1 + 4);  // the cash row and two transfers of two rows
}

}  // namespace
}  // namespace pos::test
