#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace forms {

// What a window says to a screen reader of its own accord, such as that a run has stopped:
// a notification that has no place on the screen and shows nothing, read out by the reader
// each time it is given something new to say.
class Announcer : public QObject {
    Q_OBJECT

  public:
    explicit Announcer(QWidget* window);

    void announce(const QString& text);
    const QString& text() const { return text_; }

  private:
    QString text_;
};

} // namespace forms
