// What a screen reader finds on the program's windows, read through Qt's accessibility
// interface the way an assistive technology reads it.
#include "forms/widgets/LabelWidget.h"
#include "forms/windows/CommandButton.h"
#include "forms/windows/Component.h"
#include "forms/windows/Image.h"
#include "forms/windows/Label.h"
#include "forms/windows/PictureBox.h"
#include "help/Form4.h"
#include "program/support/GraphFixture.h"
#include "program/support/PendingEvents.h"
#include "program/support/ProgramFixture.h"
#include "program/support/Snapshots.h"
#include "support/CaseNames.h"
#include "ui/Form1Layout.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

// Draws handed to a trial: 0.0 lands on heads, and exactly 0.5 already on tails.
constexpr float heads = 0.0f;
constexpr float tails = 0.5f;

// A copy of what the interface said at one moment. It does not follow later changes, so tests
// build a new tree after acting.
struct Node {
    QAccessible::Role role;
    QString name;
    bool invisible;
};

// Every node reachable from the window's interface, by the object it stands for.
std::map<const QObject*, Node> accessibilityTree(QWidget& window) {
    // Nodes that stand for no object share the null key, and the last one visited stays there;
    // look nodes up by their widget.
    std::map<const QObject*, Node> nodes;
    // A std::function, because a lambda cannot call itself by name.
    std::function<void(QAccessibleInterface&)> walk = [&](QAccessibleInterface& node) {
        nodes[node.object()] = {node.role(), node.text(QAccessible::Name),
                                node.state().invisible != 0};
        // An interface may return null for a child it counts, so each one is tested before the
        // walk goes on into it.
        for (int i = 0; i < node.childCount(); ++i)
            if (QAccessibleInterface* child = node.child(i))
                walk(*child);
    };
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    // A window without an interface gives an empty map, which the tests meet as a node that is not
    // found.
    if (root)
        walk(*root);
    return nodes;
}

bool isControl(const forms::ControlDesign& row) {
    return row.visible &&
           (row.kind == forms::ControlKind::Label || row.kind == forms::ControlKind::CommandButton);
}

} // namespace

class Accessibility : public ProgramFixture {
  protected:
    void SetUp() override {
        // Switched on before the base fixture sets up its form, and switched off again after that
        // fixture has been torn down.
        QAccessible::setActive(true);
        ProgramFixture::SetUp();
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        QAccessible::setActive(false);
    }

    std::map<const QObject*, Node> tree() { return accessibilityTree(*form().window()); }

    // The widget made from the given row of the layout.
    QWidget* widgetOf(const forms::ControlDesign& row) {
        // Compares addresses, not contents: the row must be the layout's own, since a copy would
        // match no component. Null if no component was made from it.
        for (const forms::Component* component : form().components())
            if (component->design() == &row)
                return component->widget();
        return nullptr;
    }

    // The names of the coin boxes a screen reader finds shown, coin 1's first.
    std::vector<QString> shownCoinNames() {
        const auto nodes = tree();
        // The map is ordered by object address, which says nothing about place on the window, so
        // the boxes are sorted by their left edge.
        std::vector<std::pair<int, QString>> shown;
        for (const auto& [object, node] : nodes)
            if (node.role == QAccessible::Graphic && !node.invisible)
                shown.emplace_back(static_cast<const QWidget*>(object)->x(), node.name);
        std::sort(shown.begin(), shown.end());
        std::vector<QString> names(shown.size());
        std::transform(shown.begin(), shown.end(), names.begin(),
                       [](const auto& entry) { return entry.second; });
        return names;
    }
};

