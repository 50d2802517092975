#pragma once

#include <QString>
#include <chrono>
#include <memory>

class LaterStarts;

// One set of windows per user and desktop: a second start on the same display asks the first,
// through a local socket in the user's runtime folder, to bring its windows to the front, and
// then has nothing more to do. Where no first start answers (none runs, it crashed, it belongs to
// another user, whose runtime folder is another), this start becomes the first. Platforms with
// no display of their own (offscreen) start every time, and so does a start whose socket name
// is too long for a socket's address, which then listens for nobody.
class FirstInstance {
  public:
    // Needs the application object: the platform decides which display the windows share.
    FirstInstance();
    ~FirstInstance();
    FirstInstance(const FirstInstance&) = delete;
    FirstInstance& operator=(const FirstInstance&) = delete;

    // True when a first start answered and has raised its windows.
    bool raisedTheFirst() const { return raised_; }

  private:
    // What became of one request: the first raised its windows, hung up on it without an answer
    // (before it had heard it, or at the deadline), or there is no first start to answer.
    enum class Answer { Raised, HungUp, None };
    // The channel this start and the first share; false where there is none (the platform has no
    // desktop of its own, the name does not fit).
    bool findChannel();
    bool askTheFirst();
    // The platform's own part of asking; the rest is the same on both.
    Answer askOnce(std::chrono::steady_clock::time_point deadline);
    void answerLaterStarts();

    // The socket's path, or on Windows the pipe's name.
    QString channel_;
    bool raised_ = false;
    std::unique_ptr<LaterStarts> laterStarts_;
};
