// The sale screen's "결제조정" command: what it refuses before any screen
// opens, and what it does with the modification's outcome. Bills are
// settled on the real server (their cards approved at the card server
// simulator on loopback); the modification screens answer as a test tells
// them, with the rows a committed modification leaves written behind the
// terminal's back, and its receipt is read back from the server and
// composed as the printers would get it.

#include "ModifyFakes.h"
#include "ReceiptAndDrawer.h"
#include "VoidPayFixture.h"

#include "sales/commands/PayModifyCommand.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/reprint/ReprintReceipt.h"

#include <gtest/gtest.h>

#include <functional>

namespace pos::test {
namespace {

// The modification screens: what they were asked, and the answer given.
struct Screens final : TPayModifyScreens {
    TPayModifyRun PayModify() override
    {
        ++shown;
        if (committing) committing();
        return answer;
    }
    TPayModifyRun answer;
    std::function<void()> committing;  // the rows the modifier stores before it answers
    int shown = 0;
};

class PayModifyCommandTest : public VoidPayFixture {
protected:
    // The receipt's header names the outlet.
    PayModifyCommandTest() { db.query("INSERT INTO upjang (upjang_code, upjang_name) VALUES ('3101', '한식당')"); }
    void run()
    {
        TPayModifyCommand command(ctx, *data, dialogs, screens, reprint, drawer);
        bill.StartSale();
        command.Execute(view);
    }
    // Bill 0001: 김치찌개 and 비빔밥 (20,000) paid by one card.
    std::string settleCard()
    {
        ringUp("1001");
        ringUp("1002");
        const std::string agreeNo = approve(kCard, 20000);
        payScreen.tenders = TPayLines{};
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        payScreen.card(Currency(20000), kCard, agreeNo);
        EXPECT_EQ(settle(), TSettlement::TOutcome::Stored);
        dialogs.clear();
        return agreeNo;
    }
    // The modified bill as the modifier read it.
    TModifyBill billOne(const std::string& aPayCode) const
    {
        TModifyBill b{ctx.gsSaleDate, "3101", "01", "0001", Currency(20000), "", "", {}};
        TVoidPayment p;
        p.payCode = aPayCode;
        p.amount = Currency(20000);
        b.payments.push_back(p);
        return b;
    }
    // The texts of every job the printers got, in order.
    std::vector<std::string> jobs() const
    {
        std::vector<std::string> texts;
        for (const TReprintPrint& print : printer.prints)
            for (const auto& job : print.plan) texts.push_back(job.text);
        return texts;
    }

    Screens screens;
    ReceiptPrinter printer;
    ReprintReceipt reprint{*data, printer, dialogs};
    Drawer drawer;
};

// Nothing opens with lines on the bill, during a pre-sale, off line, or
// once the day or this POS is closed.
TEST_F(PayModifyCommandTest, RefusedBeforeAnyScreenOpens)
{
    enum Refusal { Selling, PreSale, OffLine, PosClosed, DayClosed };
    struct Case {
        Refusal what;
        const char* message;
    };
    const Case cases[] = {{Selling, kNoPayModifyWhileSelling},
                          {PreSale, kNoPayModifyPreSale},
                          {OffLine, kNoPayModifyOffLine},
                          {PosClosed, kNoPayModifyClosed},
                          {DayClosed, kNoPayModifyClosed}};
    const auto make = [&](Refusal aWhat, bool aOn) {
        switch (aWhat) {
        case Selling:
            if (aOn) ringUp("1001");
            else bill.ClearBill();
            break;
        case PreSale: ctx.gbPreSale = aOn; break;
        case OffLine:
            if (aOn) data->SetOffLine();
            else data->SetOnLine();
            break;
        case PosClosed:
            db.query(aOn ? "INSERT INTO pos_close (sale_date, upjang_code, pos_no) VALUES ('20261209', '3101', '01')"
                         : "DELETE FROM pos_close");
            break;
        case DayClosed:
            db.query(aOn ? "INSERT INTO day_close (sale_date, upjang_code) VALUES ('20261209', '3101')"
                         : "DELETE FROM day_close");
            break;
        }
    };
    for (const Case& c : cases) {
        dialogs.clear();
        make(c.what, true);
        run();
        make(c.what, false);
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].text, c.message) << c.what;
        EXPECT_TRUE(dialogs.shown[0].beep) << c.what;
        EXPECT_EQ(screens.shown, 0) << c.what;
    }
    run();
    EXPECT_EQ(screens.shown, 1);
}

