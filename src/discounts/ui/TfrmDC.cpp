/*
 * Draws the discount screen from a TDCModel and turns each cashier input into a model call: the
 * member and additional number edits, the scheme buttons, the list's page buttons and row touches,
 * the delete commands, Escape, and the keys Delete, Up and Down. Every input goes through act,
 * which hands the call to TModelActions. That runs it and then calls ShowModel, which copies the
 * model's state into the widgets and places the focus the model asks for. TfrmDCFrame keeps only
 * the first shown row and reads everything else from the model, so the model has to outlive the
 * screen, as ShowDC arranges.
 */
#include "discounts/ui/TfrmDC.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"
#include "controls/ZoPosLabel.h"
#include "controls/ZoRoundRect.h"
#include "core/ui/ModelActions.h"
#include "core/ui/TfrmListFrame.h"
#include "discounts/dc/DCModel.h"

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>

#include <algorithm>

namespace pos {

namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kFuchsia = 0xFF00FF;
constexpr TColor kRowSelected = 0x6B2408;
constexpr TColor kLabelText = 0x633600;
// Shown in the photo place when the model has no photo or its bytes do not decode.
constexpr const char* kNoPicture = "화상자료 없음";

// Column titles and widths of the list, in TDCColumn order.
struct TColumnLook {
    const char* title;
    int width;
    Qt::Alignment alignment;
};
// The entries must keep TDCColumn's count and order, because CellText and StyleRow cast the list
// item index straight to TDCColumn.
constexpr TColumnLook kColumns[] = {
    {"우대번호", 66, Qt::AlignLeft},  {"성명", 56, Qt::AlignLeft},    {"회원구분", 70, Qt::AlignLeft},
    {"영업장", 99, Qt::AlignLeft},    {"할인", 25, Qt::AlignHCenter}, {"일회", 40, Qt::AlignRight},
    {"일", 40, Qt::AlignRight},       {"년", 40, Qt::AlignRight},     {"처리결과", 70, Qt::AlignLeft},
};

// Layout: entries on top, the list below them with the photo beside it, the
// buttons at the bottom.
constexpr int kLeft = 12;
constexpr int kTop = 72;
// The entry box runs from kTop - 6 to kListTop - 10 (66 to 142), which leaves room for the comment
// line under the two edits.
constexpr int kListTop = 152;
constexpr int kListWidth = 592;
constexpr int kListHeight = 234;
// Three button rows of 44 with gaps of 4 span 140 pixels, from 396 to 536.
constexpr int kButtonsTop = 396;
constexpr int kButtonWidth = 62;
constexpr int kButtonHeight = 44;
constexpr int kButtonGap = 4;

// Only the caption is set; every other option keeps its default.
TInheritOptions dcOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("우대할인");
    return o;
}

// Any colour other than Red falls back to black for a cell's normal text.
TColor colorOf(TDCCellColor aColor) { return aColor == TDCCellColor::Red ? kRed : clBlack; }

}  // namespace

// The list of accepted discounts, read from the model's rows.
class TfrmDCFrame final : public TfrmListFrame {
public:
    TfrmDCFrame(const TDCModel& aModel, QWidget* aParent) : TfrmListFrame(aParent), model_(aModel) {}

    // The row count comes from the model each time, so the frame never holds a stale copy.
    int GetCount() const override { return static_cast<int>(model_.State().rows.size()); }

