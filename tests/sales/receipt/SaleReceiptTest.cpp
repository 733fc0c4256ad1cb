// The sale part of the receipt: golden texts written from the line formats,
// and the tax block's agreement with the stored rows.

#include "ReceiptFixture.h"

#include "core/TextHelpers.h"
#include "sales/receipt/PrintPlan.h"
#include "sales/receipt/QuickCashReceipt.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// Rules of 42 '=' and '-' characters, the full receipt width; TaxBlockOf finds the block only when
// a line equals one of these exactly.
const std::string kDouble(42, '=');
const std::string kSingle(42, '-');
// The title as a non-return bill prints it; it carries its own "\r", while kHeader does not, so
// every expected text adds "\r" after kHeader. A return bill appends its mark after "{S}" (see
// ReturnIsMarkedInTheTitle), so this constant cannot be used there.
const std::string kTitle = "{X}     스키하우스    {S}\r";
const std::string kHeader = "2024-01-05 14:30 3101-01-0012  담당:홍길동";
const std::string kColumns = " 상 품 명         수량      단가      금액";

// The lines of the tax block: after the rule that closes the item lines, up
// to the rule above the total.
std::vector<std::string> TaxBlockOf(const std::string& aText)
{
    // Only the second double rule opens the block. Everything before it, including the single rule
    // under the column heads, is skipped, and the first single rule after it ends the block. In
    // the plain cash bill the block is the two tax lines between the double rule under the items
    // and the single rule above the total. A text with fewer than two double rules gives an empty
    // block.
    const std::vector<std::string> lines = SplitLines(aText);
    std::vector<std::string> block;
    int doubles = 0;
    for (const std::string& line : lines) {
        // The increment runs only on a double rule because of the short-circuit. The rule that
        // makes the count 2 is itself dropped, and any later double rule would fall through into
        // the block.
        if (line == kDouble && ++doubles == 2) continue;
        if (doubles < 2) continue;
        if (line == kSingle) break;
        block.push_back(line);
    }
    return block;
}

using BillHeaderTest = ReceiptFixture;

TEST_F(BillHeaderTest, CounterShowsTheCashierAndATableOutletTheTable)
{
    // A six-digit time and an "HH:MM" time give the same header, so only hours and minutes reach
    // the line.
    EXPECT_EQ(BillHeaderLine(context, "143015", false), kHeader);
    EXPECT_EQ(BillHeaderLine(context, "14:30", false), kHeader);
    // A table number alone does not change the header. The outlet must also open on the
    // table-order form, which IsTableOutlet confirms next.
    context.giTableNo = 12;
    outlet().FirstFormCode = context.gsFormOrderTable;
    EXPECT_TRUE(IsTableOutlet(context, store));
    // At a table outlet the cashier label and its spacing give way to the table number in four
    // digits: 12 becomes "(T0012)".
    EXPECT_EQ(header(), "2024-01-05 14:30 3101-01-0012(T0012)홍길동");
    // A pre-sale still prints today's date and today's bill number.
    context.gbPreSale = true;
    context.gsSaleDate = "20240110";
    context.gsPreBillNo = "0003";
    EXPECT_EQ(header(), "2024-01-05 14:30 3101-01-0012(T0012)홍길동");
}

using SaleReceiptTest = ReceiptFixture;

