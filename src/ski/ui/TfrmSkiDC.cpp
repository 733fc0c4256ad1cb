/*
 * Builds the sports preference discount dialog and keeps it in step with TSkiDCModel, which holds
 * the rules. Every cashier input (typing or Enter in either entry, focus moving into an entry, a
 * scheme or page button, Esc, the first show) goes through act into TModelActions and becomes one
 * model call. ShowModel is handed to TModelActions as its refresh callback, and a second callback
 * turns the model's close state into a dialog result. ShowModel copies the whole state into the
 * widgets inside Following, writing entry text with signals blocked so a refresh does not come
 * back as an edit.
 */
#include "ski/ui/TfrmSkiDC.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"
#include "controls/ZoRoundRect.h"
#include "core/ui/ModelActions.h"
#include "core/ui/TfrmKeyFrame.h"
#include "ski/ui/SchemeButtons.h"
#include "ski/SkiDCModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace pos {
namespace {

constexpr TColor kLabelText = 0x633600;
// The entry panel above ends at y 176 (66 + 110), so the first button row sits just below it.
constexpr int kButtonTop = 222;  // the scheme buttons' first row

TInheritOptions skiDCOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("스포츠 우대할인");
    return o;
}

}  // namespace

TfrmSkiDC::TfrmSkiDC(const TScreenEnv& aEnv, TSkiDCModel& aModel, QWidget* aParent)
    : TfrmInherit(aEnv, skiDCOptions(), aParent), model_(aModel),
      actions_(std::make_unique<TModelActions>(*this, [this] { ShowModel(); }, [this]() -> std::optional<int> {
          // Ok gives Accepted and Cancel gives Rejected; any other close value gives no result.
          switch (model_.State().close) {
          case TSkiDCState::TClose::Ok: return QDialog::Accepted;
          case TSkiDCState::TClose::Cancel: return QDialog::Rejected;
          default: return std::nullopt;
          }
      }))
{
    // A bold label of size aSize (12 unless given) in the shared label colour, parented to the
    // form so Qt deletes it with the form.
    const auto makeLabel = [this](const QString& aText, const QRect& aGeometry, int aSize = 12) {
        auto* label = new QLabel(aText, this);
        label->setGeometry(aGeometry);
        label->setFont(ZoFont(aSize, true));
        ZoSetTextColor(label, kLabelText);
        return label;
    };
    // textEdited fires only for the cashier's typing, not for setText, so only real input reaches
    // model_.Change; the text is copied into a std::string when captured. The event filter lets
    // eventFilter see focus moving into the entry.
    const auto makeEdit = [this](const QRect& aGeometry, TSkiDCField aField) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(aGeometry);
        edit->setFont(ZoFont(13, true));
        edit->setMaxLength(40);  // a card's track comes through here
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, aField](const QString& aText) {
            act([this, aField, text = aText.toStdString()] { model_.Change(aField, text); });
        });
        connect(edit, &QLineEdit::returnPressed, this, [this, aField] { act([this, aField] { model_.Enter(aField); }); });
        return edit;
    };
    // Panels are only backgrounds: nothing keeps a pointer to them.
    const auto makePanel = [this](const QRect& aGeometry) {
        auto* panel = new TZoRoundRect(this);
        panel->setGeometry(aGeometry);
        panel->SetColors(clWhite, 0x9E6523, 0x5A3A10);
        panel->SetRoundSize(12);
    };

    makePanel(QRect(12, 66, 776, 110));
    lblMemberNo = makeLabel(QStringLiteral("우대번호"), QRect(24, 74, 90, 34));
    edtMemberNo = makeEdit(QRect(116, 74, 230, 34), TSkiDCField::MemberNo);
    lblMemberAddNo = makeLabel(QStringLiteral("부가번호"), QRect(370, 74, 120, 34));
    edtMemberAddNo = makeEdit(QRect(492, 74, 280, 34), TSkiDCField::MemberAddNo);
    // The disabled look matters because ShowModel switches this entry on and off from
    // state.addNoEnabled.
    edtMemberAddNo->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: #C0DCC0; }"));
    // Left empty here; ShowModel fills it from state.comment.
    lblComment = makeLabel(QString(), QRect(24, 118, 748, 30));
    ZoSetTextColor(lblComment, 0x0000C0);

    // The member shown, at the right of the scheme buttons, and the key pad
    // under it.
    makePanel(QRect(352, 178, 436, 168));
    // titles and values pair by index. Rows are 38 px apart from y 188, so row 3 spans 302 to 336,
    // inside the panel (178 to 346).
    const char* titles[] = {"우대번호", "부가번호", "고객성명", "우대유형"};
    // Pointers to the member pointers, so the loop can store each value label it makes in its own
    // member.
    std::array<QLabel**, 4> values{&lblRMemberNo, &lblRMemberAddNo, &lblRMemberName, &lblRMemberCodeName};
    for (int i = 0; i < 4; ++i) {
        makeLabel(QString::fromUtf8(titles[i]), QRect(366, 188 + i * 38, 96, 34));
        *values[static_cast<std::size_t>(i)] = makeLabel(QString(), QRect(466, 188 + i * 38, 310, 34), 13);
        ZoSetTextColor(*values[static_cast<std::size_t>(i)], clBlack);
    }
    fraKeyPad = new TfrmKeyFrame(this);
    // Right-aligned at x 788, the panels' right edge (12 + 776), and placed just under the panel
    // that ends at y 346.
    fraKeyPad->move(788 - fraKeyPad->width(), 356);

    // Fills btnDC and the two page buttons from kButtonTop down; a button's number and each page
    // step reach the model through act.
    BuildSchemeButtons(
        this, kButtonTop, {btnDC, btnDCUp, btnDCDown},
        [this](int aNumber) { act([this, aNumber] { model_.PressButton(aNumber); }); },
        [this] { act([this] { model_.PageUp(); }); }, [this] { act([this] { model_.PageDown(); }); });
}