    // Shows the model's rows with its selected one in view.
    void Redraw()
    {
        const int count = GetCount();
        // ListCount is the number of visible rows. Holding it to at least 1 keeps the page
        // arithmetic from working with zero rows.
        const int rows = std::max(1, ListCount());
        const int current = model_.State().selected;
        // Scrolls back when the selection is above the page, and forward just far enough when it
        // is below. Example: 8 visible rows, first_ 0, selected 10: first_ becomes 10 - 8 + 1 = 3.
        if (current >= 0 && current < first_) first_ = current;
        if (current >= first_ + rows) first_ = current - rows + 1;
        // Keeps the last page full. With 20 rows and 8 visible, first_ stays within 0 to 12; with
        // fewer rows than the page holds, it is 0.
        first_ = std::clamp(first_, 0, std::max(0, count - rows));
        // The second argument is the selection's place on the page, or -1 when the model has
        // nothing selected.
        ShowPage(first_, current < 0 ? -1 : current - first_);
    }
    // Lets a touched row label be turned back into a model row index.
    int First() const { return first_; }

protected:
    QString CellText(int aItem, int aIndex) const override
    {
        // aItem is the column and aIndex the model row.
        return QString::fromStdString(DCCellText(row(aIndex), static_cast<TDCColumn>(aItem)));
    }
    // Each showing colours every row afresh from its record.
    void StyleRow(int aIndex, TZoPosLabel& aRow) const override
    {
        auto& items = aRow.Items();
        // Cells beyond TDCColumn::Count, if the row has any, keep whatever colours they had.
        for (std::size_t i = 0; i < items.size() && i < static_cast<std::size_t>(TDCColumn::Count); ++i) {
            const TDCCellColors colors = DCCellColors(row(aIndex), static_cast<TDCColumn>(i));
            items[i].color = colorOf(colors.normal);
            // A fuchsia flag wins when the row is selected. Otherwise red stays red, and black
            // text turns white on the selected background.
            items[i].colorSelected =
                colors.selectedFuchsia ? kFuchsia : (colors.normal == TDCCellColor::Red ? kRed : clWhite);
        }
    }

private:
    // at() throws for an index outside rows, so ShowPage must only ask for rows the model has.
    const TDCList& row(int aIndex) const { return model_.State().rows.at(static_cast<std::size_t>(aIndex)); }

    const TDCModel& model_;
    // Index of the model row shown at the top. Only Redraw moves it.
    int first_ = 0;
};

