#pragma once
// "단체 계약 사항": the search field with its own keypad, the contract's
// values, the notice and the banquet's meal schedule over TEventModel.
// Enter searches (or accepts a shown contract), Up/Down move the schedule,
// Esc closes without applying.

#include "core/ui/TfrmInherit.h"

#include <map>
#include <string>

class QLabel;
class QLineEdit;

namespace pos {

class TEventModel;
class TModelListFrame;
class TSearchField;
class TfrmKeyFrame;
struct TEventChoice;

class TfrmEvent : public TfrmInherit {
    Q_OBJECT
public:
    TfrmEvent(const TScreenEnv& aEnv, TEventModel& aModel, QWidget* aParent = nullptr);

    void ShowModel();

    QLineEdit* edtSearch = nullptr;
    TfrmKeyFrame* fraKeyPad = nullptr;
    TModelListFrame* rgrList = nullptr;
    // The value labels by their caption ("연회번호", "연 회 명", ...).
    std::map<std::string, QLabel*> values;

private:
    void buildValues();
    void buildSchedule();

    TEventModel& model_;
    TSearchField* search_ = nullptr;
};

// The contract shown when the screen closed with OK; false when closed
// without.
bool ShowEvent(const TScreenEnv& aEnv, TEventModel& aModel, TEventChoice& aChoice, QWidget* aParent);

}  // namespace pos
