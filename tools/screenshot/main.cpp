// Saves each of the program's windows as a PNG file, for review by eye: run on the offscreen
// platform, at the scale QT_SCALE_FACTOR gives, which goes into the file names
// (main-1x.png, main-2x.png). scripts/screenshots runs it at scale 1 and 2.
#include "app/Program.h"
#include "app/Windows.h"
#include "experiment/Form1.h"
#include "forms/windows/Runtime.h"
#include "graph/Form2.h"
#include "help/Form4.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

// A window to save: its file name, and how to bring it up on the screen; it returns the window.
struct Shot {
    const char* name;
    std::function<QWidget*()> bringUp;
};

// The quit question waits in a modal loop of its own: it is grabbed from inside that loop, then
// answered No.
std::optional<QPixmap> quitBox;

QWidget* grabQuitBox() {
    mainWindow().Show();
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QCoreApplication::processEvents();
        quitBox = box->grab();
        box->button(QMessageBox::No)->click();
    });
    mainWindow().Command4_Click();
    return mainWindow().window();
}

const std::vector<Shot> shots = {
    {"main",
     [] {
         mainWindow().Show();
         return mainWindow().window();
     }},
    {"help",
     [] {
         mainWindow().Show();
         mainWindow().Command7_Click();
         return helpWindow().window();
     }},
    {"graph",
     [] {
         // After a run to the limit, so that every curve has its full length.
         Form1& main = mainWindow();
         main.Show();
         main.Command1_Click();
         while (main.Timer2.isEnabled())
             main.Timer2_Timer();
         main.Command6_Click();
         return graphWindow().window();
     }},
    {"quit", grabQuitBox},
};

QString scaleName() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return QString::number(factor.isEmpty() ? 1.0 : factor.toDouble());
}

bool save(const Shot& shot, const QDir& folder) {
    QWidget* window = nullptr;
    forms::dispatch([&] { window = shot.bringUp(); });
    if (!window) {
        std::fprintf(stderr, "%s: no window to save\n", shot.name);
        return false;
    }
    QCoreApplication::processEvents();
    const QString file = folder.filePath(QStringLiteral("%1-%2x.png").arg(shot.name, scaleName()));
    const QPixmap picture = quitBox ? *std::exchange(quitBox, std::nullopt) : window->grab();
    if (!picture.save(file)) {
        std::fprintf(stderr, "%s: cannot write %s\n", shot.name, qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto application = startProgram(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QDir folder(arguments.size() > 1 ? arguments.at(1) : QStringLiteral("screenshots"));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    Windows windows;
    bool saved = true;
    for (const Shot& shot : shots)
        saved = save(shot, folder) && saved;
    return saved ? 0 : 1;
}
