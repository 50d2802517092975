// A label box draws its caption exactly as Qt's own label draws plain text, with the classic
// border around it, and screen readers read its caption; it is no label itself, so that the
// cells stay cheap to change and repaint.
#include "forms/widgets/Borders.h"
#include "forms/widgets/LabelWidget.h"
#include "support/WindowWaits.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    const char* caption;
    Qt::Alignment alignment;
    forms::Border border;
};

const Case cases[] = {
    {"ShareCentredInASunkenCell", "0.250", Qt::AlignHCenter | Qt::AlignVCenter,
     forms::Border::Sunken3D},
    {"CountRightInASunkenCell", "1001", Qt::AlignRight | Qt::AlignVCenter, forms::Border::Sunken3D},
    {"HeadingAtTheTopWithAFlatLine", "度　数", Qt::AlignHCenter | Qt::AlignTop,
     forms::Border::FlatSingle},
    {"CaptionTopLeftWithoutBorder", "コイン１", Qt::AlignLeft | Qt::AlignTop, forms::Border::None},
    {"EmptyCell", "", Qt::AlignHCenter | Qt::AlignVCenter, forms::Border::Sunken3D},
};

QFont cellFont() {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    return font;
}

QImage rendering(QWidget& widget) {
    QImage image(widget.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// Qt's label with the same caption, font, colours and contents margins, the border drawn over.
class ReferenceLabel : public QLabel {
  public:
    ReferenceLabel(QWidget* parent, forms::Border border) : QLabel(parent), border_(border) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter painter(this);
        forms::drawBorder(painter, rect(), border_);
    }

  private:
    forms::Border border_;
};

template <class Box> void dressAlike(Box& box, const Case& c) {
    box.setFont(cellFont());
    box.setText(QString::fromUtf8(c.caption));
    box.setAlignment(c.alignment);
    box.setGeometry(0, 0, 105, 25);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::blue);
    box.setPalette(palette);
}

void prepareReference(QLabel& reference, forms::Border border) {
    reference.setTextFormat(Qt::PlainText);
    reference.setAutoFillBackground(true);
    reference.setMargin(0);
    const int width = forms::borderWidth(border);
    reference.setContentsMargins(width, width, width, width);
}

class LabelBoxDrawing : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(LabelBoxDrawing, MatchesQtsOwnLabel) {
    const Case& c = GetParam();
    QWidget window;
    forms::LabelWidget box(&window);
    dressAlike(box, c);
    box.setBorder(c.border);

    ReferenceLabel reference(&window, c.border);
    prepareReference(reference, c.border);
    dressAlike(reference, c);

    EXPECT_EQ(rendering(box), rendering(reference));
}

// A caption changed on a shown window repaints only the area inside the border: the screen then
// holds what a whole repaint of the box would draw, border and all.
TEST_P(LabelBoxDrawing, AChangedCaptionReachesTheScreenWithItsBorderIntact) {
    const Case& c = GetParam();
    QWidget window;
    window.resize(105, 25);
    forms::LabelWidget box(&window);
    dressAlike(box, c);
    box.setBorder(c.border);
    box.setText(QStringLiteral("8888"));
    window.show();
    ASSERT_TRUE(waitUntilExposed(&window));
    QCoreApplication::processEvents();
    box.setText(QString::fromUtf8(c.caption));
    QCoreApplication::processEvents();

    const QImage screen =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Qt's offscreen platform, scaled, hands back only as many device pixels as the window has
    // device-independent ones: at twice the density the top-left quarter. The X server hands
    // back them all (2x.XDesktop.LabelBoxScreen).
    if (screen.size() != whole.size())
        GTEST_SKIP() << "the platform hands back only part of the scaled window";
    EXPECT_EQ(screen, whole);
}

// Every text a count, a total or a share cell can show, against Qt's label.
TEST(LabelBoxDrawingEveryCellText, MatchesQtsOwnLabel) {
    std::vector<QString> texts;
    for (int n = 0; n <= 1000; ++n)
        texts.push_back(QString::number(n / 1000.0, 'f', 3));
    for (int n = 0; n <= 4004; n += 7)
        texts.push_back(QString::number(n));
    QWidget window;
    for (const auto alignment :
         {Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignTop}) {
        const Case c{"cell", "", alignment, forms::Border::Sunken3D};
        forms::LabelWidget box(&window);
        ReferenceLabel reference(&window, c.border);
        dressAlike(box, c);
        dressAlike(reference, c);
        box.setBorder(c.border);
        prepareReference(reference, c.border);
        for (const QString& text : texts) {
            box.setText(text);
            reference.setText(text);
            ASSERT_EQ(rendering(box), rendering(reference)) << text.toStdString();
        }
    }
}

TEST(LabelBoxReading, AScreenReaderReadsTheCurrentCaptionAsStaticText) {
    QAccessible::setActive(true);
    QWidget window;
    forms::LabelWidget box(&window);
    box.setText(QStringLiteral("0.250"));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::StaticText);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("0.250"));
    box.setText(QStringLiteral("0.251"));
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("0.251"));
    box.setAccessibleName(QStringLiteral("確率"));
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("確率")) << "a given name wins";
    QAccessible::setActive(false);
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelBoxDrawing, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });
