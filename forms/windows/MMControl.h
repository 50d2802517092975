#pragma once

#include "Component.h"

#include <QString>
#include <deque>
#include <memory>

namespace audio {
class SoundThread;
}

namespace forms {

// The media control: plays a short sound file by the commands the program sends it. The program
// only sets its two properties and never reads anything back; every assignment returns at once,
// nothing is ever shown and nothing ever fails. A file it cannot play, or a machine without
// sound, leaves it silent. It has no widget: it is never seen.
//
// Commands (case does not matter; any other is ignored):
//   Open   opens FileName in place of the open file;   Close  forgets the open file
//   Sound  plays the open file from its start, in place of whatever sounds
//   Stop   silences whatever sounds
// A chime that sounds plays on through Open and Close.
//
// The commands are carried out on a sound thread of the control's own, which reads the file
// and talks to the sound server; an assignment only hands its command over. A chime that is
// still sounding when its window is unloaded plays to its end.
class MMControl : public Component {
  public:
    MMControl(Form& form, const ControlDesign& design);
    ~MMControl() override;

    const ControlDesign* design() const override { return &design_; }

    void setFileName(const QString& name);
    void setCommand(const QString& command);

    // For tests: the latest assignments, oldest first, as "FileName=..." and "Command=...".
    const std::deque<QString>& assignments() const { return assignments_; }

  private:
    void create(QWidget& window) override;
    void destroy() override;
    void record(const char* property, const QString& value);
    audio::SoundThread& sounds();
    void open();
    void close();

    const ControlDesign& design_;
    QString fileName_;
    std::deque<QString> assignments_;
    // Started by the first command.
    std::unique_ptr<audio::SoundThread> sounds_;
};

} // namespace forms
