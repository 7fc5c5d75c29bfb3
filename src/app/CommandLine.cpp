/*
 * Sets up the desktop program's command line. AddProgramOptions adds the help and version options,
 * --demo, --export-report and an optional data-file argument to a QCommandLineParser. HelpTextOf
 * rewrites that parser's help so the usage line names the program.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>

QString VersionText(const QString& program) {
    // V35_VERSION must be a string literal, since it is joined to " " at compile time inside
    // QStringLiteral.
    return program + QStringLiteral(" " V35_VERSION);
}

void AddProgramOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "V35 programming software: reads the V35 handheld radio over a serial cable, edits its "
        "channels and settings, writes them back, keeps them in .dat files and prints a "
        "settings report."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("demo"),
         QStringLiteral("Run with a simulated radio inside the program, chosen as the port; the saved port "
                        "is kept for the next start.")},
        {QStringLiteral("export-report"),
         QStringLiteral("Write the settings report of the data file IN.dat to the PDF file named by the next "
                        "argument, without any window, and exit."),
         QStringLiteral("IN.dat")},
    });
    parser.addPositionalArgument(QStringLiteral("FILE.dat"), QStringLiteral("A data file to open at start."),
                                 QStringLiteral("[FILE.dat]"));
}

QString HelpTextOf(const QCommandLineParser& parser, const QString& program) {
    // Without a multiline option, ^ matches only at the start of the help, so only the first word
    // ending in a colon and the word after it are rewritten. Example: "Usage: /opt/bin/v35
    // [options]" becomes "Usage: v35 [options]".
    static const QRegularExpression usage(QStringLiteral("^(\\S+:) \\S+"));
    return parser.helpText().replace(usage, QStringLiteral("\\1 ") + program);
}
