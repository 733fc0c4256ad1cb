// The counter's small commands as plain classes over a real bill: the
// guest count and the caddy toggle, the ticket mode and the unit-price
// correction, the pre-sale and the room look-up on one button; and the
// rules of their two dialogs (guest counts, the pre-sale date range).

#include "RecordingSaleServices.h"
#include "SaleFixture.h"

#include "sales/GuestCount.h"
#include "sales/PreSale.h"
#include "sales/SaleView.h"
#include "sales/commands/CounterCommands.h"
#include "sales/commands/WaitCommand.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace pos::test {
namespace {

// Tests the counter's small commands and the rules behind their dialogs, all over a real bill from
// SaleFixture. View counts how often the commands ask it to show the bill number, the cashier
// footer, the guest counts, and to reload menus. ScriptedDates answers the pre-sale date question
// and counts how often it was asked. Recorder counts how often a handler ran.
// RecordingSaleServices supplies queued guest counts and counts bill-number reads. The plain TESTs
// check GuestCountsForBill, GuestCountRefusal and TPreSaleRange on their own. CommandBarCoverage
// rebuilds the command bar for several outlet kinds and checks that DisableInertCommands leaves no
// enabled button without a registered command.
struct View final : TSaleView {
    explicit View(TSaleBill& aBill) : bill(aBill) {}
    TSaleBill& Bill() override { return bill; }
    void ShowBillNo() override { ++billNoShown; }
    void ShowSaleGubun() override {}
    // Counted as dateShown: the pre-sale test reads this as the footer date being redrawn.
    void ShowCashier() override { ++dateShown; }
    void ShowWaitCount() override { ++countsShown; }
    void PressFirstMenuGroup() override {}
    void ReloadMenus() override { ++menuReloads; }
    void Refresh() override {}
    void ShowMessage(const std::string&, bool, int) override {}
    void SetEnabled(bool) override {}
    void CloseScreen() override {}
    TSaleBill& bill;
    int billNoShown = 0, dateShown = 0, countsShown = 0, menuReloads = 0;
};

struct ScriptedDates final : TPreSaleDateLauncher {
    std::optional<TPreSaleDays> GetPreSaleDate() override
    {
        ++asked;
        return answer;
    }
    // Left empty, the date question counts as cancelled.
    std::optional<TPreSaleDays> answer;
    int asked = 0;
};

struct Recorder final : TSaleCommandHandler {
    void Execute(TSaleView&) override { ++runs; }
    int runs = 0;
};

class CounterCommandsTest : public SaleFixture {
protected:
    // Today is set to the sale date, so the pre-sale command's business date and today agree.
    CounterCommandsTest() { context.gsToday = context.gsSaleDate; }
    TCommandBar& bar() { return bill.screen.commands; }

