#pragma once
// What the guest look-up screens share: a list frame that shows a model's
// rows with the model's current row, captions and value boxes.

#include "core/ui/TfrmListFrame.h"  // (Qt first: moc reads the includes in order)
#include "lookups/GuestLists.h"

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;

namespace pos {

class TfrmInherit;

class TModelListFrame final : public TfrmListFrame {
    Q_OBJECT
public:
    explicit TModelListFrame(QWidget* aParent = nullptr);

    // The model's rows, aCurrent (-1: none) in view.
    void Fill(const std::vector<std::vector<Variant>>& aRows, int aCurrent);
    // Rows for which aMarked is true get their own colours (aText on aBack).
    void SetMarked(std::function<bool(int)> aMarked, TColor aText, TColor aBack);

signals:
    // The cashier touched a row or paged to it.
    void rowChosen(int aIndex);

protected:
    void StyleRow(int aIndex, TZoPosLabel& aRow) const override;

private:
    static void elideLongTexts(TZoPosLabel& aRow);

    bool filling_ = false;
    std::function<bool(int)> marked_;
    TColor markText_ = 0, markBack_ = 0;
};

// The search field of a look-up screen over its model: what the cashier
// types goes to the model, Enter searches (or closes the screen with OK)
// and Up/Down move the model's current row; after each, aShow shows the
// model again and calls Show.
class TSearchField final : public QObject {
    Q_OBJECT
public:
    TSearchField(TfrmInherit& aScreen, QLineEdit& aEdit, TSearchListModel& aModel, std::function<void()> aShow);

    // The model's text and footer message; its selection and the focus in
    // the field.
    void Show();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void enter();

    TfrmInherit& screen_;
    QLineEdit& edit_;
    TSearchListModel& model_;
    std::function<void()> show_;
};

// The key column of the look-up lists: blue, cyan when selected; rows
// selected in dark blue.
inline constexpr TColor kKeyColor = 0xFF0000;
inline constexpr TColor kKeySelected = 0xFFFF00;
inline constexpr TColor kRowSelected = 0xA60000;

QLabel* MakeCaption(QWidget* aParent, const char* aText, const QRect& aRect);
// A framed white box for a value.
QLabel* MakeValue(QWidget* aParent, const QRect& aRect);
QLineEdit* MakeSearchEdit(QWidget* aParent, const QRect& aRect, int aMaxLength);

}  // namespace pos
