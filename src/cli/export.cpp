// v35ctl export FILE.dat|FILE.json -o OUT.csv: the channels as CSV in the column layout of the
// open-source radio programming tools.
#include "CodeplugFiles.h"
#include "Command.h"

#include "core/FileIo.h"
#include "radiodata/CodeplugCsv.h"

#include <QCommandLineParser>

namespace {

// The output name is checked against the input and the csv suffix before anything is read, so a
// refused name costs no read. Only then is the codeplug read; only its channels become CSV.
int RunExport(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the channels of a codeplug as CSV (Location, Frequency, Duplex, Offset, Tone, ...)."));
    parser.addHelpOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("the CSV file to write; -: standard output"),
                                    QStringLiteral("OUT.csv"));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("the .dat file or the JSON form; -: standard input"));
    const QString usage = QStringLiteral("usage: v35ctl export FILE.dat|FILE.json -o OUT.csv\n");
    if (const std::optional<int> done = ParseCommandLine(parser, "export", args, usage))
        return *done;
    // The FILE and -o are both required; either one missing prints the usage and exits with
    // ExitUsage.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(output)) {
        StdErr() << usage;
        return ExitUsage;
    }
    const QString in = parser.positionalArguments().first();
    const QString out = parser.value(output);
    // The input name is passed so the check can compare the output with it. A non-empty text is
    // the refusal, reported as a usage error.
    if (const QString why = OutputNameProblem(out, {in}, {QStringLiteral("csv")}, RunFileTexts());
        !why.isEmpty()) {
        StdErr() << "v35ctl export: " << why << '\n';
        return ExitUsage;
    }
    CodeplugFile file;
    QString error;
    if (!ReadCodeplugFile(in, file, &error)) {
        StdErr() << "v35ctl export: " << error << '\n';
        return ExitFailure;
    }
    // The import command passes its byte limit to DescribeFileResult for a read; this write passes
    // 0 instead.
    if (const FileResult written = WriteOutputFile(out, ChannelsToCsv(file.Plug)); !written) {
        StdErr() << "v35ctl export: " << DescribeFileResult(out, written, 0, RunFileTexts()) << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

const CommandRegistration reg{{"export", "write the channels of a .dat or .json file as CSV", &RunExport}};

} // namespace
