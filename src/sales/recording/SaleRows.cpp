/*
 * Builds the database rows that store a settled bill, as plain parameter vectors: one sale row per
 * line, split into unit rows at ski ticket outlets and into component rows for packages and camps,
 * each optionally followed by an event-sale copy, then a pre-sale link row. It also builds the
 * payment rows for quick cash and pre-sale settlement, and the transfer rows that move other
 * outlets' shares. TSaleRowsBuilder holds only references to the terminal context, master store
 * and bill. SaleRows threads one TSaleRows accumulator (rows, stored lines, total, nextSeq)
 * through addComponentRows and addUnitRows, so row sequences run across the whole bill.
 * TransfersMatchSales compares the built transfer rows with the built sale rows, outlet by outlet,
 * before anything is written.
 */
#include "sales/recording/SaleRows.h"

#include "core/TerminalContext.h"
#include "sales/SaleBill.h"
#include "store/MasterStore.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string_view>

namespace pos {
namespace {

std::string text(Currency aValue) { return aValue.toText(); }
std::string text(std::int64_t aValue) { return std::to_string(aValue); }
std::string yn(bool aValue) { return aValue ? "Y" : "N"; }

// Tender codes of the transfer rows are written with three digits.
std::string code3(std::int64_t aCode)
{
    // Twenty-four bytes hold any 64-bit value with its sign; %03lld pads to at least three digits,
    // so 5 becomes "005" while 1234 stays "1234".
    char buf[24];
    std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(aCode));
    return buf;
}

}  // namespace

bool TSaleRowsBuilder::preSale() const { return ctx_.gbPreSale; }
// A pre-sale bill's rows go under the original sale date and pre-sale bill number rather than
// today's date and bill number.
std::string TSaleRowsBuilder::rowDate() const { return preSale() ? ctx_.gsSaleDate : ctx_.gsToday; }
std::string TSaleRowsBuilder::rowBillNo() const { return preSale() ? ctx_.gsPreBillNo : ctx_.gsBillNo; }

// The order of the checks matters: in event mode a row with no remark of its own gets the event
// name even off line. "Off Line" replaces only a non-event or already-filled remark.
std::string TSaleRowsBuilder::remarks(const std::string& aOwn, bool aOffLine) const
{
    if (ctx_.gbEventMode && aOwn.empty()) return ctx_.gsEventName;
    if (aOffLine) return "Off Line";
    return aOwn;
}

// A line keeps its own member fields unless event mode is on and the line has no accepted member
// number. It then borrows the event's member (with an empty add number) when an event number is
// set, otherwise the first discount member loaded, otherwise it keeps its own.
TSaleRowsBuilder::TMemberFields TSaleRowsBuilder::memberFields(const TSaleList& aLine) const
{
    TMemberFields m{aLine.MemberCode, aLine.GuestType, aLine.AcceptMemberNo, aLine.MemberNo, aLine.MemberAddNo};
    if (!ctx_.gbEventMode || !aLine.AcceptMemberNo.empty()) return m;
    if (!ctx_.gsEventNo.empty())
        return {ctx_.gsEventMemberCode, ctx_.gsEventGuestType, ctx_.gsEventNo, ctx_.gsEventMemberNo, ""};
    if (!store_.glDCMemberData.empty()) {
        const TDCMemberData& first = store_.glDCMemberData.front();
        return {first.MemberCode, first.GuestType, first.AcceptMemberNo, first.MemberNo, first.MemberAddNo};
    }
    return m;
}

