#pragma once
// "객수": the bill's Korean and foreign guest counts typed on the keypad.
// Enter in the first count moves to the second, Enter there confirms,
// Escape closes. The rules (a count that must be given, the sign of a
// return bill) are GuestCount.h.

// Qt's headers come first: moc reads the standard headers after them
// without tripping over the library's C++20 parts.
#include "core/ui/TfrmGetBox.h"

#include "sales/GuestCount.h"

class QLineEdit;

namespace pos {

class DialogService;

class TfrmGuestCount : public TfrmGetBox {
    Q_OBJECT
public:
    // The edits start with aCounts; aSaleGubun is the bill kind the counts
    // are signed for.
    TfrmGuestCount(const TScreenEnv& aEnv, DialogService& aDialogs, TGuestCounts aCounts, bool aMustInput,
                   int aSaleGubun, QWidget* aParent = nullptr);

    // The counts typed, signed for the bill.
    TGuestCounts Counts() const;

    // Enter in the second count: confirms (when the counts may be left).
    void Confirm();
    // Escape or the close button (refused while a count is required).
    void done(int aResult) override;

    QLineEdit* edtKoreanCount = nullptr;
    QLineEdit* edtForeignCount = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TGuestCounts typed() const;

    DialogService& dialogs_;
    bool mustInput_;
    int saleGubun_;
};

// The launcher: true when the counts were taken into aCounts (closed with
// OK, or a count was required).
bool GetGuestCount(const TScreenEnv& aEnv, DialogService& aDialogs, TGuestCounts& aCounts, bool aMustInput,
                   int aSaleGubun, QWidget* aParent = nullptr);

}  // namespace pos
