#include "Form2Layout.h"
#include "Fonts.h"

#include "forms/language/Language.h"

namespace ui {

using forms::Border;
using forms::Colour;
using forms::ControlDesign;
using forms::ControlKind;
using forms::TextStyle;
using Role = forms::Colour::Role;

namespace {

// The graph's picture box prints in the window's font.
const TextStyle plot{{}, {}, Colour::fromRgb(255, 255, 255), Border::Sunken3D};
const TextStyle legend{{msPGothic, 12, 700},
                       {},
                       Colour::system(Role::WindowBackground),
                       Border::FlatSingle,
                       Qt::AlignCenter};

// The plot's own coordinates: counts from x = 100, shares from y = 110 upwards.
constexpr forms::DrawingScale plotSpace{0, 0, 1100, 120};

// A colour of the classic palette, by its number.
Colour palette(int index) {
    return {Role::Rgb, forms::lang::QBColor(index)};
}

// A colour swatch of the legend, 600 twips long and 2 pixels wide.
ControlDesign swatch(const char* name, int left, Colour colour) {
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::Line,
            .geometry = {left, 5760, 600, 0},
            .fore = colour,
            .lineWidth = 2};
}

ControlDesign legendLabel(const char* name, const QString& text, int left, Colour colour) {
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::Label,
            .caption = text,
            .geometry = {left, 5640, 855, 255},
            .style = &legend,
            .fore = colour};
}

std::vector<ControlDesign> makeLayout(const forms::FormDesign& window) {
    return {
        {.name = QStringLiteral("Command1"),
         .kind = ControlKind::CommandButton,
         .caption = QStringLiteral("閉じる"),
         .geometry = {8760, 0, 975, 375},
         .tabIndex = 1},
        {.name = QStringLiteral("Picture1"),
         .kind = ControlKind::PictureBox,
         .geometry = {120, 600, 9495, 4815},
         .style = &plot,
         .tabIndex = 0,
         .scale = plotSpace,
         // Screen readers call the graph by its window's title.
         .accessibleName = window.caption.trimmed()},
        // Across the top, beneath the close button.
        {.name = QStringLiteral("Line5"),
         .kind = ControlKind::Line,
         .geometry = {9720, 360, -9720, 0},
         .fore = Colour::system(Role::WindowText)},
        // The legend, 裏・裏 first, in the colours of the curves.
        swatch("Line4", 8280, palette(outcomeColours[3])),
        legendLabel("Label4", QStringLiteral("裏・裏"), 7320, palette(outcomeColours[3])),
        swatch("Line3", 6120, palette(outcomeColours[2])),
        legendLabel("Label3", QStringLiteral("裏・表"), 5160, palette(outcomeColours[2])),
        // Deliberately a lighter green than 表・裏's curve and label (palette 2, (0, 128, 0)):
        // the legend has always shown it so.
        swatch("Line2", 3960, Colour::fromRgb(0, 192, 0)),
        legendLabel("Label2", QStringLiteral("表・裏"), 3000, palette(outcomeColours[1])),
        swatch("Line1", 1800, palette(outcomeColours[0])),
        legendLabel("Label1", QStringLiteral("表・表"), 840, palette(outcomeColours[0])),
    };
}

} // namespace

const forms::LayoutTable& form2Layout() {
    // The close button and the picture box have no font of their own: they use the window's, 9
    // points in a narrow face, so that the share labels, set 40 units left of the axis, end clear
    // of it and of the share ticks 5 units before it.
    static const forms::FormDesign window{
        QStringLiteral(" グラフ"), {3165, 1695, 9750, 6225}, nullptr, {narrowSans, 9, 400}};
    static const forms::LayoutTable table{window, makeLayout(window)};
    return table;
}

} // namespace ui
