// v35ctl write --port P [--port P2 ...] IN.dat|IN.json: writes a file into one radio or into
// several at once, each with a backup read before and a read-back check after.
#include "CodeplugFiles.h"
#include "Command.h"
#include "LinkSession.h"

#include "app/Maindb.h"
#include "core/FileIo.h"
#include "lang/Language.h"
#include "link/Backups.h"
#include "link/Ports.h"
#include "link/ReadOperation.h"
#include "link/SafeWrite.h"
#include "link/VerifyOperation.h"
#include "link/WriteCheck.h"
#include "link/WriteOperation.h"
#include "radiodata/CodeplugCsv.h"
#include "radiodata/MemoryImage.h"
#include "radiodata/WriteRead.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// A band by its text (blanks around the numbers do not matter) or by its id.
int FindBand(const TFrqList& bands, const QString& text) {
    // Blanks are removed from both the wanted text and each entry, and the texts are compared
    // without regard to case. So "400.0-470.0mhz" finds "400.0 - 470.0MHz", and "3" finds the band
    // with id 3. A text that matches nothing gives 0, which RunWrite reports as an unknown band.
    const QString wanted = QString(text).remove(QLatin1Char(' '));
    for (const TFrqList::Entry& b : bands.Entries())
        if (QString(b.Text).remove(QLatin1Char(' ')).compare(wanted, Qt::CaseInsensitive) == 0 ||
            QString::number(b.Id) == wanted)
            return b.Id;
    return 0;
}

// The values one radio of a fleet gets instead of the file's.
struct PerRadio {
    // An unset field keeps the file's value for that radio.
    std::optional<QString> RadioName;
    std::optional<QString> AniCode;
};

// On refusal the reason is written through why, so the caller must pass a valid pointer.
bool CheckRadioName(const QString& name, QString* why) {
    if (IsStorableRadioName(name))
        return true;
    *why = QStringLiteral("RadioName '%1' is not up to six characters the radio can store").arg(name);
    return false;
}

bool CheckAniCode(const QString& code, QString* why) {
    if (IsStorableAniCode(code))
        return true;
    *why = QStringLiteral("AniCode '%1' is not one to four digits").arg(code);
    return false;
}

