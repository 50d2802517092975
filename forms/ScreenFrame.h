#pragma once

class QWidget;

namespace forms {

// How long the screen that shows the widget keeps one frame, in milliseconds: nothing drawn
// more often than this can be seen.
int screenFrameMs(const QWidget& widget);

} // namespace forms
