#pragma once
// "Golf 내장객": the locker field (locker, tee-off hour), the chosen locker,
// the fifteen initial-letter buttons and the player list over
// TGolfListModel. Enter searches (or accepts with an empty field), Up/Down
// move the list, Esc closes.

#include "core/ui/TfrmGetBox.h"

#include <array>

class QLabel;
class QLineEdit;

namespace pos {

class TGolfListModel;
class TModelListFrame;
class TSearchField;
class TZoPosButton;
struct TGolfChoice;

class TfrmGolfList : public TfrmGetBox {
    Q_OBJECT
public:
    TfrmGolfList(const TScreenEnv& aEnv, TGolfListModel& aModel, QWidget* aParent = nullptr);

    void ShowModel();

    QLineEdit* edtLockerNo = nullptr;
    QLabel* lblLockerNo = nullptr;
    std::array<TZoPosButton*, 15> btnInitials{};
    TModelListFrame* fraList = nullptr;

private:

    TGolfListModel& model_;
    TSearchField* search_ = nullptr;
    bool showing_ = false;
};

// The locker and member chosen on the screen; false when closed without.
bool ShowGolfList(const TScreenEnv& aEnv, TGolfListModel& aModel, TGolfChoice& aChoice, QWidget* aParent);

}  // namespace pos
