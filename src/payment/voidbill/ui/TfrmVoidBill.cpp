/*
 * Builds the void bill dialog over a TVoidBillModel: a bill number field that takes only digits, a
 * rounded panel with a comment label, a list frame of the model's lines, and two buttons. Every
 * input goes through act, which runs one model call through TModelActions, redraws through
 * ShowModel and puts focus back on the number field. The inputs are typing, Enter, the arrow and
 * Delete keys, touching a row, the list's up/down buttons and the two buttons. Enter stores the
 * model's Enter result in accepted_, and the callback given to TModelActions turns that into
 * QDialog::Accepted. ShowVoidBill then returns the model's Choice, or nullopt for any other close.
 */
#include "payment/voidbill/ui/TfrmVoidBill.h"

#include "controls/ZoColor.h"
#include "controls/ZoGradient.h"
#include "controls/ZoPosButton.h"
#include "controls/ZoPosLabel.h"
#include "controls/ZoRoundRect.h"
#include "core/TerminalContext.h"
#include "core/ui/ModelActions.h"
#include "core/ui/TfrmKeyFrame.h"
#include "core/ui/TfrmListFrame.h"
#include "sales/ui/TfrmOpenPrice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace pos {
namespace {

constexpr int kLeft = 14;
constexpr int kTop = 62 + 14;
constexpr int kListTop = 196;
constexpr int kListWidth = 426;
constexpr int kListHeight = 266;
constexpr int kButtonHeight = 48;
constexpr TColor kRowSelected = 0x6B2408;  // dark blue, as the sale list

enum Column { Code, Name, Count, Rate, Amount, ColumnCount };

// The caption and the fixed dialog size handed to the TfrmGetBox base.
TInheritOptions voidBillOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("VOID");
    o.width = TfrmVoidBill::kWidth;
    o.height = TfrmVoidBill::kHeight;
    return o;
}

// Formats amounts with thousands separators, for the list cells and the footer sum alike.
QString number(Currency aValue) { return QString::fromStdString(FormatThousands(aValue)); }

}  // namespace

// The bill's lines as the model holds them, its current line in view. The
// columns are the sale list's: at the shops the code shows and the name
// gives it room.
class TfrmVoidBillFrame final : public TfrmListFrame {
public:
    // At the shops the widths are 85+100+33+30+69 = 317 with the code column shown. Elsewhere they
    // are 0+185+33+30+74 = 322, with the code column at zero width and its title hidden.
    TfrmVoidBillFrame(const TVoidBillModel& aModel, QWidget* aParent) : TfrmListFrame(aParent), model_(aModel)
    {
        const bool shop = model_.ShopColumns();
        resize(kListWidth, kListHeight);
        CreateList(kRowSelected);
        AddListItem(QStringLiteral("메뉴코드"), shop ? 85 : 0);
        AddListItem(QStringLiteral("메뉴명"), shop ? 100 : 185);
        AddListItem(QStringLiteral("수량"), 33, Qt::AlignRight);
        AddListItem(QStringLiteral("할인"), 30, Qt::AlignRight);
        AddListItem(QStringLiteral("금액"), shop ? 69 : 74, Qt::AlignRight);
        ColumnTitle(Code)->setVisible(shop);
        SetFooterVisible(true);
    }

    // The frame's row count is read straight from the model, so paging always follows the model's
    // current lines.
    int GetCount() const override { return static_cast<int>(model_.Lines().size()); }

