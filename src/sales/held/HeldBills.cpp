/*
 * Writes and reads the held-bill file and keeps the held bills in memory in step with it.
 * EncodeHeldBills writes the header, then for each bill a "B" line of its fields and row counts
 * followed by its L, M, N, K and P rows, each checked, and last an END line with the bill count.
 * DecodeHeldBills reads this back bill by bill, counting the bills it cannot read whole and
 * marking the file torn when its frame is wrong. THeldBills loads the file at start, Add, Take and
 * Clear write the whole list on each change, and publish then rebuilds the store's glWaitData from
 * memory.
 */
#include "sales/held/HeldBills.h"

#include "core/CheckedLines.h"
#include "core/DialogService.h"
#include "core/FileIO.h"
#include "store/MasterFields.h"
#include "store/MasterStore.h"
#include "store/MirrorFile.h"

#include <charconv>
#include <variant>

namespace pos {
namespace {

// This is the current format's first line. A file that starts with neither header is still read,
// but it is marked torn.
constexpr std::string_view kHeader = "WAITBILLS 2";
// Held bills written before the package components were kept: their "B"
// line has no component count, and there are no "P" rows.
constexpr std::string_view kHeaderWithoutComponents = "WAITBILLS 1";
// The last line is "END\t" and the number of bills written, which tells a file that was cut short.
constexpr std::string_view kEnd = "END\t";

using THeldField =
    std::variant<std::string THeldBill::*, Currency THeldBill::*, std::int64_t THeldBill::*, bool THeldBill::*>;

// The bill's own fields on its "B" line, in this order, before the counts of its rows.
const THeldField kBillFields[] = {
    &THeldBill::Time, &THeldBill::Amt, &THeldBill::List, &THeldBill::Footer, &THeldBill::SaleGubun,
    &THeldBill::KoreanCount, &THeldBill::ForeignCount, &THeldBill::LockerNo, &THeldBill::RoomNo,
    &THeldBill::TempMemberNo, &THeldBill::EventMode, &THeldBill::EventNo, &THeldBill::EventName,
    &THeldBill::EventMemberNo, &THeldBill::EventMemberCode, &THeldBill::EventMemberCodeName,
    &THeldBill::EventGuestType, &THeldBill::PreSale, &THeldBill::SaleDate, &THeldBill::PreSaleDateFrom,
    &THeldBill::NoSvc, &THeldBill::NoVat, &THeldBill::DCDown, &THeldBill::DaesoDown,
};
// There are 24 fields. readBill expects exactly this many values plus the row counts, so a B line
// with a different width is not read.
constexpr std::size_t kBillFieldCount = std::size(kBillFields);
// The counts on the B line come in the same order as the row kinds that follow it.
constexpr std::size_t kRowCounts = 5;  // lines, members, menus, typed numbers, components
// This is the width used for WAITBILLS 1 files, which have no component count.
constexpr std::size_t kRowCountsWithoutComponents = 4;
constexpr std::size_t kComponentValues = 4;  // the line's Order, outlet, goods, unit amount

// Strings are written as they are, amounts by Currency::toText, integers in decimal and flags as Y
// or N. Escaping happens later, in row.
std::string fieldText(const THeldBill& aBill, const THeldField& aField)
{
    return std::visit(
        [&](auto member) -> std::string {
            using T = std::remove_cvref_t<decltype(aBill.*member)>;
            if constexpr (std::is_same_v<T, std::string>) return aBill.*member;
            else if constexpr (std::is_same_v<T, Currency>) return (aBill.*member).toText();
            else if constexpr (std::is_same_v<T, std::int64_t>) return std::to_string(aBill.*member);
            else return aBill.*member ? "Y" : "N";
        },
        aField);
}

// Only a whole, non-empty decimal is accepted: "12" is read, while "", "12a" and " 12" are
// refused.
bool readInteger(std::string_view aText, std::int64_t& aValue)
{
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), aValue);
    return !aText.empty() && error == std::errc() && end == aText.data() + aText.size();
}

// Only the spelling the writer uses is read; anything else is damage.
bool setField(THeldBill& aBill, const THeldField& aField, const std::string& aText)
{
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_cvref_t<decltype(aBill.*member)>;
            if constexpr (std::is_same_v<T, std::string>) {
                aBill.*member = aText;
                return true;
            } else if constexpr (std::is_same_v<T, Currency>) {
                const std::optional<Currency> amount = Currency::parse(aText);
                if (amount) aBill.*member = *amount;
                return amount.has_value();
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return readInteger(aText, aBill.*member);
            } else {
                aBill.*member = aText == "Y";
                return aText == "Y" || aText == "N";
            }
        },
        aField);
}

