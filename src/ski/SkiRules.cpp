/*
 * Counting and pricing for ski entries. These functions read codes from the master store and lines
 * from the bill, but change only the line handed to RecountLine. TicketUsage digits feed
 * EarlierUse, whose totals SplitQuantity weighs against the member's availabilities.
 * DiscountedAmounts then prices the discounted part.
 */
#include "ski/SkiRules.h"

#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "discounts/DiscountRules.h"
#include "sales/SaleLines.h"
#include "store/MasterStore.h"

#include <algorithm>

namespace pos {
namespace {

bool allDigits(const std::string& aText)
{
    return !aText.empty() && std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A rental part's family: its name up to and including the first "-".
std::string partFamily(const std::string& aName)
{
    const std::size_t dash = aName.find('-');
    // "BOOT-240" gives "BOOT-"; a name without a dash is its own family.
    return dash == std::string::npos ? aName : aName.substr(0, dash + 1);
}

}  // namespace

TSkiUsage TicketUsage(const TTerminalContext& aContext, const TMasterStore& aStore, const std::string& aTicketKind,
                      TUsageOf aOf)
{
    const std::string digits = aStore.GetCommonData(aContext.gsCommonTicketKind, aTicketKind, CommonItem::Item1);
    TSkiUsage usage{};
    // Exactly five digits are needed: "10100" reads as {1,0,1,0,0}, while "1010" or "1a100" takes
    // the fallback.
    if (digits.size() != usage.size() || !allDigits(digits)) {
        usage.fill(aOf == TUsageOf::Entry ? 1 : 0);
        return usage;
    }
    for (std::size_t k = 0; k < usage.size(); ++k) usage[k] = digits[k] - '0';
    return usage;
}

std::int64_t TicketKindDays(const TTerminalContext& aContext, const TMasterStore& aStore,
                            const std::string& aTicketKind)
{
    return StringToInteger(aStore.GetCommonData(aContext.gsCommonTicketKind, aTicketKind, CommonItem::Item2));
}

bool KeepsFree(const TTerminalContext& aContext, const TMasterStore& aStore, const std::string& aGuestType)
{
    return aStore.GetCommonData(aContext.gsCommonGuestType, aGuestType, CommonItem::Item5) == "Y";
}

bool IsMasterNumber(const std::string& aMemberNo, const std::string& aPrefix)
{
    return !aPrefix.empty() && aMemberNo.starts_with(aPrefix);
}

std::optional<std::int64_t> MasterRate(const std::string& aText)
{
    const std::string text(Trim(aText));
    if (!allDigits(text)) return std::nullopt;
    // Only the leading digits matter beyond three: "0150" is 150, "99999999999999999999" is over 100.
    const std::size_t first = text.find_first_not_of('0');
    // A text of zeros only, such as "000", gives no rate.
    if (first == std::string::npos) return std::nullopt;
    // More than three significant digits means at least 1000, so the answer is 100 without
    // converting the text at all.
    if (text.size() - first > 3) return 100;
    return std::min<std::int64_t>(100, StringToInteger(text));
}

TSkiUsage EarlierUse(const TTerminalContext& aContext, const TMasterStore& aStore, const TSaleLines& aLines,
                     const TSkiMemberKey& aKey, bool aPartRental)
{
    TSkiUsage used{};
    if (aKey.acceptMemberNo.empty() || IsMasterNumber(aKey.acceptMemberNo, aContext.gsMasterMemberNo)) return used;
    const std::string family = partFamily(aKey.menuName);
    for (int row = 0; row < aLines.GetCount(); ++row) {
        const TSaleList& line = aLines.Line(row);
        if (line.UpjangCode != aKey.upjangCode || line.AcceptMemberNo != aKey.acceptMemberNo) continue;
        if (!aKey.memberAddNo.empty() && line.MemberAddNo != aKey.memberAddNo) continue;
        if (aPartRental && !line.MenuName.starts_with(family)) continue;
        // A line whose ticket kind has malformed digits adds nothing, since BillLine falls back to
        // 0. A return line counts by its absolute count, so returns add to the use just as sales
        // do.
        const TSkiUsage digits = TicketUsage(aContext, aStore, line.TicketKind, TUsageOf::BillLine);
        const std::int64_t count = line.SaleCount.abs().truncWon();
        for (std::size_t k = 0; k < used.size(); ++k) used[k] += digits[k] * count;
    }
    return used;
}

TSkiSplit SplitQuantity(std::int64_t aQuantity, const TSkiUsage& aAvailable, const TSkiUsage& aEntryUse,
                        const TSkiUsage& aEarlierUse)
{
    std::int64_t shortfall = 0;
    for (std::size_t k = 0; k < aAvailable.size(); ++k) {
        if (aAvailable[k] < 0) continue;  // no limit in this class
        const std::int64_t rest = aAvailable[k] - aEntryUse[k] - aEarlierUse[k];
        // Only a class used past its limit makes a shortfall. Available 2, entry 3 and earlier 1
        // leave -2, so a quantity of 3 splits into 1 discounted unit and 2 at full price.
        shortfall = std::max(shortfall, -rest);
    }
    const std::int64_t full = std::min(shortfall, aQuantity);
    return {aQuantity - full, full};
}

TSkiAmounts DiscountedAmounts(const TTerminalContext& aContext, const TMasterStore& aStore,
                              const std::string& aDCCalcuCode, Currency aUnit, std::int64_t aRate,
                              std::int64_t aUnits, std::int64_t aSign)
{
    const Currency units(aUnits * aSign);
    const Currency list = aUnit * units;
    TSkiAmounts out;
    if (aRate > 0) {
        // Rate 30 on 50000 is 15000 before the rounding code. If DCCalcu leaves that amount, 2
        // units of a sale give dcAmt 30000 and saleAmt 70000, and a return's sign turns both
        // negative.
        Currency a((aUnit * Currency(aRate) / Currency(100)).truncWon());
        a = Currency(DCCalcu(aContext, aStore, aDCCalcuCode, a).truncWon());
        a = std::min(a, aUnit);
        // A unit price of 0 or less shows 100 rather than dividing by it; a rate that rounds to 0
        // drops the discount entirely.
        out.dcRate = aUnit <= Currency() ? 100 : RoundNumber(a / aUnit * Currency(100), 1).truncWon();
        if (out.dcRate == 0) a = Currency();
        out.dcAmt = a * units;
        out.saleAmt = list - out.dcAmt;
        return out;
    }
    // A fixed unit price above the list price would charge more than the
    // list: the list price stands, without a discount.
    const Currency fixed = std::min(Currency(-aRate), aUnit);
    out.saleAmt = fixed * units;
    out.dcAmt = list - out.saleAmt;
    out.dcRate = list == Currency() ? 0 : RoundNumber(out.dcAmt / list * Currency(100), 1).truncWon();
    return out;
}

void RecountLine(TSaleList& aLine, Currency aCount)
{
    // A line of no units has no discount to scale, so it is priced whole. Otherwise the discount
    // keeps its share per unit: 10000 over 2 units, re-counted to 3, becomes 15000.
    if (aLine.SaleCount == Currency()) {
        aLine.DCAmt = Currency();
        aLine.SaleAmt = aLine.SaleUnitAmt * aCount;
    } else {
        aLine.DCAmt = aLine.DCAmt * aCount / aLine.SaleCount;
        aLine.SaleAmt = aLine.SaleUnitAmt * aCount - aLine.DCAmt;
    }
    aLine.SaleCount = aCount;
    aLine.KoreanQty = aCount.truncWon();
}

std::vector<std::string> JoinCards(const TMasterStore& aStore, const TSaleLines& aLines)
{
    std::vector<std::string> cards;
    for (int row = 0; row < aLines.GetCount(); ++row) {
        const TSaleList& line = aLines.Line(row);
        if (line.AcceptMemberNo.empty()) continue;
        if (aStore.GetEtcDCData(line.AcceptMemberNo, EtcDCItem::CardCompanyCode).asText().empty()) continue;
        // Additional numbers are kept distinct, in first-seen order. Lines of one card count once,
        // and lines with no additional number count together as one empty entry.
        if (std::find(cards.begin(), cards.end(), line.MemberAddNo) == cards.end()) cards.push_back(line.MemberAddNo);
    }
    return cards;
}

std::int64_t AfterMultiDayPasses(std::int64_t aAvailable, std::int64_t aBefore, std::int64_t aAfter)
{
    if (aAvailable < 0) return aAvailable;
    // Available 5, with 2 before and 4 ahead, gives 0 rather than -1.
    return std::max<std::int64_t>(0, aAvailable - aBefore - aAfter);
}

}  // namespace pos
