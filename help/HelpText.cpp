/*
 * Holds the help window's text as a table of lines, already broken and indented for printing one
 * after another.
 */
#include "HelpText.h"

namespace help {

// The table is built at the first call and every caller shares it. Its length is part of the type,
// so a line added or removed means changing the 19 here, in the header and in the test that counts
// the lines. With too few entries it would still compile and end in blank lines.
const std::array<QString, 19>& helpText() {
    // One quote a line, as printed.
    // clang-format off
    static const std::array<QString, 19> lines{
        QString(),
        QStringLiteral("　【問　　題】"),
        QStringLiteral("　　　　　　　　２個のコインを同時に投げて、その表裏の出方を考えてみましょう。"),
        QStringLiteral("　　　　　　　　この２個のコインをそれぞれコイン１・コイン２とすると、その出方は順に、"),
        QStringLiteral("　　　　　　　表・表、表・裏、裏・表、裏・裏の４通りあります。 "),
        QStringLiteral("　　　　　　　　つまり、この４つの場合の起こる確率は、数学的には、それぞれ １／４ に"),
        QStringLiteral("　　　　　　　なります。"),
        QStringLiteral("　　　　　　　　しかし、実際には、２個のコインを同時に４回投げたら、２個とも表になるこ"),
        QStringLiteral("　　　　　　　とが１回だけ起こるとは限りませんね。"),
        QStringLiteral("　　　　　　　　また、他の３つの場合も同様ですね。"),
        QStringLiteral("　　　　　　　　では、数学的に求めた理論上の確率の １／４ との関係はどうなっている"),
        QStringLiteral("　　　　　　　のでしょうか。"),
        QString(),
        QStringLiteral("　【操作方法】"),
        QStringLiteral("　　　　　　　　［実験開始］ボタンをクリックすると、実験が開始されます。"),
        QStringLiteral("　　　　　　　　［実験停止］ボタンをクリックすると、実験が停止されます。"),
        QStringLiteral("　　　　　　　　［グラフ表示］ボタンをクリックすると、実験回数と表・表、表・裏、裏・表、"),
        QStringLiteral("　　　　　　　裏・裏、それぞれの出た割合との関係がグラフ表示されます。"),
        QStringLiteral("　　　　　　　　［初期化］ボタンをクリックすると、実験を最初からやり直せます。"),
    };
    // clang-format on
    return lines;
}

} // namespace help
