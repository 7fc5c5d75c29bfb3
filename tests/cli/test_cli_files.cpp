// What the programs write their outputs into, run as a user runs them: every writer against a
// FIFO, a device, standard output, its own input, a wrong suffix and a folder; standard input as
// an input; CSV files as spreadsheets save them through `v35ctl import`; the desktop program's
// command line without a display.

#include "CtlProcess.h"
#include "SimProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct Result {
    // ExitCode stays -1 when the program timed out or did not exit normally.
    int ExitCode = -1;
    QByteArray Out;
    QString Err;
};

// The messages these tests read are the English language file's: an English locale.

// One of the programs, with standard input from a file when one is named.
Result Program(const QString& name, const QStringList& args, const QString& input = QString(),
               const QProcessEnvironment& env = EnglishEnvironment(), const QString& folder = QString()) {
    QProcess p;
    // Callers get EnglishEnvironment by default, so the messages match the English texts checked.
    p.setProcessEnvironment(env);
    // An empty folder leaves the child in the test's own working folder.
    p.setWorkingDirectory(folder);
    if (!input.isEmpty())
        p.setStandardInputFile(input);
    p.start(QStringLiteral(V35_BIN_DIR "/") + name, args);
    Result r;
    // The limit is 60 s. A hung program is killed and reaped so it does not outlive the test, and
    // the caller sees ExitCode -1.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash counts as -1 even though exitCode() would report a number.
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = p.readAllStandardOutput();
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A character device to write into: the machine's own /dev/full or /dev/null for a normal user,
// who cannot replace them; for root, who could, a node of the same device in the test's folder,
// so that a writer that replaces instead of writing into can only ever replace that copy.
QString DeviceNode(const QString& name, const QTemporaryDir& dir) {
    const QString system = QStringLiteral("/dev/") + name;
    // A normal user gets the system node itself.
    if (::geteuid() != 0)
        return system;
    struct stat st {};
    // Only a character device is copied. Anything else returns empty, and the caller skips the
    // row.
    if (::stat(QFile::encodeName(system).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return QString();
    const QString node = dir.filePath(name);
    // mknod with the same st_rdev makes a node for the same device inside the temporary folder,
    // which is removed together with that folder.
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, st.st_rdev) != 0)
        return QString();
    return node;
}

mode_t Kind(const QString& path) {
    struct stat st {};
    // lstat is used rather than stat, so a symlink reports as a link and the symlink rows can see
    // it was not replaced. The result is 0 when the path does not exist.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// CRLF lines as spreadsheets write them; the second row has an empty name.
const QByteArray kCsv = "Location,Name,Frequency\r\n1,Home,446.1\r\n2,,446.2\r\n";

// A writer: how it is run for an output, what its output starts with, the suffix it writes and
// one it does not.
struct Writer {
    QString Program;
    QStringList Args; // OUT stands for the output
    QString Input;    // the file it reads, empty for none
    // The bytes a correct output from this writer starts with.
    QByteArray Magic;
    // The suffix the writer accepts for its output; Wrong is one it refuses.
    QString Suffix;
    QString Wrong;
};

} // namespace

class TestCliFiles : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    // Paths of the shared inputs inside Dir, set once in initTestCase and read by every test that
    // needs a ready input.
    QString Dat, Json, Csv;

    // sim is used only for read, whose port is the simulator's path; the other writers may be
    // given null.
    Writer WriterNamed(const QString& name, const QString& dir, SimProcess* sim) const {
        // Each run gets its own copy of the input: a run that wrote over it must not spoil the next.
        const auto copy = [&](const QString& from) {
            const QString to = QDir(dir).filePath(QFileInfo(from).fileName());
            QFile::copy(from, to);
            return to;
        };
        if (name == QLatin1String("build")) {
            const QString in = copy(Json);
            // The build and import entries write .dat files, so their wrong-suffix rows use
            // another kind of suffix.
            return {"v35ctl", {"build", in, "-o", "OUT"}, in, "PV35 ", ".dat", ".csv"};
        }
        if (name == QLatin1String("import")) {
            const QString in = copy(Csv);
            return {"v35ctl", {"import", in, "-o", "OUT"}, in, "PV35 ", ".dat", ".pdf"};
        }
        if (name == QLatin1String("export")) {
            const QString in = copy(Dat);
            return {"v35ctl", {"export", in, "-o", "OUT"}, in, "Location,", ".csv", ".dat"};
        }
        // read takes no input file, so Input is empty, and the rows about its input are left out
        // of the data.
        if (name == QLatin1String("read"))
            return {"v35ctl", {"read", "--port", sim->Path, "-o", "OUT"}, QString(), "PV35 ", ".dat", ".csv"};
        // Any other name is the desktop program's report export, which takes its input and output
        // as plain arguments.
        const QString in = copy(Dat);
        return {"v35", {"--export-report", in, "OUT"}, in, "%PDF", ".pdf", ".json"};
    }

private slots:
    void initTestCase() {
        QVERIFY(Dir.isValid());
        Csv = Dir.filePath(QStringLiteral("in.csv"));
        Dat = Dir.filePath(QStringLiteral("in.dat"));
        Json = Dir.filePath(QStringLiteral("in.json"));
        QVERIFY(WriteFile(Csv, kCsv));
        // Dat comes from importing the CSV and Json from dumping Dat, so all three inputs describe
        // the same channels.
        QCOMPARE(Ctl({"import", Csv, "-o", Dat}).ExitCode, 0);
        const Run dump = Ctl({"dump", Dat});
        QCOMPARE(dump.ExitCode, 0);
        QVERIFY(WriteFile(Json, dump.Out.toUtf8()));
    }

    // Items every writer gets right the same way: a FIFO or device is written into and stays what
    // it is, a regular file (also behind a symlink) is replaced, and names that would destroy an
    // input or mix kinds of files are refused before anything is written.
    void everyWriter_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("exitCode");
        // 5 writers × 10 targets, less the 2 targets read cannot use, gives 48 rows.
        for (const char* writer : {"build", "import", "export", "read", "report"}) {
            for (const char* target :
                 {"new file", "symlink to a file", "FIFO with a reader", "/dev/full", "/dev/null", "-",
                  "directory", "wrong suffix", "same file", "symlink to the input"}) {
                const QString t = QString::fromLatin1(target);
                // "symlink to the input" is the only target whose name contains "input".
                if (QLatin1String(writer) == QLatin1String("read") && t.contains(QLatin1String("input")))
                    continue; // read has no input file
                if (QLatin1String(writer) == QLatin1String("read") && t == QLatin1String("same file"))
                    continue;
                // The expected status is 1 where the write itself fails (/dev/full, a folder) and
                // 2 where the name is refused before anything is written (wrong suffix, the input
                // as output). Every other target expects 0.
                const int code = t == QLatin1String("/dev/full") || t == QLatin1String("directory") ? 1
                                 : t == QLatin1String("wrong suffix") || t == QLatin1String("same file") ||
                                         t == QLatin1String("symlink to the input")
                                     ? 2
                                     : 0;
                QTest::addRow("%s, %s", writer, target) << QString::fromLatin1(writer) << t << code;
            }
        }
    }
    void everyWriter() {
        QFETCH(QString, writer);
        QFETCH(QString, target);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        QString device;
        if (target.startsWith(QLatin1String("/dev/"))) {
            // mid(5) drops "/dev/", leaving "full" or "null".
            device = DeviceNode(target.mid(5), dir);
            if (device.isEmpty())
                QSKIP("no such character device can be used here");
        }
        std::unique_ptr<SimProcess> sim;
        if (writer == QLatin1String("read")) {
            sim = std::make_unique<SimProcess>(QStringList());
            // The read rows cannot run without a port path from the simulator.
            QVERIFY(!sim->Path.isEmpty());
        }
        const Writer w = WriterNamed(writer, dir.path(), sim.get());
        // The input's bytes before the run are kept, to show afterwards that no writer changed
        // them.
        const QByteArray inputBefore = w.Input.isEmpty() ? QByteArray() : ReadFile(w.Input);

        QString out;
        QString other; // where the bytes land when out is a link
        QProcess reader;
        if (target == QLatin1String("new file")) {
            out = dir.filePath(QStringLiteral("out") + w.Suffix);
        } else if (target == QLatin1String("symlink to a file")) {
            other = dir.filePath(QStringLiteral("other") + w.Suffix);
            QVERIFY(WriteFile(other, "old"));
            out = dir.filePath(QStringLiteral("link") + w.Suffix);
            QVERIFY(QFile::link(other, out));
        } else if (target == QLatin1String("FIFO with a reader")) {
            out = dir.filePath(QStringLiteral("pipe"));
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
            // cat opens the FIFO for reading before the writer starts, because opening a FIFO for
            // writing blocks until a reader has it open.
            reader.start(QStringLiteral("cat"), {out});
            QVERIFY(reader.waitForStarted());
        } else if (target == QLatin1String("directory")) {
            out = dir.filePath(QStringLiteral("folder") + w.Suffix);
            QVERIFY(QDir().mkdir(out));
        } else if (target == QLatin1String("wrong suffix")) {
            out = dir.filePath(QStringLiteral("out") + w.Wrong);
        } else if (target == QLatin1String("same file")) {
            out = w.Input;
        } else if (target == QLatin1String("symlink to the input")) {
            out = dir.filePath(QStringLiteral("alias") + w.Suffix);
            QVERIFY(QFile::link(w.Input, out));
        } else if (!device.isEmpty()) {
            out = device;
        } else {
            // Only "-" reaches this branch, since both device targets were set above or skipped.
            out = target; // -
        }
        QStringList args = w.Args;
        // OUT is replaced in place, so the output lands where each writer's argument list puts it.
        args.replace(args.indexOf(QStringLiteral("OUT")), out);
        const Result r = Program(w.Program, args);
        // On failure the message shows the status and the whole of standard error.
        QVERIFY2(r.ExitCode == exitCode, qPrintable(QStringLiteral("%1: %2").arg(r.ExitCode).arg(r.Err)));

        if (!w.Input.isEmpty())
            QCOMPARE(ReadFile(w.Input), inputBefore);
        if (target == QLatin1String("new file")) {
            QVERIFY(ReadFile(out).startsWith(w.Magic));
        } else if (target == QLatin1String("symlink to a file")) {
            // The link is still a link, and the bytes went to the file it points to.
            QCOMPARE(Kind(out), mode_t(S_IFLNK));
            QVERIFY(ReadFile(other).startsWith(w.Magic));
        } else if (target == QLatin1String("FIFO with a reader")) {
            // cat ends once the writer closes the FIFO; what it printed is the writer's output,
            // and the path is still a FIFO.
            QVERIFY(reader.waitForFinished(10000));
            QVERIFY(reader.readAllStandardOutput().startsWith(w.Magic));
            QCOMPARE(Kind(out), mode_t(S_IFIFO));
        } else if (target == QLatin1String("/dev/full")) {
            // The error names the device with the system's text for a full device.
            QVERIFY2(r.Err.contains(out + QStringLiteral(": No space left on device")), qPrintable(r.Err));
            QCOMPARE(Kind(out), mode_t(S_IFCHR));
        } else if (target == QLatin1String("/dev/null")) {
            QCOMPARE(Kind(out), mode_t(S_IFCHR));
        } else if (target == QLatin1String("-")) {
            QVERIFY(r.Out.startsWith(w.Magic));
        } else if (target == QLatin1String("directory")) {
            QVERIFY2(r.Err.contains(QLatin1String("a directory")), qPrintable(r.Err));
            QCOMPARE(Kind(out), mode_t(S_IFDIR));
            // Nothing was created inside the folder.
            QVERIFY(QDir(out).isEmpty());
        } else if (target == QLatin1String("wrong suffix")) {
            QVERIFY2(r.Err.contains(QStringLiteral("ends in ")) && r.Err.contains(w.Suffix) &&
                         r.Err.contains(QStringLiteral("not ") + w.Wrong),
                     qPrintable(r.Err));
            // A refused name never creates the output.
            QVERIFY(!QFileInfo::exists(out));
        } else {
            // Both the same file and a link to it are refused as the input file, and the link is
            // named by its own path.
            QVERIFY2(r.Err.contains(QStringLiteral("%1 is the input file").arg(out)), qPrintable(r.Err));
        }
        // Only "-" may put anything on standard output.
        if (target != QLatin1String("-"))
            QVERIFY(r.Out.isEmpty());
    }

    // "-" as an input: the codeplug or the CSV comes from standard input, in whichever form.
    void standardInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input"); // in.dat, in.json or in.csv
        QTest::addColumn<QByteArray>("magic");
        // A .dat and a JSON on standard input both dump to JSON, so the tool accepts either form
        // there.
        QTest::newRow("dump - of a .dat") << QStringList{"dump", "-"} << "in.dat" << QByteArray("{");
        QTest::newRow("dump - of JSON") << QStringList{"dump", "-"} << "in.json" << QByteArray("{");
        QTest::newRow("build - -o -")
            << QStringList{"build", "-", "-o", "-"} << "in.json" << QByteArray("PV35 ");
        QTest::newRow("export - -o -")
            << QStringList{"export", "-", "-o", "-"} << "in.dat" << QByteArray("Location,");
        QTest::newRow("import - --base JSON -o -")
            << QStringList{"import", "-", "--base", "BASE", "-o", "-"} << "in.csv" << QByteArray("PV35 ");
    }
    void standardInput() {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QByteArray, magic);
        const int base = args.indexOf(QStringLiteral("BASE"));
        // BASE stands for the shared JSON path, filled in here.
        if (base >= 0)
            args[base] = Json;
        // The named test input becomes the program's standard input.
        const Result r = Program(QStringLiteral("v35ctl"), args, Dir.filePath(input));
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err));
        QVERIFY(r.Out.startsWith(magic));
        // Through standard input and output the same bytes as through files.
        if (args.first() == QLatin1String("export"))
            QCOMPARE(r.Out, Program(QStringLiteral("v35ctl"), {"export", Dat, "-o", "-"}).Out);
    }

    void standardInputOnce() {
        // Both the CSV and the base ask for standard input; this is refused as a usage error
        // before anything is written.
        const Result r = Program(QStringLiteral("v35ctl"), {"import", "-", "--base", "-", "-o", "-"}, Csv);
        QCOMPARE(r.ExitCode, 2);
        QVERIFY2(r.Err.contains(QLatin1String("standard input can be read only once")), qPrintable(r.Err));
        QVERIFY(r.Out.isEmpty());
    }

    // A .dat file on a terminal is refused unless asked for with --force; JSON and CSV are text.
    void binaryToATerminal_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        // build and import write .dat files, so they are refused here; dump and export write text
        // and pass.
        QTest::newRow("build") << QStringList{"build", "JSON", "-o", "-"} << 1;
        QTest::newRow("build --force") << QStringList{"build", "JSON", "-o", "-", "--force"} << 0;
        QTest::newRow("import") << QStringList{"import", "CSV", "-o", "-"} << 1;
        QTest::newRow("import --force") << QStringList{"import", "CSV", "-o", "-", "--force"} << 0;
        QTest::newRow("dump") << QStringList{"dump", "DAT"} << 0;
        QTest::newRow("export") << QStringList{"export", "DAT", "-o", "-"} << 0;
        // Refused before the port is even opened: a read is not lost for want of --force.
        QTest::newRow("read") << QStringList{"read", "--port", "/nonexistent/ttyV35", "-o", "-"} << 2;
    }
    void binaryToATerminal() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        args.replaceInStrings(QStringLiteral("JSON"), Json);
        args.replaceInStrings(QStringLiteral("CSV"), Csv);
        args.replaceInStrings(QStringLiteral("DAT"), Dat);
        // Standard output on a pseudo-terminal; standard error on a pipe.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        QVERIFY(slave >= 0);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        QProcess p;
        p.setProcessEnvironment(EnglishEnvironment());
        // Runs in the child before the tool starts, replacing its standard output with the slave.
        p.setChildProcessModifier([slave] { ::dup2(slave, STDOUT_FILENO); });
        p.start(QStringLiteral(V35_BIN_DIR "/v35ctl"), args);
        QByteArray shown;
        char buffer[4096];
        // Drains the master every 20 ms while the child runs, so a full terminal buffer never
        // holds the child up; the drain after exit catches the rest.
        while (!p.waitForFinished(20)) {
            for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
                shown.append(buffer, n);
            // A child that has stopped must have exited normally, not crashed.
            QVERIFY(p.state() != QProcess::NotRunning || p.exitStatus() == QProcess::NormalExit);
        }
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, n);
        ::close(slave);
        ::close(master);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == exitCode, qPrintable(err));
        // Status 2 for read also carries the terminal message, which shows the refusal came before
        // the nonexistent port was tried.
        if (exitCode != 0) {
            QVERIFY2(
                err.contains(QLatin1String("a terminal: a .dat file is written to one only with --force")),
                qPrintable(err));
            // A refused run must show nothing on the terminal, while an accepted one must show
            // something.
            QVERIFY(shown.isEmpty());
        } else {
            QVERIFY(!shown.isEmpty());
        }
    }

    // CSV files as spreadsheets save them, imported by the command-line tool: what is written,
    // the exit status and what the tool says.
    void importCsv_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("said");    // lines of standard error, in order
        QTest::addColumn<QStringList>("notSaid"); // texts it must not hold
        // h is the header row; every row built below ends in CRLF.
        const QByteArray h = "Location,Frequency\r\n";
        QByteArray bad25 = h + "1,446.1\r\n";
        for (int i = 0; i < 25; ++i)
            bad25 += "9,bad" + QByteArray::number(i) + "\r\n";
        QTest::newRow("CRLF with a name")
            << QByteArray("Location,Name,Frequency\r\n1,Home,446.1\r\n") << QStringList() << 0
            << QStringList{"imported 1 channel (rows skipped: 0)", "this radio stores no channel names"}
            << QStringList();
        // CR-only line ends are accepted, and without a Name column no note about channel names is
        // given.
        QTest::newRow("CR only") << QByteArray("Location,Frequency\r1,446.1\r2,446.2\r") << QStringList() << 0
                                 << QStringList{"imported 2 channels (rows skipped: 0)"}
                                 << QStringList{"channel names"};
        // A byte-order mark, semicolon separators, a decimal comma in 446,1 and a quoted comment
        // holding a semicolon and a line break still make a single row.
        QTest::newRow("semicolons, decimal commas, byte-order mark")
            << QByteArray("\xEF\xBB\xBFLocation;Frequency;Comment\r\n1;446,1;\"a;b\r\nc\"\r\n")
            << QStringList() << 0 << QStringList{"imported 1 channel (rows skipped: 0)", "channel names"}
            << QStringList();
        // A header with no rows fails without importing anything.
        QTest::newRow("header only") << h << QStringList() << 1
                                     << QStringList{"the file holds no channel rows"}
                                     << QStringList{"imported"};
        // Rows of empty fields count as no rows, so even --skip-bad fails with status 1.
        QTest::newRow("only cleared rows")
            << h + ",\r\n\"\",\"\"\r\n"
            << QStringList{"--skip-bad"} << 1 << QStringList{"the file holds no channel rows"}
            << QStringList{"imported"};
        QTest::newRow("every row refused")
            << h + "1,x\r\n"
            << QStringList() << 1 << QStringList{"line 2: Frequency \"x\" is not a frequency"}
            << QStringList{"imported"};
        // When --skip-bad leaves no row, the import still fails, after listing each refusal.
        QTest::newRow("every row refused, --skip-bad")
            << h + "1,x\r\n2,\"446.1\"5\r\n"
            << QStringList{"--skip-bad"} << 1
            << QStringList{"line 2: Frequency \"x\" is not a frequency",
                           "line 3: text \"5\" after the closing quote of a field"}
            << QStringList{"imported"};
        QTest::newRow("a row refused without --skip-bad")
            << h + "1,446.1\r\n2,x\r\n"
            << QStringList() << 1 << QStringList{"line 3"} << QStringList{"imported"};
        QTest::newRow("a row refused, --skip-bad")
            << h + "1,446.1\r\n2,x\r\n"
            << QStringList{"--skip-bad"} << 0 << QStringList{"line 3", "imported 1 channel (rows skipped: 1)"}
            << QStringList();
        QTest::newRow("25 refused: 20 listed")
            << bad25 << QStringList{"--skip-bad"} << 0
            << QStringList{"line 3: ", "line 22: ", "... and 5 more", "imported 1 channel (rows skipped: 25)"}
            << QStringList{"line 23: "};
        QTest::newRow("25 refused, --verbose: all listed")
            << bad25 << QStringList{"--skip-bad", "--verbose"} << 0
            << QStringList{"line 3: ", "line 27: ", "imported 1 channel (rows skipped: 25)"}
            << QStringList{"more"};
        // A long field is shown cut to its first 60 characters, followed by its length, so 61 x's
        // in a row must never appear.
        QTest::newRow("a 300-character field")
            << h + "1," + QByteArray(300, 'x') + "\r\n"
            << QStringList() << 1
            << QStringList{QStringLiteral("line 2: Frequency \"") + QString(60, QLatin1Char('x')) +
                           QStringLiteral("... (300 characters)\" is not a frequency")}
            << QStringList{QString(61, QLatin1Char('x'))};
        // The header is not recognised with either separator, and the message names both.
        QTest::newRow("neither separator")
            << QByteArray("Loc;Freq\r\n1;446.1\r\n") << QStringList() << 1
            << QStringList{"(separators tried: comma and semicolon)"} << QStringList();
    }
    void importCsv() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QStringList, said);
        QFETCH(QStringList, notSaid);
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.csv"));
        const QString out = dir.filePath(QStringLiteral("out.dat"));
        QVERIFY(WriteFile(in, csv));
        const Result r = Program(QStringLiteral("v35ctl"), QStringList{"import", in, "-o", out} + options);
        QVERIFY2(r.ExitCode == exitCode, qPrintable(r.Err));
        // The output exists exactly when the import succeeded.
        QCOMPARE(QFileInfo::exists(out), exitCode == 0);
        // Each expected text is searched from the end of the previous match, so said also checks
        // the order.
        qsizetype at = 0;
        for (const QString& text : said) {
            const qsizetype found = r.Err.indexOf(text, at);
            QVERIFY2(found >= 0, qPrintable(text + QStringLiteral(" in:\n") + r.Err));
            at = found + text.size();
        }
        for (const QString& text : notSaid)
            QVERIFY2(!r.Err.contains(text), qPrintable(r.Err));
    }

    // Errors that name the real cause.
    void realCause_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("read --port on a file")
            << QStringList{"read", "--port", "CSV", "-o", "x.dat"} << 1 << "CSV is not a serial port";
        QTest::newRow("write --port on a file")
            << QStringList{"write", "--port", "CSV", "--no-backup", "DAT"} << 1 << "CSV is not a serial port";
        // A bare name is found in the working folder and shown as ./in.csv.
        QTest::newRow("read --port on a file of the current folder")
            << QStringList{"read", "--port", "in.csv", "-o", "x.dat"} << 1 << "./in.csv is not a serial port";
        // A one-byte file must be counted with the singular form.
        QTest::newRow("a one-byte file")
            << QStringList{"dump", "ONE"} << 1
            << "is not a V35 codeplug file (it holds 1 of the 16 bytes a codeplug file needs)";
    }
    void realCause() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        const QString one = Dir.filePath(QStringLiteral("one.dat"));
        // A file of a single byte, for the short-file message.
        QVERIFY(WriteFile(one, "P"));
        args.replaceInStrings(QStringLiteral("CSV"), Csv);
        args.replaceInStrings(QStringLiteral("DAT"), Dat);
        args.replaceInStrings(QStringLiteral("ONE"), one);
        // The expected text names the CSV by its full path too.
        said.replace(QLatin1String("CSV"), Csv);
        // Run in the folder of the files, where in.csv is a file and /dev/in.csv none.
        const Result r = Program(QStringLiteral("v35ctl"), args, QString(), EnglishEnvironment(), Dir.path());
        QVERIFY2(r.ExitCode == exitCode, qPrintable(r.Err));
        QVERIFY2(r.Err.contains(said), qPrintable(r.Err));
        // The message must not come from a failed open of some other path, and a count of one must
        // not read " 1 bytes".
        QVERIFY2(!r.Err.contains(QLatin1String("No such file or directory")), qPrintable(r.Err));
        QVERIFY2(!r.Err.contains(QLatin1String(" 1 bytes")), qPrintable(r.Err));
    }

    // The desktop program checks its command line before it needs a display, and says when there
    // is none instead of aborting.
    void desktopCommandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("display");
        QTest::newRow("no display") << QStringList() << 1 << "v35: no display to open the window on"
                                    << "";
        // A file argument still ends in the no-display message rather than a usage error.
        QTest::newRow("no display, a file") << QStringList{"x.dat"} << 1 << "v35: no display"
                                            << "";
        // A display nobody serves: no X server listens on a display number this high.
        QTest::newRow("a display that cannot be reached")
            << QStringList() << 1 << "v35: the window cannot be opened: "
            << ":5911";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "Unknown option 'bogus'"
                                        << "";
        QTest::newRow("two files") << QStringList{"a.dat", "b.dat"} << 2 << "only one file can be opened"
                                   << "";
        QTest::newRow("report: an argument too many")
            << QStringList{"--export-report", "a.dat", "b.pdf", "c.pdf"} << 2 << "wants IN.dat OUT.pdf"
            << "";
        QTest::newRow("report: no output")
            << QStringList{"--export-report", "a.dat"} << 2 << "wants IN.dat OUT.pdf"
            << "";
    }
    void desktopCommandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QFETCH(QString, display);
        // Starts from the real environment and removes the three variables that could give Qt a
        // platform or display, so the program finds none.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        // Only the unreachable-display row sets DISPLAY, to :5911.
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        const Result r = Program(QStringLiteral("v35"), args, QString(), env);
        QVERIFY2(r.ExitCode == exitCode, qPrintable(QStringLiteral("%1 %2").arg(r.ExitCode).arg(r.Err)));
        QVERIFY2(r.Err.contains(said), qPrintable(r.Err));
        // Usage errors (status 2) also print the usage text.
        if (exitCode == 2)
            QVERIFY2(r.Err.contains(QLatin1String("Usage: v35")), qPrintable(r.Err));
    }
};

QTEST_GUILESS_MAIN(TestCliFiles)
#include "test_cli_files.moc"