std::vector<std::string> TSaleRowsBuilder::lineRow(const TSaleList& aLine, const TStoredLine& aStored, int aSeq,
                                                   std::int64_t aKorean, std::int64_t aForeign, bool aOffLine) const
{
    const TCommandBar& bar = bill_.screen.commands;
    const TMemberFields m = memberFields(aLine);
    // The empty check keeps a blank accepted number from matching a blank key-in entry.
    const bool keyedIn = std::find(bill_.glKeyInData.begin(), bill_.glKeyInData.end(), m.acceptMemberNo) !=
                         bill_.glKeyInData.end() && !m.acceptMemberNo.empty();
    // A row reverses when its count runs against the sale direction: negative in normal sale mode
    // (giSaleGubun 0), positive otherwise. The modify flag is written only for such rows.
    const bool reverses = ctx_.giSaleGubun == 0 ? aLine.SaleCount < Currency() : aLine.SaleCount > Currency();
    std::string caddy;
    // The caddy column is filled only when the guest-count command is enabled in caddy mode;
    // otherwise it stays empty.
    if (bar[TSaleCommand::GuestCount].enabled && bar.guestCountMode == TGuestCountMode::Caddy) caddy = yn(aLine.CaddyYN);
    // At the hotel restaurants the bill's switches travel with each row.
    const std::string seriesCode = ctx_.gbVessa ? yn(bar.NoSvcDown()) : aLine.SeriesTicketCode;
    const std::string seriesName = ctx_.gbVessa ? yn(bar.NoVatDown()) : aLine.SeriesTicketName;
    const TTaxSplit& t = aStored.split;
    // These are 51 positional columns that other code depends on. Index 15 (sale amount) is read
    // by TransfersMatchSales, 33, 34 and 47 are read by eventSaleRow, and linkRow rebuilds the
    // same layout by index (29 ticket kind, 40 group ticket, 47 remarks, 49 cashier, 50 IP).
    return {
        rowDate(), aLine.UpjangCode, aLine.PosNo, rowBillNo(), text(std::int64_t{aSeq}), "Y",
        aLine.MenuCode, aLine.SeasonCode, aLine.BusinessGubun, TaxFlag(ctx_, aLine.TaxCalcuCode),
        aLine.TaxCalcuCode, text(aStored.unit), text(aLine.SaleCount), text(aLine.DCRate), text(aLine.DCAmt),
        text(aStored.sale), text(t.net), text(t.vat), text(t.excise), text(t.eduTax),
        "0", "0", "0", "0", text(t.service), "0", "0",
        text(aKorean), text(aForeign), aLine.TicketKind, text(ctx_.giTableNo),
        m.memberCode, m.guestType, m.acceptMemberNo, m.memberNo, m.memberAddNo,
        yn(keyedIn), yn(aLine.ModifyYN && reverses), caddy, "", bar.GroupTicketDown() ? "1" : "0",
        "", "", "", "", seriesCode, seriesName, remarks("", aOffLine), aLine.DCRemarks,
        preSale() ? ctx_.gsCashierPreSale : ctx_.gsCashier, ctx_.gsIP,
    };
}

// This zero-valued row goes under today's bill with the master outlet and POS number. Its remarks
// quote the pre-sale date and pre-sale bill number, tying the two bills together.
std::vector<std::string> TSaleRowsBuilder::linkRow(bool aOffLine) const
{
    std::vector<std::string> row{ctx_.gsToday, ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo, ctx_.gsBillNo,
                                 std::string("0"), std::string("Y"), std::string("00000000"), std::string("1"),
                                 std::string("1"), std::string("N"), std::string("1")};
    row.resize(31, std::string("0"));   // amounts, counts, ticket kind and table: 0
    row[29] = std::string("00");
    row.resize(51);                      // member fields to the cashier: empty
    row[40] = std::string(bill_.screen.commands.GroupTicketDown() ? "1" : "0");
    row[47] = remarks(ctx_.gsSaleDate + "-" + ctx_.gsPreBillNo + "에서 판매", aOffLine);
    row[49] = ctx_.gsCashier;
    row[50] = ctx_.gsIP;
    return row;
}

