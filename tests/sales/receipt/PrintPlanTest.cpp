// The print plan of a settled bill for every printer kind: which documents
// go where, in which order.

#include "ReceiptFixture.h"

#include "payment/PayLines.h"
#include "sales/receipt/PayReceipt.h"
#include "sales/receipt/PrintPlan.h"

#include <algorithm>

namespace pos::test {
namespace {

using enum TPrinterType;

// One parameter set: the printer on each of the two slots, the sale kind, and the expected plan as
// one short label per job, in order.
struct PlanCase {
    const char* name;
    TPrinters printers;
    // Zero keeps the fixture's ordinary sale; any other value is set on the context and the sign
    // becomes -1, so the meal, card and room amounts all turn negative.
    std::int64_t saleGubun;
    std::vector<std::string> jobs;  // each job described (see describe)
};

// A bill of one meal at a ticket outlet, paid by card and room charge; the
// plan is described job by job, by which of the composed documents it holds.
class PrintPlanTest : public ReceiptFixture, public ::testing::WithParamInterface<PlanCase> {
protected:
    // Builds one settled bill: a 60000 meal paid by 10000 on card and 50000 as room charge, each
    // times the sign (on a return, room is -50000). The last field of the bill is true here; the
    // drawer test below sets it false and gets no OpenDrawer job.
    void SetUp() override
    {
        outlet().TicketPrtYN = true;
        const PlanCase& c = GetParam();
        if (c.saleGubun != 0) {
            context.giSaleGubun = c.saleGubun;
            context.giSign = -1;
        }
        // Read after the branch, so return cases pick up the -1 just set.
        const std::int64_t sign = context.giSign;
        TSaleList meal = Line("우동", sign, 60000);
        meal.TicketType = context.gsTicketTypeFnB;
        TSaleReceipt sale = receipt(c.printers);
        sale.AddLine(meal, TaxableRows(60000 * sign));
        TPayReceipt pay(context, store, c.printers, header(), 60000 * sign, 0);
        TPayCardList card;
        card.CardNo = "9410123456785678";
        card.Amt = 10000 * sign;
        TPayRoomList room;
        room.RoomNo = "01203";
        room.Amt = 50000 * sign;
        pay.AddCard(card);
        pay.AddRoom(room);
        bill = TSettledBill{c.printers, c.saleGubun, sale.Finish(0, 60000 * sign), pay.Finish(), true};
    }

    // Turns a job into a label: "R<n>:" for receipt-printer text on printer n, "T:" for list
    // tickets, single letters for the other steps. A "?" marks a job matching none of the composed
    // documents, so it fails the comparison in the test.
    std::string describe(const TPrintJob& aJob) const
    {
        // The sale part comes first, then the tender part; a plain receipt job must equal this
        // plus the footer.
        const std::string receiptText = bill.sale.receiptText + bill.pay.receiptText;
        std::vector<std::string> receiptLines = bill.sale.ticketLines;
        receiptLines.insert(receiptLines.end(), bill.pay.ticketLines.begin(), bill.pay.ticketLines.end());
        auto in = [](const auto& aList, const auto& aItem) {
            return std::find(aList.begin(), aList.end(), aItem) != aList.end();
        };
        switch (aJob.step) {
        case TPrintStep::Receipt: {
            const std::string at = "R" + std::to_string(aJob.printer) + ":";
            if (aJob.text == receiptText + ReceiptFooter()) return at + "receipt";
            // The copy starts with the full receipt text and ends in five carriage returns and a
            // 42-character rule, unlike the receipt, which ends in the footer.
            if (aJob.text.starts_with(receiptText) && aJob.text.ends_with(std::string(5, '\r') + std::string(42, '=')))
                return at + "copy";
            if (in(bill.sale.mealSlips, aJob.text)) return at + "meal";
            if (in(bill.pay.cardSlips, aJob.text)) return at + "card";
            // `at(0)` throws if the bill holds no room slip, which errors the test instead of
            // giving "?".
            if (aJob.text == receiptText + bill.pay.roomSlips.at(0)) return at + "room";
            return at + "?";
        }
        case TPrintStep::ListTicket:
            // Every list ticket must carry the sale's own header, whatever its lines.
            if (aJob.header != bill.sale.header) return "T:?";
            if (aJob.lines == receiptLines) return "T:receipt";
            if (in(bill.pay.ticketJobs, aJob.lines)) return "T:card";
            // The combined ticket holds all receipt lines unchanged, then a line starting with the
            // double-width room-charge tag, then the signature slip.
            if (std::equal(receiptLines.begin(), receiptLines.end(), aJob.lines.begin()) &&
                aJob.lines.size() > receiptLines.size() && aJob.lines[receiptLines.size()] == "{X}[객실후불]{S}")
                return "T:receipt+room";
            return "T:?";
        case TPrintStep::ItemTicket: return "I";  // queued from the stored bill, not by this plan
        case TPrintStep::PrintTickets: return "P";
        // Only the return-done message shown for 2 seconds counts as "M".
        case TPrintStep::Message: return aJob.text == kMsgReturnDone && aJob.seconds == 2 ? "M" : "M?";
        case TPrintStep::OpenDrawer: return "D";
        }
        // Reached only for a step value no case above handles.
        return "?";
    }

