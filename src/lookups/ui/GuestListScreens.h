#pragma once
// The guest look-up screens as the payment and sale screens open them:
// each launcher makes its model over the server's rows, shows the screen
// modally and hands back what was chosen.

#include "core/ui/ScreenEnv.h"
#include "lookups/EventLists.h"
#include "lookups/GuestLists.h"

#include <QPointer>
#include <QWidget>

namespace pos {

class DialogService;
class TMasterStore;
struct TTerminalContext;

class TGuestListScreens final : public TGuestListLaunchers, private TBanquetPicker {
public:
    // aRemarks names an ad-hoc group; aParent: the window the screens open
    // over (null: the active one).
    TGuestListScreens(TScreenEnv aEnv, const TTerminalContext& aContext, const TMasterStore& aStore,
                      DialogService& aDialogs, TGuestListSource& aSource, TRemarksLauncher& aRemarks,
                      QWidget* aParent = nullptr);

    bool GetRoomList(std::string& aRoomNo) override;
    bool GetGolfList(std::string& aLockerNo, std::string& aMemberNo, bool aMustCome) override;
    bool GetEventList(TEventChoice& aChoice) override;
    std::optional<TEventChoice> PickGroupContract() override;

private:
    std::optional<TEventList> PickBanquet(int aMode, const std::string& aCond) override;
    QWidget* parent() const;

    TScreenEnv env_;
    const TTerminalContext& context_;
    const TMasterStore& store_;
    DialogService& dialogs_;
    TGuestListSource& source_;
    TRemarksLauncher& remarks_;
    QPointer<QWidget> parent_;
};

}  // namespace pos
