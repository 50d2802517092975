// What a screen reader finds on the main window, read through Qt's accessibility interface the
// way an assistive technology reads it.
#include "forms/Component.h"
#include "forms/LabelBox.h"
#include "support/ProgramFixture.h"
#include "ui/Form1Layout.h"

#include <QAccessible>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <map>

namespace {

// The draws handed to trial(): in the table at the end, 0.0 goes with 表 and 0.5 with 裏, on either
// coin.
constexpr float heads = 0.0f;
constexpr float tails = 0.5f;

// Values copied out at the moment of the walk: a Node does not follow later changes, so a test
// builds a new tree after each trial it wants to see.
struct Node {
    QAccessible::Role role;
    QString name;
    bool invisible;
};

// Every node reachable from the window's interface, by the object it stands for.
std::map<const QObject*, Node> accessibilityTree(QWidget& window) {
    std::map<const QObject*, Node> nodes;
    // A std::function rather than a plain auto lambda, because the walk has to call itself by
    // name.
    std::function<void(QAccessibleInterface&)> walk = [&](QAccessibleInterface& node) {
        // An interface without a QObject returns null from object(), so all such nodes share one
        // entry and the last one visited stays.
        nodes[node.object()] = {node.role(), node.text(QAccessible::Name),
                                node.state().invisible != 0};
        for (int i = 0; i < node.childCount(); ++i)
            if (QAccessibleInterface* child = node.child(i))
                walk(*child);
    };
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    // Without a root interface the map stays empty, and the tests' lookups in it then fail.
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
        // Switched on before the fixture sets up and off only after it has torn down, so that
        // accessibility is active throughout both.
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
        // Rows are matched by address, not by name: pass a reference into the layout itself, as a
        // copy of a row would match no component.
        for (const forms::Component* component : form().components())
            if (component->design() == &row)
                return component->widget();
        return nullptr;
    }

    // The names of the coin boxes a screen reader finds shown, coin 1's first.
    std::vector<QString> shownCoinNames() {
        const auto nodes = tree();
        // The map is ordered by object address, which says nothing of position, so each name is
        // paired with its box's x and sorted by it. x() counts from the parent's edge and compares
        // only boxes of one parent.
        std::vector<std::pair<int, QString>> shown;
        // The cast below relies on every shown Graphic node standing for a widget.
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
        // ASSERT leaves the test here, before a null widget or a missing node is used further
        // down.
        ASSERT_NE(widget, nullptr);
        const auto node = nodes.find(widget);
        ASSERT_NE(node, nodes.end()) << "not in the accessibility tree";
        EXPECT_FALSE(node->second.invisible);
        // qobject_cast gives null for another class, so whichever pointer is set decides the role
        // and the text expected.
        const auto* label = qobject_cast<forms::LabelBox*>(widget);
        const auto* button = qobject_cast<QPushButton*>(widget);
        ASSERT_TRUE(label || button);
        EXPECT_EQ(node->second.role, label ? QAccessible::StaticText : QAccessible::PushButton);
        const QString text = label ? label->text() : button->text();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(node->second.name, text);
        // A caption given in the design must survive the trial unchanged; a row without one need
        // only have some text by now.
        if (!row.caption.isEmpty()) {
            EXPECT_EQ(node->second.name, row.caption);
        }
    }
}

TEST_F(Accessibility, ReadsADisplayCellsNewTextAfterATrial) {
    trial(heads, heads);
    trial(heads, heads);
    // Both trials fall on one outcome, so its share is 2 / 2, read as 1.000. One trial would give
    // that too: the cells reading 2 show that the second trial reached the tree.
    EXPECT_EQ(tree().at(widgetOf(ui::form1Layout().row(u"dosuu1"))).name, QStringLiteral("2"));
    EXPECT_EQ(tree().at(widgetOf(ui::form1Layout().row(u"kaku1"))).name, QStringLiteral("1.000"));
    EXPECT_EQ(tree().at(widgetOf(ui::form1Layout().row(u"Label17"))).name, QStringLiteral("2"));
}

TEST_F(Accessibility, ShowsTheRestingFacesOnActivation) {
    // No trial has run yet: these are the faces before the first toss, left to right.
    EXPECT_EQ(shownCoinNames(), (std::vector<QString>{QStringLiteral("表"), QStringLiteral("裏")}));
}

TEST_F(Accessibility, NeverExposesTheTrialButtonAsAVisibleControl) {
    trial(heads, heads);
    const auto nodes = tree();
    const auto node = nodes.find(widgetOf(ui::form1Layout().row(u"Command2")));
    // Being absent from the tree is as good as being marked invisible.
    if (node != nodes.end()) {
        EXPECT_TRUE(node->second.invisible);
    }
    // Searched by text as well, so that a visible node of that name fails whatever object it
    // stands for.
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

// GoogleTest finds this through the argument's type, so it must stay in TossCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const TossCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class CoinBoxNames : public Accessibility, public testing::WithParamInterface<TossCase> {};

TEST_P(CoinBoxNames, NameTheShownBoxesAfterTheirFaces) {
    const TossCase c = GetParam();
    trial(c.coin1Draw, c.coin2Draw);
    EXPECT_EQ(shownCoinNames(), (std::vector<QString>{QString::fromUtf16(c.coin1Face),
                                                      QString::fromUtf16(c.coin2Face)}));
}

// Two draws for each of two coins give these four cases: HeadsTails tosses 0.0 and 0.5 and expects
// 表, then 裏. The names become parts of test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, CoinBoxNames,
                         testing::Values(TossCase{"HeadsHeads", heads, heads, u"表", u"表"},
                                         TossCase{"HeadsTails", heads, tails, u"表", u"裏"},
                                         TossCase{"TailsHeads", tails, heads, u"裏", u"表"},
                                         TossCase{"TailsTails", tails, tails, u"裏", u"裏"}),
                         [](const auto& info) { return std::string(info.param.name); });
