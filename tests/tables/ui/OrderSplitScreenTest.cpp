// "테이블 분리" driven through its widgets, offscreen, over the split model
// with a split server in memory: the arrows move the typed quantity, Enter
// writes both lists and closes with OK, and the screen is saved to look at.

#include "QtApp.h"

#include "controls/ZoPosButton.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "lookups/ui/ListParts.h"
#include "tables/OrderSplit.h"
#include "tables/ui/TfrmOrderSplit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace pos::test {
namespace {

// The split lists are kept exactly as the model passes them, and the split always succeeds.
struct MemorySplitServer final : TOrderSplitServer {
    std::optional<std::vector<TOrderSplitList>> ReadOrderList(int) override { return rows; }
    TSplitResult ExecOrderSplit(int, int, const TOrderSplitLists& aLists) override
    {
        source = aLists.Source();
        target = aLists.Target();
        return TSplitResult::Split;
    }
    std::vector<TOrderSplitList> rows, source, target;
};

// Only the code, name and count vary between lines; the unit price and the other code are the same
// for both.
TOrderSplitList line(const char* aCode, const char* aName, int aCount)
{
    TOrderSplitList r;
    r.MenuCode = aCode;
    r.MenuName = aName;
    r.SaleCount = Currency(aCount);
    r.MultiUpjangCode = "3101";
    r.SaleUnitAmt = Currency(9000);
    return r;
}

TEST(OrderSplitScreen, TheArrowsMoveTheQuantityAndEnterSplitsBothTables)
{
    AppFirst app;
    TTerminalContext ctx;
    TScreenEnv env;
    env.context = &ctx;
    ScriptedDialogService dialogs;
    MemorySplitServer server;
    server.rows = {line("31010001", "불고기 정식", 5), line("31010201", "공기밥", 2)};
    // The split goes from table 12 to table 13.
    TOrderSplitModel model(server, dialogs, 12, 13);
    ASSERT_TRUE(model.Open());
    TfrmOrderSplit screen(env, model);
    // Backward stays disabled while the target list is empty.
    EXPECT_FALSE(screen.btnBackward->isEnabled());
    QTimer::singleShot(50, &screen, [&] {
        // Moving 2 of the 5 불고기 정식 leaves 3 on the source. Down then selects 공기밥, and 9 is more
        // than its 2, so the whole line moves, leaving one source line and two target lines.
        screen.edtSaleCount->setText(QStringLiteral("2"));
        QTest::mouseClick(screen.btnForward, Qt::LeftButton);
        QTest::keyClick(screen.edtSaleCount, Qt::Key_Down);
        screen.edtSaleCount->setText(QStringLiteral("9"));
        QTest::mouseClick(screen.btnForward, Qt::LeftButton);
        EXPECT_TRUE(screen.btnBackward->isEnabled());
        EXPECT_EQ(screen.lblTableNo1->text(), QStringLiteral("12"));
        const QString shot = QString::fromStdString(::testing::TempDir()) + "order-split.png";
        EXPECT_TRUE(screen.grab().save(shot));
        QTest::keyClick(screen.edtSaleCount, Qt::Key_Return);
    });
    EXPECT_EQ(screen.exec(), QDialog::Accepted);
    // Only 불고기 정식 remains on table 12, with the 3 left after moving 2.
    ASSERT_EQ(server.source.size(), 1u);
    EXPECT_EQ(server.source[0].SaleCount, Currency(3));
    ASSERT_EQ(server.target.size(), 2u);
    EXPECT_EQ(server.target[1].MenuName, "공기밥");
    EXPECT_EQ(server.target[1].SaleCount, Currency(2));
    EXPECT_EQ(dialogs.last()->text, kMsgSplitDone);
}

}  // namespace
}  // namespace pos::test
