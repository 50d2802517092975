/*
 * Turns the refresh rate of a widget's screen into a frame length, and half of that into the
 * slack.
 */
#include "DisplayFrame.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace forms {

namespace {

int nextPrime(int number) {
    const auto isPrime = [](int n) {
        for (int divisor = 2; divisor * divisor <= n; ++divisor)
            if (n % divisor == 0)
                return false;
        return n > 1;
    };
    while (!isPrime(number))
        ++number;
    return number;
}

} // namespace

int displayFrameMs(const QWidget& widget) {
    constexpr qreal mostFramesPerSecond = 25;
    const QScreen* screen = widget.screen();
    const qreal rate = screen ? screen->refreshRate() : mostFramesPerSecond;
    // A 60 Hz screen is held to 25 frames, so 40 ms and the prime 41; at 10 Hz, 100 ms becomes
    // 101.
    return nextPrime(qRound(1000.0 / std::clamp<qreal>(rate, 1, mostFramesPerSecond)));
}

int displaySlackMs(const QWidget& widget) {
    return displayFrameMs(widget) / 2;
}

} // namespace forms
