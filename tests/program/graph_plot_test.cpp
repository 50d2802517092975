/*
 * Presses the graph button and checks what the ratio graph draws, through the canvas's log of
 * drawing operations and through the pixels of its picture. A test first puts tallies and
 * histories into the shared module variables, by trials or directly, since the drawing reads them
 * at the press. A drawing logs a fixed frame and then four curves, each a Point followed by LineTo
 * operations, and the helpers cut the log at those places. A second press draws over the first
 * picture and appends to the same log, so later tests separate the drawings before comparing them.
 */
#include "program/support/GraphFixture.h"
#include "program/support/Snapshots.h"

#include <QFontMetricsF>
#include <QtMath>

using forms::DrawingOperation;
using Kind = forms::DrawingOperation::Kind;
using namespace Module1;

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
// The curves' colours, in outcome order.
const QRgb curveColours[] = {qRgb(0, 0, 255), qRgb(0, 128, 0), qRgb(0, 128, 128), qRgb(255, 0, 0)};
// 2 axes, 10 share ticks, 50 dashes, 3 share labels, 10 count ticks and 11 texts make 86; curvesOf
// starts reading at this index, so it has to change together with frame().
constexpr std::size_t frameOperations = 86;

DrawingOperation line(float x1, float y1, float x2, float y2) {
    return {Kind::Line, {x1, y1}, {x2, y2}, black, {}};
}

// A text has no extent in the log, so its start and end are the same point; both have to match for
// the comparison with the log to hold.
DrawingOperation print(float x, float y, const char* text) {
    return {Kind::Print, {x, y}, {x, y}, black, QString::fromUtf8(text)};
}

// The order here is part of the expectation, because the log is compared element by element.
std::vector<DrawingOperation> frame() {
    std::vector<DrawingOperation> ops = {line(100, 5, 100, 110), line(100, 110, 1100, 110)};
    // A share of s percent lies at y = 110 - s, so the ticks run from y = 10 for 100 down to y =
    // 100 for 10; share 0 gets none.
    for (int share = 100; share >= 10; share -= 10) // ticks at 1.00 down to 0.10
        ops.push_back(line(95, 110 - share, 105, 110 - share));
    // Dashes of 10 units with gaps of 10 at y = 85, the 25 % height: the first spans 100 to 110,
    // the last 1080 to 1090.
    for (int dash = 0; dash < 50; ++dash)
        ops.push_back(line(100 + 20 * dash, 85, 110 + 20 * dash, 85));
    for (const DrawingOperation& label :
         {print(60, 110, "0.00"), print(60, 83, "0.25"), print(60, 8, "1.00")})
        ops.push_back(label);
    for (int count = 0; count <= 900; count += 100)
        ops.push_back(line(100 + count, 109, 100 + count, 111));
    for (const DrawingOperation& label :
         {print(930, 100, "(横軸は出た回数)"), print(120, 10, "(縦軸は出た割合)"),
          print(185, 112, "100"), print(285, 112, "200"), print(385, 112, "300"),
          print(485, 112, "400"), print(585, 112, "500"), print(685, 112, "600"),
          print(785, 112, "700"), print(885, 112, "800"), print(985, 112, "900")})
        ops.push_back(label);
    return ops;
}

// One curve as plot points: the point it starts with, then the end of each line.
using Polyline = std::vector<QPointF>;

// The curves of the first drawing, in the order drawn, each checked for its kinds and colour.
std::vector<Polyline> curvesOf(const std::vector<DrawingOperation>& ops) {
    std::vector<Polyline> curves;
    std::vector<QRgb> colours;
    // Reading starts right behind the first frame, so the log must begin with a whole drawing, and
    // each curve must open with a Point before curves.back() is used.
    for (std::size_t k = frameOperations; k < ops.size(); ++k) {
        const DrawingOperation& op = ops[k];
        // Curves consist of Point and LineTo operations, so a plain Line can only belong to a
        // frame.
        if (op.kind == Kind::Line)
            break; // the next drawing's frame
        if (op.kind == Kind::Point) {
            curves.emplace_back();
            colours.push_back(op.colour);
        } else {
            EXPECT_EQ(op.kind, Kind::LineTo);
            EXPECT_EQ(op.from, curves.back().back()) << "a line starts where the last ended";
            EXPECT_EQ(op.colour, colours.back());
        }
        curves.back().push_back(op.to);
    }
    // Comparing the whole list also fixes the number of curves at four, one for each outcome.
    EXPECT_EQ(colours, std::vector<QRgb>(std::begin(curveColours), std::end(curveColours)));
    return curves;
}