    // Scrolls first_ only as far as needed to keep the model's current line on screen, then clamps
    // it. With 8 rows, 20 lines, first_ 0 and current 10, first_ becomes 10-8+1 = 3 and row 7 is
    // highlighted. A current of -1 scrolls nothing and highlights no row.
    void Redraw()
    {
        const int count = GetCount();
        const int rows = std::max(1, ListCount());
        const int current = model_.Current();
        if (current >= 0 && current < first_) first_ = current;
        if (current >= first_ + rows) first_ = current - rows + 1;
        // The clamp keeps the last page full: a list shorter than the rows always starts at 0.
        first_ = std::clamp(first_, 0, std::max(0, count - rows));
        ShowPage(first_, current < 0 ? -1 : current - first_);
        lblCount->setText(QString::number(count));
        lblSum->setText(number(model_.Total()));
    }
    int First() const { return first_; }

protected:
    // aIndex is an absolute line index, so at() throws if it is past the model's lines.
    QString CellText(int aItem, int aIndex) const override
    {
        const TVoidBillLine& line = model_.Lines().at(static_cast<std::size_t>(aIndex));
        switch (aItem) {
        case Code: return model_.ShopColumns() ? QString::fromStdString(line.menuCode) : QString();
        case Name: return QString::fromStdString(line.menuName);
        case Count: return number(line.saleCount);
        // A zero rate shows as an empty cell, so only discounted lines show a figure.
        case Rate: return line.dcRate == Currency() ? QString() : number(line.dcRate);
        case Amount: return number(line.saleAmt);
        default: return {};
        }
    }

private:
    // Held by reference: the model must outlive the frame, as it must outlive the dialog.
    const TVoidBillModel& model_;
    // Index of the line in the top row, kept between redraws and read by row touches to map a row
    // to a line.
    int first_ = 0;
};

TfrmVoidBill::TfrmVoidBill(const TScreenEnv& aEnv, TVoidBillModel& aModel, QWidget* aParent)
    : TfrmGetBox(aEnv, voidBillOptions(), aParent),
      model_(aModel),
      actions_(std::make_unique<TModelActions>(
          *this, [this] { ShowModel(); },
          [this] { return accepted_ ? std::optional<int>(QDialog::Accepted) : std::nullopt; }))
{
    auto* group = new TZoRoundRect(this);
    group->setGeometry(kLeft, kTop, kListWidth, kListTop - kTop - 10);
    group->SetColors(clWhite, 0x9E6523, 0x5A3A10);
    group->SetShadow(true, 6);
    group->SetRoundSize(16);
    group->lower();
    // Lowered after the panel, so the background gradient ends up beneath it.
    if (graBack != nullptr) graBack->lower();

    auto* caption = new QLabel(QStringLiteral("전표번호"), this);
    caption->setGeometry(kLeft + 12, kTop + 10, 90, 36);
    caption->setFont(ZoFont(12, true));
    ZoSetTextColor(caption, 0x633600);
    edtBillNo = new QLineEdit(this);
    edtBillNo->setGeometry(kLeft + 102, kTop + 10, kListWidth - 114, 36);
    edtBillNo->setFont(ZoFont(13, true));
    edtBillNo->setMaxLength(10);
    // Together with the length limit, the field accepts up to ten digits and nothing else.
    edtBillNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edtBillNo));
    caption->setBuddy(edtBillNo);
    // The filter lets arrow and Delete keys drive the list while focus stays in the number field.
    edtBillNo->installEventFilter(this);
    connect(edtBillNo, &QLineEdit::textChanged, this, [this](const QString& aText) {
        act([this, text = aText.toStdString()] { model_.EditChange(text); });
    });
    // Enter does whatever the model decides (load the bill, or accept a loaded list); only a true
    // result closes the dialog.
    connect(edtBillNo, &QLineEdit::returnPressed, this, [this] { act([this] { accepted_ = model_.Enter(); }); });

    lblComment = new QLabel(QString::fromUtf8(kVoidBillComment), this);
    lblComment->setGeometry(kLeft + 12, kTop + 50, kListWidth - 24, kListTop - kTop - 66);
    lblComment->setFont(ZoFont(10, false));
    ZoSetTextColor(lblComment, 0x633600);

    fraList = new TfrmVoidBillFrame(model_, this);
    fraList->setGeometry(kLeft, kListTop, kListWidth, kListHeight);
    // The frame's own scrolling is cut off, so the buttons move the model's current line and
    // Redraw scrolls to it.
    disconnect(fraList->btnUp, &TZoPosButton::clicked, fraList, nullptr);
    disconnect(fraList->btnDown, &TZoPosButton::clicked, fraList, nullptr);
    connect(fraList->btnUp, &TZoPosButton::clicked, this, [this] { act([this] { model_.Up(); }); });
    connect(fraList->btnDown, &TZoPosButton::clicked, this, [this] { act([this] { model_.Down(); }); });
    for (int row = 0; row < fraList->ListCount(); ++row) {
        // A row goes inert when its first cell is empty; outside the shops
        // the hidden code column is always empty, so rows stay live and a
        // touch below the last line selects nothing.
        fraList->Row(row)->SetAlwaysEnabled(!model_.ShopColumns());
        // A touch is mapped through the top index; a row below the last line changes nothing.
        connect(fraList->Row(row), &TZoPosLabel::clicked, this, [this, row] {
            act([this, row] {
                const int index = fraList->First() + row;
                if (index < static_cast<int>(model_.Lines().size())) model_.SetCurrent(index);
            });
        });
    }

    const int buttonTop = kListTop + kListHeight + 10;
    // Two equal buttons with a 10 px gap: (426-10)/2 = 208 wide, the second starting 218 px right
    // of the first.
    const int buttonWidth = (kListWidth - 10) / 2;
    const auto button = [&](int aColumn, const char* aCaption, TColor aFace) {
        auto* b = new TZoPosButton(this);
        b->setGeometry(kLeft + aColumn * (buttonWidth + 10), buttonTop, buttonWidth, kButtonHeight);
        b->SetCaption(QString::fromUtf8(aCaption));
        b->SetCaptionStyle(12, true, clBlack, clWhite, true);
        b->SetColor(TZoPosButtonColor::Face, aFace);
        return b;
    };
    btnDelete = button(0, "삭제(VOID안함)", 0xC0FFFF);
    btnAmtModify = button(1, "단가조정", 0xC0FFC0);
    connect(btnDelete, &TZoPosButton::clicked, this, [this] { act([this] { model_.Delete(); }); });
    connect(btnAmtModify, &TZoPosButton::clicked, this, [this] { act([this] { model_.AmtModify(); }); });

    ShowModel();
}

