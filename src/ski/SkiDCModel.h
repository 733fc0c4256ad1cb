#pragma once
// The ski discount screen ("스포츠 우대할인") without its window: the cashier
// reads a member card, types a member number or touches one of 20 scheme
// buttons a page; Enter works out the member's rates and units (TSkiDCProc)
// and the screen closes with the member as soon as one is shown. A scheme
// may ask for an additional number (an identity number checked for its check
// digit, gender and age, a card number of the scheme's card system, a
// quantity); a master number asks for its rate there. The screen shows
// State() and hands every action to the model.
//
// Focus. Moving into the member number starts a new entry: it empties the
// number and the additional number and forgets the scheme pressed before.

#include "cards/CardRules.h"
#include "ski/SkiDCProc.h"
#include "store/MasterRecords.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pos {

class DialogService;
class TMasterStore;
class TRemarksLauncher;
class TfrmData;
struct TTerminalContext;

inline constexpr int kSkiDCButtonCount = 20;  // 5 columns x 4 rows a page
inline constexpr const char* kSkiDCRateCaption = "할 인 율";
inline constexpr const char* kSkiDCAccountCardCaption = "Account Card 사용";
inline constexpr const char* kMsgSkiDCCardSystem = " 번호체계가 아닙니다.\r이 카드로 정말 할인 하시겠습니까?";

struct TSkiDCButton {
    std::string caption;
    int entry = -1;  // the scheme's row in glEtcDCData
    bool enabled = false;
};

enum class TSkiDCField { MemberNo, MemberAddNo };

struct TSkiDCState {
    std::string memberNo, memberHint;
    std::string addNo;
    bool addNoEnabled = false;
    std::string addNoFlags;        // identity number, quantity, gender (three characters)
    std::int64_t addNoLength = 0;  // the length the additional number must have (0 = any)
    std::string addNoCaption = "부가번호";
    std::string comment;
    std::array<TSkiDCButton, kSkiDCButtonCount> buttons;
    int page = 0;
    bool pageUpEnabled = false, pageDownEnabled = false;
    // The member shown: number, additional number, name, code name.
    std::string rMemberNo, rMemberAddNo, rMemberName, rMemberCodeName;
    TSkiDCField focus = TSkiDCField::MemberNo;
    bool selectAll = false;  // the focused entry's text is to be selected
    enum class TClose { Open, Ok, Cancel } close = TClose::Open;
};

class TSkiDCModel {
public:
    // aKeyInData is the bill's list of member numbers typed by hand (read
    // when the bill is recorded); aRemarks asks the reason for a typed
    // number and for an account card.
    TSkiDCModel(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TfrmData& aData,
                TSkiDCProc& aProc, TRemarksLauncher& aRemarks, TSkiDCRequest aRequest,
                std::vector<std::string>& aKeyInData);

    const TSkiDCState& State() const { return state_; }
    const TSkiDCResult& Result() const { return result_; }
    // The scheme of the last button pressed; none after a refusal.
    const std::optional<TEtcDCData>& Scheme() const { return scheme_; }
    // The last member number was typed rather than read from a card.
    bool KeyIn() const { return keyIn_; }

    void Show();
    void Change(TSkiDCField aField, const std::string& aText);
    void SetFocus(TSkiDCField aField);
    void Enter(TSkiDCField aField);
    void Escape() { state_.close = TSkiDCState::TClose::Cancel; }
    void PressButton(int aButton);  // 1 to 20
    void PageUp();
    void PageDown();

private:
    void readButtons();
    void focusMemberNo();
    void focusAddNo();
    void pressScheme(const TEtcDCData& aScheme, bool aPrompt);
    void openAddNo(const TEtcDCData& aScheme, bool aPrompt);

    // Enter in either entry.
    bool readMemberCard();
    bool remarksForTypedNumber(const std::string& aNumber);
    void readAddNoCard();
    void commonSteps();
    bool addNoValid();
    bool ageAccepted();
    void refuseScheme();
    void enterMemberNumber();
    bool schemeNumber(const std::string& aText) const;
    void masterNumber(const std::string& aMemberNo);
    void callDCProc(const std::string& aMemberNo);
    void showResult();

    TTerminalContext& ctx_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TSkiDCProc& proc_;
    TRemarksLauncher& remarks_;
    TSkiDCRequest request_;
    std::vector<std::string>& keyInData_;
    TCardRules cards_;

    TSkiDCState state_;
    TSkiDCResult result_;
    std::optional<TEtcDCData> scheme_;  // the scheme of the last button pressed
    std::string schemeAddNo_;           // the additional number given to it
    std::string remarksText_;           // the reason for a typed number or an account card
    std::string guestType_;             // of the card read off line
    bool keyIn_ = true;                 // the member number was typed, not read from a card
    bool keyInAddNo_ = true;
};

}  // namespace pos
