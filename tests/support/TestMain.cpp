#include "SoundLoads.h"
#include "forms/Runtime.h"
#include "forms/SystemColoursStyle.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    forms::prepareProcess();
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    ui::registerFontSubstitutes();
    forms::SystemColoursStyle::install();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    waitForSoundLoads();
    return result;
}
