#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>
#include <vector>

// Design values: what a window and its controls are created with, in twips.
namespace forms {

inline constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips) {
    return twips / twipsPerPixel;
}

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    QRect toPixels() const { return {pixels(left), pixels(top), pixels(width), pixels(height)}; }
};

// A colour given as RGB or by its role in the system's colour scheme (SystemColours).
struct Colour {
    enum class Role { Rgb, Face3D, ButtonText, WindowText, WindowBackground, Default };
    Role role = Role::Default;
    QRgb rgb = 0;

    static constexpr Colour fromRgb(int r, int g, int b) { return {Role::Rgb, qRgb(r, g, b)}; }
    static constexpr Colour system(Role role) { return {role, 0}; }
    bool isDefault() const { return role == Role::Default; }
    QColor resolve() const;
};

struct FontDesign {
    QString family; // empty: the window's default font
    double pointSize = 0;
    int weight = 400;

    bool isDefault() const { return family.isEmpty(); }
};

// A control's border: none, the sunken 3D single line (two pixels), the flat single line (one).
enum class Border { None, Sunken3D, FlatSingle };

// How a captioned control draws its text and its box.
struct TextStyle {
    FontDesign font;
    Colour fore;
    Colour back;
    Border border = Border::None;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

enum class ControlKind { Label, CommandButton, Image, Line, MediaControl, PictureBox };

// A picture box's own coordinates over its drawing area: the left and top edges' values and the
// extent across and down. An empty scale measures in twips from the top-left corner.
struct DrawingScale {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    bool isTwips() const { return width == 0 || height == 0; }
};

// Where a screen reader finds a label in its window's table of cells: by row and column, the
// column 0 holding the row's heading and each later column a cell under its column's heading.
struct TablePlace {
    int row = -1; // -1: not in the table
    int column = 0;

    bool inTable() const { return row >= 0; }
    bool isRowHeading() const { return inTable() && column == 0; }
};

// One row of a window's layout table. A line runs from (left, top) to (left + width, top +
// height) in the row's own fore colour (the window text colour when that is default) and its own
// line width.
struct ControlDesign {
    QString name;
    ControlKind kind = ControlKind::Label;
    QString caption = {};
    TwipsRect geometry;
    const TextStyle* style = nullptr;
    Colour fore = {};  // overrides the style's text colour unless default
    int tabIndex = -1; // -1: no tab index (images, lines)
    bool visible = true;
    int lineWidth = 1;             // lines only, in pixels
    QImage (*picture)() = nullptr; // images only
    DrawingScale scale{};          // picture boxes only
    // What a screen reader calls a control that has no caption to read, e.g. an image's face.
    QString accessibleName = {};
    // What a screen reader says about the control besides its name, e.g. what a cell counts.
    QString accessibleDescription = {};
    // Labels only: what a screen reader says before the caption, so that a changing value is
    // heard with what it is, e.g. the outcome before a count; a cell's column is headed by it.
    QString spokenHeading = {};
    // Labels only: where the label stands in its window's table of cells, if it does.
    TablePlace tablePlace = {};
};

struct FormDesign {
    QString caption;
    TwipsRect clientArea; // left and top from the screen's top-left corner
    // The title bar's icon; none: the window system's default, never the program's own.
    QImage (*icon)() = nullptr;
    FontDesign font{}; // the window's default font for its controls; empty: the platform's
};

// A window's layout table: the window's own design values and one row per control, in the order
// the window creates its controls.
struct LayoutTable {
    FormDesign design;
    std::vector<ControlDesign> rows;

    // The row of the named control; a name the table lacks is a fault of the program.
    const ControlDesign& row(QStringView name) const;
};

} // namespace forms
