/*
 * Shows a modal list of contracts over TEventListModel with an Enter button and three group
 * buttons that are visible only outside banquet mode. Data flows one way into the grid through
 * ShowModel, while grid picks, arrow keys and group buttons write to the model first; showing_
 * stops the grid's own signals during a redraw from feeding back into the model. Enter asks the
 * model for a line and accepts only when one comes back. ShowEventList runs the search before the
 * screen exists, so the constructor's first ShowModel already shows its results.
 */
#include "lookups/ui/TfrmEventList.h"

#include "controls/ZoPosButton.h"
#include "core/TerminalContext.h"
#include "lookups/EventLists.h"
#include "lookups/ui/ListParts.h"

#include <QKeyEvent>

#include <memory>

namespace pos {
namespace {

// Sets the caption and a fixed 780×480 size, and sets the cashier and date flags.
TInheritOptions eventListOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kEventListCaption);
    o.width = 780;
    o.height = 480;
    o.noCashier = true;
    o.noDate = true;
    return o;
}

constexpr int kLeft = 14;
constexpr int kTop = 74;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 56;

}  // namespace

TfrmEventList::TfrmEventList(const TScreenEnv& aEnv, TEventListModel& aModel, QWidget* aParent)
    : TfrmInherit(aEnv, eventListOptions(), aParent), model_(aModel)
{
    // The buttons take a column at the right edge; the list fills the width up to 10px before it.
    const int buttonsLeft = width() - kLeft - kButtonWidth;
    fraList = new TModelListFrame(this);
    fraList->setGeometry(kLeft, kTop, buttonsLeft - kLeft - 10, height() - kTop - 44);
    fraList->CreateList(kRowSelected);
    fraList->AddListItem(QStringLiteral("연회번호"), 88, Qt::AlignCenter, kKeyColor, kKeySelected);
    fraList->AddListItem(QStringLiteral("연회명"), 190, Qt::AlignLeft);
    fraList->AddListItem(QStringLiteral("단체명"), 120, Qt::AlignLeft);
    fraList->AddListItem(QStringLiteral("시작일자"), 84, Qt::AlignCenter);
    fraList->AddListItem(QStringLiteral("종료일자"), 84, Qt::AlignCenter);
    fraList->DrawList();
    // Picks made while ShowModel is filling are ignored, so redrawing cannot overwrite the model's
    // Current; other picks only move Current, with no redraw.
    connect(fraList, &TModelListFrame::rowChosen, this, [this](int aIndex) {
        if (showing_) return;
        model_.SetCurrent(aIndex);
    });

    // Buttons stack down the right column at a 64px pitch (56 + 8).
    const auto button = [&](int aRow, const char* aCaption, TColor aFace) {
        auto* b = new TZoPosButton(this);
        b->setGeometry(buttonsLeft, kTop + aRow * (kButtonHeight + 8), kButtonWidth, kButtonHeight);
        b->SetCaption(QString::fromUtf8(aCaption));
        b->SetCaptionStyle(12, true, clBlack, clWhite, true);
        b->SetColor(TZoPosButtonColor::Face, aFace);
        return b;
    };
    btnEnter = button(0, "Enter", 0xC0FFC0);
    btnTour = button(1, "여행사", 0xC0FFFF);
    btnBus = button(2, "버스", 0xC0FFFF);
    btnEtcGroup = button(3, "제휴단체", 0xC0FFFF);
    connect(btnEnter, &TZoPosButton::clicked, this, &TfrmEventList::enter);
    // Without a terminal context the group buttons get no click handler, and ShowModel never sets
    // their down state.
    const TTerminalContext* context = aEnv.context;
    // aCode is captured by value, so each button keeps its own member code after the context
    // lookup.
    const auto group = [this](TZoPosButton* aButton, std::string aCode) {
        connect(aButton, &TZoPosButton::clicked, this, [this, aCode] {
            model_.SetEventMode(aCode);
            ShowModel();
        });
    };
    if (context != nullptr) {
        group(btnTour, context->gsMemberCodeTour);
        group(btnBus, context->gsMemberCodeBus);
        group(btnEtcGroup, context->gsMemberCodeEtcGroup);
    }
    // The three group buttons can all be up at once and stay hidden in banquet mode; they are
    // still connected.
    for (TZoPosButton* b : {btnTour, btnBus, btnEtcGroup}) {
        b->SetAllowAllUp(true);
        b->setVisible(!model_.Banquet());
    }
    ShowMsg(kMsgEventListHint, false, 10);
    // Lets the form take keyboard focus so keyPressEvent receives the arrows and Enter.
    setFocusPolicy(Qt::StrongFocus);
    ShowModel();
}

void TfrmEventList::ShowModel()
{
    showing_ = true;
    std::vector<std::vector<Variant>> rows;
    for (const TEventList& l : model_.List()) rows.push_back({l.EventNo, l.EventName, l.MemberName, l.DateFrom, l.DateTo});
    fraList->Fill(rows, model_.Current());
    if (const TTerminalContext* context = Env().context) {
        // A button is shown down exactly when the model's mode equals its code, so an unmatched
        // mode leaves all three up.
        btnTour->SetDown(model_.EventMode() == context->gsMemberCodeTour);
        btnBus->SetDown(model_.EventMode() == context->gsMemberCodeBus);
        btnEtcGroup->SetDown(model_.EventMode() == context->gsMemberCodeEtcGroup);
    }
    showing_ = false;
}

void TfrmEventList::enter()
{
    // chosen_ keeps the model's answer; when it is empty, as on an empty list, the screen stays
    // open.
    chosen_ = model_.Enter();
    if (chosen_) accept();
}

void TfrmEventList::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    // The arrows move the model's current line and redraw; every other key goes to the base form.
    case Qt::Key_Up: model_.Up(); ShowModel(); return;
    case Qt::Key_Down: model_.Down(); ShowModel(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: enter(); return;
    default: TfrmInherit::keyPressEvent(aEvent);
    }
}

std::optional<TEventList> ShowEventList(const TScreenEnv& aEnv, TEventListModel& aModel, QWidget* aParent)
{
    // The search must run before the constructor, whose ShowModel reads the model's list.
    aModel.SearchEventList();
    auto screen = std::make_unique<TfrmEventList>(aEnv, aModel, aParent);
    if (screen->exec() != QDialog::Accepted) return std::nullopt;
    // Within this file, accept is reached only through enter after a non-empty chosen_, so an
    // accepted screen returns a line.
    return screen->Chosen();
}

}  // namespace pos
