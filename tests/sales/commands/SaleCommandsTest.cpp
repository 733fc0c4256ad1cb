// The sale screen's commands as plain classes: a real bill, a fake view of
// the screen, scripted message boxes and launchers, and the data module
// against the real server of scripts/db.

#include "KitchenFakes.h"
#include "SaleFixture.h"
#include "ServerTerminal.h"

#include "sales/SaleBill.h"
#include "lookups/Lookups.h"
#include "payment/PayRecorder.h"
#include "sales/commands/BillCancelCommand.h"
#include "sales/commands/DownloadCommand.h"
#include "sales/commands/LoginCommand.h"
#include "sales/commands/ReturnCommand.h"
#include "sales/SaleView.h"
#include "sales/commands/ShutdownCommand.h"
#include "sales/commands/SkiSchoolCommand.h"
#include "sales/commands/TerminalServices.h"
#include "sales/tables/TableBills.h"
#include "sales/recording/BillNumbers.h"
#include "sales/recording/Settlement.h"
#include "sync/OffLineQueue.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace pos::test {
namespace {

// The screen as a command sees it: every call recorded.
struct FakeView final : TSaleView {
    // Tags each screen call with a short string in `calls`, so a test can compare the exact
    // sequence a command produced, while Bill() hands the command the fixture's real bill to
    // change directly.
    explicit FakeView(TSaleBill& aBill) : bill(aBill) {}
    TSaleBill& Bill() override { return bill; }
    void ShowBillNo() override { calls.push_back("bill-no"); }
    void ShowSaleGubun() override { calls.push_back("sale-gubun"); }
    void ShowCashier() override { calls.push_back("cashier"); }
    void ShowWaitCount() override { calls.push_back("wait-count"); }
    void PressFirstMenuGroup() override { calls.push_back("menu-group"); }
    void ReloadMenus() override { calls.push_back("menus"); }
    void Refresh() override { calls.push_back("refresh"); }
    // Only the text is kept, prefixed "message:"; the other two arguments are dropped, so tests
    // cannot tell how a message was shown.
    void ShowMessage(const std::string& aText, bool, int) override { calls.push_back("message:" + aText); }
    void SetEnabled(bool aEnabled) override { calls.push_back(aEnabled ? "enabled" : "disabled"); }
    void CloseScreen() override { calls.push_back("closed"); }
    TSaleBill& bill;
    std::vector<std::string> calls;
};

// The program around the commands: scripted logins and shut-downs.
struct FakeProgram final : TLoginLaunchers, TDownloadLauncher, TTerminalShutdown {
    // Records the aCanClose flag of each call, then pops the next scripted answer; once
    // loginAnswers runs dry every further login reports false, so a test scripting {true} sees a
    // second login abandoned.
    bool Login(bool aCanClose) override
    {
        logins.push_back(aCanClose);
        if (loginAnswers.empty()) return false;
        const bool ok = loginAnswers.front();
        loginAnswers.pop_front();
        return ok;
    }
    bool CheckAdmin() override { return false; }
    void DownloadData(bool aDownOnOffLine, bool aSaveSamFile, bool aHideForm) override
    {
        // Each call's three flags are kept in argument order, so {false, true, false} reads as not
        // off line, aSaveSamFile set and the form not hidden.
        downloads.push_back({aDownOnOffLine, aSaveSamFile, aHideForm});
    }
    // Records whether the caller asked for the question and returns the scripted action, which
    // stays EndProgram unless a test changes it.
    TShutdownAction Shutdown(bool aAskShutdown) override
    {
        shutdowns.push_back(aAskShutdown);
        return shutdownAction;
    }

