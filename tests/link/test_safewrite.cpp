// A safe write in-process against the simulator: the backup read before, the read-back check
// after, and what each of them stops or catches.

#include "LinkFixture.h"

#include "link/Backups.h"
#include "link/SafeWrite.h"
#include "link/WriteOperation.h"
#include "radiodata/DatFile.h"
#include "sim/VirtualRadio.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <latch>
#include <thread>
#include <vector>

namespace {

// The known radio, of the band the data is for.
Codeplug DataForKnownRadio() {
    Codeplug p = WriteCodeplug();
    p.BandId = 245;
    return p;
}

struct SafeRig {
    // prompter: the link's questions answered by it instead of the script (an empty script cancels).
    explicit SafeRig(bool backup = true, bool verify = true, Prompter* prompter = nullptr)
        : Job(Cat.Models, Cat.Bands, Cat.Messages, prompter ? *prompter : Prompts) {
        Job.SetTiming(LinkTiming::Fast());
        Job.SetConnector([this](LinkOperation& op) { op.SetDevice(Radio.Port()); },
                         QStringLiteral("virtual"));
        Job.SetCodeplug(DataForKnownRadio());
        SafeWriteOptions o;
        o.Backup = backup;
        o.Verify = verify;
        o.BackupDir = Dir.filePath(QStringLiteral("backups"));
        Job.SetOptions(o);
        Radio.Radio().SetMemory(KnownImage());
    }
    void AddFault(const QString& text) {
        SimFault f;
        QVERIFY2(ParseSimFault(text, f), qPrintable(text));
        Radio.Radio().AddFault(f);
    }
    // Faults that fire in the given step only, added as it starts; with clearLog the radio's
    // command log then starts afresh too.
    void AddFaultsAt(SafeWrite::Phase phase, const QStringList& faults, bool clearLog = false) {
        QObject::connect(&Job, &SafeWrite::phaseChanged, &Job,
                         [this, phase, faults, clearLog](SafeWrite::Phase p) {
                             if (p != phase)
                                 return;
                             if (clearLog)
                                 Radio.Radio().ClearCommands();
                             for (const QString& f : faults)
                                 AddFault(f);
                         });
    }
    QList<int> Reads() const {
        QList<int> reads;
        for (const SimCommand& c : Radio.Radio().Commands())
            if (c.Type == SimCommand::Read)
                reads << c.Address;
        return reads;
    }
    bool Run() {
        QSignalSpy finished(&Job, &SafeWrite::finished);
        Job.start();
        if (!finished.wait(30000))
            return false;
        return finished.last().first().toBool();
    }
    int Writes() const {
        int n = 0;
        for (const SimCommand& c : Radio.Radio().Commands())
            n += c.Type == SimCommand::Write;
        return n;
    }
    QStringList Backups() const { return QDir(Job.CurrentOptions().BackupDir).entryList(QDir::Files); }

    QTemporaryDir Dir;
    LinkCatalogue Cat;
    ScriptedPrompter Prompts;
    VirtualRadio Radio;
    SafeWrite Job;
};

// A backup file name of the given time, band 400-470 MHz.
QString BackupName(const QDateTime& when) {
    return QStringLiteral("V35_%1_400-470MHz.dat").arg(when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
}

} // namespace

class TestSafeWrite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The backup holds, block for block, what the radio held before the write.
    void backupHoldsWhatTheRadioHeld() {
        SafeRig rig;
        QVERIFY(rig.Run());
        const SafeWriteReport& r = rig.Job.Report();
        QVERIFY(r.Success);
        QVERIFY(r.Verified);
        QCOMPARE(r.RadioBandId, 245);
        QVERIFY2(
            QFileInfo(r.BackupPath)
                .fileName()
                .contains(QRegularExpression(QStringLiteral("^V35_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_"
                                                            "137-144MHz\\.dat$"))),
            qPrintable(r.BackupPath));
        const QByteArray file = ReadFileBytes(r.BackupPath);
        QCOMPARE(file.size(), 3232);
        QCOMPARE(Spaced(file.left(5)), QStringLiteral("50 56 33 35 20"));
        const QByteArray before = KnownImage();
        for (const int a : ReadOrder()) {
            // Records before the radio's gap sit behind the 16-byte header; from the message on,
            // the file skips one block of the gap.
            const int offset = a < 0x0840 ? a + 16 : a;
            QVERIFY2(file.mid(offset, 16) == before.mid(a, 16),
                     qPrintable(QStringLiteral("block 0x%1: %2, radio held %3")
                                    .arg(a, 4, 16, QLatin1Char('0'))
                                    .arg(Spaced(file.mid(offset, 16)), Spaced(before.mid(a, 16)))));
        }
        // It opens like any .dat file.
        DatContents contents;
        QString error;
        QCOMPARE(DecodeDatFile(file, rig.Cat.Models, rig.Cat.Bands, std::nullopt, contents, &error),
                 DatStatus::Ok);
        QCOMPARE(contents.Plug.Channels.size(), size_t(3));
        // One success message, from the view; the steps show none.
        QCOMPARE(rig.Cat.Names(rig.Prompts), QStringList());
        // Written, then read back: the written blocks a read takes, which for this radio are the
        // blocks of its own read in the same order.
        QCOMPARE(rig.Writes(), 143);
        QCOMPARE(rig.Reads(), ReadOrder() + ReadOrder());
    }

