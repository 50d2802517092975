#include "Form4Layout.h"

namespace help {

const Form4Layout& form4Layout() {
    static const Form4Layout layout{
        // No icon of its own, and the platform's font and colours.
        {QStringLiteral(" ポルテミカ＿ヘルプ（設問と操作方法）"), {3480, 2235, 8550, 6270}},
        {QStringLiteral("Command1"),
         forms::ControlKind::CommandButton,
         QStringLiteral("閉じる"),
         {7560, 0, 855, 375},
         nullptr,
         {},
         0},
        // Drawn beneath the controls: the close button covers its right end.
        {QStringLiteral("Line1"), forms::ControlKind::Line, {}, {120, 360, 8280, 0}, nullptr, {}},
    };
    return layout;
}

} // namespace help
