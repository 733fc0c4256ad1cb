/*
 * Builds the ski package dialog and keeps it in step with TSkiPackageModel. It works like the
 * discount screen: each cashier input (typing or Enter in the one entry, a scheme or page button,
 * Esc, the first show) goes through act into TModelActions. ShowModel is the refresh callback, and
 * the close callback turns the model's close state into a dialog result. Unlike the discount
 * screen it installs no event filter, because with a single entry there is no field focus to
 * report to the model.
 */
#include "ski/ui/TfrmSkiPackage.h"

#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"
#include "controls/ZoRoundRect.h"
#include "core/ui/ModelActions.h"
#include "core/ui/TfrmKeyFrame.h"
#include "ski/ui/SchemeButtons.h"
#include "ski/SkiPackageModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace pos {
namespace {

constexpr TColor kLabelText = 0x633600;
// The entry panel ends at y 126 (66 + 60), so the first button row begins below it.
constexpr int kButtonTop = 196;  // the scheme buttons' first row

TInheritOptions packageOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("스키 패키지");
    return o;
}

}  // namespace

TfrmSkiPackage::TfrmSkiPackage(const TScreenEnv& aEnv, TSkiPackageModel& aModel, QWidget* aParent)
    : TfrmInherit(aEnv, packageOptions(), aParent), model_(aModel),
      actions_(std::make_unique<TModelActions>(*this, [this] { ShowModel(); }, [this]() -> std::optional<int> {
          // Ok gives Accepted and Cancel gives Rejected; any other close value gives no result.
          switch (model_.State().close) {
          case TSkiPackageState::TClose::Ok: return QDialog::Accepted;
          case TSkiPackageState::TClose::Cancel: return QDialog::Rejected;
          default: return std::nullopt;
          }
      }))
{
    const auto makeLabel = [this](const QString& aText, const QRect& aGeometry, int aSize = 12) {
        auto* label = new QLabel(aText, this);
        label->setGeometry(aGeometry);
        label->setFont(ZoFont(aSize, true));
        ZoSetTextColor(label, kLabelText);
        return label;
    };
    // Panels are backgrounds only; no pointer to them is kept.
    const auto makePanel = [this](const QRect& aGeometry) {
        auto* panel = new TZoRoundRect(this);
        panel->setGeometry(aGeometry);
        panel->SetColors(clWhite, 0x9E6523, 0x5A3A10);
        panel->SetRoundSize(12);
    };
    makePanel(QRect(12, 66, 776, 60));
    makeLabel(QStringLiteral("우대번호"), QRect(24, 78, 90, 34));
    // Built directly rather than through a helper, because the model's Change and Enter take no
    // field here.
    edtMemberNo = new QLineEdit(this);
    edtMemberNo->setGeometry(116, 78, 230, 34);
    edtMemberNo->setFont(ZoFont(13, true));
    edtMemberNo->setMaxLength(40);
    // textEdited fires only for typing, so text written by ShowModel never comes back as a change.
    connect(edtMemberNo, &QLineEdit::textEdited, this,
            [this](const QString& aText) { act([this, text = aText.toStdString()] { model_.Change(text); }); });
    connect(edtMemberNo, &QLineEdit::returnPressed, this, [this] { act([this] { model_.Enter(); }); });

    // The agency shown, at the right of the agency buttons, and the key pad
    // under it: it types into the entry as the keyboard does.
    makePanel(QRect(352, 150, 436, 180));
    const char* titles[] = {"우대번호", "여행사명", "우대유형"};
    std::array<QLabel**, 3> values{&lblRMemberNo, &lblRMemberName, &lblRMemberCodeName};
    // Rows are 50 px apart from y 170: row 2 spans 270 to 306, inside the panel (150 to 330).
    for (int i = 0; i < 3; ++i) {
        makeLabel(QString::fromUtf8(titles[i]), QRect(366, 170 + i * 50, 96, 36));
        *values[static_cast<std::size_t>(i)] = makeLabel(QString(), QRect(466, 170 + i * 50, 310, 36), 13);
        ZoSetTextColor(*values[static_cast<std::size_t>(i)], clBlack);
    }
    fraKeyPad = new TfrmKeyFrame(this);
    // Right-aligned at x 788, the panels' right edge, and just under the panel that ends at y 330.
    fraKeyPad->move(788 - fraKeyPad->width(), 340);

    // Fills btnDC and the page buttons from kButtonTop; button numbers and page steps reach the
    // model through act.
    BuildSchemeButtons(
        this, kButtonTop, {btnDC, btnDCUp, btnDCDown},
        [this](int aNumber) { act([this, aNumber] { model_.PressButton(aNumber); }); },
        [this] { act([this] { model_.PageUp(); }); }, [this] { act([this] { model_.PageDown(); }); });
}

TfrmSkiPackage::~TfrmSkiPackage() = default;

// Every model call goes through TModelActions::Act.
void TfrmSkiPackage::act(const std::function<void()>& aAction) { actions_->Act(aAction); }

void TfrmSkiPackage::ShowModel()
{
    const TSkiPackageState& state = model_.State();
    actions_->Following([&] {
        const QString text = QString::fromStdString(state.memberNo);
        // Equal text is left alone so the cursor stays where it is; otherwise the text is written
        // with signals blocked.
        if (edtMemberNo->text() != text) {
            const QSignalBlocker blocker(edtMemberNo);
            edtMemberNo->setText(text);
        }
        lblRMemberNo->setText(QString::fromStdString(state.shown.memberNo));
        lblRMemberName->setText(QString::fromStdString(state.shown.memberName));
        lblRMemberCodeName->setText(QString::fromStdString(state.shown.memberCodeName));
        ShowSchemeButtons({btnDC, btnDCUp, btnDCDown}, state);
        // Focus always goes to the one entry; its text is selected whenever an agency's member
        // number is shown, so the next input replaces it.
        actions_->FollowFocus(edtMemberNo, !state.shown.memberNo.empty());
    });
}

void TfrmSkiPackage::showEvent(QShowEvent* aEvent)
{
    TfrmInherit::showEvent(aEvent);
    // model_.Show runs only on the first show.
    if (shown_) return;
    shown_ = true;
    act([this] { model_.Show(); });
}

void TfrmSkiPackage::reject()
{
    // The base reject is not called; Esc only reaches the model as Escape.
    act([this] { model_.Escape(); });
}

}  // namespace pos
