/*
 * Implements the look-up launchers over Qt. Each call builds the model for its screen from the
 * server source, the terminal context and the master store, then shows the screen modally over
 * parent(). The choice is copied into the caller's arguments only when the screen closed with OK.
 * The class also serves as the banquet picker that the event model is given.
 */
#include "lookups/ui/GuestListScreens.h"

#include "core/TerminalContext.h"
#include "lookups/GolfList.h"
#include "lookups/HotelList.h"
#include "lookups/ui/TfrmEvent.h"
#include "lookups/ui/TfrmEventList.h"
#include "lookups/ui/TfrmGolfList.h"
#include "lookups/ui/TfrmHotelList.h"
#include "store/MasterStore.h"

#include <QApplication>

namespace pos {

TGuestListScreens::TGuestListScreens(TScreenEnv aEnv, const TTerminalContext& aContext, const TMasterStore& aStore,
                                     DialogService& aDialogs, TGuestListSource& aSource, TRemarksLauncher& aRemarks,
                                     QWidget* aParent)
    : env_(std::move(aEnv)), context_(aContext), store_(aStore), dialogs_(aDialogs), source_(aSource),
      remarks_(aRemarks), parent_(aParent)
{
}

QWidget* TGuestListScreens::parent() const
{
    // A QPointer becomes null when its widget is destroyed, so a vanished parent falls back to the
    // active window.
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

bool TGuestListScreens::GetRoomList(std::string& aRoomNo)
{
    THotelListModel model(source_, dialogs_, aRoomNo);
    return ShowHotelList(env_, model, aRoomNo, parent());
}

bool TGuestListScreens::GetGolfList(std::string& aLockerNo, std::string& aMemberNo, bool aMustCome)
{
    TGolfListModel model(source_, dialogs_, context_.gsSaleDate, {aLockerNo, aMemberNo}, aMustCome);
    TGolfChoice choice;
    // On cancel, the locker and member number are left as they were passed in.
    if (!ShowGolfList(env_, model, choice, parent())) return false;
    aLockerNo = choice.LockerNo;
    aMemberNo = choice.MemberNo;
    return true;
}

bool TGuestListScreens::GetEventList(TEventChoice& aChoice)
{
    std::vector<std::string> ownOutlets;
    for (const TUpjangData& outlet : store_.glUpjangData) ownOutlets.push_back(outlet.UpjangName);
    TEventModel model(source_, dialogs_, context_, *this, aChoice, std::move(ownOutlets));
    if (!ShowEvent(env_, model, aChoice, parent())) return false;
    // The first outlet's type is used to name an ad-hoc group; with no outlets, an empty type is
    // passed.
    const std::string upjangType = store_.glUpjangData.empty() ? std::string() : store_.glUpjangData.front().UpjangType;
    NameAdHocGroup(context_, upjangType, remarks_, aChoice);
    return true;
}

std::optional<TEventChoice> TGuestListScreens::PickGroupContract()
{
    TEventListModel model(source_, dialogs_, context_, false, 3, {});
    const std::optional<TEventList> picked = ShowEventList(env_, model, parent());
    if (!picked) return std::nullopt;
    // The picked contract carries no member number.
    return TEventChoice{picked->EventNo, picked->EventName, {}, picked->MemberCode, picked->MemberCodeName,
                        picked->GuestType};
}

std::optional<TEventList> TGuestListScreens::PickBanquet(int aMode, const std::string& aCond)
{
    TEventListModel model(source_, dialogs_, context_, true, aMode, aCond);
    // This screen opens over the active window rather than over parent().
    return ShowEventList(env_, model, QApplication::activeWindow());
}

}  // namespace pos
