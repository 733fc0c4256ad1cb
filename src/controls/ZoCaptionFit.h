#pragma once
// The point size a button caption is drawn at so that it keeps clear of the
// button's edges.

#include <QString>

namespace pos {

// The largest point size, from aPoint down to 7, at which every word of a
// caption fits a button aWidth wide with 5 pixels clear at either side (the
// button breaks lines at blanks, so a word is the widest it draws).
int ZoFittingPointSize(const QString& aCaption, int aWidth, int aPoint);

}  // namespace pos