// The whole receipt of a plain cash bill on a receipt printer: sale part,
// the quick cash part and the footer, as the plan hands it to printer 1.
TEST_F(SaleReceiptTest, PlainCashBillOnAReceiptPrinter)
{
    // Each AddLine takes the sale line and its stored row amounts. From the sums in this file, the
    // row fields run unit price, sale amount, net, VAT, two further taxes, then service charge.
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("김치찌개", 2, 8000), {8000, 16000, 14545, 1455, 0, 0, 0});
    sale.AddLine(Line("생맥주", 1, 5000), {5000, 5000, 4545, 455, 0, 0, 0});
    // Finish takes the discount and the bill total. The quick cash part receives 30,000 and gives
    // back 9,000 = 30,000 − 21,000 in change.
    TSettledBill bill{kTSP600, 0, sale.Finish(0, 21000), QuickCashPart(context, kTSP600, 30000, 9000), true};

    // The tax block is the sum of the rows: net 14,545 + 4,545 = 19,090 and VAT 1,455 + 455 =
    // 1,910, which add up to the 21,000 total. The sale part ends at the total line; received,
    // change and the cash line come from the quick cash part.
    const std::string expected = kTitle + kHeader + "\r" +
                                 kDouble + "\r" +
                                 kColumns + "\r" +
                                 kSingle + "\r" +
                                 " 김치찌개            2     8,000    16,000\r"
                                 " 생맥주              1     5,000     5,000\r" +
                                 kDouble + "\r" +
                                 "부가세 과세 물품가 :                19,090\r"
                                 "부　　　가　　  세 :                 1,910\r" +
                                 kSingle + "\r" +
                                 "{X}합　　계 :     21,000{S}\r"
                                 "{X}받은금액 :     30,000{S}\r"
                                 "{X}거스름돈 :      9,000{S}\r" +
                                 kSingle + "\r" +
                                 "현　　금                            21,000\r" +
                                 kDouble + "\r";
    // The plan holds two steps: the receipt with the two footer lines appended goes to printer 1,
    // then the drawer opens.
    const TPrintPlan plan = PlanSettledBill(bill);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].step, TPrintStep::Receipt);
    EXPECT_EQ(plan[0].printer, 1);
    EXPECT_EQ(plan[0].text, expected + "교환, 환불시 영수증을 반드시 지참하십시오.\r"
                                       "상품명 앞 * 가 있는 상품은 면세상품입니다.\r");
    EXPECT_EQ(plan[1].step, TPrintStep::OpenDrawer);
    ExpectReceiptWidth(expected);
}

TEST_F(SaleReceiptTest, DutyFreeLineIsMarkedAndCountedTaxFree)
{
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("우동", 1, 6000), {6000, 6000, 5455, 545, 0, 0, 0});
    sale.AddLine(Line("생수", 1, 1000, context.gsTaxGubunDutyfree), TaxFreeRows(1000));
    const TSalePart part = sale.Finish(0, 7000);

    const std::vector<std::string> lines = SplitLines(part.receiptText);
    EXPECT_EQ(lines[5], " 우동                1     6,000     6,000");
    // The duty-free line uses '*' in place of the leading blank, which the footer note explains to
    // the customer.
    EXPECT_EQ(lines[6], "*생수                1     1,000     1,000");
    // The tax-free figure comes first and enters neither net nor VAT: 1,000 + 5,455 + 545 = 7,000.
    EXPECT_EQ(TaxBlockOf(part.receiptText), (std::vector<std::string>{
                                                "부가세 면세 물품가 :                 1,000",
                                                "부가세 과세 물품가 :                 5,455",
                                                "부　　　가　　  세 :                   545",
                                            }));
    ExpectReceiptWidth(part.receiptText);
}

TEST_F(SaleReceiptTest, OnlyTaxFreeGoodsPrintNoNetAndNoVat)
{
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("생수", 3, 1000, context.gsTaxGubunDutyfree), TaxFreeRows(3000));
    // With no taxable goods the block holds only the tax-free figure; zero net and zero VAT lines
    // are not printed.
    EXPECT_EQ(TaxBlockOf(sale.Finish(0, 3000).receiptText),
              (std::vector<std::string>{"부가세 면세 물품가 :                 3,000"}));
}

// "(C)" and the name are cut together at 14 columns; the Korean character
// the cut falls into becomes a blank, never half a character.
TEST_F(SaleReceiptTest, CaddyLineIsCutAt14ColumnsWithoutSplittingACharacter)
{
    TSaleList caddy = Line("골프장갑세트", 1, 50000);
    caddy.CaddyYN = true;
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(caddy, TaxableRows(50000));
    const std::vector<std::string> lines = SplitLines(sale.Finish(0, 50000).receiptText);
    // "(C)" takes 3 columns and each Korean character 2, so "(C)" and the name need 15 columns.
    // The cut at 14 falls inside the last character, which becomes one blank, and the line still
    // measures 42.
    EXPECT_EQ(lines[5], " (C)골프장갑세       1    50,000    50,000");
    EXPECT_EQ(Cp949Width(lines[5]), 42);
}

