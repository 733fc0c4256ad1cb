/*
 * Tests TSaleBill on the small resort of SaleFixture: adding and merging lines, the largest
 * quantity and bill, modifying and deleting lines, hotel gross-from-net totals, tendered amount
 * and change, and clearing the bill. Most tests go through enter and recount, which set the entry
 * fields and call AddSaleList. A few set fields that enter does not and call AddSaleList or
 * CalcSaleList directly.
 */
#include "SaleFixture.h"

namespace pos::test {
namespace {

using Entry = SaleFixture;

// 1002 costs 11,000, so two make 22,000. The first display pair shows the unit price and the last
// one the running total.
TEST_F(Entry, NewLineTakesTheGoodsRecord)
{
    EXPECT_EQ(enter("1002", 2), TAddResult::Added);
    ASSERT_EQ(count(), 1);
    const TSaleList& l = line(0);
    EXPECT_EQ(l.MenuName, "비빔밥");
    EXPECT_EQ(l.SaleCount, Currency(2));
    EXPECT_EQ(l.SaleUnitAmt, Currency(11000));
    EXPECT_EQ(l.SaleAmt, Currency(22000));
    EXPECT_EQ(l.UpjangCode, "3101");
    EXPECT_EQ(l.PosNo, "01");
    EXPECT_EQ(l.Order, 1);
    EXPECT_TRUE(l.TaxYN);
    EXPECT_EQ(bill.Totals().due, Currency(22000));
    EXPECT_EQ(bill.entry.menuCode, "");          // the entry is reset
    EXPECT_EQ(bill.entry.saleCount, Currency(1));
    EXPECT_FALSE(bill.entry.modifyMode);
    ASSERT_GE(hooks.display.size(), 2u);
    EXPECT_EQ(hooks.display[0].first, "Price:        11,000");
    EXPECT_EQ(hooks.display.back().second, "Total:        22,000");
}

TEST_F(Entry, UnknownCodeAddsNothingAndKeepsTheCode)
{
    // The code stays in the entry so the cashier can correct it; only a successful add resets the
    // entry.
    EXPECT_EQ(enter("9999"), TAddResult::UnknownCode);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(bill.entry.menuCode, "9999");
}

// 2001 belongs to outlet 3102 on POS 02, so the line takes that outlet rather than the terminal's
// 3101 and 01.
TEST_F(Entry, CodeOfAnotherOutletIsSoldForThatOutlet)
{
    enter("2001");
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).UpjangCode, "3102");
    EXPECT_EQ(line(0).PosNo, "02");
}

TEST_F(Entry, SameCodeMergesAndMovesToTheEnd)
{
    // The entries take Orders 1, 2 and 3. The merged 1001 line takes Order 3 and moves after 1002,
    // and the due is 2 × 9,000 + 11,000 = 29,000.
    enter("1001");
    enter("1002");
    EXPECT_EQ(enter("1001"), TAddResult::Merged);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(line(0).MenuCode, "1002");
    EXPECT_EQ(line(1).MenuCode, "1001");
    EXPECT_EQ(line(1).SaleCount, Currency(2));
    EXPECT_EQ(line(1).Order, 3);
    EXPECT_EQ(bill.Totals().due, Currency(29000));
}

TEST_F(Entry, ReturnBillMergesNegativeQuantities)
{
    // With sign -1 each entry counts -1, so two merge into -2 at 2 × -9,000 = -18,000, and the
    // line takes sale kind 2 from the context.
    startReturnBill();
    enter("1001");
    enter("1001");
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).SaleCount, Currency(-2));
    EXPECT_EQ(line(0).SaleAmt, Currency(-18000));
    EXPECT_EQ(line(0).SaleGubun, 2);
}