// The operations from the start of the latest drawing on.
std::vector<DrawingOperation> lastDrawing(const std::vector<DrawingOperation>& ops) {
    // The vertical axis opens each frame, so its last occurrence starts the latest drawing. The
    // base of a reverse iterator lies one past the element found, hence the step back; at least
    // one drawing must be in the log.
    const auto axis = std::find(ops.rbegin(), ops.rend(), line(100, 5, 100, 110));
    return {std::prev(axis.base()), ops.end()};
}

// Outcomes count from 1 to 4, the array from 0; a number outside that range would read past the
// array.
RatioHistory& historyOf(int outcome) {
    RatioHistory* histories[] = {&wariai1, &wariai2, &wariai3, &wariai4};
    return *histories[outcome - 1];
}

void setTally(int outcome, int tally) {
    forms::Integer* tallies[] = {&kaisuu1, &kaisuu2, &kaisuu3, &kaisuu4};
    *tallies[outcome - 1] = tally;
}

// Where the canvas's picture holds anything but its white ground, within a region of it.
QRect inkIn(const QImage& picture, const QRect& region) {
    // Starts as a null rectangle, which leaves a union unchanged, so the result is the bounding
    // box of the ink, or empty if there is none. The region is in device pixels and must lie
    // within the picture.
    QRect ink;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if ((picture.pixel(x, y) & RGB_MASK) != (white & RGB_MASK))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

class RatioGraph : public GraphFixture {};

TEST_F(RatioGraph, DrawsTheFrameExactly) {
    pressGraphButton();
    const std::vector<DrawingOperation>& ops = operations();
    ASSERT_GE(ops.size(), frameOperations);
    EXPECT_EQ(std::vector<DrawingOperation>(ops.begin(), ops.begin() + frameOperations), frame());
}

TEST_F(RatioGraph, ReadsTheRecordWithoutChangingIt) {
    trials({1, 2, 2, 4, 3, 1});
    const RecordState before = recordState();
    pressGraphButton();
    const RecordState after = recordState();
    EXPECT_EQ(after.tallies, before.tallies);
    // Every entry of the four histories, also those the drawing never reads.
    EXPECT_TRUE(after.histories == before.histories);
}

// The device pixels of one line of text printed at a plot point: from there one line of the
// canvas's font down, and across to the picture's right edge.
class FrameTexts : public RatioGraph {
  protected:
    void SetUp() override {
        RatioGraph::SetUp();
        pressGraphButton(); // the frame, and the four points at (101, 110)
    }
    const QImage& picture() { return graph().Picture1.picture(); }
    int ratio() { return qRound(picture().devicePixelRatio()); }
    // pixelAt answers in logical pixels while the picture is stored in device pixels, so with a
    // ratio of 2 logical column 50 becomes 100.
    int column(forms::Single x) { return graph().Picture1.pixelAt(x, 0).x() * ratio(); }
    QRect lineAt(forms::Single x, forms::Single y) {
        const QPoint topLeft = graph().Picture1.pixelAt(x, y) * ratio();
        // Rounded up so that a fractional font height does not lose its lowest row of pixels.
        const int height =
            qCeil(QFontMetricsF(graph().Picture1.widget()->font()).height() * ratio());
        return QRect(topLeft, QPoint(picture().width() - 1, topLeft.y() + height - 1)) &
               picture().rect();
    }
};

TEST_F(FrameTexts, ShareLabelsEndClearOfTheTicksAndTheAxis) {
    const int ticks = column(95); // the share ticks' left end, five units before the axis
    for (const auto& [text, y] : {std::pair{"1.00", 8.0f}, {"0.25", 83.0f}, {"0.00", 110.0f}}) {
        SCOPED_TRACE(text);
        QRect beforeTheTicks = lineAt(60, y);
        // The ticks are ink too; ending the region one column before them leaves the label as what
        // is measured.
        beforeTheTicks.setRight(ticks - 1);
        const QRect label = inkIn(picture(), beforeTheTicks);
        // An empty rectangle has its right edge at -1 and would pass the next check although
        // nothing was printed.
        ASSERT_FALSE(label.isEmpty()) << "printed";
        // A pixel of white ground at least between the label and the ticks.
        EXPECT_LT(label.right(), ticks - ratio())
            << "ends at " << label.right() << ", ticks at " << ticks;
    }
}

TEST_F(FrameTexts, CaptionsAndCountLabelsFitInTheDrawingArea) {
    const QRect caption = inkIn(picture(), lineAt(930, 100));
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_LT(caption.right(), picture().width() - ratio()) << "not cut at the right edge";

    // The count ticks end at y = 111, so from y = 112 down the ink is that of the count labels.
    const QRect belowTheAxis(QPoint(0, graph().Picture1.pixelAt(0, 112).y() * ratio()),
                             picture().rect().bottomRight());
    const QRect counts = inkIn(picture(), belowTheAxis);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_LE(counts.left(), column(185) + ratio()) << "100 is there";
    EXPECT_LT(counts.bottom(), picture().height() - ratio()) << "not cut at the bottom edge";
}

// One outcome's tally and history entries 1, 2, ...; the other outcomes stand at 0.
struct CurveCase {
    const char* name;
    int outcome;
    int tally;
    std::vector<int> entries;
    Polyline expected;
};

class OneCurve : public RatioGraph, public testing::WithParamInterface<CurveCase> {};

TEST_P(OneCurve, PlotsTheEntriesUpToTheTally) {
    const CurveCase& c = GetParam();
    setTally(c.outcome, c.tally);
    // The histories count from 1, so the vector's element 0 becomes entry 1. A case may give more
    // entries than its tally, to show that the surplus is not plotted.
    for (std::size_t n = 0; n < c.entries.size(); ++n)
        historyOf(c.outcome)(static_cast<int>(n) + 1) = c.entries[n];
    pressGraphButton();
    const std::vector<Polyline> curves = curvesOf(operations());
    ASSERT_EQ(curves.size(), 4u);
    for (int outcome = 1; outcome <= 4; ++outcome)
        EXPECT_EQ(curves[outcome - 1],
                  outcome == c.outcome ? c.expected : Polyline{QPointF(101, 110)})
            << "outcome " << outcome;
}

// Entry n with share s is expected at (100 + n, 110 - s): 100, 50, 33 give (101, 10), (102, 60),
// (103, 77). Entry 1 is plotted even at tally 0, so an old 40 there still yields (101, 70).
INSTANTIATE_TEST_SUITE_P(
    Table, OneCurve,
    testing::Values(
        CurveCase{"NothingTossedYet", 4, 0, {}, {{101, 110}}},
        CurveCase{"TallyZeroAfterInitializeKeepsTheOldFirstEntry", 1, 0, {40, 30}, {{101, 70}}},
        CurveCase{"TallyOneIsAPointOnly", 3, 1, {100, 50}, {{101, 10}}},
        CurveCase{"TallyThree", 2, 3, {100, 50, 33}, {{101, 10}, {102, 60}, {103, 77}}},
        CurveCase{"ShareZeroLiesOnTheAxis", 1, 2, {0, 0, 90}, {{101, 110}, {102, 110}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    int tally;
};

class AtTheLimit : public RatioGraph, public testing::WithParamInterface<LimitCase> {};

// The entries above 1000 hold values that would show if they were read.
TEST_P(AtTheLimit, TheCurveEndsWithEntryOneThousand) {
    // The tally is set directly, without the trials that would lead to it, so it can exceed the
    // number of entries filled below.
    kaisuu2 = GetParam().tally;
    // The shares cycle through 26, 27, 25, so a curve shifted by one entry would not match. Entry
    // 1000 holds 26 and lies at y = 84; a 99 read by mistake would lie at y = 11.
    for (int n = 1; n <= 5000; ++n)
        wariai2(n) = n <= 1000 ? 25 + n % 3 : 99;
    pressGraphButton();
    EXPECT_FALSE(reportedError.has_value());
    const Polyline curve = curvesOf(operations()).at(1);
    // One starting Point and 999 lines; entry 1001 would make it 1001 points.
    ASSERT_EQ(curve.size(), 1000u);
    for (std::size_t n = 1; n <= curve.size(); ++n)
        ASSERT_EQ(curve[n - 1], QPointF(100 + n, 110 - (25 + n % 3))) << "entry " << n;
}

INSTANTIATE_TEST_SUITE_P(Table, AtTheLimit,
                         testing::Values(LimitCase{"StoppedOneAbove", 1001},
                                         LimitCase{"FarAbove", 5001}, LimitCase{"Largest", 32767}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatioGraph, CurvesComeInOutcomeOrderSoTheLastCoversTheOthers) {
    pressGraphButton(); // all four points at (101, 110)
    EXPECT_TRUE(holds(101, 110, curveColours[3]));
    EXPECT_FALSE(holds(101, 110, curveColours[0]));
}

TEST_F(RatioGraph, AnActivationWithNoTrialBetweenDrawsTheSamePicture) {
    trials({1, 4, 4, 2, 3, 1, 1, 4});
    pressGraphButton();
    // A separate copy, because the second press paints into the same picture.
    const QImage first = graph().Picture1.picture().copy();
    const std::vector<DrawingOperation> firstDrawing = operations();
    backToMainWindow();
    pressGraphButton();
    ASSERT_EQ(drawings(), 2);
    EXPECT_TRUE(graph().Picture1.picture() == first);
    EXPECT_EQ(std::vector<DrawingOperation>(operations().begin() + firstDrawing.size(),
                                            operations().end()),
              firstDrawing);
}

// Outcome 1's share at tally 2 is 67 % at the first drawing and 40 % at the second, after two
// more 裏・裏: its last segment from (101, 60) now ends lower, at (102, 70), and the old one to
// (102, 43) is still there beside it.
class MoreTrials : public RatioGraph {
  protected:
    // Outcome 1 comes up in 1 of 2 and then 2 of 3 trials, giving entries 50 and 67. The two later
    // trials leave its tally at 2, so they rewrite entry 2, to 50 and finally 40.
    void SetUp() override {
        RatioGraph::SetUp();
        trials({4, 1, 1});
        pressGraphButton();
        backToMainWindow();
        trials({4, 4});
    }
};

TEST_F(MoreTrials, TheOldLastSegmentStaysVisible) {
    const QImage before = graph().Picture1.picture().copy();
    ASSERT_TRUE(holds(102, 43, curveColours[0]));
    pressGraphButton();
    ASSERT_EQ(drawings(), 2);
    // The log holds both drawings and curvesOf stops after the first it meets, so the latest one
    // is cut out beforehand.
    EXPECT_EQ(curvesOf(lastDrawing(operations())).at(0), (Polyline{{101, 60}, {102, 70}}));
    EXPECT_TRUE(holds(102, 43, curveColours[0])) << "the old end";
    const QImage after = graph().Picture1.picture();
    // A pixel may change colour where a new curve covers an old one, but none may turn white
    // again.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != white) {
                ASSERT_NE(after.pixel(x, y), white) << "erased at " << x << ", " << y;
            }
        }
}

TEST_F(MoreTrials, ClosingAndReopeningStartsFromAWhiteCanvas) {
    forms::dispatch([this] { graph().Command1_Click(); });
    pressGraphButton();
    EXPECT_EQ(drawings(), 1);
    EXPECT_TRUE(holds(102, 70, curveColours[0]));
    EXPECT_TRUE(holds(102, 43, white)) << "the old run's segment is gone";
    EXPECT_FALSE(holds(102, 43, curveColours[0]));
}

TEST_F(RatioGraph, TheRenderedImageShowsAxesDashesAndCurves) {
    // 300 entries of 40 draw a level line at y = 70 from x = 101 to x = 400, so x = 250 lies on it
    // and x = 500 beyond it. The dashes near x = 305 span 300 to 310 and then leave 310 to 320
    // blank.
    kaisuu3 = 300;
    for (int n = 1; n <= 300; ++n)
        wariai3(n) = 40;
    pressGraphButton();
    EXPECT_EQ(shownAt(100, 50), black & RGB_MASK) << "vertical axis";
    EXPECT_EQ(shownAt(700, 110), black & RGB_MASK) << "horizontal axis";
    EXPECT_EQ(shownAt(305, 85), black & RGB_MASK) << "a dash of the quarter line";
    EXPECT_EQ(shownAt(315, 85), white & RGB_MASK) << "the gap after it";
    EXPECT_EQ(shownAt(1095, 85), white & RGB_MASK) << "no dash in the last 10 units";
    EXPECT_EQ(shownAt(250, 70), curveColours[2] & RGB_MASK) << "the curve of 裏・表";
    EXPECT_EQ(shownAt(500, 70), white & RGB_MASK) << "beyond its tally";
    EXPECT_EQ(shownAt(1050, 50), white & RGB_MASK) << "the canvas is white";
}
