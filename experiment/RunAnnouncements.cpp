// What the main window tells a screen reader of its own accord: that a run has started, that it
// has stopped and why, and that initialize has cleared the counts. Nothing for each trial: a
// hundred a second is more than anyone can follow, and the counts can be read when asked.
#include "Form1.h"
#include "Module1.h"

#include <array>

using namespace Module1;

namespace {

// Every trial counted, the one that passed the limit included.
QString trialsCounted() {
    const int total = kaisuu1.value() + kaisuu2.value() + kaisuu3.value() + kaisuu4.value();
    return QStringLiteral("実験回数 %1").arg(total);
}

} // namespace

void Form1::announceRunState() {
    if (Timer2.isEnabled()) {
        announce(QStringLiteral("実験を開始しました"));
        return;
    }
    // Each outcome named as the table's columns name it: coin 1's face, then coin 2's.
    const std::array<std::pair<const forms::Label*, const forms::Label*>, 4> faces = {
        {{&Label5, &Label6}, {&Label7, &Label9}, {&Label10, &Label8}, {&Label11, &Label12}}};
    const std::array<forms::Integer, 4> tallies = {kaisuu1, kaisuu2, kaisuu3, kaisuu4};
    for (std::size_t i = 0; i < tallies.size(); ++i)
        if (tallies[i] > limit) {
            const QString outcome =
                faces[i].first->caption() + QStringLiteral("・") + faces[i].second->caption();
            announce(QStringLiteral("%1が%2回を超えたので、実験を終わりました。%3")
                         .arg(outcome)
                         .arg(limit.value())
                         .arg(trialsCounted()));
            return;
        }
    announce(QStringLiteral("実験を停止しました。") + trialsCounted());
}

void Form1::announceInitialized() {
    announce(QStringLiteral("初期化しました。度数と確率を消しました"));
}
