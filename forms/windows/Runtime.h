#pragma once

#include "forms/language/RuntimeError.h"

#include <QString>
#include <functional>

class QApplication;

// The runtime's one way into the program's handlers, and the ways out of the program.
namespace forms {

namespace detail {
// Unwinds a handler that the program's end overtook while it processed pending events.
struct EndUnwind {};
bool enterHandler();
void leaveHandler();
void fail(const RuntimeError& error);
} // namespace detail

// Runs a handler for the event loop. A run-time error is reported in a modal box and ends the
// program with a non-zero status; once the program has ended no handler runs any more. When
// the outermost handler returns with no window loaded, the program ends.
template <class Handler> void dispatch(Handler&& handler) {
    if (!detail::enterHandler())
        return;
    try {
        handler();
    } catch (const RuntimeError& error) {
        detail::fail(error);
    } catch (const detail::EndUnwind&) {
    }
    detail::leaveHandler();
}

// Ends the program at once: every window goes, no further handler runs.
void End(int status = 0);
bool hasEnded();
int exitStatus();

// Processes the pending events, then returns; if the program ended meanwhile, the calling
// handler goes no further.
void DoEvents();

// Settings that must be made before the application object exists: Qt's own event loop, since
// the timers wake the program over a hundred times a second and Qt's loop does that with less work
// than GLib's (nothing in the program needs GLib's); and memory blocks as large as a window's
// picture always mapped on their own, so that each one goes back to the system when its window
// is unloaded instead of staying in the program's heap as the windows come and go. On a Wayland
// desktop, Xwayland where it is offered.
void prepareProcess();

// What the runtime needs of the application object once it exists: the program ends when the
// runtime says so, since a handler may unload the last window before it shows the next one; every
// window in the system colours, message boxes too; the message box's Yes and No in the words of
// the user's desktop.
void prepareRuntime(QApplication& application);

// Runs the event loop until the program ends; returns its exit status.
int runEventLoop();

// Ends the process with the status, once main()'s own objects are gone. Where the media
// control's sound thread was left held up (on a file system that does not answer), the process
// ends without destroying its static objects, which that thread may still use: the C streams
// are flushed, and nothing else is left to do.
[[noreturn]] void endProcess(int status);

// The program's name as its user reads it: the title of the box that reports a run-time error.
// The program sets it once at its start.
void setProgramTitle(const QString& title);

// How a run-time error reaches the user; tests put their own in place (nullptr restores the box).
using ErrorReporter = std::function<void(const RuntimeError&)>;
void setErrorReporter(ErrorReporter reporter);

// Starts the runtime afresh, as a new process would be, for tests that run many programs.
void restartForTests();

} // namespace forms