TEST_F(Entry, LinesThatMustStaySeparate)
{
    // A different open price makes a new line; the same one merges.
    enter("1001", 1, Currency(5000));
    enter("1001", 1, Currency(6000));
    // This entry merges with the 5,000 line, which then moves to the end, so that line is row 1.
    enter("1001", 1, Currency(5000));
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(line(1).SaleUnitAmt, Currency(5000));
    EXPECT_EQ(line(1).SaleCount, Currency(2));

    // A line carrying a member discount is never merged with a fresh entry.
    bill.ClearBill();
    enter("1002");
    bill.Lines().Line(0).AcceptMemberNo = "M1";
    enter("1002");
    EXPECT_EQ(count(), 2);

    // A caddy entry and a normal entry of the same code make two lines.
    bill.ClearBill();
    // In caddy mode the GuestCount command marks entries made while it is down; the first entry is
    // made with it up.
    bill.screen.commands[TSaleCommand::GuestCount].enabled = true;
    bill.screen.commands.guestCountMode = TGuestCountMode::Caddy;
    context.giKoreanCount = 1;  // no guest-count question
    enter("1002");
    bill.screen.commands[TSaleCommand::GuestCount].down = true;
    enter("1002");
    ASSERT_EQ(count(), 2);
    EXPECT_FALSE(line(0).CaddyYN);
    EXPECT_TRUE(line(1).CaddyYN);
    // The caddy line's name cell is shown with a "(C)" prefix, while MenuName itself is unchanged.
    EXPECT_EQ(bill.Lines().CellText(1, SaleCol::MenuName), "(C)비빔밥");
}

TEST_F(Entry, ScaleBarCodeSellsAtTheCarriedPrice)
{
    // The goods price is 0, and the price comes from scalePrice, which enter does not set, so
    // AddSaleList is called directly.
    addGoods("3101", "2112345000008", "한우 등심", "0");
    bill.entry.menuCode = "2112345000008";
    bill.entry.scalePrice = Currency(1230);
    bill.AddSaleList(0, std::nullopt);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).SaleUnitAmt, Currency(1230));
}

TEST_F(Entry, GuestCountIsAskedBeforeTheFirstItem)
{
    bill.screen.commands[TSaleCommand::GuestCount].enabled = true;
    bill.screen.commands.guestCountMode = TGuestCountMode::GuestCount;
    // Only one answer is scripted; the second entry does not ask again, so guestCountAsked stays
    // 1.
    hooks.guestCounts.push_back({2, 1});
    enter("1001");
    enter("1002");
    EXPECT_EQ(hooks.guestCountAsked, 1);
    EXPECT_EQ(context.giKoreanCount, 2);
    EXPECT_EQ(context.giForeignCount, 1);
}

