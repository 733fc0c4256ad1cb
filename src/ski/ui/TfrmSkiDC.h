#pragma once
// The ski discount screen ("스포츠 우대할인", 800 x 600): the member number
// and the additional number, the prompt line, the member shown (number,
// additional number, name, preference type), 20 scheme buttons in 5
// columns and 4 rows with their page buttons, and the key pad. TSkiDCModel holds the rules;
// the screen shows its state and hands it what the cashier does.

#include "core/ui/TfrmInherit.h"
#include "ski/SkiDiscount.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace pos {

class TModelActions;
class TSkiDCModel;
class TfrmKeyFrame;
class TZoPosButton;

class TfrmSkiDC : public TfrmInherit {
    Q_OBJECT
public:
    TfrmSkiDC(const TScreenEnv& aEnv, TSkiDCModel& aModel, QWidget* aParent = nullptr);
    ~TfrmSkiDC() override;

    void ShowModel();

    QLineEdit* edtMemberNo = nullptr;
    QLineEdit* edtMemberAddNo = nullptr;
    QLabel* lblMemberNo = nullptr;
    QLabel* lblMemberAddNo = nullptr;
    QLabel* lblComment = nullptr;
    QLabel* lblRMemberNo = nullptr;
    QLabel* lblRMemberAddNo = nullptr;
    QLabel* lblRMemberName = nullptr;
    QLabel* lblRMemberCodeName = nullptr;
    std::array<TZoPosButton*, 20> btnDC{};
    TZoPosButton* btnDCUp = nullptr;
    TZoPosButton* btnDCDown = nullptr;
    TfrmKeyFrame* fraKeyPad = nullptr;

public slots:
    void reject() override;  // Esc and the close button

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void act(const std::function<void()>& aAction);

    TSkiDCModel& model_;
    std::unique_ptr<TModelActions> actions_;
    bool shown_ = false;
};

}  // namespace pos