TEST_F(Accessibility, FindsEveryLabelAndButtonUnderItsText) {
    trial(heads, tails); // so that the counts, shares and number of trials have texts
    const auto nodes = tree();
    for (const forms::ControlDesign& row : ui::form1Layout().rows) {
        if (!isControl(row))
            continue;
        SCOPED_TRACE(row.name.toStdString());
        QWidget* widget = widgetOf(row);
        ASSERT_NE(widget, nullptr);
        // Looked up by the widget and not by name, because several labels read alike, such as the
        // headings for heads and tails.
        const auto node = nodes.find(widget);
        ASSERT_NE(node, nodes.end()) << "not in the accessibility tree";
        EXPECT_FALSE(node->second.invisible);
        const auto* label = qobject_cast<forms::LabelWidget*>(widget);
        const auto* button = qobject_cast<QPushButton*>(widget);
        ASSERT_TRUE(label || button);
        // Whatever is not a label must be a button. A label's role follows from its place in the
        // outcome table, with a row heading tested before an ordinary cell.
        EXPECT_EQ(node->second.role, !label                          ? QAccessible::PushButton
                                     : row.tablePlace.isRowHeading() ? QAccessible::RowHeader
                                     : row.tablePlace.inTable()      ? QAccessible::Cell
                                                                     : QAccessible::StaticText);
        const QString text = label ? label->text() : button->text();
        EXPECT_FALSE(text.isEmpty());
        // A display cell reads its heading first: dosuu2 shows 1 after this trial and is named 表・裏
        // 1. Without a heading the name is the text alone.
        EXPECT_EQ(node->second.name,
                  row.spokenHeading.isEmpty() ? text : row.spokenHeading + u' ' + text);
        // A caption given in the design must be unchanged after the trial. Rows without one are
        // filled by the program and have only to be non-empty here.
        if (!row.caption.isEmpty()) {
            EXPECT_EQ(text, row.caption);
        }
    }
}

TEST_F(Accessibility, ReadsADisplayCellsNewTextAfterATrial) {
    trial(heads, heads);
    trial(heads, heads);
    // A new tree for each reading; at() throws if the widget has no node, which also fails the
    // test. Two trials of two with heads on both coins make the share 1.000.
    EXPECT_EQ(tree().at(widgetOf(ui::form1Layout().row(u"dosuu1"))).name,
              QStringLiteral("表・表 2"));
    EXPECT_EQ(tree().at(widgetOf(ui::form1Layout().row(u"kaku1"))).name,
              QStringLiteral("表・表 1.000"));
    EXPECT_EQ(tree().at(widgetOf(ui::form1Layout().row(u"Label17"))).name,
              QStringLiteral("実験回数 2"));
}

TEST_F(Accessibility, ShowsTheRestingFacesOnActivation) {
    // No trial has run yet: a fresh form rests with coin 1 on heads and coin 2 on tails.
    EXPECT_EQ(shownCoinNames(),
              (std::vector<QString>{QStringLiteral("コイン１ 表"), QStringLiteral("コイン２ 裏")}));
}

TEST_F(Accessibility, NeverExposesTheTrialButtonAsAVisibleControl) {
    trial(heads, heads);
    const auto nodes = tree();
    const auto node = nodes.find(widgetOf(ui::form1Layout().row(u"Command2")));
    // Either answer will do: the button is left out of the tree, or it is there and marked
    // invisible.
    if (node != nodes.end()) {
        EXPECT_TRUE(node->second.invisible);
    }
    // Searched by caption as well, in case another node than the button's own carries it.
    for (const auto& [object, n] : nodes)
        EXPECT_FALSE(!n.invisible && n.name == QStringLiteral("コインが止まる"));
}

// One outcome of a trial and the faces a screen reader should then read on the two coins.
struct TossCase {
    const char* name;
    float coin1Draw;
    float coin2Draw;
    const char16_t* coin1Face;
    const char16_t* coin2Face;
};

class CoinBoxNames : public Accessibility, public testing::WithParamInterface<TossCase> {};

TEST_P(CoinBoxNames, NameTheShownBoxesAfterTheirFaces) {
    const TossCase c = GetParam();
    trial(c.coin1Draw, c.coin2Draw);
    EXPECT_EQ(
        shownCoinNames(),
        (std::vector<QString>{QStringLiteral("コイン１ ") + QString::fromUtf16(c.coin1Face),
                              QStringLiteral("コイン２ ") + QString::fromUtf16(c.coin2Face)}));
}

