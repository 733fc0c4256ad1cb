/*
 * Builds the frame every screen derives from and drives its footer clock and shared input-field
 * behaviour. The constructor folds noBase into every other switch, then builds the title bar and
 * footer, each element left out by its option. The Show methods refill labels from the
 * environment's context and return at once when their element is switched off or was never made. A
 * one-second timer, connected only when the date shows, feeds TimerTick, which redraws the clock
 * on the minute and ages the footer message. On first show each input field gets this dialog's
 * event filter and a change connection, marked by the property posFieldHandlers so no field is
 * wired twice.
 */
#include "core/ui/TfrmInherit.h"

#include "controls/ZoColor.h"
#include "controls/ZoGradient.h"
#include "controls/ZoPosButton.h"
#include "core/DateHelpers.h"
#include "core/TerminalContext.h"
#include "core/ui/ImageLibrary.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

namespace pos {

// ClockOffset() is added in seconds to the computer's current time.
QDateTime TerminalNow() { return QDateTime::currentDateTime().addSecs(ClockOffset()); }

namespace {

constexpr int kTitleHeight = 62;
constexpr int kFooterHeight = 30;

// The label is parented to aParent, so Qt deletes it with that widget.
QLabel* makeLabel(QWidget* aParent, const QRect& aRect, int aPointSize, bool aBold, TColor aColor,
                  Qt::Alignment aAlign = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(aParent);
    label->setGeometry(aRect);
    label->setFont(ZoFont(aPointSize, aBold));
    label->setAlignment(aAlign);
    ZoSetTextColor(label, aColor);
    return label;
}

QLabel* makePicture(QWidget* aParent, const QPoint& aAt, const QString& aName)
{
    auto* picture = new QLabel(aParent);
    const QPixmap pixmap = ImageMaskedPicture(aName);
    picture->setPixmap(pixmap);
    // When ImageMaskedPicture gives a null pixmap, a 22 x 22 box keeps the layout in place.
    picture->setGeometry(QRect(aAt, pixmap.isNull() ? QSize(22, 22) : pixmap.size()));
    return picture;
}

bool fieldReadOnly(const QWidget* aField)
{
    // Combo boxes and any other widget count as writable.
    if (auto* e = qobject_cast<const QLineEdit*>(aField)) return e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(aField)) return s->isReadOnly();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(aField)) return m->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(aField)) return t->isReadOnly();
    return false;
}

// Only single-line text and numeric fields are passed over; a combo box or
// a memo always takes the focus.
bool mayPassOver(const QWidget* aField)
{
    return qobject_cast<const QLineEdit*>(aField) != nullptr || qobject_cast<const QAbstractSpinBox*>(aField) != nullptr;
}

}  // namespace

bool IsInputField(const QWidget* aWidget)
{
    // A null widget is never a field. An editable combo box's inner line edit is skipped like a
    // spin box's, so each field is handled once, through its outer widget.
    if (aWidget == nullptr) return false;
    // A spin box's inner line edit belongs to the spin box.
    if (qobject_cast<const QLineEdit*>(aWidget) != nullptr &&
        (qobject_cast<const QAbstractSpinBox*>(aWidget->parentWidget()) != nullptr ||
         qobject_cast<const QComboBox*>(aWidget->parentWidget()) != nullptr))
        return false;
    return qobject_cast<const QLineEdit*>(aWidget) != nullptr || qobject_cast<const QAbstractSpinBox*>(aWidget) != nullptr ||
           qobject_cast<const QComboBox*>(aWidget) != nullptr || qobject_cast<const QPlainTextEdit*>(aWidget) != nullptr ||
           qobject_cast<const QTextEdit*>(aWidget) != nullptr;
}