TfrmVoidBill::~TfrmVoidBill() = default;

// Focus goes back to the number field after each action, so the next keys again pass through its
// event filter.
void TfrmVoidBill::act(const std::function<void()>& aAction)
{
    actions_->Act(aAction);
    edtBillNo->setFocus(Qt::OtherFocusReason);
}

void TfrmVoidBill::ShowModel()
{
    fraList->Redraw();
    btnDelete->setEnabled(model_.DeleteEnabled());
    // Price adjustment also needs at least one line, whatever the model allows.
    btnAmtModify->setEnabled(model_.AmtModifyEnabled() && !model_.Lines().empty());
    // A bill just loaded: the number is selected, so typing starts a new one.
    if (!model_.Lines().empty() && edtBillNo->text().toStdString() == model_.Typed()) edtBillNo->selectAll();
}

bool TfrmVoidBill::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtBillNo && aEvent->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(aEvent)->key()) {
        // The key is consumed, so the line edit never sees it.
        case Qt::Key_Up: act([this] { model_.Up(); }); return true;
        case Qt::Key_Down: act([this] { model_.Down(); }); return true;
        // Delete is consumed even when disabled, so it never deletes a digit from the field.
        case Qt::Key_Delete:
            if (model_.DeleteEnabled()) act([this] { model_.Delete(); });
            return true;
        default: break;
        }
    }
    return TfrmGetBox::eventFilter(aWatched, aEvent);
}

Currency TScreenVoidPriceEntry::GetOpenCodePrice(const std::string& aMenuName, const std::string& aTaxCalcuCode,
                                                 Currency aPrice, std::int64_t& aCorrectAmt,
                                                 const std::string& aComment)
{
    // Forwards to the sales area's open-price entry with the stored environment, its terminal
    // context and the currently active modal widget.
    return pos::GetOpenCodePrice(env_, *env_.context, aMenuName, aTaxCalcuCode, aPrice, aCorrectAmt, aComment,
                                 QApplication::activeModalWidget());
}

std::optional<TVoidChoice> ShowVoidBill(const TScreenEnv& aEnv, TVoidBillModel& aModel, QWidget* aParent)
{
    // FormCreate runs before the dialog is built, because the constructor's ShowModel already
    // reads the model.
    aModel.FormCreate();
    auto screen = std::make_unique<TfrmVoidBill>(aEnv, aModel, aParent);
    // exec blocks until the dialog closes; the model's Choice is read only when it closed as
    // Accepted.
    if (screen->exec() != QDialog::Accepted) return std::nullopt;
    return aModel.Choice();
}

}  // namespace pos