    // The read-back never asks for the bitmaps and the model block, which the radio's own read
    // never takes: a radio that does not answer reads of them still passes the check.
    void readBackAsksOnlyWhatAReadAsks_data() {
        QTest::addColumn<QString>("fault");
        for (const char* f : {"drop=0x0C30", "drop=0x0C40", "drop=0x0C50", "drop=0x0C60", "drop=0x0C70"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    void readBackAsksOnlyWhatAReadAsks() {
        QFETCH(QString, fault);
        SafeRig rig(false, true);
        rig.AddFaultsAt(SafeWrite::Phase::Verify, {fault}, true);
        QVERIFY(rig.Run());
        QVERIFY(rig.Job.Report().Verified);
        const QList<int> reads = rig.Reads();
        QCOMPARE(reads, ReadOrder());
        for (const int a : {0x0C30, 0x0C40, 0x0C50, 0x0C60, 0x0C70})
            QVERIFY2(!reads.contains(a), qPrintable(QString::number(a, 16)));
        QCOMPARE(rig.Cat.Names(rig.Prompts), QStringList());
    }

    // Each step of one radio gets the retries afresh: a backup that needed them leaves the write
    // and the read-back as many. More failures in one step than allowed still fail it.
    void retriesCountForEachStep_data() {
        QTest::addColumn<int>("retries");
        QTest::addColumn<QStringList>("backupFaults");
        QTest::addColumn<QStringList>("writeFaults");
        QTest::addColumn<QStringList>("verifyFaults");
        QTest::addColumn<int>("failedAt");
        const int none = int(SafeWriteReport::Stage::None);
        QTest::newRow("one retry in each step")
            << 1 << QStringList{"drop=0x0100"} << QStringList{"drop=0x0C70"} << QStringList{"drop=0x0200"}
            << none;
        QTest::newRow("two retries in the backup, two in the write")
            << 2 << QStringList{"drop=0x0100", "no-ack"} << QStringList{"drop=0x0C70", "no-identity"}
            << QStringList{} << none;
        QTest::newRow("the write needs more than allowed")
            << 1 << QStringList{"drop=0x0100"} << QStringList{"drop=0x0C70", "no-ack"} << QStringList{}
            << int(SafeWriteReport::Stage::Write);
        QTest::newRow("the read-back needs more than allowed")
            << 1 << QStringList{} << QStringList{"drop=0x0C70"} << QStringList{"drop=0x0200", "no-ack"}
            << int(SafeWriteReport::Stage::Verify);
    }

    void retriesCountForEachStep() {
        QFETCH(int, retries);
        QFETCH(QStringList, backupFaults);
        QFETCH(QStringList, writeFaults);
        QFETCH(QStringList, verifyFaults);
        QFETCH(int, failedAt);
        UnattendedPrompter prompts(retries);
        SafeRig rig(true, true, &prompts);
        rig.AddFaultsAt(SafeWrite::Phase::Backup, backupFaults);
        rig.AddFaultsAt(SafeWrite::Phase::Write, writeFaults);
        rig.AddFaultsAt(SafeWrite::Phase::Verify, verifyFaults);
        const bool ok = rig.Run();
        const SafeWriteReport& r = rig.Job.Report();
        QVERIFY2(int(r.FailedAt) == failedAt,
                 qPrintable(r.Failure.Message + QLatin1Char(' ') + r.Failure.Context));
        QCOMPARE(ok, failedAt == int(SafeWriteReport::Stage::None));
        QCOMPARE(r.Verified, ok);
        // Every fault fired, in its own step.
        QCOMPARE(rig.Radio.Radio().Faults(), QList<SimFault>());
    }

    // A backup that fails stops the write before a byte of it is sent.
    void failedBackupSendsNothing_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("unwritableDir");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("message");
        QTest::newRow("silent radio") << "silent" << false << "no reply"
                                      << "检查所有连接及通信端口设置！";
        QTest::newRow("a read reply lost") << "drop=0x0100" << false << "R 0x0100"
                                           << "检查所有连接及通信端口设置！";
        QTest::newRow("backup folder cannot be made") << "" << true << "cannot create the backup directory"
                                                      << "对讲机原有的数据无法备份到 ";
    }

    void failedBackupSendsNothing() {
        QFETCH(QString, fault);
        QFETCH(bool, unwritableDir);
        QFETCH(QString, context);
        QFETCH(QString, message);
        SafeRig rig;
        if (!fault.isEmpty())
            rig.AddFault(fault);
        if (unwritableDir) {
            // A file where the folder should be.
            QVERIFY(WriteFile(rig.Dir.filePath(QStringLiteral("plain")), "x"));
            SafeWriteOptions o = rig.Job.CurrentOptions();
            o.BackupDir = rig.Dir.filePath(QStringLiteral("plain/backups"));
            rig.Job.SetOptions(o);
        }
        QVERIFY(!rig.Run());
        const SafeWriteReport& r = rig.Job.Report();
        QCOMPARE(r.FailedAt, SafeWriteReport::Stage::Backup);
        QVERIFY2(r.Failure.Context.contains(context), qPrintable(r.Failure.Context));
        // What the user is told, in the program's language.
        QVERIFY2(r.Failure.Message.startsWith(message), qPrintable(r.Failure.Message));
        QCOMPARE(rig.Writes(), 0);
        QCOMPARE(Spaced(rig.Radio.Radio().Memory()), Spaced(KnownImage()));
        QVERIFY(r.BackupPath.isEmpty());
        QTRY_VERIFY(!rig.Radio.Radio().InSession());
    }

    // A radio that acknowledges what it did not store as sent fails the check, which names the
    // channel or record and the values that differ.
    void verificationCatchesWhatTheRadioGotWrong_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("block");
        QTest::newRow("one wrong byte in channel 3") << "corrupt=0x0020"
                                                     << "channel 3: receive frequency"
                                                     << "0x0020: sent 25 06 60 44 25 06 60 44 70 06 23 80 02 "
                                                        "F9 FF FF, stored 25 06 61 44 25 06 60 44 70 "
                                                        "06 23 80 02 F9 FF FF";
        QTest::newRow("settings acknowledged, not stored")
            << "lose=0x0C80"
            << "function settings: ModeFlag, CurrentChannel, PowerLevel"
            << "0x0C80: sent 03 02 00 01 05 00 00 01 01 00 00 06 02 00 01 01, stored 01 04 09 00 09 01 07 00 "
               "00 "
               "01 01 09 01 02 00 00";
        QTest::newRow("radio name acknowledged, not stored")
            << "lose=0x0830"
            << "radio name: RadioName"
            << "0x0830: sent 41 41 41 41 41 41 FF FF FF FF FF FF FF FF FF FF, stored 52 41 44 49 4F 31 FF FF "
               "FF FF "
               "FF FF FF FF FF FF";
    }

    void verificationCatchesWhatTheRadioGotWrong() {
        QFETCH(QString, fault);
        QFETCH(QString, difference);
        QFETCH(QString, block);
        SafeRig rig(false, true);
        rig.AddFault(fault);
        QVERIFY(!rig.Run());
        const SafeWriteReport& r = rig.Job.Report();
        QCOMPARE(r.FailedAt, SafeWriteReport::Stage::Verify);
        QVERIFY(!r.Verified);
        QCOMPARE(r.Differences.size(), 1);
        QVERIFY2(r.Differences.first().Text().startsWith(difference),
                 qPrintable(r.Differences.first().Text()));
        QCOMPARE(r.Differences.first().BlockText(), block);
        QVERIFY2(r.Failure.Context.contains(difference), qPrintable(r.Failure.Context));
        // No "written" of any kind was said.
        QCOMPARE(rig.Cat.Names(rig.Prompts), QStringList());
    }

    // Without backup and check it is the plain write, with its own message.
    void plainWriteAsBefore() {
        SafeRig rig(false, false);
        QVERIFY(rig.Run());
        QVERIFY(!rig.Job.Report().Verified);
        QCOMPARE(rig.Cat.Names(rig.Prompts), QStringList{"WriteOk"});
        QCOMPARE(rig.Writes(), 143);
        for (const SimCommand& c : rig.Radio.Radio().Commands())
            QVERIFY(c.Type != SimCommand::Read);
        QVERIFY(rig.Backups().isEmpty());
    }

    // The newest 50 backups are kept, and those named to keep; files that are not backups are
    // never touched.
    void onlyTheNewestBackupsAreKept_data() {
        QTest::addColumn<QStringList>("keep");    // names in the folder, "../" for a path that goes round
        QTest::addColumn<QStringList>("removed"); // of the two oldest, 08:00 and 08:01
        QTest::newRow("nothing named") << QStringList{} << QStringList{"08-00", "08-01"};
        QTest::newRow("the oldest named") << QStringList{"08-00"} << QStringList{"08-01"};
        QTest::newRow("both named, one by a roundabout path")
            << QStringList{"08-00", "../08-01"} << QStringList{};
        QTest::newRow("a new one named") << QStringList{"08-51"} << QStringList{"08-00", "08-01"};
    }

    void onlyTheNewestBackupsAreKept() {
        QFETCH(QStringList, keep);
        QFETCH(QStringList, removed);
        QTemporaryDir dir;
        const QDateTime first(QDate(2026, 1, 1), QTime(8, 0, 0));
        for (int i = 0; i < 52; ++i)
            QVERIFY(WriteFile(dir.filePath(BackupName(first.addSecs(60 * i))), "x"));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("mine.dat")), "keep"));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("V35_2000-01-01_00-00-00_400-470MHz.txt")), "keep"));
        const auto nameAt = [](const QString& minute) {
            return QStringLiteral("V35_2026-01-01_%1-00_400-470MHz.dat").arg(minute);
        };
        QStringList paths;
        for (const QString& k : keep)
            paths << (k.startsWith(QLatin1String("../"))
                          ? dir.filePath(QStringLiteral("../%1/%2")
                                             .arg(QFileInfo(dir.path()).fileName(), nameAt(k.mid(3))))
                          : dir.filePath(nameAt(k)));
        PruneBackups(dir.path(), paths);
        const QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(left.size(), 54 - removed.size());
        for (const QString& minute : {QStringLiteral("08-00"), QStringLiteral("08-01")})
            QCOMPARE(left.contains(nameAt(minute)), !removed.contains(minute));
        QVERIFY(left.contains(nameAt(QStringLiteral("08-02"))));
        QVERIFY(left.contains(QStringLiteral("mine.dat")));
    }

    // A safe write prunes the folder after its backup, keeping its own; with pruning off (several
    // radios written together prune once at the end) nothing goes.
    void safeWritePrunesAfterItsBackup_data() {
        QTest::addColumn<bool>("prune");
        QTest::addColumn<int>("left");
        QTest::newRow("pruning") << true << 50;
        QTest::newRow("no pruning") << false << 51;
    }

    void safeWritePrunesAfterItsBackup() {
        QFETCH(bool, prune);
        QFETCH(int, left);
        SafeRig rig(true, false);
        SafeWriteOptions o = rig.Job.CurrentOptions();
        o.Prune = prune;
        rig.Job.SetOptions(o);
        QVERIFY(QDir().mkpath(o.BackupDir));
        const QDateTime first(QDate(2020, 1, 1), QTime(8, 0, 0));
        for (int i = 0; i < 50; ++i)
            QVERIFY(WriteFile(QDir(o.BackupDir).filePath(BackupName(first.addSecs(60 * i))), "x"));
        QVERIFY(rig.Run());
        const QStringList files = rig.Backups();
        QCOMPARE(files.size(), left);
        QVERIFY(files.contains(QFileInfo(rig.Job.Report().BackupPath).fileName()));
        QCOMPARE(files.contains(BackupName(first)), !prune);
        QVERIFY(files.contains(BackupName(first.addSecs(60))));
    }

    // A name that is taken in any way is never written over: the backup takes the next free one.
    void takenNamesAreSkipped_data() {
        QTest::addColumn<QString>("taken");
        QTest::newRow("a file") << "file";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link to nothing") << "dangling link";
    }

    void takenNamesAreSkipped() {
        QFETCH(QString, taken);
        QTemporaryDir dir;
        LinkCatalogue cat;
        const QDateTime when(QDate(2026, 12, 11), QTime(19, 5, 12));
        const QString first = dir.filePath(QStringLiteral("V35_2026-12-11_19-05-12_137-144MHz.dat"));
        const QString second = dir.filePath(QStringLiteral("V35_2026-12-11_19-05-12_137-144MHz-2.dat"));
        QVERIFY(WriteFile(first, "another run's backup"));
        if (taken == QLatin1String("file"))
            QVERIFY(WriteFile(second, "and another"));
        else if (taken == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(second));
        else
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), second));
        QString path, error;
        QVERIFY2(SaveBackup(dir.path(), KnownImage(), DataForKnownRadio(), cat.V35(), cat.Bands, when, &path,
                            &error),
                 qPrintable(error));
        QCOMPARE(path, dir.filePath(QStringLiteral("V35_2026-12-11_19-05-12_137-144MHz-3.dat")));
        QCOMPARE(ReadFileBytes(first), QByteArray("another run's backup"));
        if (taken == QLatin1String("file"))
            QCOMPARE(ReadFileBytes(second), QByteArray("and another"));
        else if (taken == QLatin1String("folder"))
            QVERIFY(QFileInfo(second).isDir());
        else
            QVERIFY(QFileInfo(second).isSymLink() &&
                    !QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
        QCOMPARE(ReadFileBytes(path).size(), 3232);
    }

    // Radios of the same band backed up in the same second, by runs at the same time: each backup
    // gets a file of its own and keeps its own bytes.
    void sameSecondSavesKeepEveryBackup() {
        QTemporaryDir dir;
        LinkCatalogue cat;
        constexpr int kRadios = 8;
        // Once before the threads: whatever the save sets up on first use is set up then.
        QString path, error;
        QVERIFY(SaveBackup(dir.filePath(QStringLiteral("warm")), KnownImage(), DataForKnownRadio(), cat.V35(),
                           cat.Bands, QDateTime::currentDateTime(), &path, &error));
        for (int round = 0; round < 3; ++round) {
            const QString folder = dir.filePath(QStringLiteral("round%1").arg(round));
            const QDateTime when(QDate(2026, 12, 11), QTime(19, 5, round));
            // Each radio's own name block, so that each backup's bytes tell whose it is.
            std::vector<QByteArray> images;
            for (int i = 0; i < kRadios; ++i) {
                QByteArray image = KnownImage();
                image.replace(0x0830, 6, QByteArray("RADIO") + char('1' + i));
                images.push_back(image);
            }
            const Codeplug plug = DataForKnownRadio();
            std::vector<QString> paths(kRadios), errors(kRadios);
            std::vector<char> saved(kRadios, 0);
            std::latch start(kRadios);
            std::vector<std::thread> threads;
            for (int i = 0; i < kRadios; ++i)
                threads.emplace_back([&, i] {
                    start.arrive_and_wait();
                    saved[i] = SaveBackup(folder, images[i], plug, cat.V35(), cat.Bands, when, &paths[i],
                                          &errors[i]);
                });
            for (std::thread& t : threads)
                t.join();
            for (int i = 0; i < kRadios; ++i)
                QVERIFY2(saved[i], qPrintable(errors[i]));
            QCOMPARE(QDir(folder).entryList(QDir::Files).size(), kRadios);
            QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), kRadios);
            for (int i = 0; i < kRadios; ++i)
                QCOMPARE(Spaced(ReadFileBytes(paths[i]).mid(0x0830 + 16, 6)),
                         Spaced(images[i].mid(0x0830, 6)));
        }
    }

    // The list names date, band and channels, newest first; a broken file says why.
    void backupList() {
        SafeRig rig(true, false);
        QVERIFY(rig.Run());
        const QString dir = rig.Job.CurrentOptions().BackupDir;
        QVERIFY(WriteFile(dir + QStringLiteral("/V35_2000-01-01_00-00-00_400-470MHz.dat"), "short"));
        const QList<BackupEntry> list = ListBackups(dir, rig.Cat.Models, rig.Cat.Bands);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].Path, rig.Job.Report().BackupPath);
        QCOMPARE(list[0].BandText, QStringLiteral("137.0 - 144.0MHz"));
        QCOMPARE(list[0].Channels, 3);
        QCOMPARE(list[1].When.date(), QDate(2000, 1, 1));
        QCOMPARE(list[1].Channels, -1);
        QVERIFY(!list[1].Problem.isEmpty());
    }

private:
    static QByteArray ReadFileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
};

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "test_safewrite.moc"