// Each cashier action runs on the model, then the screen shows the model and
// closes when the model says so. Focus moves the screen makes itself while
// showing are no action of the cashier.
TfrmDC::TfrmDC(const TScreenEnv& aEnv, TDCModel& aModel, QWidget* aParent)
    : TfrmInherit(aEnv, dcOptions(), aParent), model_(aModel),
      actions_(std::make_unique<TModelActions>(
          *this, [this] { ShowModel(); },
          [this] { return model_.State().closed ? std::optional<int>(QDialog::Accepted) : std::nullopt; }))
{
    const auto makeLabel = [this](const QString& aText, const QRect& aGeometry) {
        auto* label = new QLabel(aText, this);
        label->setGeometry(aGeometry);
        label->setFont(ZoFont(12, true));
        ZoSetTextColor(label, kLabelText);
        return label;
    };
    // Every edit goes through this screen's eventFilter. textEdited fires only for the user's
    // typing, not for setText, so ShowModel's own updates are not sent back to the model as
    // changes.
    const auto makeEdit = [this](const QRect& aGeometry, TDCField aField) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(aGeometry);
        edit->setFont(ZoFont(13, true));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, aField](const QString& aText) {
            // The typed text is converted and captured by value into the action.
            act([this, aField, text = aText.toStdString()] { model_.Change(aField, text); });
        });
        connect(edit, &QLineEdit::returnPressed, this, [this, aField] { act([this, aField] { model_.Enter(aField); }); });
        return edit;
    };

    auto* group = new TZoRoundRect(this);
    // The rounded box frames both edits and the comment line: 600 wide and 76 tall.
    group->setGeometry(kLeft - 4, kTop - 6, kListWidth + 8, kListTop - kTop - 4);
    group->SetColors(clWhite, 0x9E6523, 0x5A3A10);
    group->SetRoundSize(12);
    lblMemberNo = makeLabel(QStringLiteral("우대번호"), QRect(kLeft + 6, kTop, 80, 34));
    edtMemberNo = makeEdit(QRect(kLeft + 88, kTop, 200, 34), TDCField::MemberNo);
    edtMemberNo->setMaxLength(40);  // a card's track comes through here
    // Starts with kDCAddNoCaption; ShowModel replaces it with the model's addNoCaption.
    lblMemberAddNo = makeLabel(QString::fromUtf8(kDCAddNoCaption), QRect(kLeft + 302, kTop, 104, 34));
    edtMemberAddNo = makeEdit(QRect(kLeft + 408, kTop, 176, 34), TDCField::MemberAddNo);
    edtMemberAddNo->setMaxLength(40);
    // Closed until a scheme asks for it, in money green.
    edtMemberAddNo->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: #C0DCC0; }"));
    // Empty until ShowModel fills it with the model's comment.
    lblComment = makeLabel(QString(), QRect(kLeft + 6, kTop + 38, kListWidth - 12, 30));
    ZoSetTextColor(lblComment, 0x0000C0);

    fraList = new TfrmDCFrame(model_, this);
    fraList->setGeometry(kLeft, kListTop, kListWidth, kListHeight);
    // CreateList builds the rows before the columns are added to them.
    fraList->CreateList(kRowSelected);
    for (const TColumnLook& column : kColumns)
        fraList->AddListItem(QString::fromUtf8(column.title), column.width, column.alignment);
    // The model keeps the selection: the page buttons and touches move it.
    disconnect(fraList->btnUp, &TZoPosButton::clicked, fraList, nullptr);
    disconnect(fraList->btnDown, &TZoPosButton::clicked, fraList, nullptr);
    connect(fraList->btnUp, &TZoPosButton::clicked, this, [this] { act([this] { model_.MoveSelection(-1); }); });
    connect(fraList->btnDown, &TZoPosButton::clicked, this, [this] { act([this] { model_.MoveSelection(1); }); });
    // Row labels exist once CreateList has run. Each touch adds First() to turn its visible place
    // into a model row index.
    for (int row = 0; row < fraList->ListCount(); ++row) {
        connect(fraList->Row(row), &TZoPosLabel::clicked, this,
                [this, row] { act([this, row] { model_.Select(fraList->First() + row); }); });
    }

    panPicture = new TZoRoundRect(this);
    // Fills the width to the screen's right margin: 800 - 24 - 592 - 10 = 174 wide, from the entry
    // box's top to the list's bottom.
    panPicture->setGeometry(kLeft + kListWidth + 10, kTop - 6, 800 - kLeft * 2 - kListWidth - 10,
                            kListTop + kListHeight - kTop + 6);
    // The cast holds because panPicture was just created as a TZoRoundRect.
    static_cast<TZoRoundRect*>(panPicture)->SetColors(clWhite, 0x9E6523, 0x5A3A10);
    static_cast<TZoRoundRect*>(panPicture)->SetRoundSize(12);
    imgPicture = new QLabel(panPicture);
    imgPicture->setGeometry(8, 8, panPicture->width() - 16, panPicture->height() - 16);
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setFont(ZoFont(11, true));
    ZoSetTextColor(imgPicture, 0x808080);

    // The buttons are built last, after the list and photo they sit below.
    CreateButtons();
}

// Defined here so the unique_ptr to TModelActions is destroyed where that type is complete.
TfrmDC::~TfrmDC() = default;