// A line that would pass the largest quantity or the largest bill is never
// added: the bill stays as it was, with a message, and the entry is reset.
TEST_F(Entry, TooLargeALineIsRefusedAndTheBillKept)
{
    // Case by case, after 22,000 of 1002: 99,999,999 and 10,000 pass the largest quantity of
    // 9,999. 2 + 9,999 = 10,001 passes it only through the merge. Five banquets make
    // 1,500,000,000. Three banquets already make 900,022,000, and one more reaches 1,200,022,000.
    // The return case checks that a negative amount of the same size is refused too.
    addGoods("3101", "1009", "연회 세트", "300000000");
    struct Case {
        const char* name;
        int banquets;  // 300,000,000 won each, rung up before
        const char* code;
        int quantity;
        bool returnBill;
        std::string message;
    } cases[] = {
        {"mistyped quantity", 0, "1001", 99999999, false, SaleCountTooLarge(9999)},
        {"quantity just past the largest", 0, "1001", 10000, false, SaleCountTooLarge(9999)},
        {"merge passes the largest quantity", 0, "1002", 9999, false, SaleCountTooLarge(9999)},
        {"line passes the largest bill", 0, "1009", 5, false, kSaleAmountTooLarge},
        {"bill passes the largest bill", 3, "1009", 1, false, kSaleAmountTooLarge},
        {"return passes the largest bill", 0, "1009", 5, true, kSaleAmountTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bill.ClearBill();
        if (c.returnBill) startReturnBill();
        enter("1002", 2);  // 22,000
        if (c.banquets > 0) enter("1009", c.banquets);
        // Cleared so that last() is the refusal's own dialog and not one left from the setup
        // entries.
        dialogs.clear();
        const int before = count();
        const Currency due = bill.Totals().due;
        EXPECT_EQ(enter(c.code, c.quantity), TAddResult::TooLarge);
        EXPECT_EQ(count(), before);
        EXPECT_EQ(bill.Totals().due, due);
        ASSERT_NE(dialogs.last(), nullptr);
        EXPECT_EQ(dialogs.last()->text, c.message);
        EXPECT_TRUE(dialogs.last()->beep);
        EXPECT_EQ(bill.entry.saleCount, Currency(1));
        // The return state is reset by hand so a return case does not carry into the next case.
        context.giSaleGubun = 0;
        context.giSign = 1;
    }
}

TEST_F(Entry, TheLargestQuantityAndBillAreTheTerminalsOwn)
{
    // 20 × 9,000 = 180,000. Adding 2 × 11,000 reaches 202,000, over 200,000. 21 is over the count
    // limit of 20. One more 11,000 gives 191,000, which fits.
    context.giMaxSaleCount = 20;
    context.giMaxBillAmount = 200000;
    EXPECT_EQ(enter("1001", 20), TAddResult::Added);  // 180,000
    EXPECT_EQ(enter("1002", 2), TAddResult::TooLarge);
    EXPECT_EQ(dialogs.last()->text, kSaleAmountTooLarge);
    EXPECT_EQ(enter("1002", 21), TAddResult::TooLarge);
    EXPECT_EQ(dialogs.last()->text, SaleCountTooLarge(20));
    EXPECT_EQ(enter("1002", 1), TAddResult::Added);  // 191,000
    EXPECT_EQ(bill.Totals().due, Currency(191000));
}

using ModifyMode = SaleFixture;

TEST_F(ModifyMode, SameQuantityChangesNothingAndNewQuantityReplaces)
{
    enter("1001", 3);
    enter("1002");
    // Recounting to the same quantity leaves the line alone. A new quantity replaces the count
    // rather than adding to it, and the line moves to the end: 5 × 9,000 = 45,000.
    EXPECT_EQ(recount(0, 3), TAddResult::Unchanged);
    EXPECT_EQ(line(0).SaleCount, Currency(3));
    EXPECT_EQ(recount(0, 5), TAddResult::Merged);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(line(1).MenuCode, "1001");
    EXPECT_EQ(line(1).SaleCount, Currency(5));
    EXPECT_EQ(line(1).SaleAmt, Currency(45000));
}

TEST_F(ModifyMode, LineOfAnotherOutletIsRecountedNotAppended)
{
    enter("2001", 2);  // sold for outlet 3102
    // A line of another outlet is changed in place and keeps its outlet, so the bill still has one
    // line.
    EXPECT_EQ(recount(0, 4), TAddResult::Merged);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).SaleCount, Currency(4));
    EXPECT_EQ(line(0).UpjangCode, "3102");
}

// One case of a saved quantity change; sign 1 is a sale and -1 a return.
struct ModifySaveCase {
    const char* name;
    int sign;
    int before, after;
    int correction;  // the first correction line; the second is its negative
};

void PrintTo(const ModifySaveCase& c, std::ostream* os) { *os << c.name; }

class ModifySave : public SaleFixture, public ::testing::WithParamInterface<ModifySaveCase> {};

