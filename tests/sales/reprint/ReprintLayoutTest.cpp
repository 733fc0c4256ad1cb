// The reprint of a stored bill, composed from the bill as the server gave it
// back: the whole Korean and English receipt against receipts written out by
// hand, what goes to which printer for each printer model, and the tax block
// worked out from the stored amounts.

#include "ReprintFixture.h"

#include "core/TerminalContext.h"
#include "sales/receipt/ReceiptFormat.h"
#include "sales/reprint/ReprintLayout.h"
#include "sales/reprint/ReprintTaxBlock.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace pos::test {
namespace {

using enum TPrinterType;
using Lines = std::vector<std::string>;

// A TSP600 on the first port and nothing on the second; the cases in
// EachPrinterModelGetsTheReceiptItsWay show this yields plain receipt text for printer 1 ("R1"
// jobs).
constexpr TPrinters kTSP600{ptTSP600, ptNone};

// Each test starts from the ski house terminal and bill 0012, changes the bill or the request
// where it needs to, and only then composes, because compose reads the members as they stand at
// the call.
class ReprintLayoutTest : public ::testing::Test {
protected:
    ReprintLayoutTest() { SkiHouseTerminal(ctx); }

    TReprintPrint compose(TPrinters aPrinters) const { return ComposeReprint(ctx, aPrinters, bill, request); }

