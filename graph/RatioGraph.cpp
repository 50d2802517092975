// The ratio graph: the frame, the dashed quarter line and one curve per outcome, each plotting
// the outcome's share in whole percent (y = 110 - share) against its tally (x = 100 + tally).
#include "Form2.h"
#include "forms/language/Language.h"
#include "ui/Form2Layout.h"

#include <QStringList>

using namespace forms::lang;
using forms::Integer;
using forms::Single;
using namespace Module1;

void Form2::Form_Activate() {
    const QRgb black = QBColor(0);
    // The axes: shares up the left, counts along the bottom.
    Picture1.line(100, 5, 100, 110, black);
    Picture1.line(100, 110, 1100, 110, black);
    // The share ticks, 1.00 down to 0.10.
    for (i = 10; i <= 100; i = i + 10)
        Picture1.line(95, CSng(i), 105, CSng(i), black);
    // The quarter line, where every share tends: dashes of 10 with gaps of 10.
    for (i = 100; i <= 1080; i = i + 20)
        Picture1.line(CSng(i), 85, CSng(i + 10), 85, black);
    // The share labels, left of the axis.
    printAt(60, 110, QStringLiteral("0.00"));
    printAt(60, 83, QStringLiteral("0.25"));
    printAt(60, 8, QStringLiteral("1.00"));
    // The count ticks, 0 to 900.
    for (i = 100; i <= 1080; i = i + 100)
        Picture1.line(CSng(i), 109, CSng(i), 111, black);
    // What each axis measures.
    printAt(930, 100, QStringLiteral("(横軸は出た回数)"));
    printAt(120, 10, QStringLiteral("(縦軸は出た割合)"));
    // The counts 100 to 900, each label starting 15 left of its tick.
    for (i = 100; i <= 900; i = i + 100)
        printAt(CSng(i + 85), 112, CStr(i));
    // The curves in outcome order, so that a later curve covers an earlier one.
    const Integer end1 = drawCurve(kaisuu1, wariai1, QBColor(ui::outcomeColours[0]));
    const Integer end2 = drawCurve(kaisuu2, wariai2, QBColor(ui::outcomeColours[1]));
    const Integer end3 = drawCurve(kaisuu3, wariai3, QBColor(ui::outcomeColours[2]));
    const Integer end4 = drawCurve(kaisuu4, wariai4, QBColor(ui::outcomeColours[3]));
    // For a listener who cannot see the curves: where each one ends, written as the share labels
    // are, after its legend label, and what the axes measure.
    Picture1.setDescription(QStringList{curveEnd(Label1, end1), curveEnd(Label2, end2),
                                        curveEnd(Label3, end3), curveEnd(Label4, end4)}
                                .join(u"、") +
                            QStringLiteral("（横軸は出た回数、縦軸は出た割合）"));
}

void Form2::printAt(Single x, Single y, const QString& text) {
    Picture1.setCurrentPosition(x, y);
    Picture1.print(text);
}

// The first entry's point, whatever the tally, then one polyline through the entries up to the
// tally; no trial records a share at a tally above the limit (the run ends when a tally passes
// it), and the plot ends there at its right edge. Returns the share, in whole percent, at the
// curve's last point.
Integer Form2::drawCurve(Integer kaisuu, const RatioHistory& wariai, QRgb colour) {
    Picture1.setPoint(101, CSng(110 - wariai(1)), colour);
    for (i = 2; i <= kaisuu && i <= limit; i = i + 1)
        Picture1.lineTo(CSng(100 + i), CSng(110 - wariai(i)), colour);
    return wariai(i - 1);
}

QString Form2::curveEnd(const forms::Label& legend, Integer percent) {
    return legend.caption() + u' ' + Format(CSng(percent) / 100, u"0.00");
}
