/*
 * Holds the terminal's master tables (cashiers, common codes, outlets, goods, menu groups and
 * menus, calendar, discounts, pay kinds and company details) and the held and table bills as
 * vectors of records, read and written by row index and item number. On line the tables are filled
 * from the server's rows; off line, or from a download, they come from mirror files, and
 * ListAsServerRows and FillFromServerRows turn each table into and out of the same server-row form
 * that the mirror files are written from. Keyed look-ups go through hash indexes: each look-up
 * first calls Ensure with the table and its counter in generation_, and the Add and Set methods
 * call changed() when rows appear or a key item is set. Lists changed by hand need
 * InvalidateIndexes, since only those methods mark them. Goods look-ups hold a row to the business
 * date's season and day kind only when the row's own outlet asks for it.
 */
#include "store/MasterStore.h"

#include "core/FileIO.h"
#include "core/TextHelpers.h"
#include "store/MasterFields.h"

#include <algorithm>
#include <filesystem>
#include <type_traits>

namespace pos {
namespace {

// AddWaitData refuses a bill once this many are held; the message below states the same count, so
// both must change together.
constexpr std::size_t kMaxWaitBills = 25;
// Shown through ErrBox when AddWaitData reaches the limit; nothing is added then.
constexpr const char* kWaitLimitMessage =
    "최대 대기 건수(25건)를 넘어서 더 이상 대기를 할 수 없습니다.\r현재 전표를 취소한 후 대기를 하십시오.";

// Gives a default-made Variant for a negative or too-large index, so a missing row reads like an
// unset item.
template <class R>
Variant getRow(const std::vector<R>& aList, int aIndex, int aItem)
{
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= aList.size()) return {};
    return GetFieldValue(aList[static_cast<std::size_t>(aIndex)], aItem);
}

// False for an index out of range, otherwise SetFieldText's result; the Set methods mark a table
// changed only on true.
template <class R>
bool setRow(std::vector<R>& aList, int aIndex, int aItem, std::string_view aData)
{
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= aList.size()) return false;
    return SetFieldText(aList[static_cast<std::size_t>(aIndex)], aItem, aData);
}

// Fills aRecord from values in item order (at most aMaxItems of them).
template <class R>
void setFromValues(R& aRecord, const std::vector<std::string>& aValues, int aMaxItems)
{
    // The count is the smallest of values given, aMaxItems and the record's fields: 12 values,
    // aMaxItems 9 and 10 fields set items 0 to 8, and the rest keep what the record had.
    const int n = std::min<int>(static_cast<int>(aValues.size()), std::min(aMaxItems, FieldCountOf<R>()));
    for (int i = 0; i < n; ++i) SetFieldText(aRecord, i, std::string_view(aValues[static_cast<std::size_t>(i)]));
}

// Each new row starts as a copy of aProto, so items a server row lacks keep the prototype's
// values, such as a menu's DaesoCode from defaultMenu.
template <class R>
void appendRows(std::vector<R>& aList, const TMirrorRows& aRows, const R& aProto)
{
    aList.reserve(aList.size() + aRows.size());
    for (const auto& row : aRows) setFromValues(aList.emplace_back(aProto), row, FieldCountOf<R>());
}

// Turns every record into the server-row form; SaveMirrorFile writes these rows out.
template <class R>
TMirrorRows rowsOf(const std::vector<R>& aList)
{
    TMirrorRows rows;
    rows.reserve(aList.size());
    for (const R& r : aList) rows.push_back(RecordToServerRow(r));
    return rows;
}

// A column past the end of a short row reads as empty text, so short server rows map to default
// items.
std::string column(const std::vector<std::string>& aRow, std::size_t aIndex)
{
    return aIndex < aRow.size() ? aRow[aIndex] : std::string();
}

