#pragma once

#include "AccessibleWindow.h"
#include "DisplayTask.h"

#include <QWidget>
#include <optional>

namespace forms {

class Form;

// The native window of a loaded form: paints the form's lines beneath its controls and hands
// the title bar's close to the form. It repaints at most once a display frame (DisplayFrame.h).
class FormWindow : public QWidget {
    Q_OBJECT

  public:
    explicit FormWindow(Form& form);

    Announcer& announcer() { return announcer_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void repaintNow();

    Form& form_;
    std::optional<DisplayClock::Time> lastRepaint_;
    DisplayTask deferredRepaint_;
    Announcer announcer_;
};

} // namespace forms
