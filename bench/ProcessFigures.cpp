#include "BenchSupport.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <sys/resource.h>

// The figures a process takes of itself, which the bare Qt floor program shares with the
// benchmarks: it links nothing of the program's.
namespace bench {

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

namespace {

class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Once the paint has ended.
            QTimer::singleShot(0, this, [this] {
                std::printf("painted %lld\n", static_cast<long long>(monotonicNanoseconds()));
                std::fflush(stdout);
                then_();
            });
        }
        return false;
    }

  private:
    std::function<void()> then_;
    bool seen_ = false;
};

} // namespace

void reportFirstPaint(QWidget& window, std::function<void()> then) {
    new FirstPaint(window, std::move(then));
}

void printRunCost(int trials, double cpuSeconds) {
    std::printf("run %d %.6f\n", trials, cpuSeconds);
    std::fflush(stdout);
}

} // namespace bench
