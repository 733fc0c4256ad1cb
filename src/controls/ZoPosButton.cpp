/*
 * Implements the touch button. Setters store into the colour, number, caption and image records
 * and repaint. A press marks the button held, and a release over the button applies toggle-group
 * rules and then clicks. A click gathers its state for ResolveButtonClick, emits clicked, and then
 * either passes the key to TypeVirtualKey or writes the current code into the associated field and
 * sends Return. Painting treats the button as pressed when it is down or held, and it draws the
 * bevel, picture, number badge and caption. The caption colours come from ReadableCaptionColors.
 */
#include "controls/ZoPosButton.h"

#include "controls/ZoButtonRules.h"
#include "controls/ZoKeys.h"

#include <QApplication>
#include <QBitmap>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

namespace pos {

QString ZoCaptionText(QString aText)
{
    // The order matters. "\r\n" must become a single "\n" first, or the lone-"\r" replacement
    // would turn it into two line breaks.
    aText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    aText.replace(QChar('\r'), QChar('\n'));
    return aText;
}

QPixmap ZoLoadPicture(const QString& aLibrary, const QString& aName)
{
    if (aName.isEmpty()) return {};
    // With a library set, the path is a Qt resource ":/library/name.png"; otherwise the name
    // itself is used as a file path.
    const QString path = aLibrary.isEmpty() ? aName : QStringLiteral(":/%1/%2.png").arg(aLibrary, aName);
    // Pictures are few and small; each is prepared once.
    static QHash<QString, QPixmap> cache;
    // The cache is keyed by path and shared by all buttons. A failed load is cached as a null
    // pixmap too, so a missing picture is not tried again.
    const auto it = cache.constFind(path);
    if (it != cache.constEnd()) return *it;
    QPixmap pixmap(path);
    if (!pixmap.isNull()) {
        const QImage image = pixmap.toImage();
        // Every pixel of the same colour as the top-left pixel is masked out, which makes that
        // colour transparent.
        pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
    }
    cache.insert(path, pixmap);
    return pixmap;
}

TZoPosButton::TZoPosButton(QWidget* aParent) : QWidget(aParent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(60, 55);
}

void TZoPosButton::SetColor(int aIndex, TColor aColor)
{
    // Indexes outside 0..7 are ignored, and setting a colour a slot already holds does not
    // repaint.
    if (aIndex < 0 || aIndex >= static_cast<int>(color_.colors.size())) return;
    auto& slot = color_.colors[static_cast<std::size_t>(aIndex)];
    if (slot == aColor) return;
    slot = aColor;
    update();
}

void TZoPosButton::SetColors(const TZoPosButtonColor& aColors)
{
    color_ = aColors;
    update();
}

void TZoPosButton::SetNumber(int aNumber)
{
    if (number_.number == aNumber) return;
    number_.number = aNumber;
    update();
}

void TZoPosButton::SetNumberStyle(const TZoPosButtonNumber& aNumber)
{
    number_ = aNumber;
    update();
}

void TZoPosButton::SetCaption(const QString& aCaption)
{
    // This replaces every caption with one and drops all codes, so CurrentCode then returns an
    // empty string.
    caption_.captions = QStringList{aCaption};
    caption_.codes.clear();
    caption_.index = 0;
    update();
}

void TZoPosButton::Add(const QString& aCaption, const QString& aCode)
{
    caption_.captions.append(aCaption);
    caption_.codes.append(aCode);
    update();
}

void TZoPosButton::Clear()
{
    caption_.captions.clear();
    caption_.codes.clear();
    caption_.index = 0;
    update();
}

void TZoPosButton::SetCaptionIndex(int aIndex)
{
    // An index outside the caption list is ignored, and an unchanged index skips the repaint.
    if (aIndex < 0 || aIndex >= caption_.captions.size() || aIndex == caption_.index) return;
    caption_.index = aIndex;
    update();
}

// The key only matters when a click runs, so nothing is repainted here.
void TZoPosButton::SetKey(int aVirtualKey) { caption_.key = aVirtualKey; }

void TZoPosButton::SetCaptionStyle(int aPointSize, bool aBold, TColor aColor, TColor aColorShadow, bool aShadow)
{
    caption_.pointSize = aPointSize;
    caption_.bold = aBold;
    caption_.color = aColor;
    caption_.colorShadow = aColorShadow;
    caption_.shadow = aShadow;
    update();
}

QString TZoPosButton::CurrentCaption() const { return caption_.captions.value(caption_.index); }

// QStringList::value returns an empty string past the end, so a caption without a matching code
// (codes may be shorter) yields an empty code.
QString TZoPosButton::CurrentCode() const { return caption_.codes.value(caption_.index); }

void TZoPosButton::SetImage(const QString& aLibrary, const QString& aEnableImage, const QString& aDisableImage)
{
    image_ = {aLibrary, aEnableImage, aDisableImage};
    update();
}

void TZoPosButton::SetLayoutTop(bool aTop)
{
    if (layoutTop_ == aTop) return;
    layoutTop_ = aTop;
    update();
}

void TZoPosButton::SetDown(bool aDown)
{
    // Toggle groups span the direct children of the same parent. Each one's group, down and
    // allow-all-up state is gathered, SetToggleDown decides for the whole set, and the results are
    // written back. Only buttons whose down state changed are repainted.
    QList<TZoPosButton*> siblings;
    if (parentWidget() != nullptr)
        siblings = parentWidget()->findChildren<TZoPosButton*>(Qt::FindDirectChildrenOnly);
    // A button without a parent, or one not found among its parent's children, is handled as the
    // only member of its set.
    if (!siblings.contains(this)) siblings = {this};

    std::vector<TToggleState> states;
    std::size_t self = 0;
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const TZoPosButton* b = siblings[i];
        // This records the button's position in the list, which SetToggleDown needs to know which
        // entry was asked to change.
        if (b == this) self = static_cast<std::size_t>(i);
        states.push_back({b->groupIndex_, b->down_, b->allowAllUp_});
    }
    SetToggleDown(states, self, aDown);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        TZoPosButton* b = siblings[i];
        const TToggleState& s = states[static_cast<std::size_t>(i)];
        b->allowAllUp_ = s.allowAllUp;
        if (b->down_ != s.down) {
            b->down_ = s.down;
            b->update();
        }
    }
}

