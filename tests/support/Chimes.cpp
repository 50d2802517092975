/*
 * Directs the audio code to the decoder and sound server module named by build macros, and gives
 * tests the built chime files as paths, samples or copies, with the command lists to compare
 * against the media control's record.
 */
#include "Chimes.h"
#include "audio/DecoderProcess.h"
#include "audio/SoundOutputFactory.h"

#include <QFile>
#include <QtEndian>

void useBuiltSoundHelpers() {
    audio::setDecoderProgram(DECODER_PROGRAM);
    audio::setSoundServerModule(SOUND_SERVER_MODULE);
}

QString builtChimePath(const QString& name) {
    return QStringLiteral(CHIME_FOLDER "/") + name;
}

// An unopenable file gives an empty vector, the same result as a file with no samples.
std::vector<float> builtChimeSamples(const QString& name) {
    QFile file(builtChimePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The size of a plain PCM WAV header; chunks are not parsed, so samples must start right here.
    constexpr qsizetype headerBytes = 44;
    std::vector<float> samples;
    // An odd last byte is dropped. Dividing by 32768 maps -32768 to -1 and 32767 to just under 1.
    for (qsizetype at = headerBytes; at + 1 < bytes.size(); at += 2)
        samples.push_back(qFromLittleEndian<qint16>(bytes.constData() + at) / 32768.0f);
    return samples;
}

bool copyBuiltChime(const QString& name, const QString& as) {
    // QFile::copy does not overwrite, so an existing target gives false.
    return QFile::copy(builtChimePath(name), as);
}

bool copyBuiltChimes() {
    return copyBuiltChime(QStringLiteral("pinpon.wav"), QStringLiteral("pinpon.wav")) &&
           copyBuiltChime(QStringLiteral("endpinpon.wav"), QStringLiteral("endpinpon.wav"));
}

QStringList chimeSequence(const QString& file) {
    return {QStringLiteral("Command=Stop"), QStringLiteral("Command=Close"),
            QStringLiteral("FileName=") + file, QStringLiteral("Command=Open"),
            QStringLiteral("Command=Sound")};
}

QStringList assignmentsOf(const forms::MMControl& control) {
    return {control.assignments().begin(), control.assignments().end()};
}