// The one-letter kind comes first, then each value is escaped and joined by a tab. CheckedLine
// adds the check over the whole body before the newline.
std::string row(char aKind, const std::vector<std::string>& aValues)
{
    std::string body(1, aKind);
    for (const std::string& value : aValues) body += '\t' + EscapeMirrorValue(value);
    return CheckedLine(body) + '\n';
}

std::vector<std::string> lineValues(const TSaleList& aLine)
{
    std::vector<std::string> values;
    // Flag columns are written as Y or N, and every other column as its text.
    for (const Variant& value : SaleColumns(aLine)) values.push_back(value.isFlag() ? (value.asFlag() ? "Y" : "N") : value.asText());
    return values;
}

// There is one row per component, in map order, so a bill's P rows come sorted by line Order. The
// fifth count on the B line is the number of these rows, not the number of lines that have
// components.
std::vector<std::vector<std::string>> componentRows(const THeldBill& aBill)
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& [order, components] : aBill.Bundles)
        for (const TBundleComponent& c : components)
            rows.push_back({std::to_string(order), c.upjangCode, c.menuCode, c.unitAmt.toText()});
    return rows;
}

std::string billText(const THeldBill& aBill)
{
    const std::vector<std::vector<std::string>> components = componentRows(aBill);
    std::vector<std::string> head;
    for (const THeldField& field : kBillFields) head.push_back(fieldText(aBill, field));
    for (std::size_t n : {aBill.Lines.size(), aBill.Members.size(), aBill.Menus.size(), aBill.KeyInData.size(),
                          components.size()})
        head.push_back(std::to_string(n));
    std::string text = row('B', head);
    for (const TSaleList& line : aBill.Lines) text += row('L', lineValues(line));
    for (const TDCMemberData& member : aBill.Members) text += row('M', RecordToServerRow(member));
    for (const TDCMenuData& menu : aBill.Menus) text += row('N', RecordToServerRow(menu));
    for (const std::string& number : aBill.KeyInData) text += row('K', {number});
    for (const std::vector<std::string>& component : components) text += row('P', component);
    return text;
}

// The values of a line of kind aKind with aCount values; nullopt when it
// does not check or is of another shape.
std::optional<std::vector<std::string>> readRow(std::string_view aLine, char aKind, std::size_t aCount)
{
    // A line whose check fails gives nullopt before any value is split.
    const std::optional<std::string_view> body = CheckedLineBody(aLine);
    if (!body) return std::nullopt;
    const std::vector<std::string_view> parts = SplitOn(*body, '\t');
    // For example, an M row must split into exactly 1 + DCMemberItem::Count parts, and its first
    // part must be exactly "M".
    if (parts.size() != aCount + 1 || parts[0].size() != 1 || parts[0][0] != aKind) return std::nullopt;
    std::vector<std::string> values;
    for (std::size_t i = 1; i < parts.size(); ++i) values.push_back(UnescapeMirrorValue(parts[i]));
    return values;
}

template <class R>
bool readRecord(const std::vector<std::string>& aValues, R& aRecord)
{
    for (int i = 0; i < FieldCountOf<R>(); ++i)
        if (!SetFieldText(aRecord, i, std::string_view(aValues[static_cast<std::size_t>(i)]))) return false;
    // A record is kept only when writing it again gives back the same values, so any value the
    // setter would change counts as damage.
    return RecordToServerRow(aRecord) == aValues;  // read exactly as written
}

bool readLine(const std::vector<std::string>& aValues, TSaleList& aLine)
{
    for (int c = 0; c < SaleCol::Count; ++c) SetSaleColumn(aLine, c, Variant(aValues[static_cast<std::size_t>(c)]));
    // The same round trip applies to a line: its columns, written again, must equal the stored
    // text.
    return lineValues(aLine) == aValues;
}

bool readComponent(const std::vector<std::string>& aValues, THeldBill& aBill)
{
    std::int64_t order = 0;
    const std::optional<Currency> unitAmt = Currency::parse(aValues[3]);
    // The Order must be a whole integer, and the amount must print back exactly as it is stored.
    if (!readInteger(aValues[0], order) || !unitAmt || unitAmt->toText() != aValues[3]) return false;
    // Components are appended under their Order in file order, so each line keeps its components
    // in the order they were written.
    aBill.Bundles[order].push_back({aValues[1], aValues[2], *unitAmt});
    return true;
}

