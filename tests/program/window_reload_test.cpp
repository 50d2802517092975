// A window loaded again draws its buttons from the very palette its first load drew them from:
// the style then finds the button faces it cached the first time. With a new palette at every
// load it would draw and cache them again under new names, and Qt's pixmap cache keeps every
// name it is given, so the program would grow with each window opened and closed.
#include "program/support/PendingEvents.h"
#include "program/support/ProgramFixture.h"
#include "support/CaseNames.h"

#include "graph/Form2.h"
#include "help/Form4.h"

#include <QPushButton>
#include <vector>

// A window, the click that unloads it and the click that loads it again.
struct Reload {
    const char* name;
    forms::Form& (*window)();
    forms::CommandButton& (*away)();
    forms::CommandButton& (*back)();
};

namespace {

std::vector<qint64> buttonPalettes(const forms::Form& form) {
    std::vector<qint64> keys;
    for (const QPushButton* button : form.window()->findChildren<QPushButton*>())
        keys.push_back(button->palette().cacheKey());
    return keys;
}

const Reload reloads[] = {
    {"MainWindowByWayOfHelp", []() -> forms::Form& { return mainWindow(); },
     []() -> forms::CommandButton& { return mainWindow().Command7; },
     []() -> forms::CommandButton& { return helpWindow().Command1; }},
    {"GraphWindow", []() -> forms::Form& { return graphWindow(); },
     []() -> forms::CommandButton& { return graphWindow().Command1; },
     []() -> forms::CommandButton& { return mainWindow().Command6; }},
    {"HelpWindow", []() -> forms::Form& { return helpWindow(); },
     []() -> forms::CommandButton& { return helpWindow().Command1; },
     []() -> forms::CommandButton& { return mainWindow().Command7; }},
};

} // namespace

class WindowReload : public ProgramFixture, public testing::WithParamInterface<Reload> {
  public:
    void press(forms::CommandButton& button) {
        click(button);
        processPendingEvents();
    }
};

TEST_P(WindowReload, DrawsItsButtonsFromTheSamePaletteAsItsFirstLoad) {
    const Reload& reload = GetParam();
    forms::Form& window = reload.window();
    if (!window.isLoaded())
        press(reload.back());
    ASSERT_TRUE(window.isLoaded());
    const std::vector<qint64> first = buttonPalettes(window);
    ASSERT_FALSE(first.empty());

    press(reload.away());
    ASSERT_FALSE(window.isLoaded());
    press(reload.back());
    ASSERT_TRUE(window.isLoaded());
    EXPECT_EQ(buttonPalettes(window), first);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowReload, testing::ValuesIn(reloads),
                         [](const auto& info) { return std::string(info.param.name); });
