#pragma once
// "테이블 분리": the source table's lines (left) and what goes to the target
// (right), the quantity to move with the keypad, "▶" and "◀" between the
// lists, over TOrderSplitModel. Enter splits, Up/Down move the source
// list, Esc closes leaving both tables as they were.

#include "core/ui/TfrmGetBox.h"

class QLabel;
class QLineEdit;

namespace pos {

class TModelListFrame;
class TOrderSplitModel;
class TZoPosButton;

inline constexpr const char* kOrderSplitCaption = "테이블 분리";
inline constexpr const char* kMsgSplitNotice =
    "테이블을 분리하면 기존에 등록했던 우대할인이 모두 초기화됩니다.\r"
    "할인건이 있으면 양쪽 테이블에 각각 우대할인을 새로 등록하십시오.";

class TfrmOrderSplit : public TfrmGetBox {
    Q_OBJECT
public:
    TfrmOrderSplit(const TScreenEnv& aEnv, TOrderSplitModel& aModel, QWidget* aParent = nullptr);

    void ShowModel();

    QLabel* lblTableNo1 = nullptr;
    QLabel* lblTableNo2 = nullptr;
    TModelListFrame* fraList1 = nullptr;
    TModelListFrame* fraList2 = nullptr;
    QLineEdit* edtSaleCount = nullptr;
    TZoPosButton* btnForward = nullptr;
    TZoPosButton* btnBackward = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void enter();

    TOrderSplitModel& model_;
    bool showing_ = false;
};

// OrderSplit(aTableNo1, aTableNo2): true when the tables were split. A
// source whose lines cannot be read shows nothing.
bool ShowOrderSplit(const TScreenEnv& aEnv, TOrderSplitModel& aModel, QWidget* aParent);

}  // namespace pos
