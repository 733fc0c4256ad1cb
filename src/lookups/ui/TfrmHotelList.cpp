#include "lookups/ui/TfrmHotelList.h"

#include "core/ui/TfrmKeyFrame.h"
#include "lookups/HotelList.h"
#include "lookups/ui/ListParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace pos {
namespace {

TInheritOptions hotelOptions()
{
    TInheritOptions o;
    o.caption = QString::fromUtf8(kHotelListCaption);
    o.width = 800;
    o.height = 520;
    return o;
}

constexpr int kLeft = 14;
constexpr int kTop = 76;

}  // namespace

TfrmHotelList::TfrmHotelList(const TScreenEnv& aEnv, THotelListModel& aModel, QWidget* aParent)
    : TfrmGetBox(aEnv, hotelOptions(), aParent), model_(aModel)
{
    const int listWidth = fraKeyPad->x() - kLeft - 12;
    MakeCaption(this, "검색조건", QRect(kLeft, kTop, 90, 36));
    edtSearch = MakeSearchEdit(this, QRect(kLeft + 94, kTop, listWidth - 94, 36), 30);
    MakeCaption(this, "객실번호", QRect(kLeft, kTop + 44, 90, 36));
    lblRoomNo = MakeValue(this, QRect(kLeft + 94, kTop + 44, 120, 36));
    fraList = new TModelListFrame(this);
    fraList->setGeometry(kLeft, kTop + 92, listWidth, height() - kTop - 92 - 50);
    fraList->CreateList(kRowSelected);
    const struct {
        const char* title;
        int width;
        Qt::Alignment align;
        bool key;
    } columns[] = {{"호텔", 36, Qt::AlignLeft, false},      {"객실", 44, Qt::AlignCenter, true},
                   {"입실일자", 64, Qt::AlignCenter, false}, {"퇴실일자", 64, Qt::AlignCenter, false},
                   {"회원번호", 72, Qt::AlignCenter, false}, {"회원명", 56, Qt::AlignLeft, false},
                   {"투숙객명", 80, Qt::AlignLeft, false},   {"고객유형", 56, Qt::AlignLeft, false}};
    for (const auto& c : columns)
        fraList->AddListItem(QString::fromUtf8(c.title), c.width, c.align, c.key ? kKeyColor : 0,
                             c.key ? kKeySelected : 0);
    fraList->DrawList();

    edtSearch->setText(QString::fromStdString(model_.Text()));
    edtSearch->installEventFilter(this);
    connect(edtSearch, &QLineEdit::textEdited, this, [this](const QString& aText) {
        model_.TextChanged(aText.toStdString());
        ShowModel();
    });
    connect(edtSearch, &QLineEdit::returnPressed, this, &TfrmHotelList::enter);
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
    if (edtSearch->text().toStdString() != model_.Text()) edtSearch->setText(QString::fromStdString(model_.Text()));
    lblRoomNo->setText(QString::fromStdString(model_.RoomNo()));
    std::vector<std::vector<Variant>> rows;
    for (const THotelList& g : model_.List())
        rows.push_back({g.UpjangName, g.RoomNo, g.CheckInDate, g.CheckOutDate, g.MemberNo, g.MemberName, g.ComeName,
                        g.GuestTypeName});
    fraList->Fill(rows, model_.Current());
    const TListMessage& m = model_.Message();
    if (!m.text.empty()) ShowMsg(m.text, m.error, m.seconds);
    if (model_.SelectText()) edtSearch->selectAll();
    edtSearch->setFocus(Qt::OtherFocusReason);
    showing_ = false;
}

void TfrmHotelList::enter()
{
    model_.TextChanged(edtSearch->text().toStdString());
    if (model_.Enter()) {
        accept();
        return;
    }
    ShowModel();
}

bool TfrmHotelList::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtSearch && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? model_.Up() : model_.Down();
            ShowModel();
            return true;
        }
    }
    return TfrmGetBox::eventFilter(aWatched, aEvent);
}

bool ShowHotelList(const TScreenEnv& aEnv, THotelListModel& aModel, std::string& aRoomNo, QWidget* aParent)
{
    auto screen = std::make_unique<TfrmHotelList>(aEnv, aModel, aParent);
    if (screen->exec() != QDialog::Accepted) return false;
    aRoomNo = aModel.Result();
    return true;
}

}  // namespace pos
