#pragma once
// The bill screen of a void ("VOID") as a model. The cashier types a bill
// number (with a POS number and a line number when wanted), Enter loads the
// lines of that bill still voidable; lines may be left out of the void
// ("삭제(VOID안함)", at outlets that print tickets) or voided for less
// ("단가조정", where the outlet allows it); Enter again hands the lines to
// the void screen as a TVoidChoice.

#include "core/Currency.h"
#include "payment/voiding/VoidChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos {

class DialogService;
class TfrmData;
class TMasterStore;
struct TTerminalContext;

inline constexpr const char* kVoidBillComment =
    "전표 전체를 VOID할 경우 전표번호,\n일부 메뉴 또는 티켓만 VOID할 경우\n전표번호+티켓번호를 입력하십시오.";
inline constexpr const char* kVoidPriceComment = "VOID 적용 금액을 입력하십시오.";
inline constexpr const char* kMsgVoidBillReadFailed = "전표의 판매 내역을 읽지 못했습니다.";
// "단가조정" above what the line was sold for.
inline constexpr const char* kMsgVoidPriceTooHigh = "VOID 적용 금액은 판매 단가보다 클 수 없습니다.";
inline constexpr const char* kMsgVoidPriceZero = "VOID 적용 금액을 0보다 크게 입력하십시오.";

// "aBillNo번 전표는 VOID 할 내용이 없거나 ...": nothing on the bill to void.
std::string NothingToVoidMessage(const std::string& aBillNo);
// "<name>을(를) VOID에서 제외하시겠습니까? ...".
std::string LeaveOutOfVoidQuestion(const std::string& aMenuName);

// A typed bill number: POS and four-digit bill, and a line number ("5" for
// "0005"; empty for every line of the bill).
struct TVoidBillNumber {
    std::string posNo, billNo, lineNo;
    friend bool operator==(const TVoidBillNumber&, const TVoidBillNumber&) = default;
};
// The forms of the bill number field: 1 to 4 digits a bill of this POS,
// 6 POS + bill, 8 bill + line of this POS, 10 POS + bill + line. Any other
// length, or a text with other characters, names no bill.
std::optional<TVoidBillNumber> SplitVoidBillNumber(const std::string& aTyped, const std::string& aOwnPosNo);

// One voidable line of the stored bill, as the list shows it.
struct TVoidBillLine {
    std::string menuCode, menuName;
    Currency saleCount;
    Currency unitAmt;  // the unit price shown (the stored one, or the corrected one)
    Currency dcRate;
    Currency saleAmt;  // what the void gives back for the line
    int seq = 0;       // the line's sequence in the stored bill
    std::string upjangCode, posNo, seasonCode, businessGubun, taxCalcuCode;
    Currency storedAmt;  // the stored sale amount (after discount)
    bool corrected = false;
};

// Where the lines come from: the server (TServerVoidBillRows below).
class TVoidBillRows {
public:
    virtual ~TVoidBillRows() = default;
    // Whether this outlet and POS may correct the amount of a void; false
    // when it cannot be read.
    virtual bool AmtModifyAllowed() = 0;
    // The voidable lines of a bill (aLineNo: that line only); empty when
    // nothing is left to void, nullopt when they could not be read.
    virtual std::optional<std::vector<TVoidBillLine>> SaleList(const std::string& aPosNo, const std::string& aBillNo,
                                                               const std::string& aLineNo) = 0;
};

// "ICH020-FormCreate" and "ICH020-GetSaleList" on the terminal's server
// connection; a failing statement is logged and may take the terminal off
// line.
class TServerVoidBillRows final : public TVoidBillRows {
public:
    TServerVoidBillRows(const TTerminalContext& aContext, TfrmData& aData) : ctx_(aContext), data_(aData) {}
    bool AmtModifyAllowed() override;
    std::optional<std::vector<TVoidBillLine>> SaleList(const std::string& aPosNo, const std::string& aBillNo,
                                                       const std::string& aLineNo) override;

private:
    const TTerminalContext& ctx_;
    TfrmData& data_;
};

// The open-price entry the correction asks the price with: the price
// entered, or below 0 when the cashier cancelled.
class TVoidPriceEntry {
public:
    virtual ~TVoidPriceEntry() = default;
    virtual Currency GetOpenCodePrice(const std::string& aMenuName, const std::string& aTaxCalcuCode, Currency aPrice,
                                      std::int64_t& aCorrectAmt, const std::string& aComment) = 0;
};

class TVoidBillModel {
public:
    TVoidBillModel(const TTerminalContext& aContext, const TMasterStore& aStore, TVoidBillRows& aRows,
                   DialogService& aDialogs, TVoidPriceEntry& aPriceEntry);

    // Whether this outlet and POS may correct the amount of a void
    // ("단가조정"); without an answer they may not.
    void FormCreate();

    // The list's layout: the code column shows at the shops.
    bool ShopColumns() const { return shop_; }
    bool AmtModifyEnabled() const { return amtModify_; }
    // "삭제(VOID안함)": at outlets that print tickets, while lines are listed.
    bool DeleteEnabled() const { return ticketOutlet_ && !lines_.empty(); }

    // The bill number field changed: a loaded list is emptied.
    void EditChange(const std::string& aTyped);
    const std::string& Typed() const { return typed_; }

    // Enter: an empty list loads the bill typed; a loaded list is accepted.
    // True when the lines are accepted (Choice() is then the hand-over).
    bool Enter();
    // Reads the lines of aBillNo of aPosNo still voidable (aLineNo: one line
    // only). False after its message when nothing was loaded.
    bool GetSaleList(const std::string& aPosNo, const std::string& aBillNo, const std::string& aLineNo);

    const std::vector<TVoidBillLine>& Lines() const { return lines_; }
    int Current() const { return current_; }
    void SetCurrent(int aIndex);
    void Up() { SetCurrent(current_ - 1); }
    void Down() { SetCurrent(current_ + 1); }
    Currency Total() const;

    // "삭제(VOID안함)": the current line left out after the question.
    bool Delete();
    // "단가조정": the current line voided at a price entered for it, above 0
    // and not above what one unit of it was sold for after its discount.
    bool AmtModify();

    // The hand-over: the bill and every listed line with its void amount.
    TVoidChoice Choice() const;

private:
    const TTerminalContext& ctx_;
    TVoidBillRows& rows_;
    DialogService& dialogs_;
    TVoidPriceEntry& priceEntry_;
    bool shop_ = false;
    bool ticketOutlet_ = false;
    bool amtModify_ = false;
    std::string typed_;
    std::string posNo_, billNo_;
    std::vector<TVoidBillLine> lines_;
    int current_ = -1;
};

}  // namespace pos