TEST_F(SaleReceiptTest, DiscountLineFollowsTheBillsSign)
{
    const std::string discountLine = "할　 인　　금　 액 :                -2,000";
    {
        TSaleReceipt sale = receipt(kTSP600);
        sale.AddLine(Line("우동", 1, 6000), {6000, 4000, 3636, 364, 0, 0, 0});
        // A positive discount on a sale bill is the block's first line and prints negative.
        EXPECT_EQ(TaxBlockOf(sale.Finish(2000, 4000).receiptText).front(), discountLine);
    }
    {
        TSaleReceipt sale = receipt(kTSP600);
        sale.AddLine(Line("우동", 1, 6000), {6000, 6000, 5455, 545, 0, 0, 0});
        // A negative discount on a sale bill does not print the discount line.
        EXPECT_NE(TaxBlockOf(sale.Finish(-2000, 6000).receiptText).front(), discountLine);
    }
    startReturnBill();
    TSaleReceipt sale = receipt(kTSP600);
    // On a return bill the row amounts are negative, and a negative discount prints as a positive
    // 2,000.
    sale.AddLine(Line("우동", -1, 6000), {6000, -4000, -3636, -364, 0, 0, 0});
    EXPECT_EQ(TaxBlockOf(sale.Finish(-2000, -4000).receiptText).front(),
              "할　 인　　금　 액 :                 2,000");
}

TEST_F(SaleReceiptTest, EventIsNamedUnderTheItems)
{
    context.gbEventMode = true;
    context.gsEventName = "동계연수";
    context.gsEventNo = "E2401";
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("우동", 1, 6000), TaxableRows(6000));
    const std::vector<std::string> lines = SplitLines(sale.Finish(0, 6000).receiptText);
    // The event line sits between its own single rule and the double rule that closes the items.
    // It therefore lies before the second double rule and never enters TaxBlockOf.
    EXPECT_EQ(lines[6], kSingle);
    EXPECT_EQ(lines[7], "동계연수(E2401)");
    EXPECT_EQ(lines[8], kDouble);
}

TEST_F(SaleReceiptTest, ReturnIsMarkedInTheTitle)
{
    startReturnBill();
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("우동", -1, 6000), {6000, -6000, -5455, -545, 0, 0, 0});
    const TSalePart part = sale.Finish(0, -6000);
    EXPECT_EQ(SplitLines(part.receiptText).front(), "{X}     스키하우스    {S}반품");
    // A return's total keeps its minus sign. A non-cancelled sale part ends at the total line.
    EXPECT_EQ(SplitLines(part.receiptText).back(), "{X}합　　계 :     -6,000{S}");
}

TEST_F(SaleReceiptTest, CancelledBillOnAReceiptPrinter)
{
    // The second argument marks the bill as cancelled. Its text gets a mark line before the title
    // and closes with its own double rule, since no payment part follows.
    TSaleReceipt sale = receipt(kTSP600, true);
    sale.AddLine(Line("우동", 1, 6000), {6000, 6000, 5455, 545, 0, 0, 0});
    const TSalePart part = sale.Finish(0, 6000);
    const std::string expected = "{Z}   거래 중지 전표{S}\r" + kTitle + kHeader + "\r" +
                                 kDouble + "\r" +
                                 kColumns + "\r" +
                                 kSingle + "\r" +
                                 " 우동                1     6,000     6,000\r" +
                                 kDouble + "\r" +
                                 "부가세 과세 물품가 :                 5,455\r"
                                 "부　　　가　　  세 :                   545\r" +
                                 kSingle + "\r" +
                                 "{X}합　　계 :      6,000{S}\r" +
                                 kDouble + "\r";
    EXPECT_EQ(part.receiptText, expected);
    // A receipt printer gets everything as receipt text and no list lines.
    EXPECT_TRUE(part.ticketLines.empty());
    ExpectReceiptWidth(expected);
    // A cancelled bill on a receipt printer is a single receipt job to printer 1, with no drawer
    // step.
    EXPECT_EQ(PlanCancelledBill(kTSP600, part), (TPrintPlan{{TPrintStep::Receipt, 1, expected, "", {}, 0, "", false}}));
}