    std::deque<bool> loginAnswers;
    std::vector<bool> logins;
    std::vector<std::vector<bool>> downloads;
    std::vector<bool> shutdowns;
    TShutdownAction shutdownAction = TShutdownAction::EndProgram;
};

// No payment screen or printer is needed by these commands: a cancelled
// bill is stored and printed without tenders.
struct NoPayScreen final : TPaymentScreen {
    bool OffersTenders() override { return false; }
    void BillStored(const TPayLines&) override {}  // cash only: no approvals to settle
    void BillNotStored(const TPayLines&) override {}
    // Running the screen returns false and records nothing, so any path that needed a tender would
    // fail rather than pass silently.
    bool Run(TPayRecorder&, Currency, TPayShown&) override { return false; }
};
struct CountingPrinter final : TBillPrinter {
    // Only bills with the cancelled flag set raise the count; any other printed bill leaves it
    // unchanged.
    void PrintBill(const TStoredBill& aBill, bool) override { cancelled += aBill.cancelled ? 1 : 0; }
    int cancelled = 0;
};

class SaleCommands : public ServerTerminal {
protected:
    // Sale date and today are the same day, and master and own outlet and terminal are the same,
    // so date and outlet checks all point at one outlet with one goods item 1001 priced 9000; a
    // failed connection marks the test failed but lets it run on.
    SaleCommands()
    {
        ctx.gsSaleDate = ctx.gsToday = "20261209";
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3101";
        ctx.gsMasterPosNo = ctx.gsPosNo = "01";
        const int u = store.AddUpjangData();
        store.SetUpjangData(u, UpjangItem::UpjangCode, "3101");
        store.SetUpjangData(u, UpjangItem::PosNo, "01");
        store.SetUpjangData(u, UpjangItem::UpjangType, "30");
        const int g = store.AddGoodsData();
        store.SetGoodsData(g, GoodsItem::UpjangCode, "3101");
        store.SetGoodsData(g, GoodsItem::MenuCode, "1001");
        store.SetGoodsData(g, GoodsItem::MenuName, "김치찌개");
        store.SetGoodsData(g, GoodsItem::SeasonCode, "1");
        store.SetGoodsData(g, GoodsItem::BusinessGubun, "1");
        store.SetGoodsData(g, GoodsItem::SaleUnitAmt, "9000");
        EXPECT_TRUE(data->ConnectDB(true, false));
    }

    // The ASSERT returns only from this helper, so a failed ring-up still lets the calling test
    // continue to its own checks.
    void ringUp()
    {
        bill.entry.menuCode = "1001";
        ASSERT_EQ(bill.AddSaleList(0, std::nullopt), TAddResult::Added);
    }

