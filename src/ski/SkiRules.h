#pragma once
// The ski office's counting and pricing rules as plain functions: the
// usage classes of a ticket kind, what a member used earlier on the bill,
// the split of a quantity into discounted and full-price units, the amounts
// of a discounted line, master numbers and their typed rates, the partner
// cards of a bill, and the quantities left after multi-day passes.

#include "core/Currency.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos {

struct TTerminalContext;
struct TSaleList;
class TMasterStore;
class TSaleLines;

// One count per usage class (lift uses, single rides, daytime, night, season
// in the resort's ticket kinds); for availabilities a negative count is no
// limit.
using TSkiUsage = std::array<std::int64_t, 5>;

// Items of a common code are counted from the head, so Item1 is its fourth
// field. A ticket-kind code carries its day count in Item2; a guest-type
// code its free-keeping flag in Item5.
//
// How many uses of each class one unit of a ticket kind stands for: the five
// digits of Item3 of its ticket-kind code (where the server's class count
// reads them too). A text that is not five digits
// counts 1 in every class for the unit being entered (it is never free of
// the member's limits) and 0 for a line already on the bill.
enum class TUsageOf { Entry, BillLine };
TSkiUsage TicketUsage(const TTerminalContext& aContext, const TMasterStore& aStore, const std::string& aTicketKind,
                      TUsageOf aOf);
// The days a pass of the ticket kind covers; 0 when its code gives no number.
std::int64_t TicketKindDays(const TTerminalContext& aContext, const TMasterStore& aStore,
                            const std::string& aTicketKind);
// Whether guests of the type keep a single-use ticket at the ski-keeping
// outlet free of charge.
bool KeepsFree(const TTerminalContext& aContext, const TMasterStore& aStore, const std::string& aGuestType);

// Master numbers. The prefix "MasterMemberNo" is empty unless a resort
// gives one: an empty prefix makes no number a master number (a text
// contains and begins with the empty text, which would make every number
// one).
bool IsMasterNumber(const std::string& aMemberNo, const std::string& aPrefix);
// The rate typed for a master number: a whole number above 0, above 100
// taken as 100; none for 0 or less or anything that is not a number. The
// rate is a percentage on a return as on a sale (the return's sign is on
// the amounts, never on the rate, which would read as a fixed price).
std::optional<std::int64_t> MasterRate(const std::string& aText);

// Who an entry is discounted for: the accepted member number and the
// additional number.
struct TSkiMemberKey {
    std::string upjangCode, menuName, acceptMemberNo, memberAddNo;
};
// The uses of each class the bill's lines of that outlet already hold for
// the member (with an additional number, for that one): each line's usage
// digits times its count. A master number, or an entry without a member,
// has none. At the rental shop a part rental counts only the lines of the
// same part (the name up to its first "-").
TSkiUsage EarlierUse(const TTerminalContext& aContext, const TMasterStore& aStore, const TSaleLines& aLines,
                     const TSkiMemberKey& aKey, bool aPartRental);

// The split of a quantity into units at the member's rate and units at the
// full price: the largest shortfall of any class (what is left less what
// the entry uses) is taken at the full price, at most the whole quantity.
struct TSkiSplit {
    std::int64_t discounted = 0, fullPrice = 0;
};
TSkiSplit SplitQuantity(std::int64_t aQuantity, const TSkiUsage& aAvailable, const TSkiUsage& aEntryUse,
                        const TSkiUsage& aEarlierUse);

// The amounts of a discounted line of aUnits units (the bill's sign given)
// at unit price aUnit: a rate above 0 is a percentage of the unit price,
// rounded by the goods' rounding code and never above the price; 0 or
// below is a fixed unit price of its absolute value, never above the list
// price. The shown rate is the discount over the list amount, in whole
// percent.
struct TSkiAmounts {
    Currency saleAmt, dcAmt;
    std::int64_t dcRate = 0;
};
TSkiAmounts DiscountedAmounts(const TTerminalContext& aContext, const TMasterStore& aStore,
                              const std::string& aDCCalcuCode, Currency aUnit, std::int64_t aRate,
                              std::int64_t aUnits, std::int64_t aSign);

// A line re-counted to aCount units (signed): amount and discount scale with
// the count; a line that held no units is priced at its unit price.
void RecountLine(TSaleList& aLine, Currency aCount);

// The partner cards on a bill: the additional numbers of lines whose member
// is a partner scheme with a card company.
std::vector<std::string> JoinCards(const TMasterStore& aStore, const TSaleLines& aLines);

// What is left of an availability after the multi-day passes bought before
// (aBefore) and sold ahead (aAfter): an unlimited count stays unlimited, any
// other goes down, never below 0.
std::int64_t AfterMultiDayPasses(std::int64_t aAvailable, std::int64_t aBefore, std::int64_t aAfter);

}  // namespace pos