// On a page-mode ticket printer the cancelled bill is one list ticket,
// marked in place of the first rule, printed at once.
TEST_F(SaleReceiptTest, CancelledBillOnAPageModeTicketPrinter)
{
    TSaleReceipt sale = receipt(kTSP800, true);
    sale.AddLine(Line("우동", 1, 6000), {6000, 6000, 5455, 545, 0, 0, 0});
    const TSalePart part = sale.Finish(0, 6000);
    // The mark replaces the first double rule, and the list has no title or header. The total line
    // is laid out without the large-print markup the receipt printer uses.
    const std::vector<std::string> expected{
        "[거래 중지 전표]",
        kColumns,
        kSingle,
        " 우동                1     6,000     6,000",
        kDouble,
        "부가세 과세 물품가 :                 5,455",
        "부　　　가　　  세 :                   545",
        kSingle,
        "        합　　계  :                  6,000",
        kDouble,
    };
    EXPECT_TRUE(part.receiptText.empty());
    EXPECT_EQ(part.ticketLines, expected);
    const TPrintPlan plan = PlanCancelledBill(kTSP800, part);
    ASSERT_EQ(plan.size(), 2u);
    // The header travels in the job's own field rather than among the list lines, and the job
    // names printer 0.
    EXPECT_EQ(plan[0], (TPrintJob{TPrintStep::ListTicket, 0, "", kHeader, expected, 0, "", false}));
    // The list job only queues its lines; the following PrintTickets step prints them at once.
    EXPECT_EQ(plan[1].step, TPrintStep::PrintTickets);
}

// A ticket printer without the page-mode printer's outlet field (a Boca
// keeps only the digits of the header) gets the outlet's name and the header
// line as the list's first lines, so its receipt names outlet, date, bill
// number and cashier.
TEST_F(SaleReceiptTest, TicketPrintersWithoutAnOutletFieldListTheTitleFirst)
{
    for (const TPrinters printers : {TPrinters{TPrinterType::ptBoca, TPrinterType::ptNone},
                                     TPrinters{TPrinterType::ptTSP700, TPrinterType::ptNone},
                                     TPrinters{TPrinterType::ptFlotec, TPrinterType::ptTSP700}}) {
        TSaleReceipt sale = receipt(printers);
        sale.AddLine(Line("우동", 1, 6000), {6000, 6000, 5455, 545, 0, 0, 0});
        const TSalePart part = sale.Finish(0, 6000);
        // The assertion guards the three indexed reads below.
        ASSERT_GE(part.ticketLines.size(), 3u);
        EXPECT_EQ(part.ticketLines[0], StringCenterAlign(context.gsMasterUpjangName, kReceiptWidth, false));
        EXPECT_EQ(part.ticketLines[1], kHeader);
        EXPECT_EQ(part.ticketLines[2], kDouble);
    }
    TSaleReceipt pageMode = receipt(kTSP800);
    pageMode.AddLine(Line("우동", 1, 6000), {6000, 6000, 5455, 545, 0, 0, 0});
    // A page-mode printer's list starts straight at the double rule, without outlet name or
    // header.
    EXPECT_EQ(pageMode.Finish(0, 6000).ticketLines.front(), kDouble);
}

// ---- the tax block against the stored rows

struct StoredLine {
    std::string name, taxCode;
    // The tax code is passed to Line as it stands; amounts are whole won.
    std::int64_t count, unit;
    TRowAmounts rows;
};
struct AgreementCase {
    const char* name;
    std::vector<StoredLine> lines;
    // The expected figures are, in order, tax-free, net, service charge and VAT, matching the
    // block lines in each case.
    TReceiptTaxes expected;
    std::vector<std::string> block;
};

class StoredRowsAgreementTest : public ReceiptFixture, public ::testing::WithParamInterface<AgreementCase> {};

// Each figure is the sum of what the rows hold, and tax-free + net + service
// + VAT is the bill: a second split of the subtotals would round otherwise.
TEST_P(StoredRowsAgreementTest, ReceiptFiguresAreTheRowSums)
{
    TSaleReceipt sale = receipt(kTSP600);
    Currency billTotal;
    for (const StoredLine& l : GetParam().lines) {
        sale.AddLine(Line(l.name, l.count, l.unit, l.taxCode), l.rows);
        // The bill total is the sum of the stored sale amounts, so Finish is fed exactly what the
        // rows hold.
        billTotal += l.rows.sale;
    }
    const TSalePart part = sale.Finish(0, billTotal);
    EXPECT_EQ(part.taxes, GetParam().expected);
    // Total adds the four figures and must match the bill to the won.
    EXPECT_EQ(part.taxes.Total(), billTotal);
    EXPECT_EQ(TaxBlockOf(part.receiptText), GetParam().block);
}

