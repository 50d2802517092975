#include "ProgramWindows.h"

#include <QtGlobal>

namespace ui {

namespace {
const ProgramWindows* registered = nullptr;

const ProgramWindows& windows() {
    Q_ASSERT_X(registered, "ProgramWindows", "the program's windows do not exist");
    return *registered;
}
} // namespace

void registerWindows(const ProgramWindows* windows) {
    registered = windows;
}

forms::Form& mainWindow() {
    return windows().main;
}

forms::Form& graphWindow() {
    return windows().graph;
}

forms::Form& helpWindow() {
    return windows().help;
}

} // namespace ui
