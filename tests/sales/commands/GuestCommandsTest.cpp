// The sale-screen commands that open the guest look-ups ("락카" /
// "단체조회", "연회조회", "객실") and what a contract does to the bill, as
// plain classes: a real bill, the look-up screens replaced by launchers that
// answer what a test tells them, scripted message boxes and open prices.

#include "RecordingSaleServices.h"
#include "SaleFixture.h"

#include "core/ScriptedDialogService.h"
#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/commands/EventActions.h"
#include "sales/commands/EventCommand.h"
#include "sales/commands/EventPricing.h"
#include "sales/commands/LockerCommand.h"
#include "sales/commands/RoomCommand.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pos::test {
namespace {

struct FakeView final : TSaleView {
    explicit FakeView(TSaleBill& aBill) : bill(aBill) {}
    TSaleBill& Bill() override { return bill; }
    void ShowBillNo() override {}
    void ShowSaleGubun() override {}
    void ShowCashier() override {}
    void ShowWaitCount() override {}
    void PressFirstMenuGroup() override {}
    void ReloadMenus() override {}
    void Refresh() override { ++refreshes; }
    void ShowMessage(const std::string&, bool, int) override {}
    void SetEnabled(bool) override {}
    void CloseScreen() override {}
    TSaleBill& bill;
    int refreshes = 0;
};

// The look-up screens: each answers what the test put in (nullopt: the
// cashier closed it without a choice) and records what it was given.
struct FakeLaunchers final : TGuestListLaunchers {
    bool GetRoomList(std::string& aRoomNo) override
    {
        given = aRoomNo;
        return answer(room, aRoomNo);
    }
    bool GetGolfList(std::string& aLockerNo, std::string& aMemberNo, bool aMustCome) override
    {
        given = aLockerNo + "/" + aMemberNo;
        mustCome = aMustCome;
        if (!golf) return false;
        aLockerNo = golf->first;
        aMemberNo = golf->second;
        return true;
    }
    bool GetEventList(TEventChoice& aChoice) override
    {
        given = aChoice.EventNo;
        return answer(event, aChoice);
    }
    std::optional<TEventChoice> PickGroupContract() override { return event; }

    template <class T>
    static bool answer(const std::optional<T>& aAnswer, T& aOut)
    {
        if (aAnswer) aOut = *aAnswer;
        return aAnswer.has_value();
    }
    std::optional<std::string> room;
    std::optional<std::pair<std::string, std::string>> golf;
    std::optional<TEventChoice> event;
    std::string given;
    bool mustCome = true;
};

// The member discount command: only whether it ran, and with which member.
struct FakeDCCommand final : TSaleCommandHandler {
    explicit FakeDCCommand(TTerminalContext& aContext) : context(aContext) {}
    void Execute(TSaleView&) override { members.push_back(context.gsTempMemberNo); }
    TTerminalContext& context;
    std::vector<std::string> members;
};

const TEventChoice kTour{"4224011200", "바람길여행 겨울 스키 투어", "", "42", "여행사", "410"};
const TEventChoice kBanquet{"4124010500", "새봄전자 신년 워크숍", "4124010500", "41", "연회", "410"};

class GuestCommandsTest : public ::testing::Test {
protected:
    GuestCommandsTest()
    {
        ctx.gsSaleDate = "20240105";
        ctx.gsUpjangCode = ctx.gsMasterUpjangCode = "5001";
        ctx.gsPosNo = ctx.gsMasterPosNo = "01";
        TUpjangData outlet;
        outlet.UpjangCode = "5001";
        outlet.PosNo = "01";
        store.glUpjangData.push_back(outlet);
        for (const auto& [code, price] : {std::pair{"1001", 50000}, std::pair{"1002", 20000}, std::pair{"1003", 8000}}) {
            TGoodsData goods;
            goods.UpjangCode = "5001";
            goods.MenuCode = code;
            goods.MenuName = code;
            goods.SeasonCode = goods.BusinessGubun = "1";
            goods.SaleUnitAmt = Currency(price);
            goods.DCYN = true;
            store.glGoodsData.push_back(goods);
        }
    }
    void ringUp(const char* aCode)
    {
        bill.entry.menuCode = aCode;
        bill.entry.saleCount = 1;
        ASSERT_EQ(bill.AddSaleList(0, std::nullopt), TAddResult::Added);
    }
    void applied(const TEventChoice& aEvent, const std::string& aAcceptMemberNo)
    {
        ctx.gbEventMode = true;
        ctx.gsEventNo = aEvent.EventNo;
        ctx.gsEventName = aEvent.EventName;
        TDCMemberData row;
        row.AcceptMemberNo = row.MemberNo = aAcceptMemberNo;
        store.glDCMemberData.push_back(row);
    }
    TLockerCommand locker() { return TLockerCommand(ctx, store, dialogs, launchers, events, dc); }

