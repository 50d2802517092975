#include "Form4Layout.h"
#include "Fonts.h"

namespace ui {

using forms::Border;
using forms::Colour;
using forms::ControlDesign;
using forms::ControlKind;

namespace {

// The help text's picture box: white, in the text's face, with the default text colour and border.
const forms::TextStyle page{
    {msPGothic, 11.25, 400}, {}, Colour::fromRgb(255, 255, 255), Border::Sunken3D};

std::vector<ControlDesign> makeLayout() {
    return {
        // Measured in twips; what is printed stays when the window is covered and uncovered.
        {.name = QStringLiteral("Picture1"),
         .kind = ControlKind::PictureBox,
         .geometry = {120, 480, 8295, 5655},
         .style = &page,
         .tabIndex = 1,
         .accessibleName = QStringLiteral("設問と操作方法")},
        // The window's default font; first in the tab order, so it holds the focus.
        {.name = QStringLiteral("Command1"),
         .kind = ControlKind::CommandButton,
         .caption = QStringLiteral("閉じる"),
         .geometry = {7560, 0, 855, 375},
         .tabIndex = 0},
        // Drawn beneath the controls: the close button covers its right end.
        {.name = QStringLiteral("Line1"),
         .kind = ControlKind::Line,
         .geometry = {120, 360, 8280, 0}},
    };
}

} // namespace

const forms::LayoutTable& form4Layout() {
    // No icon of its own, and the platform's font and colours.
    static const forms::LayoutTable table{
        {QStringLiteral(" ポルテミカ＿ヘルプ（設問と操作方法）"), {3480, 2235, 8550, 6270}},
        makeLayout()};
    return table;
}

} // namespace ui
