// The icon files the desktop shows are the main window's icon, enlarged pixel for pixel.
#include "ui/Form1Layout.h"

#include <QImage>
#include <gtest/gtest.h>

class IconFile : public testing::TestWithParam<int> {};

TEST_P(IconFile, IsTheWindowIconEnlargedWithoutSmoothing) {
    const int size = GetParam();
    // The design holds something callable that may be empty, so it is tested before it is called.
    ASSERT_TRUE(ui::form1Layout().design.icon);
    const QImage icon = ui::form1Layout().design.icon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const QImage file(QStringLiteral(ICON_FOLDER "/%1/porutemika.png").arg(size));
    ASSERT_EQ(file.size(), QSize(size, size));
    // At 128 the factor is 4, so file pixel (7, 5) must equal icon pixel (1, 1). Sizes must be
    // multiples of 32, or the division would lead outside the icon.
    const int factor = size / icon.width();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(file.pixel(x, y), icon.pixel(x / factor, y / factor)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconFile, testing::Values(32, 64, 128),
                         [](const auto& info) { return "px" + std::to_string(info.param); });