// The first row among aRows (ascending) for which aMatch holds; -1 when none.
template <class Match>
int firstOf(std::span<const int> aRows, Match&& aMatch)
{
    // Rows in one index bucket only share a hash, so aMatch rechecks the real key items to pass
    // over collisions.
    for (int r : aRows)
        if (aMatch(r)) return r;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Server row mappings

TUpjangData MapReadUpjangRow(const std::vector<std::string>& aRow)
{
    // Server column c sets item kItemOfColumn[c]: column 0 the outlet code, column 4 SodGubunCode;
    // items not listed, such as SeasonCodeYN and BusinessGubunYN, keep their defaults.
    static constexpr int kItemOfColumn[] = {UpjangItem::UpjangCode, UpjangItem::PosNo, UpjangItem::UpjangName,
                                            UpjangItem::UpjangType, UpjangItem::SodGubunCode};
    TUpjangData u;
    // Extra columns past the five are ignored; a shorter row sets only the columns it has.
    const std::size_t n = std::min(aRow.size(), std::size(kItemOfColumn));
    for (std::size_t c = 0; c < n; ++c) SetFieldText(u, kItemOfColumn[c], std::string_view(aRow[c]));
    return u;
}

// Columns 0 to DaesoGubun and OnceUseCount to YearlyUseCount go to the item of the same number;
// column 10 is the rate, 12 and 13 decide DCYN, 14 is the remark and 15 KeyInYN.
TDCMemberData MapReadDCMemberRow(const std::vector<std::string>& aRow, const TTerminalContext& aContext)
{
    TDCMemberData d;
    for (int i = 0; i <= DCMemberItem::DaesoGubun; ++i)
        SetFieldText(d, i, std::string_view(column(aRow, static_cast<std::size_t>(i))));
    // The rate as registered: a return takes its sign from the quantities, and
    // a signed rate would turn a percentage into a fixed price.
    d.DCRate = StringToInteger(column(aRow, 10));
    for (int i = DCMemberItem::OnceUseCount; i <= DCMemberItem::YearlyUseCount; ++i)
        SetFieldText(d, i, std::string_view(column(aRow, static_cast<std::size_t>(i))));
    d.Remark = column(aRow, 14);
    // Only an exact "Y" turns key-in on; "y" or "1" leave it off.
    d.KeyInYN = column(aRow, 15) == "Y";
    // Both columns must parse to non-zero: "1" in column 13 with "0" in column 12 gives false.
    d.DCYN = StringToInteger(column(aRow, 13)) != 0 && StringToInteger(column(aRow, 12)) != 0;
    // The old Pos(gsMasterMemberNo, AcceptMemberNo) = 1 is false for an empty
    // master member number; starts_with("") would be true.
    d.MasterMemberYN = !aContext.gsMasterMemberNo.empty() && d.AcceptMemberNo.starts_with(aContext.gsMasterMemberNo);
    return d;
}

// Server columns map to items in order, capped at DCMenuItem::Count.
TDCMenuData MapReadDCMenuRow(const std::vector<std::string>& aRow)
{
    TDCMenuData d;
    setFromValues(d, aRow, DCMenuItem::Count);
    return d;
}

// ---------------------------------------------------------------------------

TMasterStore::TMasterStore(TTerminalContext& aContext, DialogService& aDialogs, TMasterServer& aServer)
    : context_(aContext), dialogs_(aDialogs), server_(aServer)
{
}

// Moves every table's generation and drops all seven indexes; needed after the gl lists are
// changed without the Add and Set methods, which are what call changed().
void TMasterStore::InvalidateIndexes()
{
    for (auto& g : generation_) ++g;
    goodsByOutletMenu_.Invalidate();
    goodsByKeys_.Invalidate();
    goodsByMenu_.Invalidate();
    upjangByCode_.Invalidate();
    commonByHeadCode_.Invalidate();
    calendarByDate_.Invalidate();
    etcDCByMember_.Invalidate();
}

// The record every new menu row starts from, here, in the mirror load and in FillFromServerRows:
// it carries the terminal's all-daeso code.
TMenuData TMasterStore::defaultMenu() const
{
    TMenuData m;
    m.DaesoCode = context_.gsDaesoCodeAll;
    return m;
}

// ---- row accessors ---------------------------------------------------------

int TMasterStore::AddCashierData()
{
    // Cashiers have no index, so no change is marked.
    glCashierData.emplace_back();
    return static_cast<int>(glCashierData.size()) - 1;
}
void TMasterStore::SetCashierData(int aIndex, int aItem, std::string_view aData) { setRow(glCashierData, aIndex, aItem, aData); }
Variant TMasterStore::GetCashierData(int aIndex, int aItem) const { return getRow(glCashierData, aIndex, aItem); }

int TMasterStore::AddCommonData()
{
    glCommonData.emplace_back();
    // A new row must enter the keyed index, so the common table is marked changed even before its
    // items are set.
    changed(ilCommon);
    return static_cast<int>(glCommonData.size()) - 1;
}
void TMasterStore::SetCommonData(int aIndex, int aItem, std::string_view aData)
{
    // The index hashes Head and Code; only items numbered up to CommonItem::Code mark the table
    // changed, so both key items must lie in that range.
    if (setRow(glCommonData, aIndex, aItem, aData) && aItem <= CommonItem::Code) changed(ilCommon);
}
Variant TMasterStore::GetCommonData(int aIndex, int aItem) const
{
    // Common codes are all text; out of range gives empty text.
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= glCommonData.size()) return Variant(std::string());
    return Variant(getRow(glCommonData, aIndex, aItem).asText());
}

int TMasterStore::AddUpjangData()
{
    glUpjangData.emplace_back();
    changed(ilUpjang);
    return static_cast<int>(glUpjangData.size()) - 1;
}
void TMasterStore::SetUpjangData(int aIndex, int aItem, std::string_view aData)
{
    // The outlet index keys on the code alone, so only that item marks the table changed.
    if (setRow(glUpjangData, aIndex, aItem, aData) && aItem == UpjangItem::UpjangCode) changed(ilUpjang);
}
Variant TMasterStore::GetUpjangData(int aIndex, int aItem) const { return getRow(glUpjangData, aIndex, aItem); }

int TMasterStore::AddGoodsData()
{
    glGoodsData.emplace_back();
    changed(ilGoods);
    return static_cast<int>(glGoodsData.size()) - 1;
}
void TMasterStore::SetGoodsData(int aIndex, int aItem, std::string_view aData)
{
    // The goods indexes hash outlet, menu, season and business kind; only items up to
    // BusinessGubun mark the table changed, so those keys must lie in that range.
    if (setRow(glGoodsData, aIndex, aItem, aData) && aItem <= GoodsItem::BusinessGubun) changed(ilGoods);
}
Variant TMasterStore::GetGoodsData(int aIndex, int aItem) const { return getRow(glGoodsData, aIndex, aItem); }

int TMasterStore::AddMenuGroupData()
{
    glMenuGroupData.emplace_back();
    return static_cast<int>(glMenuGroupData.size()) - 1;
}
void TMasterStore::SetMenuGroupData(int aIndex, int aItem, std::string_view aData) { setRow(glMenuGroupData, aIndex, aItem, aData); }
Variant TMasterStore::GetMenuGroupData(int aIndex, int aItem) const { return getRow(glMenuGroupData, aIndex, aItem); }

