// The void bill screen "VOID": a restaurant bill loaded (no code column),
// and a shop's bill with the code column, its second line's amount
// corrected for the void.

#include "Shots.h"
#include "core/ScriptedDialogService.h"
#include "core/TerminalContext.h"
#include "payment/voidbill/VoidBillModel.h"
#include "payment/voidbill/ui/TfrmVoidBill.h"
#include "store/MasterStore.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

namespace {

// The lines of one bill, as the server would give them.
struct TBillRows final : pos::TVoidBillRows {
    bool AmtModifyAllowed() override { return true; }
    // Returns the same lines for every bill number, ignoring all three arguments.
    std::optional<std::vector<pos::TVoidBillLine>> SaleList(const std::string&, const std::string&,
                                                            const std::string&) override
    {
        return lines;
    }
    std::vector<pos::TVoidBillLine> lines;
};

// Any open-code price request is answered with 2,500, whatever its arguments.
struct TPrice final : pos::TVoidPriceEntry {
    pos::Currency GetOpenCodePrice(const std::string&, const std::string&, pos::Currency, std::int64_t&,
                                   const std::string&) override
    {
        return pos::Currency(2500);
    }
};

// The sold and stored amounts start equal, so any difference on screen comes from a correction.
pos::TVoidBillLine line(const char* aCode, const char* aName, int aCount, int aUnit, int aRate, int aAmount, int aSeq)
{
    pos::TVoidBillLine l;
    l.menuCode = aCode;
    l.menuName = aName;
    l.saleCount = aCount;
    l.unitAmt = aUnit;
    l.dcRate = aRate;
    l.saleAmt = l.storedAmt = aAmount;
    l.seq = aSeq;
    return l;
}

// Each call builds its own context, store, model and screen, so the two pictures share no state.
bool shot(const QDir& aDir, const char* aName, const char* aUpjangType, std::vector<pos::TVoidBillLine> aLines,
          bool aCorrect)
{
    pos::TTerminalContext ctx;
    ctx.gsMasterUpjangCode = "6101";
    ctx.gsMasterUpjangName = "리조트 마트";
    ctx.gsMasterPosNo = "01";
    ctx.gsSaleDate = "20261209";
    pos::ScriptedDialogService dialogs;
    pos::TNoMasterServer noServer;
    pos::TMasterStore store(ctx, dialogs, noServer);
    // A single outlet row is added, and its type comes from the caller: "30" for the restaurant
    // picture, "60" for the shop.
    const int u = store.AddUpjangData();
    store.SetUpjangData(u, pos::UpjangItem::UpjangType, aUpjangType);
    store.SetUpjangData(u, pos::UpjangItem::TicketPrtYN, "Y");
    TBillRows rows;
    rows.lines = std::move(aLines);
    TPrice price;
    pos::TVoidBillModel model(ctx, store, rows, dialogs, price);
    // FormCreate runs before the screen is built on the model.
    model.FormCreate();
    pos::TScreenEnv env;
    env.context = &ctx;
    pos::TfrmVoidBill screen(env, model);
    screen.show();
    screen.activateWindow();
    QApplication::processEvents();
    screen.edtBillNo->setText(QStringLiteral("0312340"));
    screen.edtBillNo->setText(QStringLiteral("031234"));
    // Invoking returnPressed emits the line edit's signal as if Enter had been pressed, so the
    // screen loads the bill through its own connection.
    QMetaObject::invokeMethod(screen.edtBillNo, "returnPressed");
    if (aCorrect) {
        // Moving down from the first line puts the correction on the second line before the screen
        // is refreshed.
        model.Down();
        model.AmtModify();
        screen.ShowModel();
    }
    // Pending events are processed so the grab shows the loaded bill.
    QApplication::processEvents();
    return shots::Save(screen, aDir, aName);
}

const shots::TShotRegistrar reg("void-bill", [](const QDir& aDir) {
    // The first line is 2 × 9,000 = 18,000 less 10 percent, which gives 16,200.
    bool ok = shot(aDir, "void-bill", "30",
                   {line("1001", "김치찌개", 2, 9000, 10, 16200, 1), line("1002", "비빔밥", 1, 11000, 0, 11000, 2),
                    line("1003", "해물파전 (大)", 1, 18000, 0, 18000, 3)},
                   false);
    // Codes 13 digits long fill the code column; the last line is 28,000 less 10 percent, which
    // gives 25,200.
    ok &= shot(aDir, "void-bill-shop", "60",
               {line("8801234567890", "생수 2L", 6, 1200, 0, 7200, 1),
                line("8809876543210", "컵라면 큰사발", 2, 3000, 0, 6000, 2),
                line("8801111222233", "선크림 SPF50", 1, 28000, 10, 25200, 3)},
               true);
    // The result is false if either picture failed.
    return ok;
});

}  // namespace
