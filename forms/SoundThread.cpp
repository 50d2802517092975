#include "SoundThread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace forms {

namespace {

// Far longer than the largest chime file takes to decode.
constexpr std::chrono::seconds decodingLimit{3};

// A file that cannot be played says so once, not at every chime.
void reportOnce(const std::string& program, const std::string& path, const std::string& why) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard lock(mutex);
    if (reported.insert(path).second)
        std::fprintf(stderr, "%s: %s is not played: %s\n", program.c_str(), path.c_str(),
                     why.c_str());
}

} // namespace

SoundThread::SoundThread(std::string programName)
    : programName_(std::move(programName)), output_(makeSoundOutput(programName_)),
      thread_([this] { run(); }) {}

SoundThread::~SoundThread() {
    post({Kind::End, {}});
    thread_.join();
}

void SoundThread::open(std::string path) {
    post({Kind::Open, std::move(path)});
}

void SoundThread::forget() {
    post({Kind::Forget, {}});
}

void SoundThread::sound() {
    post({Kind::Sound, {}});
}

void SoundThread::stop() {
    post({Kind::Stop, {}});
}

void SoundThread::post(Command command) {
    {
        const std::lock_guard lock(inbox_->mutex);
        inbox_->commands.push_back(std::move(command));
    }
    inbox_->posted.notify_all();
}

void SoundThread::run() {
    for (;;) {
        Command command;
        {
            std::unique_lock lock(inbox_->mutex);
            inbox_->posted.wait(lock, [this] { return !inbox_->commands.empty(); });
            command = std::move(inbox_->commands.front());
            inbox_->commands.pop_front();
        }
        if (!carryOut(command))
            return;
    }
}

bool SoundThread::carryOut(const Command& command) {
    switch (command.kind) {
    case Kind::Open: {
        open_.reset();
        if (endless_.contains(command.path))
            break;
        std::optional<DecodedSound> decoded = decode(command.path);
        if (!decoded)
            endless_.insert(command.path);
        else if (decoded->sound)
            open_ = std::make_shared<const Sound>(std::move(*decoded->sound));
        else
            reportOnce(programName_, command.path, decoded->whyNot);
        break;
    }
    case Kind::Forget:
        open_.reset();
        break;
    case Kind::Sound:
        if (open_)
            output_->play(open_);
        break;
    case Kind::Stop:
        output_->stop();
        break;
    case Kind::End:
        return false;
    }
    return true;
}

// libsndfile loops for ever on some malformed files (a LIST chunk whose part claims a size of
// -8, for one), so each file is decoded on a thread of its own. One that has not finished in
// time is left to run until the process ends; the chimes go on without it, and ending the
// sound thread does not wait for it.
std::optional<DecodedSound> SoundThread::decode(const std::string& path) {
    auto result = std::make_shared<std::optional<DecodedSound>>();
    std::thread([inbox = inbox_, result, path] {
        DecodedSound decoded = readSoundFile(path);
        {
            const std::lock_guard lock(inbox->mutex);
            *result = std::move(decoded);
        }
        inbox->posted.notify_all();
    }).detach();
    std::unique_lock lock(inbox_->mutex);
    const bool decoded = inbox_->posted.wait_for(lock, decodingLimit, [&] {
        return result->has_value() ||
               std::any_of(inbox_->commands.begin(), inbox_->commands.end(),
                           [](const Command& c) { return c.kind == Kind::End; });
    });
    if (!result->has_value()) {
        if (!decoded)
            reportOnce(programName_, path, "decoding it did not end");
        return std::nullopt;
    }
    return std::move(*result);
}

} // namespace forms
