// "주문내역 환원" driven through its widgets, offscreen, over the restore
// model with the server and the void screen in memory: a touched row puts
// its number in the edit, a wrong number is said in the footer and leaves
// the dialog open, Enter on a listed bill voids it and closes with OK; the
// screen is saved to look at.

#include "QtApp.h"

#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "lookups/ui/ListParts.h"
#include "sales/commands/VoidFollowUp.h"
#include "sales/printing/DeviceBillPrinter.h"
#include "sales/recording/BillNumbers.h"
#include "sales/reprint/ReprintReceipt.h"
#include "tables/OrderRestore.h"
#include "tables/ui/TfrmOrderRestore.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// Every table gets the same bills. Every bill voids as a single 27000 line, every table counts as
// free, and a restore records the bill as "POS-bill".
struct MemoryRestoreServer final : TOrderRestoreServer {
    std::optional<std::vector<TOrderRestoreList>> ReadOrderList(int) override { return bills; }
    std::optional<std::vector<TVoidChoiceLine>> ReadVoidLines(const TOrderRestoreList&) override
    {
        return std::vector<TVoidChoiceLine>{{1, Currency(27000), false}};
    }
    bool TableFree(int) override { return true; }
    TRestoreResult ExecOrderRestore(int, const TOrderRestoreList& aBill) override
    {
        restored = aBill.PosNo + "-" + aBill.BillNo;
        return TRestoreResult::Restored;
    }
    std::vector<TOrderRestoreList> bills;
    std::string restored;
};

struct MemoryVoidScreen final : TVoidScreen {
    TVoidResult Show(const TVoidChoice& aChoice, const std::string& aRemarks) override
    {
        // Records "posNo-billNo remarks", so voiding bill 0012 of POS 01 from table 12 reads
        // "01-0012 12번 테이블 VOID".
        voided = aChoice.posNo + "-" + aChoice.billNo + " " + aRemarks;
        return {TVoidOutcome::Voided, {}, {}};
    }
    std::string voided;
};

struct MemoryReprinter final : TReprinter {
    TReprintResult Reprint(const TReprintRequest& aRequest) override
    {
        // billNo is an integer here, so the bill "0012" shows as 12, giving "01-12 void;". Each
        // call is appended, so two reprints would both show in the string.
        printed += aRequest.posNo + "-" + std::to_string(aRequest.billNo) + (aRequest.sale ? " sale;" : " void;");
        return {TReprintStatus::Read};
    }
    std::string printed;
};

// There are no printers, and each device call reports success at once, inside the call itself.
struct MemoryDrawer final : TPrintDevices {
    TPrinters Printers() const override { return {}; }
    void PrintReceipt(int, const std::string&, bool, Done aDone) override { aDone(true); }
    void PrintTickets(Done aDone) override { aDone(true); }
    void OpenCashDrawer(Done aDone) override { aDone(true); }
};

TEST(OrderRestoreScreen, ATouchedRowIsRestoredWithEnterAndAWrongNumberIsSaid)
{
    AppFirst app;
    TTerminalContext ctx;
    TScreenEnv env;
    env.context = &ctx;
    ScriptedDialogService dialogs;
    MemoryRestoreServer server;
    // Bill number, POS, time, amount, then a flag. The bill that gets restored is the third one,
    // "0012" of POS "01".
    server.bills = {{"0003", "01", "12:41", Currency(27000), false},
                    {"0007", "02", "13:05", Currency(154500), true},
                    {"0012", "01", "13:22", Currency(8000), false}};
    MemoryVoidScreen voids;
    MemoryReprinter reprinter;
    MemoryDrawer drawer;
    TBillNumbers numbers(ctx, dialogs);
    TVoidFollowUp followUp(ctx, dialogs, reprinter, drawer, numbers);
    // 12 is the table whose bills are listed; the screen shows it in lblTableNo.
    TOrderRestoreModel model(server, voids, followUp, dialogs, 12);
    ASSERT_TRUE(model.Open());
    TfrmOrderRestore screen(env, model);
    EXPECT_EQ(screen.lblTableNo->text(), QStringLiteral("12"));
    // The edit starts with the first listed bill's number.
    EXPECT_EQ(screen.edtBillNo->text(), QStringLiteral("0003"));
    // The scripted actions run from the timer once exec() has entered its modal loop. Sent before
    // that, the key presses would arrive with no open dialog.
    QTimer::singleShot(50, &screen, [&] {
        screen.edtBillNo->setText(QStringLiteral("44"));
        QTest::keyClick(screen.edtBillNo, Qt::Key_Return);
        // "44" is not a listed bill, so the footer reports it, the typed text stays, and the
        // dialog remains open.
        EXPECT_EQ(screen.FooterMessage().Text(), kMsgRestoreWrongBill);
        EXPECT_EQ(screen.edtBillNo->text(), QStringLiteral("44"));
        const QString shot = QString::fromStdString(::testing::TempDir()) + "order-restore.png";
        EXPECT_TRUE(screen.grab().save(shot));
        // The selection is still on the first row, so Down moves it to the second row and writes
        // that bill's number into the edit. A typed number does not move the selection.
        QTest::keyClick(screen.edtBillNo, Qt::Key_Down);
        EXPECT_EQ(screen.edtBillNo->text(), QStringLiteral("0007"));
        QTest::keyClick(screen.edtBillNo, Qt::Key_Down);
        EXPECT_EQ(screen.edtBillNo->text(), QStringLiteral("0012"));
        QTest::keyClick(screen.edtBillNo, Qt::Key_Return);
    });
    // Accepted comes only from the final Return on "0012"; the earlier wrong number did not close
    // the dialog.
    EXPECT_EQ(screen.exec(), QDialog::Accepted);
    EXPECT_EQ(voids.voided, "01-0012 12번 테이블 VOID");
    // The void follow-up reprints the voided bill once, as a void.
    EXPECT_EQ(reprinter.printed, "01-12 void;");
    EXPECT_EQ(server.restored, "01-0012");
    EXPECT_EQ(dialogs.last()->text, kMsgRestoreDone);
}

}  // namespace
}  // namespace pos::test
