#pragma once
// The ski package screen ("스키 패키지", 800 x 600): the package member's
// number, the agency shown (number, travel agency name, preference type)
// 20 agency buttons in 5 columns and 4 rows with their page buttons, and
// the key pad. TSkiPackageModel holds the rules.

#include "core/ui/TfrmInherit.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace pos {

class TModelActions;
class TSkiPackageModel;
class TfrmKeyFrame;
class TZoPosButton;

class TfrmSkiPackage : public TfrmInherit {
    Q_OBJECT
public:
    TfrmSkiPackage(const TScreenEnv& aEnv, TSkiPackageModel& aModel, QWidget* aParent = nullptr);
    ~TfrmSkiPackage() override;

    void ShowModel();

    QLineEdit* edtMemberNo = nullptr;
    QLabel* lblRMemberNo = nullptr;
    QLabel* lblRMemberName = nullptr;
    QLabel* lblRMemberCodeName = nullptr;
    std::array<TZoPosButton*, 20> btnDC{};
    TZoPosButton* btnDCUp = nullptr;
    TZoPosButton* btnDCDown = nullptr;
    TfrmKeyFrame* fraKeyPad = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void act(const std::function<void()>& aAction);

    TSkiPackageModel& model_;
    std::unique_ptr<TModelActions> actions_;
    bool shown_ = false;
};

}  // namespace pos