    TTerminalContext ctx;
    ScriptedDialogService dialogs;
    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    RecordingHooks hooks{ctx};
    TSaleBill bill{ctx, store, dialogs, hooks};
    FakeView view{bill};
    FakeLaunchers launchers;
    RecordingSaleServices services{ctx};
    FakeDCCommand dc{ctx};
    TEventActions events{ctx, store, dialogs, services, dc};
};

// The chosen player's member number goes to the discount screen; a locker
// without a member while a discount is applied says so first.
TEST_F(GuestCommandsTest, TheGolfLockerTakesItsPlayerToTheDiscountScreen)
{
    bill.screen.commands.lockerMode = TLockerMode::Locker;
    ctx.gsLockerNo = "101";
    ctx.gsTempMemberNo = "1071234500";
    launchers.golf = {{"103", "1073456700"}};
    locker().Execute(view);
    EXPECT_EQ(launchers.given, "101/1071234500");
    EXPECT_FALSE(launchers.mustCome);
    EXPECT_EQ(ctx.gsLockerNo, "103");
    EXPECT_EQ(dc.members, std::vector<std::string>{"1073456700"});

    store.glDCMemberData.emplace_back();
    launchers.golf = {{"", ""}};
    locker().Execute(view);
    EXPECT_EQ(dialogs.shown.back().text, kMsgLockerNoMember);
    EXPECT_EQ(dc.members.back(), "");
}

// Closing the golf look-up without a choice changes nothing on the bill.
TEST_F(GuestCommandsTest, CancellingTheGolfLookUpLeavesTheLocker)
{
    bill.screen.commands.lockerMode = TLockerMode::Locker;
    ctx.gsLockerNo = "101";
    ctx.gsTempMemberNo = "1071234500";
    locker().Execute(view);
    EXPECT_EQ(ctx.gsLockerNo, "101");
    EXPECT_EQ(ctx.gsTempMemberNo, "1071234500");
    EXPECT_TRUE(dc.members.empty());
    EXPECT_EQ(view.refreshes, 1);
}

// "단체조회" applies the picked group; leaving without one asks before the
// applied group is cancelled, and "no" keeps it.
TEST_F(GuestCommandsTest, TheGroupListAppliesOrAsksBeforeCancelling)
{
    launchers.event = kTour;
    locker().Execute(view);
    EXPECT_EQ(ctx.gsEventNo, kTour.EventNo);
    EXPECT_EQ(ctx.gsEventMemberCode, "42");
    EXPECT_EQ(dc.members.size(), 1u);  // the group's membership through the discount screen
    applied(kTour, kTour.EventNo);

    launchers.event.reset();
    dialogs.answers = {false};
    locker().Execute(view);
    EXPECT_EQ(dialogs.shown.back().text, kAskCancelEvent);
    EXPECT_EQ(ctx.gsEventNo, kTour.EventNo);
    EXPECT_EQ(store.glDCMemberData.size(), 1u);

    dialogs.answers = {true};
    locker().Execute(view);
    EXPECT_TRUE(ctx.gsEventNo.empty());
    EXPECT_FALSE(ctx.gbEventMode);
    EXPECT_TRUE(store.glDCMemberData.empty());

    dialogs.clear();
    locker().Execute(view);  // nothing applied: nothing to ask
    EXPECT_TRUE(dialogs.shown.empty());
}

// On a ski terminal a contract prices the bill's lines itself: three lines,
// three questions; a cancelled one keeps its price; cancelling the contract
// brings the goods prices back.
TEST_F(GuestCommandsTest, OnASkiTerminalTheContractPricesTheLines)
{
    ringUp("1001");
    ringUp("1002");
    ringUp("1003");
    ASSERT_EQ(bill.Lines().GetCount(), 3);
    ctx.gbSki = true;
    services.openPrices = {{Currency(40000), 0}, {Currency(-1), 0}, {Currency(5000), 0}};
    launchers.event = kBanquet;
    TEventCommand(ctx, dialogs, launchers, events).Execute(view);
    EXPECT_TRUE(ctx.gbEventMode);
    EXPECT_EQ(ctx.gsEventNo, kBanquet.EventNo);
    EXPECT_EQ(dialogs.shown.front().text, kMsgDCEventPrices);
    EXPECT_EQ(bill.Lines().Line(0).SaleUnitAmt, Currency(40000));
    EXPECT_EQ(bill.Lines().Line(1).SaleUnitAmt, Currency(20000));
    EXPECT_EQ(bill.Lines().Line(2).SaleUnitAmt, Currency(5000));
    EXPECT_TRUE(dc.members.empty());

    launchers.event.reset();
    dialogs.answers = {true};
    TEventCommand(ctx, dialogs, launchers, events).Execute(view);
    EXPECT_FALSE(ctx.gbEventMode);
    EXPECT_TRUE(ctx.gsEventNo.empty());
    EXPECT_EQ(bill.Lines().Line(0).SaleUnitAmt, Currency(50000));
    EXPECT_EQ(bill.Lines().Line(2).SaleUnitAmt, Currency(8000));
}

TEST_F(GuestCommandsTest, TheContractLookUpNeedsTheServerAndStartsFromTheAppliedContract)
{
    ctx.gbOffLine = true;
    TEventCommand(ctx, dialogs, launchers, events).Execute(view);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "연회조회는(은) Off Line 상태에서 할 수 없습니다.");
    EXPECT_TRUE(launchers.given.empty());

    ctx.gbOffLine = false;
    ctx.gsEventNo = kTour.EventNo;
    launchers.event = kTour;  // the same contract (or the old one kept): nothing to price again
    TEventCommand(ctx, dialogs, launchers, events).Execute(view);
    EXPECT_EQ(launchers.given, kTour.EventNo);
    EXPECT_TRUE(dc.members.empty());
}

TEST_F(GuestCommandsTest, TheRoomButtonChoosesTheBillsRoom)
{
    bill.screen.commands.preSaleMode = TPreSaleMode::Room;
    ctx.gsRoomNo = "01203";
    launchers.room = "10304";
    TRoomCommand(ctx, launchers).Execute(view);
    EXPECT_EQ(launchers.given, "01203");
    EXPECT_EQ(ctx.gsRoomNo, "10304");
    launchers.room.reset();
    TRoomCommand(ctx, launchers).Execute(view);
    EXPECT_EQ(ctx.gsRoomNo, "");

    bill.screen.commands.preSaleMode = TPreSaleMode::PreSale;
    launchers.given.clear();
    TRoomCommand(ctx, launchers).Execute(view);
    EXPECT_TRUE(launchers.given.empty());
}

}  // namespace
}  // namespace pos::test
