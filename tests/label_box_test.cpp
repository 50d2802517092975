// A label box draws its caption exactly as Qt's own label draws plain text, with the classic
// border around it: it paints without the style, so that the cells stay cheap to repaint.
#include "forms/Borders.h"
#include "forms/LabelBox.h"

#include <QPainter>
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

// The family need not be installed: both labels ask for the same font, so a substitute changes
// both alike.
QFont cellFont() {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    return font;
}

QImage rendering(QWidget& widget) {
    // Two device pixels for each unit: a box of 105 by 25 gives an image of 210 by 50, so
    // differences of half a unit show.
    QImage image(widget.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    // A pixel left unpainted keeps a colour that the boxes do not use.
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
        // The label paints first so that the border lies on top, and its painter has to be
        // finished before another one opens on the same widget.
        QLabel::paintEvent(event);
        QPainter painter(this);
        forms::drawBorder(painter, rect(), border_);
    }

  private:
    forms::Border border_;
};

// A template because the two boxes are set up through setters of the same names. Whatever is set
// here is equal on both sides; the differences are set in the test itself.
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

class LabelBoxDrawing : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(LabelBoxDrawing, MatchesQtsOwnLabel) {
    const Case& c = GetParam();
    QWidget window;
    forms::LabelBox box(&window);
    dressAlike(box, c);
    box.setBorder(c.border);

    ReferenceLabel reference(&window, c.border);
    // Left to itself, QLabel guesses from the text whether it is rich text.
    reference.setTextFormat(Qt::PlainText);
    // Without this the label leaves its background to its parent, and the white set in the palette
    // would not be painted.
    reference.setAutoFillBackground(true);
    reference.setMargin(0);
    // Contents margins as wide as the border leave the caption the same room as in the bordered
    // box.
    const int width = forms::borderWidth(c.border);
    reference.setContentsMargins(width, width, width, width);
    dressAlike(reference, c);

    EXPECT_EQ(rendering(box), rendering(reference));
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelBoxDrawing, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });
