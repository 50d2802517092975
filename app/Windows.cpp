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
    ui::ProgramWindows asForms{form1, form2, form4};
};

namespace {
Windows::Objects* current = nullptr;
}

Windows::Windows() : objects_(std::make_unique<Objects>()) {
    Q_ASSERT_X(!current, "Windows", "the program has one set of windows");
    current = objects_.get();
    ui::registerWindows(&current->asForms);
}

Windows::~Windows() {
    ui::registerWindows(nullptr);
    current = nullptr;
}

Form1& mainWindow() {
    return current->form1;
}

Form2& graphWindow() {
    return current->form2;
}

Form4& helpWindow() {
    return current->form4;
}
