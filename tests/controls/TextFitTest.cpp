/*
 * Checks that FindCutTexts reports text that does not fit the room its widget gives it: a label
 * wider than its box, a label running past its parent's edge, a wrapped label taller than its
 * height, a button caption and a list cell. Each test adds controls to the fixture's 400 by 300
 * parent and calls cuts() after every change, so each report reflects the geometry and font at
 * that moment. A report carries the text, where it is, the width available and the width needed,
 * and DescribeCutTexts turns the reports into a failure message.
 */
#include "QtApp.h"
#include "controls/ZoColor.h"
#include "controls/ZoPosButton.h"
#include "controls/ZoPosLabel.h"
#include "controls/ZoTextFit.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace pos {
namespace {

// A screen-sized parent with one control on it at a time.
class TextFitTest : public ::testing::Test {
protected:
    // Builds a label on screen in ZoFont(12), 30 high at y 10. The screen is its Qt parent and
    // deletes it, so tests keep only the raw pointer.
    QLabel* label(const QString& aText, int aWidth, int aX = 10)
    {
        auto* l = new QLabel(aText, &screen);
        l->setFont(ZoFont(12));
        l->setGeometry(aX, 10, aWidth, 30);
        return l;
    }

    // Scans screen again on every call, so calls made before and after a resize or font change
    // give different results.
    std::vector<TCutText> cuts() const { return FindCutTexts(screen); }

    // Declared before screen, so it is constructed before the widget and destroyed after it.
    test::AppFirst app_;
    QWidget screen;
    // SetUp runs after the constructor, so screen already has its size before any test body adds
    // controls.
    void SetUp() override { screen.resize(400, 300); }
};

TEST_F(TextFitTest, LabelTextMeasuredWithItsFont)
{
    // The width is 380: the screen's 400 less the default x of 10 and a matching 10 on the right.
    QLabel* name = label(QStringLiteral("투숙객명 : 한서윤 외 2명"), 400 - 20);
    EXPECT_TRUE(cuts().empty()) << qPrintable(DescribeCutTexts(cuts()));

    // At 100 wide the text is cut. The report holds the label's own text, the 100 it has and a
    // larger width it needs.
    name->resize(100, 30);
    const auto found = cuts();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, name->text());
    EXPECT_EQ(found[0].available, 100);
    EXPECT_GT(found[0].needed, 100);

    // The same text in a smaller font fits again.
    name->setFont(ZoFont(6));
    // The width is the text's measured advance plus 2. It fits only if the scan measures with the
    // label's new 6-point font, not the 12-point font it was built with.
    name->resize(QFontMetrics(name->font()).horizontalAdvance(name->text()) + 2, 30);
    EXPECT_TRUE(cuts().empty()) << qPrintable(DescribeCutTexts(cuts()));
}

TEST_F(TextFitTest, TextRunningPastTheParentIsCutButHiddenWidgetsAreNot)
{
    // Right-aligned figure whose label reaches past the panel's edge.
    auto* panel = new QWidget(&screen);
    // The panel's 150-pixel width is the edge the amount label is checked against.
    panel->setGeometry(0, 0, 150, 100);
    auto* amount = new QLabel(QStringLiteral("602,000원"), panel);
    amount->setFont(ZoFont(12));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label runs from x 60 to 180, which is 30 past the panel's 150, so the end of the
    // right-aligned text is not shown.
    amount->setGeometry(60, 10, 120, 30);
    EXPECT_EQ(cuts().size(), 1u);

    // The label now runs from 20 to 140, inside the panel's 150.
    amount->setGeometry(20, 10, 120, 30);
    EXPECT_TRUE(cuts().empty()) << qPrintable(DescribeCutTexts(cuts()));

    auto* hidden = label(QStringLiteral("보이지 않는 긴 이름표"), 20);
    // At 20 wide this text would be reported if shown, so the empty result means hidden widgets
    // are skipped.
    hidden->hide();
    auto* outside = new QLabel(QStringLiteral("밖"), panel);
    outside->setGeometry(200, 10, 5, 30);  // entirely past the panel: shows nothing
    EXPECT_TRUE(cuts().empty()) << qPrintable(DescribeCutTexts(cuts()));
}

TEST_F(TextFitTest, WrappedLabelMustFitItsHeight)
{
    QLabel* notice = label(QStringLiteral("오늘 POS 마감되었습니다. 다른 날짜로 로그인하십시오."), 120);
    notice->setWordWrap(true);
    // At 120 wide, 80 of height holds the wrapped lines and 30 does not, so only the second size
    // is reported.
    notice->resize(120, 80);
    EXPECT_TRUE(cuts().empty()) << qPrintable(DescribeCutTexts(cuts()));
    notice->resize(120, 30);
    EXPECT_EQ(cuts().size(), 1u);
}

TEST_F(TextFitTest, ButtonCaptionMustFitItsFace)
{
    auto* button = new TZoPosButton(&screen);
    button->setGeometry(10, 10, 100, 55);
    button->SetCaption(QStringLiteral("우대할인 취소"));
    button->SetCaptionStyle(12, true, clBlack, clWhite, true);
    // At 100 by 55 the 12-point caption fits. At 40 by 30 it wraps into more lines than the face's
    // height holds.
    EXPECT_TRUE(cuts().empty()) << qPrintable(DescribeCutTexts(cuts()));

    // Wrapped into more lines than a short face holds.
    button->resize(40, 30);
    EXPECT_EQ(cuts().size(), 1u);
}

TEST_F(TextFitTest, ListCellMustFitItsWidth)
{
    auto* row = new TZoPosLabel(&screen);
    row->setGeometry(0, 0, 300, 26);
    // AddItem returns a reference to the new cell, whose width is set in place: cell 0 is 60 wide
    // and cell 1 is 80.
    row->AddItem({}).width = 60;
    row->AddItem({}).width = 80;
    row->SetText(0, QStringLiteral("한서윤"));
    row->SetText(1, QStringLiteral("12,000"));
    EXPECT_TRUE(cuts().empty()) << qPrintable(DescribeCutTexts(cuts()));

    // The longer text exceeds cell 0's 60. The report's where ends in "cell 0", and available is
    // the cell's width, not the row's 300.
    row->SetText(0, QStringLiteral("한서윤(1071234500)"));
    const auto found = cuts();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].where.endsWith(QStringLiteral("cell 0"))) << qPrintable(found[0].where);
    EXPECT_EQ(found[0].available, 60);
}

}  // namespace
}  // namespace pos