    RecordingSaleServices services{context};
    View view{bill};
    ScriptedDates dates;
};

TEST(GuestCounts, TakeTheSignOfTheBillAndAreRequiredWhereTheBillMustHaveThem)
{
    struct Case {
        TGuestCounts typed;
        int saleGubun;
        TGuestCounts kept;
    };
    // Sale kinds 1 and 2 make nonzero counts negative (3 becomes -3, 5 becomes -5); kind 0 makes
    // them positive (-2 becomes 2); zero stays zero.
    for (const Case& c : {Case{{3, 0}, 2, {-3, 0}}, Case{{-2, 4}, 0, {2, 4}}, Case{{-1, -1}, 2, {-1, -1}},
                          Case{{0, 5}, 1, {0, -5}}}) {
        const TGuestCounts kept = GuestCountsForBill(c.typed, c.saleGubun);
        EXPECT_EQ(kept.korean, c.kept.korean) << c.typed.korean << " kind " << c.saleGubun;
        EXPECT_EQ(kept.foreign, c.kept.foreign) << c.typed.foreign << " kind " << c.saleGubun;
    }
    // A refusal only happens when counts are required and both are zero; a single foreign guest is
    // enough.
    EXPECT_EQ(GuestCountRefusal(true, {0, 0}), kMsgGuestCountRequired);
    EXPECT_EQ(GuestCountRefusal(true, {0, 1}), "");
    EXPECT_EQ(GuestCountRefusal(false, {0, 0}), "");
}

TEST(PreSaleRange, StartsTomorrowStaysContiguousAndRefusesAllFiveDays)
{
    // Date(i) is the base date plus i days, so Date(4) crosses the year into 20270103; the first
    // selection is day 1 alone.
    TPreSaleRange range("20261230");
    EXPECT_EQ(range.Date(0), "20261230");
    EXPECT_EQ(range.Date(4), "20270103");
    EXPECT_EQ(range.DateFrom(), "20261231");
    EXPECT_EQ(range.DateTo(), "20261231");

    struct Step {
        int press, first, last;
    };
    // Pressing outside the range extends it to the press: [1,1] to [1,3], then [0,3]; pressing
    // inside collapses it to that day, [2,2].
    for (const Step& s : {Step{3, 1, 3}, Step{0, 0, 3}, Step{2, 2, 2}, Step{4, 2, 4}, Step{1, 1, 4}}) {
        range.Press(s.press);
        EXPECT_EQ(range.First(), s.first) << "after " << s.press;
        EXPECT_EQ(range.Last(), s.last) << "after " << s.press;
        EXPECT_EQ(range.Refusal(), "") << "after " << s.press;
    }
    // From [1,4], pressing 0 gives five days, today through today+4, which is refused.
    range.Press(0);  // today ... today + 4
    EXPECT_EQ(range.Refusal(), "날짜 범위는 최대 4일 이내로 선택하셔야 합니다.");
    EXPECT_EQ(PreSaleTomorrowMessage("20261210"), "내일(2026-12-10)로 예약판매 합니다.");
    EXPECT_FALSE(PreSaleChoosesDates("01"));
    EXPECT_TRUE(PreSaleChoosesDates("90"));
    EXPECT_TRUE(PreSaleChoosesDates("95"));
}

TEST_F(CounterCommandsTest, GuestCountAsksAndShowsTheCountsOrTogglesTheCaddyLines)
{
    // Each Execute takes the next queued count; once the queue is empty the dialog counts as
    // cancelled.
    TGuestCountCommand command(services);
    services.guestCounts.push_back({2, 1});
    command.Execute(view);
    EXPECT_EQ(context.giKoreanCount, 2);
    EXPECT_EQ(context.giForeignCount, 1);
    EXPECT_EQ(view.countsShown, 1);
    command.Execute(view);  // cancelled: nothing shown again
    EXPECT_EQ(view.countsShown, 1);

    // In caddy mode the button toggles CaddyMode and asks for no counts.
    bar().guestCountMode = TGuestCountMode::Caddy;
    command.Execute(view);
    EXPECT_TRUE(bar().CaddyMode());
    command.Execute(view);
    EXPECT_FALSE(bar().CaddyMode());
    EXPECT_EQ(view.countsShown, 1) << "the caddy toggle asks no counts";
}

TEST_F(CounterCommandsTest, TicketModeTogglesItsCaptionAndTheUnitPriceIsSwitchedOnOnlyBeforeACode)
{
    // Each press toggles the ticket mode, and the caption moves between its two labels.
    TGroupPrintCommand command(dialogs);
    command.Execute(view);
    EXPECT_TRUE(bar().GroupTicketDown());
    EXPECT_EQ(bar().Caption(TSaleCommand::GroupPrint, false), "통합발권");
    command.Execute(view);
    EXPECT_EQ(bar().Caption(TSaleCommand::GroupPrint, false), "낱장발권");

    // In unit-price mode, switching on is refused with a beep while a menu code is typed; over the
    // whole test exactly one dialog is shown.
    bar().groupPrintMode = TGroupPrintMode::UnitPrice;
    bill.entry.menuCode = "1001";
    command.Execute(view);
    EXPECT_FALSE(bar().UnitPriceDown());
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, kMsgUnitPriceBeforeCode);
    EXPECT_TRUE(dialogs.last()->beep);

