#pragma once

namespace forms {
class Form;
}

// The program's three windows by their part in it, seen as forms: showing or unloading another
// window is all a handler asks of it, so no window's folder needs another window's class. The
// program creates the windows and registers them here for as long as they exist (app/Windows.h,
// which also reaches them as the windows they are).
namespace ui {

struct ProgramWindows {
    forms::Form& main;
    forms::Form& graph;
    forms::Form& help;
};

// The program's windows from now on; nullptr once they are gone.
void registerWindows(const ProgramWindows* windows);

// Each window as a form; app/Windows.h's mainWindow() and the others give the same windows as
// the classes they are.

forms::Form& mainForm();
forms::Form& graphForm();
forms::Form& helpForm();

} // namespace ui
