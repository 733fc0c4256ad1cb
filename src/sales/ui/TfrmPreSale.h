#pragma once
// "예약판매 날짜": the days a pre-sale is sold for, chosen among today and
// the next four on five date buttons; the chosen range is shown as
// "시작일자" and "종료일자" and its days are held down. Enter confirms (a
// range of all five days is refused), Escape cancels. The range's rules are
// TPreSaleRange (PreSale.h).

// Qt's headers come first: moc reads the standard headers after them
// without tripping over the library's C++20 parts.
#include "core/ui/TfrmInherit.h"

#include "sales/PreSale.h"

#include <array>

class QLabel;

namespace pos {

class DialogService;
class TZoPosButton;

class TfrmPreSale : public TfrmInherit {
    Q_OBJECT
public:
    TfrmPreSale(const TScreenEnv& aEnv, DialogService& aDialogs, const std::string& aToday,
                QWidget* aParent = nullptr);

    const TPreSaleRange& Range() const { return range_; }

    void PressDate(int aIndex);
    void Confirm();

    std::array<TZoPosButton*, TPreSaleRange::kDays> btnDate{};
    QLabel* lblDateFrom = nullptr;
    QLabel* lblDateTo = nullptr;
    TZoPosButton* btnConfirm = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void showRange();

    DialogService& dialogs_;
    TPreSaleRange range_;
};

}  // namespace pos
