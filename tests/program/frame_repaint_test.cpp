// The main window's cells and coins reach the screen with its frames: however many trials run
// between two frames, each control repaints at most once, and not at all when the trials leave
// it as the screen shows it; the next frame shows every control as the last trial left it.
#include "program/support/ProgramFixture.h"
#include "support/ManualClock.h"
#include "support/WindowWaits.h"

#include "forms/timing/DisplayFrame.h"

#include <QScreen>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Module1;

namespace {

// Counts the paints a control's widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

QImage asPixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

using Draws = std::vector<std::pair<float, float>>;

struct FrameCase {
    const char* name;
    Draws trials;                        // run between two frames
    std::map<std::string, int> repaints; // each watched control's paints in the frame after
};

// Starting from the tallies 1, 1, 0, 0, painted: both shares 0.500, coin 2 on tails.
const FrameCase cases[] = {
    {"OneTrialRepaintsWhatItChanged",
     {{0.0f, 0.0f}},
     {{"kaku1", 1},
      {"kaku2", 1},
      {"kaku3", 0},
      {"dosuu1", 1},
      {"dosuu2", 0},
      {"Label17", 1},
      {"coin2(0)", 1}}},
    // 0.667 and 0.333 after the first, 0.500 and 0.500 again after the second; coin 2 heads
    // after the first, tails again after the second.
    {"TrialsThatChangeAndChangeBackRepaintNothingForIt",
     {{0.0f, 0.0f}, {0.0f, 0.5f}},
     {{"kaku1", 0},
      {"kaku2", 0},
      {"kaku3", 0},
      {"dosuu1", 1},
      {"dosuu2", 1},
      {"Label17", 1},
      {"coin2(0)", 0}}},
    {"ManyTrialsRepaintEachControlOnce",
     Draws(10, {0.0f, 0.0f}),
     {{"kaku1", 1},
      {"kaku2", 1},
      {"kaku3", 0},
      {"dosuu1", 1},
      {"dosuu2", 0},
      {"Label17", 1},
      {"coin2(0)", 1}}},
};

class FrameRepaint : public ProgramFixture, public testing::WithParamInterface<FrameCase> {
  public:
    void SetUp() override {
        ProgramFixture::SetUp();
        ASSERT_TRUE(waitUntilExposed(form().window()));
        setTallies(1, 0, 0, 0);
        trial(0.0f, 0.5f);
        ASSERT_EQ(form().kaku1.caption(), "0.500");
        nextFrame();
    }

    // The program sleeps until the frame after the one due has been painted, and past it.
    void nextFrame() {
        const QWidget& window = *form().window();
        clock.advanceMs(forms::displayFrameMs(window) + forms::displaySlackMs(window) + 1);
        ManualClock::wakeUp();
    }

    QWidget& widgetOf(const std::string& name) {
        for (forms::Component* component : form().components())
            if (component->design() && component->design()->name.toStdString() == name)
                return *component->widget();
        ADD_FAILURE() << "no control " << name;
        return *form().window();
    }

    // The control's area as the screen holds it, against what the window paints there now.
    bool screenShowsTheControlAsItIs(const std::string& name) {
        QWidget& window = *form().window();
        const QRect area = widgetOf(name).geometry();
        const QImage screen = asPixels(
            window.screen()
                ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
                .toImage());
        return screen == asPixels(window.grab(area).toImage());
    }

    ManualClock clock; // in place before the window paints its first frame
};

} // namespace

TEST_P(FrameRepaint, EachControlRepaintsOnceAFrameAndOnlyIfTheScreenShowsItOtherwise) {
    const FrameCase& c = GetParam();
    std::map<std::string, std::unique_ptr<PaintCounter>> counters;
    for (const auto& [name, repaints] : c.repaints)
        counters[name] = std::make_unique<PaintCounter>(widgetOf(name));

    for (const auto& [coin1, coin2] : c.trials)
        trial(coin1, coin2);
    nextFrame();
    nextFrame(); // a frame with nothing changed repaints nothing

    for (const auto& [name, repaints] : c.repaints)
        EXPECT_EQ(counters[name]->paints, repaints) << name;
    // Only after the counts: rendering the window to compare paints its controls.
    for (const auto& [name, repaints] : c.repaints)
        EXPECT_TRUE(screenShowsTheControlAsItIs(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Trials, FrameRepaint, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });
