#include "forms/windows/Runtime.h"
#include "support/TestProcess.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <gtest/gtest.h>

// The tests of the form runtime and the layers beneath it: the runtime started as the program
// starts it, without the program.
int main(int argc, char* argv[]) {
    prepareTestProcess();
    forms::prepareProcess();
    QApplication application(argc, argv);
    forms::prepareRuntime(application);
    // The faces the program brings where the system lacks them (on Windows the build puts them
    // beside the tests); the offscreen platform there knows no system faces at all.
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& face : fonts.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(face));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
