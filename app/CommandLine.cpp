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
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // An option the parser does not know is no error: the program takes no notice of it.
    parser.parse(arguments);
    const bool helpAsked = parser.isSet(help) || parser.isSet(QStringLiteral("help-all"));
    if (!helpAsked && !parser.isSet(version))
        return;
    nameProgram();
    // The parser prints through the application object; one without a display serves it.
    const QCoreApplication core(argc, argv);
    if (parser.isSet(version))
        parser.showVersion();
    parser.showHelp(0);
}
