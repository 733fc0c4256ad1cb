/*
 * Works out, for one member number, the rates and per-class units that the ski discount screen
 * hands back. CallDCProc first checks whether the number belongs to an outlet scheme; if not, it
 * looks the member up through the lookups. It then branches to scheme, coupon or policy, and each
 * branch fills a TSkiDCResult taken by value and returns it as a Result answer; policy ends by
 * calling multiDay. Every server read goes through read, and each branch returns a Nothing answer
 * when a read fails. Off line, offLine answers from the downloaded guest-type rows instead.
 */
#include "ski/SkiDCProc.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "discounts/dc/DCModel.h"
#include "lookups/Lookups.h"
#include "store/MasterStore.h"

#include <algorithm>

namespace pos {
namespace {

// The extra quantity for a policy with no maximum.
constexpr std::int64_t kNoMaximum = 10000;

// A column past the end of the row reads as 0, so a short row gives zero quantities instead of
// failing; other columns go through StringToInteger.
std::int64_t number(const std::vector<std::string>& aRow, std::size_t aColumn)
{
    return aColumn < aRow.size() ? StringToInteger(aRow[aColumn]) : 0;
}

bool isIn(const std::vector<std::string>& aList, const std::string& aText)
{
    return std::find(aList.begin(), aList.end(), aText) != aList.end();
}

// "yyyy-mm-dd" of a "yyyymmdd" date.
std::string dashed(const std::string& aDate)
{
    // Text that is not exactly eight characters long comes back unchanged.
    if (aDate.size() != 8) return aDate;
    return aDate.substr(0, 4) + "-" + aDate.substr(4, 2) + "-" + aDate.substr(6, 2);
}

}  // namespace

// Only a sale (giSaleGubun 0) counts the units used today; otherwise scheme, policy and a coupon's
// policy set -1 (no limit).
bool TSkiDCProc::sale() const { return ctx_.giSaleGubun == 0; }

std::optional<TSkiDCProc::Rows> TSkiDCProc::read(const char* aKey, const std::vector<std::string>& aParams,
                                                 int aColumns)
{
    // Each read runs in its own read work. A statement that fails to open reports its error
    // through Fail and yields none, and the callers turn that into a Nothing answer.
    TDbWork work(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL(aKey);
    // Parameters bind by position, in the order of aParams.
    for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
    if (!query.Open()) {
        work.Fail(query.Error());
        return std::nullopt;
    }
    Rows rows;
    for (; !query.Eof(); query.Next()) {
        std::vector<std::string>& row = rows.emplace_back();
        // Each row gets exactly aColumns columns; a NULL column becomes empty text, which number
        // then reads as 0.
        for (int c = 0; c < aColumns; ++c) row.push_back(query.IsNull(c) ? std::string() : query.AsString(c));
    }
    work.Commit();
    return rows;
}

const TEtcDCData* TSkiDCProc::outletScheme(const std::string& aUpjangCode, const std::string& aMemberNo) const
{
    // The first scheme that matches both the outlet and the number wins.
    for (const TEtcDCData& e : store_.glEtcDCData)
        if (e.MultiUpjangCode == aUpjangCode && e.MemberNo == aMemberNo) return &e;
    return nullptr;
}

TSkiDCAnswer TSkiDCProc::CallDCProc(const TSkiDCInput& aInput)
{
    // A quantity typed as the additional number is not an identifier, so it is neither used in
    // lookups nor stored in memberAddNo.
    const std::string addNo = aInput.qtyAcceptYN ? std::string() : aInput.addNo;
    data_.ConnectDB(true, false);
    // Off line no server lookup runs; the answer comes from the downloaded rows.
    if (ctx_.gbOffLine) return offLine(aInput, addNo);
    const std::string& upjang = aInput.request.upjangCode;

    TSkiDCResult r;
    std::string m = aInput.memberNo;
    // A scheme of the outlet goes by its own number: it is no member the
    // server could look up (nor limit or blacklist), and its numbers need
    // not have a member number's form.
    const TEtcDCData* e = outletScheme(upjang, m);
    if (e != nullptr) {
        r.memberNo = m;
        r.memberCode = e->MemberCode;
        r.memberCodeName = store_.GetCommonData(ctx_.gsCommonGuestType, e->GuestType, CommonItem::CodeName);
        if (r.memberCodeName.empty()) r.memberCodeName = e->MemberName;
    } else {
        TMemberInfo info;
        // An unknown member, a member over its discount limit or a blacklisted member ends with
        // Nothing.
        if (!lookups_.GetMemberInfo(m, info)) return {};
        if (lookups_.GetDCLimit(m, upjang)) return {};
        if (lookups_.GetBlackListInfo(m)) return {};
        const bool skiOutlet = ctx_.gsMasterUpjangCode == ctx_.gsUpjangLift ||
                               ctx_.gsMasterUpjangCode == ctx_.gsUpjangRental ||
                               ctx_.gsMasterUpjangCode == ctx_.gsUpjangSkiSchool;
        // A named master member outside the lift, rental and ski school outlets is counted under
        // its master number: the first eight characters with "00" appended, so 1234567891 becomes
        // 1234567800. That number, not the one read, becomes acceptMemberNo and is searched again
        // as an outlet scheme.
        if (info.GuestType == ctx_.gsGuestTypeMasterNamed && !skiOutlet) m = m.substr(0, 8) + "00";
        r.memberNo = info.MemberNo;
        r.memberName = info.MemberName;
        r.memberCode = info.MemberCode;
        r.memberCodeName = info.MemberCodeName;
        r.guestType = info.GuestType;
        e = outletScheme(upjang, m);
    }
    r.acceptMemberNo = m;
    r.memberAddNo = addNo;

    // Purchases already made today under this number only raise a notice; the flow carries on.
    if (sale() && r.memberCode != "99") {
        const auto bought = read("IBI011-CallDCProc-1", {ctx_.gsSaleDate, upjang, m, addNo}, 1);
        if (!bought) return {};
        if (!bought->empty() && !bought->front()[0].empty())
            dialogs_.ErrBox("오늘 " + bought->front()[0] + " 구매", true, 1);
    }

    // The scheme's code, guest type and name replace the member's before scheme() runs, because
    // scheme() needs the guest type to spot an employee scheme.
    if (e != nullptr) {
        r.memberCode = e->MemberCode;
        r.guestType = e->GuestType;
        r.memberName = e->MemberName;
        return scheme(*e, upjang, addNo, r);
    }
    if (r.memberCode == ctx_.gsMemberCodeCoupon) return coupon(upjang, r);
    // An event code closes the screen with Cancel rather than Nothing.
    if (r.memberCode == ctx_.gsMemberCodeEvent) {
        dialogs_.ErrBox(kMsgSkiBanquet, true);
        return {TSkiDCOutcome::Cancel, {}};
    }
    return policy(aInput, m, addNo, r);
}

TSkiDCAnswer TSkiDCProc::offLine(const TSkiDCInput& aInput, const std::string& aAddNo)
{
    const std::string& guest = aInput.offLineGuestType;
    // A hand-typed employee number is refused off line.
    if (aInput.keyIn && (guest == ctx_.gsGuestTypeEmp || guest == ctx_.gsGuestTypeEmpContract ||
                         guest == ctx_.gsGuestTypeEmpAlways)) {
        dialogs_.ErrBox(kMsgDCOffLineEmployee, true);
        return {};
    }
    const std::string& upjang = aInput.request.upjangCode;
    // The season and business-day filters apply only when the outlet is flagged for them.
    const bool bySeason = store_.GetUpjangData(upjang, UpjangItem::SeasonCodeYN).asFlag();
    const bool byDay = store_.GetUpjangData(upjang, UpjangItem::BusinessGubunYN).asFlag();
    const std::string season = store_.GetSeasonCode("", ""), day = store_.GetBusinessGubun("", "");
    for (const TDCData& row : store_.glDCData) {
        if (row.GuestType != guest || row.UpjangCode != upjang) continue;
        if ((bySeason && row.SeasonCode != season) || (byDay && row.BusinessGubun != day)) continue;
        // Only the first matching row decides. A rate below 1 (a fixed unit price) refuses the
        // discount off line.
        if (row.DCRate < 1) return {};
        TSkiDCAnswer a{TSkiDCOutcome::Result, {}};
        a.result.dcRate = a.result.soDcRate = row.DCRate;
        // Every class gets the row's single-use quantity, with nothing deducted for earlier use.
        a.result.cntAvail.fill(row.OnceUseQty);
        a.result.acceptMemberNo = a.result.memberNo = aInput.memberNo;
        a.result.memberName = "Off Line";
        a.result.guestType = guest;
        a.result.memberAddNo = aAddNo;
        return a;
    }
    return {};
}

TSkiDCAnswer TSkiDCProc::scheme(const TEtcDCData& aScheme, const std::string& aUpjangCode, const std::string& aAddNo,
                                TSkiDCResult r)
{
    const TEtcDCData* e = &aScheme;
    if (r.guestType == ctx_.gsGuestTypeEmp) {
        // The additional number is looked up as an officer when the scheme's code is the officer
        // code, and as an employee otherwise.
        const std::string kind = e->MemberCode == ctx_.gsMemberCodeOfficer ? ctx_.gsMemberCodeOfficer : ctx_.gsGuestTypeEmp;
        const auto employee = read("IBI010-CallDCProc-3", {aAddNo, kind}, 1);
        if (!employee) return {};
        // An employee scheme without a known employee would discount anybody.
        if (employee->empty() || employee->front()[0].empty()) {
            dialogs_.ErrBox(kMsgDCUnknownEmployee, true);
            return {};
        }
        r.memberName += "(" + employee->front()[0] + ")";
    }
    r.dcRate = e->DCRate;
    r.soDcRate = e->SoDCRate;
    // The daily quantity counts, except when the daily quantity is 1 and the once quantity is
    // larger. Daily 1 with once 3 gives 3; daily 2 with once 3 gives 2.
    std::int64_t q = e->DailyUseQty == 1 && e->OnceUseQty > 1 ? e->OnceUseQty : e->DailyUseQty;
    if (sale()) {
        const auto used = read("IBI011-CallDCProc-8", {ctx_.gsSaleDate, aUpjangCode, r.acceptMemberNo, aAddNo}, 1);
        if (!used) return {};
        // Units used today come off a positive quantity, stopping at 0: 3 less 2 is 1, and 3 less
        // 5 is 0. A quantity of 0 or -1 stays as it is.
        if (q > 0 && !used->empty()) q = std::max<std::int64_t>(0, q - number(used->front(), 0));
    } else {
        q = -1;
    }
    r.cntAvail.fill(q);
    return {TSkiDCOutcome::Result, r};
}

TSkiDCAnswer TSkiDCProc::coupon(const std::string& aUpjangCode, TSkiDCResult r)
{
    const std::string aMemberNo = r.acceptMemberNo;
    // Eleven columns are read: 0 is the number, 1 the guest type, 2 the quantity and 10 the rate
    // used for both adult and child.
    const auto found = read("IBI011-CallDCProc-2", {aMemberNo, ctx_.gsSaleDate}, 11);
    if (!found) return {};
    if (found->empty() || found->front()[0].empty()) {
        dialogs_.ErrBox(kMsgSkiUnknownCoupon, true);
        return {};
    }
    const std::vector<std::string>& c = found->front();
    r.memberNo = c[0];
    r.guestType = c[1];
    std::int64_t q = number(c, 2);
    r.dcRate = r.soDcRate = number(c, 10);
    // A coupon without a guest type keeps the quantity from column 2 as it stands.
    if (!r.guestType.empty()) {
        const std::vector<std::string> params{aMemberNo, aUpjangCode, ctx_.gsSaleDate, ctx_.gsUpjangTypeSki};
        const auto policy = read("IBI011-CallDCProc-3", params, 3);
        if (!policy) return {};
        if (!policy->empty() && !policy->front()[0].empty()) {
            const std::vector<std::string>& p = policy->front();
            r.dcRate = r.soDcRate = number(p, 0);
            const std::int64_t x = number(p, 1), y = number(p, 2);
            // When this is not a sale the quantity is -1. Otherwise a negative x or y means that
            // side has no limit, and two limits give the smaller: x -1 with y 4 gives 4, x 2 with
            // y 4 gives 2, and both negative give -1.
            q = !sale() ? -1 : x < 0 && y < 0 ? -1 : x < 0 ? y : y < 0 ? x : std::min(x, y);
        } else if (sale()) {
            // Without a policy row, a sale subtracts today's use from the coupon's own quantity,
            // down to 0, unless that quantity is negative.
            const auto used = read("IBI011-CallDCProc-4", params, 1);
            if (!used) return {};
            if (!used->empty() && !used->front()[0].empty() && q >= 0)
                q = std::max<std::int64_t>(0, q - number(used->front(), 0));
        }
    }
    r.cntAvail.fill(q);
    return {TSkiDCOutcome::Result, r};
}

TSkiDCAnswer TSkiDCProc::policy(const TSkiDCInput& aInput, const std::string& m, const std::string& aAddNo,
                                TSkiDCResult r)
{
    const std::string& upjang = aInput.request.upjangCode;
    const bool employee = r.guestType == ctx_.gsGuestTypeEmp || r.guestType == ctx_.gsGuestTypeEmpContract ||
                          r.guestType == ctx_.gsGuestTypeEmpAlways;
    // A hand-typed employee number is refused here as well, as it is off line.
    if (aInput.keyIn && employee) {
        dialogs_.ErrBox(kMsgDCOffLineEmployee, true);
        return {};
    }
    const std::string season = store_.GetSeasonCode(ctx_.gsSaleDate, upjang);
    const std::string day = store_.GetBusinessGubun(ctx_.gsSaleDate, upjang);
    const std::string ticketKind =
        store_.GetGoodsData(upjang, aInput.request.menuCode, season, day, GoodsItem::TicketKind).asText();
    // A free answer is 100 per cent for adult and child, with the same number of units in every
    // class.
    const auto freeUnits = [&](std::int64_t aUnits) {
        r.dcRate = r.soDcRate = 100;
        r.cntAvail.fill(aUnits);
        return TSkiDCAnswer{TSkiDCOutcome::Result, r};
    };

    bool tryMaster = true;
    // At the keeping outlet, a single-use ticket for a free-keeping guest type gets one free unit
    // only when none was given today and none is already on this bill. Otherwise the master free
    // units are skipped and the guest type's policy applies.
    if (upjang == ctx_.gsUpjangSkiKeeping && ticketKind == ctx_.gsTicketKindOnce &&
        KeepsFree(ctx_, store_, r.guestType)) {
        const auto given = read("IBI011-CallDCProc-9", {ctx_.gsSaleDate, upjang, m, ctx_.gsTicketKindOnce}, 1);
        if (!given) return {};
        if ((given->empty() || given->front()[0].empty()) && !isIn(aInput.request.skiKeeping, m)) return freeUnits(1);
        tryMaster = false;
    }
    std::int64_t inBill = 0;
    // dcRequest keeps one entry per member, so this is the member's total of free units on the
    // bill.
    for (const auto& [member, units] : aInput.request.freeCount)
        if (member == m) inBill = units;
    if (tryMaster && r.guestType == ctx_.gsGuestTypeMasterNamed) {
        const auto free =
            read("IBI011-CallDCProc-11", {ctx_.gsSaleDate, upjang, m, r.guestType + "0", season, day}, 1);
        if (!free) return {};
        if (!free->empty() && !free->front()[0].empty()) {
            const std::int64_t n = number(free->front(), 0);
            // Units already on the bill come off: 3 free with 1 on the bill gives 2, while 3 free
            // with 3 on the bill falls through to the policy.
            if (n > 0 && n - inBill > 0) return freeUnits(n - inBill);
        }
    }

    std::optional<Rows> row;
    // An employee reads its own policy. Any other guest type must have a policy row, or it gets a
    // message and Nothing.
    if (employee) {
        row = read("IBI011-CallDCProc-12", {m, upjang, ctx_.gsSaleDate, ctx_.gsUpjangTypeSki}, 9);
    } else {
        const auto exists = read("IBI011-CallDCProc-5", {r.guestType, upjang, season, day}, 1);
        if (!exists) return {};
        if (exists->empty() || exists->front()[0].empty()) {
            dialogs_.ErrBox(kMsgSkiNoPolicy, true);
            return {};
        }
        row = read("IBI011-CallDCProc-6", {r.guestType, upjang, season, day, ctx_.gsSaleDate, m, ctx_.gsUpjangTypeSki}, 9);
    }
    if (!row) return {};
    // A missing policy row reads as nine zero columns, so a sale gets rate 0 and every quantity 0.
    const std::vector<std::string> p = row->empty() ? std::vector<std::string>(9, "0") : row->front();
    r.dcRate = r.soDcRate = number(p, 0);
    std::int64_t minimum = -1, maximum = -1, raise = -1;
    TSkiUsage& q = r.cntAvail;
    if (sale()) {
        // Columns: 0 is the rate, 1 the minimum, 2 onward one quantity per class, 7 the maximum,
        // and 8 the flag for raising to the minimum.
        minimum = number(p, 1);
        for (std::size_t k = 0; k < q.size(); ++k) q[k] = number(p, 2 + k);
        maximum = number(p, 7);
        raise = number(p, 8);
        // For a named master member, the units already free on the bill are added to every
        // positive quantity and to a positive maximum and raise value.
        if (r.guestType == ctx_.gsGuestTypeMasterNamed && inBill > 0) {
            for (std::int64_t& v : q)
                if (v > 0) v += inBill;
            if (maximum > 0) maximum += inBill;
            if (raise > 0) raise += inBill;
        }
        const std::string menuKind =
            store_.GetGoodsData(upjang, aInput.request.menuCode, season, day, GoodsItem::MenuGubun).asText();
        // A part rental adds the five columns read for it, column by column, to every quantity
        // that is not negative. The largest column goes onto a non-negative maximum, so columns of
        // 1 and 2 turn a maximum of 3 into 5.
        if (upjang == ctx_.gsUpjangRental && menuKind == ctx_.gsMenuGubunPartRental) {
            const auto extra = read("IBI011-CallDCProc-13",
                                    {ctx_.gsSaleDate, upjang, m, aInput.request.menuCode, ctx_.gsMenuGubunPartRental}, 5);
            if (!extra) return {};
            if (!extra->empty()) {
                std::int64_t x = 0;
                for (std::size_t k = 0; k < q.size(); ++k) x = std::max(x, number(extra->front(), k));
                if (x > 0) {
                    for (std::size_t k = 0; k < q.size(); ++k)
                        if (q[k] >= 0) q[k] += number(extra->front(), k);
                    if (maximum >= 0) maximum += x;
                }
            }
        }
    } else {
        q.fill(-1);
    }
    // No maximum means 10000. Quantities above the maximum are cut, so a maximum of 4 turns 6 into
    // 4.
    if (maximum < 0) maximum = kNoMaximum;
    for (std::int64_t& v : q)
        if (v > 0 && v > maximum) v = maximum;
    // Raising runs after the cut, so with the flag on, a minimum of 2 turns 1 into 2 even when
    // that exceeds the maximum.
    if (sale() && raise == 1)
        for (std::int64_t& v : q)
            if (v > 0 && v < minimum) v = minimum;
    // A failed multi-day read ends with Nothing.
    if (!multiDay(upjang, ticketKind, m, aAddNo, q)) return {};
    return {TSkiDCOutcome::Result, r};
}

// Multi-day passes of the member in the days a multi-day pass sold now
// covers take units off (an unlimited quantity stays unlimited).
bool TSkiDCProc::multiDay(const std::string& aUpjangCode, const std::string& aTicketKind, const std::string& aMemberNo,
                          const std::string& aAddNo, TSkiUsage& aQuantities)
{
    const std::int64_t dayCount = TicketKindDays(ctx_, store_, aTicketKind);
    // A ticket of one day or fewer needs no check.
    if (dayCount <= 1) return true;
    const std::string days = std::to_string(dayCount);
    const auto passes = read("IBI011-CallDCProc-10", {ctx_.gsSaleDate, aUpjangCode, aMemberNo, aAddNo, days}, 2);
    if (!passes) return false;
    if (passes->empty()) return true;
    const std::int64_t before = number(passes->front(), 0), after = number(passes->front(), 1);
    // The notice is shown and the quantities are cut only when earlier or later passes exist.
    if (before + after <= 0) return true;
    std::string message;
    // The message shows the two columns' text exactly as read.
    if (before > 0) message = dashed(ctx_.gsSaleDate) + " 이전 연일권(2일권 이상):" + passes->front()[0] + " 구매\r";
    if (after > 0) message += dashed(ctx_.gsSaleDate) + " 이후 예약판매:" + passes->front()[1] + " 구매";
    dialogs_.ErrBox(message, true, 1);
    for (std::int64_t& v : aQuantities) v = AfterMultiDayPasses(v, before, after);
    return true;
}

}  // namespace pos
