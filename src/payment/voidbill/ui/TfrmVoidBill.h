#pragma once
// The void bill screen "VOID": the bill number field, the voidable lines of
// the bill it names, "삭제(VOID안함)" and "단가조정". Enter loads the bill,
// and on a loaded list hands its lines to the void; Esc closes without a
// void. A thin screen over TVoidBillModel.

#include "core/ui/TfrmGetBox.h"
#include "payment/voidbill/VoidBillModel.h"

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace pos {

class TModelActions;
class TZoPosButton;
class TfrmVoidBillFrame;

class TfrmVoidBill : public TfrmGetBox {
    Q_OBJECT
public:
    TfrmVoidBill(const TScreenEnv& aEnv, TVoidBillModel& aModel, QWidget* aParent = nullptr);
    ~TfrmVoidBill() override;

    // Shows what the model holds: the list, its current line, the buttons.
    void ShowModel();

    QLineEdit* edtBillNo = nullptr;
    QLabel* lblComment = nullptr;
    TfrmVoidBillFrame* fraList = nullptr;
    TZoPosButton* btnDelete = nullptr;
    TZoPosButton* btnAmtModify = nullptr;

    static constexpr int kWidth = 668;
    static constexpr int kHeight = 560;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void act(const std::function<void()>& aAction);

    TVoidBillModel& model_;
    std::unique_ptr<TModelActions> actions_;
    bool accepted_ = false;
};

// The open-price screen of the sales area asking the void price.
class TScreenVoidPriceEntry final : public TVoidPriceEntry {
public:
    explicit TScreenVoidPriceEntry(const TScreenEnv& aEnv) : env_(aEnv) {}
    Currency GetOpenCodePrice(const std::string& aMenuName, const std::string& aTaxCalcuCode, Currency aPrice,
                              std::int64_t& aCorrectAmt, const std::string& aComment) override;

private:
    TScreenEnv env_;
};

// The void bill screen shown until it closes: the bill and lines to void,
// or nullopt when the cashier left it.
std::optional<TVoidChoice> ShowVoidBill(const TScreenEnv& aEnv, TVoidBillModel& aModel, QWidget* aParent);

}  // namespace pos