// After the change, row 0 is the reduced line and rows 1 and 2 are a correction pair flagged
// ModifyYN, with Order 2, the next sequence after the entry's Order 1. Sale: 3 to 1 gives -2 and
// +2, and the due falls by 2 × 9,000. Return: -3 to -1 gives +2 and -2, and the due rises by
// 18,000.
TEST_P(ModifySave, ReducesTheLineAndRecordsTheDifference)
{
    const ModifySaveCase& c = GetParam();
    store.SetUpjangData(0, 13, "Y");
    if (c.sign < 0) startReturnBill();
    enter("1001", c.before);
    const Currency dueBefore = bill.Totals().due;
    EXPECT_EQ(recount(0, c.after), TAddResult::Corrected);
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(line(0).SaleCount, Currency(c.after * c.sign));
    EXPECT_FALSE(line(0).ModifyYN);
    EXPECT_EQ(line(1).SaleCount, Currency(c.correction));
    EXPECT_EQ(line(2).SaleCount, Currency(-c.correction));
    for (int row : {1, 2}) {
        EXPECT_TRUE(line(row).ModifyYN);
        EXPECT_EQ(line(row).Order, 2);
        // Each correction row's amount is its count times 9,000, so the pair cancels and the
        // change in due comes from row 0 alone.
        EXPECT_EQ(line(row).SaleAmt, line(row).SaleCount * Currency(9000));
    }
    EXPECT_EQ(bill.Totals().due, dueBefore - Currency((c.before - c.after) * c.sign * 9000));
}

