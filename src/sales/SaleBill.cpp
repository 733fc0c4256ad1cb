/*
 * Holds one sale bill: the entry being typed, its lines, its totals and its life from start to
 * finish. AddSaleList either merges the entry into a matching line or appends a new line, then
 * calls CalcSaleList, which runs the discount hooks, recomputes totals and resets the entry.
 * ListChanged is subscribed to the line list; when a line is selected it loads that line into the
 * entry in modify mode, so the next AddSaleList re-counts that line. StartSale clears a finished
 * bill before new input. EndSale closes every line.
 */
#include "sales/SaleBill.h"

#include "core/DialogService.h"
#include "core/HotelPrices.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "store/MasterStore.h"

#include <algorithm>
#include <cstdlib>

namespace pos {
namespace {

// The largest bill the screens' amount fields show whole (a return's minus
// sign included); a resort may set a smaller one ("MaxBillAmount"), never a
// larger.
constexpr std::int64_t kMaxBillAmount = 999'999'999;

// "Price:" / "Total:" followed by the amount right-aligned in 14 columns.
std::string displayAmount(const char* aLabel, Currency aAmount)
{
    // For example, "Total:" is followed by "13,500" padded on the left to 14 columns.
    return aLabel + LPad(FormatThousands(aAmount), 14);
}

Currency wholeTowardZero(Currency aValue) { return Currency(aValue.truncWon()); }

}  // namespace

std::string SaleCountTooLarge(std::int64_t aLargest)
{
    return "판매 수량이 너무 큽니다.\r한 품목은 " + FormatThousands(Currency(aLargest)) + "개까지 판매할 수 있습니다.";
}

TSaleBill::TSaleBill(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TSaleHooks& aHooks)
    : context_(aContext), store_(aStore), dialogs_(aDialogs), hooks_(aHooks), lines_(aContext, aStore)
{
    // Only Change events reload the entry; every other event is ignored.
    lines_.Subscribe([this](TSaleLinesEvent aEvent) {
        if (aEvent == TSaleLinesEvent::Change) ListChanged();
    });
}

const TUpjangData* TSaleBill::ownUpjang() const
{
    // The store's first outlet record counts as the terminal's own outlet. This returns null when
    // no outlet data is loaded.
    return store_.glUpjangData.empty() ? nullptr : &store_.glUpjangData.front();
}

// ---------------------------------------------------------------- entry

void TSaleBill::askGuestCountFirst()
{
    // The guest count is asked only once per bill: not when the command is disabled, and not when
    // either count is already set. The wait count is refreshed only if the dialog returns true.
    if (!screen.commands[TSaleCommand::GuestCount].enabled) return;
    if (context_.giKoreanCount != 0 || context_.giForeignCount != 0) return;
    if (hooks_.GetGuestCount(true)) hooks_.ShowWaitCount();
}

int TSaleBill::findMergeableLine(const std::optional<Currency>& aOpenPrice, bool aCaddy) const
{
    for (int row = 0; row < lines_.GetCount(); ++row) {
        const TSaleList& line = lines_.Line(row);
        // A line merges only with the same outlet, menu and member keys, and the same caddy flag.
        // It must also have the same unit price when an open price is given. Closed (ModifyYN)
        // lines never merge. The first match wins; -1 means none.
        if (line.UpjangCode == entry.upjangCode && line.MenuCode == entry.menuCode &&
            line.AcceptMemberNo == entry.acceptMemberNo && line.MemberAddNo == entry.memberAddNo &&
            (!aOpenPrice || line.SaleUnitAmt == *aOpenPrice) && !line.ModifyYN && line.CaddyYN == aCaddy)
            return row;
    }
    return -1;
}

TSaleList TSaleBill::newLine(int aGoodsRow, Currency aCount, Currency aPrice, std::int64_t aOrder,
                             std::int64_t aCorrectAmt, bool aCaddy) const
{
    // at() throws on a goods row outside the store's list.
    const TGoodsData& goods = store_.glGoodsData.at(static_cast<std::size_t>(aGoodsRow));
    TSaleList line;
    line.MenuCode = entry.menuCode;
    line.MenuName = goods.MenuName;
    line.MenuEngName = goods.MenuEngName;
    line.SaleCount = aCount;
    // For example, 3 × 4,500 gives a SaleAmt of 13,500.
    line.SaleAmt = aCount * aPrice;
    line.SaleUnitAmt = aPrice;
    line.UpjangCode = entry.upjangCode;
    line.PosNo = entry.posNo;
    line.SaleGubun = context_.giSaleGubun;
    line.SeasonCode = goods.SeasonCode;
    line.BusinessGubun = goods.BusinessGubun;
    line.TaxYN = goods.TaxYN;
    line.TaxCalcuCode = goods.TaxCalcuCode;
    line.TicketKind = goods.TicketKind;
    line.KitchenPrtYN = goods.KitchenPrtYN;
    line.DaesoCode = goods.DaesoCode;
    line.TicketType = goods.TicketType;
    line.DCYN = goods.DCYN;
    line.DCCalcuCode = goods.DCCalcuCode;
    line.MenuGubunCode = goods.MenuGubun;
    line.Order = aOrder;
    line.CorrectAmt = aCorrectAmt;
    line.CaddyYN = aCaddy;
    return line;
}

void TSaleBill::showPrice(Currency aPrice) { hooks_.ShowLineDisplay(displayAmount("Price:", aPrice), " "); }

Currency TSaleBill::largestBill() const
{
    // A negative setting becomes 0, and anything above 999,999,999 is capped at that value.
    return Currency(std::clamp<std::int64_t>(context_.giMaxBillAmount, 0, kMaxBillAmount));
}

// A quantity beyond the largest a line may have is refused before any
// amount is computed from it (a mistyped quantity times a price would
// overflow the amount fields, and the line would be cut to nonsense).
bool TSaleBill::countTooLarge(Currency aCount)
{
    // This compares magnitudes, so a return count of -50 is checked like 50. CalcSaleList(false)
    // only resets the entry.
    if (aCount.abs() <= Currency(context_.giMaxSaleCount)) return false;
    dialogs_.ErrBox(SaleCountTooLarge(context_.giMaxSaleCount), true);
    CalcSaleList(false);
    return true;
}

// True (after the message) when the bill with aLine in place of the line at
// aReplacedRow (-1: added) would pass the largest bill: such a line is never
// added, so no bill the terminal cannot store or show is ever rung up.
bool TSaleBill::billTooLarge(const TSaleList& aLine, int aReplacedRow)
{
    // The bill's due amount with the swap applied. For example, due 10,000, replacing a 3,000 line
    // with a 6,000 line, gives 13,000.
    Currency due = dueAmount() + LineSaleAmount(aLine);
    if (aReplacedRow >= 0) due -= LineSaleAmount(lines_.Line(aReplacedRow));
    // Both the single line and the whole bill must stay within the limit.
    if (LineSaleAmount(aLine).abs() <= largestBill() && due.abs() <= largestBill()) return false;
    dialogs_.ErrBox(kSaleAmountTooLarge, true);
    CalcSaleList(false);
    return true;
}

TAddResult TSaleBill::AddSaleList(std::int64_t aCorrectAmt, std::optional<Currency> aOpenPrice)
{
    // The guest count is asked before any line is touched.
    askGuestCountFirst();
    // A selected line keeps its own outlet: re-counting a line sold for
    // another outlet must find that line, not append a new one.
    if (!entry.modifyMode) {
        entry.upjangCode = context_.gsUpjangCode;
        entry.posNo = context_.gsPosNo;
    }
    // A scale code (13 characters with the scale prefix and a parsed price) overrides any open
    // price with the price printed on the label.
    if (entry.menuCode.size() == 13 && entry.menuCode.compare(0, 2, context_.gsScaleMenuCode) == 0 && entry.scalePrice)
        aOpenPrice = entry.scalePrice;
    entry.menuSelect = false;
    // Every merged, corrected or new line gets an order after the highest existing one.
    const std::int64_t order = lines_.MaxOrder() + 1;
    const bool caddy = screen.commands[TSaleCommand::GuestCount].enabled && screen.commands.CaddyMode();
    const Currency quantity = entry.saleCount;
    const Currency sign(context_.giSign);
    // The typed quantity is checked before any merge adds the line's existing count to it.
    if (countTooLarge(quantity)) return TAddResult::TooLarge;

    if (const int row = findMergeableLine(aOpenPrice, caddy); row >= 0) {
        const TSaleList found = lines_.Line(row);
        // Confirming the same quantity on a selected line changes nothing; the selection only
        // moves to the last row.
        if (entry.modifyMode && found.SaleCount.abs() == quantity) {
            lines_.LastList(true);
            CalcSaleList(false);
            return TAddResult::Unchanged;
        }
        const TUpjangData* own = ownUpjang();
        if (own && own->MidifySaveYN && entry.modifyMode && found.SaleCount.abs() > quantity) {
            // Modify-save keeps the quantity already rung up visible: the line
            // is reduced and two closed lines record the change. The
            // difference is taken in the bill's own sign, so a return line
            // of -3 changed to 1 becomes -1, never -5.
            const Currency diff = wholeTowardZero(quantity * sign - found.SaleCount);
            for (const Currency count : {diff, -diff}) {
                TSaleList correction = found;
                correction.ClearDiscount();
                correction.SaleCount = count;
                correction.SaleAmt = found.SaleUnitAmt * count;
                correction.Order = order;
                correction.ModifyYN = true;
                correction.OldSaleCount = 0;
                lines_.AddList(std::move(correction), false);
            }
            TSaleList& reduced = lines_.Line(row);  // appending without redraw keeps rows in place
            reduced.SaleCount = reduced.SaleCount + diff;
            reduced.SaleAmt = reduced.SaleCount * reduced.SaleUnitAmt;
            lines_.LastList(true);
            CalcSaleList(true);
            return TAddResult::Corrected;
        }
        // Modify mode replaces the count; otherwise the quantity is added to it. For example,
        // existing 2 plus 3 gives 5. On a return (sign -1), existing -2 and quantity 3 give -5.
        const Currency count = wholeTowardZero(entry.modifyMode ? quantity * sign : quantity * sign + found.SaleCount);
        // The combined count is checked again, since adding to the existing count can pass the
        // limit.
        if (countTooLarge(count)) return TAddResult::TooLarge;
        // An open price replaces the line's unit price for the whole merged quantity.
        const Currency price = aOpenPrice.value_or(found.SaleUnitAmt);
        TSaleList merged = found;
        merged.ClearDiscount();
        merged.SaleCount = count;
        merged.SaleUnitAmt = price;
        merged.SaleAmt = count * price;
        merged.Order = order;
        // The merged line stands in for the row it replaces, so only the difference counts toward
        // the limit.
        if (billTooLarge(merged, row)) return TAddResult::TooLarge;
        showPrice(price);
        // The merged line is appended before the old row is deleted, so it moves to the end of the
        // list with its new order.
        lines_.AddList(std::move(merged), false);
        lines_.DeleteList(row, false);
        lines_.LastList(true);
        CalcSaleList(true);
        return TAddResult::Merged;
    }

    // A new line takes the whole quantity times the bill's sign, e.g. 2 on a return gives -2.
    const Currency count = wholeTowardZero(quantity) * sign;
    // The code is looked up first in the entry's outlet, then in any outlet. When found elsewhere,
    // the entry takes that outlet and POS number.
    int goodsRow = store_.GetGoodsDataIndex(entry.upjangCode, entry.menuCode);
    if (goodsRow < 0) {
        std::string upjang, posNo;
        goodsRow = store_.GetGoodsDataIndex(entry.menuCode, upjang, posNo);
        // An unknown code returns before anything is added, and the entry is left as typed.
        if (goodsRow < 0) return TAddResult::UnknownCode;
        entry.upjangCode = upjang;
        entry.posNo = posNo;
    }
    const Currency price = aOpenPrice.value_or(store_.glGoodsData.at(static_cast<std::size_t>(goodsRow)).SaleUnitAmt);
    TSaleList line = newLine(goodsRow, count, price, order, aCorrectAmt, caddy);
    if (billTooLarge(line, -1)) return TAddResult::TooLarge;
    showPrice(price);
    lines_.AddList(std::move(line), true);
    CalcSaleList(true);
    return TAddResult::Added;
}

// ---------------------------------------------------------------- totals

Currency TSaleBill::CalcSaleAmt(const std::string& aTaxCalcuCode, Currency aAmt) const
{
    // The added tenths depend on the tax code and on whether the no-service and no-VAT commands
    // are down.
    return AddTenths(aAmt, HotelTenths(context_, aTaxCalcuCode, screen.commands.NoSvcDown(), screen.commands.NoVatDown()));
}

Currency TSaleBill::LineUnitAmount(const TSaleList& aLine) const
{
    // Outside gbVessa the stored amounts are used as they are.
    if (!context_.gbVessa) return aLine.SaleUnitAmt;
    const Currency gross = CalcSaleAmt(aLine.TaxCalcuCode, aLine.SaleUnitAmt);
    // A correction amount applies only to undiscounted lines: it is added to the rounded gross
    // unit price.
    if (aLine.DCAmt == Currency() && aLine.CorrectAmt != 0) return RoundNumber(gross, 1) + Currency(aLine.CorrectAmt);
    return gross;
}

Currency TSaleBill::LineSaleAmount(const TSaleList& aLine) const
{
    if (!context_.gbVessa) return aLine.SaleAmt;
    // A corrected line is priced per unit and then multiplied, so the correction counts once per
    // unit.
    if (aLine.DCAmt == Currency() && aLine.CorrectAmt != 0) return LineUnitAmount(aLine) * aLine.SaleCount;
    return RoundNumber(CalcSaleAmt(aLine.TaxCalcuCode, aLine.SaleAmt), 1);
}

Currency TSaleBill::dueAmount() const
{
    Currency due;
    for (int row = 0; row < lines_.GetCount(); ++row) due += LineSaleAmount(lines_.Line(row));
    return due;
}

Currency TSaleBill::listAmount() const
{
    Currency total;
    for (int row = 0; row < lines_.GetCount(); ++row) {
        TSaleList undiscounted = lines_.Line(row);
        // The discount is put back before the gross is taken, giving the list price the cashier
        // saw.
        undiscounted.SaleAmt += undiscounted.DCAmt;
        undiscounted.DCAmt = Currency();
        total += LineSaleAmount(undiscounted);
    }
    return total;
}

Currency TSaleBill::TenderedPays(Currency aTendered) const
{
    // Sale type 0 uses the tendered amount as it is. Any other type makes it negative, e.g. 5,000
    // becomes -5,000.
    return context_.giSaleGubun == 0 ? aTendered : -aTendered.abs();
}

Currency TSaleBill::changeFor(Currency aTendered) const { return TenderedPays(aTendered) - totals_.due; }

void TSaleBill::CalcSaleList(bool aCalc)
{
    if (aCalc) {
        // Ski outlets skip the discount and recreate hooks.
        if (!context_.gbSki) {
            hooks_.ExecDC(lines_);
            hooks_.RecreateSaleList(lines_);
        }
        totals_.due = dueAmount();
        totals_.discount = Currency();
        for (int row = 0; row < lines_.GetCount(); ++row) totals_.discount += lines_.Line(row).DCAmt;
        // At the hotel restaurants a discount is taken from the net, before
        // service charge and VAT: the total is the gross of the undiscounted
        // lines, not the amount due plus the net discount.
        totals_.total = listAmount();
        // The discount shown is gross list minus due, so it includes the service and VAT on the
        // discount.
        totals_.discountShown = totals_.total - totals_.due;
        totals_.change = changeFor(totals_.tendered);
        hooks_.ShowLineDisplay(" ", displayAmount("Total:", totals_.due));
        // Lines are refused before they pass the largest bill; discounts
        // and hotel prices recomputed here could still lift it.
        if (totals_.due.abs() > largestBill()) dialogs_.ErrBox(kSaleAmountTooLarge, true);
    }
    // The entry is reset whether or not totals were recomputed.
    resetEntry();
}

void TSaleBill::resetEntry()
{
    entry.menuCode.clear();
    entry.upjangCode.clear();
    entry.posNo.clear();
    entry.acceptMemberNo.clear();
    entry.memberAddNo.clear();
    entry.modifyMode = false;
    // The quantity returns to 1 for the next code.
    entry.saleCount = Currency(1);
    entry.lineUnitAmt.reset();
    entry.scalePrice.reset();
    // Focus moves only while the screen is showing.
    if (screen.showing) screen.focus = TSaleScreenState::Focus::Code;
}

void TSaleBill::SetTendered(Currency aTendered)
{
    totals_.tendered = aTendered;
    totals_.change = changeFor(aTendered);
}

void TSaleBill::TenderedEntered()
{
    if (totals_.tendered == Currency()) {
        // Enter on an empty tendered amount fills in the due amount's whole won as a positive
        // value.
        SetTendered(wholeTowardZero(totals_.due.abs()));
        screen.focusTextSelected = true;
    }
}

void TSaleBill::CodeEntered()
{
    // A cleared quantity falls back to 1 before the code is processed.
    if (entry.saleCount == Currency()) entry.saleCount = Currency(1);
    if (!IsFinished()) screen.menuNameText.clear();
}

// ---------------------------------------------------------------- modify mode and delete

void TSaleBill::ListChanged()
{
    const int row = lines_.CurrentRow();
    // A selection loads only on an open bill, a valid row and a line that is not closed. At ski
    // outlets outside event mode, only lines with no guest type or a package or camp guest type
    // load.
    bool allowed = !IsFinished() && lines_.ValidRow(row) && !lines_.Line(row).ModifyYN;
    if (allowed && context_.gbSki && !context_.gbEventMode) {
        const std::string& guestType = lines_.Line(row).GuestType;
        allowed = guestType.empty() || guestType == context_.gsGuestTypeSkiPackage ||
                  guestType == context_.gsGuestTypeSkiCamp;
    }
    if (!allowed) {
        entry.menuCode.clear();
        screen.focus = TSaleScreenState::Focus::Code;
        return;
    }
    const TSaleList& line = lines_.Line(row);
    entry.menuCode = line.MenuCode;
    entry.upjangCode = line.UpjangCode;
    entry.posNo = line.PosNo;
    entry.acceptMemberNo = line.AcceptMemberNo;
    entry.memberAddNo = line.MemberAddNo;
    // The quantity field shows the whole magnitude; AddSaleList applies the sign again.
    entry.saleCount = Currency(line.SaleCount.abs().truncWon());
    entry.lineUnitAmt = line.SaleUnitAmt;
    entry.modifyMode = true;
    screen.menuNameText = line.MenuName;
    screen.focus = TSaleScreenState::Focus::Count;
    screen.focusTextSelected = true;
}

void TSaleBill::DeleteCurrentLine()
{
    // A finished bill is cleared first, which can leave no valid row.
    StartSale();
    const int row = lines_.CurrentRow();
    if (!lines_.ValidRow(row)) return;  // nothing selected, e.g. the finished bill was just cleared
    const TSaleList& line = lines_.Line(row);
    if (line.OldSaleCount != 0) {
        // The kitchen heard of this line: remember it so the kitchen hears
        // of its cancellation.
        TSaleList removed = line;
        removed.ClearDiscount();
        // The zero count and amount record a cancellation rather than a sale.
        removed.SaleCount = Currency();
        removed.SaleAmt = Currency();
        removed.Order = 0;
        table.llDeleteList.push_back(std::move(removed));
    }
    lines_.DeleteList(row, true);
    CalcSaleList(true);
    // Removing the last line clears the whole bill.
    if (lines_.IsEmpty()) ClearBill();
}

// ---------------------------------------------------------------- bill life

void TSaleBill::ClearBill()
{
    lines_.ClearList(true);
    screen.menuNameText.clear();
    screen.menuNameRed = false;
    if (!context_.gbSki) {
        store_.glDCMemberData.clear();
        store_.glDCMenuData.clear();
        // Discount data is read again only when the hook reports that its module was cleared.
        if (hooks_.ClearDCModule()) {
            store_.ReadDCMemberData(true);
            store_.ReadDCMenuData();
        }
    }
    glKeyInData.clear();
    bundles.clear();
    // A pre-sale ends with its bill.
    if (context_.gbPreSale) hooks_.EndPreSale();
    entry.modifyMode = false;
    context_.ResetBill();
    totals_.tendered = Currency();
    screen.lockerLabel.clear();
    // On the empty list this zeroes the totals and resets the entry.
    CalcSaleList(true);
    hooks_.ClearPrintLists();
    screen.daesoDown = false;
    screen.commands[TSaleCommand::DC].down = false;
    if (screen.commands.groupPrintMode == TGroupPrintMode::Tickets) {
        const TUpjangData* own = ownUpjang();
        // In ticket group print mode, the button is down only when the own outlet has
        // GroupTicketYN.
        screen.commands[TSaleCommand::GroupPrint].down = own && own->GroupTicketYN;
    }
    hooks_.GetMaxBillNo();
    hooks_.ShowSaleGubun();
    hooks_.ShowWaitCount();
    hooks_.ShowBillNo();
}

void TSaleBill::StartSale()
{
    // This is called before input reaches a bill, so a finished bill is never changed.
    if (IsFinished()) ClearBill();
}

void TSaleBill::EndSale()
{
    const TUpjangData* own = ownUpjang();
    if (screen.showing && own && own->UpjangType != context_.gsUpjangTypeFnB) hooks_.PressFirstMenuButtons();
    // Closed lines can no longer be selected or merged into.
    for (int row = 0; row < lines_.GetCount(); ++row) lines_.Line(row).ModifyYN = true;
    lines_.ShowList();
    screen.menuNameText = kEndOfSaleText;
    screen.menuNameRed = true;
    if (screen.showing && screen.enabled) screen.focus = TSaleScreenState::Focus::Code;
    NextSkiSchoolPupil();
}

void TSaleBill::NextSkiSchoolPupil()
{
    const TUpjangData* own = ownUpjang();
    // Nothing happens unless the own outlet's first form is the ski school form.
    if (!own || own->FirstFormCode != context_.gsFormSkiSchool) return;
    context_.ClearSchoolCustomer();
    hooks_.OpenSkiSchool();
}

}  // namespace pos
