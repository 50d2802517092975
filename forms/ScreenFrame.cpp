/*
 * Turns a screen's refresh rate into whole milliseconds per frame.
 */
#include "ScreenFrame.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace forms {

int screenFrameMs(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    const qreal rate = screen ? screen->refreshRate() : 60.0;
    // 60 Hz gives 16; the clamp keeps results from 4 to 33, even for a rate of 0.
    return static_cast<int>(1000.0 / std::clamp<qreal>(rate, 30.0, 240.0));
}

} // namespace forms
