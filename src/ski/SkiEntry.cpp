/*
 * Adds the ski item being entered to the bill. AddSkiSaleList either re-counts the current line in
 * modify mode, or resolves the goods and hands package and camp items to addBundle. Otherwise it
 * finds the member (the event, or the discount screen fed by dcRequest), checks join cards, splits
 * the quantity between discounted and full-price units, and adds up to two lines built by line.
 * Every path except an unknown menu ends with CalcSaleList: false when nothing changed, and true
 * after lines were added or re-counted.
 */
#include "ski/SkiEntry.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "ski/SkiRules.h"
#include "store/MasterStore.h"

#include <algorithm>

namespace pos {
namespace {

// The units of an event's own discount: the event has no limit of its own.
constexpr std::int64_t kEventUnits = 100000;

// Adds aUsage times aTimes to each class, so a usage of 1 in the first class taken 3 times adds 3
// there.
void addUsage(TSkiUsage& aTo, const TSkiUsage& aUsage, std::int64_t aTimes)
{
    for (std::size_t k = 0; k < aTo.size(); ++k) aTo[k] += aUsage[k] * aTimes;
}

}  // namespace

std::string SkiLimitPassed(const std::string& aMemberName, const std::string& aMemberNo)
{
    return aMemberName + "(" + aMemberNo + ") 회원님의 할인 한도가 넘었습니다.";
}

std::string SkiDaytimeOnly(const std::string& aMemberName) { return aMemberName + "는(은) 주간권만 할인 가능합니다."; }

std::string SkiBundleUnreadable(const std::string& aMenuName)
{
    return aMenuName + ": 구성품을 읽지 못했습니다.\r전산팀에 문의하십시오.";
}

std::string SkiBundleMismatch(const std::string& aMenuName)
{
    return aMenuName + ": 구성품 금액이 판매 금액과 다릅니다.\r전산팀에 문의하십시오.";
}

TSkiEntry::TMember TSkiEntry::memberOf(const TSkiDCResult& r)
{
    // The braces follow TMember's field order, so the result's fields must stay listed in that
    // order.
    return {r.acceptMemberNo, r.memberNo, r.memberName, r.memberCode, r.memberCodeName, r.guestType, r.memberAddNo,
            r.remarks};
}

bool TSkiEntry::quantityRefused(std::int64_t aQuantity)
{
    // A quantity equal to giMaxSaleCount still passes.
    if (aQuantity <= ctx_.giMaxSaleCount) return false;
    dialogs_.ErrBox(SaleCountTooLarge(ctx_.giMaxSaleCount), true);
    return true;
}

// A line a typed quantity may re-count: an open line without a member
// discount (a member's line would pass the member's limits), a package or
// camp line, or, during an event, a line of the event (which has no limit).
bool TSkiEntry::recountable(const TSaleList& aLine) const
{
    if (aLine.ModifyYN) return false;
    if (aLine.GuestType == ctx_.gsGuestTypeSkiPackage || aLine.GuestType == ctx_.gsGuestTypeSkiCamp) return true;
    if (ctx_.gbEventMode && aLine.AcceptMemberNo == ctx_.gsEventNo) return true;
    return aLine.AcceptMemberNo.empty() && aLine.GuestType.empty() && aLine.DCAmt == Currency();
}

void TSkiEntry::recount(TSaleBill& aBill)
{
    TSaleLines& lines = aBill.Lines();
    const int row = lines.CurrentRow();
    const std::int64_t quantity = aBill.entry.saleCount.truncWon();
    // A quantity of 0 would leave a line of nothing that later re-counts
    // divide by.
    if (!lines.ValidRow(row) || !recountable(lines.Line(row)) || quantity <= 0 || quantityRefused(quantity)) {
        aBill.CalcSaleList(false);
        return;
    }
    // RecountLine gets the typed quantity signed by giSign.
    RecountLine(lines.Line(row), Currency(quantity * ctx_.giSign));
    lines.LastList(true);
    aBill.CalcSaleList(true);
}

TSkiDCRequest TSkiEntry::dcRequest(const TSaleBill& aBill, const TGoodsData& aGoods) const
{
    TSkiDCRequest request{aBill.entry.upjangCode, aBill.entry.menuCode, {}, {}};
    const TSaleLines& lines = aBill.Lines();
    // Members of free single-use lines are collected only when the item being entered is itself a
    // single-use keeping.
    const bool keeping = aBill.entry.upjangCode == ctx_.gsUpjangSkiKeeping && aGoods.TicketKind == ctx_.gsTicketKindOnce;
    for (int row = 0; row < lines.GetCount(); ++row) {
        const TSaleList& l = lines.Line(row);
        // Only lines at 100 per cent count as free units.
        if (l.DCRate != 100) continue;
        if (keeping && l.TicketKind == ctx_.gsTicketKindOnce) request.skiKeeping.push_back(l.AcceptMemberNo);
        if (l.GuestType != ctx_.gsGuestTypeMasterNamed) continue;
        auto found = std::find_if(request.freeCount.begin(), request.freeCount.end(),
                                  [&](const auto& f) { return f.first == l.AcceptMemberNo; });
        // Units are summed per member from the absolute count, so lines of 2 and 1 for one member
        // give 3.
        const std::int64_t units = l.SaleCount.abs().truncWon();
        if (found == request.freeCount.end()) request.freeCount.emplace_back(l.AcceptMemberNo, units);
        else found->second += units;
    }
    return request;
}

bool TSkiEntry::joinCardsRefuse(const TSaleBill& aBill, const TMember& aMember) const
{
    const TSaleLines& lines = aBill.Lines();
    const std::vector<std::string> cards = JoinCards(store_, lines);
    // When the bill carries join cards, the member's additional number must be one of them.
    if (!cards.empty() && std::find(cards.begin(), cards.end(), aMember.memberAddNo) == cards.end()) {
        dialogs_.ErrBox(kMsgJoinCardOnBill, true);
        return true;
    }
    // A member whose scheme has no card company passes. A member with one must be alone on the
    // bill, so any line with another number or additional number refuses it; an empty bill passes.
    if (aMember.acceptMemberNo.empty() ||
        store_.GetEtcDCData(aMember.acceptMemberNo, EtcDCItem::CardCompanyCode).asText().empty())
        return false;
    for (int row = 0; row < lines.GetCount(); ++row) {
        const TSaleList& l = lines.Line(row);
        if (l.AcceptMemberNo != aMember.acceptMemberNo || l.MemberAddNo != aMember.memberAddNo) {
            dialogs_.ErrBox(kMsgJoinCardAlone, true);
            return true;
        }
    }
    return false;
}

TSaleList TSkiEntry::line(const TSaleBill& aBill, const TSaleEntry& aEntry, const TGoodsData& aGoods, Currency aUnit,
                          std::int64_t aUnits, const TMember& aMember, std::int64_t aCorrectAmt) const
{
    TSaleList l;
    l.MenuCode = aEntry.menuCode;
    l.MenuName = aGoods.MenuName;
    l.MenuEngName = aGoods.MenuEngName;
    // The count, the Korean quantity and the amount carry giSign, so the unit price times the
    // signed count gives a signed amount.
    l.SaleCount = Currency(aUnits * ctx_.giSign);
    l.KoreanQty = aUnits * ctx_.giSign;
    l.SaleUnitAmt = aUnit;
    l.SaleAmt = aUnit * l.SaleCount;
    l.AcceptMemberNo = aMember.acceptMemberNo;
    l.MemberNo = aMember.memberNo;
    l.MemberName = aMember.memberName;
    l.MemberCodeName = aMember.memberCodeName;
    l.MemberCode = aMember.memberCode;
    l.GuestType = aMember.guestType;
    l.MemberAddNo = aMember.memberAddNo;
    l.UpjangCode = aEntry.upjangCode;
    l.PosNo = aEntry.posNo;
    l.SaleGubun = ctx_.giSaleGubun;
    l.SeasonCode = aGoods.SeasonCode;
    l.BusinessGubun = aGoods.BusinessGubun;
    l.TaxYN = aGoods.TaxYN;
    l.TaxCalcuCode = aGoods.TaxCalcuCode;
    l.TicketKind = aGoods.TicketKind;
    l.DaesoCode = aGoods.DaesoCode;
    l.TicketType = aGoods.TicketType;
    l.KitchenPrtYN = aGoods.KitchenPrtYN;
    l.DCYN = aGoods.DCYN;
    l.DCCalcuCode = aGoods.DCCalcuCode;
    l.MenuGubunCode = aGoods.MenuGubun;
    // The order is one past the highest on the bill, so it is known before the line is added and
    // can key the bundles.
    l.Order = aBill.Lines().MaxOrder() + 1;
    l.CorrectAmt = aCorrectAmt;
    return l;
}

void TSkiEntry::addBundle(TSaleBill& aBill, const TSaleEntry& aEntry, const TGoodsData& aGoods, bool aCamp,
                          std::int64_t aQuantity, std::int64_t aCorrectAmt)
{
    TMember member;
    // A camp item goes to the event. A package goes to packageMember, whose member number also
    // serves as the accepted number, with no additional number.
    if (aCamp) {
        member.acceptMemberNo = ctx_.gsEventNo;
        member.memberName = ctx_.gsEventName;
        member.guestType = ctx_.gsGuestTypeSkiCamp;
    } else {
        member = {packageMember.memberNo, packageMember.memberNo,   packageMember.memberName,
                  packageMember.memberCode, packageMember.memberCodeName, packageMember.guestType, "", ""};
    }
    const std::optional<TSkiBundle> bundle = bundles_.ReadBundle(aCamp, aEntry.upjangCode, aEntry.menuCode);
    if (!bundle) {
        dialogs_.ErrBox(SkiBundleUnreadable(aGoods.MenuName), true);
        aBill.CalcSaleList(false);
        return;
    }
    // The price includes the bus fare for this member and daeso code; none means the components do
    // not add up to the sale price.
    const std::optional<TSkiBundle> priced =
        PricedBundle(ctx_, *bundle, BusFare(ctx_, store_, member.memberNo, aGoods.DaesoCode));
    if (!priced) {
        dialogs_.ErrBox(SkiBundleMismatch(aGoods.MenuName), true);
        aBill.CalcSaleList(false);
        return;
    }
    TSaleList l = line(aBill, aEntry, aGoods, priced->price, aQuantity, member, aCorrectAmt);
    // A bundle line is not printed in the kitchen and takes no discount.
    l.KitchenPrtYN = false;
    l.DCYN = false;
    l.DCRemarks = member.remarks;
    // The components are stored under the line's order before the line moves into the list.
    aBill.bundles[l.Order] = priced->components;
    aBill.Lines().AddList(std::move(l), false);
    aBill.Lines().LastList(true);
    aBill.CalcSaleList(true);
}

bool TSkiEntry::AddSkiSaleList(TSaleBill& aBill, std::int64_t aCorrectAmt, std::optional<Currency> aOpenPrice)
{
    TSaleLines& lines = aBill.Lines();
    // In modify mode without a new menu choice, the typed quantity re-counts the current line
    // instead.
    if (!aBill.entry.menuSelect && aBill.entry.modifyMode) {
        recount(aBill);
        return true;
    }
    aBill.entry.menuSelect = false;
    // A new entry is sold at this terminal's outlet and POS; in modify mode the bill's own outlet
    // and POS stay.
    if (!aBill.entry.modifyMode) {
        aBill.entry.upjangCode = ctx_.gsUpjangCode;
        aBill.entry.posNo = ctx_.gsPosNo;
    }
    // The bill's entry follows the lines as they are added; what is being
    // entered is this copy.
    TSaleEntry entry = aBill.entry;
    // Goods are searched at the entry's outlet first, then by menu code alone. The fallback also
    // supplies the outlet and POS, which are written to both the copy and the bill. An unknown
    // menu is the only false return.
    int goodsRow = store_.GetGoodsDataIndex(entry.upjangCode, entry.menuCode);
    if (goodsRow < 0) {
        std::string upjang, posNo;
        goodsRow = store_.GetGoodsDataIndex(entry.menuCode, upjang, posNo);
        if (goodsRow < 0) return false;
        entry.upjangCode = aBill.entry.upjangCode = upjang;
        entry.posNo = aBill.entry.posNo = posNo;
    }
    const TGoodsData goods = store_.glGoodsData.at(static_cast<std::size_t>(goodsRow));
    // A count of 0 or less is taken as 1.
    const std::int64_t quantity = std::max<std::int64_t>(1, entry.saleCount.truncWon());
    if (quantityRefused(quantity)) {
        aBill.CalcSaleList(false);
        return true;
    }
    if (entry.upjangCode == ctx_.gsUpjangSkiPackage || entry.upjangCode == ctx_.gsUpjangSkiCamp) {
        addBundle(aBill, entry, goods, entry.upjangCode == ctx_.gsUpjangSkiCamp, quantity, aCorrectAmt);
        return true;
    }
    // An open price replaces the goods price, and either is truncated to whole won.
    const Currency unit(aOpenPrice ? aOpenPrice->truncWon() : goods.SaleUnitAmt.truncWon());

    // The member and what it may still take.
    TMember member;
    TSkiUsage available{-1, -1, -1, -1, -1};
    std::int64_t rate = 0;
    bool discounted = false;
    // During an event, the event member is attached without opening the discount screen.
    if (ctx_.gbEventMode) {
        available.fill(kEventUnits);
        member = {ctx_.gsEventNo, ctx_.gsEventMemberNo, ctx_.gsEventName, ctx_.gsEventMemberCode,
                  ctx_.gsEventMemberCodeName, ctx_.gsEventGuestType, "", ""};
    } else if (aBill.screen.commands[TSaleCommand::DC].down && goods.DCYN) {
        const std::optional<TSkiDCResult> result = dc_.ShowSkiDC(dcRequest(aBill, goods), aBill.glKeyInData);
        if (!result) {
            aBill.CalcSaleList(false);
            return true;
        }
        // Child goods take the child rate; all other goods take the adult rate.
        rate = goods.DaesoCode == ctx_.gsDaesoCodeChild ? result->soDcRate : result->dcRate;
        available = result->cntAvail;
        member = memberOf(*result);
        discounted = true;
    }
    // Join cards are checked on every path, including an entry with no member.
    if (joinCardsRefuse(aBill, member)) {
        aBill.CalcSaleList(false);
        return true;
    }

    // Without a discount, every unit is at full price.
    TSkiSplit split{0, quantity};
    if (discounted) {
        TSkiUsage entryUse{};
        // The entry's usage is the ticket kind's usage times the quantity.
        addUsage(entryUse, TicketUsage(ctx_, store_, goods.TicketKind, TUsageOf::Entry), quantity);
        const bool partRental = entry.upjangCode == ctx_.gsUpjangRental && goods.MenuGubun == ctx_.gsMenuGubunPartRental;
        const TSkiUsage earlier = EarlierUse(
            ctx_, store_, lines, {entry.upjangCode, goods.MenuName, member.acceptMemberNo, member.memberAddNo}, partRental);
        // The quantity is split against what is still available after earlier lines of the same
        // outlet, goods name, member and additional number. If no unit is discounted, the limit
        // message is shown.
        split = SplitQuantity(quantity, available, entryUse, earlier);
        if (split.discounted == 0) {
            dialogs_.ErrBox(SkiLimitPassed(member.memberName, member.memberNo), true);
            aBill.CalcSaleList(false);
            return true;
        }
        // The daytime rule is checked after the limit, so a member over the limit sees that
        // message first.
        if (member.guestType == ctx_.gsGuestTypeLiftTicket && goods.TicketKind != ctx_.gsTicketKindDaytime) {
            dialogs_.ErrBox(SkiDaytimeOnly(member.memberName), true);
            aBill.CalcSaleList(false);
            return true;
        }
        TSaleList l = line(aBill, entry, goods, unit, split.discounted, member, aCorrectAmt);
        // The amounts come from the goods' discount calculation code for the chosen rate and the
        // discounted units, and they replace the line's rate, discount and sale amount.
        const TSkiAmounts amounts =
            DiscountedAmounts(ctx_, store_, goods.DCCalcuCode, unit, rate, split.discounted, ctx_.giSign);
        l.DCRate = amounts.dcRate;
        l.DCAmt = amounts.dcAmt;
        l.SaleAmt = amounts.saleAmt;
        l.DCRemarks = member.remarks;
        lines.AddList(std::move(l), false);
    }
    if (split.fullPrice > 0) {
        // The full-price units join the last line when it is the same goods
        // at the same price for the same (or no) member without a discount.
        const int last = lines.GetCount() - 1;
        TSaleList* previous = last >= 0 ? &lines.Line(last) : nullptr;
        // A line with a guest type never merges, so member-discount lines stay separate.
        if (previous && !previous->ModifyYN && previous->MenuCode == entry.menuCode &&
            previous->UpjangCode == entry.upjangCode && previous->SaleUnitAmt == unit && previous->DCRate == 0 &&
            previous->DCAmt == Currency() && previous->GuestType.empty() &&
            previous->AcceptMemberNo == member.acceptMemberNo && previous->MemberAddNo == member.memberAddNo) {
            // Merging keeps the count, amount and Korean quantity in step: 2 units at 5000 plus 1
            // more gives 3 units and 15000, signed by giSign.
            previous->SaleCount += Currency(split.fullPrice * ctx_.giSign);
            previous->SaleAmt = previous->SaleUnitAmt * previous->SaleCount;
            previous->KoreanQty = previous->SaleCount.truncWon();
        } else {
            lines.AddList(line(aBill, entry, goods, unit, split.fullPrice, member, aCorrectAmt), false);
        }
    }
    lines.LastList(true);
    aBill.CalcSaleList(true);
    return true;
}

}  // namespace pos