void TZoPosButton::SetAllowAllUp(bool aAllow) { allowAllUp_ = aAllow; }

void TZoPosButton::SetGroupIndex(int aGroup)
{
    if (groupIndex_ == aGroup) return;
    groupIndex_ = aGroup;
    update();
}

void TZoPosButton::Click() { runClick(false); }

void TZoPosButton::KeyClick() { runClick(true); }

void TZoPosButton::runClick(bool aFromKeyboard)
{
    // Everything the click rules depend on is collected into one input. An effect of None ends the
    // click without emitting clicked.
    TButtonClickInput in;
    in.enabled = isEnabled();
    in.down = down_;
    in.allowAllUp = allowAllUp_;
    in.hasCodes = !caption_.codes.isEmpty();
    in.key = caption_.key;
    in.fromKeyboard = aFromKeyboard;
    in.dontKeyPress = dontKeyPress_;
    in.hasAssociate = !associate_.isNull();
    in.code = CurrentCode().toStdString();

    const TButtonClickEffect effect = ResolveButtonClick(in);
    if (effect == TButtonClickEffect::None) return;

    // The click handler may close the screen and with it this button.
    QPointer<TZoPosButton> self(this);
    emit clicked();
    // The QPointer becomes null if the button was destroyed during the emit, and then the key or
    // code step is skipped.
    if (self.isNull()) return;

    if (effect == TButtonClickEffect::EventAndKey) {
        TypeVirtualKey(caption_.key);
    } else if (effect == TButtonClickEffect::EventAndCode) {
        QWidget* field = associate_;
        const QString code = CurrentCode();
        // A QLineEdit gets setText. Any other widget gets its "text" property written through the
        // meta-object.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(code);
        else
            field->setProperty("text", code);
        // Return goes to the focused widget when there is one, and otherwise to the associated
        // field itself.
        QWidget* focused = QApplication::focusWidget();
        TypeVirtualKey(VK_RETURN, focused != nullptr ? focused : field);
    }
}

