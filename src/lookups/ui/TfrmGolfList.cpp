/*
 * Builds a modal golf-player lookup over TGolfListModel on the keypad form of TfrmGetBox: a
 * digit-only locker edit, a label with the model's locker, fifteen initial-letter buttons in rows
 * of eight, and the player grid. Typing goes through TSearchField, a button calls model_.Initial
 * with its index, and a grid pick calls SetCurrent; each path ends in ShowModel, which redraws the
 * label, the grid and the search field from the model. ShowGolfList copies the model's Result to
 * the caller only when the screen is accepted.
 */
#include "lookups/ui/TfrmGolfList.h"

#include "controls/ZoPosButton.h"
#include "core/ui/TfrmKeyFrame.h"
#include "lookups/GolfList.h"
#include "lookups/ui/ListParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <memory>

namespace pos {
namespace {

// Sets the caption and a fixed 800×560 size; the other options keep their defaults.
TInheritOptions golfOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kGolfListCaption);
    o.width = 800;
    o.height = 560;
    return o;
}

constexpr int kLeft = 14;
constexpr int kTop = 76;
constexpr int kInitialWidth = 52;
constexpr int kInitialHeight = 44;

}  // namespace

TfrmGolfList::TfrmGolfList(const TScreenEnv& aEnv, TGolfListModel& aModel, QWidget* aParent)
    : TfrmGetBox(aEnv, golfOptions(), aParent), model_(aModel)
{
    // fraKeyPad is placed by TfrmGetBox before this body runs; the left-hand widgets end 12px
    // before it.
    const int leftWidth = fraKeyPad->x() - kLeft - 12;
    MakeCaption(this, "락카번호 / Tee Off 시간 / 내장객명 앞글자", QRect(kLeft, kTop, leftWidth, 28));
    edtLockerNo = MakeSearchEdit(this, QRect(kLeft, kTop + 30, 120, 36), 3);
    // Only digits can be typed; the validator is parented to the edit, which frees it.
    edtLockerNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtLockerNo));
    MakeCaption(this, "락카 번호", QRect(kLeft + 140, kTop + 30, 90, 36));
    lblLockerNo = MakeValue(this, QRect(kLeft + 232, kTop + 30, 80, 36));

    const int initialsTop = kTop + 76;
    // Buttons run 0–7 in the first row and 8–14 in the second; button 14 is 2 × 52 + 4 = 108px
    // wide, filling columns 6 and 7.
    for (int i = 0; i < static_cast<int>(btnInitials.size()); ++i) {
        auto* button = new TZoPosButton(this);
        const int row = i / 8, column = i % 8;
        button->setGeometry(kLeft + column * (kInitialWidth + 4), initialsTop + row * (kInitialHeight + 4),
                            i == 14 ? kInitialWidth * 2 + 4 : kInitialWidth, kInitialHeight);
        // A button's caption and the model_.Initial call below use the same index i into the name
        // ranges.
        button->SetCaption(QString::fromUtf8(GolfNameRanges()[static_cast<std::size_t>(i)].caption));
        button->SetCaptionStyle(13, true, clBlack, clWhite, true);
        button->SetColor(TZoPosButtonColor::Face, 0xC0FFFF);
        connect(button, &TZoPosButton::clicked, this, [this, i] {
            model_.Initial(i);
            ShowModel();
        });
        btnInitials[static_cast<std::size_t>(i)] = button;
    }

    // The grid starts under both button rows: 152 + 2 × 48 + 6 = 254.
    const int listTop = initialsTop + 2 * (kInitialHeight + 4) + 6;
    fraList = new TModelListFrame(this);
    fraList->setGeometry(kLeft, listTop, leftWidth, height() - listTop - 50);
    fraList->CreateList(kRowSelected);
    fraList->AddListItem(QStringLiteral("성명"), 140, Qt::AlignLeft);
    fraList->AddListItem(QStringLiteral("락카"), 40, Qt::AlignCenter, kKeyColor, kKeySelected);
    fraList->AddListItem(QStringLiteral("Tee Off"), 56, Qt::AlignCenter);
    fraList->AddListItem(QStringLiteral("회원번호"), 76, Qt::AlignCenter);
    fraList->DrawList();

    // Created after fraList because its callback, ShowModel, fills the grid.
    search_ = new TSearchField(*this, *edtLockerNo, model_, [this] { ShowModel(); });
    // Picks raised while ShowModel fills the grid are ignored; a real pick moves Current and
    // redraws.
    connect(fraList, &TModelListFrame::rowChosen, this, [this](int aIndex) {
        if (showing_) return;
        model_.SetCurrent(aIndex);
        ShowModel();
    });
    ShowMsg(kMsgGolfHint, false, 10);
    // Recolours the footer text after ShowMsg has written it.
    ZoSetTextColor(lblFooterMessage, 0x800080);
    ShowModel();
}

void TfrmGolfList::ShowModel()
{
    showing_ = true;
    // The label always shows the model's locker, not the text typed in the edit.
    lblLockerNo->setText(QString::fromStdString(model_.LockerNo()));
    std::vector<std::vector<Variant>> rows;
    for (const TGolfList& p : model_.List()) rows.push_back({p.MemberName, p.LockerNo, p.TeeOffTime, p.MemberNo});
    fraList->Fill(rows, model_.Current());
    search_->Show();
    showing_ = false;
}

bool ShowGolfList(const TScreenEnv& aEnv, TGolfListModel& aModel, TGolfChoice& aChoice, QWidget* aParent)
{
    // The unique_ptr frees the dialog on either return path; aChoice is written only on
    // acceptance.
    auto screen = std::make_unique<TfrmGolfList>(aEnv, aModel, aParent);
    if (screen->exec() != QDialog::Accepted) return false;
    aChoice = aModel.Result();
    return true;
}

}  // namespace pos
