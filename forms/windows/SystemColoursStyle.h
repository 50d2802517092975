#pragma once

#include <QProxyStyle>

namespace forms {

// The platform's style, drawing from a palette that already holds the program's system
// colours: the palette every window and control starts from. The buttons of every window then
// share this one palette however often their window is loaded, and the style finds the button
// faces it cached for them again. Colours set as the application's palette instead would give
// each new button a palette of its own: the style would cache its face afresh under a name
// never asked for again, and its cache keeps every such name for good.
class SystemColoursStyle : public QProxyStyle {
  public:
    // Makes it the application's style; once is enough, before the first window is created.
    static void install();

    using QProxyStyle::polish;
    void polish(QPalette& palette) override;

  private:
    explicit SystemColoursStyle(const QString& platformStyle);
};

} // namespace forms
