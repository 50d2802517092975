// The floor that floor_bench measures a run of the experiment against: a bare Qt program that
// does what the main window does during a run in the plainest way Qt offers. Qt's own labels and
// buttons with the main window's places, fonts and colours, and one picture label a coin; a 10 ms
// timer that tosses the two coins and works out the counts, the total and the shares as a trial
// does; the labels and coins set 25 times a second, which Qt then paints. No form runtime, no
// frame pacing, no flicker timer, no screen-reader notices.
//
// floor_program SECONDS: prints when its window was first painted, then runs for the seconds
// and prints "run TRIALS CPU-SECONDS".
#include "BenchSupport.h"
#include "forms/language/Language.h"
#include "forms/windows/TextStyling.h"
#include "ui/CoinPictures.h"
#include "ui/Fonts.h"
#include "ui/Form1Layout.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstdio>
#include <map>

namespace {

constexpr int tickMs = 10;
constexpr int ticksAPaint = 4; // 25 paints a second
constexpr int outcomes = 4;
constexpr int historyLength = 1002;

QLabel* makeLabel(QWidget& window, const forms::ControlDesign& row) {
    auto* label = new QLabel(row.caption, &window);
    label->setGeometry(row.geometry.toPixels());
    forms::applyTextStyle(*label, row);
    label->setAlignment(row.style->alignment);
    label->setAutoFillBackground(true);
    // Qt's nearest frames: the classic two-pixel sunken panel and a one-pixel line.
    if (row.style->border == forms::Border::Sunken3D)
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    else if (row.style->border == forms::Border::FlatSingle)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

void makeButton(QWidget& window, const forms::ControlDesign& row) {
    auto* button = new QPushButton(row.caption, &window);
    button->setGeometry(row.geometry.toPixels());
    forms::applyTextStyle(*button, row);
    button->setVisible(row.visible);
}

// The two coins' faces, stretched to the coin box once.
struct Faces {
    QPixmap heads, tails;
};

class FloorWindow : public QWidget {
  public:
    FloorWindow() {
        const forms::LayoutTable& layout = ui::form1Layout();
        setWindowTitle(layout.design.caption);
        setFixedSize(layout.design.clientArea.toPixels().size());
        for (const forms::ControlDesign& row : layout.rows) {
            if (row.kind == forms::ControlKind::Label)
                labels_[row.name] = makeLabel(*this, row);
            else if (row.kind == forms::ControlKind::CommandButton)
                makeButton(*this, row);
        }
        const QRect coinBox = layout.row(u"coin1(0)").geometry.toPixels();
        faces_ = {QPixmap::fromImage(ui::headsPicture().scaled(coinBox.size())),
                  QPixmap::fromImage(ui::tailsPicture().scaled(coinBox.size()))};
        for (const auto* name : {u"coin1(0)", u"coin2(0)"}) {
            auto* coin = new QLabel(this);
            coin->setGeometry(layout.row(name).geometry.toPixels());
            coins_.push_back(coin);
        }
        showCoins(true);
        connect(&pacing_, &QTimer::timeout, this, &FloorWindow::tick);
        pacing_.setTimerType(Qt::PreciseTimer);
    }

    void start() { pacing_.start(tickMs); }
    void stop() { pacing_.stop(); }
    int trials() const { return total_; }

  private:
    void showCoins(bool coin1Heads) {
        coins_[0]->setPixmap(coin1Heads ? faces_.heads : faces_.tails);
        coins_[1]->setPixmap(coin1Heads ? faces_.tails : faces_.heads);
    }

    // A trial's arithmetic: each coin from a fresh seeding on the clock, the outcome counted, its
    // texts made, each outcome's share recorded in whole percent.
    void tick() {
        forms::lang::Randomize(forms::lang::Timer());
        const bool heads1 = forms::lang::Rnd() < 0.5f;
        forms::lang::Randomize(forms::lang::Timer());
        const bool heads2 = forms::lang::Rnd() < 0.5f;
        ++tallies_[(heads1 ? 0 : 2) + (heads2 ? 0 : 1)];
        ++total_;
        for (int i = 0; i < outcomes; ++i) {
            const float share = static_cast<float>(tallies_[i]) / static_cast<float>(total_);
            counts_[i] = QString::number(tallies_[i]);
            shares_[i] = QString::number(share, 'f', 3);
            history_[i][tallies_[i] % historyLength] = qRound(share * 100.0);
        }
        if (total_ % ticksAPaint == 0)
            showLastTrial();
    }

    // What the screen shows: the texts as the last trial left them, the coins swapped.
    void showLastTrial() {
        static const std::array<QString, outcomes> countCells{
            QStringLiteral("dosuu1"), QStringLiteral("dosuu2"), QStringLiteral("dosuu3"),
            QStringLiteral("dosuu4")};
        static const std::array<QString, outcomes> shareCells{
            QStringLiteral("kaku1"), QStringLiteral("kaku2"), QStringLiteral("kaku3"),
            QStringLiteral("kaku4")};
        for (int i = 0; i < outcomes; ++i) {
            labels_[countCells[i]]->setText(counts_[i]);
            labels_[shareCells[i]]->setText(shares_[i]);
        }
        labels_[QStringLiteral("Label17")]->setText(QString::number(total_));
        flicker_ = !flicker_;
        showCoins(flicker_);
    }

    std::map<QString, QLabel*> labels_;
    std::vector<QLabel*> coins_;
    Faces faces_;
    QTimer pacing_;
    std::array<int, outcomes> tallies_{};
    int total_ = 0;
    std::array<QString, outcomes> counts_, shares_;
    std::array<std::array<int, historyLength>, outcomes> history_{};
    bool flicker_ = true;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    ui::registerFontSubstitutes();
    FloorWindow window;
    // The run from the end of the first paint, as floor_bench runs the program's.
    double cpuBefore = 0;
    bench::reportFirstPaint(window, [&] {
        cpuBefore = bench::processCpuSeconds();
        window.start();
        QTimer::singleShot(static_cast<int>(seconds * 1000), &window, [&] {
            window.stop();
            bench::printRunCost(window.trials(), bench::processCpuSeconds() - cpuBefore);
            QApplication::quit();
        });
    });
    window.show();
    return QApplication::exec();
}
