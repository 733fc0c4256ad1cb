/*
 * The sale screen lays out an 800 x 600 form with status panels, the bill list frame, the code,
 * quantity and tendered fields, the totals, the outlet, group and menu tiers, and command buttons
 * on a fixed bar and a second panel. It keeps all of this in step with the bill (bill_), the menu
 * navigator (nav_) and the entry logic (entry_). Keys reach the fields through eventFilter and
 * handleKey, and buttons act through lambdas; almost every path ends in Refresh(), which repaints
 * fields, totals, commands and focus from the bill's state. Hooks carries the bill's outward calls
 * to TSaleServices or back to this screen, and tmrTimer's ticks drive SaleTick.
 */
#include "sales/ui/TfrmSale.h"

#include "controls/ZoCaptionFit.h"
#include "controls/ZoPosButton.h"
#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "devices/TicketProgress.h"
#include "store/MasterStore.h"
#include "sales/SaleStatus.h"
#include "sales/ui/TfrmOpenPrice.h"
#include "sales/ui/MessageListener.h"
#include "sales/ui/TfrmSaleFrame.h"
#include "sync/OnLineReturn.h"

#include <QApplication>
#include <chrono>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace pos {

namespace {

// Layout of the 800 x 600 screen, in pixels.
constexpr int kTierLeft = 384;
constexpr int kTierButton = 75;
constexpr int kTierHeight = 45;
constexpr int kUpjangTop = 67;
constexpr int kGroupTop = 114;
constexpr int kMenuTop = 161;
constexpr int kMenuRows = 5;
constexpr int kPagerLeft = kTierLeft + 5 * kTierButton;  // 759
// The page button fills the rest of the row, 796 - 759 = 37 pixels.
constexpr int kPagerWidth = 796 - kPagerLeft;
constexpr int kListLeft = 0;
constexpr int kListTop = 96;
constexpr int kListWidth = 383;
// Thirty pixels plus ten rows of 26 plus 4 gives 294, so the list runs from y 96 to 390, just
// above the bottom block at 392.
constexpr int kListHeight = 30 + 26 * 10 + 4;
constexpr int kBottomTop = 392;
constexpr int kCommandRows = 3;
constexpr int kCommandColumns = 5;
constexpr int kCommandWidth = 82;
constexpr int kCommandHeight = 58;

constexpr TColor kMenuFace = 0xF0FBFF;       // cream menu buttons
constexpr TColor kSubGroupFace = 0xE1FFFF;   // light yellow: sub-group buttons
constexpr TColor kCommandFace = 0xFFE0C0;    // light blue commands
constexpr TColor kPayFace = 0x80FF80;        // green settlement

void setColors(QLabel* aLabel, TColor aText, TColor aBack)
{
    QPalette pal = aLabel->palette();
    pal.setColor(QPalette::WindowText, ZoColor(aText));
    pal.setColor(QPalette::Window, ZoColor(aBack));
    aLabel->setPalette(pal);
}

// The background is auto-filled so aBack shows, and the label is sunken; by default it is black
// text on white.
QLabel* panelLabel(QWidget* aParent, QRect aRect, int aPoint, Qt::Alignment aAlign, TColor aText = clBlack,
                   TColor aBack = clWhite)
{
    auto* label = new QLabel(aParent);
    label->setGeometry(aRect);
    label->setFont(ZoFont(aPoint, true));
    label->setAlignment(aAlign | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    setColors(label, aText, aBack);
    return label;
}

QLabel* captionLabel(QWidget* aParent, const char* aText, QRect aRect)
{
    auto* label = new QLabel(QString::fromUtf8(aText), aParent);
    label->setGeometry(aRect);
    label->setFont(ZoFont(10, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

QLineEdit* entryEdit(QWidget* aParent, QRect aRect, Qt::Alignment aAlign)
{
    auto* edit = new QLineEdit(aParent);
    edit->setGeometry(aRect);
    edit->setFont(ZoFont(12, true));
    edit->setAlignment(aAlign | Qt::AlignVCenter);
    return edit;
}

// Tier buttons start disabled; paintTier enables those its tier reports as enabled.
TZoPosButton* tierButton(QWidget* aParent, QRect aRect, int aNumber, TColor aFace, int aPoint)
{
    auto* button = new TZoPosButton(aParent);
    button->setGeometry(aRect);
    button->SetNumber(aNumber);
    button->SetColor(TZoPosButtonColor::Face, aFace);
    button->SetCaptionStyle(aPoint, true, clBlack, clWhite, true);
    button->setEnabled(false);
    return button;
}

QString amountText(Currency aAmount) { return QString::fromStdString(FormatThousands(aAmount)); }

// Thousands separators and surrounding spaces are removed before parsing, so " 12,000" reads as
// 12000.
Currency fieldAmount(const QLineEdit* aEdit)
{
    QString digits = aEdit->text();
    digits.remove(QLatin1Char(','));
    return Currency::fromText(digits.trimmed().toStdString());
}

}  // namespace

// The bill's outside world as the screen sees it: the screen's own displays
// and buttons here, everything else passed on to the program's services.
class TfrmSale::Hooks : public TSaleHooks, public TEntryHooks {
public:
    explicit Hooks(TfrmSale& aScreen) : screen_(aScreen), services_(aScreen.deps_.services) {}

    void ExecDC(TSaleLines& aLines) override { services_.ExecDC(aLines); }
    void RecreateSaleList(TSaleLines& aLines) override { services_.RecreateSaleList(aLines); }
    bool ClearDCModule() override { return services_.ClearDCModule(); }
    void ShowLineDisplay(const std::string& a1, const std::string& a2) override { services_.ShowLineDisplay(a1, a2); }
    void ClearPrintLists() override { services_.ClearPrintLists(); }
    void EndPreSale() override { services_.EndPreSale(); }
    void GetMaxBillNo() override { services_.GetMaxBillNo(); }
    // The registration opens through the order-table button once the
    // command that ended the bill is over.
    void OpenSkiSchool() override
    {
        // The command runs from the event loop after the current one returns; &screen_ as context
        // drops the call if the screen is gone by then.
        QTimer::singleShot(0, &screen_, [screen = &screen_] { screen->RunCommand(TSaleCommand::OrderTable); });
    }
    bool GetGuestCount(bool aMustInput) override { return services_.GetGuestCount(aMustInput); }
    void ShowSaleGubun() override { screen_.ShowSaleGubun(); }
    void ShowWaitCount() override { screen_.ShowWaitCount(); }
    void ShowBillNo() override { screen_.ShowBillNo(); }
    void PressFirstMenuButtons() override { screen_.nav_.PressFirstButtons(); }

    // Card swipes in the code field lead to the discount and payment commands.
    void MemberCardRead() override { screen_.RunCommand(TSaleCommand::DC); }
    void CreditCardRead() override { screen_.RunCommand(TSaleCommand::Pay); }
    // aOpenPrice is passed on unchanged to the services.
    bool AddSkiSaleList(TSaleBill& aBill, std::int64_t aCorrectAmt, std::optional<Currency> aOpenPrice) override
    {
        return services_.AddSkiSaleList(aBill, aCorrectAmt, aOpenPrice);
    }
    bool SkiPackageScreen() override { return services_.SkiPackageScreen(); }

private:
    TfrmSale& screen_;
    TSaleServices& services_;
};

namespace {

TInheritOptions saleOptions()
{
    TInheritOptions o;
    o.caption = QStringLiteral("판매");
    o.noClose = true;
    return o;
}

TOpenPriceFunction openPriceOf(TSaleServices& aServices)
{
    // The lambda keeps aServices by reference, so the services have to outlive entry_, which
    // stores it.
    return [&aServices](const std::string& aName, const std::string& aTax, Currency aPrice, std::int64_t& aCorrect,
                        const std::string& aComment) {
        return aServices.GetOpenCodePrice(aName, aTax, aPrice, aCorrect, aComment);
    };
}

}  // namespace

// nav_ gets four outlet buttons on ski terminals (the adult/child toggle takes the fifth place)
// and five otherwise. When deps supply no card-number function, the entry falls back to
// cardRules_.
TfrmSale::TfrmSale(TSaleScreenDeps& aDeps, QWidget* aParent)
    : TfrmInherit(aDeps.env, saleOptions(), aParent),
      deps_(aDeps),
      hooks_(std::make_unique<Hooks>(*this)),
      cardRules_(aDeps.context, aDeps.store, aDeps.dialogs),
      bill_(aDeps.context, aDeps.store, aDeps.dialogs, *hooks_),
      nav_(aDeps.context, aDeps.store, aDeps.context.gbSki ? 4 : 5, MenuButtonCount(aDeps.printer1)),
      entry_(aDeps.context, aDeps.store, bill_, nav_, aDeps.dialogs, *hooks_, openPriceOf(aDeps.services),
             aDeps.cardNumber ? aDeps.cardNumber
                              : TCardNumberFunction([this](const std::string& aText, std::int64_t& aCount) {
                                    return cardRules_.GetCardNumber(aText, aCount);
                                }))
{
    nav_.daesoVisible = deps_.context.gbSki;
    // The navigator reads the time of day as "HHmm" from the terminal clock; SaleTick pins it to
    // its tick's time for a refill.
    nav_.Now = [] { return TerminalNow().time().toString(QStringLiteral("HHmm")).toStdString(); };
    // Any change in the navigator repaints the three tiers and their pagers.
    nav_.Changed = [this] { paintTiers(); };
    nav_.UpjangChanged = [this] { ShowUpjang(); };

    buildStatus();
    // Outlet 0's type is compared with the super type to set the list frame's shop mode.
    const bool shop = deps_.store.GetUpjangData(0, UpjangItem::UpjangType).asText() == deps_.context.gsUpjangTypeSuper;
    fraList = new TfrmSaleFrame(bill_.Lines(), shop, kListWidth, this);
    fraList->setGeometry(kListLeft, kListTop, kListWidth, kListHeight);
    // Moving the current line closes a finished bill first (StartSale) and then repaints.
    connect(fraList, &TfrmSaleFrame::currentMoved, this, [this] {
        bill_.StartSale();
        Refresh();
    });
    buildEntry();
    buildTiers();
    buildCommands();
    applyOutletFlags();

    // The on-line state comes from the data module; it reaches the screen as
    // a queued signal so that a change in the middle of a statement is shown
    // after it, never inside it.
    connect(this, &TfrmSale::onLineChanged, this, [this] { ShowOffLine(); }, Qt::QueuedConnection);
    onLineObserver_ = deps_.data.ConnectOnLineChanged([this](bool aOffLine) { emit onLineChanged(aOffLine); });
    // The screen is disabled while the ticket progress shows, and enabled again when it goes.
    ticketObserver_ = deps_.ticketPrinting.Observe([this](bool aShowing) { emit enableRequested(!aShowing); });
    connect(this, &TfrmSale::enableRequested, this, &TfrmSale::WMEnable);
    connect(this, &TfrmSale::addBillNoRequested, this, &TfrmSale::WMAddBillNo);

    // Without a timer nothing calls SaleTick: no menu refill, no on-line return and no per-second
    // tasks.
    if (tmrTimer != nullptr)
        connect(tmrTimer, &QTimer::timeout, this, [this] { SaleTick(TerminalNow()); });
    startMessageListener();

    ShowOffLine();
    // The start is a cleared bill with no wait number and no order slip printed, then the outlets
    // read into the navigator.
    bill_.ClearBill();
    deps_.context.giWaitNo = 0;
    deps_.context.gbPDAOrderPrinted = false;
    nav_.ReadUpjangList();
    const QDateTime now = TerminalNow();
    // The menus just read count as filled for the current ten-minute slot, so the first tick does
    // not refill them again.
    menuRefresh_.Filled(TenMinuteSlot(now.date().toJulianDay(), now.time().hour(), now.time().minute()));
    Refresh();
}

// Both observers are removed so that neither callback can reach a destroyed screen.
TfrmSale::~TfrmSale()
{
    deps_.data.DisconnectOnLineChanged(onLineObserver_);
    deps_.ticketPrinting.Forget(ticketObserver_);
}

// ---------------------------------------------------------------- building

void TfrmSale::buildStatus()
{
    const Qt::Alignment center = Qt::AlignHCenter;
    // Five status panels share the row at y 66, two pixels apart.
    lblSaleGubun = panelLabel(this, QRect(2, 66, 58, 28), 12, center);
    lblBillNo = panelLabel(this, QRect(62, 66, 64, 28), 13, center);
    lblWaitCount = panelLabel(this, QRect(128, 66, 108, 28), 9, center);
    lblOffLine = panelLabel(this, QRect(238, 66, 72, 28), 10, center);
    lblLocker = panelLabel(this, QRect(312, 66, 70, 28), 8, Qt::AlignLeft);
    // "객실번호 : 01203", "연회 : 4124010500": the caption above the number.
    lblLocker->setWordWrap(true);
    lblVersion = new QLabel(this);
    lblVersion->setGeometry(600, 44, 140, 16);
    lblVersion->setFont(ZoFont(8));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setText(QString::fromStdString(deps_.version));
    // The message panel stays hidden until ShowMessageLabel gives it text; a click on it hides it
    // again (see eventFilter).
    lblMsg = panelLabel(this, QRect(20, 300, 344, 70), 12, center, 0xFF0000, 0xE1FFFF);
    lblMsg->setWordWrap(true);
    lblMsg->hide();
    lblMsg->installEventFilter(this);
}

void TfrmSale::buildEntry()
{
    // The entry rows run down from 392: the menu name, then the code and quantity at 428, then the
    // totals from 464.
    int top = kBottomTop;
    lblMenuName = panelLabel(this, QRect(2, top, 380, 32), 13, Qt::AlignLeft);
    top += 36;
    auto* codeCaption = captionLabel(this, "메뉴코드", QRect(4, top, 66, 30));
    edtMenuCode = entryEdit(this, QRect(72, top, 150, 30), Qt::AlignLeft);
    codeCaption->setBuddy(edtMenuCode);
    auto* countCaption = captionLabel(this, "수량", QRect(234, top, 40, 30));
    edtSaleCount = entryEdit(this, QRect(276, top, 106, 30), Qt::AlignRight);
    countCaption->setBuddy(edtSaleCount);
    top += 36;

    // Totals in two columns.
    const int rowHeight = 33;
    // The values show the largest bill whole, minus sign and all.
    const int captionWidth = 56;
    const int valueWidth = 126;
    // Each caption sits at 4 + column * 190 and y top + row * 33, with its value box 56 pixels
    // right of it; "받은금액", for example, has its value at (250, 464), 126 x 30.
    const struct {
        const char* caption;
        int column, row;
    } places[] = {{"합　　계", 0, 0}, {"할인금액", 0, 1}, {"받을금액", 0, 2}, {"받은금액", 1, 0}, {"거스름돈", 1, 1}};
    std::vector<QRect> valueRects;
    for (const auto& p : places) {
        const int left = 4 + p.column * 190;
        const int y = top + p.row * rowHeight;
        captionLabel(this, p.caption, QRect(left, y, captionWidth, rowHeight - 3));
        valueRects.push_back(QRect(left + captionWidth, y, valueWidth, rowHeight - 3));
    }
    // valueRects follows the order of places: total, discount and due in column 0, then tendered
    // and change in column 1.
    lblTotalAmt = panelLabel(this, valueRects[0], 12, Qt::AlignRight);
    lblDCAmt = panelLabel(this, valueRects[1], 12, Qt::AlignRight);
    lblSumAmt = panelLabel(this, valueRects[2], 13, Qt::AlignRight, 0x0000C0, 0xE1FFFF);
    edtGetAmt = entryEdit(this, valueRects[3], Qt::AlignRight);
    lblChangeAmt = panelLabel(this, valueRects[4], 12, Qt::AlignRight, 0xC00000, clWhite);

    for (QLineEdit* field : {edtMenuCode, edtSaleCount, edtGetAmt}) field->installEventFilter(this);
    // Typing a code by hand marks the entry as no longer chosen from a menu button.
    connect(edtMenuCode, &QLineEdit::textEdited, this, [this] { bill_.entry.menuSelect = false; });
    // A quantity is the next item's as soon as it is typed: the cashier may
    // type it first and then touch outlets, groups and the menu button,
    // which show the bill's entry again and must find it there.
    connect(edtSaleCount, &QLineEdit::textEdited, this,
            [this] { bill_.entry.saleCount = fieldAmount(edtSaleCount); });
    // A typed tendered amount updates only the change at once; the rest of the screen waits for
    // the next Refresh.
    connect(edtGetAmt, &QLineEdit::textEdited, this, [this] {
        bill_.SetTendered(fieldAmount(edtGetAmt));
        lblChangeAmt->setText(amountText(bill_.Totals().change));
    });
}

void TfrmSale::buildTiers()
{
    for (int i = 0; i < nav_.MaxUpjang(); ++i) {
        auto* b = tierButton(this, QRect(kTierLeft + kTierButton * i, kUpjangTop, kTierButton, kTierHeight), i + 1,
                             0xC0FFC0, 9);
        b->SetGroupIndex(10);
        // An outlet press closes a finished bill, clears the code in both the entry and the field,
        // and puts focus on the code.
        connect(b, &TZoPosButton::clicked, this, [this, i] {
            bill_.StartSale();
            // A new outlet starts a new entry: a code typed (or refused)
            // for the one before does not stay in the field.
            bill_.entry.menuCode.clear();
            edtMenuCode->clear();
            bill_.screen.focus = TSaleScreenState::Focus::Code;
            nav_.PressUpjang(i);
            Refresh();
        });
        btnUpjang.push_back(b);
    }
    btnUpjangNext = tierButton(this, QRect(kPagerLeft, kUpjangTop, kPagerWidth, kTierHeight), 0, kCommandFace, 12);
    btnUpjangNext->SetCaption(QStringLiteral("▶"));
    connect(btnUpjangNext, &TZoPosButton::clicked, this, [this] {
        bill_.StartSale();
        nav_.UpjangNextPage();
        Refresh();
    });
    // The adult/child toggle sits 2 pixels left of the outlet page button
    // where the fifth outlet button would be (ski outlets have four).
    btnDaeso = tierButton(this, QRect(kPagerLeft - 2 - (kTierButton - 2), kUpjangTop, kTierButton - 2, kTierHeight), 0,
                          0xFFFFC0, 11);
    btnDaeso->SetAllowAllUp(true);
    // The toggle shows only when daesoVisible is set, which the constructor takes from gbSki.
    btnDaeso->setVisible(nav_.daesoVisible);
    btnDaeso->setEnabled(true);
    connect(btnDaeso, &TZoPosButton::clicked, this, [this] {
        bill_.StartSale();
        nav_.ToggleDaeso();
        // The bill keeps its own copy of the mode; syncDaeso compares the two to notice a cleared
        // bill.
        bill_.screen.daesoDown = nav_.daesoDown;
        Refresh();
    });

    for (int i = 0; i < TSaleNavigator::kMenuGroupButtons; ++i) {
        auto* b = tierButton(this, QRect(kTierLeft + kTierButton * i, kGroupTop, kTierButton, kTierHeight), i + 1,
                             0xC0E0FF, 9);
        b->SetGroupIndex(20);
        connect(b, &TZoPosButton::clicked, this, [this, i] {
            bill_.StartSale();
            nav_.PressMenuGroup(i);
            Refresh();
        });
        btnMenuGroup.push_back(b);
    }
    btnMenuGroupNext = tierButton(this, QRect(kPagerLeft, kGroupTop, kPagerWidth, kTierHeight), 0, kCommandFace, 12);
    btnMenuGroupNext->SetCaption(QStringLiteral("▶"));
    connect(btnMenuGroupNext, &TZoPosButton::clicked, this, [this] {
        bill_.StartSale();
        nav_.MenuGroupNextPage();
        Refresh();
    });

    const int menuHeight = kMenuRows * kTierHeight;
    panMenu1 = new QWidget(this);
    panMenu1->setGeometry(kTierLeft, kMenuTop, 796 - kTierLeft, menuHeight);
    // Ten buttons or fewer are laid out in two columns 187 pixels wide (ten fill the five rows),
    // more in five columns of 75; the pager takes the rest of the 412-wide panel, 38 or 37 pixels.
    const bool large = nav_.MaxMenu() <= 10;
    const int columns = large ? 2 : 5;
    const int width = large ? 187 : kTierButton;
    for (int i = 0; i < nav_.MaxMenu(); ++i) {
        const QRect r((i % columns) * width, (i / columns) * kTierHeight, width, kTierHeight);
        auto* b = tierButton(panMenu1, r, i + 1, kMenuFace, large ? 11 : 9);
        connect(b, &TZoPosButton::clicked, this, [this, i] { menuTap(i); });
        btnMenu.push_back(b);
    }
    const int pagerLeft = columns * width;
    // The pager is split into halves, 112 and 113 pixels of the 225-pixel panel.
    btnMenuUp = tierButton(panMenu1, QRect(pagerLeft, 0, panMenu1->width() - pagerLeft, menuHeight / 2), 0,
                           kCommandFace, 12);
    btnMenuUp->SetCaption(QStringLiteral("▲"));
    btnMenuDown = tierButton(panMenu1, QRect(pagerLeft, menuHeight / 2, panMenu1->width() - pagerLeft,
                                             menuHeight - menuHeight / 2),
                             0, kCommandFace, 12);
    btnMenuDown->SetCaption(QStringLiteral("▼"));
    connect(btnMenuUp, &TZoPosButton::clicked, this, [this] {
        bill_.StartSale();
        nav_.MenuUp();
        Refresh();
    });
    connect(btnMenuDown, &TZoPosButton::clicked, this, [this] {
        bill_.StartSale();
        nav_.MenuDown();
        Refresh();
    });

    // panMenu2 takes the same place and stays hidden until paintCommands swaps it in for panMenu1.
    panMenu2 = new QWidget(this);
    panMenu2->setGeometry(panMenu1->geometry());
    panMenu2->hide();
}

// Each command button is stored under its command's index; paintCommands later reads its caption,
// enabled and down state from the command bar through that index.
TZoPosButton* TfrmSale::command(QWidget* aParent, QRect aRect, TSaleCommand aCommand)
{
    auto* b = new TZoPosButton(aParent);
    b->setGeometry(aRect);
    b->SetColor(TZoPosButtonColor::Face, kCommandFace);
    b->SetCaptionStyle(10, true, clBlack, clWhite, true);
    // Whether a button is down is the command bar's to say, in both
    // directions.
    b->SetAllowAllUp(true);
    connect(b, &TZoPosButton::clicked, this, [this, aCommand] { RunCommand(aCommand); });
    commandButtons_[static_cast<std::size_t>(aCommand)] = b;
    return b;
}

void TfrmSale::buildCommands()
{
    using C = TSaleCommand;
    // A column and row become a rectangle with a 2-pixel gap; aRows spans rows, so cell(4, 1, 2)
    // is (712, 450), 80 x 114.
    const auto cell = [](int aColumn, int aRow, int aRows = 1) {
        return QRect(kTierLeft + aColumn * kCommandWidth, kBottomTop + aRow * kCommandHeight, kCommandWidth - 2,
                     aRows * kCommandHeight - 2);
    };
    btnOrderTable = command(this, cell(0, 0), C::OrderTable);
    btnBillCancel = command(this, cell(1, 0), C::BillCancel);
    btnReturn = command(this, cell(2, 0), C::Return);
    btnVoid = command(this, cell(3, 0), C::Void);
    btnPayCash = command(this, cell(4, 0), C::PayCash);
    btnDC = command(this, cell(0, 1), C::DC);
    btnLocker = command(this, cell(1, 1), C::Locker);
    btnEvent = command(this, cell(2, 1), C::Event);
    btnPreSale = command(this, cell(3, 1), C::PreSale);
    btnGuestCount = command(this, cell(0, 2), C::GuestCount);
    btnGroupPrint = command(this, cell(1, 2), C::GroupPrint);
    btnPay = command(this, cell(4, 1, 2), C::Pay);
    btnPay->SetColor(TZoPosButtonColor::Face, kPayFace);
    btnPay->SetCaptionStyle(14, true, clBlack, clWhite, true);

    // The delete button is no command: it is not in commandButtons_, so paintCommands never
    // changes it.
    btnDelete = new TZoPosButton(this);
    btnDelete->setGeometry(cell(2, 2));
    btnDelete->SetCaption(QStringLiteral("목록삭제"));
    btnDelete->SetColor(TZoPosButtonColor::Face, 0xC0C0FF);
    btnDelete->SetCaptionStyle(10, true, clBlack, clWhite, true);
    connect(btnDelete, &TZoPosButton::clicked, this, [this] { deleteLine(); });

    // The panel switch is the screen's own: it changes what is shown, not
    // the bill.
    btnMenuToggle = new TZoPosButton(this);
    btnMenuToggle->setGeometry(cell(3, 2));
    btnMenuToggle->SetColor(TZoPosButtonColor::Face, 0xC0FFFF);
    btnMenuToggle->SetCaptionStyle(11, true, clBlack, clWhite, true);
    btnMenuToggle->SetAllowAllUp(true);
    // The toggle is registered so the bar sets its caption and state, but its click goes to
    // toggleMenuPanel, never to RunCommand.
    commandButtons_[static_cast<std::size_t>(C::MenuToggle)] = btnMenuToggle;
    connect(btnMenuToggle, &TZoPosButton::clicked, this, [this] { toggleMenuPanel(); });

    // The second panel, in place of the menu buttons.
    const int w = panMenu2->width() / 4;
    const int h = panMenu2->height() / 3;
    const auto slot = [w, h](int aIndex) { return QRect((aIndex % 4) * w, (aIndex / 4) * h, w - 2, h - 2); };
    btnPayModify = command(panMenu2, slot(0), C::PayModify);
    btnReprint = command(panMenu2, slot(1), C::Reprint);
    btnDCList = command(panMenu2, slot(2), C::DCList);
    btnDownload = command(panMenu2, slot(3), C::Download);
    btnIpgumOpen = command(panMenu2, slot(4), C::IpgumOpen);
    btnIpgumClose = command(panMenu2, slot(5), C::IpgumClose);
    btnCashClose = command(panMenu2, slot(6), C::Close);
    btnPOSClose = command(panMenu2, slot(7), C::POSClose);
    btnLogin = command(panMenu2, slot(8), C::Login);
    btnOnLine = command(panMenu2, slot(9), C::OnLine);
    btnShutdown = command(panMenu2, slot(10), C::Shutdown);
}

// The command buttons as the own outlet sets them up.
void TfrmSale::applyOutletFlags()
{
    TTerminalContext& c = deps_.context;
    TMasterStore& store = deps_.store;
    // The bar is built fresh from the outlet, replacing whatever bill_.screen.commands held
    // before.
    bill_.screen.commands = TCommandBar::FromOutlet(c, store);
    // A button whose command this program does not have is shown disabled,
    // never enabled and silent; the day log names it.
    for (TSaleCommand inert : deps_.commands.DisableInertCommands(bill_.screen.commands))
        if (deps_.env.writeLog)
            deps_.env.writeLog("TfrmSale", "no command for the button " +
                                               bill_.screen.commands.Caption(inert, c.gbOffLine) + ": disabled");
    lblWaitCount->setVisible(bill_.screen.commands.waitCountShown);
    // At the golf course the guest-count button is the caddy toggle, and
    // the bill asks no guest count.
    if (c.gsMasterUpjangCode.rfind("20", 0) == 0 && !store.glUpjangData.empty())
        store.SetUpjangData(0, UpjangItem::GuestCountYN, "N");
}

// ---------------------------------------------------------------- painting

void TfrmSale::paintTier(const TButtonTier& aTier, const std::vector<TZoPosButton*>& aButtons, bool aExclusive)
{
    // Only what differs is touched (each setter repaints its button): a
    // press or a page of one tier leaves the others' buttons as they are,
    // and measuring a caption's point size is the costly part.
    for (int i = 0; i < static_cast<int>(aButtons.size()); ++i) {
        TZoPosButton* b = aButtons[static_cast<std::size_t>(i)];
        const TButtonEntry& e = aTier.Entry(i);
        const QString caption = QString::fromStdString(e.caption);
        const QString code = QString::fromStdString(e.code);
        // A button is rebuilt only when it does not hold exactly one caption or its caption or
        // code differs.
        if (b->Caption().captions.size() != 1 || b->CurrentCaption() != caption || b->CurrentCode() != code) {
            b->Clear();
            b->Add(caption, code);
            // Wide buttons (the two-column menu ones) start from 11 points and the others from 9;
            // ZoFittingPointSize then picks a size for the button's width.
            const int basePoint = b->width() > 100 ? 11 : 9;
            b->SetCaptionStyle(ZoFittingPointSize(caption, b->width(), basePoint), true, clBlack, clWhite, true);
        }
        b->setEnabled(aTier.Enabled(i));
        const bool down = aTier.DownButton() == i;
        // Only exclusive tiers have their down state set; menu buttons are never pressed down
        // here.
        if (aExclusive && b->Down() != down) b->SetDown(down);
    }
}

void TfrmSale::paintTiers()
{
    paintTier(nav_.upjang, btnUpjang, true);
    paintTier(nav_.group, btnMenuGroup, true);
    paintTier(nav_.menu, btnMenu, false);
    const TColor menuFace = nav_.lbMenuSubGroup ? kSubGroupFace : kMenuFace;
    // The whole menu tier shows the sub-group face while the navigator is in a sub-group.
    for (TZoPosButton* b : btnMenu) b->SetColor(TZoPosButtonColor::Face, menuFace);
    btnUpjangNext->setEnabled(nav_.upjangNextEnabled);
    btnMenuGroupNext->setEnabled(nav_.groupNextEnabled);
    btnMenuUp->setEnabled(nav_.menuUpEnabled);
    btnMenuDown->setEnabled(nav_.menuDownEnabled);
}

void TfrmSale::syncDaeso()
{
    // Clearing the bill puts the adult/child mode back to adult; the menus
    // must follow.
    if (nav_.daesoDown && !bill_.screen.daesoDown) {
        nav_.ResetDaeso();
        nav_.ReadMenuList();
    }
    btnDaeso->SetCaption(QString::fromStdString(nav_.DaesoCaption()));
    btnDaeso->SetDown(nav_.daesoDown);
}

void TfrmSale::Refresh()
{
    syncDaeso();
    const TSaleEntry& e = bill_.entry;
    // The code field is rewritten only when it differs, since setText would move its cursor and
    // drop its selection.
    if (edtMenuCode->text().toStdString() != e.menuCode) edtMenuCode->setText(QString::fromStdString(e.menuCode));
    // The quantity is shown as a whole number.
    edtSaleCount->setText(QString::number(e.saleCount.truncWon()));
    lblMenuName->setText(QString::fromStdString(bill_.screen.menuNameText));
    setColors(lblMenuName, bill_.screen.menuNameRed ? 0x0000FF : clBlack, clWhite);

    const TBillTotals& t = bill_.Totals();
    lblTotalAmt->setText(amountText(t.total));
    lblDCAmt->setText(amountText(t.discountShown));
    lblSumAmt->setText(amountText(t.due));
    // The tendered field is rewritten only when empty or unequal in value, so "1000" typed for a
    // tendered 1000 stays as typed.
    if (fieldAmount(edtGetAmt) != t.tendered || edtGetAmt->text().isEmpty()) edtGetAmt->setText(amountText(t.tendered));
    lblChangeAmt->setText(amountText(t.change));

    paintCommands();
    ShowLockerNo();
    applyFocus();
}

// Each button shows its command's state; only what differs is set (each
// setter repaints its button).
void TfrmSale::paintCommands()
{
    const TCommandBar& bar = bill_.screen.commands;
    for (std::size_t i = 0; i < kSaleCommandCount; ++i) {
        TZoPosButton* b = commandButtons_[i];
        // Commands without a button of their own have no entry here and are skipped.
        if (b == nullptr) continue;
        const auto command = static_cast<TSaleCommand>(i);
        const QString caption = QString::fromStdString(bar.Caption(command, deps_.context.gbOffLine));
        if (b->CurrentCaption() != caption) b->SetCaption(caption);
        if (b->isEnabled() != bar[command].enabled) b->setEnabled(bar[command].enabled);
        if (b->Down() != bar[command].down) b->SetDown(bar[command].down);
    }
    const bool second = bar.menuPanel == 2;
    if (panMenu2->isVisible() != second) {
        panMenu2->setVisible(second);
        panMenu1->setVisible(!second);
    }
}

void TfrmSale::applyFocus()
{
    // Focus is left alone while the screen is hidden or disabled.
    if (!bill_.screen.showing || !bill_.screen.enabled) return;
    QLineEdit* field = edtMenuCode;
    if (bill_.screen.focus == TSaleScreenState::Focus::Count) field = edtSaleCount;
    if (bill_.screen.focus == TSaleScreenState::Focus::Tendered) field = edtGetAmt;
    field->setFocus();
    if (bill_.screen.focusTextSelected) field->selectAll();
    // The selection is one-shot: the next Refresh only places focus unless the bill asks for it
    // again.
    bill_.screen.focusTextSelected = false;
}

// ---------------------------------------------------------------- status

void TfrmSale::ShowBillNo()
{
    const TStatusText s = BillNoText(deps_.context, bill_.screen.commands.orderTableMode == TOrderTableMode::Table);
    lblBillNo->setText(QString::fromStdString(s.text));
    setColors(lblBillNo, s.color, clWhite);
}

void TfrmSale::ShowSaleGubun()
{
    const TStatusText s = SaleGubunText(deps_.context.giSaleGubun);
    lblSaleGubun->setText(QString::fromStdString(s.text));
    setColors(lblSaleGubun, s.color, s.background);
}

void TfrmSale::ShowWaitCount()
{
    const TCommandBar& bar = bill_.screen.commands;
    // Guest counts appear only when the guest-count command is enabled and in guest-count mode;
    // otherwise WaitCountText gets false.
    const bool counts = bar[TSaleCommand::GuestCount].enabled && bar.guestCountMode == TGuestCountMode::GuestCount;
    QString text = QString::fromStdString(WaitCountText(counts, deps_.context.giKoreanCount,
                                                        deps_.context.giForeignCount, deps_.store.glWaitData.size()));
    // The two counts go one above the other.
    text.replace(QStringLiteral("\r\r"), QStringLiteral("\n"));
    lblWaitCount->setText(text);
}

void TfrmSale::PressFirstMenuGroup()
{
    // Nothing is pressed when the group tier is empty or its first entry is blank.
    if (nav_.group.Buttons() > 0 && !nav_.group.Entry(0).Blank()) nav_.PressMenuGroup(0);
}

void TfrmSale::ShowOffLine()
{
    const bool offLine = deps_.context.gbOffLine;
    const TStatusText s = OffLineText(offLine);
    lblOffLine->setText(QString::fromStdString(s.text));
    setColors(lblOffLine, s.color, s.background);
    // Command captions depend on gbOffLine, so they are repainted as well.
    paintCommands();
}

void TfrmSale::ShowCashier()
{
    TfrmInherit::ShowCashier();
    ShowDate();
}

void TfrmSale::ReloadMenus()
{
    nav_.ReadUpjangList();
    paintTiers();
}

void TfrmSale::ShowMessage(const std::string& aText, bool aAlert, int aSeconds) { ShowMsg(aText, aAlert, aSeconds); }

void TfrmSale::ShowLockerNo()
{
    const std::string text = LockerText(deps_.context);
    lblLocker->setText(QString::fromStdString(text));
    lblLocker->setVisible(!text.empty());
}

void TfrmSale::ShowMessageLabel(const QString& aText)
{
    lblMsg->setText(aText);
    lblMsg->setVisible(!aText.isEmpty());
    // Raising keeps the panel above the list frame and fields it overlaps.
    lblMsg->raise();
}

// ---------------------------------------------------------------- timer and messages

bool TfrmSale::blockedByDialog() const
{
    QWidget* modal = QApplication::activeModalWidget();
    // The screen counts as blocked while busy_ is set or while another modal widget is active,
    // unless that widget carries kRestingScreen.
    return busy_ || (modal != nullptr && modal != this && !modal->property(kRestingScreen).toBool());
}

void TfrmSale::SaleTick(const QDateTime& aNow)
{
    // Display windows are whole ten minutes: refill whenever the slot the
    // menus were filled in has passed, not only at second 0 of the tenth
    // minute, so a late tick never skips a refresh.
    const std::int64_t slot = TenMinuteSlot(aNow.date().toJulianDay(), aNow.time().hour(), aNow.time().minute());
    // When a refill is skipped because a dialog blocks, Filled is not called, so the next
    // unblocked tick does it.
    if (!deps_.context.gbVessa && menuRefresh_.Due(slot) && !blockedByDialog()) {
        // Pinning Now to aNow reads the menus for the tick's own time; the terminal clock is put
        // back afterwards.
        nav_.Now = [aNow] { return aNow.time().toString(QStringLiteral("HHmm")).toStdString(); };
        nav_.ReadMenuList();
        nav_.Now = [] { return TerminalNow().time().toString(QStringLiteral("HHmm")).toStdString(); };
        menuRefresh_.Filled(slot);
    }
    // A bill being settled or a dialog open is never cut into by a
    // reconnection and its upload.
    if (!blockedByDialog()) deps_.onLineReturn.Tick(std::chrono::steady_clock::now());
    // Each per-second task is told whether the screen is blocked by a dialog or disabled.
    const bool blocked = blockedByDialog() || !isEnabled();
    for (const auto& task : deps_.everySecond) task(blocked);
    blink();
    showVersion();
}

// The label "메시지 도착" is shown from the listener's signal, on this
// screen's thread.
void TfrmSale::startMessageListener()
{
    // Without a configured host no listener is started.
    if (deps_.messageListener.host.empty()) return;
    auto* listener = new TMessageListener(deps_.messageListener, this);
    std::string problem;
    if (!listener->Listen(problem)) {
        if (deps_.env.writeLog) deps_.env.writeLog("tcpServer", problem);
        // If the address cannot be bound, the reason goes to the log and the listener is deleted;
        // listener_ is not set.
        delete listener;
        return;
    }
    listener_ = listener;
    connect(listener_, &TMessageListener::messageArrived, this,
            [this] { ShowMessageLabel(QStringLiteral("메시지 도착")); });
}

void TfrmSale::showVersion()
{
    // A style sheet re-polishes the label: it is set when the state changes,
    // not on every tick.
    const bool old = deps_.context.gbOldVersion;
    // versionShown_ is empty at first, so the first call always sets the label.
    if (versionShown_ && *versionShown_ == old) return;
    versionShown_ = old;
    lblVersion->setText(old ? QStringLiteral("OLD Version") : QString::fromStdString(deps_.version));
    lblVersion->setStyleSheet(old ? QStringLiteral("color: blue") : QStringLiteral("color: gray"));
}

void TfrmSale::blink()
{
    // The phase flips on every tick: the red menu name, the pre-sale footer date and the message
    // panel alternate between two colours.
    blinkPhase_ = !blinkPhase_;
    if (bill_.screen.menuNameRed) setColors(lblMenuName, blinkPhase_ ? 0xFF0000 : 0x0000FF, clWhite);
    if (deps_.context.gbPreSale && lblFooterDate != nullptr) {
        QPalette pal = lblFooterDate->palette();
        pal.setColor(QPalette::WindowText, ZoColor(blinkPhase_ ? 0xFF00FF : 0x00FFFF));
        lblFooterDate->setPalette(pal);
    }
    if (lblMsg->isVisible()) setColors(lblMsg, blinkPhase_ ? 0xFF0000 : 0x008000, 0xE1FFFF);
}

void TfrmSale::WMEnable(bool aEnable)
{
    setEnabled(aEnable);
    bill_.screen.enabled = aEnable;
    // Focus returns to the code field only if the screen is showing.
    if (aEnable && bill_.screen.showing) edtMenuCode->setFocus();
}

void TfrmSale::WMAddBillNo()
{
    hooks_->GetMaxBillNo();
    ShowBillNo();
}

// ---------------------------------------------------------------- entry

void TfrmSale::pullEntry()
{
    // The fields are copied into the entry before CodeEnter or CountEnter reads them.
    bill_.entry.menuCode = edtMenuCode->text().trimmed().toStdString();
    bill_.entry.saleCount = fieldAmount(edtSaleCount);
}

// Refresh runs first; the outcome then moves focus, overriding the one applyFocus chose.
void TfrmSale::applyOutcome(const TEntryOutcome& aOutcome)
{
    Refresh();
    switch (aOutcome.kind) {
    case TEntryOutcome::ToTendered:
        edtGetAmt->setFocus();
        break;
    case TEntryOutcome::AskCount:
        edtSaleCount->setFocus();
        edtSaleCount->selectAll();
        break;
    case TEntryOutcome::WrongCode:
        edtMenuCode->setFocus();
        edtMenuCode->selectAll();
        break;
    default: break;
    }
    // A notice stays on screen for 10 seconds.
    if (!aOutcome.notice.empty()) ShowMsg(aOutcome.notice, aOutcome.alert, 10);
}

void TfrmSale::codeEnter()
{
    pullEntry();
    applyOutcome(entry_.CodeEnter());
}

void TfrmSale::countEnter()
{
    pullEntry();
    applyOutcome(entry_.CountEnter());
}

void TfrmSale::menuTap(int aButton)
{
    // A menu tap does not pull the fields: the quantity already reached the entry as it was typed.
    applyOutcome(entry_.MenuTap(aButton));
}

void TfrmSale::deleteLine()
{
    bill_.DeleteCurrentLine();
    Refresh();
}

void TfrmSale::toggleMenuPanel()
{
    bill_.StartSale();
    TCommandBar& bar = bill_.screen.commands;
    // The panel alternates between 1 and 2, and the toggle is shown down while panel 2 is up.
    bar.menuPanel = bar.menuPanel == 2 ? 1 : 2;
    bar[TSaleCommand::MenuToggle].down = bar.menuPanel == 2;
    Refresh();
}

void TfrmSale::RunCommand(TSaleCommand aCommand)
{
    // A disabled command is ignored from any caller, card swipes and deferred calls included, and
    // does not even close a finished bill.
    if (!bill_.screen.commands[aCommand].enabled) return;
    bill_.StartSale();
    // The unit-price correction is switched on only before a code is typed:
    // it looks at the code field as it stands.
    if (aCommand == TSaleCommand::GroupPrint) bill_.entry.menuCode = edtMenuCode->text().trimmed().toStdString();
    deps_.commands.Run(aCommand, *this);
    Refresh();
}

bool TfrmSale::startsNoEntry(const QKeyEvent* aKey)
{
    const int key = aKey->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool TfrmSale::handleKey(QLineEdit* aField, QKeyEvent* aKey)
{
    // A finished bill stays on screen, with the change it gave, until the
    // next entry starts: Enter or Escape (a second Enter right after the
    // payment) starts none. Every other key first closes the finished bill,
    // before the key itself is typed.
    if (bill_.IsFinished()) {
        if (startsNoEntry(aKey)) return true;
        bill_.StartSale();
        Refresh();
        // The key still goes to the quantity field it was typed in, and
        // starts the next item's quantity there rather than adding to the 1
        // the cleared bill put back.
        if (aField == edtSaleCount) {
            edtSaleCount->setFocus();
            edtSaleCount->selectAll();
        }
    }
    // The quantity takes digits only: anything else is refused with a beep
    // rather than read as 0 and silently made 1.
    if (aField == edtSaleCount && !aKey->text().isEmpty() && aKey->text().at(0).isPrint() &&
        !aKey->text().at(0).isDigit()) {
        QApplication::beep();
        return true;
    }
    switch (aKey->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = aKey->key() == Qt::Key_Up;
        // The arrows move the list only when the frame's own button is enabled, but the key is
        // always consumed.
        if ((up ? fraList->btnUp : fraList->btnDown)->isEnabled()) {
            if (up) bill_.Lines().UpList();
            else bill_.Lines().DownList();
            Refresh();
        }
        return true;
    }
    // Page Up and Page Down step to the next outlet and the next menu group.
    case Qt::Key_PageUp:
        nav_.SelectNextUpjang();
        Refresh();
        return true;
    case Qt::Key_PageDown:
        nav_.SelectNextMenuGroup();
        Refresh();
        return true;
    // Escape clears only its own field: the code is emptied, the quantity goes back to 1, and the
    // tendered amount is zeroed before focus returns to the code.
    case Qt::Key_Escape:
        if (aField == edtMenuCode) {
            edtMenuCode->clear();
        } else if (aField == edtSaleCount) {
            edtSaleCount->setText(QStringLiteral("1"));
            edtSaleCount->selectAll();
        } else {
            bill_.SetTendered(Currency());
            edtGetAmt->setText(amountText(Currency()));
            lblChangeAmt->setText(amountText(bill_.Totals().change));
            edtMenuCode->setFocus();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (aField == edtMenuCode)
            codeEnter();
        else if (aField == edtSaleCount)
            countEnter();
        else if (btnPay->isEnabled())
            RunCommand(TSaleCommand::Pay);
        return true;
    // Any other key is not handled here and goes on to the field.
    default: return false;
    }
}

bool TfrmSale::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == lblMsg && aEvent->type() == QEvent::MouseButtonRelease) {
        lblMsg->hide();
        return true;
    }
    auto* field = qobject_cast<QLineEdit*>(aWatched);
    const bool entryField = field == edtMenuCode || field == edtSaleCount || field == edtGetAmt;
    if (entryField && aEvent->type() == QEvent::KeyPress && handleKey(field, static_cast<QKeyEvent*>(aEvent)))
        return true;
    if (entryField && aEvent->type() == QEvent::FocusIn) {
        if (field == edtMenuCode) {
            // A quantity typed and not yet confirmed is kept: it counts for
            // the code about to be entered.
            if (!bill_.IsFinished()) bill_.entry.saleCount = fieldAmount(edtSaleCount);
            bill_.CodeEntered();
            edtSaleCount->setText(QString::number(bill_.entry.saleCount.truncWon()));
            lblMenuName->setText(QString::fromStdString(bill_.screen.menuNameText));
        } else if (field == edtGetAmt) {
            bill_.TenderedEntered();
            edtGetAmt->setText(amountText(bill_.Totals().tendered));
            lblChangeAmt->setText(amountText(bill_.Totals().change));
            // The selection is made from the event loop, after the focus event has been handled.
            QTimer::singleShot(0, edtGetAmt, [this] { edtGetAmt->selectAll(); });
        } else {
            QTimer::singleShot(0, edtSaleCount, [this] { edtSaleCount->selectAll(); });
        }
    }
    return TfrmInherit::eventFilter(aWatched, aEvent);
}

// ---------------------------------------------------------------- life

void TfrmSale::showEvent(QShowEvent* aEvent)
{
    TfrmInherit::showEvent(aEvent);
    bill_.screen.showing = true;
    edtMenuCode->setFocus();
    TTerminalContext& c = deps_.context;
    // A closed sale date forces a login, which runs once the screen is up; the table or ski-school
    // screen is then not opened on this show.
    if (deps_.data.CheckClosed(c.gsSaleDate, c.gsMasterUpjangCode, c.gsMasterPosNo, true)) {
        bill_.screen.commands.loginRequired = true;
        QTimer::singleShot(0, this, [this] { RunCommand(TSaleCommand::Login); });
    } else if (!tableScreenOpened_ && (bill_.screen.commands.orderTableMode == TOrderTableMode::Table ||
                                       bill_.screen.commands.orderTableMode == TOrderTableMode::SkiSchool)) {
        // A table-service outlet starts on its tables, the ski school on its
        // registration: the order-table command opens them once the sale
        // screen is up.
        tableScreenOpened_ = true;
        // tableScreenOpened_ makes this happen only on the first show.
        QTimer::singleShot(0, this, [this] { RunCommand(TSaleCommand::OrderTable); });
    }
}

void TfrmSale::hideEvent(QHideEvent* aEvent)
{
    bill_.screen.showing = false;
    TfrmInherit::hideEvent(aEvent);
}

// reject is reached from Escape and the close button; it closes only after CloseScreen has set
// closing_.
void TfrmSale::reject()
{
    // Esc never closes the sale screen; only the shutdown command does.
    if (closing_) TfrmInherit::reject();
}

void TfrmSale::CloseScreen()
{
    closing_ = true;
    reject();
}

// The screen runs modally and is deleted once exec returns.
void RunSaleScreen(TSaleScreenDeps& aDeps)
{
    auto* screen = new TfrmSale(aDeps);
    screen->exec();
    delete screen;
}

}  // namespace pos
