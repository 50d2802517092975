// What the main window tells a screen reader of its own accord: that a run has started, that it
// has stopped and why, with the results as the table then shows them, and that initialize has
// cleared the counts. Nothing for each trial: a hundred a second is more than anyone can follow.
// Where a stop or initialize leaves the start button off, the learner is told how it comes back:
// a button that has gone from the Tab ring is all a screen reader would tell of it.
#include "Form1.h"
#include "Module1.h"

#include <QStringList>
#include <array>

using namespace Module1;

namespace {

// One outcome's column of the table: its faces, coin 1's then coin 2's, its count and its share.
struct Column {
    const forms::Label& face1;
    const forms::Label& face2;
    const forms::Label& count;
    const forms::Label& share;

    QString outcome() const { return face1.caption() + QStringLiteral("・") + face2.caption(); }
};

std::array<Column, 4> columns(const Form1& form) {
    return {{{form.Label5, form.Label6, form.dosuu1, form.kaku1},
             {form.Label7, form.Label9, form.dosuu2, form.kaku2},
             {form.Label10, form.Label8, form.dosuu3, form.kaku3},
             {form.Label11, form.Label12, form.dosuu4, form.kaku4}}};
}

// The results as the learner can read them on the screen next: the total, then each outcome
// with its count and share in the table's order. After a stop at the limit the displays still
// show the trial before it, and so does this.
QString resultsShown(const Form1& form) {
    QString text;
    if (!form.Label17.caption().isEmpty())
        text = QStringLiteral("実験回数 %1。").arg(form.Label17.caption());
    if (form.dosuu1.caption().isEmpty())
        return text + QStringLiteral("度数と確率は空欄です");
    QStringList outcomes;
    for (const Column& column : columns(form))
        outcomes.append(QStringLiteral("%1は%2回で確率%3")
                            .arg(column.outcome(), column.count.caption(), column.share.caption()));
    return text + outcomes.join(QStringLiteral("、"));
}

// The start button comes back only with the main window loaded anew, after the help window.
QString startComesBack() {
    return QStringLiteral("実験開始ボタンは、今は押せません。HELPボタンでヘルプを開き、閉じるボタン"
                          "で閉じると、また押せるようになります");
}

} // namespace

void Form1::announceRunState() {
    if (Timer2.isEnabled()) {
        announce(QStringLiteral("実験を開始しました"));
        return;
    }
    const std::array<forms::Integer, 4> tallies = {kaisuu1, kaisuu2, kaisuu3, kaisuu4};
    for (std::size_t i = 0; i < tallies.size(); ++i)
        if (tallies[i] > limit) {
            // The trial that stopped the run leaves the start button off once this returns.
            announce(QStringLiteral("%1が%2回を超えたので、実験を終わりました。画面には、超える"
                                    "前までの結果が出ています。%3。%4")
                         .arg(columns(*this)[i].outcome())
                         .arg(limit.value())
                         .arg(resultsShown(*this), startComesBack()));
            return;
        }
    announce(QStringLiteral("実験を停止しました。") + resultsShown(*this));
}

void Form1::announceInitialized() {
    QString text = QStringLiteral("初期化しました。度数と確率を消しました");
    if (!Command1.isEnabled())
        text += QStringLiteral("。") + startComesBack();
    announce(text);
}