// The event-sale row of a sale row: accepted member, the bill's identity,
// the member number, the goods, the amounts and the remarks.
std::vector<std::string> TSaleRowsBuilder::eventSaleRow(const std::vector<std::string>& s) const
{
    // This copies columns out of the lineRow layout. It skips the tax code (10) and the guest
    // counts onward (27 to 46), and reorders the accepted member number (33) to the front and the
    // member number (34) after the fixed "Y".
    return {s[33], s[0],  s[1],  s[2],  s[3],  s[4],  "Y",   s[34], s[6],  s[7],  s[8],
            s[9],  s[11], s[12], s[13], s[14], s[15], s[16], s[17], s[18], s[19], s[20],
            s[21], s[22], s[23], s[24], s[25], s[26], s[47], ctx_.gsCashier, ctx_.gsIP};
}

TSaleRows TSaleRowsBuilder::SaleRows(TSaleRowsMode aMode) const
{
    // The first loaded outlet entry is taken as the terminal's own outlet. With none loaded,
    // neither the ticket-outlet nor the restaurant rule applies.
    const TUpjangData* own = store_.glUpjangData.empty() ? nullptr : &store_.glUpjangData.front();
    const bool ticketOutlet = own != nullptr && own->TicketPrtYN;
    const bool restaurant = own != nullptr && own->UpjangType == ctx_.gsUpjangTypeFnB;
    const TSaleLines& lines = bill_.Lines();

    // Guest counts at ticket outlets that are not restaurants: one guest per
    // run of lines of one outlet.
    std::deque<std::string> outletRuns;
    // With several outlets loaded, one entry is pushed per consecutive run of lines of the same
    // outlet. For example, lines A, A, B, A give A, B, A. Zero-count lines are included because
    // this loop runs before they are skipped.
    if (ticketOutlet && !restaurant) {
        if (store_.glUpjangData.size() > 1) {
            for (int i = 0; i < lines.GetCount(); ++i)
                if (outletRuns.empty() || outletRuns.back() != lines.Line(i).UpjangCode)
                    outletRuns.push_back(lines.Line(i).UpjangCode);
        } else {
            outletRuns.push_back(ctx_.gsMasterUpjangCode);
        }
    }
    const bool countsEntered = ctx_.giKoreanCount != 0 || ctx_.giForeignCount != 0;
    // The foreign guests handed out one per ticket row, counted on a copy:
    // building the rows again (the off-line copy, a retry) gives the same rows.
    std::int64_t foreignLeft = countsEntered ? ctx_.giForeignCount : 0;
    const TCommandBar& bar = bill_.screen.commands;
    const char* saleKey = aMode.cancel ? kKeySaveSaleCancel : kKeySaveSale;
    const TOffLineQueue saleQueue = aMode.cancel ? TOffLineQueue::SaleCancel : TOffLineQueue::Sale;

    TSaleRows out;
    for (int i = 0; i < lines.GetCount(); ++i) {
        const TSaleList& line = lines.Line(i);
        // A zero-count line writes no row, consumes no sequence number and adds nothing to the
        // total.
        if (line.SaleCount == Currency()) continue;
        TStoredLine stored;
        stored.line = &line;
        stored.unit = bill_.LineUnitAmount(line);
        stored.sale = bill_.LineSaleAmount(line);
        stored.split = SplitSaleTax(ctx_, line.TaxCalcuCode, stored.sale, bar.NoSvcDown(), bar.NoVatDown());
        stored.taxFree = line.TaxCalcuCode == ctx_.gsTaxGubunDutyfree;
        // For package and unit lines this is the sequence of their first row; their helpers
        // advance nextSeq themselves.
        stored.seq = out.nextSeq;
        const TMemberFields member = memberFields(line);
        stored.guestType = member.guestType;
        stored.acceptMemberNo = member.acceptMemberNo;
        stored.memberAddNo = member.memberAddNo;

        if (bundleLine(line)) {
            addComponentRows(out, line, stored, aMode);
            continue;
        }
        if (unitRows(line)) {
            addUnitRows(out, line, stored, foreignLeft, aMode);
            continue;
        }
        // Counts are truncated to whole units, so 2.5 gives 2.
        const std::int64_t count = line.SaleCount.truncWon();
        std::int64_t korean = 0, foreign = 0;
        // Entered guest counts go entirely onto the row with sequence 1 and every later plain row
        // gets zero. Restaurants and ticket lines count one guest per unit. Other lines take one
        // guest when the front outlet run matches, so lines A, A, B, A (no tickets) count 1, 0, 1,
        // 1.
        if (countsEntered) {
            if (out.nextSeq == 1) korean = ctx_.giKoreanCount, foreign = ctx_.giForeignCount;
        } else if (restaurant) {
            korean = count;
        } else if (line.TicketType != ctx_.gsTicketPrtYNNone) {
            korean = count;
        } else if (!outletRuns.empty() && outletRuns.front() == line.UpjangCode) {
            korean = 1;
            outletRuns.pop_front();
        }

        out.rows.push_back({saleKey, lineRow(line, stored, out.nextSeq, korean, foreign, aMode.offLine), saleQueue});
        // The event copy is built from the sale row just pushed, so it always directly follows its
        // sale row.
        if (ctx_.gbEventMode)
            out.rows.push_back({kKeySaveSaleEvent, eventSaleRow(out.rows.back().params), TOffLineQueue::SaleEvent});
        out.total += stored.sale;
        out.lines.push_back(stored);
        ++out.nextSeq;
    }
    // The link row comes after all line rows and is not counted in the total, the stored lines or
    // nextSeq.
    if (preSale()) out.rows.push_back({saleKey, linkRow(aMode.offLine), saleQueue});
    return out;
}

