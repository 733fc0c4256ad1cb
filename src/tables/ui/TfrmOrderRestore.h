#pragma once
// "주문내역 환원": the table's settled bills in a list (bill, POS, time,
// amount; a bill whose payments a restore cancelled already is marked), the
// bill number typed with the keypad, over TOrderRestoreModel. Touching a
// row or Up/Down puts its number in the edit; Enter restores, Esc closes.

#include "core/ui/TfrmGetBox.h"

class QLabel;
class QLineEdit;

namespace pos {

class TModelListFrame;
class TOrderRestoreModel;

inline constexpr const char* kOrderRestoreCaption = "주문내역 환원";
inline constexpr const char* kMsgRestoreNotice =
    "주문내역 환원을 하면 기존 결제 내역이 모두 자동으로 취소됩니다.\r"
    "취소된 결제 내역은 다시 살릴 수 없으므로 주의하십시오.";

class TfrmOrderRestore : public TfrmGetBox {
    Q_OBJECT
public:
    TfrmOrderRestore(const TScreenEnv& aEnv, TOrderRestoreModel& aModel, QWidget* aParent = nullptr);

    void ShowModel();

    QLabel* lblTableNo = nullptr;
    QLineEdit* edtBillNo = nullptr;
    TModelListFrame* fraList = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void enter();

    TOrderRestoreModel& model_;
    bool showing_ = false;
    int promptShown_ = 0;
};

// OrderRestore(aTableNo): true when a bill was put back on the table. A
// table without bills to restore shows nothing (the cashier is told).
bool ShowOrderRestore(const TScreenEnv& aEnv, TOrderRestoreModel& aModel, QWidget* aParent);

}  // namespace pos
