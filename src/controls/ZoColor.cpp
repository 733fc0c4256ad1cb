/*
 * Turns the screens' $BBGGRR values and $FF0000xx system-colour indexes into Qt colours, sets
 * single palette roles of a widget, and builds the screen font from a face that is looked up once
 * per process. ZoRgb and the role setters both go through ZoColor, so a system colour resolves to
 * what the application palette holds at the time of the call.
 */
#include "controls/ZoColor.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace pos {

QColor ZoColor(TColor aColor)
{
    // A top byte of all ones marks a system colour. Its low byte picks a palette role, and any
    // index not listed falls back to the window colour.
    if ((aColor & 0xFF000000u) == 0xFF000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (aColor & 0xFFu) {
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x08: return pal.color(QPalette::WindowText);
        case 0x14: return pal.color(QPalette::Light);
        case 0x10: return pal.color(QPalette::Mid);
        case 0x0F: return pal.color(QPalette::Button);
        case 0x05: return pal.color(QPalette::Base);
        default: return pal.color(QPalette::Window);
        }
    }
    // For a plain colour, red is the low byte and blue the third. For example, 0x00D8FF gives red
    // 255, green 216 and blue 0.
    return QColor(static_cast<int>(aColor & 0xFFu), static_cast<int>((aColor >> 8) & 0xFFu),
                  static_cast<int>((aColor >> 16) & 0xFFu));
}

TColor ZoRgb(TColor aColor)
{
    const QColor c = ZoColor(aColor);
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) | (static_cast<TColor>(c.blue()) << 16);
}

namespace {

void setRole(QWidget* aWidget, QPalette::ColorRole aRole, TColor aColor)
{
    // The widget's own palette is copied and changed in one role only, so every other role keeps
    // its value.
    QPalette pal = aWidget->palette();
    pal.setColor(aRole, ZoColor(aColor));
    aWidget->setPalette(pal);
}

}  // namespace

void ZoSetTextColor(QWidget* aWidget, TColor aColor) { setRole(aWidget, QPalette::WindowText, aColor); }
void ZoSetBackColor(QWidget* aWidget, TColor aColor) { setRole(aWidget, QPalette::Window, aColor); }
void ZoSetBaseColor(QWidget* aWidget, TColor aColor) { setRole(aWidget, QPalette::Base, aColor); }

QString ZoFontFamily()
{
    // Loaded once per process; the application font database outlives every
    // screen.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/nanum/NanumGothicCoding.ttf"));
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) return families.front();
        }
        // If the font file cannot be loaded, a face of that name installed on the system is used,
        // and failing that the platform's fixed-width face.
        if (QFontDatabase::hasFamily(QStringLiteral("NanumGothicCoding"))) return QStringLiteral("NanumGothicCoding");
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

QFont ZoFont(int aPointSize, bool aBold)
{
    QFont font(ZoFontFamily());
    // Points become pixels at 96 dpi, and adding 36 (half of 72) rounds to the nearest pixel. For
    // example, 8 points give (768+36)/72 = 11 pixels, where 10.67 is rounded up.
    font.setPixelSize((aPointSize * 96 + 36) / 72);
    font.setBold(aBold);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

}  // namespace pos
