#include "ProgramWindows.h"

#include <QtGlobal>

namespace ui {

namespace {
const ProgramWindows* registered = nullptr;

// Every build, not only the debug one: without its windows the program cannot go on.
const ProgramWindows& windows(const char* which) {
    if (!registered)
        qFatal("the %s window was asked for while the program's windows do not exist", which);
    return *registered;
}
} // namespace

void registerWindows(const ProgramWindows* windows) {
    registered = windows;
}

forms::Form& mainForm() {
    return windows("main").main;
}

forms::Form& graphForm() {
    return windows("graph").graph;
}

forms::Form& helpForm() {
    return windows("help").help;
}

} // namespace ui
