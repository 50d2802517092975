#pragma once

#include "Component.h"

#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <chrono>
#include <deque>

namespace forms {

// The media control: plays a short sound file by the commands the program sends it. The program
// only sets its two properties and never reads anything back; every assignment returns at once,
// nothing is ever shown and nothing ever fails. A file it cannot play, or a machine without
// sound, leaves it silent. It has no widget: it is never seen.
//
// Commands (case does not matter; any other is ignored):
//   Open   opens FileName, closing whatever was open;   Close  closes the open file
//   Sound  plays the open file from its start;          Stop   stops it sounding
class MMControl : public Component {
  public:
    MMControl(Form& form, const ControlDesign& design) : Component(form), design_(design) {}

    const ControlDesign* design() const override { return &design_; }

    void setFileName(const QString& name);
    void setCommand(const QString& command);

    // For tests: the latest assignments, oldest first, as "FileName=..." and "Command=...".
    const std::deque<QString>& assignments() const { return assignments_; }
    // For tests: the player of the open file, if a file is open.
    QSoundEffect* player() const { return player_.data(); }

  private:
    void create(QWidget& window) override;
    void destroy() override;
    void record(const char* property, const QString& value);
    void open();
    void close();
    void sound();
    void stop();

    const ControlDesign& design_;
    QString fileName_;
    QPointer<QSoundEffect> player_;
    std::chrono::milliseconds length_{};
    std::deque<QString> assignments_;
};

} // namespace forms
