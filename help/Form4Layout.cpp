#include "Form4Layout.h"
#include "ui/Fonts.h"

namespace help {

namespace {

using forms::Colour;

// The text canvas: white, in the help text's face, with the default text colour and border.
const forms::TextStyle canvas{
    {ui::msPGothic, 11.25, 400}, {}, Colour::fromRgb(255, 255, 255), forms::Border::Sunken3D};

} // namespace

const Form4Layout& form4Layout() {
    static const Form4Layout layout{
        // No icon of its own, and the platform's font and colours.
        {QStringLiteral(" ポルテミカ＿ヘルプ（設問と操作方法）"), {3480, 2235, 8550, 6270}},
        // Measured in twips; what is printed stays when the window is covered and uncovered.
        {QStringLiteral("Picture1"),
         forms::ControlKind::PictureBox,
         {},
         {120, 480, 8295, 5655},
         &canvas,
         {},
         1},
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
