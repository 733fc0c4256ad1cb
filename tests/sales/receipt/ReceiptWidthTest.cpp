// No line of a receipt, slip, order bill or kitchen slip runs past the 42
// columns of the paper, whatever the amount: every line format that prints
// an amount, over amounts at the edges of their columns, on sales and on
// returns. Each amount prints whole, with a blank between it and what stands
// before it.

#include "ReceiptFixture.h"

#include "payment/PayLines.h"
#include "sales/receipt/CashReceiptBlock.h"
#include "sales/receipt/OrderBill.h"
#include "sales/receipt/PayReceipt.h"
#include "sales/receipt/PaySlips.h"
#include "sales/receipt/QuickCashReceipt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pos::test {
namespace {

using enum TPrinterType;
using Lines = std::vector<std::string>;

// Amounts at the edges of the columns: 9, 10, 11 and more characters once
// formatted, positive and negative, up to the largest bill stored and the
// largest amount the tendered field takes (a mistyped cash amount's change).
const std::int64_t kEdges[] = {
    9'999'999,  10'000'000,  99'999'999,  100'000'000,  999'999'999,  1'000'000'000,  2'000'000'000,
    9'999'999'999, -999'999,   -1'000'000,  -9'999'999,  -10'000'000,  -99'999'999, -100'000'000,
    -2'000'000'000, -9'999'999'999,
};

// A line that is within the paper and shows aAmount whole after a blank.
void ExpectWholeAmount(const std::string& aLine, const std::string& aAmount, const std::string& aWhat)
{
    SCOPED_TRACE(aWhat + " " + aAmount);
    ExpectReceiptWidth(aLine);
    EXPECT_NE(aLine.find(" " + aAmount), std::string::npos) << "'" << aLine << "'";
}

TEST(ReceiptWidth, EveryAmountLineStaysOnThePaper)
{
    for (const std::int64_t edge : kEdges) {
        const Currency amount(edge);
        const std::string text = Amount(amount);
        // The unit in an item line of one, the amount as count x unit.
        ExpectWholeAmount(ItemLine("*", "특선한우등심스테이크", Currency(1), amount), text, "item unit");
        ExpectWholeAmount(ItemLine("", "(C)한우등심", Currency(edge < 0 ? -10 : 10), Currency(edge / 10).abs()),
                          Amount(Currency(edge / 10 * 10)), "item amount");
        ExpectWholeAmount(ItemLine("", "생맥주", Currency(1000), Currency(edge / 1000)),
                          Amount(Currency(edge / 1000 * 1000)), "item of a thousand");
        ExpectWholeAmount(TenderLine("신용카드", "9410-12**-****-5678", amount), text, "tender");
        ExpectWholeAmount(TenderLine("객실후불사용", "01203 김투숙객이름(M0001)", amount), text, "tender, long detail");
        ExpectWholeAmount(LabelLine(label::kVat, text), text, "tax block");
        ExpectWholeAmount(EnglishLabelLine(label::english::kNet, text), text, "English tax block");
        ExpectWholeAmount(EnlargedTotalLine(label::kTotal, amount), text, "total");
        ExpectWholeAmount(EnlargedTotalLine(label::kReceived, amount), text, "received");
        ExpectWholeAmount(TicketTotalLine(label::kTotal, amount), text, "total on a ticket");
    }
}

TEST(ReceiptWidth, ItemLinesOfOrdinaryAmountsKeepTheirColumns)
{
    EXPECT_EQ(ItemLine("*", "생수", Currency(1), Currency(9'999'999)), "*생수                1 9,999,999 9,999,999");
    EXPECT_EQ(ItemLine("", "한우등심", Currency(2), Currency(125'000)), " 한우등심            2   125,000   250,000");
    // An amount that fills its column is set off from the count by a blank
    // taken from the name's padding; a longer one by more.
    EXPECT_EQ(ItemLine("", "한우등심", Currency(1), Currency(10'000'000)),
              " 한우등심          1 10,000,000 10,000,000");
    EXPECT_EQ(ItemLine("", "특선한우등심스테이크", Currency(1), Currency(100'000'000)),
              " 특선한우등심    1 100,000,000 100,000,000");
    EXPECT_EQ(TenderLine("현금", "", Currency(-10'000'000)), "현금                           -10,000,000");
}

// A name or a tender detail wider than its column is never cut: it goes on,
// broken between words, under its column, the figures on its first line.
TEST(ReceiptWidth, LongNamesAndDetailsGoOnUnderTheirColumn)
{
    EXPECT_EQ(ItemLines("", "한우 불고기 정식 세트", Currency(2), Currency(18'000)),
              (Lines{" 한우 불고기         2    18,000    36,000", " 정식 세트"}));
    EXPECT_EQ(ItemLines("*", "생수", Currency(1), Currency(1'000)), (Lines{ItemLine("*", "생수", Currency(1), Currency(1'000))}));
    EXPECT_EQ(TenderLines("회원", "01203 한서윤(1071234500) 외 1명", Currency(5'000)),
              (Lines{"회원      01203                      5,000", "          한서윤(1071234500) 외",
                     "          1명"}));
    for (const std::int64_t edge : kEdges)
        for (const std::string& line : ItemLines("", "특선 한우 등심 스테이크 코스 요리", Currency(1), Currency(edge)))
            ExpectReceiptWidth(line);
}

TEST(ReceiptWidth, SlipsAndCashReceiptsStayOnThePaper)
{
    for (const std::int64_t edge : kEdges) {
        const Currency amount(edge);
        const std::string text = Amount(amount);
        const TPayCardList card = CardOf(amount);
        for (const bool noVat : {false, true}) {
            const Lines slip = CardSlipLines(card, TSlipCopy::Company, {edge > 0, false, noVat}, "헤더", "스키하우스");
            const auto approved = std::find_if(slip.begin(), slip.end(), [](const std::string& aLine) {
                return aLine.find("승인금액") != std::string::npos;
            });
            ASSERT_NE(approved, slip.end());
            ExpectWholeAmount(*approved, text + "원", "card slip");
            for (const std::string& line : slip) ExpectReceiptWidth(line);
            if (noVat) continue;
            // The VAT it holds is printed whole too, on its line or the next.
            const std::string vat = "(VAT " + Amount(amount - SupplyOf(amount)) + "포함)";
            const std::string both = *approved + (approved + 1 != slip.end() ? *(approved + 1) : "");
            EXPECT_NE(both.find(vat), std::string::npos) << both;
        }
        TPayCashList cash;
        cash.CardName = "휴대폰 : 010-1234-****";
        cash.AgreeNo = "87654321";
        cash.AgreeAmt = amount;
        for (const std::string& line : CashReceiptBlock(cash)) ExpectReceiptWidth(line);
    }
}

class ComposedWidth : public ReceiptFixture {};

// Whole documents with the largest amounts: the sale's receipt with its
// tender part (and the quick cash part), on a sale and on a return, and a
// table's order bill and kitchen slip.
TEST_F(ComposedWidth, DocumentsOfTheLargestAmountsStayOnThePaper)
{
    for (const std::int64_t edge : {100'000'000LL, 999'999'999LL, -10'000'000LL, -100'000'000LL}) {
        SCOPED_TRACE(edge);
        const Currency amount(edge);
        if (edge < 0) startReturnBill();
        TSaleReceipt sale = receipt(kTSP600);
        sale.AddLine(Line("특선한우등심스테이크", edge < 0 ? -1 : 1, edge < 0 ? -edge : edge), TaxableRows(amount));
        TPayReceipt pay(context, store, kTSP600, header(), amount, 0);
        const TPayCardList card = CardOf(amount);
        pay.AddCard(card);
        const TPrintPlan plan = PlanSettledBill({kTSP600, context.giSaleGubun, sale.Finish(0, amount), pay.Finish(), false});
        for (const TPrintJob& job : plan) ExpectReceiptWidth(job.text);
        ExpectReceiptWidth(QuickCashPart(context, kTSP600, amount, Currency(edge < 0 ? 0 : 1'000'000)).receiptText);
        // A mistyped cash amount: 9,999,999,999 tendered for the bill.
        const Currency tendered(9'999'999'999);
        ExpectReceiptWidth(QuickCashPart(context, kTSP600, tendered, tendered - amount.abs()).receiptText);
        TPayReceipt cash(context, store, kTSP600, header(), tendered, tendered - amount.abs());
        ExpectReceiptWidth(cash.Finish().receiptText);

        TTableBill table;
        TSaleList dish = Line("특선한우등심스테이크와계절야채", edge < 0 ? -1 : 1, edge < 0 ? -edge : edge);
        dish.KitchenPrtYN = true;
        table.lines = {dish};
        TSaleList sent = dish;
        sent.OldSaleCount = sent.SaleCount.truncWon();
        table.deleteList = {sent};
        context.giTableNo = 7;
        for (const TPrinters printers : {TPrinters{ptTSP600, ptSRP350}, TPrinters{ptTSP600, ptNone}}) {
            for (const TPrintJob& job : PrintOrderBill(context, printers, table, "193005").plan) ExpectReceiptWidth(job.text);
            for (const TPrintJob& job : PrintKitchenBill(context, printers, table, "193005").plan)
                ExpectReceiptWidth(job.text);
        }
    }
}

}  // namespace
}  // namespace pos::test