void TZoPosButton::mousePressEvent(QMouseEvent* aEvent)
{
    // A press only marks the button held and repaints it pressed, and the click waits for the
    // release. A beep setting above 0 sounds the system beep.
    if (aEvent->button() != Qt::LeftButton || !isEnabled()) return;
    mouseHeld_ = true;
    if (beep_ > 0) QApplication::beep();
    update();
}

void TZoPosButton::mouseReleaseEvent(QMouseEvent* aEvent)
{
    // A release without a matching held press, such as another mouse button or a press while
    // disabled, does nothing.
    if (aEvent->button() != Qt::LeftButton || !mouseHeld_) return;
    mouseHeld_ = false;
    update();
    // After a double click on a down button, the release that ends it is swallowed here, so it
    // neither toggles nor clicks.
    if (swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    // Releasing outside the button cancels the click.
    if (!rect().contains(aEvent->position().toPoint()) || !isEnabled()) return;
    // Only buttons with a group above 0 toggle. ToggleOnRelease derives the new down state from
    // the current one, and SetDown applies it to the siblings before the click runs.
    if (groupIndex_ > 0) SetDown(ToggleOnRelease({groupIndex_, down_, allowAllUp_}));
    Click();
}

void TZoPosButton::mouseDoubleClickEvent(QMouseEvent* aEvent)
{
    if (aEvent->button() != Qt::LeftButton || !isEnabled()) return;
    // A double click on a down button raises doubleClicked instead of a click. On an up button it
    // counts as another press.
    if (down_) {
        mouseHeld_ = true;
        swallowRelease_ = true;
        emit doubleClicked();
        return;
    }
    mousePressEvent(aEvent);
}

void TZoPosButton::changeEvent(QEvent* aEvent)
{
    // Enabling or disabling drops a held press, so the face is not left pressed and a later
    // release is ignored.
    if (aEvent->type() == QEvent::EnabledChange) {
        mouseHeld_ = false;
        update();
    }
    QWidget::changeEvent(aEvent);
}

QPixmap TZoPosButton::picture() const
{
    // A disabled button shows its disabled picture.
    const QString& name = isEnabled() ? image_.enableImage : image_.disableImage;
    return ZoLoadPicture(image_.library, name);
}

QFont TZoPosButton::CaptionFont() const { return ZoFont(caption_.pointSize, caption_.bold); }

QRect TZoPosButton::CaptionRect() const
{
    const int w = width();
    const int h = height();
    // The box keeps a 3-pixel margin inside the bevel. With a number badge shown, the caption
    // starts at 13 to stay clear of it.
    QRect box(3, 3, w - 6, h - 6);
    if (number_.number > 0) box.setTop(13);
    const QString text = ZoCaptionText(CurrentCaption());
    const QPixmap pic = picture();
    // Without a picture or with a blank caption, the whole box is used.
    if (pic.isNull() || text.trimmed().isEmpty()) return box;
    if (layoutTop_) {
        // In the top layout the caption takes the bottom 18 pixels, below the picture. For
        // example, a button 55 high gives the box a top of 34.
        box.setTop(h - 3 - 18);
    } else {
        // The picture and the caption are centred as a pair.
        const int textWidth =
            QFontMetrics(CaptionFont()).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text).width();
        // For example, with width 120, a 32-pixel picture and 60 pixels of text, x = (120-97)/2 =
        // 11 and the box starts at 11+32+5 = 48. paintEvent then puts the picture at 48-5-32 = 11.
        const int x = (w - (pic.width() + 5 + textWidth)) / 2;
        box.setLeft(std::max(0, x) + pic.width() + 5);
    }
    return box;
}

TCaptionColors TZoPosButton::CaptionColors() const
{
    // Contrast is computed from channels, so system colours are resolved to RGB first. The face is
    // the same one paintEvent fills for the pressed state.
    const bool pressed = down_ || mouseHeld_;
    const TColor face = color_.colors[pressed ? TZoPosButtonColor::FaceDown : TZoPosButtonColor::Face];
    return ReadableCaptionColors(ZoRgb(face), {ZoRgb(caption_.color), ZoRgb(caption_.colorShadow), caption_.shadow},
                                 isEnabled());
}

void TZoPosButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool pressed = down_ || mouseHeld_;
    const auto& c = color_.colors;
    const TColor face = pressed ? c[TZoPosButtonColor::FaceDown] : c[TZoPosButtonColor::Face];
    const TColor border = pressed ? c[TZoPosButtonColor::BorderDown] : c[TZoPosButtonColor::Border];
    const TColor light = pressed ? c[TZoPosButtonColor::HighlightDown] : c[TZoPosButtonColor::Highlight];
    const TColor dark = pressed ? c[TZoPosButtonColor::ShadowDown] : c[TZoPosButtonColor::Shadow];
    const int w = width();
    const int h = height();

    p.fillRect(rect(), ZoColor(face));
    // The bevel is two pixels wide: light along the top and left, then dark along the bottom and
    // right. The dark strips cover the corners the two share, and the one-pixel border is drawn
    // last, round the outside.
    p.fillRect(1, 1, w - 2, 2, ZoColor(light));
    p.fillRect(1, 1, 2, h - 2, ZoColor(light));
    p.fillRect(1, h - 3, w - 2, 2, ZoColor(dark));
    p.fillRect(w - 3, 1, 2, h - 2, ZoColor(dark));
    p.setPen(ZoColor(border));
    p.drawRect(0, 0, w - 1, h - 1);

    // While pressed, the picture, number and caption move 2 pixels right and down.
    const int shift = pressed ? 2 : 0;
    const QString text = ZoCaptionText(CurrentCaption());
    const bool hasText = !text.trimmed().isEmpty();
    const QFont font = CaptionFont();
    p.setFont(font);
    const QRect box = CaptionRect();

    const QPixmap pic = picture();
    // imgHeight_ is reset on every paint, so ImgHeight reports the last paint. In the side layout
    // it holds the picture's width, which is the room it takes across.
    imgHeight_ = 0;
    if (!pic.isNull()) {
        int x = 0;
        int y = 0;
        if (layoutTop_) {
            imgHeight_ = pic.height();
            x = (w - pic.width()) / 2;
            // Above a caption the picture is raised 7 pixels, which leaves the bottom strip to the
            // text.
            y = (h - pic.height()) / 2 - (hasText ? 7 : 0);
        } else {
            imgHeight_ = pic.width();
            // In the side layout the picture sits 5 pixels left of the caption box from
            // CaptionRect, or is centred when there is no caption.
            x = hasText ? box.left() - 5 - pic.width() : (w - pic.width()) / 2;
            y = (h - pic.height()) / 2;
        }
        p.drawPixmap(std::max(0, x) + shift, std::max(0, y) + shift, pic);
    }

    if (number_.number > 0) {
        const QFont nf = ZoFont(number_.pointSize);
        p.setFont(nf);
        const QString n = QString::number(number_.number);
        const QPoint at(number_.left + shift, number_.top + shift + QFontMetrics(nf).ascent());
        // A disabled number is always embossed: a highlight copy one pixel down and right, under
        // text in button-shadow grey, whatever the shadow setting.
        if (number_.shadow || !isEnabled()) {
            p.setPen(isEnabled() ? ZoColor(number_.colorShadow) : ZoColor(clBtnHighlight));
            p.drawText(at + QPoint(1, 1), n);
        }
        p.setPen(isEnabled() ? ZoColor(number_.color) : ZoColor(clBtnShadow));
        p.drawText(at, n);
        // This restores the caption font for the caption drawn below.
        p.setFont(font);
    }

    if (hasText) {
        const QRect shadowBox = box.translated(shift, shift);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        const TCaptionColors colors = CaptionColors();
        if (colors.drawShadow) {
            p.setPen(ZoColor(colors.shadow));
            p.drawText(shadowBox, flags, text);
        }
        p.setPen(ZoColor(colors.text));
        // With a shadow, the shadow is drawn in the shifted box and the text one pixel up and left
        // of it. Without one, the text sits in the shifted box itself.
        p.drawText(colors.drawShadow ? shadowBox.translated(-1, -1) : shadowBox, flags, text);
    }
}

}  // namespace pos