int TMasterStore::AddMenuSubGroupData()
{
    glMenuSubGroupData.emplace_back();
    return static_cast<int>(glMenuSubGroupData.size()) - 1;
}
void TMasterStore::SetMenuSubGroupData(int aIndex, int aItem, std::string_view aData)
{
    setRow(glMenuSubGroupData, aIndex, aItem, aData);
}
Variant TMasterStore::GetMenuSubGroupData(int aIndex, int aItem) const { return getRow(glMenuSubGroupData, aIndex, aItem); }

int TMasterStore::AddMenuData()
{
    // Starts from defaultMenu so the new row already has the all-daeso code.
    glMenuData.push_back(defaultMenu());
    return static_cast<int>(glMenuData.size()) - 1;
}
void TMasterStore::SetMenuData(int aIndex, int aItem, std::string_view aData) { setRow(glMenuData, aIndex, aItem, aData); }
Variant TMasterStore::GetMenuData(int aIndex, int aItem) const { return getRow(glMenuData, aIndex, aItem); }

int TMasterStore::AddCalendarData()
{
    glCalendarData.emplace_back();
    changed(ilCalendar);
    return static_cast<int>(glCalendarData.size()) - 1;
}
void TMasterStore::SetCalendarData(int aIndex, int aItem, std::string_view aData)
{
    // The calendar index keys on Date alone.
    if (setRow(glCalendarData, aIndex, aItem, aData) && aItem == CalendarItem::Date) changed(ilCalendar);
}
Variant TMasterStore::GetCalendarData(int aIndex, int aItem) const { return getRow(glCalendarData, aIndex, aItem); }

int TMasterStore::AddDCData()
{
    glDCData.emplace_back();
    return static_cast<int>(glDCData.size()) - 1;
}
void TMasterStore::SetDCData(int aIndex, int aItem, std::string_view aData) { setRow(glDCData, aIndex, aItem, aData); }
Variant TMasterStore::GetDCData(int aIndex, int aItem) const { return getRow(glDCData, aIndex, aItem); }

int TMasterStore::AddEtcDCData()
{
    glEtcDCData.emplace_back();
    changed(ilEtcDC);
    return static_cast<int>(glEtcDCData.size()) - 1;
}
void TMasterStore::SetEtcDCData(int aIndex, int aItem, std::string_view aData)
{
    // The other-discount index keys on MemberNo alone.
    if (setRow(glEtcDCData, aIndex, aItem, aData) && aItem == EtcDCItem::MemberNo) changed(ilEtcDC);
}
Variant TMasterStore::GetEtcDCData(int aIndex, int aItem) const { return getRow(glEtcDCData, aIndex, aItem); }

void TMasterStore::SetDCMemberData(int aIndex, int aItem, std::string_view aData) { setRow(glDCMemberData, aIndex, aItem, aData); }
Variant TMasterStore::GetDCMemberData(int aIndex, int aItem) const { return getRow(glDCMemberData, aIndex, aItem); }
Variant TMasterStore::GetDCMenuData(int aIndex, int aItem) const { return getRow(glDCMenuData, aIndex, aItem); }
Variant TMasterStore::GetWaitData(int aIndex, int aItem) const { return getRow(glWaitData, aIndex, aItem); }
Variant TMasterStore::GetWaitListData(int aIndex, int aItem) const { return getRow(glWaitListData, aIndex, aItem); }
Variant TMasterStore::GetWaitDCMemberData(int aIndex, int aItem) const { return getRow(glWaitDCMemberData, aIndex, aItem); }
Variant TMasterStore::GetWaitDCMenuData(int aIndex, int aItem) const { return getRow(glWaitDCMenuData, aIndex, aItem); }
Variant TMasterStore::GetTableData(int aIndex, int aItem) const { return getRow(glTableData, aIndex, aItem); }

// Appends even when the name or code is already listed; GetPayData reads by position.
void TMasterStore::AddPayData(const std::string& aName, std::int64_t aCode) { glPayData.push_back({aName, aCode}); }
std::int64_t TMasterStore::GetPayData(int aIndex) const
{
    // -1 marks an index out of range.
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= glPayData.size()) return -1;
    return glPayData[static_cast<std::size_t>(aIndex)].Code;
}

// ---- keyed look-ups ----------------------------------------------------------

const TUpjangData* TMasterStore::findUpjang(const std::string& aUpjangCode) const
{
    // Rebuilds the code index when the outlet table's generation moved; with duplicate codes the
    // first row in ascending order wins.
    upjangByCode_.Ensure(glUpjangData, generation_[ilUpjang],
                         [](const TUpjangData& u) { return MasterKeyHash({u.UpjangCode}); });
    const int r = firstOf(upjangByCode_.Rows(MasterKeyHash({aUpjangCode})),
                          [&](int i) { return glUpjangData[static_cast<std::size_t>(i)].UpjangCode == aUpjangCode; });
    return r < 0 ? nullptr : &glUpjangData[static_cast<std::size_t>(r)];
}

// As findUpjang: the first calendar row of the date wins; null when the date has none.
const TCalendarData* TMasterStore::findCalendar(const std::string& aDate) const
{
    calendarByDate_.Ensure(glCalendarData, generation_[ilCalendar],
                           [](const TCalendarData& c) { return MasterKeyHash({c.Date}); });
    const int r = firstOf(calendarByDate_.Rows(MasterKeyHash({aDate})),
                          [&](int i) { return glCalendarData[static_cast<std::size_t>(i)].Date == aDate; });
    return r < 0 ? nullptr : &glCalendarData[static_cast<std::size_t>(r)];
}

std::string TMasterStore::saleDateOr(const std::string& aDate) const
{
    // Only an 8-character date is used; an empty date or a 10-character one falls back to the sale
    // date.
    return aDate.size() == 8 ? aDate : context_.gsSaleDate;
}

