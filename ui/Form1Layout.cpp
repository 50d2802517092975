#include "Form1Layout.h"
#include "CoinPictures.h"
#include "Fonts.h"

#include <algorithm>

namespace ui {

using forms::Border;
using forms::Colour;
using forms::ControlDesign;
using forms::ControlKind;
using forms::TextStyle;
using Role = forms::Colour::Role;

namespace {

// Centred as the classic label centres: across the box, with the caption at its top.
constexpr Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;

const TextStyle cell{{msPGothic, 15.75, 700},
                     Colour::system(Role::ButtonText),
                     Colour::fromRgb(255, 255, 255),
                     Border::Sunken3D,
                     centred};
const TextStyle heading{{msPGothic, 15.75, 700},
                        Colour::system(Role::ButtonText),
                        Colour::system(Role::Face3D),
                        Border::None,
                        centred};
const TextStyle title{{msPGothic, 15.75, 700},
                      Colour::system(Role::WindowText),
                      Colour::fromRgb(255, 192, 192),
                      Border::FlatSingle,
                      centred};
// Buttons keep the platform's colours, border and alignment; only the font is their own.
TextStyle buttonStyle(double pointSize, int weight) {
    TextStyle style;
    style.font = {msPGothic, pointSize, weight};
    return style;
}

const TextStyle largeButton = buttonStyle(12, 700);
const TextStyle smallButton = buttonStyle(11.25, 400);

constexpr Colour headsText = Colour::fromRgb(0, 0, 255);
constexpr Colour tailsText = Colour::fromRgb(255, 0, 0);

ControlDesign label(const char* name, const QString& caption, forms::TwipsRect geometry,
                    const TextStyle& style, int tabIndex, Colour fore = {}) {
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::Label,
            .caption = caption,
            .geometry = geometry,
            .style = &style,
            .fore = fore,
            .tabIndex = tabIndex};
}

// A label that a screen reader reads after a heading of its own.
ControlDesign heardAfter(const QString& heading, ControlDesign row) {
    row.spokenHeading = heading;
    return row;
}

ControlDesign button(const char* name, const QString& caption, forms::TwipsRect geometry,
                     const TextStyle& style, int tabIndex, bool visible = true) {
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::CommandButton,
            .caption = caption,
            .geometry = geometry,
            .style = &style,
            .tabIndex = tabIndex,
            .visible = visible};
}

// One face of a coin; a screen reader names the box after its coin and the face its picture
// shows, "コイン１ 表".
ControlDesign coinBox(const char* name, int left, QImage (*picture)(), const QString& coin,
                      const QString& face) {
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::Image,
            .geometry = {left, 720, 1215, 975},
            .picture = picture,
            .accessibleName = coin + u' ' + face};
}

// The outcome table: its first column holds the row headings, its first two rows the coins'
// faces; the counts and the shares fill the rest of its third and fourth rows.
constexpr forms::TwipsRect firstCell{240, 2400, 1215, 375};
constexpr int columnPitch = 1200;
constexpr int rowPitch = 360;
constexpr int countRow = 2;
constexpr int shareRow = 3;

forms::TwipsRect cellAt(int column, int row) {
    return {firstCell.left + columnPitch * column, firstCell.top + rowPitch * row, firstCell.width,
            firstCell.height};
}

// One cell of the outcome table, by column (0 to 4) and row (0 to 3).
ControlDesign tableCell(const char* name, const QString& caption, int column, int row, int tabIndex,
                        Colour fore = {}) {
    return label(name, caption, cellAt(column, row), cell, tabIndex, fore);
}

// The label made for the cell of the outcome table in that column and row.
ControlDesign& cellIn(std::vector<ControlDesign>& rows, int column, int row) {
    const forms::TwipsRect place = cellAt(column, row);
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const ControlDesign& r) {
        return r.kind == ControlKind::Label && r.geometry.left == place.left &&
               r.geometry.top == place.top;
    });
    // Every build, not only the debug one: a table without the cell would read past its end.
    if (found == rows.end())
        qFatal("the main window's outcome table has no cell in column %d, row %d", column, row);
    return *found;
}

// A heading as a screen reader should say it: the ideographic space in "度　数" only spreads the
// two characters over the cell, and read aloud it would part one word into two.
QString spoken(QString heading) {
    return heading.remove(QChar(0x3000));
}

// A screen reader reads the counts and the shares as a table: each row under its heading, each
// cell under its outcome, coin 1's face then coin 2's, and heard with it, e.g. "表・裏 47".
void placeDisplayCellsInTable(std::vector<ControlDesign>& rows) {
    const auto heading = [&rows](int column, int row) {
        return spoken(cellIn(rows, column, row).caption);
    };
    for (int row : {countRow, shareRow}) {
        const int tableRow = row - countRow;
        cellIn(rows, 0, row).tablePlace = {.row = tableRow, .column = 0};
        for (int column = 1; column <= 4; ++column) {
            ControlDesign& cell = cellIn(rows, column, row);
            cell.tablePlace = {.row = tableRow, .column = column};
            cell.spokenHeading = heading(column, 0) + QStringLiteral("・") + heading(column, 1);
        }
    }
}