// 18 discount buttons in 6 columns and 3 rows, the page buttons beside them
// and the two delete commands at the right.
void TfrmDC::CreateButtons()
{
    // Six per row. Example: i = 7 is column 1, row 1, at x = 12 + 66 = 78 and y = 396 + 48 = 444.
    for (int i = 0; i < kDCButtonCount; ++i) {
        auto* button = new TZoPosButton(this);
        button->setGeometry(kLeft + (i % 6) * (kButtonWidth + kButtonGap), kButtonsTop + (i / 6) * (kButtonHeight + kButtonGap),
                            kButtonWidth, kButtonHeight);
        button->SetCaptionStyle(9, true, clBlack, clWhite, true);
        // The model numbers its buttons from 1, so the array index is shifted.
        connect(button, &TZoPosButton::clicked, this, [this, i] { act([this, i] { model_.PressButton(i + 1); }); });
        btnDC[static_cast<std::size_t>(i)] = button;
    }
    // Right of the six button columns: 12 + 6 * 66 + 4 = 412.
    const int pageLeft = kLeft + 6 * (kButtonWidth + kButtonGap) + 4;
    // The full height of the three button rows, 140.
    const int height = 3 * kButtonHeight + 2 * kButtonGap;
    const auto makeCommand = [this](const QString& aCaption, const QRect& aGeometry) {
        auto* button = new TZoPosButton(this);
        button->setGeometry(aGeometry);
        button->SetCaptionStyle(12, true, clBlack, clWhite, true);
        button->SetCaption(aCaption);
        return button;
    };
    // Each half is (140 - 4) / 2 = 68 tall; the lower one starts at 396 + 72, leaving the usual
    // gap of 4.
    btnDCUp = makeCommand(QStringLiteral("▲"), QRect(pageLeft, kButtonsTop, 56, (height - kButtonGap) / 2));
    btnDCDown = makeCommand(QStringLiteral("▼"), QRect(pageLeft, kButtonsTop + (height + kButtonGap) / 2, 56,
                                                      (height - kButtonGap) / 2));
    const int commandLeft = pageLeft + 56 + 12;
    // Fills the width to the right margin: 800 - 12 - 480 = 308.
    const int commandWidth = 800 - kLeft - commandLeft;
    btnDCDelete = makeCommand(QStringLiteral("우대할인 취소"), QRect(commandLeft, kButtonsTop, commandWidth,
                                                                   (height - kButtonGap) / 2));
    btnDCClear = makeCommand(QStringLiteral("우대할인 전체취소"),
                             QRect(commandLeft, kButtonsTop + (height + kButtonGap) / 2, commandWidth,
                                   (height - kButtonGap) / 2));
    connect(btnDCUp, &TZoPosButton::clicked, this, [this] { act([this] { model_.PageUp(); }); });
    connect(btnDCDown, &TZoPosButton::clicked, this, [this] { act([this] { model_.PageDown(); }); });
    connect(btnDCDelete, &TZoPosButton::clicked, this, [this] { act([this] { model_.DeleteSelected(); }); });
    connect(btnDCClear, &TZoPosButton::clicked, this, [this] { act([this] { model_.DeleteAll(); }); });
}

// Every cashier action passes through here, so each is followed by a ShowModel and a check whether
// the model has closed.
void TfrmDC::act(const std::function<void()>& aAction) { actions_->Act(aAction); }

void TfrmDC::ShowModel()
{
    const TDCState& state = model_.State();
    // The updates run inside Following, so any focus change they cause is not taken as the
    // cashier's own focus move by CashierFocusIn.
    actions_->Following([&] {
        const auto setText = [](QLineEdit* aEdit, const std::string& aText) {
            const QString text = QString::fromStdString(aText);
            // An unchanged text is left alone so the cursor and selection stay. The blocker keeps
            // the edit from signalling a change the model made itself.
            if (aEdit->text() == text) return;
            const QSignalBlocker blocker(aEdit);
            aEdit->setText(text);
        };
        setText(edtMemberNo, state.memberNo);
        edtMemberNo->setToolTip(QString::fromStdString(state.memberHint));
        setText(edtMemberAddNo, state.addNo);
        edtMemberAddNo->setEnabled(state.addNoEnabled);
        lblMemberAddNo->setText(QString::fromStdString(state.addNoCaption));
        lblMemberAddNo->setEnabled(state.addNoLabelEnabled);
        lblComment->setText(QString::fromStdString(state.comment));

        // btnDC and state.buttons are indexed together and must have the same count.
        for (std::size_t i = 0; i < btnDC.size(); ++i) {
            btnDC[i]->SetCaption(QString::fromStdString(state.buttons[i].caption));
            btnDC[i]->setEnabled(state.buttons[i].enabled);
            // A place without a scheme is left empty rather than shown as a
            // blank key the cashier might press.
            btnDC[i]->setVisible(state.buttons[i].enabled);
        }
        btnDCUp->setEnabled(state.pageUpEnabled);
        btnDCDown->setEnabled(state.pageDownEnabled);
        btnDCDelete->setEnabled(state.deleteEnabled);
        btnDCClear->setEnabled(state.clearEnabled);
        // Redraw runs after the state is copied, and it reads the model's selection for the page.
        fraList->Redraw();
        showPhoto();

        // Every focus value other than MemberAddNo puts the caret in the member number.
        QLineEdit* focused = state.focus == TDCField::MemberAddNo ? edtMemberAddNo : edtMemberNo;
        actions_->FollowFocus(focused, state.selectAll);
    });
}