TfrmInherit::TfrmInherit(const TScreenEnv& aEnv, const TInheritOptions& aOptions, QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::FramelessWindowHint), env_(aEnv), options_(aOptions)
{
    // Runs before any picture is made, because makePicture and the close button read from the
    // image library.
    InitImageLibrary();
    if (options_.noBase) {
        // With noBase the title bar and footer are never built, so these switches only make the
        // Show methods return early.
        options_.noCI = options_.noUpjang = options_.noClose = true;
        options_.noMsg = options_.noCashier = options_.noDate = true;
    }
    setModal(true);
    // The size is fixed so the centring below stays exact: a 600 x 400 screen lands at (100, 100).
    setFixedSize(options_.width, options_.height);
    setWindowTitle(options_.caption);
    setFont(ZoFont(9));
    // Centred on the 800 x 600 display the screens are laid out for.
    move((800 - options_.width) / 2, (600 - options_.height) / 2);

    // The timer exists on every screen, but buildFooter connects and starts it only when the date
    // shows. Its 1000 ms tick is the unit that ShowMsg's aDispTime counts.
    tmrTimer = new QTimer(this);
    tmrTimer->setInterval(1000);

    if (!options_.noBase) {
        buildTitle();
        buildFooter();
    }

    // When the environment sets the line-display hook, it gets two empty lines here and again in
    // the destructor.
    if (env_.showLineDisplay) env_.showLineDisplay(std::string(), std::string());
}

TfrmInherit::~TfrmInherit()
{
    if (env_.showLineDisplay) env_.showLineDisplay(std::string(), std::string());
}

void TfrmInherit::buildTitle()
{
    const int w = options_.width;
    const int h = options_.height;

    graBack = new TZoGradient(this);
    // The background fills the space between title and footer: 600 - 62 - 30 = 508 pixels on a
    // full screen. std::max keeps the height at 0 for a screen shorter than 92.
    graBack->setGeometry(0, kTitleHeight, w, std::max(0, h - kTitleHeight - kFooterHeight));
    graBack->SetVertical(true);
    graBack->SetColors(0x864913, 0xBE9923);
    graBack->SetStep(graBack->height() / 2);

    graTitle = new TZoGradient(this);
    graTitle->setGeometry(0, 0, w, kTitleHeight);
    graTitle->SetVertical(false);
    graTitle->SetColors(clWhite, 0xD2A54A);
    graTitle->SetStep(w / 2);
    graTitle->SetSkip(0, w / 2 - 200);

    imgCI = makePicture(this, QPoint(6, 6), QStringLiteral("CI"));
    imgCI->setVisible(!options_.noCI);

    // The title stands right of the middle; its shadow one pixel right and
    // down, under it.
    const QRect titleRect(w - 330, 12, 270, 36);
    // The shadow is created first because a later sibling paints above an earlier one, so the
    // white title lies over it.
    lblTitleS = makeLabel(this, titleRect.translated(1, 1), 16, true, 0x3F2A10);
    lblTitle = makeLabel(this, titleRect, 16, true, clWhite);
    // This runs only after both title labels exist, because SetCaption writes to each.
    SetCaption(options_.caption);

    // Outlet and POS: laid out 50 pixels further left than they show, and
    // moved in only when the screen shows them.
    lblMasterUpjangNameTitle = makeLabel(this, QRect(10, 7, 200, 24), 11, true, 0x633600);
    lblMasterPosNoTitle = makeLabel(this, QRect(210, 7, 60, 24), 11, true, 0x633600);
    lblUpjangNameTitle = makeLabel(this, QRect(10, 32, 200, 24), 10, false, 0x633600);
    lblPosNoTitle = makeLabel(this, QRect(210, 32, 60, 24), 10, false, 0x633600);
    lblServer = makeLabel(this, QRect(280, 7, 120, 24), 9, false, 0x633600);
    // For example, the master outlet label moves from x 10 to 60 and the POS labels move from 210
    // to 260.
    for (QLabel* l : {lblMasterUpjangNameTitle, lblMasterPosNoTitle, lblUpjangNameTitle, lblPosNoTitle}) {
        if (options_.noUpjang) {
            l->hide();
        } else {
            l->move(l->x() + 50, l->y());
            l->show();
        }
    }
    if (!options_.noUpjang) {
        // These run only here, once the four labels exist, since each Show method writes into
        // them.
        ShowMasterUpjang();
        ShowUpjang();
    }

    if (!options_.noClose) {
        btnClose = new TZoPosButton(this);
        // The button is 48 x 44 and sits 9 pixels from the right edge, at x 743 on an 800-wide
        // screen.
        btnClose->setGeometry(w - 9 - 48, 8, 48, 44);
        btnClose->SetImage(ImageLibraryName(), QStringLiteral("ExitBtn"), QStringLiteral("ExitBtnD"));
        TZoPosButtonColor colors;
        colors.colors = {0x633600, 0x060300, 0x957651, 0x190E00, 0x633600, 0x060300, 0x190E00, 0x957651};
        btnClose->SetColors(colors);
        // btnExitClick is virtual, so a screen can replace what closing does.
        connect(btnClose, &TZoPosButton::clicked, this, [this] { btnExitClick(); });
    }
}

