// The rows that store a bill, computed by hand from real bills: the tax
// split of a row, the values of sale, transfer and cash rows, guest counts,
// the pre-sale link, and the same bills as off-line queue values.

#include "SaleFixture.h"

#include "sales/OpenPrice.h"
#include "sales/recording/SaleRows.h"
#include "sales/recording/SaleTax.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// One row of the tax-split table: the tax code and gross sale amount in, the two "no" flags, then
// the five parts the split must produce.
struct SplitCase {
    const char* name;
    const char* taxCode;
    std::int64_t sale;
    bool noSvc, noVat;
    // Expected parts in won; across the table they always add up to the sale amount.
    std::int64_t net, vat, excise, eduTax, service;
};

class TaxSplit : public ::testing::TestWithParam<SplitCase> {};

// Checks each part on its own and then their sum, so a split that rounds a part away from the sale
// fails even if every other part matches.
TEST_P(TaxSplit, AddsUpToTheSale)
{
    const SplitCase& c = GetParam();
    // A default context, so the split here uses no outlet or hotel setting.
    const TTerminalContext ctx;
    const TTaxSplit t = SplitSaleTax(ctx, c.taxCode, Currency(c.sale), c.noSvc, c.noVat);
    EXPECT_EQ(t.net, Currency(c.net));
    EXPECT_EQ(t.vat, Currency(c.vat));
    EXPECT_EQ(t.excise, Currency(c.excise));
    EXPECT_EQ(t.eduTax, Currency(c.eduTax));
    EXPECT_EQ(t.service, Currency(c.service));
    // Whatever rounding the split does, the parts must account for every won of the gross.
    EXPECT_EQ(t.net + t.vat + t.excise + t.eduTax + t.service, Currency(c.sale));
}

