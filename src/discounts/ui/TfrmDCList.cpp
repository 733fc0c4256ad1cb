/*
 * Shows a TDCListModel's discounted sale lines and sends each cashier input to the model through
 * act and TModelActions, which then call ShowModel. Unlike the discount screen, the closing
 * callback never yields a result, so the model cannot close this dialog. ShowModel also writes
 * back to the model's state: it clears the footer error once shown and resets selectAll once the
 * focus is placed, so neither repeats on the next showing. TfrmDCListFrame keeps only its top row
 * and reads rows and the current line from the model.
 */
#include "discounts/ui/TfrmDCList.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"
#include "controls/ZoPosLabel.h"
#include "controls/ZoRoundRect.h"
#include "core/TextHelpers.h"
#include "core/ui/ModelActions.h"
#include "core/ui/TfrmListFrame.h"
#include "discounts/dc/DCListModel.h"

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
// A selected-row colour of its own, different from the discount screen's.
constexpr TColor kRowSelected = 0xA60000;
constexpr TColor kLabelText = 0x633600;
constexpr const char* kNoPicture = "화상자료 없음";

struct TColumnLook {
    const char* title;
    int width;
    Qt::Alignment alignment;
};
// Wider than the classic layout's columns: the outlet and goods names of
// this resort and a full date fit without being cut.
constexpr TColumnLook kColumns[] = {
    {"날짜", 74, Qt::AlignHCenter},  {"시간", 42, Qt::AlignHCenter}, {"영업장", 86, Qt::AlignLeft},
    {"POS", 30, Qt::AlignHCenter},   {"메뉴코드", 50, Qt::AlignLeft}, {"메뉴명", 134, Qt::AlignLeft},
    {"수량", 34, Qt::AlignRight},    {"할인", 36, Qt::AlignRight},   {"판매단가", 66, Qt::AlignRight},
};

// Layout: the entries at the left of the top, the scheme buttons at its
// right (left 368 + column x 62, top 78 + row x 44), the list below with the
// photo beside it.
constexpr int kLeft = 12;
constexpr int kTop = 78;
constexpr int kButtonsLeft = 368;
constexpr int kButtonWidth = 62;
constexpr int kButtonHeight = 44;
// Below the three button rows: 78 + 132 + 12 = 222. The list is then 600 - 222 - 44 = 334 tall.
constexpr int kListTop = kTop + 3 * kButtonHeight + 12;
constexpr int kListWidth = 640;
constexpr int kListHeight = 600 - kListTop - 44;

TInheritOptions dcListOptions()
{
    TInheritOptions o;
    // Only the caption is set; every other option keeps its default.
    o.caption = QStringLiteral("우대할인 적용 내역");
    return o;
}

// Counts and unit prices are shown with thousands separators.
std::string amountText(Currency aAmount) { return FormatThousands(aAmount); }

}  // namespace

// The list of discounted sale lines, read from the model's rows.
class TfrmDCListFrame final : public TfrmListFrame {
public:
    TfrmDCListFrame(const TDCListModel& aModel, QWidget* aParent) : TfrmListFrame(aParent), model_(aModel) {}

    int GetCount() const override { return static_cast<int>(model_.State().rows.size()); }

    void Redraw()
    {
        const int count = GetCount();
        const int rows = std::max(1, ListCount());
        // Follows the model's current line the same way the discount screen follows its selection.
        const int current = model_.State().current;
        // Example: 10 visible rows, first_ 0, current 14: first_ becomes 14 - 10 + 1 = 5.
        if (current >= 0 && current < first_) first_ = current;
        if (current >= first_ + rows) first_ = current - rows + 1;
        // Keeps the last page full and stays at 0 when every row fits.
        first_ = std::clamp(first_, 0, std::max(0, count - rows));
        ShowPage(first_, current < 0 ? -1 : current - first_);
    }

protected:
    QString CellText(int aItem, int aIndex) const override
    {
        const TDCListList& r = row(aIndex);
        switch (aItem) {
        case 0: return QString::fromStdString(r.SaleDate);
        case 1: return QString::fromStdString(r.SaleTime);
        case 2: return QString::fromStdString(r.UpjangName);
        case 3: return QString::fromStdString(r.PosNo);
        case 4: return QString::fromStdString(r.MenuCode);
        case 5: return QString::fromStdString(r.MenuName);
        case 6: return QString::fromStdString(amountText(r.SaleCount));
        // The rate is shown as a whole number with a percent sign.
        case 7: return QString::number(r.DCRate) + QLatin1Char('%');
        case 8: return QString::fromStdString(amountText(r.SaleUnitAmt));
        // Columns beyond the nine known ones stay empty.
        default: return {};
        }
    }
    // Every showing colours the date cell afresh: red for the sale date,
    // the list's own colours for every other day.
    void StyleRow(int aIndex, TZoPosLabel& aRow) const override
    {
        auto& items = aRow.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Only the first column of a row can be coloured, and only when the model reports the
            // row's date as the sale date.
            const bool today = i == 0 && model_.IsSaleDateRow(row(aIndex));
            items[i].color = today ? kRed : clBlack;
            items[i].colorSelected = today ? kFuchsia : clWhite;
        }
    }