std::vector<ControlDesign> makeLayout() {
    const QString omote = QStringLiteral("表");
    const QString ura = QStringLiteral("裏");
    const QString coin1 = QStringLiteral("コイン１");
    const QString coin2 = QStringLiteral("コイン２");
    std::vector<ControlDesign> rows = {
        // The top bar.
        button("Command4", QStringLiteral("終了"), {0, 0, 855, 375}, smallButton, 25),
        label("Label15", QStringLiteral("ポルテミカ"), {1800, 0, 2895, 375}, title, 28),
        button("Command7", QStringLiteral("HELP"), {4800, 0, 855, 375}, smallButton, 32),
        button("Command5", QStringLiteral("初期化"), {5640, 0, 855, 375}, smallButton, 26),
        {.name = QStringLiteral("Line1"),
         .kind = ControlKind::Line,
         .geometry = {0, 360, 6480, 0},
         .fore = Colour::system(Role::WindowText)},
        // The coins; index 0 of each pair is heads, index 1 tails.
        coinBox("coin1(0)", 1560, headsPicture, coin1, omote),
        coinBox("coin1(1)", 1560, tailsPicture, coin1, ura),
        coinBox("coin2(0)", 3840, headsPicture, coin2, omote),
        coinBox("coin2(1)", 3840, tailsPicture, coin2, ura),
        label("Label1", coin1, {1560, 1800, 1215, 375}, heading, 0),
        label("Label2", coin2, {3840, 1800, 1215, 375}, heading, 1),
        // The outcome table, one outcome a column.
        tableCell("Label3", coin1, 0, 0, 4),
        tableCell("Label4", coin2, 0, 1, 5),
        tableCell("Label5", omote, 1, 0, 6, headsText),
        tableCell("Label6", omote, 1, 1, 7, headsText),
        tableCell("Label7", omote, 2, 0, 8, headsText),
        tableCell("Label8", omote, 3, 1, 9, headsText),
        tableCell("Label9", ura, 2, 1, 10, tailsText),
        tableCell("Label10", ura, 3, 0, 11, tailsText),
        tableCell("Label11", ura, 4, 0, 12, tailsText),
        tableCell("Label12", ura, 4, 1, 13, tailsText),
        tableCell("Label13", QStringLiteral("度　数"), 0, 2, 14),
        tableCell("dosuu1", {}, 1, 2, 15),
        tableCell("dosuu2", {}, 2, 2, 16),
        tableCell("dosuu3", {}, 3, 2, 17),
        tableCell("dosuu4", {}, 4, 2, 18),
        tableCell("Label14", QStringLiteral("確　率"), 0, 3, 19),
        tableCell("kaku1", {}, 1, 3, 20),
        tableCell("kaku2", {}, 2, 3, 21),
        tableCell("kaku3", {}, 3, 3, 22),
        tableCell("kaku4", {}, 4, 3, 23),
        // The number of trials and the run buttons.
        label("Label16", QStringLiteral("実験回数"), {240, 4080, 1575, 375}, cell, 29),
        // Shown on the buttons' line, away from its heading: heard after it.
        heardAfter(QStringLiteral("実験回数"),
                   label("Label17", {}, {240, 4440, 1575, 375}, cell, 30)),
        button("Command3", QStringLiteral("実験停止"), {2280, 4440, 1575, 495}, largeButton, 24),
        button("Command1", QStringLiteral("実験開始"), {4320, 4440, 1575, 495}, largeButton, 2),
        button("Command6", QStringLiteral("グラフ表示"), {240, 5040, 1575, 375}, largeButton, 31),
        // Never seen: the trial's button and the chime player.
        button("Command2", QStringLiteral("コインが止まる"), {120, 1320, 1095, 615}, largeButton, 3,
               false),
        {.name = QStringLiteral("MMControl1"),
         .kind = ControlKind::MediaControl,
         .geometry = {2520, 5040, 3540, 330},
         .tabIndex = 27,
         .visible = false},
    };
    placeDisplayCellsInTable(rows);
    return rows;
}

} // namespace

const Form1Timers& form1Timers() {
    static const Form1Timers timers{
        .Timer1 = {.intervalMs = 3, .enabled = false, .animates = true},
        .Timer2 = {.intervalMs = 10, .enabled = false},
    };
    return timers;
}

const forms::LayoutTable& form1Layout() {
    static const forms::LayoutTable table{
        {QStringLiteral(" ポルテミカ"), {3945, 2655, 6510, 5610}, programIcon}, makeLayout()};
    return table;
}

} // namespace ui
