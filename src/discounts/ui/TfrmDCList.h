#pragma once
// "우대할인 적용 내역": the discounted sale lines of a member or a partner
// scheme this year, read only. The member number (a card, typed, or a
// button number 1 to 18), the additional number a scheme asks for, the 18
// scheme buttons with their page buttons, the list and the member's photo.
// TDCListModel (discounts/dc) holds the rules.

#include "core/ui/TfrmInherit.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;

namespace pos {

class DialogService;
class TDCListModel;
class TModelActions;
class TfrmData;
class TMasterStore;
class TZoPosButton;
class TfrmDCListFrame;
struct TTerminalContext;

class TfrmDCList : public TfrmInherit {
    Q_OBJECT
public:
    TfrmDCList(const TScreenEnv& aEnv, TDCListModel& aModel, QWidget* aParent = nullptr);
    ~TfrmDCList() override;

    void ShowModel();

    QLineEdit* edtMemberNo = nullptr;
    QLineEdit* edtMemberAddNo = nullptr;
    QLabel* lblMemberNo = nullptr;
    QLabel* lblMemberAddNo = nullptr;
    TfrmDCListFrame* fraList = nullptr;
    std::array<TZoPosButton*, 18> btnDC{};
    TZoPosButton* btnDCUp = nullptr;
    TZoPosButton* btnDCDown = nullptr;
    QWidget* panPicture = nullptr;
    QLabel* imgPicture = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateButtons();
    void act(const std::function<void()>& aAction);
    void showPhoto();

    TDCListModel& model_;
    std::unique_ptr<TModelActions> actions_;
    std::string shownPhoto_;
    bool shown_ = false;
};

// Opens the list modally over aParent.
void ShowDCList(const TScreenEnv& aEnv, const TTerminalContext& aContext, const TMasterStore& aStore,
                DialogService& aDialogs, TfrmData& aData, QWidget* aParent);

}  // namespace pos