bool TSaleRowsBuilder::bundleLine(const TSaleList& aLine) const
{
    return ctx_.gbSki && (aLine.UpjangCode == ctx_.gsUpjangSkiPackage || aLine.UpjangCode == ctx_.gsUpjangSkiCamp);
}

namespace {

// A component row's tax: at the restaurant that charges service (the code
// table's "UpjangVessaFnB2") a package component carries service charge.
TTaxSplit componentTax(const TTerminalContext& aContext, bool aCamp, const std::string& aUpjangCode, Currency aSale)
{
    TTaxSplit t;
    // At that outlet, net and VAT are fixed fractions of the sale and service takes the remainder,
    // so the three parts always add up to the sale.
    if (!aCamp && aUpjangCode == aContext.gsUpjangVessaFnB2) {
        t.net = RoundNumber(aSale * Currency::fromRaw(8264), 1);
        t.vat = RoundNumber(aSale * Currency::fromRaw(909), 1);
        t.service = aSale - t.net - t.vat;
        return t;
    }
    // This is a VAT-inclusive split: a sale of 11000 gives a net of 10000 and VAT of 1000, the VAT
    // taking whatever rounding leaves.
    t.net = RoundNumber(aSale * Currency(10) / Currency(11), 1);
    t.vat = aSale - t.net;
    return t;
}

}  // namespace