// Reads one bill from line aAt on; aAt ends after the rows it looked at.
// aRowCounts: the counts its "B" line carries (without components: 4).
std::optional<THeldBill> readBill(const std::vector<std::string_view>& aLines, std::size_t& aAt,
                                  std::size_t aRowCounts)
{
    // aAt moves past the B line even when that line fails. The caller then counts a lost bill, and
    // the bill's rows that follow are skipped one by one as rows without their head.
    const auto head = readRow(aLines[aAt++], 'B', kBillFieldCount + aRowCounts);
    if (!head) return std::nullopt;
    THeldBill bill;
    for (std::size_t i = 0; i < kBillFieldCount; ++i)
        if (!setField(bill, kBillFields[i], (*head)[i])) return std::nullopt;
    // In a WAITBILLS 1 file the fifth count stays 0, so no P rows are taken.
    std::int64_t counts[kRowCounts] = {};
    for (std::size_t i = 0; i < aRowCounts; ++i)
        if (!readInteger((*head)[kBillFieldCount + i], counts[i]) || counts[i] < 0) return std::nullopt;
    bool whole = true;
    // Reading stops at the end of the lines, at the END line or at the next B line, so a bill with
    // fewer rows than it counts never takes the next bill's rows. A row that is present but bad is
    // still consumed, which keeps the position in step while the bill is marked not whole.
    auto take = [&](char aKind, std::size_t aCount, std::int64_t aRows, auto aRead) {
        for (std::int64_t n = 0; n < aRows; ++n) {
            if (aAt >= aLines.size() || aLines[aAt].starts_with(kEnd) || aLines[aAt].starts_with("B\t")) {
                whole = false;
                return;
            }
            const auto values = readRow(aLines[aAt++], aKind, aCount);
            if (!values || !aRead(*values)) whole = false;
        }
    };
    // The kinds are taken in the fixed order billText writes them: L, M, N, K, then P.
    take('L', SaleCol::Count, counts[0], [&](const auto& v) { return readLine(v, bill.Lines.emplace_back()); });
    take('M', DCMemberItem::Count, counts[1], [&](const auto& v) { return readRecord(v, bill.Members.emplace_back()); });
    take('N', DCMenuItem::Count, counts[2], [&](const auto& v) { return readRecord(v, bill.Menus.emplace_back()); });
    take('K', 1, counts[3], [&](const auto& v) {
        bill.KeyInData.push_back(v[0]);
        return true;
    });
    take('P', kComponentValues, counts[4], [&](const auto& v) { return readComponent(v, bill); });
    // One bad or missing row drops the whole bill, while aAt already stands after every row it
    // looked at.
    if (!whole) return std::nullopt;
    return bill;
}

}  // namespace

// An empty list gives only the header and "END\t0".
std::string EncodeHeldBills(const std::vector<THeldBill>& aBills)
{
    std::string text(kHeader);
    text += '\n';
    for (const THeldBill& bill : aBills) text += billText(bill);
    // The final newline is part of the frame, because DecodeHeldBills marks a file that does not
    // end in '\n' as torn.
    return text + std::string(kEnd) + std::to_string(aBills.size()) + '\n';
}

THeldBillsRead DecodeHeldBills(std::string_view aBytes)
{
    THeldBillsRead read;
    std::vector<std::string_view> lines = SplitOn(aBytes, '\n');
    // The final newline leaves an empty last piece, which is removed here. Whether the newline was
    // there is checked again at the end.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t at = 0;
    std::size_t rowCounts = kRowCounts;
    if (!lines.empty() && lines.front() == kHeader) {
        ++at;
    } else if (!lines.empty() && lines.front() == kHeaderWithoutComponents) {
        rowCounts = kRowCountsWithoutComponents;
        ++at;
    } else {
        // Without a known header, reading starts at the first line and expects five counts per
        // bill.
        read.torn = true;
    }
    std::optional<std::int64_t> endCount;
    while (at < lines.size()) {
        const std::string_view line = lines[at];
        // END counts only as the very last line. An END anywhere else falls through as a row
        // without its bill and marks the file torn.
        if (line.starts_with(kEnd) && at + 1 == lines.size()) {
            std::int64_t count = 0;
            // An END count that does not read leaves endCount empty, which marks the file torn
            // below.
            if (readInteger(line.substr(kEnd.size()), count)) endCount = count;
            ++at;
            continue;
        }
        if (!line.starts_with("B\t")) {  // a row without its bill: that bill's head was lost
            ++at;
            read.torn = true;
            continue;
        }
        // readBill moves at past the bill's rows itself, whether or not the bill was read.
        if (std::optional<THeldBill> bill = readBill(lines, at, rowCounts)) read.bills.push_back(std::move(*bill));
        else ++read.lostBills;
    }
    // The END count is compared with the bills read plus the bills lost. If 3 were written, 2 read
    // and 1 lost, the counts agree and only lostBills marks damage. When a B line is lost, its
    // bill is counted neither way, so the totals disagree and the file is torn.
    const std::int64_t counted = static_cast<std::int64_t>(read.bills.size()) + read.lostBills;
    if (!endCount || *endCount != counted || !aBytes.ends_with('\n')) read.torn = true;
    return read;
}