private:
    // at() throws for an index outside rows, so ShowPage must only ask for rows the model has.
    const TDCListList& row(int aIndex) const { return model_.State().rows.at(static_cast<std::size_t>(aIndex)); }

    const TDCListModel& model_;
    int first_ = 0;
};

// The closing functor always returns an empty optional: no model action ever ends this dialog.
TfrmDCList::TfrmDCList(const TScreenEnv& aEnv, TDCListModel& aModel, QWidget* aParent)
    : TfrmInherit(aEnv, dcListOptions(), aParent), model_(aModel),
      actions_(std::make_unique<TModelActions>(*this, [this] { ShowModel(); }, [] { return std::optional<int>(); }))
{
    const auto makeLabel = [this](const QString& aText, const QRect& aGeometry) {
        auto* label = new QLabel(aText, this);
        label->setGeometry(aGeometry);
        label->setFont(ZoFont(12, true));
        ZoSetTextColor(label, kLabelText);
        return label;
    };
    const auto makeEdit = [this](const QRect& aGeometry, TDCField aField) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(aGeometry);
        edit->setFont(ZoFont(13, true));
        // Unlike the discount screen, both edits take the same length limit here.
        edit->setMaxLength(40);  // a card's track comes through here
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, aField](const QString& aText) {
            act([this, aField, text = aText.toStdString()] { model_.Change(aField, text); });
        });
        connect(edit, &QLineEdit::returnPressed, this, [this, aField] { act([this, aField] { model_.Enter(aField); }); });
        return edit;
    };

    auto* group = new TZoRoundRect(this);
    // Spans from the left margin to just before the scheme buttons, 352 wide and 138 tall.
    group->setGeometry(kLeft - 4, kTop - 6, kButtonsLeft - kLeft - 4, 3 * kButtonHeight + 6);
    group->SetColors(clWhite, 0x9E6523, 0x5A3A10);
    group->SetRoundSize(12);
    lblMemberNo = makeLabel(QStringLiteral("우대번호"), QRect(kLeft + 8, kTop + 14, 96, 34));
    edtMemberNo = makeEdit(QRect(kLeft + 110, kTop + 14, 220, 34), TDCField::MemberNo);
    lblMemberAddNo = makeLabel(QString::fromUtf8(kDCAddNoCaption), QRect(kLeft + 8, kTop + 70, 96, 34));
    edtMemberAddNo = makeEdit(QRect(kLeft + 110, kTop + 70, 220, 34), TDCField::MemberAddNo);
    // Closed until a scheme asks for it, in money green.
    edtMemberAddNo->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: #C0DCC0; }"));

    fraList = new TfrmDCListFrame(model_, this);
    fraList->setGeometry(kLeft, kListTop, kListWidth, kListHeight);
    fraList->CreateList(kRowSelected);
    for (const TColumnLook& column : kColumns)
        fraList->AddListItem(QString::fromUtf8(column.title), column.width, column.alignment);
    // The frame's own paging is unhooked so the page buttons only move the model's current line.
    // The rows get no touch handlers on this screen.
    disconnect(fraList->btnUp, &TZoPosButton::clicked, fraList, nullptr);
    disconnect(fraList->btnDown, &TZoPosButton::clicked, fraList, nullptr);
    connect(fraList->btnUp, &TZoPosButton::clicked, this, [this] { act([this] { model_.MoveCurrent(-1); }); });
    connect(fraList->btnDown, &TZoPosButton::clicked, this, [this] { act([this] { model_.MoveCurrent(1); }); });

    panPicture = new TZoRoundRect(this);
    // Beside the list, with the same top and height: 800 - 24 - 640 - 10 = 126 wide.
    panPicture->setGeometry(kLeft + kListWidth + 10, kListTop, 800 - kLeft * 2 - kListWidth - 10, kListHeight);
    static_cast<TZoRoundRect*>(panPicture)->SetColors(clWhite, 0x9E6523, 0x5A3A10);
    static_cast<TZoRoundRect*>(panPicture)->SetRoundSize(12);
    imgPicture = new QLabel(panPicture);
    imgPicture->setGeometry(8, 8, panPicture->width() - 16, panPicture->height() - 16);
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setFont(ZoFont(11, true));
    ZoSetTextColor(imgPicture, 0x808080);

    CreateButtons();
}

TfrmDCList::~TfrmDCList() = default;

