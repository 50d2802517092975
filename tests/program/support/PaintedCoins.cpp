/*
 * Recognizes the coins' faces by comparing screen pixels with reference pictures taken once, in
 * the constructor, while the window rests. A sample reads both coin boxes and the total's cell;
 * watchFrames takes samples while an event loop runs and keeps those that differ from their
 * predecessor.
 */
#include "PaintedCoins.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

QImage asPixels(const QImage& image) {
    // Images of different formats compare unequal, so references and screen grabs are brought to
    // one format.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

bool PaintedCoins::Sample::facesOpposite() const {
    return (coin1 == Face::Heads && coin2 == Face::Tails) ||
           (coin1 == Face::Tails && coin2 == Face::Heads);
}

PaintedCoins::PaintedCoins(Form1& form)
    : form_(form), coin1_(form.coin1[0].widget()->geometry()),
      coin2_(form.coin2[0].widget()->geometry()), total_(form.Label17.widget()->geometry()),
      // Both coins show the same two pictures in boxes of one size: at rest coin 1 paints its
      // heads picture and coin 2 its tails picture.
      heads_(asPixels(form.coin1[0].widget()->grab().toImage())),
      tails_(asPixels(form.coin2[1].widget()->grab().toImage())) {}

QImage PaintedCoins::grabScreen(const QRect& area) const {
    const QWidget& window = *form_.window();
    return asPixels(
        window.screen()
            ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
            .toImage());
}

PaintedCoins::Sample PaintedCoins::sample() const {
    const auto faceIn = [this](const QRect& box) {
        const QImage painted = grabScreen(box);
        // The match is exact: a box that differs in a single pixel counts as neither face.
        if (painted == heads_)
            return Face::Heads;
        if (painted == tails_)
            return Face::Tails;
        return Face::Neither;
    };
    return {faceIn(coin1_), faceIn(coin2_), grabScreen(total_)};
}

std::vector<PaintedCoins::Sample>
PaintedCoins::watchFrames(int limitMs,
                          const std::function<bool(const std::vector<Sample>&)>& enough) {
    std::vector<Sample> frames;
    QEventLoop loop;
    // The loop is the context object, so the connection, whose lambda refers to locals here, ends
    // with it on return.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, [&] {
                         Sample now = sample();
                         // Compared with the last frame alone, so a picture that comes back later
                         // is listed again.
                         if (frames.empty() || !now.sameFrame(frames.back()))
                             frames.push_back(std::move(now));
                         // Asked at every sleep, even when no frame was added.
                         if (enough(frames))
                             loop.quit();
                     });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return frames;
}