// In the first case each line stores net 25,455 and VAT 2,545, so the block prints 50,910 and
// 5,090, which sum to 56,000. The lambda turns each case's name into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    Bills, StoredRowsAgreementTest,
    ::testing::Values(
        // A split of 56,000 would print 50,909 and VAT 5,091: one won more
        // VAT than the rows hold.
        AgreementCase{"TwoLinesOf28000",
                      {{"갈비정식", "1", 1, 28000, {28000, 28000, 25455, 2545, 0, 0, 0}},
                       {"냉면", "1", 2, 14000, {14000, 28000, 25455, 2545, 0, 0, 0}}},
                      {0, 50910, 0, 5090},
                      {"부가세 과세 물품가 :                50,910", "부　　　가　　  세 :                 5,090"}},
        // The tax-free line enters no other figure; a split of the subtotals
        // would print net 11,115, service 1,021, VAT 1,214.
        AgreementCase{"TaxFreeServiceAndTaxable",
                      {{"뷔페", "4", 1, 12345, {12345, 12345, 10203, 1122, 0, 0, 1020}},
                       {"커피", "1", 1, 1005, {1005, 1005, 914, 91, 0, 0, 0}},
                       {"생수", "2", 5, 1000, {1000, 5000, 5000, 0, 0, 0, 0}}},
                      {5000, 11117, 1020, 1213},
                      {"부가세 면세 물품가 :                 5,000", "부가세 과세 물품가 :                11,117",
                       "봉　　　사　　  료 :                 1,020", "부　　　가　　  세 :                 1,213"}},
        // Excise and education tax are part of the VAT base.
        AgreementCase{"EntertainmentAndTaxFree",
                      {{"양주", "5", 1, 12430, {12430, 12430, 10000, 1130, 1000, 300, 0}},
                       {"생수", "2", 1, 1000, {1000, 1000, 1000, 0, 0, 0, 0}}},
                      {1000, 11300, 0, 1130},
                      {"부가세 면세 물품가 :                 1,000", "부가세 과세 물품가 :                11,300",
                       "부　　　가　　  세 :                 1,130"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the hotel restaurants' switches

struct SwitchCase {
    const char* name;
    // noSvc drives the IpgumOpen command and noVat drives IpgumClose.
    bool noSvc, noVat;
    TRowAmounts rows;  // a service-charge item of net price 10,000 as stored
    std::vector<std::string> block;
};

class HotelSwitchTest : public ReceiptFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(HotelSwitchTest, BlockShowsSubtotalServiceAndVat)
{
    // The switches are read only with this flag set and in this command mode.
    context.gbVessa = true;
    commands.ipgumMode = TIpgumMode::NoSvcNoVat;
    commands[TSaleCommand::IpgumOpen].down = GetParam().noSvc;
    commands[TSaleCommand::IpgumClose].down = GetParam().noVat;
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("스테이크", 1, 10000, context.gsTaxGubunDutyTip), GetParam().rows);
    // A figure that is switched off and is zero in the rows prints as "*0". The first line is
    // labelled as a subtotal rather than as the net.
    const TSalePart part = sale.Finish(0, GetParam().rows.sale);
    EXPECT_EQ(TaxBlockOf(part.receiptText), GetParam().block);
    EXPECT_EQ(part.taxes.Total(), GetParam().rows.sale);
    ExpectReceiptWidth(part.receiptText);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, HotelSwitchTest,
    ::testing::Values(
        SwitchCase{"NeitherDown", false, false, {12100, 12100, 10000, 1100, 0, 0, 1000},
                   {"소  　　　　　　계 :                10,000", "봉　　　사　　  료 :                 1,000",
                    "부　　　가　　  세 :                 1,100"}},
        SwitchCase{"NoVat", false, true, {11000, 11000, 10000, 0, 0, 0, 1000},
                   {"소  　　　　　　계 :                10,000", "봉　　　사　　  료 :                 1,000",
                    "부　　　가　　  세 :                    *0"}},
        // The net is the bill less its VAT.
        SwitchCase{"NoSvc", true, false, {11000, 11000, 10000, 1000, 0, 0, 0},
                   {"소  　　　　　　계 :                10,000", "봉　　　사　　  료 :                    *0",
                    "부　　　가　　  세 :                 1,000"}},
        SwitchCase{"BothDown", true, true, {10000, 10000, 10000, 0, 0, 0, 0},
                   {"소  　　　　　　계 :                10,000", "봉　　　사　　  료 :                    *0",
                    "부　　　가　　  세 :                    *0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A switch down over a figure the rows do hold prints the figure: the block
// never disagrees with what was stored.
TEST_F(SaleReceiptTest, SwitchNeverHidesAStoredFigure)
{
    context.gbVessa = true;
    commands.ipgumMode = TIpgumMode::NoSvcNoVat;
    // Only the no-VAT switch is down, yet the rows store 909 VAT, so 909 prints instead of "*0".
    commands[TSaleCommand::IpgumClose].down = true;
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("와인", 1, 10000), {10000, 10000, 9091, 909, 0, 0, 0});
    EXPECT_EQ(TaxBlockOf(sale.Finish(0, 10000).receiptText).back(), "부　　　가　　  세 :                   909");
}

// ---- meal slips

class MealSlipTest : public ReceiptFixture {
protected:
    // Slips are printed only at an outlet with this flag set, so every test starts with it on.
    MealSlipTest() { outlet().TicketPrtYN = true; }

    TSaleList meal(const std::string& aName, std::int64_t aCount)
    {
        // Every meal line has a unit price of 6,000. Its food type is what earns it slips; a line
        // from Line alone gets none.
        TSaleList line = Line(aName, aCount, 6000);
        line.TicketType = context.gsTicketTypeFnB;
        return line;
    }
};

TEST_F(MealSlipTest, OneSlipPerUnitNumberedAfterTheBill)
{
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(meal("우동", 2), TaxableRows(12000));
    sale.AddLine(Line("생맥주", 1, 5000), TaxableRows(5000));  // no food: no slip
    const TSalePart part = sale.Finish(0, 17000);
    ASSERT_EQ(part.mealSlips.size(), 2u);
    // Each unit gets its own slip with the count "1건". Its header carries the bill number plus
    // "-0001", "-0002" in place of the cashier.
    const std::string slip = kTitle + "2024-01-05 14:30 3101-01-0012-0001\r" + kDouble + "\r\r" +
                             " 우동                       {X}    1건{S}\r\r" + kDouble + "\r";
    EXPECT_EQ(part.mealSlips[0], slip);
    EXPECT_NE(part.mealSlips[1].find("3101-01-0012-0002\r"), std::string::npos);
}

TEST_F(MealSlipTest, CombinedTicketModeCountsPerItemUnderTheWholeTitle)
{
    commands[TSaleCommand::GroupPrint].down = true;
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(meal("우동", 2), TaxableRows(12000));
    sale.AddLine(meal("우동", 1), TaxableRows(6000));
    // In group mode the units of same-named lines are summed (2 + 1 = 3) onto one slip under the
    // full title and header.
    const TSalePart part = sale.Finish(0, 18000);
    ASSERT_EQ(part.mealSlips.size(), 1u);
    EXPECT_EQ(part.mealSlips[0], kTitle + kHeader + "\r" + kDouble + "\r\r" +
                                     " 우동                       {X}    3건{S}\r\r" + kDouble + "\r");
}

TEST_F(MealSlipTest, TableOutletSlipsCarryTheNumberAlone)
{
    outlet().FirstFormCode = context.gsFormOrderTable;
    context.giTableNo = 7;
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(meal("우동", 1), TaxableRows(6000));
    const TSalePart part = sale.Finish(0, 6000);
    ASSERT_EQ(part.mealSlips.size(), 1u);
    // At a table outlet a slip starts straight with its number, without title, date or bill
    // number.
    EXPECT_TRUE(part.mealSlips[0].starts_with("-0001\r" + kDouble + "\r")) << part.mealSlips[0];
}

TEST_F(MealSlipTest, OnlyATicketOutletWithAReceiptPrinterPrintsThem)
{
    {
        TSaleReceipt sale = receipt(kTSP800);
        sale.AddLine(meal("우동", 1), TaxableRows(6000));
        // A page-mode printer gets no slips, even at a slip outlet.
        EXPECT_TRUE(sale.Finish(0, 6000).mealSlips.empty());
    }
    outlet().TicketPrtYN = false;
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(meal("우동", 1), TaxableRows(6000));
    // A receipt printer gets none either once the outlet's flag is off.
    EXPECT_TRUE(sale.Finish(0, 6000).mealSlips.empty());
}

}  // namespace
}  // namespace pos::test