// All four outcomes. The two mixed ones would show it if the coins were exchanged, which two equal
// faces cannot.
INSTANTIATE_TEST_SUITE_P(Outcomes, CoinBoxNames,
                         testing::Values(TossCase{"HeadsHeads", heads, heads, u"表", u"表"},
                                         TossCase{"HeadsTails", heads, tails, u"表", u"裏"},
                                         TossCase{"TailsHeads", tails, heads, u"裏", u"表"},
                                         TossCase{"TailsTails", tails, tails, u"裏", u"裏"}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Every action Qt's accessible nodes know of.
const QStringList everyAction = {
    QAccessibleActionInterface::pressAction(),    QAccessibleActionInterface::setFocusAction(),
    QAccessibleActionInterface::toggleAction(),   QAccessibleActionInterface::showMenuAction(),
    QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};

QStringList actionsOffered(QWidget* widget) {
    // A node without an action interface counts as offering nothing, the same as one with an empty
    // list.
    QAccessibleActionInterface* actions =
        QAccessible::queryAccessibleInterface(widget)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// A screen reader asks the control's node for every action there is, offered or not. Qt
// presses a button as it shows a click, with a tenth of a second's delay.
void doEveryAction(QWidget* widget) {
    if (QAccessibleActionInterface* actions =
            QAccessible::queryAccessibleInterface(widget)->actionInterface())
        for (const QString& action : everyAction)
            actions->doAction(action);
    // Long enough for a delayed press to arrive; checking at once would miss a click still on its
    // way.
    QTest::qWait(500);
    processPendingEvents();
}

} // namespace

TEST_F(Accessibility, PressingTheHiddenTrialButtonAnywayRunsNoTrial) {
    QWidget* button = widgetOf(ui::form1Layout().row(u"Command2"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(actionsOffered(button).isEmpty());
    // Taken before the actions and compared after them, so a change in the form or in the record
    // shows, not just a counted trial.
    const MainWindowState before = stateOf(form());
    const RecordState record = recordState();
    doEveryAction(button);
    EXPECT_EQ(stateOf(form()), before);
    EXPECT_EQ(recordState(), record);
    EXPECT_EQ(form().goukei, 0);
    // Asking for the focus is among the actions tried, so a hidden button that took it would be
    // found here.
    EXPECT_NE(QApplication::focusWidget(), button);
    EXPECT_FALSE(form().Command2.isVisible());
}

namespace {

// A window with a hidden control of each kind the runtime makes, a button, a canvas and a picture
// that the program hides after the window is loaded, and a button that stays shown. The canvas
// hidden later still takes the focus and is enabled, so only its hiding keeps it out of reach.
const std::vector<forms::ControlDesign>& hiddenControlsLayout() {
    using forms::ControlKind;
    // Rows are 375 high and the tab index follows from the top edge: 2250 / 375 is 6. The caption
    // repeats the name, so a control can be told by its text.
    const auto row = [](const char* name, ControlKind kind, int top, bool visible) {
        forms::ControlDesign design;
        design.name = QString::fromLatin1(name);
        design.kind = kind;
        design.caption = design.name;
        design.geometry = {0, top, 1500, 375};
        design.tabIndex = top / 375;
        design.visible = visible;
        return design;
    };
    // Static, so the rows outlive the forms built from them. The form below picks them by
    // position, so the order here and the indexes there must change together.
    static const std::vector<forms::ControlDesign> rows = {
        row("hiddenButton", ControlKind::CommandButton, 0, false),
        row("buttonHiddenLater", ControlKind::CommandButton, 375, true),
        row("hiddenLabel", ControlKind::Label, 750, false),
        row("hiddenCanvas", ControlKind::PictureBox, 1125, false),
        row("hiddenPicture", ControlKind::Image, 1500, false),
        row("pictureHiddenLater", ControlKind::Image, 1875, true),
        row("shownButton", ControlKind::CommandButton, 2250, true),
        row("canvasHiddenLater", ControlKind::PictureBox, 2625, true),
    };
    return rows;
}

class HiddenControlsForm : public forms::Form {
  public:
    HiddenControlsForm()
        : Form({QStringLiteral("hidden"), {0, 0, 3000, 3000}}),
          hiddenButton(*this, hiddenControlsLayout()[0]),
          buttonHiddenLater(*this, hiddenControlsLayout()[1]),
          hiddenLabel(*this, hiddenControlsLayout()[2]),
          hiddenCanvas(*this, hiddenControlsLayout()[3]),
          hiddenPicture(*this, hiddenControlsLayout()[4]),
          pictureHiddenLater(*this, hiddenControlsLayout()[5]),
          shownButton(*this, hiddenControlsLayout()[6]),
          canvasHiddenLater(*this, hiddenControlsLayout()[7]) {
        // The three buttons share one counter, so a press that reaches the wrong button shows up
        // as well.
        for (forms::CommandButton* button : {&hiddenButton, &buttonHiddenLater, &shownButton})
            button->onClick([this] { ++clicks; });
    }

    forms::CommandButton hiddenButton, buttonHiddenLater;
    forms::Label hiddenLabel;
    forms::PictureBox hiddenCanvas;
    forms::Image hiddenPicture, pictureHiddenLater;
    forms::CommandButton shownButton;
    forms::PictureBox canvasHiddenLater;
    int clicks = 0;
};

class HiddenControls : public testing::Test {
  protected:
    void SetUp() override {
        // Restarted before the form is made, so that it starts from a fresh runtime state.
        forms::restartForTests();
        form.emplace();
        form->Show();
        // Hidden after Show, which is a different path from being designed hidden: these controls
        // have already been on the screen.
        form->buttonHiddenLater.setVisible(false);
        form->pictureHiddenLater.setVisible(false);
        form->canvasHiddenLater.setVisible(false);
        // Qt reports a focus widget for the active window, so the window is activated and its
        // events are handled before the focus is set.
        form->window()->activateWindow();
        processPendingEvents();
        // A known place for the focus to start from: if it has moved after the actions, a hidden
        // control took it.
        form->shownButton.widget()->setFocus();
    }
    void TearDown() override {
        // The form goes before the restart, and deletions posted by either are then carried out,
        // so nothing is left over for the next test.
        form.reset();
        forms::restartForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Optional, so that the form can be made after the restart in SetUp and destroyed at a chosen
    // point in TearDown.
    std::optional<HiddenControlsForm> form;
};

} // namespace

struct HiddenCase {
    const char* name;
    // A function and not a pointer to member, because the controls have different types; each
    // lambda returns its control as the common base.
    forms::Component& (*control)(HiddenControlsForm&);
};

class EveryHiddenControl : public HiddenControls, public testing::WithParamInterface<HiddenCase> {};

TEST_P(EveryHiddenControl, ReadsAsInvisibleAndDoesNothingAScreenReaderAsks) {
    QWidget* widget = GetParam().control(*form).widget();
    ASSERT_NE(widget, nullptr);
    const auto nodes = accessibilityTree(*form->window());
    const auto node = nodes.find(widget);
    if (node != nodes.end()) {
        EXPECT_TRUE(node->second.invisible);
    }
    EXPECT_TRUE(actionsOffered(widget).isEmpty());
    QWidget* focused = QApplication::focusWidget();
    // If the focus were elsewhere to begin with, finding it unmoved at the end would say little.
    ASSERT_EQ(focused, form->shownButton.widget());
    doEveryAction(widget);
    EXPECT_EQ(form->clicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryHiddenControl,
    testing::Values(
        HiddenCase{"DesignedHiddenButton",
                   [](HiddenControlsForm& f) -> forms::Component& { return f.hiddenButton; }},
        HiddenCase{"ButtonHiddenByTheProgram",
                   [](HiddenControlsForm& f) -> forms::Component& { return f.buttonHiddenLater; }},
        HiddenCase{"DesignedHiddenLabel",
                   [](HiddenControlsForm& f) -> forms::Component& { return f.hiddenLabel; }},
        HiddenCase{"DesignedHiddenCanvas",
                   [](HiddenControlsForm& f) -> forms::Component& { return f.hiddenCanvas; }},
        HiddenCase{"CanvasHiddenByTheProgram",
                   [](HiddenControlsForm& f) -> forms::Component& { return f.canvasHiddenLater; }},
        HiddenCase{"DesignedHiddenPicture",
                   [](HiddenControlsForm& f) -> forms::Component& { return f.hiddenPicture; }},
        HiddenCase{
            "PictureHiddenByTheProgram",
            [](HiddenControlsForm& f) -> forms::Component& { return f.pictureHiddenLater; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The same asking reaches a shown button: what the hidden ones refuse is there to refuse.
TEST_F(HiddenControls, AShownButtonIsPressedAndFocusedThroughItsNode) {
    QWidget* button = form->shownButton.widget();
    // SetUp has put the focus on the button; moving it away first makes its return the work of the
    // action.
    form->window()->setFocus();
    ASSERT_NE(QApplication::focusWidget(), button);
    EXPECT_TRUE(actionsOffered(button).contains(QAccessibleActionInterface::pressAction()));
    doEveryAction(button);
    // Six actions are asked for and one click comes of them, from the press.
    EXPECT_EQ(form->clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(HiddenControls, AButtonShownAgainIsPressableAgainUnlessTheProgramDisabledIt) {
    form->buttonHiddenLater.setVisible(true);
    // Hiding alone must not change what the program set: the button was enabled before it was
    // hidden and is so again.
    EXPECT_TRUE(form->buttonHiddenLater.isEnabled());
    doEveryAction(form->buttonHiddenLater.widget());
    EXPECT_EQ(form->clicks, 1);

    // Disabled first, then hidden, then shown: showing must not enable a button that the program
    // itself disabled.
    form->buttonHiddenLater.setEnabled(false);
    form->buttonHiddenLater.setVisible(false);
    EXPECT_FALSE(form->buttonHiddenLater.isEnabled());
    form->buttonHiddenLater.setVisible(true);
    EXPECT_FALSE(form->buttonHiddenLater.isEnabled());
    // The control's own answer and the widget's are checked apart, since the widget is what a
    // click or a screen reader meets.
    EXPECT_FALSE(form->buttonHiddenLater.widget()->isEnabled());
    form->hiddenButton.setEnabled(true);
    // The control remembers the setting while it is hidden, yet its node still offers no action.
    EXPECT_TRUE(form->hiddenButton.isEnabled()) << "as the program set it";
    EXPECT_TRUE(actionsOffered(form->hiddenButton.widget()).isEmpty());
}

// One cell of the outcome table, or the number of trials, after a trial of heads and tails: what
// a screen reader reads as its name, a changing value after what it is.
struct CellCase {
    const char* name;
    const char16_t* readName;
};

class OutcomeTableCells : public Accessibility, public testing::WithParamInterface<CellCase> {};

TEST_P(OutcomeTableCells, ReadTheirTextAfterWhatItIs) {
    trial(heads, tails);
    // The case's name is also the name of the row in the layout, so it must match a control there
    // exactly.
    QWidget* widget = widgetOf(ui::form1Layout().row(QString::fromLatin1(GetParam().name)));
    ASSERT_NE(widget, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf16(GetParam().readName));
    EXPECT_EQ(node->text(QAccessible::Description), QString()) << "a cell's name says it all";
}

INSTANTIATE_TEST_SUITE_P(
    TwentyCellsAndTheTotal, OutcomeTableCells,
    testing::Values(CellCase{"Label3", u"コイン１"}, CellCase{"Label5", u"表"},
                    CellCase{"Label7", u"表"}, CellCase{"Label10", u"裏"},
                    CellCase{"Label11", u"裏"}, CellCase{"Label4", u"コイン２"},
                    CellCase{"Label6", u"表"}, CellCase{"Label9", u"裏"}, CellCase{"Label8", u"表"},
                    CellCase{"Label12", u"裏"}, CellCase{"Label13", u"度\u3000数"},
                    CellCase{"dosuu1", u"表・表 0"}, CellCase{"dosuu2", u"表・裏 1"},
                    CellCase{"dosuu3", u"裏・表 0"}, CellCase{"dosuu4", u"裏・裏 0"},
                    CellCase{"Label14", u"確\u3000率"}, CellCase{"kaku1", u"表・表 0.000"},
                    CellCase{"kaku2", u"表・裏 1.000"}, CellCase{"kaku3", u"裏・表 0.000"},
                    CellCase{"kaku4", u"裏・裏 0.000"}, CellCase{"Label16", u"実験回数"},
                    CellCase{"Label17", u"実験回数 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// One count or share cell as a screen reader finds it in the outcome table after a trial of
// heads and tails: by its row and column, under its row's heading and its outcome.
struct TableCellCase {
    const char* name;
    // Row and column start at 0 and leave out the headings: counts are row 0, shares row 1, and
    // the four outcomes are columns 0 to 3.
    int row;
    int column;
    const char16_t* rowHeading;
    const char16_t* outcome;
    const char16_t* text;
};

class OutcomeTable : public Accessibility {
  protected:
    // The window's table, where a screen reader looks for it: among the window's own children.
    QAccessibleInterface* tableNode() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form().window());
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface* child = window->child(i);
                child && child->role() == QAccessible::Table)
                return child;
        return nullptr;
    }
};

class OutcomeTableCell : public OutcomeTable, public testing::WithParamInterface<TableCellCase> {};

TEST_P(OutcomeTableCell, ReadsUnderItsRowHeadingAndItsOutcome) {
    const TableCellCase c = GetParam();
    trial(heads, tails);
    QAccessibleInterface* table = tableNode();
    ASSERT_NE(table, nullptr);
    // The role alone does not make a node usable as a table; readers move through it by this
    // interface, so it is asserted before use.
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 2);
    EXPECT_EQ(table->tableInterface()->columnCount(), 4);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(c.row, c.column);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->object(), widgetOf(ui::form1Layout().row(QString::fromLatin1(c.name))));
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name),
              QString::fromUtf16(c.outcome) + u' ' + QString::fromUtf16(c.text));
    EXPECT_EQ(cell->parent(), table);
    // Going from the cell to its index and back must give the same node, or a reader stepping
    // through siblings would lose its place.
    EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->table(), table);
    // The cell's own account of its place has to agree with the coordinates by which the table
    // gave it out.
    EXPECT_EQ(place->rowIndex(), c.row);
    EXPECT_EQ(place->columnIndex(), c.column);
    const QList<QAccessibleInterface*> rowHeadings = place->rowHeaderCells();
    ASSERT_EQ(rowHeadings.size(), 1);
    EXPECT_EQ(rowHeadings[0]->role(), QAccessible::RowHeader);
    EXPECT_EQ(rowHeadings[0]->text(QAccessible::Name), QString::fromUtf16(c.rowHeading));
    EXPECT_EQ(rowHeadings[0]->parent(), table);
    const QList<QAccessibleInterface*> columnHeadings = place->columnHeaderCells();
    // The column heading is the outcome, which the cell's name also begins with; the table's
    // description of the column must be the same text.
    ASSERT_EQ(columnHeadings.size(), 1);
    EXPECT_EQ(columnHeadings[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(columnHeadings[0]->text(QAccessible::Name), QString::fromUtf16(c.outcome));
    EXPECT_EQ(table->tableInterface()->columnDescription(c.column), QString::fromUtf16(c.outcome));
}

INSTANTIATE_TEST_SUITE_P(
    CountsAndShares, OutcomeTableCell,
    testing::Values(TableCellCase{"dosuu1", 0, 0, u"度\u3000数", u"表・表", u"0"},
                    TableCellCase{"dosuu2", 0, 1, u"度\u3000数", u"表・裏", u"1"},
                    TableCellCase{"dosuu3", 0, 2, u"度\u3000数", u"裏・表", u"0"},
                    TableCellCase{"dosuu4", 0, 3, u"度\u3000数", u"裏・裏", u"0"},
                    TableCellCase{"kaku1", 1, 0, u"確\u3000率", u"表・表", u"0.000"},
                    TableCellCase{"kaku2", 1, 1, u"確\u3000率", u"表・裏", u"1.000"},
                    TableCellCase{"kaku3", 1, 2, u"確\u3000率", u"裏・表", u"0.000"},
                    TableCellCase{"kaku4", 1, 3, u"確\u3000率", u"裏・裏", u"0.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The table takes the place of its labels among the window's children: a review of the screen
// finds each label once, inside the table.
TEST_F(OutcomeTable, HoldsItsLabelsInTheirPlaceOfTheWindowsChildren) {
    QAccessibleInterface* table = tableNode();
    ASSERT_NE(table, nullptr);
    // Counts visits by object: a label listed under the window as well as under the table would
    // come to 2.
    std::map<const QObject*, int> found;
    std::function<void(QAccessibleInterface&)> walk = [&](QAccessibleInterface& node) {
        ++found[node.object()];
        for (int i = 0; i < node.childCount(); ++i)
            if (QAccessibleInterface* child = node.child(i))
                walk(*child);
    };
    walk(*QAccessible::queryAccessibleInterface(form().window()));
    // Eight count and share cells and two row headings.
    ASSERT_EQ(table->childCount(), 10);
    for (int i = 0; i < table->childCount(); ++i) {
        const QObject* label = table->child(i)->object();
        EXPECT_EQ(found[label], 1) << qPrintable(table->child(i)->text(QAccessible::Name));
        EXPECT_EQ(table->child(i)->parent(), table);
    }
    // kaku4 is in the last row and the last column, so a rectangle that stopped short of the far
    // corner would miss it.
    EXPECT_TRUE(table->rect().contains(
        QAccessible::queryAccessibleInterface(widgetOf(ui::form1Layout().row(u"kaku4")))->rect()));
}

namespace {

class GraphCanvas : public GraphFixture {
  protected:
    QAccessibleInterface* canvasNode() {
        return QAccessible::queryAccessibleInterface(graph().Picture1.widget());
    }
    QString canvasText() {
        // No text interface gives an empty string, so the comparison fails with a readable
        // difference in place of a crash.
        QAccessibleTextInterface* text = canvasNode()->textInterface();
        return text ? text->text(0, text->characterCount()) : QString();
    }
};

} // namespace

TEST_F(GraphCanvas, IsAPictureNamedAfterItsWindowAndWhatItShowsAndReadsItsLabelsOnce) {
    pressGraphButton();
    // Going back and bringing the graph forward makes it draw a second time, so labels added at
    // each drawing without clearing the old ones would be listed twice.
    backToMainWindow();
    bringGraphForward();
    ASSERT_EQ(drawings(), 2);
    EXPECT_EQ(canvasNode()->role(), QAccessible::Canvas);
    // The name is the window's word for the graph, a space and the same description that can be
    // read by itself.
    EXPECT_EQ(canvasNode()->text(QAccessible::Name),
              QStringLiteral("グラフ ") + canvasNode()->text(QAccessible::Description));
    EXPECT_EQ(canvasText(), QStringLiteral("0.00\n0.25\n1.00\n(横軸は出た回数)\n(縦軸は出た割合)\n"
                                           "100\n200\n300\n400\n500\n600\n700\n800\n900"));
    EXPECT_TRUE(canvasNode()->state().readOnly);
}

// Each curve's end as the drawing found it: the first entry for a tally of 0 or 1, the
// tally's own entry, and entry 1000 for a tally past it.
TEST_F(GraphCanvas, DescribesWhereEachCurveEndsAfterItsLegendLabel) {
    using namespace Module1;
    // Histories hold whole percents: 7 reads as 0.07. A tally of 0 still takes entry 1.
    kaisuu1 = 0;
    wariai1(1) = 7;
    kaisuu2 = 1;
    wariai2(1) = 100;
    kaisuu3 = 3;
    // With a tally of 3 the curve ends at entry 3, so 0.33 is expected and not the 0.50 of entry
    // 2.
    wariai3(2) = 50;
    wariai3(3) = 33;
    // Past the end the description stays at entry 1000, 0.25; the 99 in entry 1001 must not
    // appear.
    kaisuu4 = 1001;
    wariai4(1000) = 25;
    wariai4(1001) = 99;
    pressGraphButton();
    EXPECT_EQ(canvasNode()->text(QAccessible::Description),
              QStringLiteral("表・表 0.07、表・裏 1.00、裏・表 0.33、裏・裏 0.25"
                             "（横軸は出た回数、縦軸は出た割合）"));

    // Now entry 2 is the end, so this curve alone changes, from 0.33 to 0.50. The new tally shows
    // after the next drawing.
    kaisuu3 = 2;
    backToMainWindow();
    bringGraphForward();
    EXPECT_EQ(canvasNode()->text(QAccessible::Description),
              QStringLiteral("表・表 0.07、表・裏 1.00、裏・表 0.50、裏・裏 0.25"
                             "（横軸は出た回数、縦軸は出た割合）"))
        << "drawn again, described again";
}

TEST_F(GraphCanvas, BothWindowsAreFramesNamedByTheirCaptions) {
    pressGraphButton();
    for (QWidget* window : {mainWindow().window(), graph().window()}) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(node->role(), QAccessible::Window);
        EXPECT_EQ(node->text(QAccessible::Name), window->windowTitle());
    }
    // The space at the front belongs to the caption and must reach the name untrimmed.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(mainWindow().window())->text(QAccessible::Name),
              QStringLiteral(" ポルテミカ"));
}

// Each line of the help text where it shows: a screen reader's review of the window finds the
// lines top to bottom and each character by its place.
TEST_F(Accessibility, TheHelpTextShowsEachCharacterWhereItIsPrinted) {
    click(form().Command7);
    QWidget* canvas = helpWindow().Picture1.widget();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(canvas)->textInterface();
    ASSERT_NE(text, nullptr);
    // Character rectangles come in screen coordinates, so the canvas is mapped to the screen
    // before they are compared.
    const QRect onScreen(canvas->mapToGlobal(QPoint(0, 0)), canvas->size());
    const QStringList lines = text->text(0, text->characterCount()).split(u'\n');
    ASSERT_EQ(lines.size(), 19);
    int lineStart = 0;
    // Below any place on the screen, so that the first line passes too.
    int previousTop = -1;
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // The place just after the last character exists for an empty line as well, so each line
        // has a height to compare.
        const QRect lineEnd = text->characterRect(lineStart + static_cast<int>(line.size()));
        EXPECT_GT(lineEnd.top(), previousTop) << "each line below the one before";
        previousTop = lineEnd.top();
        for (int i = 0; i < line.size(); ++i) {
            const QRect box = text->characterRect(lineStart + i);
            // The longest lines run on past the right edge, cut off there as printed.
            EXPECT_GE(box.left(), onScreen.left());
            EXPECT_GE(box.top(), onScreen.top());
            EXPECT_LE(box.bottom(), onScreen.bottom());
            // The characters share the top of their line's end, so a reader can group them into
            // one line.
            EXPECT_EQ(box.top(), lineEnd.top());
            // The way back from a point to a character is asked for characters that leave a mark;
            // spaces are passed over.
            if (!line.at(i).isSpace()) {
                EXPECT_EQ(text->offsetAtPoint(box.center()), lineStart + i);
            }
        }
        // One more for the line break that split() took out: after a first line of 10 characters
        // the second starts at offset 11.
        lineStart += static_cast<int>(line.size()) + 1;
    }
    // The offset equal to the character count is still the end of the last line; the next one is
    // outside the text and has no rectangle.
    EXPECT_EQ(text->characterRect(text->characterCount() + 1), QRect());
}
