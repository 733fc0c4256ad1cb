/*
 * Keeps the bill's lines as owned heap objects, with a current row and a scroll window over them.
 * Lines enter through AddDataList, which refuses a line without code, outlet, POS, season or
 * business-day kind and fills in the guest type's name. The List methods add selection, scrolling,
 * an optional redraw through ShowList and Change/Insert/Delete notices to the observers. ShowList
 * puts the lines in Order outside ski outlets and recomputes the two sums. The title, cell, style
 * and width functions give the grid what it draws.
 */
#include "sales/SaleLines.h"

#include "core/TerminalContext.h"
#include "store/MasterStore.h"

#include <algorithm>
#include <optional>

namespace pos {
namespace {

// A line from 46 values in column order; none when a key column is empty.
std::optional<TSaleList> lineFromValues(const std::vector<Variant>& aList)
{
    // Fewer than 46 values give no line; any values past the 46th are ignored.
    if (aList.size() < SaleCol::Count) return std::nullopt;
    TSaleList line;
    for (int c = 0; c < SaleCol::Count; ++c) {
        const Variant& value = aList[static_cast<std::size_t>(c)];
        // One empty key column drops the whole line, so a half-filled line is never returned.
        if (IsKeySaleColumn(c) && value.asText().empty()) return std::nullopt;
        SetSaleColumn(line, c, value);
    }
    return line;
}

}  // namespace

TSaleLines::TSaleLines(const TTerminalContext& aContext, const TMasterStore& aStore)
    : context_(aContext), store_(aStore)
{
}

void TSaleLines::notify(TSaleLinesEvent aEvent)
{
    for (const Observer& o : observers_) o(aEvent);
}

std::string TSaleLines::guestTypeName(const std::string& aGuestType) const
{
    return store_.GetCommonData(context_.gsCommonGuestType, aGuestType, 2);
}

bool TSaleLines::AddDataList(TSaleList aLine)
{
    if (aLine.MenuCode.empty() || aLine.UpjangCode.empty() || aLine.PosNo.empty() || aLine.SeasonCode.empty() ||
        aLine.BusinessGubun.empty())
        return false;
    // Whatever the caller put in MemberCodeName is overwritten by the name derived from GuestType.
    aLine.MemberCodeName = guestTypeName(aLine.GuestType);
    lines_.push_back(std::make_unique<TSaleList>(std::move(aLine)));
    return true;
}

bool TSaleLines::AddDataList(const std::vector<Variant>& aList)
{
    std::optional<TSaleList> line = lineFromValues(aList);
    return line && AddDataList(std::move(*line));
}

bool TSaleLines::ChangeDataList(int aIndex, const std::vector<Variant>& aList)
{
    std::optional<TSaleList> line = lineFromValues(aList);
    // A bad row or rejected values leave the row as it was.
    if (!ValidRow(aIndex) || !line) return false;
    line->MemberCodeName = guestTypeName(line->GuestType);
    Line(aIndex) = std::move(*line);
    return true;
}

void TSaleLines::DeleteDataList(int aIndex)
{
    // An index out of range is ignored; the current row is not adjusted here, which DeleteList
    // does.
    if (ValidRow(aIndex)) lines_.erase(lines_.begin() + aIndex);
}

Variant TSaleLines::GetDataItem(int aType, int aIndex) const
{
    const int row = rowOf(aIndex);
    if (!ValidRow(row)) return {};
    return GetSaleColumn(Line(row), aType);
}

bool TSaleLines::SetDataItem(int aType, const Variant& aData, int aIndex)
{
    const int row = rowOf(aIndex);
    if (!ValidRow(row)) return false;
    // A key column cannot be emptied after the line exists.
    if (IsKeySaleColumn(aType) && aData.asText().empty()) return false;
    TSaleList& line = Line(row);
    if (!SetSaleColumn(line, aType, aData)) return false;
    // Writing either column re-derives the name, so MemberCodeName always follows GuestType.
    if (aType == SaleCol::GuestType || aType == SaleCol::MemberCodeName) line.MemberCodeName = guestTypeName(line.GuestType);
    return true;
}

void TSaleLines::ShowList()
{
    const auto byOrder = [](const std::unique_ptr<TSaleList>& a, const std::unique_ptr<TSaleList>& b) {
        return a->Order < b->Order;
    };
    // New and merged lines take the next Order, so the bill is nearly always
    // in order already.
    if (!context_.gbSki && !std::is_sorted(lines_.begin(), lines_.end(), byOrder))
        std::stable_sort(lines_.begin(), lines_.end(), byOrder);
    // Both sums are rebuilt from scratch: lines of 5,000 and -2,000 give sum1_ 3,000.
    sum1_ = Currency();
    sum2_ = Currency();
    for (const auto& line : lines_) {
        sum1_ += line->SaleAmt;
        sum2_ += line->DCAmt;
    }
    notify(TSaleLinesEvent::Redraw);
}

bool TSaleLines::AddList(TSaleList aLine, bool aShow)
{
    if (!AddDataList(std::move(aLine))) return false;
    // The new line becomes current and is scrolled into view before the redraw; observers hear
    // Change, then Insert.
    current_ = GetCount() - 1;
    scrollToCurrent();
    if (aShow) ShowList();
    notify(TSaleLinesEvent::Change);
    notify(TSaleLinesEvent::Insert);
    return true;
}

bool TSaleLines::AddList(const std::vector<Variant>& aList, bool aShow)
{
    std::optional<TSaleList> line = lineFromValues(aList);
    return line && AddList(std::move(*line), aShow);
}

bool TSaleLines::DeleteList(int aIndex, bool aShow)
{
    const int row = rowOf(aIndex);
    if (!ValidRow(row)) return false;
    DeleteDataList(row);
    // Deleting the last row moves the current row up: with 3 rows and row 2 current, row 1 becomes
    // current; an emptied list leaves it at -1.
    keepCurrentInside();
    if (aShow) ShowList();
    notify(TSaleLinesEvent::Change);
    notify(TSaleLinesEvent::Delete);
    return true;
}

void TSaleLines::ClearList(bool aShow)
{
    // No notices are sent, unlike AddList and DeleteList.
    lines_.clear();
    current_ = -1;
    first_ = 0;
    if (aShow) ShowList();
}

void TSaleLines::LastList(bool aShow)
{
    current_ = GetCount() - 1;
    scrollToCurrent();
    if (aShow) ShowList();
}

void TSaleLines::UpList()
{
    // Nothing happens at the top or with no current row.
    if (current_ <= 0) return;
    --current_;
    scrollToCurrent();
    notify(TSaleLinesEvent::Change);
}

void TSaleLines::DownList()
{
    if (current_ + 1 >= GetCount()) return;
    ++current_;
    scrollToCurrent();
    notify(TSaleLinesEvent::Change);
}

void TSaleLines::TouchRow(int aVisibleRow)
{
    // The visible row is offset by the scroll position: with first_ 5, touching visible row 2
    // selects row 7.
    const int row = first_ + aVisibleRow;
    if (aVisibleRow < 0 || aVisibleRow >= visibleRows_ || !ValidRow(row)) return;  // an empty row is inert
    current_ = row;
    notify(TSaleLinesEvent::Change);
}

void TSaleLines::SetVisibleRows(int aRows)
{
    // At least one row, so the scroll window is never empty.
    visibleRows_ = std::max(1, aRows);
    scrollToCurrent();
}

std::int64_t TSaleLines::MaxOrder() const
{
    // An empty bill gives 0.
    std::int64_t highest = 0;
    for (const auto& line : lines_) highest = std::max(highest, line->Order);
    return highest;
}

void TSaleLines::keepCurrentInside()
{
    if (current_ >= GetCount()) current_ = GetCount() - 1;
    if (current_ < 0 && !lines_.empty()) current_ = 0;
    scrollToCurrent();
}

void TSaleLines::scrollToCurrent()
{
    if (current_ < 0) {
        first_ = 0;
        return;
    }
    // Scrolls just enough to show the current row: with 10 visible rows and row 12 current from
    // first_ 0, first_ becomes 3.
    if (current_ < first_) first_ = current_;
    if (current_ >= first_ + visibleRows_) first_ = current_ - visibleRows_ + 1;
    // The clamp keeps the window from running past the last line, and to 0 when every line fits.
    first_ = std::max(0, std::min(first_, std::max(0, GetCount() - visibleRows_)));
}

const char* TSaleLines::ColumnTitle(int aColumn)
{
    static const char* const kTitles[] = {"메뉴코드", "메뉴명", "수량", "할인", "금액", "우대번호", "우대고객 성명", "우대구분"};
    // Only the eight displayed columns have titles; any other column gives empty text.
    return aColumn >= 0 && aColumn < 8 ? kTitles[aColumn] : "";
}

std::string TSaleLines::CellText(int aRow, int aColumn) const
{
    if (!ValidRow(aRow) || aColumn < 0 || aColumn >= 8) return {};
    const TSaleList& line = Line(aRow);
    switch (aColumn) {
    // Caddy lines are marked by a "(C)" prefix.
    case SaleCol::MenuName: return line.CaddyYN ? "(C)" + line.MenuName : line.MenuName;
    case SaleCol::SaleCount: return FormatThousands(line.SaleCount);
    // The rate is a whole percent, so 10 shows as "10%".
    case SaleCol::DCRate: return std::to_string(line.DCRate) + "%";
    case SaleCol::SaleAmt: return FormatThousands(line.SaleAmt);
    default: return GetSaleColumn(line, aColumn).asText();
    }
}

TSaleRowStyle TSaleLines::RowStyle(int aRow) const
{
    TSaleRowStyle style;
    if (!ValidRow(aRow)) return style;
    const TSaleList& line = Line(aRow);
    style.childPrice = line.MenuName.find("-소인(") != std::string::npos;
    style.discounted = line.DCRate != 0;
    style.checked = line.ModifyYN;
    return style;
}

TSaleColumnWidths SaleColumnWidths(bool aShopOutlet)
{
    // The shops' list is narrower (the page buttons take their room): code,
    // count and discount give up the pixels they do not need so that item
    // names are not cut, and a shop's line amount shows up to ten
    // characters whole. Elsewhere the amount column shows the largest line
    // whole, minus sign and all; the totals always do.
    if (aShopOutlet) return {80, 98, 30, 28, 71, 80, 170, 152};
    // A width of 0 hides the code column outside the shops.
    return {0, 173, 33, 30, 84, 80, 170, 152};
}

}  // namespace pos
