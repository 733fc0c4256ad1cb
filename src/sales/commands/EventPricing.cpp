/*
 * Reprices lines already on a bill when a banquet starts or ends. Both paths reset each line
 * through clearDiscount, so no discount or member survives.
 */
#include "sales/commands/EventPricing.h"

#include "core/DialogService.h"
#include "sales/SaleLines.h"
#include "sales/SaleServices.h"
#include "store/MasterStore.h"

namespace pos {
namespace {

// A line without its discount or member: the price alone decides its amount.
void clearDiscount(TSaleList& aLine, Currency aUnitPrice)
{
    aLine.SaleUnitAmt = aUnitPrice;
    // The amount follows the new price, e.g. a count of 3 at 5000 gives 15000.
    aLine.SaleAmt = aLine.SaleCount * aUnitPrice;
    aLine.DCRate = 0;
    aLine.DCAmt = Currency();
    aLine.AcceptMemberNo.clear();
    aLine.MemberName.clear();
    aLine.MemberCodeName.clear();
}

}  // namespace

void PriceLinesForEvent(TSaleLines& aLines, DialogService& aDialogs, TSaleServices& aServices)
{
    aDialogs.MsgBox(kMsgDCEventPrices);
    for (int i = 0; i < aLines.GetCount(); ++i) {
        TSaleList& line = aLines.Line(i);
        std::int64_t correct = 0;
        // The cashier answers each line in bill order, starting from its current unit price.
        const Currency price = aServices.GetOpenCodePrice(line.MenuName, line.TaxCalcuCode, line.SaleUnitAmt, correct, "");
        // A negative price means the dialog was cancelled: the line keeps its unit price and its
        // correction becomes 0.
        const bool cancelled = price < Currency();
        clearDiscount(line, cancelled ? line.SaleUnitAmt : price);
        line.CorrectAmt = cancelled ? 0 : correct;
    }
}

void PriceLinesFromGoods(TSaleLines& aLines, const TMasterStore& aStore)
{
    for (int i = 0; i < aLines.GetCount(); ++i) {
        TSaleList& line = aLines.Line(i);
        // A negative index means the goods master has no entry, so the line keeps its current unit
        // price.
        const int goods = aStore.GetGoodsDataIndex(line.UpjangCode, line.MenuCode);
        const Currency price = goods >= 0 ? aStore.glGoodsData[static_cast<std::size_t>(goods)].SaleUnitAmt
                                          : line.SaleUnitAmt;
        clearDiscount(line, price);
    }
}

}  // namespace pos
