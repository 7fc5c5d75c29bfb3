// v35ctl write against several v35sim radios at once, and the backup and check of a single write:
// exit status, the table, per-radio values and what each radio holds afterwards.

#include "CtlProcess.h"
#include "SimProcess.h"
#include "link/LinkFixture.h"

#include "link/Ports.h"
#include "radiodata/CodeplugJson.h"
#include "sim/RadioSimulator.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString WriteInput(const QTemporaryDir& dir) {
    const QString in = dir.filePath(QStringLiteral("in.json"));
    LinkCatalogue cat;
    WriteFile(in, CodeplugToJson(WriteCodeplug(), cat.Bands, QString()));
    return in;
}

// v35ctl's environment with more set.
QProcessEnvironment EnvironmentWith(const QString& name, const QString& value) {
    QProcessEnvironment env = EnglishEnvironment();
    env.insert(name, value);
    return env;
}

// Two simulated radios that keep their memory in radio-1.img and radio-2.img, the codeplug to
// write, and a per-radio file in which %1 and %2 stand for the two ports.
struct PerRadioRig {
    QTemporaryDir Dir;
    QString In = WriteInput(Dir);
    SimProcess Sim{{"--count", "2", "--save", Dir.filePath(QStringLiteral("radio-%n.img"))}, 2};
    QString PerRadio = Dir.filePath(QStringLiteral("radios.csv"));

    QString Port(int i) const { return Sim.Paths.value(i); }
    QString WithPorts(QString text) const {
        return text.replace(QLatin1String("%1"), Port(0)).replace(QLatin1String("%2"), Port(1));
    }
    bool WritePerRadio(const QByteArray& csv) const {
        return WriteFile(PerRadio, WithPorts(QString::fromUtf8(csv)).toUtf8());
    }
    QByteArray Image(int radio) const {
        return ReadFile(Dir.filePath(QStringLiteral("radio-%1.img").arg(radio)));
    }
};

// A backup file name of the given time, band 400-470 MHz.
QString BackupName(const QDateTime& when) {
    return QStringLiteral("V35_%1_400-470MHz.dat").arg(when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
}

} // namespace

