// v35ctl dump FILE.dat: the codeplug as JSON on standard output.
#include "CodeplugFiles.h"
#include "Command.h"

#include "radiodata/CodeplugJson.h"

#include <QCommandLineParser>

namespace {

// Parsing goes through ParseCommandLine, which returns a code only for a parse error (ExitUsage)
// or for --help (ExitOk); otherwise exactly one positional name must remain. The file is read into
// a CodeplugFile, and a failed read ends with ExitFailure and the reader's message.
int RunDump(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the codeplug of a .dat file as JSON."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("the .dat file (or the JSON form); -: standard input"));
    const QString usage = QStringLiteral("usage: v35ctl dump FILE.dat\n");
    if (const std::optional<int> done = ParseCommandLine(parser, "dump", args, usage))
        return *done;
    if (parser.positionalArguments().size() != 1) {
        StdErr() << usage;
        return ExitUsage;
    }
    CodeplugFile file;
    QString error;
    if (!ReadCodeplugFile(parser.positionalArguments().first(), file, &error)) {
        StdErr() << "v35ctl dump: " << error << '\n';
        return ExitFailure;
    }
    // The band table and the file's saved text go into the JSON along with the codeplug.
    StdOut() << QString::fromUtf8(CodeplugToJson(file.Plug, Tables().Bands, file.SavedText));
    return ExitOk;
}

const CommandRegistration reg{{"dump", "print a .dat file as JSON", &RunDump}};

} // namespace
