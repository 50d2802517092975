#include "LaterStartsWindows.h"

#include <QWinEventNotifier>
#include <windows.h>

using local_socket::Handle;

// An overlapped call on a pipe instance, and the event that says it has completed.
struct LaterStarts::Waiting {
    Handle instance;
    Handle event{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED overlapped{};

    Waiting() { overlapped.hEvent = event.get(); }
    ~Waiting() {
        // The call may not outlive what it writes to.
        if (instance && CancelIoEx(instance.get(), &overlapped)) {
            DWORD ignored = 0;
            GetOverlappedResult(instance.get(), &overlapped, &ignored, TRUE);
        }
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

// A later start's connection on its instance of the pipe. The instance closes as it is hung up
// on, and the caller sees the pipe closed at once.
class LaterStarts::Caller : public LaterCaller {
  public:
    Caller(Handle instance, LaterStarts& starts)
        : LaterCaller(starts.callers_, &starts), call_(std::make_unique<Waiting>()) {
        call_->instance = std::move(instance);
        notifier_ = new QWinEventNotifier(call_->event.get(), this);
        connect(notifier_, &QWinEventNotifier::activated, this, [this] { heard(); });
        readMore();
    }
    // The notifier lets go of the event before the event closes.
    ~Caller() override { delete notifier_; }

  private:
    void readMore() {
        const auto wanted = static_cast<DWORD>(raiseRequest.size() - received_.size());
        if (!ReadFile(call_->instance.get(), buffer_, wanted, nullptr, &call_->overlapped) &&
            GetLastError() != ERROR_IO_PENDING)
            hangUp();
    }

    void heard() {
        if (!isHeard())
            return;
        DWORD count = 0;
        const bool read =
            GetOverlappedResult(call_->instance.get(), &call_->overlapped, &count, FALSE) &&
            count > 0;
        if (read)
            received_.append(buffer_, count);
        if (takeIn(!read))
            readMore();
    }

    // They stay for the caller to read once the instance has closed.
    void answer() override {
        local_socket::sendAll(call_->instance, raisedAnswer, std::chrono::steady_clock::now());
    }
    void close() override {
        notifier_->setEnabled(false);
        call_.reset();
    }

    std::unique_ptr<Waiting> call_;
    QWinEventNotifier* notifier_;
    char buffer_[16];
};

LaterStarts::LaterStarts(std::wstring name, std::function<void()> raise)
    : name_(std::move(name)), callers_(std::move(raise)) {}

// The notifier lets go of the event before the event closes.
LaterStarts::~LaterStarts() {
    delete notifier_;
}

std::unique_ptr<LaterStarts> LaterStarts::listen(std::wstring name, std::function<void()> raise) {
    Handle first = local_socket::pipeInstance(name, true);
    if (!first)
        return nullptr;
    std::unique_ptr<LaterStarts> laterStarts(new LaterStarts(std::move(name), std::move(raise)));
    if (!laterStarts->await(std::move(first)))
        return nullptr;
    return laterStarts;
}

bool LaterStarts::await(Handle instance) {
    waiting_ = std::make_unique<Waiting>();
    waiting_->instance = std::move(instance);
    if (!waiting_->event)
        return false;
    if (ConnectNamedPipe(waiting_->instance.get(), &waiting_->overlapped))
        SetEvent(waiting_->event.get());
    else if (GetLastError() == ERROR_PIPE_CONNECTED)
        SetEvent(waiting_->event.get()); // the caller came before the wait began
    else if (GetLastError() != ERROR_IO_PENDING)
        return false;
    notifier_ = new QWinEventNotifier(waiting_->event.get(), this);
    connect(notifier_, &QWinEventNotifier::activated, this, [this] { callerCame(); });
    return true;
}

// The caller gets the instance; the next caller a new one.
void LaterStarts::callerCame() {
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
    Handle connected = std::move(waiting_->instance);
    waiting_.reset();
    auto* caller = new Caller(std::move(connected), *this);
    if (caller->isHeard())
        callers_.add(caller);
    await(local_socket::pipeInstance(name_, false));
}
