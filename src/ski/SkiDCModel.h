#pragma once
// The ski discount screen ("스포츠 우대할인") without its window: the cashier
// types a member number or touches one of 20 scheme buttons a page; Enter
// works out the member's rates and units (TSkiDCProc) and the screen closes
// with the member as soon as one is shown. A master number asks for its
// rate in the additional number. The screen shows State() and hands every
// action to the model.

#include "ski/SkiDCProc.h"

#include <array>
#include <string>

namespace pos {

class DialogService;
class TMasterStore;
struct TEtcDCData;
struct TTerminalContext;

inline constexpr int kSkiDCButtonCount = 20;  // 5 columns x 4 rows a page
inline constexpr const char* kSkiDCRateCaption = "할 인 율";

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
    std::string addNoCaption = "부가번호";
    std::string comment;
    std::array<TSkiDCButton, kSkiDCButtonCount> buttons;
    int page = 0;
    bool pageUpEnabled = false, pageDownEnabled = false;
    // The member shown: number, additional number, name, code name.
    std::string rMemberNo, rMemberAddNo, rMemberName, rMemberCodeName;
    TSkiDCField focus = TSkiDCField::MemberNo;
    enum class TClose { Open, Ok, Cancel } close = TClose::Open;
};

class TSkiDCModel {
public:
    TSkiDCModel(TTerminalContext& aContext, TMasterStore& aStore, DialogService& aDialogs, TSkiDCProc& aProc,
                TSkiDCRequest aRequest)
        : ctx_(aContext), store_(aStore), dialogs_(aDialogs), proc_(aProc), request_(std::move(aRequest))
    {
    }

    const TSkiDCState& State() const { return state_; }
    const TSkiDCResult& Result() const { return result_; }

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
    void enterMemberNo();
    void enterAddNo();
    void masterNumber(const std::string& aMemberNo);
    void callDCProc(const std::string& aMemberNo);
    void showResult();
    void clearScheme();

    TTerminalContext& ctx_;
    TMasterStore& store_;
    DialogService& dialogs_;
    TSkiDCProc& proc_;
    TSkiDCRequest request_;
    TSkiDCState state_;
    TSkiDCResult result_;
    const TEtcDCData* scheme_ = nullptr;  // the scheme of the last button pressed
    bool master_ = false;                 // the additional number is a master number's rate
    std::string masterNo_;
};

}  // namespace pos