// Worked cases: 1,000 taxable gives 909 net and 91 VAT; 28,000 gives 25,455 net and 2,545 VAT.
// Entertainment: 10,000 net, 1,000 excise, 300 education tax, and VAT 1,130 on the 11,300
// subtotal. Service: 10,000 net, 1,000 service, and VAT 1,100 on 11,000. Each flag set drops its
// part.
INSTANTIATE_TEST_SUITE_P(Rows, TaxSplit, ::testing::Values(
    SplitCase{"Taxable", "1", 11000, false, false, 10000, 1000, 0, 0, 0},
    SplitCase{"TaxableSmall", "1", 1000, false, false, 909, 91, 0, 0, 0},
    SplitCase{"TaxableHalf", "1", 28000, false, false, 25455, 2545, 0, 0, 0},
    SplitCase{"Return", "1", -22000, false, false, -20000, -2000, 0, 0, 0},
    SplitCase{"DutyFree", "2", 5000, false, false, 5000, 0, 0, 0, 0},
    SplitCase{"Entertainment", "5", 12430, false, false, 10000, 1130, 1000, 300, 0},
    SplitCase{"ServiceNeither", "4", 12100, false, false, 10000, 1100, 0, 0, 1000},
    SplitCase{"ServiceNoVat", "4", 11000, false, true, 10000, 0, 0, 0, 1000},
    SplitCase{"ServiceNoSvc", "4", 11000, true, false, 10000, 1000, 0, 0, 0},
    SplitCase{"ServiceBoth", "4", 10000, true, true, 10000, 0, 0, 0, 0},
    SplitCase{"TaxableNoVat", "1", 10000, false, true, 10000, 0, 0, 0, 0}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Sets the date, bill number, cashier and IP that every stored row carries, so the expected
// parameter lists below can be written out in full.
class SaleRows : public SaleFixture {
protected:
    SaleRows()
    {
        context.gsToday = "20261209";
        context.gsBillNo = "0017";
        context.giBillNo = 17;
        context.gsCashier = "1001";
        context.gsIP = "10.0.0.7";
    }
    // Builds only the sale rows. aOffLine chooses the rows meant for the off-line queue.
    TSaleRows rows(bool aOffLine = false) const { return TSaleRowsBuilder(context, store, bill).SaleRows({aOffLine, false}); }
};

TEST_F(SaleRows, ALineBecomesOneRowWithEveryValueInPlace)
{
    enter("1002", 2);  // 비빔밥 2 x 11,000
    const TSaleRows r = rows();
    // Two of one goods on one line stay one row with a count of 2, not one row per unit.
    ASSERT_EQ(r.rows.size(), 1u);
    const TStoredRow& row = r.rows[0];
    EXPECT_EQ(row.key, "IAI010-SaveSaleData");
    EXPECT_EQ(row.queue, TOffLineQueue::Sale);
    // The row's parameter count is fixed. Index 4 is the row's sequence, 15 the gross, 16 the net,
    // 17 the VAT, 27 and 28 the two guest counts, and the last two the cashier and IP.
    ASSERT_EQ(row.params.size(), 51u);
    const std::vector<std::string> expected{
        "20261209", "3101", "01", "0017", "1", "Y", "1002", "1", "1", "Y", "1", "11000", "2", "0", "0", "22000",
        "20000", "2000", "0", "0", "0", "0", "0", "0", "0", "0", "0",
        "2", "0",  // a restaurant counts its guests by the quantity
        "", "0", "", "", "", "", "", "N", "N", "", "", "0", "", "", "", "", "", "", "", "", "1001", "10.0.0.7"};
    EXPECT_EQ(row.params, expected);
    EXPECT_EQ(r.total, Currency(22000));
    // The next sequence number is one past the last row written, so rows added later continue the
    // numbering.
    EXPECT_EQ(r.nextSeq, 2);
}

TEST_F(SaleRows, LinesOfNothingWriteNothingAndTheOthersAreNumberedOnwards)
{
    enter("1001");
    enter("1002");
    // Setting the count to zero, not removing the line, checks that the builder itself skips lines
    // worth nothing.
    bill.Lines().Line(0).SaleCount = Currency();  // a line brought down to 0
    const TSaleRows r = rows();
    ASSERT_EQ(r.rows.size(), 1u);
    // The 1002 line is numbered 1, not 2: the sequence counts only the rows actually written.
    EXPECT_EQ(r.rows[0].params[4], "1");
    EXPECT_EQ(r.rows[0].params[6], "1002");
}

TEST_F(SaleRows, AReturnStoresEverythingNegative)
{
    startReturnBill();
    enter("1002", 2);
    const TStoredRow row = rows().rows.at(0);
    // The count, gross, net, VAT and guest count all change sign; the split of -22,000 matches the
    // Return case above.
    EXPECT_EQ(row.params[12], "-2");
    EXPECT_EQ(row.params[15], "-22000");
    EXPECT_EQ(row.params[16], "-20000");
    EXPECT_EQ(row.params[17], "-2000");
    EXPECT_EQ(row.params[27], "-2");
}

TEST_F(SaleRows, AHotelLineStoresItsGrossSplitIntoServiceAndVat)
{
    // At the hotel, a code-4 line priced 10,000 net is stored grossed up: 10,000 + 1,000 service +
    // 1,100 VAT = 12,100.
    context.gbVessa = true;
    addGoods("3101", "7001", "스테이크", "10000", "4");  // net price, service charge on top
    enter("7001");
    const TSaleRows r = rows();
    const TStoredRow& row = r.rows.at(0);
    EXPECT_EQ(row.params[11], "12100");  // unit, gross
    EXPECT_EQ(row.params[15], "12100");
    EXPECT_EQ(row.params[16], "10000");
    EXPECT_EQ(row.params[17], "1100");
    EXPECT_EQ(row.params[24], "1000");
    EXPECT_EQ(row.params[45], "N");  // "No SVC" up
    EXPECT_EQ(row.params[46], "N");  // "No VAT" up
    // The rows' total must equal what the bill asks the guest to pay, even after the gross-up.
    EXPECT_EQ(r.total, bill.Totals().due);
}

TEST_F(SaleRows, EnteredGuestCountsGoOnTheFirstRowOnly)
{
    // Guest counts typed for the bill are stored once, on the first row, so summing the rows
    // counts each guest once.
    context.giKoreanCount = 3;
    context.giForeignCount = 1;
    enter("1001");
    enter("1002");
    const TSaleRows r = rows();
    EXPECT_EQ(r.rows[0].params[27], "3");
    EXPECT_EQ(r.rows[0].params[28], "1");
    EXPECT_EQ(r.rows[1].params[27], "0");
    EXPECT_EQ(r.rows[1].params[28], "0");
}

TEST_F(SaleRows, ATicketOutletCountsOneGuestPerRunOfOutletLines)
{
    store.SetUpjangData(0, UpjangItem::UpjangType, "50");
    store.SetUpjangData(0, UpjangItem::TicketPrtYN, "Y");
    addGoods("3101", "5101", "대여", "1000");
    addGoods("3102", "5201", "보관", "1000");
    for (const char* code : {"5101", "5101", "5201", "5101"}) {
        // The second character of the goods code picks the outlet: 5101 belongs to 3101 and 5201
        // to 3102.
        bill.entry.upjangCode = code[1] == '1' ? "3101" : "3102";
        context.gsUpjangCode = bill.entry.upjangCode;
        enter(code);
        // Without ModifyYN the two consecutive 5101 entries would merge and the bill would have
        // three lines.
        bill.Lines().Line(bill.Lines().GetCount() - 1).ModifyYN = true;  // no merging: four lines
        bill.Lines().Line(bill.Lines().GetCount() - 1).TicketType = context.gsTicketPrtYNNone;
    }
    ASSERT_EQ(count(), 4);
    std::vector<std::string> korean;
    for (const TStoredRow& row : rows().rows) korean.push_back(row.params[27]);
    EXPECT_EQ(korean, (std::vector<std::string>{"1", "0", "1", "1"}));
}

TEST_F(SaleRows, ASkiTicketOutletStoresARowPerUnitTheLastTakingTheRemainder)
{
    context.gbSki = true;
    store.SetUpjangData(0, UpjangItem::UpjangType, "50");
    store.SetUpjangData(0, UpjangItem::TicketPrtYN, "Y");
    addGoods("3101", "5101", "리프트", "10001");
    enter("5101", 3);
    // 10,001 off three units is 3,333.67 a unit. Each share is truncated to 3,333, so the last
    // takes 10,001 - 6,666 = 3,335. The sales are 6,667, 6,667 and 6,668, which add up to 20,002.
    bill.Lines().Line(0).DCAmt = Currency(10001);  // a third off, to the won: 3,333.67 a unit
    bill.Lines().Line(0).SaleAmt = Currency(20002);
    bill.Lines().Line(0).DCRate = 33;
    context.giKoreanCount = 1;
    context.giForeignCount = 2;
    // The guest counts are spread over the unit rows in both builds: the two foreign guests go on
    // the first two rows and the Korean guest on the last.
    for (bool offLine : {false, true}) {  // built twice (on line, then for the queue): the same guests
        const TSaleRows r = rows(offLine);
        ASSERT_EQ(r.rows.size(), 3u);
        std::vector<std::string> seq, counts, discounts, sales, guests;
        Currency vatAndNet;
        for (const TStoredRow& row : r.rows) {
            seq.push_back(row.params[4]);
            counts.push_back(row.params[12]);
            discounts.push_back(row.params[14]);
            sales.push_back(row.params[15]);
            guests.push_back(row.params[27] + "/" + row.params[28]);
            vatAndNet += Currency::fromText(row.params[16]) + Currency::fromText(row.params[17]);
        }
        EXPECT_EQ(seq, (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(counts, (std::vector<std::string>{"1", "1", "1"}));
        EXPECT_EQ(discounts, (std::vector<std::string>{"3333", "3333", "3335"}));
        EXPECT_EQ(sales, (std::vector<std::string>{"6667", "6667", "6668"}));
        EXPECT_EQ(guests, (std::vector<std::string>{"0/1", "0/1", "1/0"}));
        EXPECT_EQ(vatAndNet, Currency(20002));
        EXPECT_EQ(r.total, Currency(20002));
        ASSERT_EQ(r.lines.size(), 1u);
    }
    // Building the rows leaves the context's guest counts as they were, which is why the second
    // build sees the same guests.
    EXPECT_EQ(context.giForeignCount, 2);

    // A return: every share negative, toward zero, the last the remainder.
    EXPECT_EQ(UnitShares(Currency(-10001), 3),
              (std::vector<TUnitShare>{Currency(-3333), Currency(-3333), Currency(-3335)}));
}

TEST_F(SaleRows, OtherOutletsGetTheirSharesMovedToThem)
{
    // The two lines carry different outlets, so the bill holds 7,000 owed to another outlet.
    enter("1001");  // 9,000 for the own outlet
    context.gsUpjangCode = "3102";
    enter("2001");  // 7,000 for the bar
    // The lookup gives the POS number for an outlet. Only 3102 gets one here, which becomes the
    // POS of the bar's row.
    const TBillRows t = TSaleRowsBuilder(context, store, bill).TransferRows([](const std::string& aUpjang) {
        return aUpjang == "3102" ? std::string("11") : std::string();
    });
    // The transfer is a pair of rows: +7,000 under the bar's outlet and POS, and -7,000 under the
    // own outlet and POS, so the two net to zero.
    ASSERT_EQ(t.size(), 2u);
    const std::vector<std::string> toBar{"20261209", "3102", "11", "0017", "Y", "000", "1", "7000",
                                         "", "", "", "", "", "", "", "", "", "", "1001", "10.0.0.7"};
    const std::vector<std::string> fromOwn{"20261209", "3101", "01", "0017", "Y", "000", "1", "-7000",
                                           "", "", "", "", "", "", "", "", "", "", "1001", "10.0.0.7"};
    EXPECT_EQ(t[0].params, toBar);
    EXPECT_EQ(t[1].params, fromOwn);
}

// At the hotel restaurants a price typed gross on the open-price dialog is
// sold as its net price with a correction that keeps the guest's amount at
// what was typed; the bar's share moved to it is what its row stores.
TEST_F(SaleRows, AHotelTransferMovesWhatTheOtherOutletsRowStored)
{
    context.gbVessa = true;
    addGoods("3102", "2002", "와인", "0", "4");  // service charge and VAT on top of the net price
    enter("1002");
    context.gsUpjangCode = bill.entry.upjangCode = "3102";
    // 36,003 is typed gross. The net price grosses up one won too high, so a nonzero correction is
    // needed to keep the typed amount.
    const TOpenPriceResult typed = ConfirmOpenPrice(Currency(36003), false, {true, "4"});
    ASSERT_NE(typed.correctAmt, 0);  // 29,755 grosses up to 36,004
    bill.entry.menuCode = "2002";
    bill.entry.saleCount = Currency(3);
    ASSERT_EQ(bill.AddSaleList(typed.correctAmt, typed.salePrice), TAddResult::Added);

    const TSaleRowsBuilder builder(context, store, bill);
    Currency barRows;
    for (const TStoredRow& row : builder.SaleRows({false, false}).rows)
        if (row.params[1] == "3102") barRows += Currency::fromText(row.params[15]);
    // Three units stored at the typed 36,003 each: 108,009 on the bar's rows.
    EXPECT_EQ(barRows, Currency(3 * 36003));
    const TBillRows t = builder.TransferRows([](const std::string&) { return std::string("11"); });
    ASSERT_EQ(t.size(), 2u);
    // The transfer moves exactly what the bar's rows stored, not a value worked out again from the
    // net price.
    EXPECT_EQ(Currency::fromText(t[0].params[7]), barRows);
    EXPECT_EQ(Currency::fromText(t[1].params[7]), -barRows);
}

TEST_F(SaleRows, QuickCashOf50000For43000StoresTheTenderAndTheChange)
{
    addGoods("3101", "1003", "정식", "43000");
    enter("1003");
    bill.SetTendered(Currency(50000));
    // The tendered amount and the change go in as separate inputs; the change is taken from the
    // bill's totals.
    const TBillRows cash = TSaleRowsBuilder(context, store, bill).QuickCashRows(false, Currency(50000), bill.Totals().change);
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0].params, (std::vector<std::string>{"20261209", "3101", "01", "0017", "Y", "110", "1", "50000",
                                                       "", "", "", "", "", "", "", "", "", "", "1001", "10.0.0.7"}));
    // The change row differs from the tender row in field 6, and its amount is negative: 50,000 -
    // 7,000 = 43,000, the due.
    EXPECT_EQ(cash[1].params[6], "0");
    EXPECT_EQ(cash[1].params[7], "-7000");
    EXPECT_EQ(Currency::fromText(cash[0].params[7]) + Currency::fromText(cash[1].params[7]), bill.Totals().due);
}

TEST_F(SaleRows, AZeroBillStoresItsRowsAndOneCashRowOfNothing)
{
    addGoods("3101", "1009", "서비스", "0");
    enter("1009");
    const TSaleRows r = rows();
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].params[15], "0");
    // Even with nothing tendered and nothing due, exactly one cash row is written, with amount 0.
    const TBillRows cash = TSaleRowsBuilder(context, store, bill).QuickCashRows(false, Currency(), Currency());
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0].params[7], "0");
}