Variant TMasterStore::GetUpjangData(const std::string& aUpjangCode, int aItem) const
{
    const TUpjangData* u = findUpjang(aUpjangCode);
    // A default Variant when the outlet is not in the table.
    return u ? GetFieldValue(*u, aItem) : Variant();
}

std::string TMasterStore::GetUpjangName(const std::string& aUpjangCode) const
{
    if (const TUpjangData* u = findUpjang(aUpjangCode)) return u->UpjangName;
    // Falls back to the server only on line; off line, or when the server has no name, the result
    // is empty.
    if (!context_.gbOffLine) return server_.UpjangName(aUpjangCode).value_or(std::string());
    return {};
}

std::string TMasterStore::GetCommonData(const std::string& aHead, const std::string& aCode, int aItem) const
{
    commonByHeadCode_.Ensure(glCommonData, generation_[ilCommon],
                             [](const TCommonData& c) { return MasterKeyHash({c.Head, c.Code}); });
    // Head and Code must both match; the first matching row wins and a missing pair gives empty
    // text.
    const int r = firstOf(commonByHeadCode_.Rows(MasterKeyHash({aHead, aCode})), [&](int i) {
        const TCommonData& c = glCommonData[static_cast<std::size_t>(i)];
        return c.Head == aHead && c.Code == aCode;
    });
    if (r < 0) return {};
    return GetFieldValue(glCommonData[static_cast<std::size_t>(r)], aItem).asText();
}

Variant TMasterStore::GetGoodsData(const std::string& aUpjangCode, const std::string& aMenuCode,
                                   const std::string& aSeasonCode, const std::string& aBusinessGubun, int aItem) const
{
    goodsByKeys_.Ensure(glGoodsData, generation_[ilGoods], [](const TGoodsData& g) {
        return MasterKeyHash({g.UpjangCode, g.MenuCode, g.SeasonCode, g.BusinessGubun});
    });
    // The first row matching all four keys supplies the item.
    const int r =
        firstOf(goodsByKeys_.Rows(MasterKeyHash({aUpjangCode, aMenuCode, aSeasonCode, aBusinessGubun})), [&](int i) {
            const TGoodsData& g = glGoodsData[static_cast<std::size_t>(i)];
            return g.UpjangCode == aUpjangCode && g.MenuCode == aMenuCode && g.SeasonCode == aSeasonCode &&
                   g.BusinessGubun == aBusinessGubun;
        });
    if (r >= 0) return GetFieldValue(glGoodsData[static_cast<std::size_t>(r)], aItem);
    // Without a row, defaults stand in: taxed, zero price, the three flags off, any other valid
    // item empty text and an unknown item a default Variant.
    switch (aItem) {
    case GoodsItem::TaxYN: return Variant(true);
    case GoodsItem::SaleUnitAmt: return Variant(Currency(0));
    case GoodsItem::DCYN:
    case GoodsItem::OpenCodeYN:
    case GoodsItem::KitchenPrtYN: return Variant(false);
    default: return (aItem >= 0 && aItem < GoodsItem::Count) ? Variant(std::string()) : Variant();
    }
}

Variant TMasterStore::GetGoodsData(const std::string& aMenuCode, const std::string& aSeasonCode,
                                   const std::string& aBusinessGubun, int aItem) const
{
    // The terminal's current outlet supplies the outlet key.
    return GetGoodsData(context_.gsUpjangCode, aMenuCode, aSeasonCode, aBusinessGubun, aItem);
}

Variant TMasterStore::GetGoodsData(const std::string& aMenuCode, int aItem) const
{
    // Static so the references below bind to an object that outlives the call.
    static const std::string kNone;
    // Season and kind come from the first calendar row, whatever its date; with no calendar rows
    // both keys are empty text.
    const std::string& season = glCalendarData.empty() ? kNone : glCalendarData.front().SeasonCode;
    const std::string& kind = glCalendarData.empty() ? kNone : glCalendarData.front().BusinessGubun;
    return GetGoodsData(context_.gsUpjangCode, aMenuCode, season, kind, aItem);
}

// Season and business-day kind of the business date. A goods row is held to
// them only when its own outlet says they matter (goodsRowPasses), so they are
// the calendar's values, not those of the outlet selling at the moment: a
// terminal that sells for an outlet with seasons from an outlet without them
// must still find that outlet's goods of the season.
std::pair<std::string, std::string> TMasterStore::saleDateSeason() const
{
    const TCalendarData* day = findCalendar(context_.gsSaleDate);
    // With no calendar row for the sale date, both season and kind are "1".
    if (!day) return {"1", "1"};
    return {day->SeasonCode, day->BusinessGubun};
}

// Each goods look-up first brings its index up to date; running them once at
// the end of a load builds the indexes there, so the cashier's first keypress
// after a download does not wait for them.
void TMasterStore::BuildGoodsIndexes() const
{
    // Out-parameters only because the second GetGoodsDataIndex overload needs them.
    std::string upjang, posNo;
    // Empty keys: these calls are made only to run Ensure on each goods index, and their results
    // are dropped.
    GetGoodsDataIndex(std::string(), std::string());
    GetGoodsDataIndex(std::string(), upjang, posNo);
    GetGoodsData(std::string(), std::string(), std::string(), std::string(), 0);
}

// A null outlet lets every row pass; season is checked only when the outlet has SeasonCodeYN, kind
// only when it has BusinessGubunYN. With seasons on and sale season "2", a row of season "1"
// fails.
bool TMasterStore::goodsRowPasses(const TGoodsData& aRow, const TUpjangData* aOutlet, const std::string& aSeason,
                                  const std::string& aBusinessGubun) const
{
    if (aOutlet && aOutlet->SeasonCodeYN && aRow.SeasonCode != aSeason) return false;
    if (aOutlet && aOutlet->BusinessGubunYN && aRow.BusinessGubun != aBusinessGubun) return false;
    return true;
}

