// "대기" on the sale screen and the held-bill screen's model: one press
// holds and offers what was held before, an empty bill says so, a recall
// brings the chosen bill back, and deleting asks first, naming the amount.

#include "SaleFixture.h"
#include "RecordingSaleServices.h"
#include "TempDir.h"

#include "sales/PreSale.h"
#include "sales/SaleView.h"
#include "sales/commands/WaitCommand.h"
#include "sales/held/WaitBills.h"
#include "sales/held/WaitList.h"

#include <gtest/gtest.h>

#include <deque>

namespace pos::test {
namespace {

struct View final : TSaleView {
    explicit View(TSaleBill& aBill) : bill(aBill) {}
    TSaleBill& Bill() override { return bill; }
    void ShowBillNo() override {}
    void ShowSaleGubun() override {}
    void ShowCashier() override {}
    void ShowWaitCount() override {}
    void PressFirstMenuGroup() override {}
    void ReloadMenus() override { ++menuReloads; }
    void Refresh() override {}
    void ShowMessage(const std::string& aText, bool aAlert, int) override { messages.push_back({aText, aAlert}); }
    void SetEnabled(bool) override {}
    void CloseScreen() override {}
    TSaleBill& bill;
    std::vector<std::pair<std::string, bool>> messages;
    int menuReloads = 0;
};

struct NoWorkArea : TDiscountWorkArea {
    bool RegisterDiscounts(const std::vector<TDCMemberData>&, const std::vector<TDCMenuData>&) override { return true; }
};

// The held-bill screen: answers from a script (none left: nothing chosen).
struct ScriptedWaitList : TWaitListLauncher {
    int ShowWaitList() override
    {
        ++shown;
        if (answers.empty()) return 0;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<int> answers;
    int shown = 0;
};

class WaitCommandTest : public SaleFixture {
protected:
    void press() { command.Execute(view); }

    TempDir dir;
    NoWorkArea workArea;
    THeldBills held{store, dialogs, dir / kHeldBillsFileName};
    TWaitBills waits{context, store, dialogs, held, workArea};
    ScriptedWaitList list;
    RecordingSaleServices services{context};
    TWaitCommand command{waits, list, services, [] { return std::string("143000"); }};
    View view{bill};
};

TEST_F(WaitCommandTest, APressHoldsAndOffersWhatWasHeldBefore)
{
    enter("1001");
    press();  // the first: held, nothing to offer
    EXPECT_EQ(held.Count(), 1u);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(list.shown, 0);

    enter("1002", 2);
    list.answers = {1};
    press();  // held as the second, and the first recalled
    EXPECT_EQ(list.shown, 1);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(line(0).MenuCode, "1001");
    ASSERT_EQ(held.Count(), 1u);
    EXPECT_EQ(held.Bills()[0].List, "비빔밥");

    bill.ClearBill();
    press();  // an empty bill: the list, and left without a choice, said
    EXPECT_EQ(view.messages.back(), (std::pair<std::string, bool>{kMsgNothingToHold, true}));
    EXPECT_EQ(list.shown, 2);
    EXPECT_EQ(held.Count(), 1u);

    const std::size_t said = view.messages.size();
    list.answers = {1};
    press();  // an empty bill and a held one taken back: nothing said against it
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(held.Count(), 0u);
    for (std::size_t i = said; i < view.messages.size(); ++i) EXPECT_NE(view.messages[i].first, kMsgNothingToHold);
}

TEST_F(WaitCommandTest, ARecalledPreSaleComesBackWithItsDateNumberAndMenus)
{
    context.gsToday = "20261209";
    context.gbPreSale = true;
    context.gsSaleDateBackup = "20261209";
    context.gsSaleDate = "20261211";
    enter("1001");
    press();
    bill.ClearBill();
    EndPreSale(context);  // as the program's services end it with the bill
    EXPECT_EQ(context.gsSaleDate, "20261209");

    list.answers = {1};
    press();
    EXPECT_TRUE(context.gbPreSale);
    EXPECT_EQ(context.gsSaleDate, "20261211");
    EXPECT_EQ(context.gsSaleDateBackup, "20261209");
    EXPECT_EQ(view.menuReloads, 1);
    EXPECT_GE(services.billNumberReads, 1);
}

TEST_F(WaitCommandTest, OtherPurposesOfTheButtonAreLeftAlone)
{
    bill.screen.commands.orderTableMode = TOrderTableMode::Table;
    enter("1001");
    press();
    EXPECT_EQ(held.Count(), 0u);
    EXPECT_EQ(count(), 1);
}

TEST_F(WaitCommandTest, DeletingAsksNamingTheAmountAndDeleteModeEndsAfterATouch)
{
    for (const char* code : {"1001", "1002"}) {
        enter(code);
        ASSERT_EQ(waits.SaveWaitData(bill, "143000"), TWaitBills::THold::Held);
        bill.ClearBill();
    }
    TWaitListModel model(held, dialogs);
    EXPECT_TRUE(model.Tiles()[1].used);
    EXPECT_EQ(model.Tiles()[1].amount, "11,000원");
    EXPECT_FALSE(model.Tiles()[2].used);
    EXPECT_EQ(model.Touch(2), std::optional<int>(2));  // normally: chosen

    model.ToggleDeleteMode();
    EXPECT_EQ(model.Message(), kMsgChooseWaitToDelete);
    dialogs.answers = {false};
    EXPECT_EQ(model.Touch(2), std::nullopt);
    EXPECT_EQ(dialogs.last()->text, AskDeleteWait(2, "오후 02:30", Currency(11000), "비빔밥"));
    EXPECT_EQ(held.Count(), 2u);  // "no" keeps it
    EXPECT_FALSE(model.DeleteMode());

    model.ToggleDeleteMode();
    dialogs.answers = {true};
    model.Touch(1);
    ASSERT_EQ(held.Count(), 1u);
    EXPECT_EQ(model.Tiles()[0].list, "비빔밥");

    dialogs.answers = {false};
    EXPECT_FALSE(model.ClearAll());
    EXPECT_EQ(dialogs.last()->text, AskClearWaits(1, Currency(11000)));
    dialogs.answers = {true};
    EXPECT_TRUE(model.ClearAll());
    EXPECT_EQ(held.Count(), 0u);
    EXPECT_EQ(dialogs.last()->text, kMsgWaitCleared);
    EXPECT_FALSE(waits.LoadWaitData(bill, 1));  // nothing left to recall
    EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace pos::test