    bill.entry.menuCode.clear();
    command.Execute(view);
    EXPECT_TRUE(bar().UnitPriceDown());
    bill.entry.menuCode = "1001";
    command.Execute(view);  // switching off is always allowed
    EXPECT_FALSE(bar().UnitPriceDown());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(CounterCommandsTest, PreSaleSellsForTheChosenDaysAndSwitchesBackToTheBusinessDate)
{
    TPreSaleCommand command(context, dialogs, dates, services);
    // The sale date becomes the last chosen day, the first day is kept as DateFrom, and the
    // business date is saved as the backup.
    dates.answer = TPreSaleDays{"20261211", "20261212"};
    command.Execute(view);
    EXPECT_TRUE(context.gbPreSale);
    EXPECT_EQ(context.gsSaleDate, "20261212");
    EXPECT_EQ(context.gsPreSaleDateFrom, "20261211");
    EXPECT_EQ(context.gsSaleDateBackup, "20261209");
    EXPECT_EQ(services.billNumberReads, 1) << "the bill number of the date sold for";
    EXPECT_EQ(view.billNoShown, 1);
    EXPECT_EQ(view.dateShown, 1) << "the footer date";
    EXPECT_EQ(view.menuReloads, 1) << "the menus of the date sold for";

    // The second press ends the pre-sale and restores the backed-up date, reading the bill number
    // and reloading the menus once more.
    command.Execute(view);
    EXPECT_FALSE(context.gbPreSale);
    EXPECT_EQ(context.gsSaleDate, "20261209");
    EXPECT_EQ(dates.asked, 1) << "switching back asks no date";
    EXPECT_EQ(services.billNumberReads, 2);
    EXPECT_EQ(view.menuReloads, 2);
}

TEST_F(CounterCommandsTest, PreSaleIsRefusedWhileSellingAndACancelledDateChangesNothing)
{
    TPreSaleCommand command(context, dialogs, dates, services);
    // No answer is scripted, so the date question is cancelled and nothing changes.
    command.Execute(view);  // the date question cancelled
    EXPECT_FALSE(context.gbPreSale);
    EXPECT_EQ(context.gsSaleDate, "20261209");
    EXPECT_EQ(services.billNumberReads, 0);

    // asked stays at 1 from the cancelled run, so with a line on the bill the refusal comes before
    // any date question.
    ASSERT_EQ(enter("1001"), TAddResult::Added);
    dates.answer = TPreSaleDays{"20261210", "20261210"};
    command.Execute(view);
    EXPECT_FALSE(context.gbPreSale);
    EXPECT_EQ(dates.asked, 1);
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, kMsgNoPreSaleWhileSelling);
    EXPECT_TRUE(dialogs.last()->beep);
}

TEST_F(CounterCommandsTest, ThePreSaleButtonIsTheRoomLookUpAtFoodAndBeverageOutlets)
{
    auto preSale = std::make_unique<Recorder>();
    auto room = std::make_unique<Recorder>();
    Recorder& preSaleRuns = *preSale;
    Recorder& roomRuns = *room;
    // The button picks its handler from the bar's preSaleMode at each press: the default runs the
    // pre-sale handler, Room runs the room handler.
    TPreSaleButton button(std::move(preSale), std::move(room));
    button.Execute(view);
    bar().preSaleMode = TPreSaleMode::Room;
    button.Execute(view);
    button.Execute(view);
    EXPECT_EQ(preSaleRuns.runs, 1);
    EXPECT_EQ(roomRuns.runs, 2);
}

}  // namespace
}  // namespace pos::test

