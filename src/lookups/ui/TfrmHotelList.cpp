/*
 * Builds a modal hotel-guest lookup over THotelListModel on the keypad form of TfrmGetBox: a
 * search edit and the model's room beside the keypad, with an eight-column guest grid across the
 * full width beneath. Typing goes through TSearchField and grid picks call SetCurrent; both end in
 * ShowModel, which redraws the room label, the grid and the search field, with showing_ stopping
 * the grid's signals during a fill from reaching the model. ShowHotelList writes the model's
 * Result to the caller only on acceptance.
 */
#include "lookups/ui/TfrmHotelList.h"

#include "core/ui/TfrmKeyFrame.h"
#include "lookups/HotelList.h"
#include "lookups/ui/ListParts.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace pos {
namespace {

// Sets the caption and a fixed 800×600 size; the other options keep their defaults.
TInheritOptions hotelOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kHotelListCaption);
    o.width = 800;
    o.height = 600;
    return o;
}

constexpr int kLeft = 14;
constexpr int kTop = 76;

}  // namespace

TfrmHotelList::TfrmHotelList(const TScreenEnv& aEnv, THotelListModel& aModel, QWidget* aParent)
    : TfrmGetBox(aEnv, hotelOptions(), aParent), model_(aModel)
{
    // The fields beside the keypad, the list under both across the whole
    // screen: the guests' names and stay dates show whole.
    const int fieldsWidth = fraKeyPad->x() - kLeft - 12;
    MakeCaption(this, "검색조건", QRect(kLeft, kTop, 90, 36));
    // The edit fills the rest of the field width after its 90px caption and a 4px gap.
    edtSearch = MakeSearchEdit(this, QRect(kLeft + 94, kTop, fieldsWidth - 94, 36), 30);
    MakeCaption(this, "객실번호", QRect(kLeft, kTop + 44, 90, 36));
    lblRoomNo = MakeValue(this, QRect(kLeft + 94, kTop + 44, 120, 36));
    // The grid starts 10px below the keypad and spans the whole width between the 14px margins.
    const int listTop = fraKeyPad->geometry().bottom() + 10;
    fraList = new TModelListFrame(this);
    fraList->setGeometry(kLeft, listTop, width() - 2 * kLeft, height() - listTop - 50);
    fraList->CreateList(kRowSelected);
    // One entry per grid column; only the room column is the key column and gets the key colours,
    // the others pass 0 for both.
    const struct {
        const char* title;
        int width;
        Qt::Alignment align;
        bool key;
    } columns[] = {{"호텔", 40, Qt::AlignLeft, false},      {"객실", 48, Qt::AlignCenter, true},
                   {"입실일자", 84, Qt::AlignCenter, false}, {"퇴실일자", 84, Qt::AlignCenter, false},
                   {"회원번호", 88, Qt::AlignCenter, false}, {"회원명", 70, Qt::AlignLeft, false},
                   {"투숙객명", 170, Qt::AlignLeft, false},  {"고객유형", 90, Qt::AlignLeft, false}};
    for (const auto& c : columns)
        fraList->AddListItem(QString::fromUtf8(c.title), c.width, c.align, c.key ? kKeyColor : 0,
                             c.key ? kKeySelected : 0);
    fraList->DrawList();

    // Created after fraList because its callback, ShowModel, fills the grid.
    search_ = new TSearchField(*this, *edtSearch, model_, [this] { ShowModel(); });
    // Picks raised while ShowModel fills the grid are ignored; a real pick moves Current and
    // redraws.
    connect(fraList, &TModelListFrame::rowChosen, this, [this](int aIndex) {
        if (showing_) return;
        model_.SetCurrent(aIndex);
        ShowModel();
    });
    ShowMsg(kMsgHotelHint, false, 10);
    ZoSetTextColor(lblFooterMessage, 0x800080);
    ShowModel();
}

void TfrmHotelList::ShowModel()
{
    showing_ = true;
    // The label shows the model's room, which can differ from the search text typed.
    lblRoomNo->setText(QString::fromStdString(model_.RoomNo()));
    std::vector<std::vector<Variant>> rows;
    // Cell order must match the columns table: outlet, room, check-in, check-out, member number,
    // member name, guest name, guest type.
    for (const THotelList& g : model_.List())
        rows.push_back({g.UpjangName, g.RoomNo, g.CheckInDate, g.CheckOutDate, g.MemberNo, g.MemberName, g.ComeName,
                        g.GuestTypeName});
    fraList->Fill(rows, model_.Current());
    search_->Show();
    showing_ = false;
}

bool ShowHotelList(const TScreenEnv& aEnv, THotelListModel& aModel, std::string& aRoomNo, QWidget* aParent)
{
    auto screen = std::make_unique<TfrmHotelList>(aEnv, aModel, aParent);
    if (screen->exec() != QDialog::Accepted) return false;
    // On cancel aRoomNo keeps the value the caller passed in.
    aRoomNo = aModel.Result();
    return true;
}

}  // namespace pos
