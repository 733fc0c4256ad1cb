/*
 * Loads and edits the lines of a stored bill that a void may give back. SplitVoidBillNumber turns
 * the typed field into POS, bill and line numbers, and Enter passes them to GetSaleList.
 * GetSaleList reads the rows through TVoidBillRows and keeps them with the POS and bill they came
 * from. Delete and AmtModify then change that list in place, and Choice copies each remaining
 * line's sequence, amount and correction flag out. EditChange must empty the list whenever the
 * typed number changes, because Enter accepts any loaded list without reading it again.
 */
#include "payment/voidbill/VoidBillModel.h"

#include "core/DialogService.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "store/MasterStore.h"

#include <algorithm>

namespace pos {
namespace {

// Empty text is false, so an empty field names no bill; only the ASCII digits 0 to 9 pass.
bool allDigits(const std::string& aText)
{
    return !aText.empty() && std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "0005" -> "5": the line number as the statement compares it.
std::string lineNumber(const std::string& aDigits) { return std::to_string(std::stoll(aDigits)); }

// Pads on the left to four digits: "12" becomes "0012". The min keeps the count from wrapping when
// the text is longer than four.
std::string fourDigits(const std::string& aDigits)
{
    return std::string(4 - std::min<std::size_t>(4, aDigits.size()), '0') + aDigits;
}

}  // namespace

std::string NothingToVoidMessage(const std::string& aBillNo)
{
    return aBillNo + "번 전표는 VOID 할 내용이 없거나 이미 VOID(전체 또는 부분) 되었습니다.\r"
                     "예약판매 건이면 [반품]으로 처리하십시오.";
}

std::string LeaveOutOfVoidQuestion(const std::string& aMenuName)
{
    return aMenuName + "을(를) VOID에서 제외하시겠습니까?\r제외한 상품은 나중에 다시 VOID 할 수 있습니다.";
}

std::optional<TVoidBillNumber> SplitVoidBillNumber(const std::string& aTyped, const std::string& aOwnPosNo)
{
    if (!allDigits(aTyped)) return std::nullopt;
    const std::string& t = aTyped;
    // The length alone picks the form. "00050003" (8 digits) gives this POS, bill "0005" and line
    // "3"; "1200050003" (10 digits) gives POS "12", bill "0005" and line "3".
    switch (t.size()) {
    case 1: case 2: case 3: case 4: return TVoidBillNumber{aOwnPosNo, fourDigits(t), {}};
    case 6: return TVoidBillNumber{t.substr(0, 2), t.substr(2, 4), {}};
    case 8: return TVoidBillNumber{aOwnPosNo, t.substr(0, 4), lineNumber(t.substr(4, 4))};
    case 10: return TVoidBillNumber{t.substr(0, 2), t.substr(2, 4), lineNumber(t.substr(6, 4))};
    default: return std::nullopt;
    }
}

bool TServerVoidBillRows::AmtModifyAllowed()
{
    // A connection that cannot be made answers false with no message, so the correction stays off.
    if (!data_.ConnectDB(false, false)) return false;
    TDbQuery query(data_);
    query.SetSQL("ICH020-FormCreate");
    query.SetParam(0, ctx_.gsMasterUpjangCode);
    query.SetParam(1, ctx_.gsMasterPosNo);
    if (!query.Open()) {
        data_.ReadFailed(query.Error());
        return false;
    }
    // No row, or any value other than "Y", means not allowed.
    return !query.Eof() && query.AsString(0) == "Y";
}

std::optional<std::vector<TVoidBillLine>> TServerVoidBillRows::SaleList(const std::string& aPosNo,
                                                                        const std::string& aBillNo,
                                                                        const std::string& aLineNo)
{
    if (!data_.ConnectDB(false, false)) return std::nullopt;
    TDbQuery query(data_);
    query.SetSQL("ICH020-GetSaleList");
    query.SetParam(0, ctx_.gsSaleDate);
    query.SetParam(1, ctx_.gsMasterUpjangCode);
    query.SetParam(2, aPosNo);
    query.SetParam(3, aBillNo);
    // Empty asks for every line. Otherwise the number goes through lineNumber again, so a padded
    // one such as "0005" also arrives as "5".
    query.SetParam(4, aLineNo.empty() ? std::string() : lineNumber(aLineNo));
    query.SetParam(5, ctx_.gbSki ? "N" : "Y");
    if (!query.Open()) {
        data_.ReadFailed(query.Error());
        return std::nullopt;
    }
    std::vector<TVoidBillLine> lines;
    // Reading stops at the first row whose first column is null, as well as at the end of the
    // rows.
    for (; !query.Eof() && !query.IsNull(0); query.Next()) {
        TVoidBillLine line;
        line.menuCode = query.AsString(0);
        line.menuName = query.AsString(1);
        line.saleCount = query.AsCurrency(2);
        line.unitAmt = query.AsCurrency(3);
        line.dcRate = query.AsCurrency(4);
        // Both amounts start equal; AmtModify later lowers saleAmt, while storedAmt stays as the
        // cap for that check.
        line.saleAmt = line.storedAmt = query.AsCurrency(5);
        line.seq = static_cast<int>(query.AsInteger(6));
        line.upjangCode = query.AsString(7);
        line.posNo = query.AsString(8);
        line.seasonCode = query.AsString(9);
        line.businessGubun = query.AsString(10);
        line.taxCalcuCode = query.AsString(11);
        lines.push_back(std::move(line));
    }
    return lines;
}

TVoidBillModel::TVoidBillModel(const TTerminalContext& aContext, const TMasterStore& aStore, TVoidBillRows& aRows,
                               DialogService& aDialogs, TVoidPriceEntry& aPriceEntry)
    : ctx_(aContext),
      rows_(aRows),
      dialogs_(aDialogs),
      priceEntry_(aPriceEntry),
      shop_(aStore.GetUpjangData(0, UpjangItem::UpjangType).asText() == aContext.gsUpjangTypeSuper),
      ticketOutlet_(aStore.GetUpjangData(0, UpjangItem::TicketPrtYN).asFlag())
{
}

void TVoidBillModel::FormCreate() { amtModify_ = rows_.AmtModifyAllowed(); }

void TVoidBillModel::EditChange(const std::string& aTyped)
{
    typed_ = aTyped;
    lines_.clear();
    current_ = -1;
    posNo_.clear();
    billNo_.clear();
}

bool TVoidBillModel::Enter()
{
    // Loading returns false even when it succeeds, so the cashier sees the lines before a second
    // Enter accepts them. Text that names no bill does nothing and shows no message.
    if (!lines_.empty()) return true;
    const std::optional<TVoidBillNumber> bill = SplitVoidBillNumber(typed_, ctx_.gsMasterPosNo);
    if (bill) GetSaleList(bill->posNo, bill->billNo, bill->lineNo);
    return false;
}

bool TVoidBillModel::GetSaleList(const std::string& aPosNo, const std::string& aBillNo, const std::string& aLineNo)
{
    // The list is cleared before the read, so a failed or empty read leaves no list and current_
    // at -1.
    lines_.clear();
    current_ = -1;
    std::optional<std::vector<TVoidBillLine>> lines = rows_.SaleList(aPosNo, aBillNo, aLineNo);
    if (!lines) {
        dialogs_.ErrBox(kMsgVoidBillReadFailed);
        return false;
    }
    if (lines->empty()) {
        dialogs_.ErrBox(NothingToVoidMessage(aBillNo));
        return false;
    }
    lines_ = std::move(*lines);
    posNo_ = aPosNo;
    billNo_ = aBillNo;
    current_ = 0;
    return true;
}

void TVoidBillModel::SetCurrent(int aIndex)
{
    if (lines_.empty()) return;
    // With 3 lines, Down from index 2 stays at 2 and Up from index 0 stays at 0.
    current_ = std::clamp(aIndex, 0, static_cast<int>(lines_.size()) - 1);
}

Currency TVoidBillModel::Total() const
{
    Currency total;
    for (const TVoidBillLine& line : lines_) total += line.saleAmt;
    return total;
}

bool TVoidBillModel::Delete()
{
    if (!DeleteEnabled() || current_ < 0) return false;
    if (!dialogs_.AskBox(LeaveOutOfVoidQuestion(lines_[static_cast<std::size_t>(current_)].menuName))) return false;
    lines_.erase(lines_.begin() + current_);
    // After the erase, the same index points to the next line. When the last line was erased, the
    // clamp moves to the new last line; when no line is left, SetCurrent returns early and the
    // next line sets current_ to -1.
    SetCurrent(current_);
    if (lines_.empty()) current_ = -1;
    return true;
}

bool TVoidBillModel::AmtModify()
{
    if (!amtModify_ || current_ < 0) return false;
    TVoidBillLine& line = lines_[static_cast<std::size_t>(current_)];
    std::int64_t correctAmt = 0;
    const Currency price = priceEntry_.GetOpenCodePrice(line.menuName, line.taxCalcuCode,
                                                        RoundNumber(line.unitAmt, 1), correctAmt, kVoidPriceComment);
    // Below zero means the cashier cancelled, so it returns with no message.
    if (price < Currency()) return false;
    if (price == Currency()) {
        dialogs_.ErrBox(kMsgVoidPriceZero, true);
        return false;
    }
    // The void gives back at most what the line was sold for: count x price
    // within the stored amount is one unit within the unit after discount,
    // without a division that would round.
    const Currency amount = line.saleCount * price;
    // Example: 2 units with a stored amount of 10,000. A price of 6,000 gives 12,000 and is
    // refused; a price of 5,000 gives 10,000 and is accepted. Both sides are compared by
    // magnitude.
    if (amount.abs() > line.storedAmt.abs()) {
        dialogs_.ErrBox(kMsgVoidPriceTooHigh, true);
        return false;
    }
    line.unitAmt = price;
    // The entered price replaces the discounted one, so the rate is cleared and the line gives
    // back count × price.
    line.dcRate = Currency();
    line.saleAmt = amount;
    line.corrected = true;
    return true;
}

TVoidChoice TVoidBillModel::Choice() const
{
    TVoidChoice choice{posNo_, billNo_, {}};
    // posNo_ and billNo_ stay empty until a list has been loaded.
    for (const TVoidBillLine& line : lines_) choice.lines.push_back({line.seq, line.saleAmt, line.corrected});
    return choice;
}

}  // namespace pos