namespace pos::test {
namespace {

// Every button of the command bar, at every kind of outlet the resort has:
// an enabled button either has a command or the screen disables it, and
// the buttons that serve two purposes act in the purpose the outlet gives
// them. (The ski school's "고객등록" is the ski school registration's own
// command and is not looked at here.)
class CommandBarCoverage : public SaleFixture {
protected:
    struct Kind {
        const char* name;
        std::string upjangCode, firstForm, upjangType;
        bool wait, preSale, tickets, guestCount;
    };
    TCommandBar& bar() { return bill.screen.commands; }
    RecordingSaleServices services{context};
    View view{bill};
    ScriptedDates dates;
};

TEST_F(CommandBarCoverage, AnEnabledButtonWithoutACommandIsDisabledAndTheTwoPurposeButtonsServeTheirOutlet)
{
    const std::vector<Kind> kinds{
        {"shop", "5001", "", "60", true, true, true, true},
        {"ski office", "5101", "", "50", true, true, true, false},
        {"table restaurant", "3101", context.gsFormOrderTable, "30", false, false, false, true},
        {"golf course", "2001", "", "20", false, false, false, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Each kind overwrites the store's first outlet row and the context's master outlet code,
        // then the bar is rebuilt from them.
        TUpjangData& own = store.glUpjangData.front();
        own.UpjangCode = context.gsMasterUpjangCode = kind.upjangCode;
        own.FirstFormCode = kind.firstForm;
        own.UpjangType = kind.upjangType;
        own.WaitYN = kind.wait;
        own.PreSaleYN = kind.preSale;
        own.TicketPrtYN = kind.tickets;
        own.GuestCountYN = kind.guestCount;
        // Void is enabled for every kind but never registered, so it must come back among the
        // inert commands.
        own.VoidYN = true;
        bar() = TCommandBar::FromOutlet(context, store);

        // Only pay and the three toggles are here: every other enabled
        // button goes disabled, the menu switch stays.
        TSaleCommandSet commands;
        commands.Register(TSaleCommand::Pay, std::make_unique<Recorder>());
        auto room = std::make_unique<Recorder>();
        auto tables = std::make_unique<Recorder>();
        auto waits = std::make_unique<Recorder>();
        auto pupils = std::make_unique<Recorder>();
        Recorder& roomRuns = *room;
        Recorder& tableRuns = *tables;
        Recorder& waitRuns = *waits;
        Recorder& pupilRuns = *pupils;
        commands.Register(TSaleCommand::PreSale,
                          std::make_unique<TPreSaleButton>(
                              std::make_unique<TPreSaleCommand>(context, dialogs, dates, services), std::move(room)));
        commands.Register(TSaleCommand::GuestCount, std::make_unique<TGuestCountCommand>(services));
        commands.Register(TSaleCommand::GroupPrint, std::make_unique<TGroupPrintCommand>(dialogs));
        commands.Register(TSaleCommand::OrderTable,
                          std::make_unique<TOrderTableButton>(std::move(tables), std::move(waits), std::move(pupils)));
        // The copy taken before disabling shows which enabled buttons had no command.
        TCommandBar before = bar();
        const std::vector<TSaleCommand> inert = commands.DisableInertCommands(bar());
        EXPECT_NE(std::find(inert.begin(), inert.end(), TSaleCommand::Void), inert.end());
        for (std::size_t i = 0; i < kSaleCommandCount; ++i) {
            const auto c = static_cast<TSaleCommand>(i);
            if (c == TSaleCommand::MenuToggle) continue;
            // Any button still enabled must have a registered command.
            EXPECT_TRUE(!bar()[c].enabled || commands.Has(c)) << bar().Caption(c, false);
            if (before[c].enabled && !commands.Has(c)) {
                EXPECT_FALSE(bar()[c].enabled) << bar().Caption(c, false);
            }
        }
        // After the disabling pass, no inert command remains.
        EXPECT_TRUE(commands.InertCommands(bar()).empty());

        // Each enabled two-purpose button does something in its purpose.
        const auto acts = [&](TSaleCommand aCommand, const std::function<bool()>& aDidSomething) {
            if (!bar()[aCommand].enabled) return;
            commands.Run(aCommand, view);
            EXPECT_TRUE(aDidSomething()) << bar().Caption(aCommand, false);
        };
        dates.answer = TPreSaleDays{"20261210", "20261210"};
        acts(TSaleCommand::PreSale, [&] { return context.gbPreSale || roomRuns.runs > 0; });
        // Ends any pre-sale the PreSale press started, so the later checks and the next kind start
        // from the business date.
        EndPreSale(context);
        services.guestCounts.push_back({1, 0});
        const bool caddyBefore = bar().CaddyMode();
        acts(TSaleCommand::GuestCount, [&] { return view.countsShown > 0 || bar().CaddyMode() != caddyBefore; });
        const bool groupBefore = bar()[TSaleCommand::GroupPrint].down;
        acts(TSaleCommand::GroupPrint, [&] { return bar()[TSaleCommand::GroupPrint].down != groupBefore; });
        acts(TSaleCommand::OrderTable, [&] { return tableRuns.runs + waitRuns.runs + pupilRuns.runs > 0; });
        // Resets countsShown so the next kind's guest-count check starts from zero.
        view.countsShown = 0;
    }
}

}  // namespace
}  // namespace pos::test