void TfrmInherit::buildFooter()
{
    const int w = options_.width;
    panFooter = new QWidget(this);
    panFooter->setGeometry(0, options_.height - kFooterHeight, w, kFooterHeight);
    panFooter->setAutoFillBackground(true);
    ZoSetBackColor(panFooter, 0xCC9933);

    // right tells whether the cashier or date block takes the right side. On an 800-wide screen
    // the message is 420 wide when it does, and 766 when it does not.
    const bool right = !options_.noCashier || !options_.noDate;
    imgFooterMessage = makePicture(panFooter, QPoint(4, 4), QStringLiteral("FooterMemo"));
    lblFooterMessage = makeLabel(panFooter, QRect(30, 0, (right ? w - 350 : w - 4) - 30, kFooterHeight), 10, false, clWhite);
    imgFooterCashier = makePicture(panFooter, QPoint(w - 344, 4), QStringLiteral("FooterCashier"));
    // On an 800-wide screen the cashier text spans 482 to 594, the date 622 to 714 and the time
    // 714 to 796.
    lblFooterCashier = makeLabel(panFooter, QRect(w - 318, 0, 112, kFooterHeight), 10, false, clWhite);
    imgFooterDate = makePicture(panFooter, QPoint(w - 204, 4), QStringLiteral("FooterDate"));
    lblFooterDate = makeLabel(panFooter, QRect(w - 178, 0, 92, kFooterHeight), 10, false, clWhite);
    lblFooterTime = makeLabel(panFooter, QRect(w - 86, 0, 82, kFooterHeight), 10, false, clWhite,
                              Qt::AlignRight | Qt::AlignVCenter);

    imgFooterMessage->setVisible(!options_.noMsg);
    lblFooterMessage->setVisible(!options_.noMsg);
    imgFooterCashier->setVisible(!options_.noCashier);
    lblFooterCashier->setVisible(!options_.noCashier);
    if (!options_.noCashier) ShowCashier();
    imgFooterDate->setVisible(!options_.noDate);
    lblFooterDate->setVisible(!options_.noDate);
    lblFooterTime->setVisible(!options_.noDate);
    if (!options_.noDate) {
        // The clock's time comes from TerminalNow, so it follows the server offset, not the
        // computer's bare clock.
        connect(tmrTimer, &QTimer::timeout, this, [this] { TimerTick(TerminalNow().time()); });
        tmrTimer->start();
        ShowDate();
        ShowTime();
    }
}

void TfrmInherit::SetCaption(const QString& aCaption)
{
    // The caption is stored too, so Options() reports the current title. The null checks cover
    // screens built without a title bar.
    options_.caption = aCaption;
    setWindowTitle(aCaption);
    if (lblTitle != nullptr) lblTitle->setText(aCaption);
    if (lblTitleS != nullptr) lblTitleS->setText(aCaption);
}

