// v35ctl import IN.csv [--base FILE.dat|FILE.json] -o OUT.dat|OUT.json [--skip-bad]: channels from
// CSV into a codeplug.
#include "CodeplugFiles.h"
#include "Command.h"

#include "core/FileIo.h"
#include "core/Values.h"
#include "radiodata/CodeplugCsv.h"
#include "radiodata/CodeplugJson.h"

#include <QCommandLineParser>
#include <QDateTime>

namespace {

// Far more than 128 channels of CSV ever take.
constexpr qint64 kMaxCsvBytes = 4 * 1024 * 1024;

// The order matters: every check that needs no file comes first, then the base is read, then the
// CSV. The limits come from the base's model and band, and the rows are judged against them. The
// file is written only when at least one row was taken and, unless --skip-bad, none was refused.
int RunImport(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Takes the channels of a CSV file into a codeplug: the rows replace the channels of the same "
        "number; the other channels and every setting come from --base (or a new codeplug)."));
    parser.addHelpOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("the .dat or .json file to write; -: standard output"),
                                    QStringLiteral("OUT"));
    const QCommandLineOption base(QStringLiteral("base"), QStringLiteral("the codeplug the channels go into"),
                                  QStringLiteral("FILE"));
    const QCommandLineOption skipBad(QStringLiteral("skip-bad"),
                                     QStringLiteral("take the rows the radio can hold and name the others"));
    const QCommandLineOption force = TerminalForceOption();
    // Without --verbose, limits.KeptRefusals is set to kCsvListedRefusals, which caps how many
    // refusals are kept for the listing; RefusedCount still counts them all.
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("list every refused row, not only the first 20"));
    parser.addOption(verbose);
    parser.addOption(output);
    parser.addOption(base);
    parser.addOption(skipBad);
    parser.addOption(force);
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("the CSV file; -: standard input"));
    const QString usage = QStringLiteral(
        "usage: v35ctl import IN.csv [--base FILE.dat|FILE.json] -o OUT.dat|OUT.json [--skip-bad]\n"
        "       [--verbose] [--force]\n");
    if (const std::optional<int> done = ParseCommandLine(parser, "import", args, usage))
        return *done;
    if (parser.positionalArguments().size() != 1 || !parser.isSet(output)) {
        StdErr() << usage;
        return ExitUsage;
    }
    const QString in = parser.positionalArguments().first();
    const QString out = parser.value(output);
    // The CSV and, when given, the base both go to the output-name check, so the output is checked
    // against every file this run reads.
    QStringList inputs{in};
    if (parser.isSet(base))
        inputs << parser.value(base);
    // For example, "v35ctl import - --base - -o out.dat" puts "-" in the list twice. Standard
    // input can feed only one of them.
    if (IsStandardStream(in) && inputs.count(in) == 2) {
        StdErr() << "v35ctl import: standard input can be read only once, not as the CSV and --base\n";
        return ExitUsage;
    }
    if (const QString why = OutputNameProblem(out, inputs, CodeplugSuffixes(), RunFileTexts());
        !why.isEmpty()) {
        StdErr() << "v35ctl import: " << why << '\n';
        return ExitUsage;
    }
    // Without --base, this default-constructed file is the new codeplug the rows go into.
    CodeplugFile file;
    QString error;
    if (parser.isSet(base) && !ReadCodeplugFile(parser.value(base), file, &error)) {
        StdErr() << "v35ctl import: " << error << '\n';
        return ExitFailure;
    }
    QByteArray csv;
    // At most kMaxCsvBytes (4 MiB) are read. A larger or unreadable input ends the run with
    // ExitFailure and a description of the failure.
    if (const FileResult read = ReadFileLimited(in, kMaxCsvBytes, csv); !read) {
        StdErr() << "v35ctl import: " << DescribeFileResult(in, read, kMaxCsvBytes, RunFileTexts()) << '\n';
        return ExitFailure;
    }
    // This is null when no catalogue entry matches the codeplug's identity; the channel limit is
    // then 0.
    const TMacType* model = Tables().Catalogue.FindByIdentity(file.Plug.Identity);
    CsvLimits limits;
    limits.ChannelCount = model ? model->ChannelCount : 0;
    double low = 0, high = 0;
    // The band id is turned into text and then into low and high frequencies. A band id the table
    // does not know stops the import before any row is judged.
    if (!ParseBandText(KnownBandText(Tables().Bands, file.Plug.BandId), low, high)) {
        StdErr() << "v35ctl import: the codeplug's band " << file.Plug.BandId
                 << " is not one this radio has\n";
        return ExitFailure;
    }
    // Frequencies are accepted up to kChannelBandMargin outside the band on each side.
    limits.Low = low - kChannelBandMargin;
    limits.High = high + kChannelBandMargin;
    if (!parser.isSet(verbose))
        limits.KeptRefusals = kCsvListedRefusals;
    const CsvTexts texts = CsvTextsOfLanguageOption();
    const CsvChannels got = ChannelsFromCsv(csv, file.Plug, limits, texts);
    if (got.RefusedCount > 0)
        StdErr() << "v35ctl import: " << in << ":\n"
                 << CsvRefusalText(got.Refused, texts, got.RefusedCount) << '\n';
    // This case is a CSV with no rows at all, as opposed to rows that were all refused.
    if (got.Channels.empty() && got.RefusedCount == 0)
        StdErr() << "v35ctl import: " << in << ": " << texts.NoRows << '\n';
    // Nothing is written when no row could be taken, --skip-bad or not: the base alone is no import.
    if (got.Channels.empty() || (got.RefusedCount > 0 && !parser.isSet(skipBad)))
        return ExitFailure;
    // Each accepted row replaces the channel of the same number; channels without a row keep the
    // base's values.
    for (const auto& [channel, values] : got.Channels)
        file.Plug.Channels[channel] = values;
    // The write is stamped with the current time to the minute. --force is passed on for output to
    // a terminal.
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!WriteCodeplugFile(out, file.Plug, when, &error, parser.isSet(force))) {
        StdErr() << "v35ctl import: " << error << '\n';
        return ExitFailure;
    }
    // The summary goes to standard error, so that with -o - standard output carries only the
    // written file.
    StdErr() << "v35ctl import: " << CsvImportSummary(got, texts) << '\n';
    return ExitOk;
}

const CommandRegistration reg{
    {"import", "take the channels of a CSV file into a .dat or .json file", &RunImport}};

} // namespace
