/*
 * Drives the read-only screen that lists a member's discounted sales of the year. All screen state
 * sits in one TDCListState that the screen reads and edits. Show builds the first page of scheme
 * buttons and clears the entry; Change edits a field and drops any list shown. Enter turns a card
 * read into its number, clips it, sends one- or two-character entries to the numbered buttons,
 * opens the additional number a scheme asks for, then checks the member and calls ReadDCList.
 * ReadDCList queries the server and, for a member with rows and no additional number, reads the
 * photo.
 */
#include "discounts/dc/DCListModel.h"

#include "core/DateHelpers.h"
#include "core/DialogService.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "store/MasterStore.h"

#include <algorithm>
#include <cctype>

namespace pos {
namespace {

// The member number is clipped to 10 characters; the additional number to 18 when the scheme sets
// no length of its own.
constexpr std::size_t kMemberNoLength = 10;
constexpr std::size_t kAddNoLength = 18;
constexpr std::size_t kMasterKeep = 8;  // a master number is read as its first 8 characters + "00"

bool allDigits(const std::string& aText)
{
    // Each char goes to isdigit as unsigned char; an empty text counts as all digits.
    return std::all_of(aText.begin(), aText.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::string MaskedDCMemberNo(const std::string& aMemberNo)
{
    // Thirteen characters or more are masked as in the logs; six or fewer are kept as they are.
    if (aMemberNo.size() >= 13) return MaskForLog(aMemberNo);
    if (aMemberNo.size() <= 6) return aMemberNo;
    std::string masked = aMemberNo;
    // Hides everything from the fifth character up to the last two: "1234567890" becomes
    // "1234****90".
    for (std::size_t i = 4; i + 2 < masked.size(); ++i) masked[i] = '*';
    return masked;
}

TDCListModel::TDCListModel(const TTerminalContext& aContext, const TMasterStore& aStore, DialogService& aDialogs,
                           TfrmData& aData)
    : context_(aContext), store_(aStore), dialogs_(aDialogs), data_(aData), cards_(aContext, aStore, aDialogs)
{
}

void TDCListModel::Show()
{
    readButtons();
    EnterMemberNo();
}

void TDCListModel::readButtons()
{
    // DCButtonPage is the one the discount screen uses, so both screens show the same buttons.
    const TDCButtonPage page = DCButtonPage(store_.glEtcDCData, state_.page);
    state_.buttons = page.buttons;
    state_.pageUpEnabled = page.upEnabled;
    state_.pageDownEnabled = page.downEnabled;
}

void TDCListModel::PageUp()
{
    if (state_.page > 0) --state_.page;
    readButtons();
}

void TDCListModel::PageDown()
{
    // The page advances only when the current page's range of schemes is full, counted over the
    // scheme list itself, not the buttons left after merging duplicates.
    if (store_.glEtcDCData.size() >= (static_cast<std::size_t>(state_.page) + 1) * kDCButtonCount) ++state_.page;
    readButtons();
}

// Only the entry is reset; a list already shown stays.
void TDCListModel::EnterMemberNo()
{
    state_.memberNo.clear();
    state_.memberHint.clear();
    state_.addNo.clear();
    state_.addNoEnabled = false;
    state_.addNoLength = 0;
    state_.addNoCaption = kDCAddNoCaption;
    state_.addNoLabelEnabled = false;
    state_.focus = TDCField::MemberNo;
    state_.selectAll = false;
}

void TDCListModel::clearList()
{
    state_.rows.clear();
    state_.current = -1;
    state_.photo.clear();
}

void TDCListModel::Change(TDCField aField, const std::string& aText)
{
    (aField == TDCField::MemberNo ? state_.memberNo : state_.addNo) = aText;
    // Any edit drops the list, so rows are never shown against a number they were not read for.
    if (!state_.rows.empty()) clearList();
}

void TDCListModel::MoveCurrent(int aStep)
{
    const int next = state_.current + aStep;
    // A step past either end leaves the current row; the selection is set in both cases.
    if (next >= 0 && next < static_cast<int>(state_.rows.size())) state_.current = next;
    state_.selectAll = true;
}

bool TDCListModel::IsSaleDateRow(const TDCListList& aRow) const
{
    // The sale date is formatted with '-' to match the "yyyy-mm-dd" that ReadDCList stores in
    // SaleDate.
    return aRow.SaleDate == DateToString(context_.gsSaleDate, '-');
}

void TDCListModel::openAddNo(const TEtcDCData& aScheme)
{
    state_.addNoLabelEnabled = true;
    state_.addNoCaption = aScheme.MemberAddNoTitle;
    state_.addNoEnabled = true;
    state_.addNoLength = aScheme.MemberAddNoLength;
    state_.addNo.clear();
    state_.focus = TDCField::MemberAddNo;
}

void TDCListModel::PressButton(int aButton)
{
    if (aButton < 1 || aButton > kDCButtonCount) return;
    // Buttons are numbered from 1, the array from 0.
    const TDCButton& button = state_.buttons[static_cast<std::size_t>(aButton - 1)];
    if (!button.enabled || button.entry < 0) return;
    // button.entry indexes store_.glEtcDCData.
    const TEtcDCData& scheme = store_.glEtcDCData[static_cast<std::size_t>(button.entry)];
    state_.focus = TDCField::MemberNo;
    state_.memberNo = scheme.MemberNo;
    state_.memberHint = button.caption;
    // A scheme with an additional number waits for it; the list is read when Enter comes from that
    // field.
    if (!scheme.MemberAddNoTitle.empty()) {
        openAddNo(scheme);
        return;
    }
    Enter(TDCField::MemberNo);
}

void TDCListModel::Enter(TDCField aField)
{
    std::string& text = aField == TDCField::MemberNo ? state_.memberNo : state_.addNo;
    std::int64_t count = 0;
    // An empty result leaves the text as typed; the count is not used here.
    const std::string number = cards_.GetCardNumber(text, count);
    if (!number.empty()) text = number;
    if (aField == TDCField::MemberNo) {
        if (text.size() > kMemberNoLength) text.resize(kMemberNoLength);
    } else if (state_.addNoLength > 0 && static_cast<std::int64_t>(text.size()) > state_.addNoLength) {
        text.resize(static_cast<std::size_t>(state_.addNoLength));
    } else if (text.size() > kAddNoLength) {
        text.resize(kAddNoLength);
    }

    // With a fixed-length additional number open, a wrong length sends focus back to it, whichever
    // field was entered.
    if (state_.addNoEnabled && state_.addNoLength > 0 &&
        static_cast<std::int64_t>(state_.addNo.size()) != state_.addNoLength) {
        state_.focus = TDCField::MemberAddNo;
        state_.selectAll = true;
        state_.footerError = state_.addNoCaption + kMsgDCEnterCorrectly;
        return;
    }
    const std::string& memberNo = state_.memberNo;
    if (memberNo.empty()) return;
    // "3" presses button 3 when it is enabled; anything else of one or two characters only selects
    // the text, and no list is read.
    if (memberNo.size() <= 2) {
        const int n = allDigits(memberNo) ? std::stoi(memberNo) : 0;
        if (n >= 1 && n <= kDCButtonCount && state_.buttons[static_cast<std::size_t>(n - 1)].enabled) {
            PressButton(n);
            return;
        }
        state_.selectAll = true;
        return;
    }
    // Only while no additional number is open: a typed scheme number sets the hint, and opens the
    // additional number when the scheme has one. A scheme without one goes on to the member check
    // below.
    if (!state_.addNoEnabled) {
        const auto scheme = std::find_if(store_.glEtcDCData.begin(), store_.glEtcDCData.end(),
                                         [&](const TEtcDCData& s) { return s.MemberNo == memberNo; });
        if (scheme != store_.glEtcDCData.end()) {
            state_.memberHint = scheme->MemberName;
            if (!scheme->MemberAddNoTitle.empty()) {
                openAddNo(*scheme);
                return;
            }
        }
    }
    // An empty result means the number was not accepted; nothing is read.
    std::string member = cards_.CheckMemberNo(memberNo, true);
    state_.selectAll = true;
    if (member.empty()) return;
    // A master number is read as a group: "1234567891" becomes "1234567800".
    if (!context_.gsMasterMemberNo.empty() && member.starts_with(context_.gsMasterMemberNo) &&
        member.size() >= kMasterKeep)
        member = member.substr(0, kMasterKeep) + "00";
    // state_.addNo is empty when no additional number was opened.
    ReadDCList(member, state_.addNo);
}

bool TDCListModel::ReadDCList(const std::string& aMemberNo, const std::string& aMemberAddNo)
{
    // A list that stayed from an earlier read would be taken for this one.
    clearList();
    // When the server cannot be reached, the list stays empty and the cashier is told.
    if (!data_.ConnectDB(true, false)) {
        dialogs_.ErrBox(kMsgDCListNotRead, true);
        return false;
    }
    bool read = true;
    {
        // The inner block ends the work and the query before any message is shown.
        TDbWork work(data_, TDbWork::Read);
        TDbQuery query(data_);
        query.SetSQL("IBS010-ReadDCList");
        // The four parameters are positional and must match the named statement.
        query.SetParam(0, context_.gsSaleDate);
        query.SetParam(1, aMemberNo);
        query.SetParam(2, aMemberAddNo);
        query.SetParam(3, context_.gsUpjangTypeSki);
        if (!query.Open()) {
            work.Fail(query.Error());
            read = false;
        } else {
            for (; !query.Eof(); query.Next()) {
                TDCListList row;
                row.SaleDate = DateToString(query.AsString(0), '-', true);
                row.SaleTime = query.AsString(1);
                row.UpjangName = query.AsString(2);
                row.PosNo = query.AsString(3);
                row.MenuCode = query.AsString(4);
                row.MenuName = query.AsString(5);
                row.SaleCount = query.AsCurrency(6);
                row.DCRate = query.AsInteger(7);
                row.SaleUnitAmt = query.AsCurrency(8);
                state_.rows.push_back(std::move(row));
            }
        }
    }
    // After a failed read no row is kept, and current stays -1 from clearList.
    if (!read) {
        state_.rows.clear();
        dialogs_.ErrBox(kMsgDCListNotRead, true);
        return false;
    }
    state_.current = state_.rows.empty() ? -1 : 0;
    if (state_.rows.empty()) {
        // The message quotes the number as entered (masked), not aMemberNo, which may be a
        // shortened master number.
        dialogs_.MsgBox("'" + MaskedDCMemberNo(state_.memberNo) + "' 고객은 올해 할인 내역이 없습니다.");
        state_.focus = TDCField::MemberNo;
        state_.selectAll = true;
    } else if (!state_.addNoEnabled) {
        // The photo is read only for a plain member: rows found and no additional number open.
        readPhoto(aMemberNo);
    }
    // Focus returns to the member number when the additional field was left empty.
    if (state_.focus == TDCField::MemberAddNo && state_.addNo.empty()) state_.focus = TDCField::MemberNo;
    return true;
}

void TDCListModel::readPhoto(const std::string& aMemberNo)
{
    // Photos are read only when the first outlet's MemberImgYN is set.
    if (store_.glUpjangData.empty() || !store_.glUpjangData.front().MemberImgYN) return;
    TDbWork work(data_, TDbWork::Read);
    TDbQuery query(data_);
    query.SetSQL("IBI010-GetMemberImg");
    query.SetParam(0, aMemberNo);
    if (!query.Open()) {
        work.Fail(query.Error());
        return;
    }
    // No row, or a null image, leaves the photo empty as clearList left it.
    if (query.RecordCount() == 0 || query.IsNull(0)) return;
    if (auto bytes = PhotoBytes(query.AsString(0))) state_.photo = std::move(*bytes);
}

}  // namespace pos