    // Members are built in declaration order and later ones keep references to earlier ones (store
    // into bill, numbers and printer into settlement), so moving a member above what it uses would
    // hand it an unbuilt object.
    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    RecordingHooks hooks{ctx};
    TSaleBill bill{ctx, store, dialogs, hooks};
    FakeView view{bill};
    FakeProgram program;
    TOffLineStore queues{ctx, dialogs};
    TBillNumbers numbers{ctx, dialogs};
    TLookups lookups{*data, store};
    NoPayScreen payScreen;
    CountingPrinter printer;
    TSettlement settlement{ctx, store, *data, queues, numbers, lookups, dialogs, payScreen, printer};
    TTableBills tables{ctx, store, *data, dialogs};
    // The table bills are passed where the kitchen expects its sent counts, so kitchen slips and
    // table bills share one record of what was sent.
    KitchenParts kitchenParts{ctx, store, dialogs, tables};
};

TEST_F(SaleCommands, ANewCashierStartsANewBillAndShowsNameAndDate)
{
    ringUp();
    // The single scripted yes lets this first change of cashier through.
    program.loginAnswers = {true};
    TLoginCommand(program, *data, program, store).Execute(view);
    EXPECT_EQ(program.logins, std::vector<bool>{true});  // a change of cashier may be abandoned
    EXPECT_EQ(bill.Lines().GetCount(), 0);
    EXPECT_EQ(view.calls, std::vector<std::string>{"cashier"});
    EXPECT_FALSE(bill.screen.commands.loginRequired);

    // Abandoned, the change keeps the cashier and the bill.
    ringUp();
    view.calls.clear();
    // loginAnswers is now empty, so the fake answers false and this change is abandoned.
    TLoginCommand(program, *data, program, store).Execute(view);
    EXPECT_EQ(bill.Lines().GetCount(), 1);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(program.shutdowns.empty());
}

TEST_F(SaleCommands, AChangeOfCashierNamesTheHeldBillsFirst)
{
    TWaitData held;
    held.WaitNo = 1;
    held.Time = "오전 11:20";
    held.Amt = Currency(9000);
    held.List = "김치찌개";
    store.glWaitData = {held};
    // The question is answered no, so the login is never reached and `logins` stays empty.
    dialogs.answers = {false};
    TLoginCommand(program, *data, program, store).Execute(view);
    // The text names the count of held bills, then one numbered line per bill with time, amount
    // with a thousands separator and item list, then the usual question.
    EXPECT_EQ(shown(), std::vector<std::string>{"대기 전표 1건이 남아 있습니다.\r1. 오전 11:20 9,000원 김치찌개\r" +
                                                std::string(kAskChangeCashier)});
    EXPECT_TRUE(program.logins.empty());

    dialogs.answers = {true};
    program.loginAnswers = {true};
    TLoginCommand(program, *data, program, store).Execute(view);
    EXPECT_EQ(program.logins, std::vector<bool>{true});
}

TEST_F(SaleCommands, AfterACloseNothingIsSoldBeforeALogin)
{
    // A close row for the fixture's sale date and outlet makes the day read as closed to the
    // login.
    db.query("INSERT INTO day_close (sale_date, upjang_code) VALUES ('20261209', '3101')");
    bill.screen.commands.loginRequired = true;
    // The first login finds the day still closed and asks again; the second
    // is abandoned: the shut-down is offered, the cashier stays, a third
    // login is asked and abandoned too, and then the program ends.
    program.loginAnswers = {true, false, false};
    // Keeps the program running on the first shut-down and ends it on the second, recording each
    // ask flag.
    struct EndAfterTwo : TTerminalShutdown {
        TShutdownAction Shutdown(bool aAsk) override
        {
            asked.push_back(aAsk);
            return asked.size() < 2 ? TShutdownAction::KeepRunning : TShutdownAction::EndProgram;
        }
        std::vector<bool> asked;
    } shutdown;
    TLoginCommand(program, *data, shutdown, store).Execute(view);
    // Three logins: the first succeeds into a closed day, the second and third take the scripted
    // false answers.
    EXPECT_EQ(program.logins.size(), 3u);
    EXPECT_EQ(shutdown.asked, (std::vector<bool>{true, true}));
    EXPECT_TRUE(bill.screen.commands.loginRequired);
    // Only the last call is checked, since the program ending must close the screen after anything
    // else shown.
    EXPECT_EQ(view.calls.back(), "closed");
    EXPECT_EQ(shown(), std::vector<std::string>{"오늘 영업회계가 마감되었습니다."});
}

TEST_F(SaleCommands, ShutdownAsksFirstAndNamesWhatIsLeftOpen)
{
    TWaitData held;
    held.WaitNo = 1;
    held.Time = "오전 11:20";
    held.Amt = Currency(9000);
    held.List = "김치찌개";
    // Each case sets whether a line is rung up, whether a cashier shift is open, the reply to the
    // question and whether one bill is held; `question` is the text expected, e.g. an open line
    // puts kOpenBillIsLost in front of kAskShutdown.
    struct Case {
        bool lines, openShift, answer, held;
        std::string question;
    } cases[] = {
        {false, false, false, false, kAskShutdown},
        {true, false, true, false, std::string(kOpenBillIsLost) + kAskShutdown},
        {false, true, true, false, std::string("김하늘(1001)") + kNotClosedCashierSuffix + kAskShutdown},
        {false, false, false, true, "대기 전표 1건이 남아 있습니다.\r1. 오전 11:20 9,000원 김치찌개\r" + std::string(kAskShutdown)},
    };
    // The cashier row is added once; each case only adds or removes the sign-on that makes the
    // shift open.
    db.query("INSERT INTO cashier (emp_no, emp_name, password) VALUES ('1001', '김하늘', 'x')");
    for (const Case& c : cases) {
        bill.ClearBill();
        if (c.lines) ringUp();
        store.glWaitData = c.held ? std::vector<TWaitData>{held} : std::vector<TWaitData>{};
        // The insert tolerates an existing row, and the other cases delete every sign-on, so only
        // the open-shift case sees a cashier not closed.
        db.query(c.openShift ? "INSERT INTO cashier_signon (sale_date, upjang_code, pos_no, emp_no) "
                               "VALUES ('20261209', '3101', '01', '1001') ON CONFLICT DO NOTHING"
                             : "DELETE FROM cashier_signon");
        // Recorders are reset each pass so the checks below see only this case's run.
        dialogs.clear();
        view.calls.clear();
        program.shutdowns.clear();
        dialogs.answers = {c.answer};
        TShutdownCommand(store, dialogs, *data, settlement, program, tables, kitchenParts.kitchen).Execute(view);
        ASSERT_NE(dialogs.last(), nullptr);
        EXPECT_EQ(dialogs.last()->text, c.question);
        // A yes reaches the program's shut-down once with aAskShutdown false, since the command
        // has already put the question; a no reaches nothing and leaves the screen open.
        EXPECT_EQ(program.shutdowns, c.answer ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(view.calls, c.answer ? std::vector<std::string>{"closed"} : std::vector<std::string>{});
    }
}

// An outlet that keeps cancelled bills stores the open bill as one, and the
// shut-down question then says nothing of a lost bill.
TEST_F(SaleCommands, AtShutdownAnOpenBillIsKeptAsACancelledBill)
{
    // Row 0 is the one outlet row the fixture registered.
    store.SetUpjangData(0, UpjangItem::CancelSaveYN, "Y");
    // Numbers are loaded so the stored bill can take the first number of the day, '0001'.
    numbers.Load();
    ringUp();
    dialogs.answers = {true};
    TShutdownCommand(store, dialogs, *data, settlement, program, tables, kitchenParts.kitchen).Execute(view);
    // The first question is the plain one, unlike the open-line case above where kOpenBillIsLost
    // came first.
    EXPECT_EQ(dialogs.shown.front().text, kAskShutdown);
    EXPECT_EQ(count("SELECT count(*) FROM sale_cancel WHERE bill_no = '0001'"), 1);
    EXPECT_EQ(printer.cancelled, 1);
    EXPECT_EQ(program.shutdowns, std::vector<bool>{false});
}

TEST_F(SaleCommands, CancellingABillKeepsItWhereTheOutletSaysSo)
{
    struct Case {
        bool keeps, answer;
        int stored, linesAfter;
    } cases[] = {{false, true, 0, 0}, {true, false, 0, 1}, {true, true, 1, 0}};
    numbers.Load();
    for (const Case& c : cases) {
        store.SetUpjangData(0, UpjangItem::CancelSaveYN, c.keeps ? "Y" : "N");
        bill.ClearBill();
        ringUp();
        dialogs.answers = {c.answer};
        // Counting before each run keeps rows stored by earlier cases out of this case's check.
        const int before = count("SELECT count(*) FROM sale_cancel");
        TBillCancelCommand(ctx, store, dialogs, settlement, tables, kitchenParts.kitchen).Execute(view);
        EXPECT_EQ(dialogs.last()->text, kAskCancelBill);
        EXPECT_EQ(count("SELECT count(*) FROM sale_cancel") - before, c.stored) << c.keeps << c.answer;
        EXPECT_EQ(bill.Lines().GetCount(), c.linesAfter) << c.keeps << c.answer;
    }
    // The cancelled bill used up its number.
    EXPECT_EQ(numbers.NextOf("20261209"), 2);
}

TEST_F(SaleCommands, DownloadRebuildsTheMenuButtons)
{
    TDownloadCommand(program).Execute(view);
    // Exactly one download runs with these flags, and the screen only rebuilds its menus.
    EXPECT_EQ(program.downloads, (std::vector<std::vector<bool>>{{false, true, false}}));
    EXPECT_EQ(view.calls, std::vector<std::string>{"menus"});
}

TEST_F(SaleCommands, ReturnModeOnlyOnAnEmptyBill)
{
    // One command is reused: on an empty bill each press toggles between return mode (2, sign -1)
    // and normal sale (0, sign 1); with a line rung up it refuses and shows a message.
    TReturnCommand toggle(ctx, dialogs);
    toggle.Execute(view);
    EXPECT_EQ(ctx.giSaleGubun, 2);
    EXPECT_EQ(ctx.giSign, -1);
    toggle.Execute(view);
    EXPECT_EQ(ctx.giSaleGubun, 0);
    EXPECT_EQ(ctx.giSign, 1);
    ringUp();
    toggle.Execute(view);
    EXPECT_EQ(ctx.giSaleGubun, 0);
    EXPECT_EQ(shown(), std::vector<std::string>{kNoReturnWhileSelling});
}

// The ski school terminal: the registration opens through the order-table
// button, never over a bill being rung up, and a pupil leaves the terminal
// with the bill, settled or cancelled.
class SkiSchoolCommands : public SaleCommands {
protected:
    // The first form is set to the ski school form, and the Shutdown command is replaced by a
    // counter so the registration's way out can be seen without ending anything.
    SkiSchoolCommands()
    {
        store.SetUpjangData(0, UpjangItem::FirstFormCode, ctx.gsFormSkiSchool);
        commands.Register(TSaleCommand::Shutdown, std::make_unique<CountingShutdown>(shutdowns));
    }
    struct Launcher final : TSkiSchoolLauncher {
        explicit Launcher(TTerminalContext& aContext) : context(aContext) {}
        // Counts every opening; with confirm off it declines, otherwise it fills the pupil's name,
        // ID and the test's member number into the context and confirms.
        bool ShowSkiSchool() override
        {
            ++shown;
            if (!confirm) return false;
            context.gsSchoolName = "홍길동";
            context.gsSchoolIDNo = "8512242000001";
            context.gsSchoolMemberNo = memberNo;
            return true;
        }
        TTerminalContext& context;
        bool confirm = true;
        std::string memberNo;
        int shown = 0;
    };
    struct CountingShutdown final : TSaleCommandHandler {
        explicit CountingShutdown(int& aRuns) : runs(aRuns) {}
        void Execute(TSaleView&) override { ++runs; }
        int& runs;
    };
    // Each press builds a new command over the fixture's launcher and command set, so counts carry
    // over between presses.
    void press() { TSkiSchoolCommand(ctx, dialogs, launcher, commands).Execute(view); }

    int shutdowns = 0;
    TSaleCommandSet commands;
    Launcher launcher{ctx};
};

TEST_F(SkiSchoolCommands, ABillBeingRungUpIsNeverLostToTheRegistration)
{
    ringUp();
    press();
    EXPECT_EQ(shown(), std::vector<std::string>{kMsgSkiSchoolBillOpen});
    // The registration is not even opened while a line is being rung up.
    EXPECT_EQ(launcher.shown, 0);
    EXPECT_EQ(bill.Lines().GetCount(), 1);
    // A finished bill only stays on show: the next pupil may be registered.
    bill.EndSale();
    dialogs.clear();
    press();
    EXPECT_EQ(launcher.shown, 1);
    EXPECT_EQ(bill.Lines().GetCount(), 0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(SkiSchoolCommands, ARegisteredMemberStartsAFreshBillWithTheDiscountDown)
{
    // A member number should push the DC command down and an empty one should leave it up, with no
    // shut-down either way.
    for (const std::string memberNo : {"1071234500", ""}) {
        launcher.memberNo = memberNo;
        press();
        EXPECT_EQ(bill.screen.commands[TSaleCommand::DC].down, !memberNo.empty());
        EXPECT_EQ(shutdowns, 0);
    }
    // Off line the registration does not open.
    ctx.gbOffLine = true;
    press();
    // Off line the press does not open the registration: `shown` stays at the two openings from
    // the loop.
    EXPECT_EQ(launcher.shown, 2);
}

TEST_F(SkiSchoolCommands, LeavingTheRegistrationRunsTheShutdownWhichAsks)
{
    launcher.confirm = false;
    press();
    // Declining the registration runs the registered Shutdown command exactly once.
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(SkiSchoolCommands, ThePupilLeavesWithASettledOrACancelledBill)
{
    // Fills the four registration fields that `cleared` then expects to be empty after the bill
    // leaves.
    const auto registered = [this] {
        ctx.gsSchoolName = "홍길동";
        ctx.gsSchoolIDNo = "8512242000001";
        ctx.gsSchoolPhoneNo = "010-2345-0142";
        ctx.gsSchoolAddr1 = "서울 강남구 테헤란로";
    };
    const auto cleared = [this] {
        return ctx.gsSchoolName.empty() && ctx.gsSchoolIDNo.empty() && ctx.gsSchoolPhoneNo.empty() &&
               ctx.gsSchoolAddr1.empty();
    };
    registered();
    ringUp();
    dialogs.answers = {true};
    // Cancelling the bill empties it and clears every registration field, and the hooks count one
    // call.
    TBillCancelCommand(ctx, store, dialogs, settlement, tables, kitchenParts.kitchen).Execute(view);
    EXPECT_EQ(bill.Lines().GetCount(), 0);
    EXPECT_TRUE(cleared());
    EXPECT_EQ(hooks.skiSchoolOpened, 1);

    registered();
    ringUp();
    // Ending the sale clears the registration the same way, bringing the hook count to two.
    bill.EndSale();
    EXPECT_TRUE(cleared());
    EXPECT_EQ(hooks.skiSchoolOpened, 2);
}

}  // namespace
}  // namespace pos::test
