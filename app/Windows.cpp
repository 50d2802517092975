/*
 * Keeps the three forms in one Objects and publishes it through current, which the window
 * functions read. They end the program through qFatal before the constructor has set it and after
 * the destructor has cleared it.
 */
#include "Windows.h"
#include "experiment/Form1.h"
#include "graph/Form2.h"
#include "help/Form4.h"
#include "ui/ProgramWindows.h"

#include <QtGlobal>

struct Windows::Objects {
    Form1 form1;
    Form2 form2;
    Form4 form4;
    // Last, because it is built from the three forms above: members are made in order of
    // declaration.
    ui::ProgramWindows asForms{form1, form2, form4};
};

namespace {
Windows::Objects* current = nullptr;

// Every build, not only the debug one: without its windows the program cannot go on.
Windows::Objects& objects(const char* which) {
    if (!current)
        qFatal("the %s window was asked for while the program's windows do not exist", which);
    return *current;
}
} // namespace

Windows::Windows() : objects_(std::make_unique<Objects>()) {
    if (current)
        qFatal("a second set of the program's windows was made: the program has one");
    current = objects_.get();
    ui::registerWindows(&current->asForms);
}

Windows::~Windows() {
    ui::registerWindows(nullptr);
    current = nullptr;
}

Form1& mainWindow() {
    return objects("main").form1;
}

Form2& graphWindow() {
    return objects("graph").form2;
}

Form4& helpWindow() {
    return objects("help").form4;
}