INSTANTIATE_TEST_SUITE_P(Cases, ModifySave, ::testing::Values(
    ModifySaveCase{"Sale", 1, 3, 1, -2},
    // A return line of -3 changed to 1 becomes -1: the refund shrinks.
    ModifySaveCase{"Return", -1, 3, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModifyMode, ClosedAndFinishedLinesAreNotModified)
{
    enter("1001");
    enter("1002");
    // Ending the sale marks every line ModifyYN and shows the end-of-sale text; touching a line
    // then does not enter modify mode.
    bill.EndSale();
    EXPECT_EQ(bill.screen.menuNameText, kEndOfSaleText);
    EXPECT_TRUE(line(0).ModifyYN && line(1).ModifyYN);
    bill.Lines().TouchRow(0);
    EXPECT_FALSE(bill.entry.modifyMode);
    bill.StartSale();  // the next command clears the finished bill
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(bill.IsFinished());
}

TEST_F(ModifyMode, SkiLinesWithAGuestTypeAreLockedOutsideEventMode)
{
    // At a ski outlet a line with guest type 100 cannot be touched into modify mode, but one with
    // the ski-package guest type can.
    context.gbSki = true;
    enter("1001");
    bill.Lines().Line(0).GuestType = "100";
    bill.Lines().TouchRow(0);
    EXPECT_FALSE(bill.entry.modifyMode);
    bill.Lines().Line(0).GuestType = context.gsGuestTypeSkiPackage;
    bill.Lines().TouchRow(0);
    EXPECT_TRUE(bill.entry.modifyMode);
}

using Delete = SaleFixture;

// Removing the last line of a return bill puts the sign, the sale kind, the guest count, event
// mode and the locker number back to their defaults.
TEST_F(Delete, DeletingTheLastLineClearsTheBillContext)
{
    startReturnBill();
    context.giKoreanCount = 2;
    context.gbEventMode = true;
    context.gsLockerNo = "L12";
    enter("1001");
    bill.DeleteCurrentLine();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(context.giSign, 1);
    EXPECT_EQ(context.giSaleGubun, 0);
    EXPECT_EQ(context.giKoreanCount, 0);
    EXPECT_FALSE(context.gbEventMode);
    EXPECT_EQ(context.gsLockerNo, "");
}

TEST_F(Delete, StoredTableLinesAreRememberedWithoutAmounts)
{
    enter("1001", 2);
    enter("1002");
    bill.Lines().Line(0).OldSaleCount = 2;
    bill.Lines().Line(0).DCAmt = Currency(-900);
    bill.Lines().TouchRow(0);
    bill.DeleteCurrentLine();
    ASSERT_EQ(bill.table.llDeleteList.size(), 1u);
    // The remembered copy keeps the code and the stored count, but its sale count and discount are
    // zeroed. The bill keeps only 1002 at 11,000.
    const TSaleList& kept = bill.table.llDeleteList[0];
    EXPECT_EQ(kept.MenuCode, "1001");
    EXPECT_EQ(kept.OldSaleCount, 2);
    EXPECT_EQ(kept.SaleCount, Currency(0));
    EXPECT_EQ(kept.DCAmt, Currency(0));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(bill.Totals().due, Currency(11000));
}

TEST_F(Delete, NothingSelectedIsANoOp)
{
    bill.DeleteCurrentLine();
    EXPECT_EQ(count(), 0);
}

// Hotel restaurants hold prices net of service charge and VAT.
struct HotelCase {
    const char* name;
    bool noSvc, noVat;
    const char* taxCode;
    // The expected amount due for one unit of 10,000 net.
    int due;
};

void PrintTo(const HotelCase& c, std::ostream* os) { *os << c.name; }

class HotelTotals : public SaleFixture, public ::testing::WithParamInterface<HotelCase> {};

// ipgumMode NoSvcNoVat lets IpgumOpen drop the service charge and IpgumClose drop VAT. Tax code 1
// adds 10 % VAT: 11,000. Code 4 adds a 10 % service charge and then VAT: 10,000 × 1.1 × 1.1 =
// 12,100. Code 2 adds nothing: 10,000.
TEST_P(HotelTotals, GrossFromNet)
{
    const HotelCase& c = GetParam();
    context.gbVessa = true;
    addGoods("3101", "7001", "스테이크", "10000", c.taxCode);
    bill.screen.commands.ipgumMode = TIpgumMode::NoSvcNoVat;
    bill.screen.commands[TSaleCommand::IpgumOpen].down = c.noSvc;
    bill.screen.commands[TSaleCommand::IpgumClose].down = c.noVat;
    enter("7001");
    EXPECT_EQ(bill.Totals().due, Currency(c.due));
}

INSTANTIATE_TEST_SUITE_P(Cases, HotelTotals, ::testing::Values(
    HotelCase{"Taxable", false, false, "1", 11000},
    HotelCase{"ServiceCharge", false, false, "4", 12100},
    HotelCase{"ServiceChargeNoVat", false, true, "4", 11000},
    HotelCase{"TaxableNoVat", false, true, "1", 10000},
    HotelCase{"ServiceChargeNoSvc", true, false, "4", 11000},
    HotelCase{"TaxableNoSvc", true, false, "1", 11000},
    HotelCase{"BothDown", true, true, "4", 10000},
    HotelCase{"DutyFree", false, false, "2", 10000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaleFixture, HotelCorrectionAmountIsAddedPerUnit)
{
    context.gbVessa = true;
    addGoods("3101", "7002", "와인", "9091", "1");  // 9091 net -> 10000.1 gross -> 10000
    // AddSaleList is called directly; the result is the same as enter("7002", 3).
    bill.entry.menuCode = "7002";
    bill.entry.saleCount = Currency(3);
    bill.AddSaleList(0, std::nullopt);
    EXPECT_EQ(bill.Totals().due, Currency(30000));
    bill.Lines().Line(0).CorrectAmt = 1;  // the open-price screen's rounding correction
    // CalcSaleList adds the correction once per unit: 3 × 10,000 + 3 × 1 = 30,003.
    bill.CalcSaleList(true);
    EXPECT_EQ(bill.Totals().due, Currency(30003));
    EXPECT_EQ(bill.CalcSaleAmt("1", Currency(9091)), Currency(10000));
    context.gbVessa = false;
    // Without gbVessa, CalcSaleAmt returns the stored price unchanged.
    EXPECT_EQ(bill.CalcSaleAmt("4", Currency(9091)), Currency(9091));
}

// A discount at the hotel restaurants is taken from the net amount; the
// screen's total is what the guest would pay without it, so total less
// discount is the amount due, here and elsewhere.
TEST_F(SaleFixture, TotalLessDiscountIsTheAmountDue)
{
    // Two units are 99,000 net, or 2 × 59,895 = 119,790 gross at a hotel. The hotel discount comes
    // off the net, so 79,200 × 1.21 = 95,832 is due and 23,958 is shown as the discount. Elsewhere
    // the figures are 99,000 − 19,800 = 79,200.
    for (const bool hotel : {true, false}) {
        SCOPED_TRACE(hotel);
        context.gbVessa = hotel;
        bill.ClearBill();
        addGoods("3101", "7003", "뷔페", "49500", "4");  // 49,500 net -> 59,895 with service charge and VAT
        bill.entry.menuCode = "7003";
        bill.entry.saleCount = Currency(2);
        bill.AddSaleList(0, std::nullopt);
        TSaleList& line = bill.Lines().Line(0);
        line.DCAmt = Currency(19800);  // 20 %
        // SaleAmt is lowered by hand, and CalcSaleList then rebuilds the totals from the lines.
        line.SaleAmt -= line.DCAmt;
        bill.CalcSaleList(true);
        const TBillTotals& t = bill.Totals();
        EXPECT_EQ(t.total, Currency(hotel ? 119790 : 99000));
        EXPECT_EQ(t.due, Currency(hotel ? 95832 : 79200));
        EXPECT_EQ(t.total - t.discountShown, t.due);
        EXPECT_EQ(t.discount, Currency(19800));  // the lines' own, as the receipt prints it
    }
}

TEST_F(SaleFixture, TenderedAmountAndChange)
{
    enter("1001");
    enter("1002");
    // The tendered amount is pre-filled with the 20,000 due, leaving no change; tendering 50,000
    // leaves 30,000.
    bill.TenderedEntered();
    EXPECT_EQ(bill.Totals().tendered, Currency(20000));
    EXPECT_EQ(bill.Totals().change, Currency(0));
    bill.SetTendered(Currency(50000));
    EXPECT_EQ(bill.Totals().change, Currency(30000));

    bill.ClearBill();
    startReturnBill();
    enter("1001");
    bill.TenderedEntered();  // pre-filled without sign
    EXPECT_EQ(bill.Totals().tendered, Currency(9000));
    EXPECT_EQ(bill.Totals().change, Currency(0));
}

TEST_F(SaleFixture, ClearBillResetsScreenStateAndReadsTheNextBillNumber)
{
    // The outlet flag makes ClearBill press the group-ticket command again.
    store.SetUpjangData(0, 8, "Y");  // one ticket per group at this outlet
    enter("1001");
    bill.screen.daesoDown = true;
    bill.screen.commands[TSaleCommand::DC].down = true;
    bill.glKeyInData.push_back("M1");
    // ClearBill reads the next bill number once per call.
    const int reads = hooks.billNumberReads;
    bill.ClearBill();
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(bill.screen.daesoDown);
    EXPECT_FALSE(bill.screen.commands[TSaleCommand::DC].down);
    EXPECT_TRUE(bill.screen.commands.GroupTicketDown());
    EXPECT_EQ(bill.screen.commands.Caption(TSaleCommand::GroupPrint, false), "통합발권");
    EXPECT_TRUE(bill.glKeyInData.empty());
    EXPECT_EQ(hooks.billNumberReads, reads + 1);
    EXPECT_EQ(bill.Totals().due, Currency(0));

    bill.screen.commands.groupPrintMode = TGroupPrintMode::UnitPrice;  // the unit-price toggle is left alone
    bill.screen.commands[TSaleCommand::GroupPrint].down = true;
    bill.ClearBill();
    // A unit-price GroupPrint that is down stays down through ClearBill.
    EXPECT_TRUE(bill.screen.commands.UnitPriceDown());
}

TEST_F(SaleFixture, DiscountEngineRunsExceptAtSkiOutlets)
{
    enter("1001");
    // Each entry runs the discount engine at least once, but at a ski outlet it is not run at all.
    const int runs = hooks.discountRuns;
    EXPECT_GT(runs, 0);
    context.gbSki = true;
    enter("1002");
    EXPECT_EQ(hooks.discountRuns, runs);
}

}  // namespace
}  // namespace pos::test