// A package or camp line is stored as one row per component and unit, each
// under the component's outlet, POS number and goods, component by
// component. A line whose components are not known writes no row: the bill
// then does not add up and is not stored.
void TSaleRowsBuilder::addComponentRows(TSaleRows& aOut, const TSaleList& aLine, TStoredLine aStored,
                                        TSaleRowsMode aMode) const
{
    const auto found = bill_.bundles.find(aLine.Order);
    if (found == bill_.bundles.end() || found->second.empty()) return;
    const char* saleKey = aMode.cancel ? kKeySaveSaleCancel : kKeySaveSale;
    const TOffLineQueue saleQueue = aMode.cancel ? TOffLineQueue::SaleCancel : TOffLineQueue::Sale;
    const bool camp = aLine.UpjangCode == ctx_.gsUpjangSkiCamp;
    // Each row carries one unit (count ±1). For example, count -2 with components X at 5000 and Y
    // at 3000 writes X -1, X -1, Y -1, Y -1, and the stored sale becomes -16000.
    const std::int64_t units = aLine.SaleCount.abs().truncWon();
    const std::int64_t sign = aLine.SaleCount < Currency() ? -1 : 1;
    Currency stored;
    for (const TBundleComponent& component : found->second) {
        TSaleList row = aLine;
        row.UpjangCode = component.upjangCode;
        const std::string posNo = store_.GetUpjangData(component.upjangCode, UpjangItem::PosNo).asText();
        // An outlet with no POS number in the master store keeps the line's own POS number.
        if (!posNo.empty()) row.PosNo = posNo;
        row.MenuCode = component.menuCode;
        row.SaleCount = Currency(sign);
        row.SaleUnitAmt = component.unitAmt;
        // Component rows drop the line's discount and store each component's whole-won unit amount
        // instead.
        row.DCRate = 0;
        row.DCAmt = Currency();
        TStoredLine values = aStored;
        values.unit = component.unitAmt;
        values.sale = Currency(sign * component.unitAmt.truncWon());
        values.split = componentTax(ctx_, camp, component.upjangCode, values.sale);
        for (std::int64_t i = 0; i < units; ++i) {
            // Each component row counts one Korean guest with the line's sign and no foreign
            // guests.
            aOut.rows.push_back({saleKey, lineRow(row, values, aOut.nextSeq, sign, 0, aMode.offLine), saleQueue});
            if (ctx_.gbEventMode)
                aOut.rows.push_back({kKeySaveSaleEvent, eventSaleRow(aOut.rows.back().params), TOffLineQueue::SaleEvent});
            ++aOut.nextSeq;
            stored += values.sale;
        }
    }
    aStored.components = found->second;
    // The stored sale is the sum of the component rows, not the bill's line amount. Pay's add-up
    // check compares the two.
    aStored.sale = stored;
    aOut.total += stored;
    aOut.lines.push_back(aStored);
}

// Each share is the component's whole-won unit amount times the line count. For a whole count this
// equals what addComponentRows stores for that component, e.g. 5000 × -2 gives -10000. A line with
// no bundle entry gives no shares.
std::vector<std::pair<std::string, Currency>> TSaleRowsBuilder::componentShares(const TSaleList& aLine) const
{
    std::vector<std::pair<std::string, Currency>> shares;
    const auto found = bill_.bundles.find(aLine.Order);
    if (found == bill_.bundles.end()) return shares;
    for (const TBundleComponent& component : found->second)
        shares.emplace_back(component.upjangCode, Currency(component.unitAmt.truncWon()) * aLine.SaleCount);
    return shares;
}

// At a ski ticket outlet every unit of a line is a ticket of its own and
// gets its own row. Packages and camps are stored by their components.
bool TSaleRowsBuilder::unitRows(const TSaleList& aLine) const
{
    const TUpjangData* own = store_.glUpjangData.empty() ? nullptr : &store_.glUpjangData.front();
    // Unit rows apply only in ski mode at an own outlet that prints tickets.
    if (!ctx_.gbSki || own == nullptr || !own->TicketPrtYN) return false;
    if (aLine.UpjangCode == ctx_.gsUpjangSkiPackage || aLine.UpjangCode == ctx_.gsUpjangSkiCamp) return false;
    // A count below one whole unit (e.g. 0.5) falls back to a single plain row.
    return aLine.SaleCount.abs().truncWon() >= 1;
}

