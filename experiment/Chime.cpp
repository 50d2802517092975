/*
 * Switches the caller's media control to another sound by a fixed sequence of commands.
 */
#include "Chime.h"
#include "forms/windows/MMControl.h"

void playChime(forms::MMControl& control, const QString& file) {
    control.setCommand(QStringLiteral("Stop"));
    control.setCommand(QStringLiteral("Close"));
    // Must precede Open, which is given no file of its own.
    control.setFileName(file);
    control.setCommand(QStringLiteral("Open"));
    control.setCommand(QStringLiteral("Sound"));
}
