#pragma once

#include <QRect>
#include <QWidget>

namespace forms {

class PacedWidget;

// A window that paces its controls' repaints to its frames (FormWindow.h).
class FramePacer {
  public:
    // The control has changed: the next frame repaints it if it must.
    virtual void updateAtFrame(PacedWidget& widget) = 0;

  protected:
    ~FramePacer() = default;
};

// A control that the program changes faster than the screen shows it: its changes reach the
// screen with its window's frames (FormWindow.h). However often it changes between two frames it
// repaints at most once, and not at all when it ends the frame as the last frame showed it: the
// cells' captions change a hundred times a second, and a share often changes and changes back.
// Outside a form's window it repaints at each change.
class PacedWidget : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

    // The frame's part: repaints what has changed since the last frame.
    void updateForFrame();

  protected:
    // After each change of what the widget shows.
    void changed();

  private:
    // The area to repaint now that the screen is to show the widget as it stands; empty when
    // the screen shows it so already.
    virtual QRect takeChangedArea() = 0;

    bool awaitingFrame_ = false;
};

} // namespace forms