void TSaleRowsBuilder::addUnitRows(TSaleRows& aOut, const TSaleList& aLine, TStoredLine aStored,
                                   std::int64_t& aForeignLeft, TSaleRowsMode aMode) const
{
    const TCommandBar& bar = bill_.screen.commands;
    const char* saleKey = aMode.cancel ? kKeySaveSaleCancel : kKeySaveSale;
    const TOffLineQueue saleQueue = aMode.cancel ? TOffLineQueue::SaleCancel : TOffLineQueue::Sale;
    const bool countsEntered = ctx_.giKoreanCount != 0 || ctx_.giForeignCount != 0;
    const std::int64_t units = aLine.SaleCount.abs().truncWon();
    const std::int64_t sign = aLine.SaleCount < Currency() ? -1 : 1;
    // The sale and discount amounts are each spread with UnitShares, so the unit rows sum exactly
    // to the line.
    const std::vector<TUnitShare> sales = UnitShares(aStored.sale, units);
    const std::vector<TUnitShare> discounts = UnitShares(aLine.DCAmt, units);
    for (std::int64_t i = 0; i < units; ++i) {
        TSaleList unit = aLine;
        unit.SaleCount = Currency(sign);
        unit.DCAmt = discounts[static_cast<std::size_t>(i)];
        TStoredLine row = aStored;
        row.sale = sales[static_cast<std::size_t>(i)];
        row.split = SplitSaleTax(ctx_, aLine.TaxCalcuCode, row.sale, bar.NoSvcDown(), bar.NoVatDown());
        std::int64_t korean = sign, foreign = 0;
        // aForeignLeft is shared across lines and steps toward zero by one per row. With 2 foreign
        // guests entered and a 3-unit line, the rows count foreign, foreign, Korean.
        if (countsEntered && aForeignLeft != 0) {
            korean = 0;
            foreign = sign;
            aForeignLeft += aForeignLeft > 0 ? -1 : 1;
        }
        aOut.rows.push_back({saleKey, lineRow(unit, row, aOut.nextSeq, korean, foreign, aMode.offLine), saleQueue});
        if (ctx_.gbEventMode)
            aOut.rows.push_back({kKeySaveSaleEvent, eventSaleRow(aOut.rows.back().params), TOffLineQueue::SaleEvent});
        ++aOut.nextSeq;
    }
    // Adding the whole line sale is exact because the unit shares sum to it.
    aOut.total += aStored.sale;
    aOut.lines.push_back(aStored);
}

std::vector<TUnitShare> UnitShares(Currency aAmount, std::int64_t aUnits)
{
    std::vector<TUnitShare> shares;
    // Zero or negative units give no shares, and addUnitRows never asks for fewer than one.
    if (aUnits <= 0) return shares;
    // Whole won a unit, toward zero; the last unit takes what is left, so
    // the rows add up to the line.
    const Currency each(aAmount.truncWon() / aUnits);
    shares.assign(static_cast<std::size_t>(aUnits), each);
    // For example, 10000 over 3 gives 3333, 3333 and 3334, and -10000 gives -3333, -3333 and
    // -3334, since the division truncates toward zero.
    shares.back() = aAmount - each * Currency(aUnits - 1);
    return shares;
}

std::vector<std::string> TSaleRowsBuilder::PayRowParams(std::int64_t aTenderCode, const std::string& aSeq,
                                                        Currency aAmount) const
{
    // This makes twenty columns: the identity and amount at 0 to 7, with the amount at index 7
    // read by TransfersMatchSales. The tender code at 5 is unpadded unless a caller overwrites it
    // with code3. Index 17 is the remark slot callers fill.
    std::vector<std::string> p{ctx_.gsToday, ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo, ctx_.gsBillNo,
                               std::string("Y"), std::to_string(aTenderCode), aSeq, text(aAmount)};
    p.resize(18);  // the tender details P8 .. P17: empty
    p.push_back(ctx_.gsCashier);
    p.push_back(ctx_.gsIP);
    return p;
}

