#pragma once
// The ski package screen ("스키 패키지") without its window: the travel
// agency a package is sold under, from 20 buttons a page read from the
// server or a number typed (one with other characters than digits is looked
// up as typed); a second Enter accepts the agency shown.

#include "ski/SkiEntry.h"

#include <array>
#include <string>

namespace pos {

class DialogService;
class TfrmData;
struct TTerminalContext;

inline constexpr int kSkiPackageButtonCount = 20;

struct TSkiPackageButton {
    std::string caption, code;
    bool enabled = false;
};

struct TSkiPackageState {
    std::string memberNo;  // the entry
    std::array<TSkiPackageButton, kSkiPackageButtonCount> buttons;
    int page = 0;
    bool pageUpEnabled = false, pageDownEnabled = false;
    TSkiPackageMember shown;  // the agency shown (number, name, code name; code and guest type kept with it)
    enum class TClose { Open, Ok, Cancel } close = TClose::Open;
};

class TSkiPackageModel {
public:
    TSkiPackageModel(TTerminalContext& aContext, DialogService& aDialogs, TfrmData& aData)
        : ctx_(aContext), dialogs_(aDialogs), data_(aData)
    {
    }

    const TSkiPackageState& State() const { return state_; }

    void Show() { readButtons(); }
    void Change(const std::string& aText) { state_.memberNo = aText; }
    void Enter();
    void Escape() { state_.close = TSkiPackageState::TClose::Cancel; }
    void PressButton(int aButton);  // 1 to 20: its code into the entry, then Enter
    void PageUp();
    void PageDown();

private:
    void readButtons();
    void readMemberData();

    TTerminalContext& ctx_;
    DialogService& dialogs_;
    TfrmData& data_;
    TSkiPackageState state_;
};

}  // namespace pos
