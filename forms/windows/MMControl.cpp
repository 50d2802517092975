#include "MMControl.h"
#include "audio/ChimeFolders.h"
#include "audio/SoundThread.h"

#include <QCoreApplication>
#include <QFile>

namespace forms {

namespace {

// Two sequences' worth: enough for a test to see one chime follow another.
constexpr std::size_t assignmentsKept = 10;

} // namespace

MMControl::MMControl(Form& form, const ControlDesign& design) : Component(form), design_(design) {}

MMControl::~MMControl() = default;

// Nothing to make: the sound thread starts with the first command.
void MMControl::create(QWidget&) {}

// The open file goes with the window; a chime that sounds plays on.
void MMControl::destroy() {
    if (sounds_)
        sounds_->forget();
}

void MMControl::setFileName(const QString& name) {
    ensureLoaded();
    record("FileName", name);
    fileName_ = name;
}

void MMControl::setCommand(const QString& command) {
    ensureLoaded();
    record("Command", command);
    if (command.compare(u"Open", Qt::CaseInsensitive) == 0)
        open();
    else if (command.compare(u"Close", Qt::CaseInsensitive) == 0)
        close();
    else if (command.compare(u"Sound", Qt::CaseInsensitive) == 0)
        sounds().sound();
    else if (command.compare(u"Stop", Qt::CaseInsensitive) == 0)
        sounds().stop();
}

void MMControl::record(const char* property, const QString& value) {
    if (assignments_.size() == assignmentsKept)
        assignments_.pop_front();
    assignments_.push_back(QString::fromLatin1(property) + u'=' + value);
}

audio::SoundThread& MMControl::sounds() {
    if (!sounds_)
        sounds_ =
            std::make_unique<audio::SoundThread>(QCoreApplication::applicationName().toStdString());
    return *sounds_;
}

// The folders are taken now, the current folder as it is at the command; the name is looked up
// in them and the file read on the sound thread.
void MMControl::open() {
    close();
    sounds().open(QFile::encodeName(fileName_).toStdString(), audio::chimeFolders());
}

void MMControl::close() {
    sounds().stop();
    sounds().forget();
}

} // namespace forms
