#include "MMControl.h"
#include "Form.h"
#include "SoundFile.h"
#include "SoundFilePath.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace forms {

namespace {

// Two sequences' worth: enough for a test to see one chime follow another.
constexpr std::size_t assignmentsKept = 10;
// How long a chime may take to start on a slow sound system before it is given up.
constexpr std::chrono::milliseconds startSlack{2000};

// A chime that is still sounding when its window goes plays to its end, then goes itself.
void letFinish(QSoundEffect* player, std::chrono::milliseconds length) {
    player->setParent(QCoreApplication::instance());
    QObject::connect(player, &QSoundEffect::playingChanged, player, [player] {
        if (!player->isPlaying())
            player->deleteLater();
    });
    // Without a sound device the chime never reports its end.
    QTimer::singleShot(length + startSlack, player, &QObject::deleteLater);
}

} // namespace

// Nothing to make yet: a player exists only while a file is open.
void MMControl::create(QWidget&) {}

void MMControl::destroy() {
    if (player_ && player_->isPlaying())
        letFinish(player_, length_);
    else
        delete player_.data();
    player_ = nullptr;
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
        sound();
    else if (command.compare(u"Stop", Qt::CaseInsensitive) == 0)
        stop();
}

void MMControl::record(const char* property, const QString& value) {
    if (assignments_.size() == assignmentsKept)
        assignments_.pop_front();
    assignments_.push_back(QString::fromLatin1(property) + u'=' + value);
}

// The file is only looked at here; the player reads it on a thread of its own, so the command
// returns before the sound is loaded.
void MMControl::open() {
    close();
    const QString path = soundFilePath(fileName_);
    const auto info = inspectSoundFile(path);
    if (!info)
        return;
    player_ = new QSoundEffect(form().window());
    player_->setSource(QUrl::fromLocalFile(path));
    length_ = info->length();
}

void MMControl::close() {
    delete player_.data();
    player_ = nullptr;
}

void MMControl::sound() {
    if (!player_)
        return;
    player_->stop();
    player_->play();
}

void MMControl::stop() {
    if (player_)
        player_->stop();
}

} // namespace forms