// "PORT:RadioName=NAME" or "PORT:AniCode=DIGITS". The port may itself hold a colon ("COM3" does not,
// a device path does not); the last colon before the key separates them.
bool ParseSet(const QString& text, std::map<QString, PerRadio>& out, QString* why) {
    // For example, "/dev/ttyUSB0:AniCode=123" gives the port "/dev/ttyUSB0", the key AniCode and
    // the value "123". The key is matched without regard to case.
    static const QRegularExpression re(QStringLiteral("^(.+):(RadioName|AniCode)=(.*)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) {
        *why = QStringLiteral("--set wants PORT:RadioName=NAME or PORT:AniCode=DIGITS, not '%1'").arg(text);
        return false;
    }
    // This entry is created before the value is checked. A later --set for the same port and key
    // overwrites the earlier one. RunWrite reads --per-radio first, so --set values override the
    // file's.
    PerRadio& r = out[m.captured(1)];
    const QString value = m.captured(3);
    if (m.captured(2).compare(QLatin1String("RadioName"), Qt::CaseInsensitive) == 0) {
        if (!CheckRadioName(value, why))
            return false;
        r.RadioName = value;
    } else {
        if (!CheckAniCode(value, why))
            return false;
        r.AniCode = value;
    }
    return true;
}

// A CSV of port, radio name, ANI code, plain or quoted; an empty field keeps the file's value; a
// first line that starts with "port" is a heading. Each port once.
bool ReadPerRadioFile(const QString& path, std::map<QString, PerRadio>& out, QString* why) {
    QByteArray bytes;
    // The file is read only up to 1 MiB; a larger one is refused with the described result.
    const FileResult read = ReadFileLimited(path, 1 << 20, bytes);
    if (!read) {
        *why = DescribeFileResult(path, read, 1 << 20, RunFileTexts());
        return false;
    }
    // Spreadsheets put a byte-order mark in front of a UTF-8 CSV.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // This remembers the line each port was first given on, so a duplicate can name it.
    std::map<QString, int> lineOf;
    bool first = true;
    for (CsvRecord& record : SplitCsvRecords(QString::fromUtf8(bytes))) {
        const auto refuse = [&](const QString& reason) {
            *why = QStringLiteral("%1 line %2: %3").arg(path).arg(record.Line).arg(reason);
            return false;
        };
        // Only a blank record without a quoting fault is skipped; a blank one with a fault still
        // falls through to the fault checks.
        if (record.Problem == CsvRecord::Fault::None && record.IsBlank())
            continue;
        QStringList& f = record.Fields;
        // This is built before trimming, so the messages quote the fields as they were written.
        const QString shown = ReadableText(f.join(QLatin1Char(',')));
        if (record.Problem == CsvRecord::Fault::OpenQuote)
            return refuse(QStringLiteral("a quote is not closed in '%1'").arg(shown));
        if (record.Problem == CsvRecord::Fault::TextAfterQuote)
            return refuse(QStringLiteral("text '%1' after a closing quote").arg(ReadableText(record.After)));
        // Blanks around a field do not count, as spreadsheets write them.
        for (QString& field : f)
            field = field.trimmed();
        // Only the first non-blank record can be a heading. For example, "Port,Name,ANI" is
        // skipped there, but the same line further down is refused as a row.
        const bool heading = first && f[0].startsWith(QLatin1String("port"), Qt::CaseInsensitive);
        first = false;
        if (heading)
            continue;
        // A row needs two or three fields and a port. For example, "COM3,ALPHA" sets only the
        // name.
        if (f.size() < 2 || f.size() > 3 || f[0].isEmpty())
            return refuse(QStringLiteral("want 'port,name,ani', not '%1'").arg(shown));
        if (const auto seen = lineOf.find(f[0]); seen != lineOf.end())
            return refuse(QStringLiteral("port %1 is already given on line %2").arg(f[0]).arg(seen->second));
        lineOf[f[0]] = record.Line;
        PerRadio& r = out[f[0]];
        if (!f[1].isEmpty()) {
            if (!CheckRadioName(f[1], why))
                return refuse(*why);
            r.RadioName = f[1];
        }
        if (f.size() == 3 && !f[2].isEmpty()) {
            if (!CheckAniCode(f[2], why))
                return refuse(*why);
            r.AniCode = f[2];
        }
    }
    return true;
}

// Idle, and any phase without a label, gives an empty text.
QString PhaseLabel(SafeWrite::Phase phase) {
    switch (phase) {
    case SafeWrite::Phase::Backup:
        return RunMessages().CliBackingUp;
    case SafeWrite::Phase::Write:
        return RunMessages().CliWriting;
    case SafeWrite::Phase::Verify:
        return RunMessages().CliVerifying;
    default:
        return QString();
    }
}

// Every phase other than Backup and Verify, Idle included, maps to the writer.
LinkOperation* OperationOf(SafeWrite& job, SafeWrite::Phase phase) {
    switch (phase) {
    case SafeWrite::Phase::Backup:
        return &job.BackupReader();
    case SafeWrite::Phase::Verify:
        return &job.Verifier();
    default:
        return &job.Writer();
    }
}

// A negative id means no band is known and shows "-". An id counts as a real band only when its
// text looks up back to the same id; otherwise CliBlankBand is shown with the number.
QString BandText(const TFrqList& bands, int id) {
    if (id < 0)
        return QStringLiteral("-");
    return bands.BandIdOf(bands.BandTextOf(id)) == id
               ? bands.BandTextOf(id).trimmed()
               : MessageWith(RunMessages().CliBlankBand, QString::number(id));
}

// A success shows whether it was verified. A failure is named by its stage.
QString ResultText(const SafeWriteReport& r) {
    const TLanguage& m = RunMessages();
    if (r.Success)
        return r.Verified ? m.CliWrittenVerified : m.CliWritten;
    switch (r.FailedAt) {
    case SafeWriteReport::Stage::Backup:
        return m.CliFailedBackup;
    case SafeWriteReport::Stage::Write:
        return m.CliFailedWrite;
    case SafeWriteReport::Stage::Verify:
        // A failed verify with no differences means the read-back itself failed, not the
        // comparison.
        return r.Differences.isEmpty()
                   ? m.CliFailedReadBack
                   : MessageWith(m.CliFailedVerify, QString::number(r.Differences.size()));
    case SafeWriteReport::Stage::None:
        break;
    }
    return m.CliFailed;
}

// What went wrong on one radio, a line each (the differing blocks with --verbose).
void PrintFailure(const TfMaindb& db, const SafeWriteReport& r, const QString& prefix, bool verbose) {
    if (r.FailedAt == SafeWriteReport::Stage::Backup)
        StdErr() << prefix << MessageWith(db.Messages.CliBackupFailed, r.Port) << '\n';
    if (!r.Differences.isEmpty()) {
        StdErr() << prefix << MessageWith(db.Messages.CliVerifyFailed, r.Port) << '\n';
        for (const QString& line : DifferenceLines(r.Differences, db.Messages, RunGridTitles()))
            StdErr() << "  " << line << '\n';
        if (verbose)
            for (const WriteDifference& d : r.Differences)
                StdErr() << "  block " << d.BlockText() << '\n';
        return;
    }
    if (!r.Failure.Message.isEmpty())
        StdErr() << prefix << r.Failure.Message << '\n';
    if (!r.Failure.Context.isEmpty())
        StdErr() << "  " << r.Failure.Context << '\n';
}

// This is the state of one port in a fleet run. The job's signal handlers update Phase, Position
// and Maximum, FleetProgress reads them, and Done is set when the job finishes.
struct FleetRadio {
    QString Port;
    std::unique_ptr<UnattendedPrompter> Prompts; // the table tells what went wrong
    std::unique_ptr<SafeWrite> Job;
    SafeWrite::Phase Phase = SafeWrite::Phase::Idle;
    int Position = 0;
    int Maximum = 0;
    bool Done = false;
};

// One line per port, redrawn in place.
class FleetProgress {
public:
    // The port column is at least 4 wide and grows to the longest port name.
    explicit FleetProgress(const std::vector<std::unique_ptr<FleetRadio>>& radios) : Radios(radios) {
        for (const auto& r : Radios)
            Width = std::max(Width, static_cast<int>(r->Port.size()));
    }
    void Draw() {
        // After the first draw, the ANSI "cursor up N" escape moves back over the previous N lines
        // so they are overwritten; "\r\x1b[2K" then clears each line before it is rewritten.
        if (Drawn)
            StdErr() << "\x1b[" << Radios.size() << 'A';
        for (const auto& r : Radios) {
            QString state;
            // For example, a radio writing block 12 of 64 shows "<write label> 12/64". While
            // Maximum is 0, only the label is shown; a radio not yet started shows CliWaiting.
            if (r->Done)
                state = ResultText(r->Job->Report());
            else if (r->Phase == SafeWrite::Phase::Idle)
                state = RunMessages().CliWaiting;
            else if (r->Maximum == 0)
                state = PhaseLabel(r->Phase);
            else
                state = QStringLiteral("%1 %2/%3").arg(PhaseLabel(r->Phase)).arg(r->Position).arg(r->Maximum);
            StdErr() << "\r\x1b[2K" << r->Port.leftJustified(Width) << "  " << state << '\n';
        }
        StdErr().flush();
        Drawn = true;
    }

private:
    // This holds a reference to RunFleet's vector, which is not resized after the view is built;
    // the view must not outlive it.
    const std::vector<std::unique_ptr<FleetRadio>>& Radios;
    int Width = 4;
    bool Drawn = false;
};

// Column widths are taken over every row, the heading included. The seconds column is
// right-aligned and printed with one decimal, as in "12.3". trimmed drops the padding at the
// line's ends.
void PrintTable(const std::vector<std::unique_ptr<FleetRadio>>& radios, const TFrqList& bands) {
    const TLanguage& m = RunMessages();
    QList<QStringList> rows{{m.CliColPort, m.CliColBand, m.CliColBackup, m.CliColResult, m.CliColSeconds}};
    for (const auto& r : radios) {
        const SafeWriteReport& rep = r->Job->Report();
        rows.append({r->Port, BandText(bands, rep.RadioBandId),
                     rep.BackupPath.isEmpty() ? QStringLiteral("-") : rep.BackupPath, ResultText(rep),
                     QString::number(rep.Seconds, 'f', 1)});
    }
    QList<int> width(5, 0);
    for (const QStringList& row : rows)
        for (int c = 0; c < 5; ++c)
            width[c] = std::max(width[c], static_cast<int>(row[c].size()));
    for (const QStringList& row : rows) {
        QString line;
        for (int c = 0; c < 5; ++c)
            line += (c == 4 ? row[c].rightJustified(width[c]) : row[c].leftJustified(width[c])) +
                    (c < 4 ? QStringLiteral("  ") : QString());
        StdOut() << line.trimmed() << '\n';
    }
    StdOut().flush();
}

// Several radios at once, each with its own operations on its own port; all on this thread's
// event loop, which waits on the radios, not on the computer.
int RunFleet(TfMaindb& db, const QStringList& ports, const CodeplugFile& file,
             const std::map<QString, PerRadio>& perRadio, const SafeWriteOptions& safety,
             const LinkOptions& options) {
    // Each port gets its own prompter, its own SafeWrite and its own copy of the codeplug, with
    // that port's name and ANI overrides applied.
    std::vector<std::unique_ptr<FleetRadio>> radios;
    for (const QString& port : ports) {
        auto r = std::make_unique<FleetRadio>();
        r->Port = port;
        r->Prompts = std::make_unique<UnattendedPrompter>(options.Retries);
        r->Job = std::make_unique<SafeWrite>(db.Catalogue, db.BandList, db.Messages, *r->Prompts);
        Codeplug plug = file.Plug;
        if (const auto it = perRadio.find(port); it != perRadio.end()) {
            if (it->second.RadioName)
                plug.Functions.RadioName = *it->second.RadioName;
            if (it->second.AniCode)
                plug.Functions.AniCode = *it->second.AniCode;
        }
        r->Job->SetCodeplug(plug);
        // Pruned once at the end: a radio's save must not remove the backups of the others.
        SafeWriteOptions own = safety;
        own.Prune = false;
        r->Job->SetOptions(own);
        r->Job->SetPortName(port);
        radios.push_back(std::move(r));
    }
    // The redrawn table is used only when standard error is a terminal and --verbose is off, since
    // the traffic lines of --verbose would break into the redrawn lines.
    const bool terminal = ::isatty(STDERR_FILENO) == 1 && !options.Verbose;
    FleetProgress view(radios);
    QTimer redraw;
    if (terminal) {
        view.Draw();
        QObject::connect(&redraw, &QTimer::timeout, &redraw, [&view] { view.Draw(); });
        // The table is redrawn every 100 ms while the jobs run.
        redraw.start(100);
    }
    QEventLoop loop;
    // This counts the jobs not yet finished; the finished handler quits the loop when it reaches
    // 0.
    int running = static_cast<int>(radios.size());
    for (auto& r : radios) {
        FleetRadio* radio = r.get();
        // Each connection's context is the job itself, so it ends with the job.
        QObject::connect(radio->Job.get(), &SafeWrite::progress, radio->Job.get(),
                         [radio](SafeWrite::Phase phase, int position, int maximum) {
                             radio->Phase = phase;
                             radio->Position = position;
                             radio->Maximum = maximum;
                         });
        // A new step starts from nothing: the last step's count is not this one's.
        QObject::connect(radio->Job.get(), &SafeWrite::phaseChanged, radio->Job.get(),
                         [radio](SafeWrite::Phase phase) {
                             radio->Phase = phase;
                             radio->Position = 0;
                             radio->Maximum = 0;
                         });
        if (options.Verbose)
            QObject::connect(radio->Job.get(), &SafeWrite::traffic, radio->Job.get(),
                             [radio](const QString& line) {
                                 StdErr() << radio->Port << ": " << line << '\n';
                                 StdErr().flush();
                             });
        QObject::connect(radio->Job.get(), &SafeWrite::finished, &loop, [radio, &running, &loop](bool) {
            radio->Done = true;
            if (--running == 0)
                loop.quit();
        });
    }
    // Every job is started before the loop runs, and their transfers then proceed side by side on
    // this thread's event loop.
    for (auto& r : radios)
        r->Job->start();
    // If every job finished during start, running is already 0, and exec would wait for a quit
    // that never comes.
    if (running > 0)
        loop.exec();
    redraw.stop();
    // One last draw shows every radio's final result.
    if (terminal)
        view.Draw();
    // Pruning runs once, with every backup this run saved in the keep list.
    if (safety.Backup) {
        QStringList saved;
        for (const auto& r : radios)
            if (!r->Job->Report().BackupPath.isEmpty())
                saved << r->Job->Report().BackupPath;
        PruneBackups(safety.BackupFolder(), saved);
    }
    // The table goes to standard output; each failure's details go to standard error.
    PrintTable(radios, db.BandList);
    QStringList failed;
    for (const auto& r : radios)
        if (!r->Job->Report().Success) {
            failed << r->Port;
            PrintFailure(db, r->Job->Report(), QStringLiteral("v35ctl write: %1: ").arg(r->Port),
                         options.Verbose);
        }
    // A single failed radio makes the whole run exit with ExitFailure.
    if (!failed.isEmpty()) {
        StdErr() << "v35ctl write: " << MessageWith(db.Messages.CliFailedOn, ListText(db.Messages, failed))
                 << '\n';
        StdErr().flush();
        return ExitFailure;
    }
    StdErr().flush();
    return ExitOk;
}

int RunSingle(TfMaindb& db, const QString& in, const CodeplugFile& file, const SafeWriteOptions& safety,
              const LinkOptions& options) {
    // The prompter's Operation follows the phase, so its prompts refer to the operation now
    // running; it starts with the writer.
    CliPrompter prompter(QStringLiteral("write"), options.Retries);
    SafeWrite job(db.Catalogue, db.BandList, db.Messages, prompter);
    job.SetCodeplug(file.Plug);
    job.SetOptions(safety);
    job.SetPortName(options.Port);
    prompter.Operation = &job.Writer();
    // The progress line is ended before the message, so the message gets a line of its own.
    QObject::connect(
        &job.Writer(), &WriteOperation::currentChannelAssigned, &job, [&prompter, &db](int channel) {
            prompter.Progress.End();
            StdErr() << "v35ctl write: " << MessageWith(db.Messages.CliFirstChannel, QString::number(channel))
                     << '\n';
        });
    QObject::connect(&job, &SafeWrite::phaseChanged, &job, [&](SafeWrite::Phase phase) {
        prompter.Progress.End();
        prompter.Operation = OperationOf(job, phase);
    });
    if (options.Verbose)
        QObject::connect(&job, &SafeWrite::traffic, &job, [](const QString& line) {
            StdErr() << "  " << line << '\n';
            StdErr().flush();
        });
    // The progress bar is shown only on a terminal without --verbose, and only while a transfer is
    // running or ending.
    if (::isatty(STDERR_FILENO) == 1 && !options.Verbose)
        QObject::connect(
            &job, &SafeWrite::progress, &job, [&](SafeWrite::Phase phase, int position, int maximum) {
                // Only a transfer moves the bar; a write that has ended sets it back to 0.
                const LinkOperation::Stage stage = OperationOf(job, phase)->CurrentStage();
                if (stage == LinkOperation::Stage::Transferring || stage == LinkOperation::Stage::Ending)
                    prompter.Progress.Show(PhaseLabel(phase), position, maximum);
            });
    QEventLoop loop;
    QObject::connect(&job, &SafeWrite::finished, &loop, &QEventLoop::quit);
    job.start();
    // If the job finished inside start, the loop is skipped, because no finished signal would come
    // to quit it.
    if (job.Running())
        loop.exec();
    prompter.Progress.End();
    const SafeWriteReport& r = job.Report();
    // The backup path is reported even when the write then fails, since the backup holds what the
    // radio held before.
    if (!r.BackupPath.isEmpty())
        StdErr() << "v35ctl write: " << MessageWith(db.Messages.CliBackupSaved, options.Port, r.BackupPath)
                 << '\n';
    if (!r.Success) {
        PrintFailure(db, r, QStringLiteral("v35ctl write: "), options.Verbose);
        StdErr().flush();
        return ExitFailure;
    }
    if (r.Verified)
        StdErr() << "v35ctl write: " << MessageWith(db.Messages.CliWrittenVerifiedOn, in, options.Port)
                 << '\n';
    else
        StdErr() << "v35ctl write: " << MessageWith(db.Messages.CliWrittenOn, in, options.Port) << '\n';
    StdErr().flush();
    return ExitOk;
}

// The steps run in this order: parse, link options, one input file, conflicting options, safety
// options, the port list, the per-radio values (the file first, then --set, so --set wins), the
// band, and reading the file. One --port without --all-ports goes to RunSingle; every other case
// goes to RunFleet.
int RunWrite(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a .dat file (or the JSON form) into the radio on a serial port, or into several radios\n"
        "at once (--port more than once, or --all-ports). The radio's band must be the data's band (or\n"
        "--band), unless the radio is blank. Before the write the radio is read and what it held is\n"
        "kept as a .dat file (--backup DIR, or --no-backup); after it the written blocks that a read\n"
        "takes are read back and compared with what was sent (--no-verify to skip). With several\n"
        "radios a table of the results follows on standard output; the exit status is 0 only when\n"
        "every radio succeeded."));
    parser.addHelpOption();
    AddLinkOptions(parser);
    parser.addOptions({
        {QStringLiteral("band"),
         QStringLiteral("The band to write, instead of the file's: \"400.0 - 470.0MHz\" or its id."),
         QStringLiteral("TEXT")},
        {QStringLiteral("all-ports"),
         QStringLiteral("Write every port 'v35ctl ports' lists (see there for V35_PORTS).")},
        // Literal, not DefaultBackupDir(): the man page is made from this text on the build machine.
        {QStringLiteral("backup"),
         QStringLiteral("Keep the backups in DIR (default: the folder the V35 program uses too,\n"
                        "~/.local/share/v35/backups, or $XDG_DATA_HOME/v35/backups). The newest %1\n"
                        "backups there are kept, and every backup of this run.")
             .arg(kBackupsKept),
         QStringLiteral("DIR")},
        {QStringLiteral("no-backup"), QStringLiteral("Write without reading the radio first.")},
        {QStringLiteral("verify"),
         QStringLiteral("Read back and compare the written blocks that a read takes (the default).")},
        {QStringLiteral("no-verify"), QStringLiteral("Do not read back what was written.")},
        {QStringLiteral("set"),
         QStringLiteral("A value for one radio: PORT:RadioName=NAME or PORT:AniCode=DIGITS (repeatable)."),
         QStringLiteral("PORT:KEY=VALUE")},
        {QStringLiteral("per-radio"),
         QStringLiteral("A CSV of port, radio name, ANI code: each radio's own values."),
         QStringLiteral("FILE")},
    });
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("the .dat or .json file"));
    const QString usage = QStringLiteral(
        "usage: v35ctl write --port P [--port P2 ...] | --all-ports IN.dat|IN.json [--band TEXT]\n"
        "       [--backup DIR | --no-backup] [--verify | --no-verify] [--set PORT:KEY=VALUE ...]\n"
        "       [--per-radio FILE] [--retries N] [--verbose]\n");
    if (const std::optional<int> done = ParseCommandLine(parser, "write", args, usage))
        return *done;
    LinkOptions options;
    const bool allPorts = parser.isSet(QStringLiteral("all-ports"));
    if (!ParseLinkOptions(parser, QStringLiteral("write"), options, !allPorts)) {
        StdErr() << usage;
        return ExitUsage;
    }
    if (parser.positionalArguments().size() != 1) {
        StdErr() << "v35ctl write: give one file to write\n" << usage;
        return ExitUsage;
    }
    const auto conflict = [&](const char* a, const char* b) {
        if (!parser.isSet(QLatin1String(a)) || !parser.isSet(QLatin1String(b)))
            return false;
        StdErr() << "v35ctl write: --" << a << " and --" << b << " exclude each other\n" << usage;
        return true;
    };
    // Each pair is refused when both of its options are given, with ExitUsage.
    if (conflict("backup", "no-backup") || conflict("verify", "no-verify") || conflict("all-ports", "port"))
        return ExitUsage;
    SafeWriteOptions safety;
    // Backup and verify are on unless turned off. Without --backup, BackupDir is empty.
    safety.Backup = !parser.isSet(QStringLiteral("no-backup"));
    safety.BackupDir = parser.value(QStringLiteral("backup"));
    safety.Verify = !parser.isSet(QStringLiteral("no-verify"));

    QStringList ports;
    if (allPorts) {
        ListComPorts(&ports);
        if (ports.isEmpty()) {
            StdErr() << "v35ctl write: --all-ports: no serial port can be opened now\n";
            return ExitFailure;
        }
    } else {
        // Ports keep the order given. Naming the same port twice is a usage error.
        for (const QString& p : parser.values(QStringLiteral("port"))) {
            if (ports.contains(p)) {
                StdErr() << "v35ctl write: port " << p << " given twice\n" << usage;
                return ExitUsage;
            }
            ports << p;
        }
    }
    std::map<QString, PerRadio> perRadio;
    QString why;
    if (parser.isSet(QStringLiteral("per-radio")) &&
        !ReadPerRadioFile(parser.value(QStringLiteral("per-radio")), perRadio, &why)) {
        StdErr() << "v35ctl write: " << why << '\n';
        return ExitUsage;
    }
    for (const QString& s : parser.values(QStringLiteral("set")))
        if (!ParseSet(s, perRadio, &why)) {
            StdErr() << "v35ctl write: " << why << '\n' << usage;
            return ExitUsage;
        }
    // Every named port must be one being written. With --all-ports, the names must match
    // ListComPorts's spelling.
    for (const auto& [port, values] : perRadio)
        if (!ports.contains(port)) {
            StdErr() << "v35ctl write: a value is given for " << port
                     << ", which is not a port being written\n";
            return ExitUsage;
        }

    TfMaindb db(QCoreApplication::applicationDirPath());
    ApplyLanguageOption(db);
    // A band of 0 keeps the file's band; an explicit --band overrides it after the file is read.
    int band = 0;
    if (parser.isSet(QStringLiteral("band"))) {
        band = FindBand(db.BandList, parser.value(QStringLiteral("band")));
        if (band == 0) {
            StdErr() << "v35ctl write: unknown band '" << parser.value(QStringLiteral("band"))
                     << "'; the bands are:\n";
            for (const TFrqList::Entry& b : db.BandList.Entries())
                StdErr() << "  " << b.Id << "  " << b.Text << '\n';
            return ExitUsage;
        }
    }
    const QString in = parser.positionalArguments().first();
    CodeplugFile file;
    QString error;
    if (!ReadCodeplugFile(in, file, &error)) {
        StdErr() << "v35ctl write: " << error << '\n';
        return ExitFailure;
    }
    if (band != 0)
        file.Plug.BandId = band;
    // With --verbose and verify on, the written blocks that the read-back does not cover are named
    // as hex addresses. This happens only when the file's identity matches a model in the
    // catalogue.
    if (options.Verbose && safety.Verify)
        if (const TMacType* model = db.Catalogue.FindByIdentity(file.Plug.Identity)) {
            const QList<int> checked = ReadBackBlockAddresses(*model);
            QStringList unchecked;
            for (const int address : WriteBlockAddresses(*model))
                if (!checked.contains(address))
                    unchecked << HexAddress(address);
            if (!unchecked.isEmpty())
                StdErr() << "v35ctl write: "
                         << MessageWith(db.Messages.CliNotReadBack, unchecked.join(QStringLiteral(", ")))
                         << '\n';
        }

    // One port given with --port runs interactively, with its overrides applied to the file
    // itself. --all-ports that finds a single port still goes through RunFleet and prints its
    // table.
    if (ports.size() == 1 && !allPorts) {
        if (const auto it = perRadio.find(ports.first()); it != perRadio.end()) {
            if (it->second.RadioName)
                file.Plug.Functions.RadioName = *it->second.RadioName;
            if (it->second.AniCode)
                file.Plug.Functions.AniCode = *it->second.AniCode;
        }
        options.Port = ports.first();
        return RunSingle(db, in, file, safety, options);
    }
    return RunFleet(db, ports, file, perRadio, safety, options);
}

const CommandRegistration reg{{"write", "write a .dat or .json file into one radio or several", &RunWrite}};

} // namespace
