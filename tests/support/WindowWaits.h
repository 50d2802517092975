#pragma once

#include <QTest>
#include <QWidget>

// A window's first exposure waits on the display server and, on X, the window manager: on a
// loaded machine seconds may pass before it comes, far beyond Qt's default of five. Only a window
// that never shows waits this long.
inline constexpr int windowShowsWithinMs = 30000;

inline bool waitUntilExposed(QWidget* window) {
    return QTest::qWaitForWindowExposed(window, windowShowsWithinMs);
}

inline bool waitUntilActive(QWidget* window) {
    return QTest::qWaitForWindowActive(window, windowShowsWithinMs);
}
