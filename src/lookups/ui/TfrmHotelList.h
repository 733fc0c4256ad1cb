#pragma once
// "호텔 투숙객 조회": the search field, the chosen room and the guest list
// over THotelListModel. Enter searches (or accepts with an empty field),
// Up/Down move the list, Esc closes.

#include "core/ui/TfrmGetBox.h"

class QLabel;
class QLineEdit;

namespace pos {

class THotelListModel;
class TModelListFrame;
class TSearchField;

class TfrmHotelList : public TfrmGetBox {
    Q_OBJECT
public:
    TfrmHotelList(const TScreenEnv& aEnv, THotelListModel& aModel, QWidget* aParent = nullptr);

    void ShowModel();

    QLineEdit* edtSearch = nullptr;
    QLabel* lblRoomNo = nullptr;
    TModelListFrame* fraList = nullptr;

private:

    THotelListModel& model_;
    TSearchField* search_ = nullptr;
    bool showing_ = false;
};

// The room chosen on the screen (aRoomNo in: the first search text); false
// when the cashier closed it without one.
bool ShowHotelList(const TScreenEnv& aEnv, THotelListModel& aModel, std::string& aRoomNo, QWidget* aParent);

}  // namespace pos
