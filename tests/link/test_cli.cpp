// v35ctl read and write against v35sim on a pseudo-terminal: files, exit status and messages.

#include "CtlProcess.h"
#include "LinkFixture.h"
#include "SimProcess.h"

#include "radiodata/CodeplugJson.h"
#include "radiodata/DatFile.h"
#include "sim/RadioSimulator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// Runs v35ctl as a child process through Ctl, mostly against v35sim processes reached by their
// pseudo-terminal paths, and checks exit status, stderr text and the files left behind. The rows
// show the exit status convention: 0 on success, 1 when a run fails (port, link, refusal,
// unreadable input), and 2 for wrong usage, an unknown band text or an unknown language.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    // The output name's extension is the only difference between the two rows; --verbose is given
    // only with the .dat row, so the traffic log is checked once.
    void readIntoDatAndJson_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("verbose");
        QTest::newRow(".dat, every command logged") << "radio.dat" << true;
        QTest::newRow(".json") << "radio.json" << false;
    }

    // The simulator is started on an image file holding the known memory; v35ctl reads it into the
    // output file, which is decoded by its extension and must match KnownCodeplug field by field.
    void readIntoDatAndJson() {
        QFETCH(QString, name);
        QFETCH(bool, verbose);
        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("radio.img"));
        // The image must exist before SimProcess starts, because the simulator is given it through
        // --image.
        QVERIFY(WriteFile(image, KnownImage()));
        SimProcess sim({QStringLiteral("--image"), image});
        // An empty Path means the simulator reported no pseudo-terminal, and nothing below could
        // run.
        QVERIFY(!sim.Path.isEmpty());
        const QString out = dir.filePath(name);
        QStringList args{QStringLiteral("read"), QStringLiteral("--port"), sim.Path, QStringLiteral("-o"),
                         out};
        if (verbose)
            args << QStringLiteral("--verbose");
        const Run r = Ctl(args);
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err));
        LinkCatalogue cat;
        Codeplug plug;
        QString error;
        // The file is decoded in the format its extension names, so output written in the other
        // format fails here instead of passing by accident.
        if (name.endsWith(QLatin1String(".json"))) {
            QVERIFY2(CodeplugFromJson(ReadFile(out), cat.Models, cat.Bands, plug, &error), qPrintable(error));
        } else {
            DatContents contents;
            QCOMPARE(DecodeDatFile(ReadFile(out), cat.Models, cat.Bands, std::nullopt, contents, &error),
                     DatStatus::Ok);
            plug = contents.Plug;
        }
        CompareCodeplugs(plug, KnownCodeplug());
        if (verbose) {
            // Each logged read command carries "(R 0x", so this exact count fails on any extra or
            // missing block request, retries included.
            QCOMPARE(r.Err.count(QStringLiteral("(R 0x")), 138);
            // These pin the format of one sent line and one received line: direction arrow, spaced
            // hex bytes and, for commands, the bracketed command with its address.
            QVERIFY(r.Err.contains(QStringLiteral("-> 52 0C 90 10  (R 0x0C90)")));
            QVERIFY(r.Err.contains(QStringLiteral("<- 50 56 33 35 20 F5 00 00")));
        }
    }

    // A read that fails writes nothing: an earlier file of that name stays as it was.
    void failedReadWritesNothing_data() {
        // Each row gives simulator faults, extra v35ctl options and a substring the error text
        // must contain. The first row drops the same block three times with no --retries option,
        // covering the first try and the two retries its name counts.
        QTest::addColumn<QStringList>("simArgs");
        QTest::addColumn<QStringList>("ctlArgs");
        QTest::addColumn<QString>("context");
        QTest::newRow("no reply, two retries spent")
            << QStringList{"--fault", "drop=0x0040", "--fault", "drop=0x0040", "--fault", "drop=0x0040"}
            << QStringList{} << "R 0x0040";
        QTest::newRow("a reply cut short, no retries")
            << QStringList{"--fault", "short=0x0040"} << QStringList{"--retries", "0"} << "10 bytes arrived";
        QTest::newRow("acknowledgement answered with 0x15")
            << QStringList{"--fault", "nak"} << QStringList{} << "answered 15";
        QTest::newRow("a silent radio") << QStringList{"--fault", "silent"} << QStringList{"--retries", "1"}
                                        << "acknowledgement of the handshake";
    }

    // A file of the output's name is created first; after a failed read (exit 1) it must hold
    // exactly its earlier bytes.
    void failedReadWritesNothing() {
        QFETCH(QStringList, simArgs);
        QFETCH(QStringList, ctlArgs);
        QFETCH(QString, context);
        QTemporaryDir dir;
        SimProcess sim(simArgs);
        QVERIFY(!sim.Path.isEmpty());
        const QString out = dir.filePath(QStringLiteral("radio.dat"));
        QVERIFY(WriteFile(out, "earlier file"));
        const Run r = Ctl(QStringList{"read", "--port", sim.Path, "-o", out} + ctlArgs);
        QCOMPARE(r.ExitCode, 1);
        LinkCatalogue cat;
        // The error must carry the link error text, the row's context and the port path, so a user
        // can tell what broke and where.
        QVERIFY2(r.Err.contains(cat.Messages.ComError), qPrintable(r.Err));
        QVERIFY2(r.Err.contains(context), qPrintable(r.Err));
        QVERIFY2(r.Err.contains(sim.Path), qPrintable(r.Err));
        QCOMPARE(ReadFile(out), QByteArray("earlier file"));
    }

    // --retries answers the question with Retry that many times.
    void retriesGetThrough() {
        QTemporaryDir dir;
        // Two separate faults, a dropped block and a missing acknowledgement, each cost one retry,
        // so --retries 2 is exactly enough and the try-again text appears twice.
        SimProcess sim({"--fault", "drop=0x0040", "--fault", "no-ack"});
        const QString out = dir.filePath(QStringLiteral("radio.dat"));
        const Run r = Ctl({"read", "--port", sim.Path, "-o", out, "--retries", "2"});
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err));
        const LinkCatalogue cat;
        QCOMPARE(r.Err.count(TextBefore(cat.Messages.CliTryAgain)), 2);
        QVERIFY(QFile::exists(out));
    }

    // Writes a .dat file built from WriteCodeplug to a simulator that saves its memory, then
    // compares the saved image with the factory image overwritten by every expected block.
    void writeFromDat() {
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("saved.img"));
        const QString in = dir.filePath(QStringLiteral("in.dat"));
        LinkCatalogue cat;
        QVERIFY(WriteFile(in, EncodeDatFile(WriteCodeplug(), cat.V35(), cat.Bands.BandTextOf(243),
                                            QStringLiteral("2026-12-09 15:24"))));
        SimProcess sim({"--save", saved});
        const Run r = Ctl({"write", "--port", sim.Path, in});
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err));
        // After the write, v35ctl reports the first channel message filled with "3".
        QVERIFY2(r.Err.contains(MessageWith(cat.Messages.CliFirstChannel, QStringLiteral("3"))),
                 qPrintable(r.Err));
        QVERIFY(sim.Terminate());
        // Each entry of WrittenBlocks replaces 16 bytes at its address; every byte not covered
        // must still equal the factory image.
        QByteArray expected = RadioSimulator::FactoryImage();
        for (const auto& [address, bytes] : WrittenBlocks())
            expected.replace(address, 16, bytes);
        QCOMPARE(Spaced(ReadFile(saved)), Spaced(expected));
    }

    // The simulator runs with --band 244 while the JSON keeps the band of WriteCodeplug. Without
    // --band the write fails with FrqError; --band given as the band's text or as 244 succeeds;
    // text that matches no band is a usage error (2).
    void writeBand_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("the file's band is not the radio's") << QStringList{} << 1 << "FrqError";
        QTest::newRow("--band gives the radio's band")
            << QStringList{"--band", " 27.0 -  72.0MHz"} << 0 << "";
        QTest::newRow("--band by id") << QStringList{"--band", "244"} << 0 << "";
        QTest::newRow("--band unknown") << QStringList{"--band", "27-72"} << 2 << "";
    }

    void writeBand() {
        QFETCH(QStringList, extra);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.json"));
        LinkCatalogue cat;
        QVERIFY(WriteFile(in, CodeplugToJson(WriteCodeplug(), cat.Bands, QString())));
        SimProcess sim({"--band", "244"});
        const Run r = Ctl(QStringList{"write", "--port", sim.Path, in} + extra);
        QVERIFY2(r.ExitCode == exitCode, qPrintable(r.Err));
        // Only the mismatch row checks text: the frequency error and the radio's band, "band 244",
        // must both appear.
        if (message == QLatin1String("FrqError"))
            QVERIFY2(r.Err.contains(cat.Messages.FrqError) && r.Err.contains(QStringLiteral("band 244")),
                     qPrintable(r.Err));
    }

    // Every row but the last is refused as wrong usage (2); an input file that does not exist is a
    // failed run (1), not a usage error.
    void wrongUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("read without --port") << QStringList{"read", "-o", "x.dat"} << 2;
        QTest::newRow("read without -o") << QStringList{"read", "--port", "/dev/null"} << 2;
        QTest::newRow("read with a stray argument")
            << QStringList{"read", "--port", "/dev/null", "-o", "x", "y"} << 2;
        QTest::newRow("retries not a number")
            << QStringList{"read", "--port", "/dev/null", "-o", "x", "--retries", "many"} << 2;
        QTest::newRow("negative retries")
            << QStringList{"read", "--port", "/dev/null", "-o", "x", "--retries", "-1"} << 2;
        QTest::newRow("write without a file") << QStringList{"write", "--port", "/dev/null"} << 2;
        QTest::newRow("write with two files")
            << QStringList{"write", "--port", "/dev/null", "a.dat", "b.dat"} << 2;
        QTest::newRow("unknown option")
            << QStringList{"read", "--port", "/dev/null", "-o", "x", "--fast"} << 2;
        QTest::newRow("ports with an argument") << QStringList{"ports", "x"} << 2;
        QTest::newRow("write of a file that is not there")
            << QStringList{"write", "--port", "/dev/null", "/nonexistent/in.dat"} << 1;
    }

    // Whatever the exit status, something must be printed on stderr.
    void wrongUsage() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const Run r = Ctl(args);
        QCOMPARE(r.ExitCode, exitCode);
        QVERIFY(!r.Err.isEmpty());
    }

    // Reading from a port path that does not exist must exit 1 with the port error and the open
    // failure filled with the path and the system's text for a missing file.
    void portThatCannotBeOpened() {
        QTemporaryDir dir;
        const Run r =
            Ctl({"read", "--port", "/nonexistent/ttyV35", "-o", dir.filePath(QStringLiteral("x.dat"))});
        QCOMPARE(r.ExitCode, 1);
        LinkCatalogue cat;
        QVERIFY2(
            r.Err.contains(cat.Messages.LPortError) &&
                r.Err.contains(MessageWith(cat.Messages.PortCannotOpen, QStringLiteral("/nonexistent/ttyV35"),
                                           QStringLiteral("No such file or directory"))),
            qPrintable(r.Err));
        // No output file may be created when the port never opened.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.dat"))));
    }

    // A radio that refuses every block is not reported as written, and is said to refuse the
    // block: no retry, which would get the same refusal.
    void refusedWriteFails() {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.json"));
        LinkCatalogue cat;
        QVERIFY(WriteFile(in, CodeplugToJson(WriteCodeplug(), cat.Bands, QString())));
        SimProcess sim({"--fault", "nak-write"});
        const Run r = Ctl({"write", "--port", sim.Path, in, "--retries", "1"});
        QCOMPARE(r.ExitCode, 1);
        // The refusal names the first block, 0x0000, and is not reported as the general link
        // error.
        QVERIFY2(r.Err.contains(MessageWith(cat.Messages.WriteRefused, QStringLiteral("0x0000"))) &&
                     r.Err.contains(QStringLiteral("refused W 0x0000")) &&
                     !r.Err.contains(cat.Messages.ComError),
                 qPrintable(r.Err));
        QCOMPARE(r.Err.count(TextBefore(cat.Messages.CliTryAgain)), 0);
        // Neither the success message nor the written-on message may appear after a refusal.
        QVERIFY2(!r.Err.contains(cat.Messages.WriteOk) &&
                     !r.Err.contains(MessageWith(cat.Messages.CliWrittenOn, in, sim.Path)),
                 qPrintable(r.Err));
    }

    // A pulled cable during a write: reported once, with the block it broke; the port does not
    // go on reporting errors while the program ends.
    void hangUpDuringAWrite() {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.json"));
        LinkCatalogue cat;
        QVERIFY(WriteFile(in, CodeplugToJson(WriteCodeplug(), cat.Bands, QString())));
        // The simulator hangs up the line when block 0x0400 is reached.
        SimProcess sim({"--fault", "hangup=0x0400"});
        // --verbose logs all traffic, so repeated port errors after the hang-up would show;
        // --no-backup keeps the run to the plain write.
        const Run r = Ctl({"write", "--port", sim.Path, in, "--verbose", "--no-backup"});
        QCOMPARE(r.ExitCode, 1);
        // The size bound catches endless error reporting after the hang-up; failure messages show
        // only the last 400 characters to keep them readable.
        QVERIFY2(r.Err.size() < 100000, qPrintable(r.Err.right(400)));
        QVERIFY2(!r.Err.contains(QStringLiteral("outside an exchange")), qPrintable(r.Err.right(400)));
        // The hang-up must be named together with the command whose reply it cut off.
        QVERIFY2(r.Err.contains(QStringLiteral("the line was hung up")) &&
                     r.Err.contains(QStringLiteral("while awaiting the reply to W 0x0400")),
                 qPrintable(r.Err.right(400)));
        QVERIFY(r.Err.contains(cat.Messages.ComError));
        QVERIFY(!r.Err.contains(cat.Messages.WriteOk));
    }

    // On a terminal the progress line is redrawn in place; every message starts a line of its
    // own, and nothing moves the bar once the run has ended.
    void progressLineOnATerminal() {
        QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("radio.img"));
        QVERIFY(WriteFile(image, KnownImage()));
        LinkCatalogue cat;
        {
            SimProcess sim({QStringLiteral("--image"), image});
            // CtlOnTerminal runs v35ctl with stderr on a terminal, which is what turns on the
            // redrawn progress line.
            const Run r =
                CtlOnTerminal({"read", "--port", sim.Path, "-o", dir.filePath(QStringLiteral("r.dat"))});
            QVERIFY2(r.ExitCode == 0, qPrintable(r.Err));
            // Splitting only on '\n' keeps every '\r' redraw of the bar inside one element, so the
            // element before ReadOk holds the whole bar history.
            const QStringList lines = r.Err.split(QLatin1Char('\n'));
            const int ok = lines.indexOf(QStringLiteral("v35ctl read: ") + cat.Messages.ReadOk);
            // ok > 0 also guarantees that lines[ok - 1] exists.
            QVERIFY2(ok > 0, qPrintable(r.Err.right(500)));
            // The bar's last frame, after its final '\r', must show every block done and end with
            // three spaces, and ReadOk must start on a fresh line after it.
            QVERIFY2(lines[ok - 1].endsWith(QStringLiteral("\r%1 136/136   ").arg(cat.Messages.CliReading)),
                     qPrintable(lines[ok - 1].right(60)));
            // Only the part of CliReadDone before %2 is compared, filled with "3" as its first
            // argument.
            QVERIFY2(lines[ok + 1].startsWith(
                         QStringLiteral("v35ctl read: ") +
                         MessageWith(cat.Messages.CliReadDone.section(QStringLiteral("%2"), 0, 0),
                                     QStringLiteral("3"))),
                     qPrintable(lines[ok + 1]));
        }
        {
            const QString in = dir.filePath(QStringLiteral("in.json"));
            QVERIFY(WriteFile(in, CodeplugToJson(WriteCodeplug(), cat.Bands, QString())));
            SimProcess sim({});
            // The plain write; the backup and the check have their own lines (test_cli_fleet).
            const Run r = CtlOnTerminal({"write", "--port", sim.Path, in, "--no-backup", "--no-verify"});
            QVERIFY2(r.ExitCode == 0, qPrintable(r.Err));
            const QStringList lines = r.Err.split(QLatin1Char('\n'));
            const QString assignedText =
                QStringLiteral("v35ctl write: ") + TextBefore(cat.Messages.CliFirstChannel);
            // Finds the first line with the channel assignment message; the loop stops at the
            // first match.
            int assigned = -1;
            for (int i = 0; i < lines.size() && assigned < 0; ++i)
                if (lines[i].startsWith(assignedText))
                    assigned = i;
            QVERIFY2(assigned >= 0, qPrintable(r.Err.left(500)));
            const int ok = lines.indexOf(QStringLiteral("v35ctl write: ") + cat.Messages.WriteOk);
            // WriteOk must come after the assignment line, and the line before it must end with
            // the final bar frame, 138/138.
            QVERIFY2(ok > assigned, qPrintable(r.Err.right(500)));
            QVERIFY2(lines[ok - 1].endsWith(QStringLiteral("\r%1 138/138   ").arg(cat.Messages.CliWriting)),
                     qPrintable(lines[ok - 1].right(60)));
            // After WriteOk only the written-on message follows, then the empty element left by
            // the final newline, so nothing redraws the bar after the run ends.
            QCOMPARE(lines.mid(ok + 1), (QStringList{QStringLiteral("v35ctl write: ") +
                                                         MessageWith(cat.Messages.CliWrittenOn, in, sim.Path),
                                                     QString()}));
        }
    }

    // Help names the command the user typed, not the path of the program, and nothing else of
    // this computer: the man page is made from it on the build machine.
    void helpNamesTheCommand_data() {
        QTest::addColumn<QString>("command");
        // One row per subcommand, each named after it.
        for (const char* c : {"read", "write", "ports", "dump", "build"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }

    void helpNamesTheCommand() {
        QFETCH(QString, command);
        const Run r = Ctl({command, "--help"});
        QCOMPARE(r.ExitCode, 0);
        QVERIFY2(r.Out.startsWith(QStringLiteral("Usage: v35ctl %1 [options]").arg(command)),
                 qPrintable(r.Out));
        // The help must not contain the build's binary directory.
        QVERIFY(!r.Out.contains(QStringLiteral(V35_BIN_DIR)));
        // CtlEnvironment holds the XDG_DATA_HOME that Ctl runs use; it must be non-empty or the
        // check below would prove nothing.
        const QString dataHome = CtlEnvironment().value(QStringLiteral("XDG_DATA_HOME"));
        QVERIFY(!dataHome.isEmpty());
        QVERIFY2(!r.Out.contains(dataHome), qPrintable(r.Out));
        // The write help names the backup folder in its "~" form, not expanded against this
        // machine's data home.
        if (command == QLatin1String("write"))
            QVERIFY2(r.Out.contains(QStringLiteral("~/.local/share/v35/backups")), qPrintable(r.Out));
    }

    // --lang chooses the language of the messages, before the command or among its options.
    void languageOption_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("language");
        // Reading from a port that does not exist always ends with exit 1 and the port error, so
        // the port error's language shows which catalogue was used.
        const QStringList read{"read", "--port", "/nonexistent/ttyV35", "-o", "/nonexistent/x.dat"};
        QTest::newRow("English, before the command")
            << QStringList{"--lang", "English"} + read << 1 << "English";
        QTest::newRow("English, among the options") << read + QStringList{"--lang=English"} << 1 << "English";
        QTest::newRow("the built-in Chinese") << QStringList{"--lang", "Chinese"} + read << 1 << "Chinese";
        QTest::newRow("a language without a file") << QStringList{"--lang", "Klingon"} + read << 2 << "";
        QTest::newRow("no name") << read + QStringList{"--lang"} << 2 << "";
    }

    void languageOption() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, language);
        const Run r = Ctl(args);
        QCOMPARE(r.ExitCode, exitCode);
        LinkCatalogue cat;
        // Usage rows must name the option or the unknown language, and must not show the port
        // error, which would mean the read was attempted.
        if (language.isEmpty()) {
            QVERIFY2(r.Err.contains(QStringLiteral("--lang")) || r.Err.contains(QStringLiteral("Klingon")),
                     qPrintable(r.Err));
            QVERIFY(!r.Err.contains(cat.Messages.LPortError));
            return;
        }
        TLanguage english;
        QString title;
        // The English catalogue is loaded from the binary directory; cat.Messages is the catalogue
        // the Chinese row expects.
        LoadMessageCatalogue(english, title, QStringLiteral(V35_BIN_DIR "/"), QStringLiteral("English"));
        // The two port error texts must differ, or the test could not tell which language was
        // used.
        QVERIFY(english.LPortError != cat.Messages.LPortError);
        const QString wanted =
            language == QLatin1String("English") ? english.LPortError : cat.Messages.LPortError;
        const QString other =
            language == QLatin1String("English") ? cat.Messages.LPortError : english.LPortError;
        QVERIFY2(r.Err.contains(wanted) && !r.Err.contains(other), qPrintable(r.Err));
    }

    // Each non-empty line of the port list must be one word with no spaces; an empty list also
    // passes.
    void portsListsOneALine() {
        const Run r = Ctl({"ports"});
        QCOMPARE(r.ExitCode, 0);
        for (const QString& line : r.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY(!line.trimmed().isEmpty() && !line.contains(QLatin1Char(' ')));
    }
};

// QTEST_GUILESS_MAIN runs every private slot of TestCli without a GUI application.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
