// "준비금", "중간입금", "마감" and "POS마감" as plain classes: a real bill, a
// fake view of the screen, a launcher that records what it was asked to
// open, and the data module against the real server of scripts/db.

#include "NoOpSale.h"
#include "SaleFixture.h"
#include "ServerTerminal.h"

#include "sales/SaleBill.h"
#include "sales/SaleView.h"
#include "sales/commands/CloseCommands.h"
#include "store/MasterStore.h"
#include "sync/MasterServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pos::test {
namespace {

// Tests the cash-float, mid-day deposit, cashier close and POS close commands against the real
// database. RecordingLauncher stands in for both the close launcher and the upload queue. It
// records each close-screen request as a Call (mode, whether the form is shown, date), hands back
// a scripted close date and counts uploads. The fixture sets sale date and today to 20261209,
// outlet 3101 and POS 01 in ctx, adds a matching outlet row to the store, and connects the data
// module. Each test runs a command's Execute on the view, then checks the recorded calls, the
// dialogs, the login runs and the bar's flags.
struct RecordingLauncher final : TCloseLauncher, TQueueUploader {
    struct Call {
        TCloseMode mode;
        bool shown;
        std::string date;
        bool operator==(const Call&) const = default;
    };
    void CloseInput(TCloseMode aMode, bool aShowForm, const std::string& aDate) override
    {
        calls.push_back({aMode, aShowForm, aDate});
        // The hook runs after the call is recorded, so a test can write to the database as if the
        // close screen had finished, before the command looks at the outcome.
        if (whenClosing) whenClosing();
    }
    // A nullopt date stands for a cancelled date dialog.
    std::optional<std::string> CloseDate() override { return date; }
    bool UploadData(bool) override
    {
        ++uploads;
        // Uploads always succeed here, so the commands go on past their upload step.
        return true;
    }
    std::vector<Call> calls;
    std::function<void()> whenClosing;
    std::optional<std::string> date;
    int uploads = 0;
};

struct CountingLogin final : TSaleCommandHandler {
    void Execute(TSaleView&) override { ++runs; }
    int runs = 0;
};

// ctx, dialogs, db and data come from ServerTerminal; the members below are built in declaration
// order, the bill after the store and hooks it takes.
class CloseCommands : public ServerTerminal {
protected:
    CloseCommands()
    {
        ctx.gsSaleDate = ctx.gsToday = "20261209";
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3101";
        ctx.gsMasterPosNo = ctx.gsPosNo = "01";
        const int u = store.AddUpjangData();
        store.SetUpjangData(u, UpjangItem::UpjangCode, "3101");
        store.SetUpjangData(u, UpjangItem::CloseYN, "Y");
        // EXPECT rather than ASSERT, since a constructor cannot return early; a failed connection
        // is reported and the test body still runs.
        EXPECT_TRUE(data->ConnectDB(true, false));
    }