void TfrmDCList::CreateButtons()
{
    // Six per row, 62 apart, each 60 by 42 so that 2 pixels separate them. Example: i = 13 is
    // column 1, row 2, at x = 430 and y = 166.
    for (int i = 0; i < kDCButtonCount; ++i) {
        auto* button = new TZoPosButton(this);
        button->setGeometry(kButtonsLeft + (i % 6) * kButtonWidth, kTop + (i / 6) * kButtonHeight, kButtonWidth - 2,
                            kButtonHeight - 2);
        button->SetCaptionStyle(9, true, clBlack, clWhite, true);
        connect(button, &TZoPosButton::clicked, this, [this, i] { act([this, i] { model_.PressButton(i + 1); }); });
        btnDC[static_cast<std::size_t>(i)] = button;
    }
    // Right of the six columns: 368 + 372 + 4 = 744.
    const int pageLeft = kButtonsLeft + 6 * kButtonWidth + 4;
    // Two halves of (132 - 6) / 2 = 63; the lower one starts 67 below the top.
    const int half = (3 * kButtonHeight - 6) / 2;
    const auto makePage = [this](const QString& aCaption, const QRect& aGeometry) {
        auto* button = new TZoPosButton(this);
        button->setGeometry(aGeometry);
        button->SetCaptionStyle(12, true, clBlack, clWhite, true);
        button->SetCaption(aCaption);
        return button;
    };
    // Fills the width to the right margin: 800 - 12 - 744 = 44.
    btnDCUp = makePage(QStringLiteral("▲"), QRect(pageLeft, kTop, 800 - kLeft - pageLeft, half));
    btnDCDown = makePage(QStringLiteral("▼"), QRect(pageLeft, kTop + half + 4, 800 - kLeft - pageLeft, half));
    connect(btnDCUp, &TZoPosButton::clicked, this, [this] { act([this] { model_.PageUp(); }); });
    connect(btnDCDown, &TZoPosButton::clicked, this, [this] { act([this] { model_.PageDown(); }); });
}

void TfrmDCList::act(const std::function<void()>& aAction) { actions_->Act(aAction); }

void TfrmDCList::ShowModel()
{
    // Mutable because this showing uses up the footer error and the select-all request.
    TDCListState& state = model_.MutableState();
    actions_->Following([&] {
        const auto setText = [](QLineEdit* aEdit, const std::string& aText) {
            const QString text = QString::fromStdString(aText);
            // An unchanged text is left alone so the cursor stays; the blocker keeps the edit from
            // signalling the model's own change.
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
        for (std::size_t i = 0; i < btnDC.size(); ++i) {
            btnDC[i]->SetCaption(QString::fromStdString(state.buttons[i].caption));
            btnDC[i]->setEnabled(state.buttons[i].enabled);
            // A place without a scheme is left empty rather than shown as a
            // blank key the cashier might press.
            btnDC[i]->setVisible(state.buttons[i].enabled);
        }
        btnDCUp->setEnabled(state.pageUpEnabled);
        btnDCDown->setEnabled(state.pageDownEnabled);
        fraList->Redraw();
        showPhoto();
        // The model's error goes to the footer once, then is cleared so the next ShowModel does
        // not show it again.
        if (!state.footerError.empty()) {
            ShowMsg(state.footerError, true, 10);
            state.footerError.clear();
        }
        QLineEdit* focused = state.focus == TDCField::MemberAddNo ? edtMemberAddNo : edtMemberNo;
        actions_->FollowFocus(focused, state.selectAll);
        // The select-all request applies to this one focus placement only.
        state.selectAll = false;
    });
}

void TfrmDCList::showPhoto()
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
    imgPicture->setPixmap(QPixmap::fromImage(image.scaled(imgPicture->size(), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation)));
}

void TfrmDCList::showEvent(QShowEvent* aEvent)
{
    TfrmInherit::showEvent(aEvent);
    // model_.Show runs on the first showing only.
    if (shown_) return;
    shown_ = true;
    act([this] { model_.Show(); });
}

bool TfrmDCList::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The base filter always runs first, and its result is returned unless an arrow key is taken.
    const bool handled = TfrmInherit::eventFilter(aWatched, aEvent);
    const bool memberNo = aWatched == edtMemberNo;
    // Only a cashier's focus-in on the member number, while the model's focus is elsewhere, calls
    // EnterMemberNo. The additional number edit reports no focus to the model.
    if (memberNo && actions_->CashierFocusIn(aEvent) && model_.State().focus != TDCField::MemberNo)
        act([this] { model_.EnterMemberNo(); });
    if (!memberNo || aEvent->type() != QEvent::KeyPress) return handled;
    const auto* key = static_cast<const QKeyEvent*>(aEvent);
    // Only Up and Down in the member number edit are taken; every other key keeps its usual
    // behaviour.
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return handled;
    act([this, up = key->key() == Qt::Key_Up] { model_.MoveCurrent(up ? -1 : 1); });
    return true;
}

void ShowDCList(const TScreenEnv& aEnv, const TTerminalContext& aContext, const TMasterStore& aStore,
                DialogService& aDialogs, TfrmData& aData, QWidget* aParent)
{
    // The model is declared before the screen, so it outlives the screen that holds a reference to
    // it.
    TDCListModel model(aContext, aStore, aDialogs, aData);
    TfrmDCList screen(aEnv, model, aParent);
    screen.exec();
}

}  // namespace pos
