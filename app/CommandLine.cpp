#include "CommandLine.h"
#include "Program.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

void answerHelpOrVersion(int& argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Coin toss experiment for a first lesson in probability."));
    // Qt's own options are words after a single dash (-platform, -reverse): read as words, none
    // of them is taken for -h or -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help option would offer --help-all for Qt's options too, which only an
    // application on a display can list; the help names -h and --help alone.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // An option the parser does not know is no error: the program takes no notice of it.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version))
        return;
    nameProgram();
    // The parser prints through the application object; one without a display serves it.
    const QCoreApplication core(argc, argv);
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp(0);
}
