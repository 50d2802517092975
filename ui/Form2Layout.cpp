#include "Form2Layout.h"
#include "Fonts.h"

namespace ui {

using forms::Border;
using forms::Colour;
using forms::ControlDesign;
using forms::ControlKind;
using forms::TextStyle;
using Role = forms::Colour::Role;

namespace {

// The canvas prints in the window's font.
const TextStyle canvas{{}, {}, Colour::fromRgb(255, 255, 255), Border::Sunken3D};
const TextStyle legend{{msPGothic, 12, 700},
                       {},
                       Colour::system(Role::WindowBackground),
                       Border::FlatSingle,
                       Qt::AlignCenter};

// The plot's own coordinates: counts from x = 100, shares from y = 110 upwards.
constexpr forms::CanvasScale plotSpace{0, 0, 1100, 120};

// A colour swatch of the legend, 600 twips long and 2 pixels wide.
ControlDesign swatch(const char* name, int left, Colour colour) {
    ControlDesign row{QString::fromLatin1(name), ControlKind::Line, {},
                      {left, 5760, 600, 0},      nullptr,           colour};
    row.lineWidth = 2;
    return row;
}

ControlDesign legendLabel(const char* name, const QString& text, int left, Colour colour) {
    return {QString::fromLatin1(name),
            ControlKind::Label,
            text,
            {left, 5640, 855, 255},
            &legend,
            colour};
}

std::vector<ControlDesign> makeLayout(const forms::FormDesign& window) {
    ControlDesign picture{QStringLiteral("Picture1"),
                          ControlKind::PictureBox,
                          {},
                          {120, 600, 9495, 4815},
                          &canvas,
                          {},
                          0};
    picture.scale = plotSpace;
    // Screen readers call the graph by its window's title.
    picture.accessibleName = window.caption.trimmed();
    return {
        {QStringLiteral("Command1"),
         ControlKind::CommandButton,
         QStringLiteral("閉じる"),
         {8760, 0, 975, 375},
         nullptr,
         {},
         1},
        picture,
        // Across the top, beneath the close button.
        {QStringLiteral("Line5"),
         ControlKind::Line,
         {},
         {9720, 360, -9720, 0},
         nullptr,
         Colour::system(Role::WindowText)},
        // The legend, 裏・裏 first; 表・裏's swatch is a lighter green than its curve.
        swatch("Line4", 8280, Colour::fromRgb(255, 0, 0)),
        legendLabel("Label4", QStringLiteral("裏・裏"), 7320, Colour::fromRgb(255, 0, 0)),
        swatch("Line3", 6120, Colour::fromRgb(0, 128, 128)),
        legendLabel("Label3", QStringLiteral("裏・表"), 5160, Colour::fromRgb(0, 128, 128)),
        swatch("Line2", 3960, Colour::fromRgb(0, 192, 0)),
        legendLabel("Label2", QStringLiteral("表・裏"), 3000, Colour::fromRgb(0, 128, 0)),
        swatch("Line1", 1800, Colour::fromRgb(0, 0, 255)),
        legendLabel("Label1", QStringLiteral("表・表"), 840, Colour::fromRgb(0, 0, 255)),
    };
}

} // namespace

const forms::LayoutTable& form2Layout() {
    // The close button and the canvas have no font of their own: they use the window's, 9 points
    // in a narrow face, so that the share labels, set 40 units left of the axis, end clear of it
    // and of the share ticks 5 units before it.
    static const forms::FormDesign window{
        QStringLiteral(" グラフ"), {3165, 1695, 9750, 6225}, nullptr, {narrowSans, 9, 400}};
    static const forms::LayoutTable table{window, makeLayout(window)};
    return table;
}

} // namespace ui