    // A day_close row for 20261209 and 3101 is what these tests use to mark the sale date as
    // closed.
    void closeDay() { db.query("INSERT INTO day_close (sale_date, upjang_code) VALUES ('20261209', '3101')"); }

    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    RecordingHooks hooks{ctx};
    TSaleBill bill{ctx, store, dialogs, hooks};
    NoSaleView view{bill};
    RecordingLauncher launcher;
    CountingLogin login;
};

// In the default deposit mode each command opens the close screen in its own mode with the form
// shown and no date.
TEST_F(CloseCommands, FloatAndDepositOpenTheCloseScreenOrSwitchTheBillAtHotelRestaurants)
{
    TIpgumCommand(launcher, TSaleCommand::IpgumOpen).Execute(view);
    TIpgumCommand(launcher, TSaleCommand::IpgumClose).Execute(view);
    EXPECT_EQ(launcher.calls, (std::vector<RecordingLauncher::Call>{{TCloseMode::cmIpgumOpen, true, ""},
                                                                     {TCloseMode::cmIpgumClose, true, ""}}));

    launcher.calls.clear();
    TCommandBar& bar = bill.screen.commands;
    // In NoSvcNoVat mode the float button toggles the no-service button instead and launches
    // nothing.
    bar.ipgumMode = TIpgumMode::NoSvcNoVat;
    TIpgumCommand(launcher, TSaleCommand::IpgumOpen).Execute(view);
    EXPECT_TRUE(bar.NoSvcDown());
    EXPECT_FALSE(bar.NoVatDown());
    // A second press flips it back off, so the button is a toggle.
    TIpgumCommand(launcher, TSaleCommand::IpgumOpen).Execute(view);
    EXPECT_FALSE(bar.NoSvcDown());
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(CloseCommands, TheCashierCloseUploadsFirstAndAClosedDayAsksForALogin)
{
    // The launcher is passed twice, once as the close launcher and once as the uploader.
    TCashierCloseCommand(*data, store, launcher, launcher, login).Execute(view);
    // One upload happens before the close screen opens.
    EXPECT_EQ(launcher.uploads, 1);
    EXPECT_EQ(launcher.calls, (std::vector<RecordingLauncher::Call>{{TCloseMode::cmClose, true, ""}}));
    EXPECT_EQ(login.runs, 0);

    // With the day closed the cashier close opens no screen; it requires a login and runs the
    // login handler once.
    closeDay();
    launcher.calls.clear();
    TCashierCloseCommand(*data, store, launcher, launcher, login).Execute(view);
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(bill.screen.commands.loginRequired);
    EXPECT_EQ(login.runs, 1);
}

TEST_F(CloseCommands, ThePosCloseWaitsForEveryCashierOfTheSaleDate)
{
    // A signed-on shift with no closed_at is a cashier who has not closed yet.
    db.query("INSERT INTO cashier (emp_no, emp_name, password) VALUES ('1001', '김하늘', 'x')");
    db.query("INSERT INTO cashier_signon (sale_date, upjang_code, pos_no, emp_no) "
             "VALUES ('20261209', '3101', '01', '1001')");
    TPosCloseCommand command(*data, store, dialogs, launcher, launcher, login);

    launcher.date = std::nullopt;  // the date dialog cancelled
    command.Execute(view);
    EXPECT_TRUE(launcher.calls.empty());
    // A cancelled date shows no message either.
    EXPECT_TRUE(dialogs.shown.empty());

    launcher.date = "20261209";
    command.Execute(view);
    EXPECT_TRUE(launcher.calls.empty());
    ASSERT_NE(dialogs.last(), nullptr);
    // The refusal names the cashier as name(emp_no), followed by kNotClosedBeforePosClose.
    EXPECT_EQ(dialogs.last()->text, std::string("김하늘(1001)") + kNotClosedBeforePosClose);

    // An earlier date prints that day's close again; nobody's shift matters.
    launcher.date = "20261208";
    command.Execute(view);
    EXPECT_EQ(launcher.calls, (std::vector<RecordingLauncher::Call>{{TCloseMode::cmPosClose, true, "20261208"}}));
    EXPECT_EQ(login.runs, 0);

    // The close of the sale date ends selling until a login.
    db.query("UPDATE cashier_signon SET closed_at = now()");
    launcher.calls.clear();
    launcher.date = "20261209";
    // The close screen records the day close while it is open, so afterwards the command sees the
    // day closed and asks for a login.
    launcher.whenClosing = [this] { closeDay(); };
    command.Execute(view);
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(login.runs, 1);
    EXPECT_TRUE(bill.screen.commands.loginRequired);
    // There were four Execute calls (cancelled, refused, earlier date, sale date), and each
    // uploaded once.
    EXPECT_EQ(launcher.uploads, 4);
}

TEST_F(CloseCommands, ThePosCloseNamesEveryCashierWhoseSalesAreInNoClose)
{
    // Both cashiers are named in the refusal; the pre-sale cashier's sale is not.
    db.query("INSERT INTO cashier (emp_no, emp_name, password) VALUES ('1001', '김하늘', 'x'), ('1002', '이바다', 'x')");
    // 1001 closed and sold on; 1002 signed on off line (no shift); the
    // pre-sale cashier's bill is closed by the POS close itself.
    const auto sell = [&](const char* aBillNo, const std::string& aCashier) {
        db.query(std::string("INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, "
                             "unit_amt, sale_qty, sale_amt, emp_no) VALUES ('20261209', '3101', '01', '") +
                 aBillNo + "', 1, 'Y', '1001', 1000, 1, 1000, '" + aCashier + "')");
    };
    db.query("INSERT INTO cashier_signon (sale_date, upjang_code, pos_no, emp_no, closed_at) "
             "VALUES ('20261209', '3101', '01', '1001', now())");
    db.query("INSERT INTO cashier_close (sale_date, upjang_code, pos_no, emp_no, close_no) "
             "VALUES ('20261209', '3101', '01', '1001', 1)");
    sell("0001", "1001");
    sell("0002", "1002");
    sell("0003", ctx.gsCashierPreSale);
    launcher.date = "20261209";
    TPosCloseCommand(*data, store, dialogs, launcher, launcher, login).Execute(view);
    EXPECT_TRUE(launcher.calls.empty());
    ASSERT_NE(dialogs.last(), nullptr);
    // The names are joined by ", " ahead of the shared message.
    EXPECT_EQ(dialogs.last()->text, std::string("김하늘(1001), 이바다(1002)") + kNotClosedBeforePosClose);
}

}  // namespace
}  // namespace pos::test
