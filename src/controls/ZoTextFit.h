#pragma once
// Finds the texts of a screen that do not fit where they are drawn: a label
// whose text is wider than the label, a button caption that wraps past the
// button's face, a list cell whose text runs into the next cell. Measured with
// the font each one is painted in, so that a name cut short or a figure
// hidden under a neighbour shows up before a cashier meets it. Works on any
// widget tree, shown or not (screens are usually checked offscreen).

#include <QString>

#include <vector>

class QWidget;

namespace pos {

struct TCutText {
    QString where;  // the widget's class and object name, and its path below the root
    QString text;
    int needed = 0;     // pixels the text takes (width, or height for wrapped text)
    int available = 0;  // pixels it has
};

// Every text below aRoot (aRoot included) that would be visible with aRoot and
// is cut by its widget's bounds. Empty when everything fits.
std::vector<TCutText> FindCutTexts(const QWidget& aRoot);

// One line per cut text, for a person to read.
QString DescribeCutTexts(const std::vector<TCutText>& aCuts);

}  // namespace pos
