// v35ctl read --port P -o OUT.dat|OUT.json: reads the radio into a file.
#include "CodeplugFiles.h"
#include "Command.h"
#include "LinkSession.h"

#include "app/Maindb.h"
#include "core/FileIo.h"
#include "lang/Language.h"
#include "link/ReadOperation.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// Everything that can fail without the radio is checked first: the arguments, the link options,
// the output name and output to a terminal. Then the radio is read. The file is written only after
// RunLinkOperation reports success, stamped with the current minute.
int RunRead(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads the radio on a serial port and writes its data to a .dat file or, for a name ending in\n"
        ".json, to the JSON form. The file is written only after a complete read."));
    parser.addHelpOption();
    AddLinkOptions(parser);
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("The file to write (.dat or .json); -: standard output."),
                      QStringLiteral("OUT")});
    const QCommandLineOption force = TerminalForceOption();
    parser.addOption(force);
    const QString usage =
        QStringLiteral("usage: v35ctl read --port P -o OUT.dat|OUT.json [--retries N] [--verbose]\n"
                       "       [--force]\n");
    if (const std::optional<int> done = ParseCommandLine(parser, "read", args, usage))
        return *done;
    LinkOptions options;
    if (!parser.positionalArguments().isEmpty()) {
        StdErr() << "v35ctl read: unexpected argument '" << parser.positionalArguments().first() << "'\n"
                 << usage;
        return ExitUsage;
    }
    if (!ParseLinkOptions(parser, QStringLiteral("read"), options)) {
        StdErr() << usage;
        return ExitUsage;
    }
    const QString out = parser.value(QStringLiteral("output"));
    // An empty value counts as missing, so both a missing -o and an empty one are refused.
    if (out.isEmpty()) {
        StdErr() << "v35ctl read: -o is required\n" << usage;
        return ExitUsage;
    }
    // The input list is empty because no file is read, so only the output name and its suffix are
    // checked.
    if (const QString why = OutputNameProblem(out, {}, CodeplugSuffixes(), RunFileTexts()); !why.isEmpty()) {
        StdErr() << "v35ctl read: " << why << '\n';
        return ExitUsage;
    }
    // Known before the radio is read, so that a read is not lost for want of --force.
    if (!IsJsonPath(out) && !parser.isSet(force) && IsTerminalOutput(out)) {
        StdErr() << "v35ctl read: " << out << ": " << RunMessages().CliTerminalForce << '\n';
        return ExitUsage;
    }

    TfMaindb db(QCoreApplication::applicationDirPath());
    // The language is applied before ReadOperation is handed db.Messages.
    ApplyLanguageOption(db);
    // The prompter is given the --retries count.
    CliPrompter prompter(QStringLiteral("read"), options.Retries);
    ReadOperation op(db.Catalogue, db.BandList, db.Messages, prompter);
    // A false result ends with ExitFailure and writes no file.
    if (!RunLinkOperation(op, prompter, options, QStringLiteral("read"), RunMessages().CliReading))
        return ExitFailure;

    QString error;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // --force is passed again, to the writer itself.
    if (!WriteCodeplugFile(out, op.Result(), now, &error, parser.isSet(force))) {
        StdErr() << "v35ctl read: " << error << '\n';
        return ExitFailure;
    }
    // The message is filled with the number of channels read, the band's text and the output name.
    StdErr() << "v35ctl read: "
             << MessageWith(db.Messages.CliReadDone, QString::number(op.Result().Channels.size()),
                            db.BandList.BandTextOf(op.Result().BandId).trimmed())
                    .arg(out)
             << '\n';
    return ExitOk;
}

const CommandRegistration reg{{"read", "read the radio into a .dat or .json file", &RunRead}};

} // namespace