int TMasterStore::GetGoodsDataIndex(const std::string& aUpjangCode, const std::string& aMenuCode) const
{
    goodsByOutletMenu_.Ensure(glGoodsData, generation_[ilGoods],
                              [](const TGoodsData& g) { return MasterKeyHash({g.UpjangCode, g.MenuCode}); });
    const std::span<const int> rows = goodsByOutletMenu_.Rows(MasterKeyHash({aUpjangCode, aMenuCode}));
    if (rows.empty()) return -1;
    // Every row in the bucket belongs to aUpjangCode, so the outlet is looked up once.
    const TUpjangData* outlet = findUpjang(aUpjangCode);
    const auto [season, kind] = saleDateSeason();
    // Scans the bucket from its last row back, so the latest passing row wins: if rows 3 and 7
    // both pass, 7 is returned. The keyed GetGoodsData takes the first instead.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const TGoodsData& g = glGoodsData[static_cast<std::size_t>(*it)];
        if (g.UpjangCode == aUpjangCode && g.MenuCode == aMenuCode && goodsRowPasses(g, outlet, season, kind))
            return *it;
    }
    return -1;
}

int TMasterStore::GetGoodsDataIndex(const std::string& aMenuCode, std::string& aUpjangCode, std::string& aPosNo) const
{
    // Menu code alone, across all outlets; each row is held to its own outlet's rules.
    goodsByMenu_.Ensure(glGoodsData, generation_[ilGoods],
                        [](const TGoodsData& g) { return MasterKeyHash({g.MenuCode}); });
    const std::span<const int> rows = goodsByMenu_.Rows(MasterKeyHash({aMenuCode}));
    if (rows.empty()) return -1;
    const auto [season, kind] = saleDateSeason();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const TGoodsData& g = glGoodsData[static_cast<std::size_t>(*it)];
        if (g.MenuCode != aMenuCode) continue;
        // Looked up per row, since rows of one menu may come from different outlets.
        const TUpjangData* outlet = findUpjang(g.UpjangCode);
        if (!goodsRowPasses(g, outlet, season, kind)) continue;
        // The out-parameters change only when a row is found; on -1 they keep what the caller
        // passed.
        aUpjangCode = g.UpjangCode;
        // Empty when the row's outlet is not in the table.
        aPosNo = outlet ? outlet->PosNo : std::string();
        return *it;
    }
    return -1;
}

std::string TMasterStore::GetSeasonCode(const std::string& aDate, const std::string& aUpjangCode) const
{
    // An empty outlet code means the terminal's current outlet.
    const TUpjangData* outlet = findUpjang(aUpjangCode.empty() ? context_.gsUpjangCode : aUpjangCode);
    // "1" when the outlet is unknown or has no seasons; the calendar is read only otherwise.
    if (!outlet || !outlet->SeasonCodeYN) return "1";
    const TCalendarData* day = findCalendar(saleDateOr(aDate));
    return day ? day->SeasonCode : "1";
}

std::string TMasterStore::GetBusinessGubun(const std::string& aDate, const std::string& aUpjangCode) const
{
    const TUpjangData* outlet = findUpjang(aUpjangCode.empty() ? context_.gsUpjangCode : aUpjangCode);
    // Same rules as GetSeasonCode, with BusinessGubunYN as the switch.
    if (!outlet || !outlet->BusinessGubunYN) return "1";
    const TCalendarData* day = findCalendar(saleDateOr(aDate));
    return day ? day->BusinessGubun : "1";
}

std::string TMasterStore::GetSecretCode(const std::string& aDate) const
{
    // No outlet check here; empty text when the date has no calendar row.
    const TCalendarData* day = findCalendar(saleDateOr(aDate));
    return day ? day->SecretCode : std::string();
}

Variant TMasterStore::GetEtcDCData(const std::string& aMemberNo, int aItem) const
{
    etcDCByMember_.Ensure(glEtcDCData, generation_[ilEtcDC],
                          [](const TEtcDCData& e) { return MasterKeyHash({e.MemberNo}); });
    const int r = firstOf(etcDCByMember_.Rows(MasterKeyHash({aMemberNo})),
                          [&](int i) { return glEtcDCData[static_cast<std::size_t>(i)].MemberNo == aMemberNo; });
    // A missing member gives empty text, not a default Variant.
    if (r < 0) return Variant(std::string());
    return GetFieldValue(glEtcDCData[static_cast<std::size_t>(r)], aItem);
}

// ---- reads -------------------------------------------------------------------

bool TMasterStore::ReadCashierData(bool aDownOnOffLine)
{
    // Cleared first, so a failed read leaves the table empty.
    glCashierData.clear();
    server_.ConnectDB();
    if (!context_.gbOffLine) {
        const auto rows = server_.ReadRows(TMasterRead::Cashier);
        // A failed server read returns false with the table empty.
        if (!rows) return false;
        appendRows(glCashierData, *rows, TCashierData{});
        return true;
    }
    // Off line without aDownOnOffLine the table stays empty and the result is false.
    if (!aDownOnOffLine) return false;
    return LoadMirrorFile(TMirrorKind::Cashier);
}

bool TMasterStore::ReadCommonData(bool aDownOnOffLine)
{
    glCommonData.clear();
    // The list was just emptied, so the common index must be rebuilt.
    changed(ilCommon);
    server_.ConnectDB();
    if (!context_.gbOffLine) {
        const auto rows = server_.ReadRows(TMasterRead::Common);
        if (!rows) return false;
        appendRows(glCommonData, *rows, TCommonData{});
        return true;
    }
    if (!aDownOnOffLine) return false;
    // Off line only the outlet-group codes are kept. The head is compared as
    // the parser reads it (without its quotes): every written head is quoted,
    // so comparing the raw first field would never match.
    return loadRecords(TMirrorKind::Common, glCommonData, context_.gsCommonSODGubunCode, true);
}

