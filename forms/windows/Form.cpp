/*
 * Takes a form through loading, showing and unloading. Load makes the native window, has each
 * component create its part, sets the tab order and only then runs Form_Load; Show loads first and
 * ends by telling the activation tracker. Unload and unloadAllAtEnd share destroyWindow.
 */
#include "Form.h"
#include "Activation.h"
#include "Component.h"
#include "FormWindow.h"
#include "Runtime.h"
#include "TextStyling.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <algorithm>

namespace forms {

namespace {

std::vector<Form*>& allForms() {
    // Built on first use, so a form constructed during static initialisation finds it ready.
    static std::vector<Form*> forms;
    return forms;
}

bool takesFocus(const Component* component) {
    const QWidget* widget = component->widget();
    // Tests isHidden, not isVisible: during Load the window is not shown yet, so isVisible would
    // be false for every control.
    return widget && widget->focusPolicy() & Qt::TabFocus && !widget->isHidden();
}

} // namespace

Form::Form(FormDesign design) : design_(std::move(design)) {
    allForms().push_back(this);
}

Form::~Form() {
    std::erase(allForms(), this);
    delete window_.data();
}

FormWindow* Form::window() const {
    return window_.data();
}

void Form::announce(const QString& text) {
    if (window_)
        window_->announcer().announce(text);
}

void Form::Load() {
    if (isLoaded())
        return;
    // From here on isLoaded is true, so a component that calls ensureLoaded while Load still runs
    // does not start a second load.
    window_ = new FormWindow(*this);
    window_->setWindowTitle(design_.caption);
    window_->setGeometry(design_.clientArea.toPixels());
    if (!design_.font.isDefault())
        window_->setFont(designFont(design_.font, window_->font()));
    // An icon set empty keeps Qt from handing the window the program's own icon, so the window
    // system shows its default one.
    window_->setWindowIcon(design_.icon ? QIcon(QPixmap::fromImage(design_.icon())) : QIcon());
    for (Component* component : components_) {
        component->create(*window_);
        const ControlDesign* row = component->design();
        if (row && row->tablePlace.inTable())
            window_->cellTable().add(component->widget(), row->tablePlace, row->spokenHeading);
    }
    setUpTabOrder();
    Form_Load();
}

void Form::setUpTabOrder() {
    std::vector<Component*> stops;
    std::copy_if(components_.begin(), components_.end(), std::back_inserter(stops), takesFocus);
    std::stable_sort(stops.begin(), stops.end(), [](const Component* a, const Component* b) {
        // Equal indexes keep the order in which the components were added: 2, 0, 2 gives the
        // second, the first, the third. A stop needs a design row, as its index is read without a
        // check.
        return a->design()->tabIndex < b->design()->tabIndex;
    });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1]->widget(), stops[i]->widget());
    if (!stops.empty())
        stops.front()->widget()->setFocus();
}

void Form::Show() {
    Load();
    window_->show();
    window_->raise();
    window_->activateWindow();
    ActivationTracker::instance().formActivated(*this);
}

void Form::Unload() {
    if (!isLoaded())
        return;
    destroyWindow();
    ActivationTracker::instance().formUnloaded(*this);
}

void Form::destroyWindow() {
    for (Component* component : components_)
        component->destroy();
    window_->hide();
    // Later, never now: the handler that unloads may be running inside one of its buttons.
    window_->deleteLater();
    // The pointer would turn null by itself only on deletion. Cleared now, it makes isLoaded false
    // at once, and a new Load can build another window while the old one waits to be deleted.
    window_ = nullptr;
}

void Form::closeFromTitleBar() {
    dispatch([this] {
        bool cancel = false;
        Form_QueryUnload(cancel);
        if (!cancel)
            Unload();
    });
}

bool Form::anyLoaded() {
    return std::any_of(allForms().begin(), allForms().end(),
                       [](const Form* form) { return form->isLoaded(); });
}

void Form::unloadAllAtEnd() {
    // Going past Unload keeps the tracker from queuing a hand-over; the reset then empties its
    // list, so one already queued finds no form to activate.
    for (Form* form : allForms())
        if (form->isLoaded())
            form->destroyWindow();
    ActivationTracker::instance().reset();
}

} // namespace forms
