#pragma once

#include "experiment/Form1.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

// What the main window's coins and total show on the screen, read back from the pixels the
// platform holds for the window (the offscreen platform's copy of it, or the X server's). Each
// coin is told by its pixels: the heads or tails picture as the window paints it, or neither.
class PaintedCoins {
  public:
    enum class Face { Heads, Tails, Neither };
    struct Sample {
        Face coin1 = Face::Neither;
        Face coin2 = Face::Neither;
        QImage total; // the total's cell as painted: it changes with every frame during a run

        bool facesOpposite() const;
        bool sameFaces(const Sample& other) const {
            return coin1 == other.coin1 && coin2 == other.coin2;
        }
        bool sameFrame(const Sample& other) const {
            return sameFaces(other) && total == other.total;
        }
    };

    // The window must be resting: coin 1 on heads and coin 2 on tails.
    explicit PaintedCoins(Form1& form);

    Sample sample() const;

    // Runs the event loop for up to limitMs and reads the screen each time the program goes to
    // sleep, which is what the learner sees until it wakes again. Returns each frame once, in
    // the order painted: a sample that differs from the one before. Stops early once `enough`
    // holds of the frames seen.
    std::vector<Sample> watchFrames(int limitMs,
                                    const std::function<bool(const std::vector<Sample>&)>& enough);

  private:
    QImage grabScreen(const QRect& area) const;

    Form1& form_;
    QRect coin1_, coin2_, total_;
    QImage heads_, tails_;
};