// Only a committed modification prints, opens the drawer and is reported:
// one the screens said was not stored says nothing more, one of unknown
// outcome says its message.
TEST_F(PayModifyCommandTest, NothingIsPrintedUnlessTheModificationIsCommitted)
{
    settleCard();
    const struct {
        TModifyOutcome outcome;
        const char* message;
        std::vector<std::string> said;
    } cases[] = {{TModifyOutcome::Refused, "", {}},
                 {TModifyOutcome::NotStored, "", {}},
                 {TModifyOutcome::Unknown, "결제 조정 결과를 확인하지 못했습니다.", {"결제 조정 결과를 확인하지 못했습니다."}}};
    for (const auto& c : cases) {
        dialogs.clear();
        screens.answer = {{c.outcome, c.message, {}, 0}, billOne("120"), {}};
        screens.answer.lines.cash.push_back({});
        run();
        EXPECT_EQ(shown(), c.said);
        EXPECT_TRUE(printer.prints.empty());
        EXPECT_EQ(drawer.opened, 0);
    }
}

// A card bill changed to cash: once committed, the cancellation slips of the
// replaced card print first (company and customer copy, "취소"), then the
// bill's receipt (no reprint line, nothing counted), and no approval slip
// of the cancelled card; the drawer opens for the cash taken; the cashier
// is told, with the approvals left for a person.
TEST_F(PayModifyCommandTest, ACardBillChangedToCashPrintsTheCancellationAndTheReceipt)
{
    const std::string agreeNo = settleCard();
    screens.answer = {{TModifyOutcome::Modified, "", {"현금영수증 01012345678 5,000원"}, 0}, billOne("120"), {}};
    TPayCashList cash;
    cash.Amt = Currency(20000);
    screens.answer.lines.cash.push_back(cash);
    screens.committing = [&] {
        db.query("INSERT INTO card_approval (sale_date, upjang_code, pos_no, bill_no, card_yn, card_seq, agree_yn, amt, "
                 "card_no, valid_thru, halbu_month, agree_no, old_agree_no, company_name, bank_name, agree_date) "
                 "VALUES ('20261209', '3101', '01', '0001', '*', 1, 'N', 20000, '" +
                 std::string(kCard) + "', '2912', '0', '77000001', '" + agreeNo +
                 "', '한빛카드', '한빛은행', '20261209')");
        EXPECT_TRUE(printer.prints.empty());  // nothing prints before the commit
    };
    run();

    EXPECT_EQ(shown(), (std::vector<std::string>{std::string(kMsgPayModifyDone) + "\r현금영수증 01012345678 5,000원"}));
    EXPECT_EQ(drawer.opened, 1);
    EXPECT_EQ(count("SELECT count(*) FROM bill_reprint"), 0);
    const std::vector<std::string> texts = jobs();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("신용카드 취소전표"), std::string::npos);
    EXPECT_NE(texts[0].find("77000001"), std::string::npos);
    EXPECT_NE(texts[1].find("신용카드 취소전표"), std::string::npos);
    EXPECT_EQ(texts[2].find("반품"), std::string::npos);
    EXPECT_NE(texts[2].find("01-0001"), std::string::npos);
    EXPECT_EQ(texts[2].find("재발행"), std::string::npos);
    for (const std::string& text : texts) EXPECT_EQ(text.find("신용카드 승인전표"), std::string::npos);
}

// A cash bill changed to a card: the new card's slips print after the
// receipt; the drawer opens for the cash given back.
TEST_F(PayModifyCommandTest, ACashBillChangedToACardPrintsTheNewSlips)
{
    ringUp("1001");
    ringUp("1002");
    payScreen.tenders = TPayLines{};
    payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
    payScreen.cash(Currency(20000));
    ASSERT_EQ(settle(), TSettlement::TOutcome::Stored);
    dialogs.clear();
    screens.answer = {{TModifyOutcome::Modified, "", {}, 0}, billOne("110"), {}};
    screens.answer.lines.card.push_back({});
    screens.committing = [&] {
        db.query("INSERT INTO card_approval (sale_date, upjang_code, pos_no, bill_no, card_yn, card_seq, agree_yn, amt, "
                 "card_no, valid_thru, halbu_month, agree_no, company_name, bank_name, agree_date) "
                 "VALUES ('20261209', '3101', '01', '0001', 'Y', 1, 'Y', 20000, '" +
                 std::string(kCard) + "', '2912', '0', '77000002', '한빛카드', '한빛은행', '20261209')");
    };
    run();
    EXPECT_EQ(shown(), (std::vector<std::string>{kMsgPayModifyDone}));
    EXPECT_EQ(drawer.opened, 1);
    const std::vector<std::string> texts = jobs();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("01-0001"), std::string::npos);
    EXPECT_NE(texts[1].find("신용카드 승인전표"), std::string::npos);
    EXPECT_NE(texts[1].find("77000002"), std::string::npos);
    EXPECT_NE(texts[2].find("신용카드 승인전표"), std::string::npos);
}

}  // namespace
}  // namespace pos::test