std::vector<TStoredRow> TSaleRowsBuilder::EventPayRow(std::int64_t aTenderCode, const std::string& aSeq,
                                                      Currency aAmount) const
{
    // Outside event mode there is no row. In ski mode the event number comes from the context;
    // otherwise from the first discount member, or empty when none is loaded.
    if (!ctx_.gbEventMode) return {};
    const bool ski = ctx_.gbSki;
    const TDCMemberData* first = store_.glDCMemberData.empty() ? nullptr : &store_.glDCMemberData.front();
    const std::string eventNo = ski ? ctx_.gsEventNo : (first ? first->AcceptMemberNo : std::string());
    const std::string groupNo = ski ? ctx_.gsEventMemberNo : (first ? first->MemberNo : std::string());
    std::vector<std::string> p{eventNo,           ctx_.gsSaleDate,     ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo,
                               ctx_.gsBillNo,     "Y",                 std::to_string(aTenderCode), aSeq,
                               groupNo,           text(aAmount),       ctx_.gsCashier,         ctx_.gsIP};
    return {{kKeySavePayEvent, std::move(p), TOffLineQueue::PayEvent}};
}

TBillRows TSaleRowsBuilder::PreSaleRows(Currency aDue) const
{
    // The two rows cancel out: -due goes under today's bill, referencing the pre-sale bill, and
    // +due goes under the pre-sale date, number and cashier, referencing today's bill.
    if (!preSale()) return {};
    std::vector<std::string> transfer = PayRowParams(ctx_.giPayPreSaleTransfer, "1", -aDue);
    transfer[5] = code3(ctx_.giPayPreSaleTransfer);
    transfer[17] = ctx_.gsSaleDate + "-" + ctx_.gsPreBillNo;
    std::vector<std::string> presale = PayRowParams(ctx_.giPayPreSale, "1", aDue);
    presale[0] = ctx_.gsSaleDate;
    presale[3] = ctx_.gsPreBillNo;
    presale[5] = code3(ctx_.giPayPreSale);
    presale[17] = ctx_.gsToday + "-" + ctx_.gsBillNo;
    presale[18] = ctx_.gsCashierPreSale;
    return {{kKeySavePay, std::move(transfer), TOffLineQueue::Pay}, {kKeySavePay, std::move(presale), TOffLineQueue::Pay}};
}

TBillRows TSaleRowsBuilder::QuickCashRows(bool aOffLine, Currency aTendered, Currency aChange) const
{
    TBillRows rows;
    // Each cash row is followed directly by its event row, if any, so the pairs stay together in
    // the written order.
    const auto add = [&](const std::string& aSeq, Currency aAmount) {
        std::vector<std::string> p = PayRowParams(ctx_.giPayCash, aSeq, aAmount);
        if (aOffLine) p[17] = "Off Line";
        rows.push_back({kKeySavePay, std::move(p), TOffLineQueue::Pay});
        for (TStoredRow& event : EventPayRow(ctx_.giPayCash, aSeq, aAmount)) rows.push_back(std::move(event));
    };
    add("1", bill_.TenderedPays(aTendered));
    // The change row uses sequence "0" and is written only when there is change.
    if (aChange != Currency()) add("0", -aChange);
    const TBillRows presale = PreSaleRows(bill_.Totals().due);
    rows.insert(rows.end(), presale.begin(), presale.end());
    return rows;
}

