// v35ctl ports: the serial ports that can be opened now, one a line.
#include "Command.h"

#include "link/Ports.h"

#include <QCommandLineParser>

namespace {

// The parsing is done here rather than through ParseCommandLine so that a positional argument is
// refused in the same message. When parse succeeded, errorText is empty and the message reads
// "takes no arguments". ListComPorts fills the list, printed one per line; an empty list prints
// nothing and still exits ExitOk.
int RunPorts(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the serial ports that can be opened now. With the environment variable V35_PORTS set\n"
        "(ports separated by ':', by ';' on Windows), the ports it names are listed instead of those\n"
        "the system finds, when they can be opened: pseudo-terminals such as v35sim's, virtual serial\n"
        "ports, or only the cables of a fleet station. The program's port list is the same."));
    parser.addHelpOption();
    if (!parser.parse(QStringList{QStringLiteral("v35ctl ports")} + args) ||
        !parser.positionalArguments().isEmpty()) {
        StdErr() << "v35ctl ports: "
                 << (parser.errorText().isEmpty() ? QStringLiteral("takes no arguments") : parser.errorText())
                 << "\nusage: v35ctl ports\n";
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        StdOut() << parser.helpText();
        return ExitOk;
    }
    QStringList ports;
    ListComPorts(&ports);
    for (const QString& p : ports)
        StdOut() << p << '\n';
    return ExitOk;
}

const CommandRegistration reg{{"ports", "list the serial ports that can be opened", &RunPorts}};

} // namespace
