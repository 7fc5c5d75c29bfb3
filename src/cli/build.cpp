// v35ctl build FILE.json -o OUT.dat [--date "yyyy-MM-dd HH:mm"]: the .dat file the program would
// save for that data.
#include "CodeplugFiles.h"
#include "Command.h"

#include "core/FileIo.h"

#include <QCommandLineParser>
#include <QDateTime>

namespace {

// Returns ExitUsage for bad arguments, ExitFailure when the read or the write fails, and ExitOk
// otherwise.
int RunBuild(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the .dat file of a codeplug given as JSON."));
    parser.addHelpOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("the .dat (or .json) file to write; -: standard output"),
                                    QStringLiteral("OUT.dat"));
    const QCommandLineOption date(QStringLiteral("date"),
                                  QStringLiteral("the save date in the header (default: now)"),
                                  QStringLiteral("yyyy-MM-dd HH:mm"));
    const QCommandLineOption force = TerminalForceOption();
    parser.addOption(output);
    parser.addOption(date);
    parser.addOption(force);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("the codeplug in its JSON form (-: standard input)"));
    const QString usage =
        QStringLiteral("usage: v35ctl build FILE.json -o OUT.dat [--date \"yyyy-MM-dd HH:mm\"] [--force]\n");
    // A value here means the run is over: --help was shown or an argument was bad.
    if (const std::optional<int> done = ParseCommandLine(parser, "build", args, usage))
        return *done;
    // Exactly one input and an -o output are required.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(output)) {
        StdErr() << usage;
        return ExitUsage;
    }
    // By default the current local time, in the same form that --date must use.
    QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (parser.isSet(date)) {
        when = parser.value(date);
        // A --date that is not exactly in that form is a usage error, and nothing is read.
        if (!IsHeaderDate(when)) {
            StdErr() << "v35ctl build: --date \"" << when << "\" is not a date \"yyyy-MM-dd HH:mm\"\n"
                     << usage;
            return ExitUsage;
        }
    }
    const QString in = parser.positionalArguments().first();
    // Any output name problem is a usage error, reported before the input is read.
    if (const QString why = OutputNameProblem(parser.value(output), {in}, CodeplugSuffixes(), RunFileTexts());
        !why.isEmpty()) {
        StdErr() << "v35ctl build: " << why << '\n';
        return ExitUsage;
    }
    CodeplugFile file;
    QString error;
    // The input is the JSON form whatever its name ends in; nothing is written when it is refused.
    if (!ReadCodeplugFile(in, file, &error, CodeplugFormat::Json) ||
        !WriteCodeplugFile(parser.value(output), file.Plug, when, &error, parser.isSet(force))) {
        StdErr() << "v35ctl build: " << error << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

// A static object, so the command is registered before any command runs.
const CommandRegistration reg{{"build", "write a .dat file from JSON", &RunBuild}};

} // namespace