    TTerminalContext ctx;
    // Members are built in declaration order, so ctx exists before SkiHouseBill reads its payment
    // codes; the constructor body (SkiHouseTerminal) runs after the bill is built, so the bill
    // only takes payment codes that SkiHouseTerminal does not set.
    TReprintBill bill = SkiHouseBill(ctx);
    // Date, POS and bill number match the fixture bill; tests flip the english and sale fields of
    // this object before composing.
    TReprintRequest request{"20240105", "01", 12, true, false, true};
};

// Shared by the receipt's third line, the card slips' third line and the ticket forms' header:
// bill date and time, store-POS-bill code, then the cashier.
const char* const kHeaderLine = "2024-01-05 14:30 3101-01-0012  담당:홍길동";

TEST_F(ReprintLayoutTest, KoreanReceiptReadsAsWrittenByHand)
{
    const TReprintPrint print = compose(kTSP600);
    ASSERT_GE(print.plan.size(), 1u);
    // Worked figures: 2 × 8,000 = 16,000 plus the '*' tax-free water 1,000 gives 17,000; the tax
    // lines are the stored net 14,545 and VAT 1,455 with 1,000 tax-free, which add back to 17,000;
    // reprintCount 2 gives the "2번째" line.
    const Lines expected{
        "{X}     스키하우스    {S}",
        "",
        kHeaderLine,
        "==========================================",
        " 상 품 명         수량      단가      금액",
        "------------------------------------------",
        " 김치찌개            2     8,000    16,000",
        "*생수                1     1,000     1,000",
        "==========================================",
        "부가세 면세 물품가 :                 1,000",
        "부가세 과세 물품가 :                14,545",
        "부　　　가　　  세 :                 1,455",
        "------------------------------------------",
        "{X}합　　계 :     17,000{S}",
        "------------------------------------------",
        "신용카드  9410-12**-****-5678       12,000",
        "현금                                 5,000",
        "------------------------------------------",
        "{C}{X}현금(소득공제){S}",
        "{L}  식별번호 : 휴대폰",
        "{X}       010-1234-**** {S}",
        "                 승인금액 :        5,000",
        "                 승인번호 :     87654321",
        "------------------------------------------",
        "현금영수증 국세청 문의처 : 126",
        "현금영수증 홈페이지 : www.hometax.go.kr",
        "==========================================",
        "이 영수증은 2번째 재발행 된 영수증입니다.",
        "교환, 환불시 영수증을 반드시 지참하십시오.",
        "상품명 앞 * 가 있는 상품은 면세상품입니다.",
    };
    // The whole receipt, joined into one text, is the first job and goes to printer 1.
    EXPECT_EQ(print.plan[0], ReceiptJob(1, JoinLines(expected)));
}

TEST_F(ReprintLayoutTest, EnglishReceiptHasEnglishLabelsAndNoReprintLine)
{
    request.english = true;
    // Dropping the cash receipt and popping the last tender (the 5,000 cash) leaves the card as
    // the only payment line; the total still reads 17,000 because it comes from the items.
    bill.cashReceipts.clear();
    bill.tenders.pop_back();
    const TReprintPrint print = compose(kTSP600);
    ASSERT_GE(print.plan.size(), 1u);
    const Lines expected{
        "{X}     스키하우스    {S}",
        "",
        kHeaderLine,
        "==========================================",
        " Menu              Qty      Unit    Amount",
        "------------------------------------------",
        " 김치찌개            2     8,000    16,000",
        "*생수                1     1,000     1,000",
        "==========================================",
        "Tax Exemption Price:                 1,000",
        "Net Price          :                14,545",
        "VAT                :                 1,455",
        "------------------------------------------",
        "    Total Amount  :                 17,000",
        "------------------------------------------",
        "신용카드  9410-12**-****-5678       12,000",
        "==========================================",
        "교환, 환불시 영수증을 반드시 지참하십시오.",
        "상품명 앞 * 가 있는 상품은 면세상품입니다.",
    };
    EXPECT_EQ(print.plan[0], ReceiptJob(1, JoinLines(expected)));
}

TEST_F(ReprintLayoutTest, TheVoidFormIsMarkedAndItsCardSlipsAreCancellations)
{
    // The void form: "반품" follows the title, and the plan still holds three jobs, the receipt and
    // two card slips.
    request.sale = false;
    const TReprintPrint print = compose(kTSP600);
    ASSERT_EQ(print.plan.size(), 3u);
    EXPECT_EQ(SplitLines(print.plan[0].text).front(), "{X}     스키하우스    {S}반품");
    // Jobs 1 and 2 are the card company's and the customer's copies, as
    // CardSlipsOfBothCopiesFollowTheReceipt shows.
    for (const std::size_t slip : {1u, 2u})
        EXPECT_NE(print.plan[slip].text.find("{Z}신용카드 취소전표{S}"), std::string::npos) << print.plan[slip].text;
}

TEST_F(ReprintLayoutTest, ATableBillNamesItsTableInTheHeader)
{
    // With a table, the header shows the table as T0012 and the cashier's name follows directly,
    // without the "담당:" label.
    bill.tableNo = 12;
    const Lines lines = SplitLines(compose(kTSP600).plan[0].text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "2024-01-05 14:30 3101-01-0012(T0012)홍길동");
}

TEST_F(ReprintLayoutTest, CardSlipsOfBothCopiesFollowTheReceipt)
{
    const TReprintPrint print = compose(kTSP600);
    ASSERT_EQ(print.plan.size(), 3u);
    const Lines company = SplitLines(print.plan[1].text);
    const Lines customer = SplitLines(print.plan[2].text);
    ASSERT_FALSE(company.empty());
    ASSERT_FALSE(customer.empty());
    EXPECT_EQ(company[0], "{Z}신용카드 승인전표{S}(회사용)");
    EXPECT_EQ(customer[0], "{Z}신용카드 승인전표{S}(고객용)");
    EXPECT_EQ(company[2], kHeaderLine);
    const std::string text = print.plan[1].text;
    EXPECT_NE(text.find("    카드종류 : 국민카드(KB국민)"), std::string::npos) << text;
    EXPECT_NE(text.find("    카드번호 : 9410-12**-****-5678"), std::string::npos) << text;
    // 12,000 / 11 = 1,090.9, shown as the 1,091 VAT included in the card amount.
    EXPECT_NE(text.find("    승인금액 : 12,000원(VAT 1,091포함)"), std::string::npos) << text;
    EXPECT_NE(text.find("--- 고객서명 "), std::string::npos) << text;
    // Only the company copy carries the signature line.
    EXPECT_EQ(print.plan[2].text.find("고객서명"), std::string::npos);
    // With a receipt printer present, no EasyCheck slip is made.
    EXPECT_TRUE(print.easyCheckSlips.empty());
}

TEST_F(ReprintLayoutTest, ACardSignedOnThePadAndABillWithoutVatPrintTheirSlipAccordingly)
{
    // A signature taken on the pad drops the signature line, and noVat drops the "(VAT …포함)"
    // suffix, so the amount line ends at "원" followed by the line break.
    bill.cards[0].signedOnPad = true;
    bill.noVat = true;
    const std::string company = compose(kTSP600).plan.at(1).text;
    EXPECT_EQ(company.find("고객서명"), std::string::npos) << company;
    EXPECT_NE(company.find("    승인금액 : 12,000원\r"), std::string::npos) << company;
}

TEST_F(ReprintLayoutTest, ARoomChargePrintsTheReceiptOnceMoreWithItsSignatureSlip)
{
    bill.cards.clear();
    bill.cashReceipts.clear();
    // Tender fields as the receipt line shows them: member number M0001, guest name and room 01203
    // after the 17,000.
    bill.tenders = {{ctx.giPayRoom, "객실후불", 17000, "M0001", "김투숙", "", "01203"}};
    const TReprintPrint print = compose(kTSP600);
    ASSERT_EQ(print.plan.size(), 2u);
    const std::string receipt = print.plan[0].text;
    EXPECT_NE(receipt.find("객실후불  01203 김투숙(M0001)       17,000"), std::string::npos) << receipt;
    const std::string footer = ReceiptFooter();
    // Cutting the first receipt by the footer's length assumes that receipt ends with
    // ReceiptFooter(); the second job is that body followed by the room slip instead of the
    // footer.
    const std::string withoutFooter = receipt.substr(0, receipt.size() - footer.size());
    const Lines slip{"{X}[객실후불]{S}", "{X}객실번호 : 01203     {S}", "{X}회원번호 : M0001     {S}",
                     "{X}투숙객명 : 김투숙    {S}", SignatureRule(), "", "", "", "", "", Rule('=')};
    EXPECT_EQ(print.plan[1], ReceiptJob(1, withoutFooter + JoinLines(slip)));
}

// Every printer model of the terminal, as the jobs it is given: "R1"/"R2"
// a receipt printer's text, "L" a list ticket queued, "P" the tickets
// printed, "E" an EasyCheck slip.
std::string jobsOf(const TReprintPrint& aPrint)
{
    // Codes are joined with single spaces, so an empty plan yields "", which is the expected
    // result when no printer is set.
    std::string out;
    for (const TPrintJob& job : aPrint.plan) {
        if (!out.empty()) out += " ";
        switch (job.step) {
        case TPrintStep::Receipt: out += "R" + std::to_string(job.printer); break;
        case TPrintStep::ListTicket: out += "L"; break;
        case TPrintStep::PrintTickets: out += "P"; break;
        // Any other step shows as "?", so an unexpected step fails the comparison visibly instead
        // of being skipped.
        default: out += "?"; break;
        }
    }
    // EasyCheck slips are not in the plan and are appended after all plan jobs, one "E" each.
    for (std::size_t i = 0; i < aPrint.easyCheckSlips.size(); ++i) out += out.empty() ? "E" : " E";
    return out;
}

TEST_F(ReprintLayoutTest, EachPrinterModelGetsTheReceiptItsWay)
{
    bill.cashReceipts.clear();
    // Adding a 5,000 room charge beside the card gives four pieces to print: the receipt, the
    // receipt with the room slip, and both card copies.
    bill.tenders.push_back({ctx.giPayRoom, "객실후불", 5000, "M0001", "김투숙", "", "01203"});
    struct Case {
        TPrinters printers;
        const char* jobs;
    };
    const Case cases[] = {
        // receipt, receipt with the room slip, card company and customer copy
        {{ptTSP600, ptNone}, "R1 R1 R1 R1"},
        {{ptNone, ptTSP600}, "R2 R2 R2 R2"},
        {{ptTSP700, ptTSP600}, "L P L P R2 R2 L L P"},
        // the body as a ticket, the body with the slip, both card copies
        {{ptTSP800, ptNone}, "L P L P L L P"},
        {{ptTSP700, ptNone}, "L P L P L L P"},
        {{ptNone, ptTSP700}, "L P L P L L P"},
        // no receipt printer: the card slip on the EasyCheck terminal alone
        {{ptNone, ptEasyCheck}, "E"},
        {{ptNone, ptNone}, ""},
    };
    for (const Case& c : cases) {
        // The printer types go into the failure message so the failing case can be identified
        // inside the loop.
        EXPECT_EQ(jobsOf(compose(c.printers)), c.jobs)
            << static_cast<int>(c.printers.printer1) << "/" << static_cast<int>(c.printers.printer2);
    }
}

TEST_F(ReprintLayoutTest, TheTicketFormsCarryTheLinesTheirPrinterPrints)
{
    bill.cashReceipts.clear();
    bill.cards.clear();
    // Only a room charge: no card slips and no cash receipt, so the TSP800 plan is the body and
    // the body with the slip, each queued and then printed (four jobs).
    bill.tenders = {{ctx.giPayRoom, "객실후불", 17000, "M0001", "김투숙", "", "01203"}};
    const TReprintPrint page = compose({ptTSP800, ptNone});
    ASSERT_EQ(page.plan.size(), 4u);
    const Lines body = page.plan[0].lines;
    EXPECT_EQ(page.plan[0].header, kHeaderLine);
    ASSERT_FALSE(body.empty());
    // The page ticket carries kHeaderLine in its own header field, so its lines start at the first
    // rule instead of the title.
    EXPECT_EQ(body.front(), Rule('='));  // no title: the ticket prints its own header
    EXPECT_NE(std::find(body.begin(), body.end(), TicketTotalLine(label::kTotal, 17000)), body.end());
    // The slip under the body, without its empty lines and closing rule.
    Lines withSlip = body;
    for (const char* line : {"{X}[객실후불]{S}", "{X}객실번호 : 01203     {S}", "{X}회원번호 : M0001     {S}",
                             "{X}투숙객명 : 김투숙    {S}"})
        withSlip.push_back(line);
    withSlip.push_back(SignatureRule());
    EXPECT_EQ(page.plan[2].lines, withSlip);

    // The TSP700 form keeps the title, so the header line sits at index 2, after the title and a
    // blank line.
    const TReprintPrint line = compose({ptTSP700, ptNone});
    ASSERT_FALSE(line.plan.empty());
    ASSERT_GE(line.plan[0].lines.size(), 3u);
    EXPECT_EQ(line.plan[0].lines[2], kHeaderLine);  // the whole receipt, title first
}

TEST_F(ReprintLayoutTest, CashReceiptsPrintAsTicketsOfTheirOwnWhereATSP700Prints)
{
    // Without cards, the cash receipt block comes first as its own list ticket; the body that
    // follows (job 1) must not repeat it.
    bill.cards.clear();
    const TReprintPrint print = compose({ptTSP700, ptNone});
    ASSERT_GE(print.plan.size(), 1u);
    const Lines expected{"{C}{X}현금(소득공제){S}",
                         "{L}  식별번호 : 휴대폰",
                         "{X}       010-1234-**** {S}",
                         "                 승인금액 :        5,000",
                         "                 승인번호 :     87654321",
                         Rule('-'),
                         "현금영수증 국세청 문의처 : 126",
                         "현금영수증 홈페이지 : www.hometax.go.kr"};
    EXPECT_EQ(print.plan[0], ListTicketJob(kHeaderLine, expected));
    for (const std::string& line : print.plan[1].lines) EXPECT_EQ(line.find("현금(소득공제)"), std::string::npos);
}

TEST_F(ReprintLayoutTest, TheEasyCheckSlipCarriesTheStoredApproval)
{
    // sale = false makes the EasyCheck slip a cancellation (agree false), with every other field
    // copied from the stored card: 12,000, validity 2612, approval 30001234, and instalment "00"
    // read as 0.
    request.sale = false;
    const TReprintPrint print = compose({ptNone, ptEasyCheck});
    ASSERT_EQ(print.easyCheckSlips.size(), 1u);
    const TEasyCheckSlip& slip = print.easyCheckSlips[0];
    EXPECT_EQ(slip.billNo, 12);
    EXPECT_FALSE(slip.agree);
    EXPECT_EQ(slip.amount, 12000);
    EXPECT_EQ(slip.cardNo, "9410123456785678");
    EXPECT_EQ(slip.validThru, "2612");
    EXPECT_EQ(slip.instalment, 0);
    EXPECT_EQ(slip.approvalNo, "30001234");
    EXPECT_EQ(slip.issuerName, "KB국민");
    EXPECT_EQ(slip.cardCompanyName, "국민카드");
    EXPECT_EQ(slip.merchantNo, "00112233");
    EXPECT_EQ(slip.approvalDate, "20240105");
}

// A stored row as the reprint reads it: its tax code, sale amount and how it
// split the sale, with its discount.
TReprintItem storedRow(const char* aTaxCode, std::int64_t aSale, std::int64_t aNet, std::int64_t aVat,
                       std::int64_t aService = 0, std::int64_t aDiscount = 0)
{
    TReprintItem item;
    // Tax code "2" marks a tax-free row with '*'; any other code gets a blank mark.
    item.mark = std::string(aTaxCode) == "2" ? "*" : " ";
    item.name = "품목";
    // A negative sale is stored as a count of -1, so a return row keeps a positive unit relation:
    // -9,000 at count -1.
    item.count = aSale < 0 ? -1 : 1;
    item.unit = item.amount = Currency(aSale);
    item.taxCode = aTaxCode;
    item.net = Currency(aNet);
    item.vat = Currency(aVat);
    item.service = Currency(aService);
    item.discount = Currency(aDiscount);
    return item;
}

// The tax block of the reprint is the block the sale's receipt printed: the
// figures the rows stored, summed, never a second split of the summed
// amounts; the hotel restaurants' switches as the rows carry them.
TEST(ReprintTaxBlockTest, TheBlockSumsWhatTheRowsStored)
{
    struct Case {
        const char* name;
        bool vessa, noSvc, noVat, english;
        std::vector<TReprintItem> rows;
        Lines expected;
    };
    // First case worked: the rows sum to 25,455 × 2 = 50,910 and 2,545 × 2 = 5,090; splitting the
    // summed 56,000 again would give 50,909 and 5,091, which the expected lines rule out.
    const Case cases[] = {
        {"two rows of 28,000, each with its own VAT", false, false, false, false,
         {storedRow("1", 28000, 25455, 2545), storedRow("1", 28000, 25455, 2545)},
         {"부가세 과세 물품가 :                50,910", "부　　　가　　  세 :                 5,090"}},
        {"a hotel bill stored without VAT", true, false, true, false,
         {storedRow("1", 10000, 10000, 0)},
         {"소  　　　　　　계 :                10,000", "봉　　　사　　  료 :                     0",
          "부　　　가　　  세 :                    *0"}},
        {"a hotel bill without service charge and VAT", true, true, true, false,
         {storedRow("4", 35000, 35000, 0)},
         {"소  　　　　　　계 :                35,000", "봉　　　사　　  료 :                    *0",
          "부　　　가　　  세 :                    *0"}},
        {"a service-charge item", false, false, false, false,
         {storedRow("4", 12100, 10000, 1100, 1000)},
         {"부가세 과세 물품가 :                10,000", "봉　　　사　　  료 :                 1,000",
          "부　　　가　　  세 :                 1,100"}},
        {"a tax-free item beside it stays on its own line", false, false, false, false,
         {storedRow("2", 3000, 3000, 0), storedRow("4", 12100, 10000, 1100, 1000)},
         {"부가세 면세 물품가 :                 3,000", "부가세 과세 물품가 :                10,000",
          "봉　　　사　　  료 :                 1,000", "부　　　가　　  세 :                 1,100"}},
        {"the switches of a bill outside the hotel restaurants are no switches", false, true, true, false,
         {storedRow("1", 11000, 10000, 1000)},
         {"부가세 과세 물품가 :                10,000", "부　　　가　　  세 :                 1,000"}},
        {"a discounted sale", false, false, false, false,
         {storedRow("1", 9000, 8182, 818, 0, 1000)},
         {"할　 인　　금　 액 :                -1,000", "부가세 과세 물품가 :                 8,182",
          "부　　　가　　  세 :                   818"}},
        {"a discounted return", false, false, false, false,
         {storedRow("1", -9000, -8182, -818, 0, -1000)},
         {"할　 인　　금　 액 :                 1,000", "부가세 과세 물품가 :                -8,182",
          "부　　　가　　  세 :                  -818"}},
        {"in English", false, false, false, true,
         {storedRow("1", 9000, 8182, 818, 0, 1000)},
         {"Discount Amount    :                -1,000", "Net Price          :                 8,182",
          "VAT                :                   818"}},
        {"tax-free goods only", false, false, false, false,
         {storedRow("2", 3000, 3000, 0)},
         {"부가세 면세 물품가 :                 3,000"}},
    };
    for (const Case& c : cases) {
        // A fresh context and bill per case, so no switch carries over from an earlier case.
        TTerminalContext ctx;
        // Only with gbVessa set do noSvc and noVat show as the "소계" and "*0" lines; the case with
        // gbVessa false shows that the same switches leave the ordinary lines.
        ctx.gbVessa = c.vessa;
        TReprintBill bill;
        bill.noSvc = c.noSvc;
        bill.noVat = c.noVat;
        bill.items = c.rows;
        EXPECT_EQ(ReprintTaxBlockLines(ctx, bill, c.english), c.expected) << c.name;
    }
}

// The reprinted figures add up to the bill, as the receipt's did.
TEST(ReprintTaxBlockTest, TheFiguresAddUpToTheStoredSale)
{
    TTerminalContext ctx;
    TReprintBill bill;
    bill.items = {storedRow("2", 3000, 3000, 0), storedRow("4", 12100, 10000, 1100, 1000),
                  storedRow("1", 1005, 914, 91)};
    // Four sums: tax-free 3,000; net 10,000 + 914 = 10,914; service 1,000; VAT 1,100 + 91 = 1,191.
    const TReceiptTaxes taxes = ReprintTaxes(ctx, bill);
    EXPECT_EQ(taxes, (TReceiptTaxes{3000, 10914, 1000, 1191}));
    // 3,000 + 10,914 + 1,000 + 1,191 = 16,105, the same as the stored sales 3,000 + 12,100 +
    // 1,005.
    EXPECT_EQ(taxes.Total(), Currency(16105));
}

}  // namespace
}  // namespace pos::test