class TestCliFleet : public QObject {
    Q_OBJECT

private slots:
    // Four radios, the third stores one byte wrong: three succeed, one fails, and the table and
    // the exit status say which.
    void fleetOfFourWithOneFaultyRadio() {
        QTemporaryDir dir;
        const QString in = WriteInput(dir);
        const QString perRadio = dir.filePath(QStringLiteral("radios.csv"));
        SimProcess sim({"--count", "4", "--fault", "3:corrupt=0x0020", "--save",
                        dir.filePath(QStringLiteral("radio-%n.img"))},
                       4);
        QCOMPARE(sim.Paths.size(), 4);
        const QStringList& p = sim.Paths;
        QVERIFY(WriteFile(perRadio, QStringLiteral("port,name,ani\n%1,FOUR,\n").arg(p[3]).toUtf8()));
        const QString backups = dir.filePath(QStringLiteral("backups"));
        const Run r = Ctl({"write", "--port", p[0], "--port", p[1], "--port", p[2], "--port", p[3],
                           "--backup", backups, "--set", p[0] + ":RadioName=ONE", "--set",
                           p[1] + ":AniCode=42", "--per-radio", perRadio, in},
                          EnglishEnvironment());
        QVERIFY2(r.ExitCode == 1, qPrintable(r.Err + r.Out));

        const QStringList lines = r.Out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines[0].contains(
                     QRegularExpression(QStringLiteral("^port +radio band +backup file +result +seconds$"))),
                 qPrintable(lines[0]));
        for (int i = 0; i < 4; ++i) {
            const QString row = lines[i + 1];
            QVERIFY2(row.startsWith(p[i] + QLatin1Char(' ')) &&
                         row.contains(QStringLiteral("400.0 - 470.0MHz")) &&
                         row.contains(backups + QStringLiteral("/V35_")),
                     qPrintable(row));
            QVERIFY2(row.contains(i == 2 ? QStringLiteral("FAILED: verification, 1 block(s) differ")
                                         : QStringLiteral("written and verified")),
                     qPrintable(row));
            QVERIFY2(row.contains(QRegularExpression(QStringLiteral(" \\d+\\.\\d$"))), qPrintable(row));
        }
        QVERIFY2(r.Err.contains(QStringLiteral("failed on %1\n").arg(p[2])), qPrintable(r.Err));
        QVERIFY2(r.Err.contains(QStringLiteral("  Channel 3: Rx (MHz)\n")), qPrintable(r.Err));
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 4);

        QVERIFY(sim.Terminate());
        // Each radio has its own values; the others keep the file's.
        const char* const names[] = {"4F 4E 45 FF FF FF", "41 41 41 41 41 41", "41 41 41 41 41 41",
                                     "46 4F 55 52 FF FF"};
        const char* const anis[] = {"31 32 33 34", "34 32 FF FF", "31 32 33 34", "31 32 33 34"};
        for (int i = 0; i < 4; ++i) {
            const QByteArray image = ReadFile(dir.filePath(QStringLiteral("radio-%1.img").arg(i + 1)));
            QCOMPARE(image.size(), 0x0CA0);
            QCOMPARE(Spaced(image.mid(0x0830, 6)), QString::fromLatin1(names[i]));
            QCOMPARE(Spaced(image.mid(0x0820, 4)), QString::fromLatin1(anis[i]));
            QCOMPARE(Spaced(image.mid(0x0020, 4)),
                     QString::fromLatin1(i == 2 ? "25 06 61 44" : "25 06 60 44"));
        }
    }

    // One radio: the three steps on the progress line, the backup named, and "verified" said.
    void singleWriteOnATerminal() {
        QTemporaryDir dir;
        const QString in = WriteInput(dir);
        SimProcess sim({});
        const QString backups = dir.filePath(QStringLiteral("b"));
        const Run r =
            CtlOnTerminal({"write", "--port", sim.Path, "--backup", backups, in}, EnglishEnvironment());
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err));
        QVERIFY(r.Err.contains(QStringLiteral("\rbacking up 136/136   ")));
        QVERIFY(r.Err.contains(QStringLiteral("\rwriting 138/138   ")));
        // The check reads back what a read takes, not the bitmaps and the model block.
        QVERIFY(r.Err.contains(QStringLiteral("\rverifying 138/138   ")));
        const QStringList files = QDir(backups).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(r.Err.contains(QStringLiteral("v35ctl write: what the radio on %1 held is saved in %2/%3\n")
                                    .arg(sim.Path, backups, files.first())),
                 qPrintable(r.Err));
        QVERIFY2(r.Err.endsWith(QStringLiteral("v35ctl write: %1 written and verified on the radio on %2\n")
                                    .arg(in, sim.Path)),
                 qPrintable(r.Err.right(300)));
    }

    // Several radios on a terminal: one line per port, redrawn in place, from "waiting" through
    // the three steps to the result; the table on standard output.
    void fleetProgressOnATerminal() {
        QTemporaryDir dir;
        const QString in = WriteInput(dir);
        SimProcess sim({"--count", "2"}, 2);
        QCOMPARE(sim.Paths.size(), 2);
        const QStringList& p = sim.Paths;
        const Run r = CtlOnTerminal(
            {"write", "--port", p[0], "--port", p[1], "--backup", dir.filePath(QStringLiteral("b")), in},
            EnglishEnvironment());
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err + r.Out));
        const int width = static_cast<int>(std::max(p[0].size(), p[1].size()));
        const auto line = [&](int i, const QString& state) {
            return QStringLiteral("\r\x1b[2K") + p[i].leftJustified(width) + QStringLiteral("  ") + state +
                   QLatin1Char('\n');
        };
        // Drawn before anything starts; every later frame goes back up over the two lines.
        QVERIFY2(r.Err.startsWith(line(0, QStringLiteral("waiting")) + line(1, QStringLiteral("waiting")) +
                                  QStringLiteral("\x1b[2A")),
                 qPrintable(r.Err.left(200)));
        QVERIFY2(r.Err.endsWith(QStringLiteral("\x1b[2A") + line(0, QStringLiteral("written and verified")) +
                                line(1, QStringLiteral("written and verified"))),
                 qPrintable(r.Err.right(200)));
        const QStringList frames = r.Err.split(QStringLiteral("\x1b[2A"));
        QVERIFY2(frames.size() > 3, qPrintable(r.Err.left(400)));
        for (int i = 0; i < 2; ++i) {
            for (const char* step : {"backing up \\d+/\\d+", "writing", "verifying \\d+/138"}) {
                const QRegularExpression shown(QRegularExpression::escape(QStringLiteral("\r\x1b[2K") +
                                                                          p[i].leftJustified(width) + "  ") +
                                               QLatin1String(step) + QStringLiteral("\n"));
                QVERIFY2(r.Err.contains(shown), qPrintable(QStringLiteral("%1: %2").arg(p[i], step)));
            }
        }
        // Every frame is the two lines, no more.
        for (const QString& frame : frames)
            QCOMPARE(frame.count(QLatin1Char('\n')), 2);
        QCOMPARE(r.Out.trimmed().split(QLatin1Char('\n')).size(), 3);
    }

    // --all-ports writes every port that 'v35ctl ports' lists, which V35_PORTS names instead of
    // the system's ports (the system does not list pseudo-terminals); one that cannot be opened
    // is left out.
    void allPortsWritesEveryListedPort() {
        QTemporaryDir dir;
        const QString in = WriteInput(dir);
        SimProcess sim({"--count", "2", "--save", dir.filePath(QStringLiteral("radio-%n.img"))}, 2);
        QCOMPARE(sim.Paths.size(), 2);
        const QStringList& p = sim.Paths;
        const QProcessEnvironment env = EnvironmentWith(
            QStringLiteral("V35_PORTS"),
            QStringList{p[1], QStringLiteral("/nonexistent/ttyV35"), p[0]}.join(QLatin1Char(':')));
        const Run listed = Ctl({"ports"}, env);
        QCOMPARE(listed.ExitCode, 0);
        QStringList sorted = p;
        std::sort(sorted.begin(), sorted.end(), NaturalLess);
        QCOMPARE(listed.Out, sorted.join(QLatin1Char('\n')) + QLatin1Char('\n'));

        const Run r = Ctl({"write", "--all-ports", "--no-backup", "--set", p[1] + ":RadioName=TWO", in}, env);
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err + r.Out));
        const QStringList lines = r.Out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(lines[i + 1].startsWith(sorted[i] + QLatin1Char(' ')) &&
                         lines[i + 1].contains(QStringLiteral("written and verified")),
                     qPrintable(lines[i + 1]));
        QVERIFY(sim.Terminate());
        QCOMPARE(Spaced(ReadFile(dir.filePath(QStringLiteral("radio-1.img"))).mid(0x0830, 6)),
                 QStringLiteral("41 41 41 41 41 41"));
        QCOMPARE(Spaced(ReadFile(dir.filePath(QStringLiteral("radio-2.img"))).mid(0x0830, 6)),
                 QStringLiteral("54 57 4F FF FF FF"));

        // None that opens: said, and nothing done.
        const Run none =
            Ctl({"write", "--all-ports", in},
                EnvironmentWith(QStringLiteral("V35_PORTS"), QStringLiteral("/nonexistent/ttyV35")));
        QCOMPARE(none.ExitCode, 1);
        QVERIFY2(none.Err.contains(QStringLiteral("no serial port can be opened now")), qPrintable(none.Err));
    }

    // A --per-radio file that cannot be taken as a whole is refused with its line and reason,
    // before any radio is touched.
    void badPerRadioFileWritesNothing_data() {
        QTest::addColumn<QString>("csv"); // %1, %2: the two ports
        QTest::addColumn<QString>("message");
        QTest::newRow("a row without its name column") << "port,name,ani\n%1,ONE,1\n%2\n"
                                                       << "radios.csv line 3: want 'port,name,ani', not '%2'";
        QTest::newRow("a row with a column too many")
            << "%1,ONE,1,x\n"
            << "radios.csv line 1: want 'port,name,ani', not '%1,ONE,1,x'";
        QTest::newRow("an ANI with letters") << "%1,ONE,\n%2,TWO,12AB\n"
                                             << "radios.csv line 2: AniCode '12AB' is not one to four digits";
        QTest::newRow("a name the radio cannot hold")
            << "%1,SEVENCH,\n"
            << "radios.csv line 1: RadioName 'SEVENCH' is not up to six characters the radio can store";
        QTest::newRow("a port not written")
            << "%1,ONE,\n/dev/ttyNOPE,TWO,\n"
            << "a value is given for /dev/ttyNOPE, which is not a port being written";
        QTest::newRow("a port twice") << "%1,ONE,\n%2,,\n%1,TWO,\n"
                                      << "radios.csv line 3: port %1 is already given on line 1";
        QTest::newRow("a quote not closed") << "\"%1\",\"ONE,\n"
                                            << "radios.csv line 1: a quote is not closed";
    }

    void badPerRadioFileWritesNothing() {
        QFETCH(QString, csv);
        QFETCH(QString, message);
        PerRadioRig rig;
        QCOMPARE(rig.Sim.Paths.size(), 2);
        QVERIFY(rig.WritePerRadio(csv.toUtf8()));
        const QString backups = rig.Dir.filePath(QStringLiteral("b"));
        const Run r = Ctl({"write", "--port", rig.Port(0), "--port", rig.Port(1), "--backup", backups,
                           "--per-radio", rig.PerRadio, rig.In},
                          EnglishEnvironment());
        QCOMPARE(r.ExitCode, 2);
        QVERIFY2(r.Err.contains(rig.WithPorts(message)), qPrintable(r.Err));
        QVERIFY(r.Out.isEmpty());
        QVERIFY(!QFileInfo::exists(backups));
        QVERIFY(rig.Sim.Terminate());
        for (int radio = 1; radio <= 2; ++radio)
            QCOMPARE(Spaced(rig.Image(radio)), Spaced(RadioSimulator::FactoryImage(243)));
    }

    // A --per-radio file as spreadsheets save it: fields in quotes, a byte-order mark, CRLF, lines
    // ended by CR alone. An empty name or ANI field leaves that radio the value of the file being
    // written (name BASE, ANI 567 in the last rows), not a default.
    void perRadioFileAsSpreadsheetsSaveIt_data() {
        QTest::addColumn<QByteArray>("csv");    // %1, %2: the two ports
        QTest::addColumn<bool>("fileValues");   // the file written holds name BASE and ANI 567
        QTest::addColumn<QStringList>("bytes"); // name and ANI of radio 1, then of radio 2
        const QStringList oneTwo{"4F 4E 45 FF FF FF", "34 32 FF FF", "54 57 4F FF FF FF", "31 32 33 34"};
        QTest::newRow("plain") << QByteArray("port,name,ani\n%1,ONE,42\n%2,TWO,\n") << false << oneTwo;
        QTest::newRow("every field quoted")
            << QByteArray("\"port\",\"name\",\"ANI\"\n\"%1\",\"ONE\",\"42\"\n\"%2\",\"TWO\",\"\"\n") << false
            << oneTwo;
        QTest::newRow("quoted, byte-order mark, CRLF")
            << QByteArray(
                   "\xEF\xBB\xBF\"port\",\"name\",\"ANI\"\r\n\"%1\",\"ONE\",\"42\"\r\n\"%2\",\"TWO\",\r\n")
            << false << oneTwo;
        QTest::newRow("quotes where needed, blanks around")
            << QByteArray("port, name, ani\n %1 , \"ONE\" ,42\n%2,\"TWO\", \n") << false << oneTwo;
        QTest::newRow("CR alone") << QByteArray("port,name,ani\r%1,ONE,42\r%2,TWO,\r") << false << oneTwo;
        QTest::newRow("an empty name and an empty ANI keep the file's")
            << QByteArray("port,name,ani\r\n%1,,42\r\n\"%2\",\"TWO\",\"\"\r\n") << true
            << QStringList{"42 41 53 45 FF FF", "34 32 FF FF", "54 57 4F FF FF FF", "35 36 37 FF"};
        QTest::newRow("a row without its ANI column keeps the file's")
            << QByteArray("%1,ONE\n%2,,\n") << true
            << QStringList{"4F 4E 45 FF FF FF", "35 36 37 FF", "42 41 53 45 FF FF", "35 36 37 FF"};
    }

    void perRadioFileAsSpreadsheetsSaveIt() {
        QFETCH(QByteArray, csv);
        QFETCH(bool, fileValues);
        QFETCH(QStringList, bytes);
        PerRadioRig rig;
        QCOMPARE(rig.Sim.Paths.size(), 2);
        if (fileValues) {
            Codeplug plug = WriteCodeplug();
            plug.Functions.RadioName = QStringLiteral("BASE");
            plug.Functions.AniCode = QStringLiteral("567");
            LinkCatalogue cat;
            QVERIFY(WriteFile(rig.In, CodeplugToJson(plug, cat.Bands, QString())));
        }
        QVERIFY(rig.WritePerRadio(csv));
        const Run r = Ctl({"write", "--port", rig.Port(0), "--port", rig.Port(1), "--no-backup",
                           "--no-verify", "--per-radio", rig.PerRadio, rig.In},
                          EnglishEnvironment());
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err + r.Out));
        QVERIFY(rig.Sim.Terminate());
        const QByteArray one = rig.Image(1);
        const QByteArray two = rig.Image(2);
        QCOMPARE(Spaced(one.mid(0x0830, 6)), bytes.at(0));
        QCOMPARE(Spaced(one.mid(0x0820, 4)), bytes.at(1));
        QCOMPARE(Spaced(two.mid(0x0830, 6)), bytes.at(2));
        QCOMPARE(Spaced(two.mid(0x0820, 4)), bytes.at(3));
    }

    // Several radios prune the backup folder once, at the end, keeping every backup of the run,
    // even where newer backups (a clock set wrong) leave no room among the newest 50.
    void fleetKeepsEveryBackupOfTheRun() {
        QTemporaryDir dir;
        const QString in = WriteInput(dir);
        SimProcess sim({"--count", "2"}, 2);
        QCOMPARE(sim.Paths.size(), 2);
        const QString backups = dir.filePath(QStringLiteral("b"));
        QVERIFY(QDir().mkpath(backups));
        const QDateTime future(QDate(2099, 1, 1), QTime(8, 0, 0));
        for (int i = 0; i < 50; ++i)
            QVERIFY(WriteFile(QDir(backups).filePath(BackupName(future.addSecs(60 * i))), "x"));
        const QString old = QDir(backups).filePath(BackupName(QDateTime(QDate(2000, 1, 1), QTime(8, 0, 0))));
        QVERIFY(WriteFile(old, "x"));
        const Run r = Ctl(
            {"write", "--port", sim.Paths[0], "--port", sim.Paths[1], "--backup", backups, "--no-verify", in},
            EnglishEnvironment());
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err + r.Out));
        const QStringList lines = r.Out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        for (int i = 1; i <= 2; ++i) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral(" (\\S+/V35_\\S+\\.dat) ")).match(lines[i]);
            QVERIFY2(m.hasMatch(), qPrintable(lines[i]));
            QVERIFY2(QFileInfo(m.captured(1)).size() == 3232, qPrintable(m.captured(1)));
        }
        QVERIFY(!QFileInfo::exists(old));
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 52);
    }

    // The retries given are for each step: a backup read that needed one leaves one for the
    // write, with one radio and with several.
    void retriesCountForEachStep_data() {
        QTest::addColumn<int>("radios");
        QTest::newRow("one radio") << 1;
        QTest::newRow("two radios") << 2;
    }

    void retriesCountForEachStep() {
        QFETCH(int, radios);
        QTemporaryDir dir;
        const QString in = WriteInput(dir);
        // Read at 0x0100 by the backup, written at 0x0C70 by the write only: one fault in each (the
        // read-back is the link test's).
        SimProcess sim(
            {"--count", QString::number(radios), "--fault", "drop=0x0100", "--fault", "drop=0x0C70"}, radios);
        QCOMPARE(sim.Paths.size(), radios);
        const QString backups = dir.filePath(QStringLiteral("b"));
        QStringList args{"write", "--retries", "1", "--no-verify", "--backup", backups, in};
        for (const QString& port : sim.Paths)
            args << "--port" << port;
        const Run r = Ctl(args, EnglishEnvironment());
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err + r.Out));
        if (radios == 1) {
            QCOMPARE(r.Err.count(QStringLiteral("trying again (attempt 2)")), 2);
            QVERIFY(r.Err.endsWith(QStringLiteral("written to the radio on %1\n").arg(sim.Path)));
        } else {
            QCOMPARE(r.Out.count(QStringLiteral("  written  ")), 2);
        }
    }

    // Without --backup the backup goes to the folder the program uses too: v35/backups in the
    // user's data folder, whichever program made it.
    void defaultBackupFolder() {
        QTemporaryDir dir, home;
        const QString in = WriteInput(dir);
        SimProcess sim({});
        const Run r = Ctl({"write", "--port", sim.Path, "--no-verify", in},
                          EnvironmentWith(QStringLiteral("XDG_DATA_HOME"), home.path()));
        QVERIFY2(r.ExitCode == 0, qPrintable(r.Err));
        const QStringList files = QDir(home.filePath(QStringLiteral("v35/backups"))).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"v35"});
    }

    // A radio that drops a block it acknowledged: the failure names it, --verbose shows the bytes,
    // and nothing says "written".
    void droppedBlockFailsTheWrite() {
        QTemporaryDir dir;
        const QString in = WriteInput(dir);
        SimProcess sim({"--fault", "lose=0x0060"});
        const Run r =
            Ctl({"write", "--port", sim.Path, "--no-backup", "--verbose", in}, EnglishEnvironment());
        QCOMPARE(r.ExitCode, 1);
        QVERIFY2(r.Err.contains(QStringLiteral("verification failed on the radio on ") + sim.Path),
                 qPrintable(r.Err));
        QVERIFY2(r.Err.contains(QStringLiteral(
                     "  Channel 7: stored as in use where it was written empty, or the other way round\n")),
                 qPrintable(r.Err.right(600)));
        QVERIFY2(r.Err.contains(
                     QStringLiteral("  block 0x0060: sent 00 00 55 14 FF FF FF FF FF FF FF FF 00 C3 FE FF, "
                                    "stored FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF\n")),
                 qPrintable(r.Err.right(600)));
        QVERIFY(!r.Err.contains(QStringLiteral(" written and verified on the radio")) &&
                !r.Err.contains(QStringLiteral(" written to the radio")));
        // The blocks the check leaves out, said once.
        QCOMPARE(r.Err.count(QStringLiteral("v35ctl write: not read back, as a read of the radio never takes "
                                            "them: blocks 0x0C30, 0x0C40, 0x0C50, 0x0C60, 0x0C70\n")),
                 1);
    }

    // A radio that refuses the blocks: the failure names the refused block and what that usually
    // means, not a radio that does not answer.
    void refusedBlockIsCalledRefused() {
        QTemporaryDir dir;
        const QString in = WriteInput(dir);
        SimProcess sim({"--fault", "nak-write"});
        const Run r = Ctl({"write", "--port", sim.Path, "--no-backup", in});
        QCOMPARE(r.ExitCode, 1);
        QVERIFY2(r.Err.contains(
                     QStringLiteral(
                         "v35ctl write: 对讲机拒绝了地址 0x0000 的数据块：通常是频段不符或对讲机已锁定。\n"
                         "  the radio on %1 refused W 0x0000: it answered 15 (NAK)\n")
                         .arg(sim.Path)),
                 qPrintable(r.Err));
        QVERIFY2(!r.Err.contains(QStringLiteral("检查所有连接")), qPrintable(r.Err));
    }

    void wrongUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--set for a port not written")
            << QStringList{"write", "--port", "/dev/null", "--set", "/dev/zero:RadioName=X", "in.dat"};
        QTest::newRow("--set with a bad ANI")
            << QStringList{"write", "--port", "/dev/null", "--set", "/dev/null:AniCode=12345", "in.dat"};
        QTest::newRow("--set with an unknown key")
            << QStringList{"write", "--port", "/dev/null", "--set", "/dev/null:Colour=red", "in.dat"};
        QTest::newRow("--set with a name too long")
            << QStringList{"write", "--port", "/dev/null", "--set", "/dev/null:RadioName=SEVENCH", "in.dat"};
        QTest::newRow("--backup and --no-backup")
            << QStringList{"write", "--port", "/dev/null", "--backup", "x", "--no-backup", "in.dat"};
        QTest::newRow("--verify and --no-verify")
            << QStringList{"write", "--port", "/dev/null", "--verify", "--no-verify", "in.dat"};
        QTest::newRow("one port twice")
            << QStringList{"write", "--port", "/dev/null", "--port", "/dev/null", "in.dat"};
        QTest::newRow("--all-ports and --port")
            << QStringList{"write", "--all-ports", "--port", "/dev/null", "in.dat"};
        QTest::newRow("--per-radio file missing")
            << QStringList{"write", "--port", "/dev/null", "--per-radio", "/nonexistent/r.csv", "in.dat"};
    }

    void wrongUsage() {
        QFETCH(QStringList, args);
        const Run r = Ctl(args, EnglishEnvironment());
        QCOMPARE(r.ExitCode, 2);
        QVERIFY(!r.Err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliFleet)
#include "test_cli_fleet.moc"
