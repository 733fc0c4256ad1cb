#pragma once
// "단체 계약 목록": the contracts a search matched (banquet mode) or the
// tour, bus and partner-group contracts of today (group mode, with their
// buttons) over TEventListModel. Up/Down move, Enter takes the current
// line, Esc closes without one.

#include "core/ui/TfrmInherit.h"
#include "lookups/EventLists.h"

#include <optional>

namespace pos {

class TModelListFrame;
class TZoPosButton;

class TfrmEventList : public TfrmInherit {
    Q_OBJECT
public:
    TfrmEventList(const TScreenEnv& aEnv, TEventListModel& aModel, QWidget* aParent = nullptr);

    void ShowModel();
    const std::optional<TEventList>& Chosen() const { return chosen_; }

    TModelListFrame* fraList = nullptr;
    TZoPosButton* btnEnter = nullptr;
    TZoPosButton* btnTour = nullptr;
    TZoPosButton* btnBus = nullptr;
    TZoPosButton* btnEtcGroup = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void enter();

    TEventListModel& model_;
    std::optional<TEventList> chosen_;
    bool showing_ = false;
};

// Searches at once and shows the list until it closes: the picked line, or
// nothing.
std::optional<TEventList> ShowEventList(const TScreenEnv& aEnv, TEventListModel& aModel, QWidget* aParent);

}  // namespace pos
