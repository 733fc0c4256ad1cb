#pragma once
// The held-bill screen "대기": 25 tiles in five rows of five, one per held
// bill (number, time of holding, amount, list text, footer), the commands
// "대기 취소" (delete mode) and "대기 전체취소", and the side note. Touching a
// used tile chooses that bill; in delete mode it deletes it after a yes.
// Escape closes without a choice; Delete toggles delete mode and
// Ctrl+Delete deletes every held bill. Everything it decides is
// TWaitListModel's.

#include "core/ui/TfrmInherit.h"
#include "sales/held/WaitList.h"

#include <array>

class QFrame;
class QLabel;

namespace pos {

class TZoPosButton;

class TfrmWait : public TfrmInherit {
    Q_OBJECT
public:
    TfrmWait(const TScreenEnv& aEnv, TWaitListModel& aModel, QWidget* aParent = nullptr);

    // The held bill chosen (1 ...), 0 when none.
    int Chosen() const { return chosen_; }

    struct TTileWidgets {
        QFrame* tile = nullptr;
        QLabel* number = nullptr;
        QLabel* time = nullptr;
        QLabel* amount = nullptr;
        QLabel* list = nullptr;
        QLabel* footer = nullptr;
    };
    QWidget* panWait = nullptr;
    std::array<TTileWidgets, kWaitTiles> tiles{};
    TZoPosButton* btnWaitDelete = nullptr;
    TZoPosButton* btnWaitClear = nullptr;
    QLabel* lblComment = nullptr;

    // A tile (or any of its texts) touched.
    void panBtnClick(int aWaitNo);
    void btnWaitDeleteClick();
    void btnWaitClearClick();

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateButtons();
    void ShowButtons();

    TWaitListModel& model_;
    int chosen_ = 0;
};

// The screen shown until it closes: the chosen held bill, 0 when none.
int ShowWaitList(const TScreenEnv& aEnv, TWaitListModel& aModel, QWidget* aParent);

}  // namespace pos
