#pragma once

#include "forms/screenreader/Announcer.h"
#include "forms/screenreader/CellTable.h"
#include "forms/timing/DisplayTask.h"
#include "forms/timing/PacedWidget.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace forms {

class Form;

// The native window of a loaded form: paints the form's lines beneath its controls and hands
// the title bar's close to the form. It paints at most one frame a display frame
// (DisplayFrame.h). A frame first ticks the form's animating timers whose tick has fallen due,
// then repaints the paced controls that changed meanwhile, then paints: what the frame shows is
// what the handlers' timing says the screen shows then.
class FormWindow : public QWidget, public FramePacer {
    Q_OBJECT

  public:
    explicit FormWindow(Form& form);

    // Another frame once a display frame has passed since the last one: an animating timer
    // asks for it while it is enabled, whether or not anything else has changed.
    void requestFrame();
    // The control has changed: the next frame repaints it if it must.
    void updateAtFrame(PacedWidget& widget) override;
    // The frame that has fallen due, before a handler changes what it would show.
    void paintFrameIfDue() { nextFrame_.runIfDue(); }
    Announcer& announcer() { return announcer_; }
    CellTable& cellTable() { return cellTable_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    qint64 msToNextFrame() const;
    DisplayClock::Time frameMoment() const;
    void paintFrame();

    Form& form_;
    std::optional<DisplayClock::Time> lastFrame_;
    DisplayTask nextFrame_;
    std::vector<QPointer<PacedWidget>> changed_;
    Announcer announcer_;
    CellTable cellTable_;
};

} // namespace forms
