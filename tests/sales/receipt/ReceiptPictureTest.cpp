// A whole receipt as the receipt printer gets it: composed, turned into the
// Star job's bytes, read back by the virtual printer and drawn. The decoder
// knows the printer's commands, not our composition, so reading back the
// exact markup shows that the text survives the codec and the tags.

#include "ReceiptFixture.h"

#include "PrinterDecoders.h"
#include "ReceiptImage.h"

#include "core/TextHelpers.h"
#include "devices/PrintMarkup.h"
#include "payment/PayLines.h"
#include "sales/receipt/PayReceipt.h"
#include "sales/receipt/PrintPlan.h"

#include <QDir>
#include <QFile>

namespace pos::test {
namespace {

using ReceiptPictureTest = ReceiptFixture;

TEST_F(ReceiptPictureTest, CardAndCashReceiptBillReadsBackAndIsDrawn)
{
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("김치찌개", 2, 8000), {8000, 16000, 14545, 1455, 0, 0, 0});
    sale.AddLine(Line("생수", 1, 1000, context.gsTaxGubunDutyfree), TaxFreeRows(1000));
    TPayReceipt pay(context, store, kTSP600, header(), 17000, 0);
    TPayCardList card;
    card.CardNo = "9410123456785678";
    card.Amt = 12000;
    TPayCashList cash;
    cash.CardName = "휴대폰 : 010-1234-****";
    cash.AgreeNo = "87654321";
    cash.AgreeAmt = cash.Amt = 5000;
    pay.AddCard(card);
    pay.AddCash(cash);
    const TPrintPlan plan = PlanSettledBill({kTSP600, 0, sale.Finish(0, 17000), pay.Finish(), false});
    ASSERT_FALSE(plan.empty());
    const std::string text = plan[0].text;

    std::string wire;
    for (const TWireBlock& block : SplitIntoBlocks(ComposeStarJob(text, true, "", ""))) wire += block.bytes;
    virt::TStarDecoder decoder;
    std::vector<virt::TPrintDocument> docs;
    decoder.onDocument = [&](virt::TPrintDocument d) { docs.push_back(std::move(d)); };
    for (std::size_t at = 0; at < wire.size(); at += 7) decoder.feed(std::string_view(wire).substr(at, 7));
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].readable, Replace(text, "\r", "\n") + "<LOGO 1><CUT partial>\n");

    // The title and the totals print in double width.
    ASSERT_FALSE(docs[0].lines.empty());
    ASSERT_FALSE(docs[0].lines[0].runs.empty());
    EXPECT_EQ(docs[0].lines[0].runs[0].attrs.width, 2);

    const QImage image = virt::RenderReceipt(docs[0]);
    EXPECT_GE(image.height(), static_cast<int>(docs[0].lines.size()) * virt::TRenderOptions{}.lineHeight);
    QDir().mkpath(POS_ARTIFACT_DIR);
    EXPECT_TRUE(image.save(QDir(POS_ARTIFACT_DIR).filePath("receipt-settled-bill.png")));
    QFile readable(QDir(POS_ARTIFACT_DIR).filePath("receipt-settled-bill.txt"));
    ASSERT_TRUE(readable.open(QIODevice::WriteOnly | QIODevice::Truncate));
    readable.write(docs[0].readable.c_str());
}

// A bill of a hundred million won paid by card, as the printer read it: no
// printed line is wider than the paper, counted from what the printer
// decoded (a double-width character takes two cells per column), and the
// amounts print whole.
TEST_F(ReceiptPictureTest, AHundredMillionWonBillStaysOnThePaper)
{
    const Currency amount(100'000'000);
    TSaleReceipt sale = receipt(kTSP600);
    sale.AddLine(Line("특선한우등심스테이크", 1, 100'000'000), TaxableRows(amount));
    TPayReceipt pay(context, store, kTSP600, header(), amount, 0);
    const TPayCardList card = CardOf(amount);
    pay.AddCard(card);
    const TPrintPlan plan = PlanSettledBill({kTSP600, 0, sale.Finish(0, amount), pay.Finish(), false});
    ASSERT_GE(plan.size(), 2u);

    std::string wire;
    for (const std::size_t job : {0u, 1u})
        for (const TWireBlock& block : SplitIntoBlocks(ComposeStarJob(plan[job].text, true, "", ""))) wire += block.bytes;
    virt::TStarDecoder decoder;
    std::vector<virt::TPrintDocument> docs;
    decoder.onDocument = [&](virt::TPrintDocument d) { docs.push_back(std::move(d)); };
    decoder.feed(wire);
    ASSERT_EQ(docs.size(), 2u);  // the receipt and the company copy of the card slip
    for (const virt::TPrintDocument& doc : docs) {
        for (const virt::TPrintLine& line : doc.lines) {
            int columns = 0;
            std::string text;
            for (const virt::TPrintRun& run : line.runs) {
                columns += Cp949Width(run.text) * run.attrs.width;
                text += run.text;
            }
            EXPECT_LE(columns, kReceiptWidth) << "'" << text << "'";
        }
    }
    const std::string& paper = docs[0].readable;
    EXPECT_NE(paper.find(" 특선한우등심    1 100,000,000 100,000,000\n"), std::string::npos) << paper;
    EXPECT_NE(paper.find("        합　　계  :            100,000,000\n"), std::string::npos) << paper;
    EXPECT_NE(docs[1].readable.find("    승인금액 : 100,000,000원\n               (VAT 9,090,909포함)\n"),
              std::string::npos)
        << docs[1].readable;

    QDir().mkpath(POS_ARTIFACT_DIR);
    for (std::size_t i = 0; i < docs.size(); ++i) {
        const QString name = QString("receipt-hundred-million-%1").arg(i + 1);
        EXPECT_TRUE(virt::RenderReceipt(docs[i]).save(QDir(POS_ARTIFACT_DIR).filePath(name + ".png")));
        QFile readable(QDir(POS_ARTIFACT_DIR).filePath(name + ".txt"));
        ASSERT_TRUE(readable.open(QIODevice::WriteOnly | QIODevice::Truncate));
        readable.write(docs[i].readable.c_str());
    }
}

}  // namespace
}  // namespace pos::test