void TfrmInherit::ShowMsg(const std::string& aMsg, bool aError, int aDispTime)
{
    // Nothing is recorded in footerMessage_ unless the message label exists, so the footer state
    // and the label stay in step.
    if (options_.noMsg || lblFooterMessage == nullptr) return;
    // The recorded text lets fieldChange see that a message is showing.
    footerMessage_.Show(aMsg, aDispTime);
    ZoSetTextColor(lblFooterMessage, aError ? 0x800080 : clWhite);
    lblFooterMessage->setText(QString::fromStdString(aMsg));
}

void TfrmInherit::ShowCashier(const std::string& aCashierName, const std::string& aCashier)
{
    if (options_.noCashier || lblFooterCashier == nullptr) return;
    const TTerminalContext* c = env_.context;
    std::string name;
    // An explicit aCashier selects aCashierName, even an empty one. Otherwise the context's
    // cashier name is shown, but only when a cashier code is set. With neither, the label is
    // empty.
    if (!aCashier.empty())
        name = aCashierName;
    else if (c != nullptr && !c->gsCashier.empty())
        name = c->gsCashierName;
    // In test mode the name shows in 0x0000FF instead of white.
    ZoSetTextColor(lblFooterCashier, c != nullptr && c->gbTestMode ? 0x0000FF : clWhite);
    lblFooterCashier->setText(QString::fromStdString(name));
}

void TfrmInherit::ShowDate(const std::string& aDate)
{
    if (options_.noDate || lblFooterDate == nullptr) return;
    const TTerminalContext* c = env_.context;
    // The date comes from the argument, else the context's sale date, else an empty string. It
    // shows in 0x0000FF while the context is in pre-sale.
    const std::string date = !aDate.empty() ? aDate : (c != nullptr ? c->gsSaleDate : std::string());
    ZoSetTextColor(lblFooterDate, c != nullptr && c->gbPreSale ? 0x0000FF : clWhite);
    lblFooterDate->setText(QString::fromStdString(DateToString(date, '-', true)));
}

void TfrmInherit::ShowTime(const QTime& aNow)
{
    if (options_.noDate || lblFooterTime == nullptr) return;
    // The AM and PM words come from the Korean locale, whatever the system locale is.
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    lblFooterTime->setText(QString::fromStdString(
        FooterTimeText(aNow.hour(), aNow.minute(), korean.amText().toStdString(), korean.pmText().toStdString())));
}

void TfrmInherit::ShowMasterUpjang()
{
    // Only the first label is checked, because buildTitle creates all four together.
    if (options_.noUpjang || lblMasterUpjangNameTitle == nullptr || env_.context == nullptr) return;
    lblMasterUpjangNameTitle->setText(QString::fromStdString(env_.context->gsMasterUpjangName));
    // A POS number "01" shows as "#01".
    lblMasterPosNoTitle->setText(QString::fromStdString("#" + env_.context->gsMasterPosNo));
}

void TfrmInherit::ShowUpjang()
{
    if (options_.noUpjang || lblUpjangNameTitle == nullptr || env_.context == nullptr) return;
    lblUpjangNameTitle->setText(QString::fromStdString(env_.context->gsUpjangName));
    lblPosNoTitle->setText(QString::fromStdString("#" + env_.context->gsPosNo));
}

void TfrmInherit::TimerTick(const QTime& aNow)
{
    // The clock is redrawn only at second 0, so it changes once a minute. buildFooter draws the
    // first value.
    if (aNow.second() == 0) ShowTime(aNow);
    // When footerMessage_.Tick() reports true, the message label is emptied.
    if (footerMessage_.Tick() && lblFooterMessage != nullptr) lblFooterMessage->clear();
}

// reject() closes the dialog with the Rejected result.
void TfrmInherit::btnExitClick() { reject(); }

void TfrmInherit::showEvent(QShowEvent* aEvent)
{
    // Installation waits for the first show so that fields a derived screen's constructor adds
    // after this base are included. The flag keeps it to once.
    if (!fieldsInstalled_) {
        fieldsInstalled_ = true;
        InstallFieldHandlers();
    }
    QDialog::showEvent(aEvent);
}