    TSettledBill bill;
};

TEST_P(PrintPlanTest, JobsInOrder)
{
    std::vector<std::string> jobs;
    // Labels are kept in plan order, since the order is part of the expectation.
    for (const TPrintJob& job : PlanSettledBill(bill)) {
        jobs.push_back(describe(job));
        // The page-mode printer prints a signature slip under the receipt,
        // without the slip's empty lines and closing rule.
        if (jobs.back() == "T:receipt+room") {
            EXPECT_EQ(job.lines.back(), SignatureRule());
        }
    }
    // Compares the whole sequence, so an extra, missing or reordered job fails.
    EXPECT_EQ(jobs, GetParam().jobs);
}

// Each case is named by its name field, which must therefore be a valid, unique test name.
INSTANTIATE_TEST_SUITE_P(
    PrinterKinds, PrintPlanTest,
    ::testing::Values(
        PlanCase{"TSP600", {ptTSP600, ptNone}, 0,
                 {"R1:meal", "R1:receipt", "R1:card", "R1:card", "R1:room", "D"}},
        PlanCase{"TSP600Return", {ptTSP600, ptNone}, 2,
                 {"R1:receipt", "R1:copy", "R1:card", "R1:card", "R1:room", "M", "D"}},
        PlanCase{"TSP600AndKitchenPrinter", {ptTSP600, ptSRP350}, 0,
                 {"R1:meal", "R1:receipt", "R1:card", "R1:card", "R1:room", "D"}},
        PlanCase{"TSP600AndTSP700", {ptTSP600, ptTSP700}, 0,
                 {"T:card", "T:card", "R1:meal", "R1:receipt", "R1:room", "P", "D"}},
        PlanCase{"TSP700", {ptTSP700, ptNone}, 0, {"T:card", "T:card", "T:receipt", "P", "D"}},
        PlanCase{"TSP800", {ptTSP800, ptNone}, 0,
                 {"T:card", "T:card", "T:receipt", "P", "T:receipt+room", "P", "D"}},
        PlanCase{"TSP800Return", {ptTSP800, ptNone}, 2,
                 {"T:card", "T:card", "T:receipt", "P", "T:receipt+room", "P", "M", "D"}},
        PlanCase{"Boca", {ptBoca, ptNone}, 0, {"T:receipt", "P", "D"}},
        PlanCase{"Flotec", {ptFlotec, ptNone}, 0, {"T:receipt", "P", "D"}},
        PlanCase{"SecondTSP600", {ptNone, ptTSP600}, 0, {"R2:receipt", "R2:card", "R2:card", "R2:room", "P", "D"}},
        // The receipt on printer 1; printer 2 prints the rental and activity tickets.
        PlanCase{"TSP600OnBoth", {ptTSP600, ptTSP600}, 0,
                 {"R1:meal", "R1:receipt", "R1:card", "R1:card", "R1:room", "P", "D"}},
        PlanCase{"SecondTSP700", {ptNone, ptTSP700}, 0, {"T:card", "T:card", "T:receipt", "P", "D"}},
        PlanCase{"EasyCheckOnly", {ptNone, ptEasyCheck}, 0, {"D"}},
        PlanCase{"NoPrinter", {ptNone, ptNone}, 2, {"M", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

using PlanDrawerTest = ReceiptFixture;

TEST_F(PlanDrawerTest, NothingOpensTheDrawerUnlessAsked)
{
    // A receipt with no lines or payment, and the drawer flag false.
    TSettledBill bill{kTSP600, 0, receipt(kTSP600).Finish(0, 0), {}, false};
    const TPrintPlan plan = PlanSettledBill(bill);
    // Passes only if no job of any kind opens the drawer.
    EXPECT_TRUE(std::none_of(plan.begin(), plan.end(), [](const TPrintJob& j) {
        return j.step == TPrintStep::OpenDrawer;
    }));
}

}  // namespace
}  // namespace pos::test