bool TMasterStore::ReadUpjangData(bool aDownOnOffLine)
{
    glUpjangData.clear();
    changed(ilUpjang);
    server_.ConnectDB();
    if (!context_.gbOffLine) {
        const auto rows = server_.ReadRows(TMasterRead::Upjang);
        if (!rows) return false;
        glUpjangData.reserve(rows->size());
        for (const auto& row : *rows) glUpjangData.push_back(MapReadUpjangRow(row));
        // Server rows leave upjangComplete_ false, while the mirror file and FillFromServerRows
        // set it true.
        upjangComplete_ = false;
        return true;
    }
    if (!aDownOnOffLine) return false;
    return LoadMirrorFile(TMirrorKind::Upjang);
}

// ---- member and menu discounts -----------------------------------------------

bool TMasterStore::ReadDCMemberData(bool aClearAll)
{
    // Without aClearAll, master-member rows survive a refresh and the server's rows are appended
    // after them.
    if (aClearAll) glDCMemberData.clear();
    else std::erase_if(glDCMemberData, [](const TDCMemberData& d) { return !d.MasterMemberYN; });
    server_.ConnectDB();
    // Off line the result is false and the list keeps only what the clear left.
    if (context_.gbOffLine) return false;
    const auto rows = server_.ReadRows(TMasterRead::DCMember);
    if (!rows) return false;
    for (const auto& row : *rows) glDCMemberData.push_back(MapReadDCMemberRow(row, context_));
    return true;
}

// The member table has no index, so nothing is marked changed.
void TMasterStore::AddDCMemberData(const std::vector<std::string>& aData)
{
    setFromValues(glDCMemberData.emplace_back(), aData, DCMemberItem::Count);
}

// Zero-based index; one out of range is ignored.
void TMasterStore::DeleteDCMemberData(int aIndex)
{
    if (aIndex >= 0 && static_cast<std::size_t>(aIndex) < glDCMemberData.size())
        glDCMemberData.erase(glDCMemberData.begin() + aIndex);
}

bool TMasterStore::ReadDCMenuData()
{
    // Cleared before the off-line check, so off line the menu discounts are empty.
    glDCMenuData.clear();
    server_.ConnectDB();
    if (context_.gbOffLine) return false;
    const auto rows = server_.ReadRows(TMasterRead::DCMenu);
    if (!rows) return false;
    for (const auto& row : *rows) glDCMenuData.push_back(MapReadDCMenuRow(row));
    return true;
}

void TMasterStore::AddDCMenuData(const std::vector<std::string>& aData)
{
    setFromValues(glDCMenuData.emplace_back(), aData, DCMenuItem::Count);
}

void TMasterStore::DeleteDCMenuData(int aIndex)
{
    if (aIndex >= 0 && static_cast<std::size_t>(aIndex) < glDCMenuData.size())
        glDCMenuData.erase(glDCMenuData.begin() + aIndex);
}

// ---- held and table bills ------------------------------------------------------

bool TMasterStore::AddWaitData(const std::vector<std::string>& aData)
{
    // A bill past the limit is refused with a message and nothing is added.
    if (glWaitData.size() >= kMaxWaitBills) {
        dialogs_.ErrBox(kWaitLimitMessage, true);
        return false;
    }
    setFromValues(glWaitData.emplace_back(), aData, WaitItem::LockerNo + 1);  // values 0-8; OrderYN stays false
    return true;
}

void TMasterStore::AddWaitListData(const std::vector<std::string>& aData)
{
    setFromValues(glWaitListData.emplace_back(), aData, WaitListItem::Count);
}

void TMasterStore::AddWaitDCMemberData(const std::vector<std::string>& aData)
{
    setFromValues(glWaitDCMemberData.emplace_back(), aData, WaitDCMemberItem::Count);
}

void TMasterStore::AddWaitDCMenuData(const std::vector<std::string>& aData)
{
    setFromValues(glWaitDCMenuData.emplace_back(), aData, WaitDCMenuItem::Count);
}

// n is the one-based wait number; glWaitData[n-1] must be the bill numbered n. Rows of the other
// three lists with that number go, and higher numbers move down: with bills 1, 2 and 3, deleting 2
// makes the old 3 into 2.
void TMasterStore::DeleteWaitData(int n)
{
    if (n >= 1 && static_cast<std::size_t>(n) <= glWaitData.size()) glWaitData.erase(glWaitData.begin() + (n - 1));
    auto dropAndRenumber = [n](auto& aList) {
        std::erase_if(aList, [n](const auto& r) { return r.WaitNo == n; });
        for (auto& r : aList)
            if (r.WaitNo > n) --r.WaitNo;
    };
    dropAndRenumber(glWaitListData);
    dropAndRenumber(glWaitDCMemberData);
    dropAndRenumber(glWaitDCMenuData);
    // The held bills themselves are renumbered last, after the removed one is gone.
    for (auto& w : glWaitData)
        if (w.WaitNo > n) --w.WaitNo;
}

void TMasterStore::ClearWaitData()
{
    // The four lists are cleared together so no detail row outlives its bill.
    glWaitData.clear();
    glWaitListData.clear();
    glWaitDCMemberData.clear();
    glWaitDCMenuData.clear();
}