void TfrmInherit::InstallFieldHandlers(QWidget* aRoot)
{
    QWidget* root = aRoot != nullptr ? aRoot : this;
    // findChildren searches the whole tree below root. The property check lets a later call for
    // added fields skip the ones already wired.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!IsInputField(w) || w->property("posFieldHandlers").toBool()) continue;
        w->setProperty("posFieldHandlers", true);
        w->installEventFilter(this);
        // Each field type reports changes through its own signal. Spin boxes report only on
        // editingFinished, not on every keystroke.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, [this] { fieldChange(); });
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            connect(m, &QPlainTextEdit::textChanged, this, [this] { fieldChange(); });
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            connect(t, &QTextEdit::textChanged, this, [this] { fieldChange(); });
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            connect(cb, &QComboBox::currentTextChanged, this, [this] { fieldChange(); });
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            connect(s, &QAbstractSpinBox::editingFinished, this, [this] { fieldChange(); });
    }
}

bool TfrmInherit::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Only marked fields are handled. Every event still reaches QDialog::eventFilter unless Up or
    // Down is consumed below.
    auto* field = qobject_cast<QWidget*>(aWatched);
    if (field != nullptr && field->property("posFieldHandlers").toBool()) {
        switch (aEvent->type()) {
        case QEvent::FocusIn: fieldEnter(field); break;
        case QEvent::FocusOut: fieldExit(field); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(aEvent)->key();
            const bool multiLine = qobject_cast<QPlainTextEdit*>(field) != nullptr || qobject_cast<QTextEdit*>(field) != nullptr;
            const bool ownArrows = multiLine || field->property(kOwnArrowKeys).toBool();
            // Down moves to the next field and Up to the previous one. Returning true keeps the
            // key from the field itself.
            if ((key == Qt::Key_Up || key == Qt::Key_Down) && !ownArrows) {
                focusNextPrevChild(key == Qt::Key_Down);
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TfrmInherit::fieldEnter(QWidget* aField)
{
    // A base colour of 0xFF0000 counts as blue. Together with read-only state and the "tag"
    // property it feeds FieldEntry, which picks the case.
    const bool blue = aField->palette().color(QPalette::Base) == ZoColor(0xFF0000);
    // Widgets other than line edits and spin boxes always stop here.
    const TFieldEntry entry = mayPassOver(aField)
                                  ? FieldEntry(fieldReadOnly(aField), blue, aField->property("tag").toInt())
                                  : TFieldEntry::Stop;
    if (entry == TFieldEntry::PassOver) {
        ZoSetBaseColor(aField, kPassedColor);
        aField->setProperty("posPassedOver", true);
        // A screen whose fields are all passed over would otherwise send the
        // focus round for ever.
        const int fields = static_cast<int>(findChildren<QWidget*>().size());
        if (++passOverChain_ > fields) return;
        QPointer<QWidget> field(aField);
        // The move is deferred until the current focus event has finished. QPointer skips a field
        // deleted meanwhile, and hasFocus skips one the focus has already left.
        QTimer::singleShot(0, this, [this, field] {
            if (!field.isNull() && field->hasFocus()) focusNextPrevChild(true);
        });
        return;
    }
    // Reaching a field that takes the focus ends the pass-over chain.
    passOverChain_ = 0;
    aField->setProperty("posPassedOver", false);
    ZoSetBaseColor(aField, kFocusColor);
    // The first label whose buddy is this field supplies the prompt, shown for 10 ticks.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy() == aField) {
            ShowMsg(FieldPrompt(label->text().toStdString()), false, 10);
            break;
        }
    }
}

void TfrmInherit::fieldExit(QWidget* aField)
{
    // A passed-over field keeps its pass colour after the focus leaves.
    if (aField->property("posPassedOver").toBool()) return;
    ZoSetBaseColor(aField, clWhite);
}

void TfrmInherit::fieldChange()
{
    // Any edit clears a footer message that is showing. When none is showing the call is skipped.
    if (!footerMessage_.Text().empty()) ShowMsg(std::string());
}

}  // namespace pos
