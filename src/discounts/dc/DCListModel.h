#pragma once
// The applied-discount list "우대할인 적용 내역": for one member or one
// partner scheme, the discounted sale lines of this year the server holds,
// so that the cashier sees what a guest has used already. Read only:
// nothing is registered or applied. The scheme buttons, the member and
// additional numbers and their keys are those of the discount screen.
//
// The list is emptied before every read (a second Enter does not list every
// line twice), a failed read says so, and the member number a message
// quotes is masked.

#include "core/Currency.h"
#include "discounts/dc/DCModel.h"

#include <string>
#include <vector>

namespace pos {

inline constexpr const char* kMsgDCListNotRead = "우대할인 내역을 읽지 못했습니다. 잠시 후 다시 조회하십시오.";

// One discounted sale line.
struct TDCListList {
    std::string SaleDate;  // "yyyy-mm-dd"
    std::string SaleTime, UpjangName, PosNo, MenuCode, MenuName;
    Currency SaleCount;
    std::int64_t DCRate = 0;
    Currency SaleUnitAmt;
};

struct TDCListState {
    std::string memberNo;
    std::string memberHint;  // the scheme chosen
    std::string addNo;
    bool addNoEnabled = false;
    std::int64_t addNoLength = 0;  // 0: any length
    std::string addNoCaption = kDCAddNoCaption;
    bool addNoLabelEnabled = false;

    std::vector<TDCListList> rows;
    int current = -1;

    std::array<TDCButton, kDCButtonCount> buttons;
    int page = 0;
    bool pageUpEnabled = false, pageDownEnabled = false;

    std::string photo;  // JPEG bytes; empty: none

    TDCField focus = TDCField::MemberNo;
    bool selectAll = false;
    std::string footerError;  // shown as an error in the footer for 10 seconds, then cleared by the screen
};

// The member number as a message may quote it: a scheme's short number as
// it is, a member number with all but its first four and last two
// characters hidden, a card or identity number masked as in the logs.
std::string MaskedDCMemberNo(const std::string& aMemberNo);

class TDCListModel {
public:
    TDCListModel(const TTerminalContext& aContext, const TMasterStore& aStore, DialogService& aDialogs,
                 TfrmData& aData);

    const TDCListState& State() const { return state_; }
    TDCListState& MutableState() { return state_; }

    // The screen opened: the first page of buttons.
    void Show();
    // Moving into the member number starts a new look-up.
    void EnterMemberNo();
    void Change(TDCField aField, const std::string& aText);
    void Enter(TDCField aField);
    void PressButton(int aButton);  // 1 to 18
    void PageUp();
    void PageDown();
    void MoveCurrent(int aStep);
    // The date cell of a row of the sale date is drawn in red.
    bool IsSaleDateRow(const TDCListList& aRow) const;

    // The list of aMemberNo (and aMemberAddNo) read again; false when the
    // server could not be asked or the read failed (said to the cashier).
    bool ReadDCList(const std::string& aMemberNo, const std::string& aMemberAddNo);

private:
    void readButtons();
    void openAddNo(const TEtcDCData& aScheme);
    void clearList();
    void readPhoto(const std::string& aMemberNo);

    const TTerminalContext& context_;
    const TMasterStore& store_;
    DialogService& dialogs_;
    TfrmData& data_;
    TCardRules cards_;
    TDCListState state_;
};

}  // namespace pos
