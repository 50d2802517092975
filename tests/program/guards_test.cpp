// The program's own faults end it in every build, this one included, with a message that names
// what is missing: a misspelt row name or a window asked for when there is none never reads
// past a table or through a null pointer.
#include "support/CaseNames.h"

#include "app/Windows.h"
#include "ui/Form2Layout.h"
#include "ui/ProgramWindows.h"

#include <functional>
#include <gtest/gtest.h>

struct Guard {
    const char* name;
    std::function<void()> fault;
    const char* message;
};

namespace {

const Guard guards[] = {
    {"MisspeltRowName", [] { (void)ui::form2Layout().row(u"Comand1"); },
     "the layout of .* グラフ.* has no row named Comand1"},
    {"WindowAskedForBeforeTheWindowsExist", [] { (void)ui::graphForm(); },
     "the graph window was asked for while the program's windows do not exist"},
    {"ProgramWindowAskedForBeforeTheWindowsExist", [] { (void)helpWindow(); },
     "the help window was asked for while the program's windows do not exist"},
    {"SecondSetOfWindows",
     [] {
         const Windows first;
         const Windows second;
     },
     "a second set of the program's windows was made"},
};

class Guards : public testing::TestWithParam<Guard> {};

TEST_P(Guards, EndTheProgramNamingWhatIsMissing) {
    // The child starts the test program afresh: the Qt application's threads stay out of it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().fault(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(InEveryBuild, Guards, testing::ValuesIn(guards),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
