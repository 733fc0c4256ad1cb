#pragma once
// "스키학교 고객등록": the pupil's fields, the lesson history and the day's
// lesson counts of ski or board over TSkiSchoolModel; "우편번호" (TfrmZipCode)
// picks one of several post codes. Up/Down move between the fields; Enter
// looks the member up, completes the address, loads the history or, in the
// address detail, confirms. The grids never keep the focus.

#include "core/ui/TfrmInherit.h"

#include "lookups/SkiSchool.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pos {

class DialogService;
class TZoPosButton;

inline constexpr const char* kSkiSchoolCaption = "스키학교 고객등록";
inline constexpr const char* kZipCodeCaption = "우편번호";
inline constexpr const char* kMsgAddressHint = "주소 중 '동' 이름을 입력하십시오.";
inline constexpr const char* kMsgChooseAddress = "원하는 주소를 선택하십시오.";

class TfrmZipCode : public TfrmInherit {
    Q_OBJECT
public:
    TfrmZipCode(const TScreenEnv& aEnv, const TTextRows& aRows, QWidget* aParent = nullptr);
    // The row taken (Enter or a double click), -1 when none.
    int Chosen() const { return chosen_; }

    QTableWidget* rgrList = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    int chosen_ = -1;
};

class TfrmSkiSchool : public TfrmInherit {
    Q_OBJECT
public:
    TfrmSkiSchool(const TScreenEnv& aEnv, TSkiSchoolModel& aModel, DialogService& aDialogs,
                  QWidget* aParent = nullptr);

    void ShowModel();

    QLabel* lblDate = nullptr;
    QLineEdit* edtMemberNo = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtIDNo = nullptr;
    QComboBox* cbbGender = nullptr;
    QLineEdit* edtAge = nullptr;
    QLineEdit* edtPhoneNo = nullptr;
    QLineEdit* edtMobileNo = nullptr;
    QLineEdit* mmoAddr1 = nullptr;
    QLineEdit* mmoAddr2 = nullptr;
    QTableWidget* rgrHistory = nullptr;
    TZoPosButton* btnUp = nullptr;
    TZoPosButton* btnDown = nullptr;
    QLabel* lblLect = nullptr;
    TZoPosButton* btnLect = nullptr;
    QTableWidget* rgrLect = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void readFields();
    void enter(QLineEdit* aField);
    bool getZipCode();
    void moveFocus(QWidget* aFrom, int aStep);
    void showHistory();
    void showCounts();

    TSkiSchoolModel& model_;
    DialogService& dialogs_;
    std::vector<QWidget*> order_;
};

// Shows the registration modally; true when a pupil was confirmed (the
// terminal context then holds the pupil).
bool ShowSkiSchool(const TScreenEnv& aEnv, TSkiSchoolModel& aModel, DialogService& aDialogs,
                   QWidget* aParent = nullptr);

}  // namespace pos