std::string MsgHeldBillsDamaged(int aLost, const std::string& aAsideName)
{
    std::string text = "대기 전표 기록이 손상되었습니다.";
    // The lost count is added only when it is positive. A torn file whose bills were all read gets
    // only the first and last sentences.
    if (aLost > 0) text += "\r읽지 못한 대기 전표가 " + std::to_string(aLost) + "건 있습니다. 다시 입력하십시오.";
    return text + "\r기록은 " + aAsideName + "에 보관했습니다.";
}

THeldBills::THeldBills(TMasterStore& aStore, DialogService& aDialogs, std::filesystem::path aPath)
    : store_(aStore), dialogs_(aDialogs), path_(std::move(aPath))
{
}

std::filesystem::path THeldBills::AsidePath() const
{
    std::filesystem::path aside = path_;
    // For "WaitBills.jnl" this gives "WaitBills.jnl.bad".
    aside += ".bad";
    return aside;
}

void THeldBills::Load()
{
    bills_.clear();
    if (const std::optional<std::string> bytes = ReadWholeFile(path_)) {
        THeldBillsRead read = DecodeHeldBills(*bytes);
        if (read.damaged()) {
            // The damaged bytes go to the aside file before the file itself is rewritten.
            AppendToFile(AsidePath(), *bytes, TFileAccess::OwnerOnly);
            dialogs_.ErrBox(MsgHeldBillsDamaged(read.lostBills, AsidePath().filename().string()), true);
        }
        bills_ = std::move(read.bills);
        // Bills past the 25th are cut off. They are not counted in lostBills and not named to the
        // cashier.
        if (bills_.size() > kMaxHeldBills) bills_.resize(kMaxHeldBills);
        if (read.damaged()) save(bills_);  // what was read is what the file holds from now on
    }
    // With no file, the list stays empty and the store's list is cleared with it.
    publish();
}

bool THeldBills::save(const std::vector<THeldBill>& aBills)
{
    return WriteFileAtomically(path_, EncodeHeldBills(aBills), TFileAccess::OwnerOnly);
}

bool THeldBills::Add(THeldBill aBill)
{
    // The store's refusal of a 26th bill, with its message.
    if (!store_.AddWaitData({std::to_string(bills_.size() + 1)})) return false;
    // The new list is written first, and memory changes only after the write succeeded, so a
    // failed write leaves both memory and the file as they were.
    std::vector<THeldBill> next = bills_;
    next.push_back(std::move(aBill));
    if (!save(next)) {
        // Rebuilds the store's list from the unchanged bills_.
        publish();
        dialogs_.ErrBox(kMsgHeldBillsNotWritten, true);
        return false;
    }
    bills_ = std::move(next);
    publish();
    return true;
}

std::optional<THeldBill> THeldBills::Take(int aWaitNo)
{
    // A number outside 1 to Count gives nullopt and changes nothing.
    if (aWaitNo < 1 || static_cast<std::size_t>(aWaitNo) > bills_.size()) return std::nullopt;
    THeldBill taken = std::move(bills_[static_cast<std::size_t>(aWaitNo - 1)]);
    // For example, when bill 2 of 3 is taken, bill 3 becomes number 2 at the next publish.
    bills_.erase(bills_.begin() + (aWaitNo - 1));
    // A file that keeps the bill would bring it back at the next start: the
    // cashier hears that the file could not be written.
    if (!save(bills_)) dialogs_.ErrBox(kMsgHeldBillsNotRewritten, true);
    // The store's list is refreshed even when the rewrite failed, so the screens no longer show
    // the bill that was taken.
    publish();
    return taken;
}

void THeldBills::Clear()
{
    bills_.clear();
    // Memory is emptied even when the write fails, and the message tells the cashier that the
    // bills will come back at the next start.
    if (!save(bills_)) dialogs_.ErrBox(kMsgHeldBillsNotRewritten, true);
    publish();
}

// The held-bill list of the store, as the screens read it.
void THeldBills::publish()
{
    // The list is rebuilt from nothing and each entry is numbered by its place, so the numbers
    // shift down after a Take.
    store_.glWaitData.clear();
    for (std::size_t i = 0; i < bills_.size(); ++i) {
        const THeldBill& b = bills_[i];
        TWaitData& w = store_.glWaitData.emplace_back();
        w.WaitNo = static_cast<std::int64_t>(i + 1);
        w.Time = b.Time;
        w.Amt = b.Amt;
        w.List = b.List;
        w.Footer = b.Footer;
        w.SaleGubun = b.SaleGubun;
        w.KoreanQty = b.KoreanCount;
        w.ForeignQty = b.ForeignCount;
        w.LockerNo = b.LockerNo;
    }
}

}  // namespace pos