TBillRows TSaleRowsBuilder::TransferRows(const TPosNoOf& aPosNoOf) const
{
    TBillRows rows;
    // With one outlet loaded there is nothing to transfer.
    if (store_.glUpjangData.size() <= 1) return rows;
    std::vector<std::pair<std::string, Currency>> shares;
    const TSaleLines& lines = bill_.Lines();
    for (int i = 0; i < lines.GetCount(); ++i) {
        const TSaleList& line = lines.Line(i);
        // The share is what the line's sale rows store (at the hotel
        // restaurants with the correction of a price typed gross; a package
        // or camp by its components), so the transfer moves exactly the
        // rows it stands for.
        const std::vector<std::pair<std::string, Currency>> lineShares =
            bundleLine(line) ? componentShares(line)
                             : std::vector<std::pair<std::string, Currency>>{{line.UpjangCode, bill_.LineSaleAmount(line)}};
        for (const auto& [outlet, amount] : lineShares) {
            if (outlet == ctx_.gsMasterUpjangCode) continue;
            // A linear search over a vector keeps outlets in the order first met, which fixes
            // their sequence numbers.
            auto found = std::find_if(shares.begin(), shares.end(), [&](const auto& s) { return s.first == outlet; });
            if (found == shares.end()) shares.emplace_back(outlet, amount);
            else found->second += amount;
        }
    }
    const std::string billNo = preSale() ? ctx_.gsPreBillNo : ctx_.gsBillNo;
    const std::string cashier = preSale() ? ctx_.gsCashierPreSale : ctx_.gsCashier;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const std::string seq = std::to_string(i + 1);
        // Each outlet gets a pair of rows under one sequence number. For example, B 3000, C 2000,
        // B 1000 gives (B +4000, master -4000, seq 1) and (C +2000, master -2000, seq 2).
        for (const bool toOutlet : {true, false}) {
            std::vector<std::string> p = PayRowParams(ctx_.giPayTransfer, seq, toOutlet ? shares[i].second : -shares[i].second);
            p[0] = ctx_.gsSaleDate;
            p[1] = toOutlet ? shares[i].first : ctx_.gsMasterUpjangCode;
            p[2] = toOutlet ? aPosNoOf(shares[i].first) : ctx_.gsMasterPosNo;
            p[3] = billNo;
            p[5] = code3(ctx_.giPayTransfer);
            p[18] = cashier;
            rows.push_back({kKeySavePay, std::move(p), TOffLineQueue::Pay});
        }
    }
    return rows;
}

namespace {

// The amounts of aRows by outlet (parameter 1), read from parameter
// aAmountAt; nullopt when an amount is not a number.
std::optional<std::map<std::string, Currency>> amountsByOutlet(const TBillRows& aRows, std::size_t aAmountAt,
                                                                 const std::vector<std::string_view>& aKeys)
{
    std::map<std::string, Currency> sums;
    for (const TStoredRow& row : aRows) {
        // Only rows under the given keys count, so event rows never enter the sums.
        if (std::find(aKeys.begin(), aKeys.end(), row.key) == aKeys.end()) continue;
        // A row too short to hold the amount, or an unparsable amount, fails the whole comparison
        // rather than being skipped.
        if (row.params.size() <= aAmountAt) return std::nullopt;
        const std::optional<Currency> amount = Currency::parse(row.params[aAmountAt]);
        if (!amount) return std::nullopt;
        sums[row.params[1]] += *amount;
    }
    // Outlets netting to zero are dropped, so an outlet whose rows cancel out compares equal to
    // one with no rows.
    std::erase_if(sums, [](const auto& aSum) { return aSum.second == Currency(); });
    return sums;
}

}  // namespace

bool TransfersMatchSales(const TBillRows& aSaleRows, const TBillRows& aTransferRows, const std::string& aOwnUpjangCode)
{
    constexpr std::size_t kSaleAmt = 15, kPayAmt = 7;
    auto sales = amountsByOutlet(aSaleRows, kSaleAmt, {kKeySaveSale, kKeySaveSaleCancel});
    auto transfers = amountsByOutlet(aTransferRows, kPayAmt, {kKeySavePay});
    if (!sales || !transfers) return false;
    // The own outlet's sales are never transferred, so they take no part in the comparison.
    sales->erase(aOwnUpjangCode);
    Currency givenUp, moved;
    if (const auto own = transfers->find(aOwnUpjangCode); own != transfers->end()) {
        givenUp = own->second;
        transfers->erase(own);
    }
    for (const auto& [outlet, amount] : *transfers) moved += amount;
    // Continuing the example with sales B 4000 and C 2000, the transfers B 4000, C 2000 and own
    // -6000 pass; any other split fails.
    return *sales == *transfers && givenUp == -moved;
}

}  // namespace pos