// The photo comes as the server stored it, a JPEG picture.
void TfrmDC::showPhoto()
{
    const std::string& photo = model_.State().photo;
    // Skips the work when the photo is the same and the label already shows text exactly when
    // there is no photo.
    if (photo == shownPhoto_ && !imgPicture->text().isEmpty() == photo.empty()) return;
    shownPhoto_ = photo;
    QImage image;
    if (!photo.empty())
        image.loadFromData(reinterpret_cast<const uchar*>(photo.data()), static_cast<int>(photo.size()), "JPEG");
    if (image.isNull()) {
        imgPicture->setPixmap(QPixmap());
        imgPicture->setText(QString::fromUtf8(kNoPicture));
        return;
    }
    imgPicture->setText(QString());
    // Scaled to fit inside the label while keeping its proportions.
    imgPicture->setPixmap(QPixmap::fromImage(image.scaled(imgPicture->size(), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation)));
}

void TfrmDC::showEvent(QShowEvent* aEvent)
{
    TfrmInherit::showEvent(aEvent);
    // shown_ makes model_.Show run on the first showing only, not when the dialog is shown again.
    if (shown_) return;
    shown_ = true;
    act([this] { model_.Show(); });
}

void TfrmDC::reject()
{
    // Escape and the close request go to the model. The dialog closes only when the model's state
    // reports closed, through the callback given to TModelActions.
    act([this] { model_.Escape(); });
}

bool TfrmDC::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The base filter always runs first, and its result is returned unless this screen takes the
    // key.
    const bool handled = TfrmInherit::eventFilter(aWatched, aEvent);
    const bool memberNo = aWatched == edtMemberNo;
    // Reacts only to focus-ins the cashier made, and calls the model only when its focus differs,
    // so a focus move made by ShowModel triggers no call.
    if ((memberNo || aWatched == edtMemberAddNo) && actions_->CashierFocusIn(aEvent)) {
        const TDCField field = memberNo ? TDCField::MemberNo : TDCField::MemberAddNo;
        if (field != model_.State().focus) act([this, field] { model_.SetFocus(field); });
    }
    if (aEvent->type() != QEvent::KeyPress || (!memberNo && aWatched != edtMemberAddNo)) return handled;
    const auto* key = static_cast<const QKeyEvent*>(aEvent);
    switch (key->key()) {
    case Qt::Key_Delete:
        // Shift+Delete clears everything and Delete removes the selected row. The key is taken
        // either way, even when the command is off, so it never deletes text in the edit.
        if (key->modifiers() & Qt::ShiftModifier) {
            if (model_.State().clearEnabled) act([this] { model_.DeleteAll(); });
        } else if (model_.State().deleteEnabled) {
            act([this] { model_.DeleteSelected(); });
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // In the additional number edit, Up and Down keep their usual edit behaviour.
        if (!memberNo) return handled;
        act([this, up = key->key() == Qt::Key_Up] { model_.MoveSelection(up ? -1 : 1); });
        return true;
    default: return handled;
    }
}

void ShowDC(TDCDeps& aDeps, std::vector<std::string>& aKeyInData)
{
    // The model is declared before the screen, so it outlives the screen that holds a reference to
    // it. exec blocks until the dialog closes.
    TDCModel model(aDeps.context, aDeps.store, aDeps.dialogs, aDeps.data, aDeps.lookups, aDeps.launchers, aKeyInData);
    TfrmDC screen(aDeps.env, model, aDeps.parent);
    screen.exec();
}

}  // namespace pos
