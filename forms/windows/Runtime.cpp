#include "Runtime.h"
#include "Form.h"
#include "Heap.h"
#include "PlatformTranslations.h"
#include "SystemColoursStyle.h"
#include "audio/SoundThread.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {

struct State {
    int depth = 0;
    bool ended = false;
    bool reporting = false;
    int status = 0;
    ErrorReporter reporter;
};

State& state() {
    static State instance;
    return instance;
}

QString& programTitle() {
    static QString title;
    return title;
}

void showReportBox(const RuntimeError& error) {
    QMessageBox box(QMessageBox::Critical, programTitle(), error.report(), QMessageBox::Ok);
    box.exec();
}

} // namespace

namespace detail {

bool enterHandler() {
    if (state().ended || state().reporting)
        return false;
    ++state().depth;
    return true;
}

void leaveHandler() {
    if (--state().depth == 0 && !state().ended && !Form::anyLoaded())
        End(0);
}

void fail(const RuntimeError& error) {
    // Refuse every handler first: the report box runs an event loop of its own.
    state().reporting = true;
    (state().reporter ? state().reporter : showReportBox)(error);
    state().reporting = false;
    End(1);
}

} // namespace detail

void End(int status) {
    if (state().ended)
        return;
    state().ended = true;
    state().status = status;
    Form::unloadAllAtEnd();
    QCoreApplication::exit(status);
}

bool hasEnded() {
    return state().ended;
}

int exitStatus() {
    return state().status;
}

void DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (state().ended)
        throw detail::EndUnwind{};
}

void prepareProcess() {
    // Someone who asks for a loop of their own keeps it.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    holdHeapSettings();
    // On a Wayland desktop that offers Xwayland, the windows go through it: a Wayland client
    // cannot place its own windows, and the graph window opens beside the main window. Natively
    // on Wayland where there is no X display; a platform asked for by name is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM",
                qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb;wayland");
}

void prepareRuntime(QApplication& application) {
    application.setQuitOnLastWindowClosed(false);
    SystemColoursStyle::install();
    installPlatformTranslations(QLocale::system());
}

int runEventLoop() {
    if (state().ended)
        return state().status;
    const int status = QCoreApplication::exec();
    return state().ended ? state().status : status;
}

void endProcess(int status) {
    if (audio::SoundThread::leftBehind()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    // NOLINTNEXTLINE(concurrency-mt-unsafe): no thread of the process is left to race it
    std::exit(status);
}

void setProgramTitle(const QString& title) {
    programTitle() = title;
}

void setErrorReporter(ErrorReporter reporter) {
    state().reporter = std::move(reporter);
}

void restartForTests() {
    Form::unloadAllAtEnd();
    // Ending told every event loop to stop for good; only a full run of the application's loop
    // lets modal boxes run theirs again.
    if (state().ended) {
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    const ErrorReporter reporter = state().reporter;
    state() = State{};
    state().reporter = reporter;
}

} // namespace forms
