/*
 * Supplies the parts the look-up screens share. TModelListFrame refills a list frame from a
 * model's rows and reports the cashier's row changes as rowChosen, staying quiet while it fills
 * itself. TSearchField ties a line edit to a TSearchListModel: it sends typed text, Enter and
 * Up/Down to the model and calls the screen's show callback after each. The Make functions build
 * captions, value boxes and search edits owned by their parent widget.
 */
#include "lookups/ui/ListParts.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosLabel.h"
#include "core/ui/TfrmInherit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace pos {

TModelListFrame::TModelListFrame(QWidget* aParent) : TfrmListFrame(aParent)
{
    connect(this, &TfrmListFrame::changed, this, [this] {
        // filling_ keeps the moves that Fill makes from being reported as the cashier's choice.
        if (!filling_ && CurrentRecord() >= 0) emit rowChosen(CurrentRecord());
    });
}

void TModelListFrame::Fill(const std::vector<std::vector<Variant>>& aRows, int aCurrent)
{
    filling_ = true;
    ClearList(false);
    for (const auto& row : aRows) AddList(row, false);
    FirstList(false);
    // Steps down aCurrent times from the first row, so 2 means two DownList calls; -1 leaves the
    // first row current.
    for (int i = 0; i < aCurrent; ++i) DownList(false);
    ShowList();
    filling_ = false;
}

void TModelListFrame::SetMarked(std::function<bool(int)> aMarked, TColor aText, TColor aBack)
{
    marked_ = std::move(aMarked);
    markText_ = aText;
    markBack_ = aBack;
}

void TModelListFrame::StyleRow(int aIndex, TZoPosLabel& aRow) const
{
    elideLongTexts(aRow);
    if (!marked_) return;
    const bool marked = marked_(aIndex);
    // Unmarked rows are set to black on white as well, so a row's colours depend only on aMarked.
    for (TZoPosLabelItem& item : aRow.Items()) item.color = marked ? markText_ : clBlack;
    ZoSetBackColor(&aRow, marked ? markBack_ : clWhite);
    aRow.setAutoFillBackground(true);
}

TSearchField::TSearchField(TfrmInherit& aScreen, QLineEdit& aEdit, TSearchListModel& aModel,
                           std::function<void()> aShow)
    : QObject(&aScreen), screen_(aScreen), edit_(aEdit), model_(aModel), show_(std::move(aShow))
{
    edit_.setText(QString::fromStdString(model_.Text()));
    edit_.setProperty(TfrmInherit::kOwnArrowKeys, true);
    edit_.installEventFilter(this);
    // textEdited fires only for the cashier's edits, not for setText, so Show does not feed back
    // into the model.
    connect(&edit_, &QLineEdit::textEdited, this, [this](const QString& aText) {
        model_.TextChanged(aText.toStdString());
        show_();
    });
    connect(&edit_, &QLineEdit::returnPressed, this, &TSearchField::enter);
}

void TSearchField::Show()
{
    // The text is replaced only when it differs, so the cashier's typing keeps its cursor
    // position.
    if (edit_.text().toStdString() != model_.Text()) edit_.setText(QString::fromStdString(model_.Text()));
    const TListMessage& m = model_.Message();
    if (!m.text.empty()) screen_.ShowMsg(m.text, m.error, m.seconds);
    if (model_.SelectText()) edit_.selectAll();
    edit_.setFocus(Qt::OtherFocusReason);
}

void TSearchField::enter()
{
    // The field's text goes to the model first; when it is unchanged, TextChanged keeps the list,
    // so Enter acts on that list.
    model_.TextChanged(edit_.text().toStdString());
    if (model_.Enter()) {
        screen_.accept();
        return;
    }
    show_();
}

bool TSearchField::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == &edit_ && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? model_.Up() : model_.Down();
            show_();
            // The arrow keys are consumed so the line edit does not handle them itself; other keys
            // pass on.
            return true;
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}

// A name longer than its column ends in "…" where the cell ends, so that the
// cashier sees it goes on rather than a name cut off in mid-word.
void TModelListFrame::elideLongTexts(TZoPosLabel& aRow)
{
    const QFontMetrics metrics(aRow.CellFont());
    for (int i = 0; i < static_cast<int>(aRow.Items().size()); ++i) {
        const QString text = aRow.Items()[static_cast<std::size_t>(i)].text;
        const QString shown = metrics.elidedText(text, Qt::ElideRight, aRow.CellRect(i).width());
        // Only cells whose text does not fit are rewritten.
        if (shown != text) aRow.SetText(i, shown);
    }
}

QLabel* MakeCaption(QWidget* aParent, const char* aText, const QRect& aRect)
{
    auto* label = new QLabel(QString::fromUtf8(aText), aParent);
    label->setGeometry(aRect);
    label->setFont(ZoFont(11, true));
    ZoSetTextColor(label, 0x633600);
    return label;
}

QLabel* MakeValue(QWidget* aParent, const QRect& aRect)
{
    auto* label = new QLabel(aParent);
    label->setGeometry(aRect);
    label->setFont(ZoFont(11, true));
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    ZoSetBackColor(label, clWhite);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

QLineEdit* MakeSearchEdit(QWidget* aParent, const QRect& aRect, int aMaxLength)
{
    auto* edit = new QLineEdit(aParent);
    edit->setGeometry(aRect);
    edit->setFont(ZoFont(13, true));
    edit->setMaxLength(aMaxLength);
    return edit;
}

}  // namespace pos
