#pragma once

#include "forms/design/Design.h"
#include "forms/timing/PacedWidget.h"

namespace forms {

// A label's native widget: its background, its caption as one line of plain text inside its
// border, and the border drawn as the classic desktop draws it. It draws the text as Qt's own
// label does, without the label's upkeep for layouts and rich text: the display cells change
// their captions a hundred times a second. A caption reaches the screen with the window's next
// frame, and only if it differs from the one that frame's screen shows (PacedWidget.h). Screen
// readers read it as static text, or as a cell or a row's heading in its window's table of
// cells, its caption after its spoken heading if any.
class LabelWidget : public PacedWidget {
    Q_OBJECT

  public:
    explicit LabelWidget(QWidget* parent);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    Border border() const { return border_; }
    void setBorder(Border border);
    // Said by a screen reader before the caption; nothing shows of it.
    const QString& spokenHeading() const { return spokenHeading_; }
    void setSpokenHeading(const QString& heading) { spokenHeading_ = heading; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect takeChangedArea() override;

    QString text_;
    QString shownText_; // the caption as the last frame showed it
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    Border border_ = Border::None;
    QString spokenHeading_;
};

} // namespace forms