TEST_F(SaleRows, APreSaleStoresUnderItsDayAndLinksToToday)
{
    context.gbPreSale = true;
    context.gsSaleDate = "20261215";
    context.gsPreBillNo = "0003";
    enter("1001");
    const TSaleRows r = rows();
    // A pre-sale adds a second row that links today's bill to the pre-sale.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].params[0], "20261215");
    EXPECT_EQ(r.rows[0].params[3], "0003");
    // The pre-sale rows carry the pre-sale cashier, while the link row keeps the terminal's
    // cashier.
    EXPECT_EQ(r.rows[0].params[49], context.gsCashierPreSale);
    const TStoredRow& link = r.rows[1];
    EXPECT_EQ(link.params[0], "20261209");
    EXPECT_EQ(link.params[3], "0017");
    // The link row has sequence 0, an all-zero goods code and outlet field 00, so it adds no sale
    // of its own. Its remark names the pre-sale day and bill.
    EXPECT_EQ(link.params[4], "0");
    EXPECT_EQ(link.params[6], "00000000");
    EXPECT_EQ(link.params[29], "00");
    EXPECT_EQ(link.params[47], "20261215-0003에서 판매");
    EXPECT_EQ(link.params[49], "1001");

    // The money rows come in a pair: kind 002 takes 9,000 off today's bill, and kind 001 books it
    // under the pre-sale day and bill. Each references the other's date and bill.
    const TBillRows presale = TSaleRowsBuilder(context, store, bill).PreSaleRows(Currency(9000));
    ASSERT_EQ(presale.size(), 2u);
    EXPECT_EQ(presale[0].params[5], "002");
    EXPECT_EQ(presale[0].params[7], "-9000");
    EXPECT_EQ(presale[0].params[17], "20261215-0003");
    EXPECT_EQ(presale[1].params[0], "20261215");
    EXPECT_EQ(presale[1].params[3], "0003");
    EXPECT_EQ(presale[1].params[5], "001");
    EXPECT_EQ(presale[1].params[17], "20261209-0017");
}

