/*
 * Drives the graph window through clicks, activations and scripted trials, and reads the result
 * back in three ways: the log of drawing operations, the canvas's own picture, and the window as
 * grabbed. The log depends on recording being switched on in SetUp.
 */
#include "GraphFixture.h"

#include "forms/windows/Activation.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QWindow>

namespace forms {

void PrintTo(const DrawingOperation& operation, std::ostream* out) {
    // The kind's numeric value is the index, so the names must stand in the order of the
    // enumerators.
    static const char* const kinds[] = {"Line", "LineTo", "Point", "Print", "Clear"};
    *out << kinds[static_cast<int>(operation.kind)] << " (" << operation.from.x() << ", "
         << operation.from.y() << ")-(" << operation.to.x() << ", " << operation.to.y() << ") #"
         << std::hex << (operation.colour & RGB_MASK) << std::dec;
    if (!operation.text.isEmpty())
        *out << " \"" << operation.text.toStdString() << '"';
}

} // namespace forms

namespace {

constexpr float heads = 0.0f;
constexpr float tails = 0.5f;

} // namespace

void GraphFixture::SetUp() {
    // Recording goes on before the base class shows the main window, so that it covers whatever
    // the program draws from its start.
    forms::PictureBoxWidget::recordOperations(true);
    ProgramFixture::SetUp();
    QCoreApplication::processEvents(); // the platform reports the main window active
}

void GraphFixture::TearDown() {
    ProgramFixture::TearDown();
    forms::PictureBoxWidget::recordOperations(false);
}

namespace {

// The platform reports the window it activated, then the user goes on.
void activate(QWidget& window) {
    window.activateWindow();
    QCoreApplication::processEvents();
    // Told to the tracker directly, so the activation does not hinge on the platform delivering
    // its own report.
    forms::ActivationTracker::instance().platformActivated(window.windowHandle());
}

} // namespace

void GraphFixture::pressGraphButton() {
    forms::dispatch([this] { static_cast<QPushButton*>(form().Command6.widget())->click(); });
    QCoreApplication::processEvents();
}

void GraphFixture::backToMainWindow() {
    activate(*form().window());
}

void GraphFixture::bringGraphForward() {
    activate(*graph().window());
}

void GraphFixture::trials(std::initializer_list<int> outcomes) {
    // Outcome 1 is heads and heads, 2 heads and tails, 3 tails and heads, 4 tails and tails.
    for (const int outcome : outcomes)
        trial(outcome <= 2 ? heads : tails, outcome % 2 == 1 ? heads : tails);
}

int GraphFixture::drawings() {
    // This line stands for a whole drawing, so it must match the graph's axis exactly in ends,
    // colour and empty text.
    const forms::DrawingOperation verticalAxis{
        forms::DrawingOperation::Kind::Line, {100, 5}, {100, 110}, qRgb(0, 0, 0), {}};
    return static_cast<int>(std::count(operations().begin(), operations().end(), verticalAxis));
}

QRgb GraphFixture::shownAt(forms::Single x, forms::Single y) {
    QWidget& canvas = *graph().Picture1.widget();
    const QImage shown = graph().window()->grab().toImage();
    // From the canvas's contents, past its frame, to the coordinates of the window.
    const QPoint pixel = graph().Picture1.pixelAt(x, y) + canvas.contentsRect().topLeft() +
                         canvas.mapTo(graph().window(), QPoint(0, 0));
    // The grab is in device pixels, hence the ratio; the mask drops alpha.
    return shown.pixel(pixel * shown.devicePixelRatio()) & RGB_MASK;
}

bool GraphFixture::holds(forms::Single x, forms::Single y, QRgb colour) {
    const QImage& picture = graph().Picture1.picture();
    const int ratio = qRound(picture.devicePixelRatio());
    // At ratio 2, pixel (10, 5) covers device pixels 20 to 21 by 10 to 11.
    const QPoint pixel = graph().Picture1.pixelAt(x, y) * ratio;
    for (int dy = 0; dy < ratio; ++dy)
        for (int dx = 0; dx < ratio; ++dx)
            if ((picture.pixel(pixel + QPoint(dx, dy)) & RGB_MASK) == (colour & RGB_MASK))
                return true;
    return false;
}