void TMasterStore::AddTableData(const std::vector<std::string>& aData)
{
    // Table bills take every wait item, OrderYN included, where AddWaitData stops at LockerNo.
    setFromValues(glTableData.emplace_back(), aData, WaitItem::Count);
}

void TMasterStore::ClearTableData() { glTableData.clear(); }

// ---- mirror files --------------------------------------------------------------

std::string TMasterStore::mirrorPath(TMirrorKind aKind) const
{
    // The terminal folder joined with the kind's file name.
    return (std::filesystem::path(context_.gsFolder) / std::string(MirrorFileName(aKind))).string();
}

void TMasterStore::addProblems(std::vector<TMirrorProblem>&& aProblems)
{
    // Each problem goes to the LogProblem hook when one is set, then is kept in MirrorProblems.
    for (auto& p : aProblems) {
        if (LogProblem) LogProblem(p);
        MirrorProblems.push_back(std::move(p));
    }
}

// Replaces aList with the file's records. The records already in the list
// are reused in place (their strings keep their buffers), so a reload neither
// frees nor allocates what it does not have to; every item of a reused record
// is either set from the line or put back to its default.
template <class R>
bool TMasterStore::loadRecords(TMirrorKind aKind, std::vector<R>& aList, std::string_view aOnlyHead, bool aFilterHead)
{
    const std::optional<std::string> bytes = ReadWholeFile(mirrorPath(aKind));
    // A missing or unreadable file empties the list and gives false.
    if (!bytes) {
        aList.clear();
        return false;
    }
    // Holds the defaults that reused records are put back to when a field is absent.
    R fresh;
    if constexpr (std::is_same_v<R, TMenuData>) fresh = defaultMenu();
    std::vector<TMirrorProblem> problems;
    // Reserved only without a filter, since filtered lines would not all become records.
    if (!aFilterHead) aList.reserve(TMirrorReader::CountLines(*bytes));
    TMirrorReader reader(*bytes, std::string(MirrorFileName(aKind)), FieldCountOf<R>(), &problems);
    std::size_t used = 0;
    while (reader.Next()) {
        // Fields past the record's own count are ignored.
        const int count = std::min(reader.FieldCount(), FieldCountOf<R>());
        // Filtered loads skip lines whose first field is missing or differs from aOnlyHead.
        if (aFilterHead && (count < 1 || reader.Piece(0).Text != aOnlyHead)) continue;
        const bool reused = used < aList.size();
        // A record already in the list is overwritten in place; past its end a new one is added.
        R& record = reused ? aList[used] : aList.emplace_back();
        ++used;
        // A new record is default-made, not copied from fresh, so only the all-daeso code is set
        // here.
        if constexpr (std::is_same_v<R, TMenuData>)
            if (!reused) record.DaesoCode = fresh.DaesoCode;
        for (int i = 0; i < FieldCountOf<R>(); ++i) {
            // Null when the line is shorter than the record.
            TMirrorPiece* piece = i < count ? &reader.Piece(i) : nullptr;
            if (!piece || !piece->Present) {
                // A new record already holds defaults; only a reused one needs the item reset.
                if (reused) CopyField(record, fresh, i);
            } else if (piece->Owned) {
                // When the reader holds the field as its own string it is moved in; otherwise the
                // text is copied from the line.
                SetFieldText(record, i, std::move(*piece->Owned));
            } else {
                SetFieldText(record, i, piece->Text);
            }
        }
    }
    // Records past the last one used are dropped: a list of 10 loaded from a 7-line file loses 3.
    aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(used), aList.end());
    // Problems are recorded even when the load succeeds.
    addProblems(std::move(problems));
    return true;
}

bool TMasterStore::LoadMirrorFile(TMirrorKind aKind)
{
    switch (aKind) {
    case TMirrorKind::Cashier: {
        // An older terminal wrote the password hashes readable by all.
        const std::filesystem::path path = std::filesystem::path(context_.gsFolder) / std::string(MirrorFileName(aKind));
        std::error_code ec;
        // The error_code keeps exists from throwing; a missing file skips the restriction and
        // loadRecords then returns false.
        if (std::filesystem::exists(path, ec)) RestrictToOwner(path);
        const bool ok = loadRecords(aKind, glCashierData);
        // Without an UnscramblePassword hook the passwords stay as stored; WriteMirrorRows stores
        // them through ScramblePassword.
        if (UnscramblePassword)
            for (auto& c : glCashierData) c.Password = UnscramblePassword(c.Password);
        return ok;
    }
    // Unlike ReadCommonData off line, every common code is kept here.
    case TMirrorKind::Common: changed(ilCommon); return loadRecords(aKind, glCommonData);
    case TMirrorKind::Upjang:
        changed(ilUpjang);
        upjangComplete_ = true;
        return loadRecords(aKind, glUpjangData);
    case TMirrorKind::Goods: {
        changed(ilGoods);
        const bool ok = loadRecords(aKind, glGoodsData);
        // Built even when the load failed, over whatever the list then holds.
        BuildGoodsIndexes();
        return ok;
    }
    case TMirrorKind::MenuGroup: return loadRecords(aKind, glMenuGroupData);
    case TMirrorKind::MenuSub: return loadRecords(aKind, glMenuSubGroupData);
    case TMirrorKind::Menu: return loadRecords(aKind, glMenuData);
    case TMirrorKind::Calendar: changed(ilCalendar); return loadRecords(aKind, glCalendarData);
    case TMirrorKind::DC: return loadRecords(aKind, glDCData);
    case TMirrorKind::EtcDC: changed(ilEtcDC); return loadRecords(aKind, glEtcDCData);
    case TMirrorKind::Pay: {
        // Cleared first, so a missing file leaves no pay kinds.
        glPayData.clear();
        const auto bytes = ReadWholeFile(mirrorPath(aKind));
        if (!bytes) return false;
        std::vector<TMirrorProblem> problems;
        for (auto& e : ParsePayFile(*bytes, &problems)) glPayData.push_back({std::move(e.Name), e.Code});
        addProblems(std::move(problems));
        return true;
    }
    case TMirrorKind::Company: {
        const auto bytes = ReadWholeFile(mirrorPath(aKind));
        // A missing file leaves the company details in the context as they were.
        if (!bytes) return false;
        std::vector<TMirrorProblem> problems;
        auto f = ParseCompanyFile(*bytes, &problems);
        TTerminalContext& c = context_;
        c.gsSaupName = f[0], c.gsCEOName = f[1], c.gsCEOEngName = f[2], c.gsAddress = f[3];
        c.gsAddressEng = f[4], c.gsTel = f[5], c.gsFax = f[6], c.gsSaupNo = f[7];
        addProblems(std::move(problems));
        return true;
    }
    }
    // Reached only for a kind the switch does not list.
    return false;
}

void TMasterStore::FillFromServerRows(TMirrorKind aKind, const TMirrorRows& aRows)
{
    // Each table is replaced, not merged, and rows start from the given prototype.
    auto fill = [&](auto& aList, const auto& aProto) {
        aList.clear();
        appendRows(aList, aRows, aProto);
    };
    switch (aKind) {
    case TMirrorKind::Cashier: fill(glCashierData, TCashierData{}); break;
    case TMirrorKind::Common: fill(glCommonData, TCommonData{}); changed(ilCommon); break;
    case TMirrorKind::Upjang:
        fill(glUpjangData, TUpjangData{});
        changed(ilUpjang);
        upjangComplete_ = true;
        break;
    case TMirrorKind::Goods:
        fill(glGoodsData, TGoodsData{});
        changed(ilGoods);
        BuildGoodsIndexes();
        break;
    case TMirrorKind::MenuGroup: fill(glMenuGroupData, TMenuGroupData{}); break;
    case TMirrorKind::MenuSub: fill(glMenuSubGroupData, TMenuSubGroupData{}); break;
    // Menu rows start from defaultMenu so the all-daeso code is set.
    case TMirrorKind::Menu: fill(glMenuData, defaultMenu()); break;
    case TMirrorKind::Calendar: fill(glCalendarData, TCalendarData{}); changed(ilCalendar); break;
    case TMirrorKind::DC: fill(glDCData, TDCData{}); break;
    case TMirrorKind::EtcDC: fill(glEtcDCData, TEtcDCData{}); changed(ilEtcDC); break;
    case TMirrorKind::Pay:
        glPayData.clear();
        // Code in column 0, name in column 1, the order ListAsServerRows writes.
        for (const auto& row : aRows) glPayData.push_back({column(row, 1), StringToInteger(column(row, 0))});
        break;
    case TMirrorKind::Company:
        // Only the first row is used; no rows leaves the context unchanged.
        if (!aRows.empty()) {
            const auto& r = aRows.front();
            TTerminalContext& c = context_;
            c.gsSaupName = column(r, 0), c.gsCEOName = column(r, 1), c.gsCEOEngName = column(r, 2);
            c.gsAddress = column(r, 3), c.gsAddressEng = column(r, 4), c.gsTel = column(r, 5);
            c.gsFax = column(r, 6), c.gsSaupNo = column(r, 7);
        }
        break;
    }
}

bool TMasterStore::WriteMirrorRows(TMirrorKind aKind, const TMirrorRows& aRows, std::string* aError)
{
    std::vector<TMirrorProblem> problems;
    // The folder and the scrambler are passed, so cashier passwords are written through
    // ScramblePassword; any error text goes to aError.
    const bool ok =
        WriteMirrorFile(std::filesystem::path(context_.gsFolder), aKind, aRows, ScramblePassword, &problems, aError);
    addProblems(std::move(problems));
    return ok;
}

bool TMasterStore::SaveMirrorFile(TMirrorKind aKind, std::string* aError)
{
    // The table as it is now, in server-row form, so a save and a later FillFromServerRows or load
    // round-trip.
    return WriteMirrorRows(aKind, ListAsServerRows(aKind), aError);
}

TMirrorRows TMasterStore::ListAsServerRows(TMirrorKind aKind) const
{
    switch (aKind) {
    case TMirrorKind::Cashier: return rowsOf(glCashierData);
    case TMirrorKind::Common: return rowsOf(glCommonData);
    case TMirrorKind::Upjang: return rowsOf(glUpjangData);
    case TMirrorKind::Goods: return rowsOf(glGoodsData);
    case TMirrorKind::MenuGroup: return rowsOf(glMenuGroupData);
    case TMirrorKind::MenuSub: return rowsOf(glMenuSubGroupData);
    case TMirrorKind::Menu: return rowsOf(glMenuData);
    case TMirrorKind::Calendar: return rowsOf(glCalendarData);
    case TMirrorKind::DC: return rowsOf(glDCData);
    case TMirrorKind::EtcDC: return rowsOf(glEtcDCData);
    case TMirrorKind::Pay: {
        TMirrorRows rows;
        // Written as code then name, the order FillFromServerRows reads back.
        for (const auto& p : glPayData) rows.push_back({std::to_string(p.Code), p.Name});
        return rows;
    }
    case TMirrorKind::Company: {
        const TTerminalContext& c = context_;
        // A single row of the eight company details, in the order the Company case fills them.
        return {{c.gsSaupName, c.gsCEOName, c.gsCEOEngName, c.gsAddress, c.gsAddressEng, c.gsTel, c.gsFax, c.gsSaupNo}};
    }
    }
    return {};
}

}  // namespace pos