TEST_F(SaleRows, OffLineTheSameRowsAreQueueValuesRemarkedOffLine)
{
    enter("1002");
    const TStoredRow row = rows(true).rows.at(0);
    // Off-line rows carry "Off Line" in the remark field that otherwise holds the pre-sale link or
    // the event name.
    EXPECT_EQ(row.params[47], "Off Line");
    // Turning a row into queue values adds one value before the IP: the 51 sale parameters become
    // 52, and the 20 cash parameters become 21.
    const std::vector<std::string> queued = QueueValues(row);
    ASSERT_EQ(queued.size(), 52u);
    EXPECT_EQ(queued[50], "{-}");
    EXPECT_EQ(queued[51], "10.0.0.7");
    const TBillRows cash = TSaleRowsBuilder(context, store, bill).QuickCashRows(true, Currency(11000), Currency());
    EXPECT_EQ(cash.at(0).params[17], "Off Line");
    EXPECT_EQ(QueueValues(cash.at(0)).size(), 21u);
}

TEST_F(SaleRows, AGroupDiscountAddsAnEventRowAfterEachSaleRow)
{
    // Event mode puts the event name in the sale row's remark field and the event number in field
    // 33.
    context.gbEventMode = true;
    context.gsEventNo = "E100";
    context.gsEventName = "가을 연회";
    context.gsEventMemberNo = "G7";
    enter("1001");
    const TSaleRows r = rows(true);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].params[47], "가을 연회");
    EXPECT_EQ(r.rows[0].params[33], "E100");
    const TStoredRow& event = r.rows[1];
    // The event row has its own key, its own queue and 31 parameters. Like the others, it gains
    // one value when queued.
    EXPECT_EQ(event.key, "IAI010-SaveSaleData-Event");
    EXPECT_EQ(event.queue, TOffLineQueue::SaleEvent);
    ASSERT_EQ(event.params.size(), 31u);
    EXPECT_EQ(event.params[0], "E100");
    EXPECT_EQ(event.params[5], "1");
    EXPECT_EQ(QueueValues(event).size(), 32u);
}

}  // namespace
}  // namespace pos::test