TfrmSkiDC::~TfrmSkiDC() = default;

// Every model call this screen makes goes through here, so TModelActions sees each one.
void TfrmSkiDC::act(const std::function<void()>& aAction) { actions_->Act(aAction); }

void TfrmSkiDC::ShowModel()
{
    // The state is read once; every widget below is set from that one snapshot.
    const TSkiDCState& state = model_.State();
    actions_->Following([&] {
        // Equal text is left alone, so a refresh does not reset the cursor the cashier placed; the
        // blocker silences the entry's signals only while it writes.
        const auto setText = [](QLineEdit* aEdit, const std::string& aText) {
            const QString text = QString::fromStdString(aText);
            if (aEdit->text() == text) return;
            const QSignalBlocker blocker(aEdit);
            aEdit->setText(text);
        };
        setText(edtMemberNo, state.memberNo);
        edtMemberNo->setToolTip(QString::fromStdString(state.memberHint));
        setText(edtMemberAddNo, state.addNo);
        edtMemberAddNo->setEnabled(state.addNoEnabled);
        lblMemberAddNo->setText(QString::fromStdString(state.addNoCaption));
        lblMemberAddNo->setEnabled(state.addNoEnabled);
        lblComment->setText(QString::fromStdString(state.comment));
        lblRMemberNo->setText(QString::fromStdString(state.rMemberNo));
        lblRMemberAddNo->setText(QString::fromStdString(state.rMemberAddNo));
        lblRMemberName->setText(QString::fromStdString(state.rMemberName));
        lblRMemberCodeName->setText(QString::fromStdString(state.rMemberCodeName));
        ShowSchemeButtons({btnDC, btnDCUp, btnDCDown}, state);
        // Any focus other than MemberAddNo selects the member number entry; selectAll is passed on
        // unchanged.
        actions_->FollowFocus(state.focus == TSkiDCField::MemberAddNo ? edtMemberAddNo : edtMemberNo, state.selectAll);
    });
}

void TfrmSkiDC::showEvent(QShowEvent* aEvent)
{
    TfrmInherit::showEvent(aEvent);
    // model_.Show runs only on the first show; a later show after a hide skips it.
    if (shown_) return;
    shown_ = true;
    act([this] { model_.Show(); });
}

void TfrmSkiDC::reject()
{
    // The base reject is not called: Esc and the close button only reach the model as Escape.
    act([this] { model_.Escape(); });
}

bool TfrmSkiDC::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The base filter runs first and its result is returned unchanged; this method only adds the
    // focus report.
    const bool handled = TfrmInherit::eventFilter(aWatched, aEvent);
    const bool memberNo = aWatched == edtMemberNo;
    if ((memberNo || aWatched == edtMemberAddNo) && actions_->CashierFocusIn(aEvent)) {
        const TSkiDCField field = memberNo ? TSkiDCField::MemberNo : TSkiDCField::MemberAddNo;
        // The model hears only of a change of field, so focus set by ShowModel on the field the
        // model already has does not start another action.
        if (field != model_.State().focus) act([this, field] { model_.SetFocus(field); });
    }
    return handled;
}

}  // namespace pos
