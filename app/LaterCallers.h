#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>

// A later start says its request as soon as it has connected, and later starts come from a
// person's clicks: more callers than these at once are not later starts, and none needs longer.
inline constexpr std::size_t heardAtOnce = 8;
inline constexpr std::chrono::seconds hearingTime{2};

class LaterCallers;

// One later start's connection, on either platform's channel, until it has said its request,
// hung up or had its time (hearingTime). The platform's caller reads into received_ and closes
// its connection where it is told to.
class LaterCaller : public QObject {
  public:
    LaterCaller(const LaterCaller&) = delete;
    LaterCaller& operator=(const LaterCaller&) = delete;

    // False once it has been answered or hung up on.
    bool isHeard() const { return heard_; }
    // The connection closes now, and the caller goes.
    void hangUp();

  protected:
    LaterCaller(LaterCallers& callers, QObject* parent);

    // Takes in what has been received, where closed the caller's end having hung up: true while
    // more of the request may come; false once the caller has been answered, where it said the
    // request, and hung up on.
    bool takeIn(bool closed);
    void timerEvent(QTimerEvent* event) override;

    QByteArray received_;

  private:
    // Sends raisedAnswer without waiting: a few bytes always fit where nothing was sent before.
    virtual void answer() = 0;
    virtual void close() = 0;

    LaterCallers& callers_;
    bool heard_ = true;
};

// The callers the first start hears now, at most heardAtOnce, the longest heard first (hung up
// on for one more), and what their request does.
class LaterCallers {
  public:
    explicit LaterCallers(std::function<void()> raise) : raise_(std::move(raise)) {}

    // Hears one more, hanging up on the longest heard where that makes too many.
    void add(LaterCaller* caller);

  private:
    friend class LaterCaller;

    std::function<void()> raise_;
    std::list<LaterCaller*> heard_;
};
