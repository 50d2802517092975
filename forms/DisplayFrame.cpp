#include "DisplayFrame.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace forms {

int displayFrameMs(const QWidget& widget) {
    constexpr qreal mostFramesPerSecond = 30;
    const QScreen* screen = widget.screen();
    const qreal rate = screen ? screen->refreshRate() : mostFramesPerSecond;
    return qRound(1000.0 / std::clamp<qreal>(rate, 1, mostFramesPerSecond));
}

int displaySlackMs(const QWidget& widget) {
    return displayFrameMs(widget) / 2;
}

} // namespace forms
