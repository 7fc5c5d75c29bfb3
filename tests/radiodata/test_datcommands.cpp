/*
 * Tests saving and opening V35 .dat codeplug files, and applying codeplugs read from a radio,
 * against a TfMaindb built in a temporary directory. Each case selects the default model, fills a
 * small program with Fill, then calls SaveDatFile, OpenDatFile, SnapshotCodeplug or
 * ApplyReadCodeplug with a ScriptedPrompter. The prompter logs each message shown and takes its
 * replies from Answers. Before a call that must fail, a Program snapshot is taken; it is compared
 * afterwards to prove the table, settings, message and file state were left alone. A few byte
 * offsets in the saved 3232-byte file are checked without reading the whole layout.
 */
#include "TestBytes.h"
#include "core/FullDisk.h"

#include "app/DatCommands.h"
#include "app/Maindb.h"
#include "core/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using C = ChannelTable;

// An unreadable or missing file gives an empty array, so a comparison fails instead of the test
// stopping here.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY only returns from this helper, so after a failed open the calling test goes on and
// usually fails at a later check.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every cell of the table: shown text, code and read-only mark.
QStringList Cells(const ChannelTable& t) {
    // Each entry is text/code/row/read-only. Keeping the row number means a channel that moved to
    // another row also counts as a change.
    QStringList cells;
    // Walks each integer column from ChannelNo to BusyLock inclusive; a column outside that range
    // is not compared.
    for (int k = 1; k <= t.RowCount(); ++k)
        for (int column = C::ChannelNo; column <= C::BusyLock; ++column)
            cells << QStringLiteral("%1/%2/%3/%4")
                         .arg(t.Text(k, column), t.Code(k, column))
                         .arg(k)
                         .arg(t.IsReadOnly(k, column));
    return cells;
}

// What the grid does when a receive frequency is typed into a channel not in use.
void Type(ChannelTable& t, int k, const char* rx) {
    // The receive frequency is set before ActivateChannel, as in the grid, so activation sees the
    // typed value.
    t.SetText(k, C::RxFrequency, QString::fromLatin1(rx));
    t.ActivateChannel(k);
}

// A program with some data, as the user would have made it.
void Fill(TfMaindb& db) {
    // Puts channels 1, 3 and 128 in use. The saved bit strings in saveThenOpenGivesTheSameData
    // depend on exactly these rows.
    C& t = db.MainTable;
    Type(t, 1, "446.00625");
    t.SetText(1, C::RxTone, QStringLiteral("67.0"));
    t.SetText(1, C::TxTone, QStringLiteral("D023N"));
    Type(t, 3, "145.50000");
    // Channel 3 keeps an empty transmit frequency, so the round trip can show that an empty cell
    // stays empty and editable.
    t.SetText(3, C::TxFrequency, QString()); // no transmit frequency
    // Scan add is off only on channel 3; this clears its bit in ScanAddBits.
    t.SetOption(3, C::ScanAdd, 0);
    t.SetOption(3, C::BusyLock, 2);
    t.SetOption(3, C::OptSignal, 2);
    Type(t, 128, "470.00000");
    t.SetText(128, C::TxTone, QStringLiteral("D754I"));
    TFun& f = db.FunctionSettings;
    f.CurrentChannel = 3;
    f.SquelchLevel = 9;
    f.VfoRxFreq = 430.5;
    f.VfoOffset = 7.6;
    f.VfoRxTone = QStringLiteral("D023N");
    f.AniCode = QStringLiteral("5678");
    f.RadioName = QStringLiteral("BASE");
    f.ManualSet = true;
    // LineA is filled to 32 characters, testing a line at full length.
    db.EmbeddedMessage.LineA = QString(32, QLatin1Char('x'));
    db.EmbeddedMessage.LineB = QStringLiteral("Hello World");
    // Marked modified so that a successful save can be seen clearing the flag.
    db.AppState.Modified = true;
}

// Everything that opening a file may change.
struct Program {
    // Copies every value that opening a file could change, so that comparing two snapshots shows
    // whether a failed call touched anything.
    explicit Program(const TfMaindb& db)
        : Cells(::Cells(db.MainTable)), Functions(db.FunctionSettings), Message(db.EmbeddedMessage),
          Band(db.AppState.BandName), FileTime(db.AppState.FileTime), Identity(db.AppState.RadioIdentity),
          Modified(db.AppState.Modified) {}
    // The defaulted comparison checks each member in turn, so TFun and TEnMsg must provide their
    // own operator==.
    bool operator==(const Program&) const = default;
    QStringList Cells;
    TFun Functions;
    TEnMsg Message;
    QString Band, FileTime, Identity;
    bool Modified;
};

} // namespace

// Each slot is one Qt test case. Each builds its own TfMaindb and QTemporaryDir, so no case
// depends on another's files or state.
class TestDatCommands : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at separate test locations, so the runs do not touch the
    // user's real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A full save followed by an open must give back every cell, the settings and the message.
    // Neither step may prompt.
    void saveThenOpenGivesTheSameData() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        const Program saved(db);
        const QString path = dir.filePath(QStringLiteral("a.dat"));
        ScriptedPrompter prompter;
        QVERIFY(SaveDatFile(db, path, SaveMode::ChosenName, prompter,
                            QDateTime(QDate(2026, 12, 9), QTime(15, 24))));
        // An empty log means the save asked nothing and showed no error.
        QVERIFY(prompter.Log.isEmpty());
        QVERIFY(!db.AppState.Modified);
        QCOMPARE(db.FunctionSettings.CurrentChannel, 3); // saving never changes it
        // 128 characters, one per channel: rows 1, 3 and 128 are in use, so positions 1, 3 and 128
        // are '1' and the 125 others '0'.
        const QString used = QStringLiteral("101") + QString(124, QLatin1Char('0')) + QLatin1Char('1');
        QCOMPARE(db.AppState.ChannelUsedBits, used);
        // Like the used bits, except that channel 3 has scan add 0, so only positions 1 and 128
        // are '1'.
        QCOMPARE(db.AppState.ScanAddBits,
                 QStringLiteral("1") + QString(126, QLatin1Char('0')) + QLatin1Char('1'));
        const QByteArray bytes = ReadAll(path);
        // A saved file always has the fixed size of 3232 bytes, the size the short-file messages
        // below expect.
        QCOMPARE(bytes.size(), 3232);
        QCOMPARE(Hex(bytes.left(16)), Hex("50 56 33 35 20 40 04 70 EA 07 0C 09 0F 18 FF FF"));

        TfMaindb other(dir.path());
        other.SelectDefaultModel();
        // Set true beforehand so the check after opening proves that the open clears it.
        other.AppState.Modified = true;
        QString name = path;
        QVERIFY(OpenDatFile(other, name, prompter));
        QVERIFY(prompter.Log.isEmpty());
        // On success the in/out name keeps the path. A failed open empties it, as
        // badFilesChangeNothing checks.
        QCOMPARE(name, path);
        QCOMPARE(Cells(other.MainTable), saved.Cells);
        QVERIFY(other.FunctionSettings == db.FunctionSettings);
        QVERIFY(other.EmbeddedMessage == db.EmbeddedMessage);
        // The file time is read back from the header as the save time passed in, to the minute.
        QCOMPARE(other.AppState.FileTime, QStringLiteral("2026-12-09 15:24"));
        QVERIFY(!other.AppState.Modified);
    }

    // Two saves of the same data at different times differ only in bytes 8 to 15. The first 8
    // bytes and everything from byte 16 on are identical.
    void savedTwiceDiffersOnlyInTheDate() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        ScriptedPrompter prompter;
        const QString a = dir.filePath(QStringLiteral("a.dat")), b = dir.filePath(QStringLiteral("b.dat"));
        QVERIFY(SaveDatFile(db, a, SaveMode::CurrentName, prompter,
                            QDateTime(QDate(2026, 12, 9), QTime(15, 24))));
        QVERIFY(
            SaveDatFile(db, b, SaveMode::CurrentName, prompter, QDateTime(QDate(2027, 1, 2), QTime(3, 4))));
        const QByteArray x = ReadAll(a), y = ReadAll(b);
        QCOMPARE(x.mid(16), y.mid(16));
        QCOMPARE(x.left(8), y.left(8));
        QCOMPARE(Hex(y.mid(8, 8)), Hex("EB 07 01 02 03 04 FF FF"));
    }

    void otherModesSaveNothing() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        ScriptedPrompter prompter;
        const QString path = dir.filePath(QStringLiteral("a.dat"));
        // The raw value 2 is cast to SaveMode. The call must return false and must not create the
        // file.
        QVERIFY(!SaveDatFile(db, path, static_cast<SaveMode>(2), prompter));
        QVERIFY(!QFile::exists(path));
    }

    // The band chosen before saving is written into bytes 5 to 7 of the header and into one byte
    // at each of two offsets in the body. Opening still leaves the band the fresh default model
    // set.
    void theBandGoesIntoTheFileButDoesNotComeBack() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        ApplyBandName(db.AppState, QStringLiteral("146.0 - 149.9MHz"));
        Fill(db);
        ScriptedPrompter prompter;
        const QString path = dir.filePath(QStringLiteral("b.dat"));
        QVERIFY(SaveDatFile(db, path, SaveMode::CurrentName, prompter));
        const QByteArray bytes = ReadAll(path);
        QCOMPARE(Hex(bytes.mid(5, 3)), Hex("14 61 50"));
        QCOMPARE(int(quint8(bytes.at(0x0810 + 10))), 247);
        QCOMPARE(int(quint8(bytes.at(0x0C70 + 5))), 247);

        TfMaindb other(dir.path());
        other.SelectDefaultModel();
        QString name = path;
        QVERIFY(OpenDatFile(other, name, prompter));
        QCOMPARE(other.AppState.BandName, QStringLiteral("400.0 - 470.0MHz"));
        QCOMPARE(other.AppState.BandLow, 400.0);
    }

    // Opening a file keeps values as stored: an out-of-range timeout survives, unlike
    // ApplyReadCodeplug, which clamps it.
    void openedChannelsAreInUseAndNotClamped() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        // After opening, the value must still be 12, with no clamping.
        db.FunctionSettings.TxTimeout = 12;                            // outside its range; a file keeps it
        // A lowercase suffix is saved in the same form as uppercase, so it reads back as D754I.
        db.MainTable.SetText(128, C::TxTone, QStringLiteral("D754i")); // stored like D754I
        ScriptedPrompter prompter;
        const QString path = dir.filePath(QStringLiteral("c.dat"));
        QVERIFY(SaveDatFile(db, path, SaveMode::CurrentName, prompter));
        TfMaindb other(dir.path());
        other.SelectDefaultModel();
        QString name = path;
        QVERIFY(OpenDatFile(other, name, prompter));
        QCOMPARE(other.FunctionSettings.TxTimeout, 12);
        for (const int k : {1, 3, 128})
            QCOMPARE(other.MainTable.Code(k, C::ChannelNo), QStringLiteral("1"));
        QCOMPARE(other.MainTable.Text(3, C::TxFrequency), QString());
        // The empty transmit frequency of channel 3 must come back empty and still editable.
        QVERIFY(!other.MainTable.IsReadOnly(3, C::TxFrequency));
        QCOMPARE(other.MainTable.Text(128, C::TxTone), QStringLiteral("D754I"));
    }

    // A file of another band of the model asks before the band changes; either way the file opens.
    void otherBandFileOffersItsBand_data() {
        // The reply given to the single yes/no prompt, and whether the band should then be the
        // file's band.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        QTest::newRow("Yes takes the file's band") << int(Prompter::Yes) << true;
        QTest::newRow("No keeps the band") << int(Prompter::No) << false;
    }
    void otherBandFileOffersItsBand() {
        QFETCH(int, answer);
        QFETCH(bool, switched);
        QTemporaryDir dir;
        TfMaindb saver(dir.path());
        saver.SelectDefaultModel();
        // The default band is kept so the prompt text and the "No" case can be compared against
        // it.
        const QString home = saver.AppState.BandName;
        ApplyBandName(saver.AppState, QStringLiteral("136.0 - 174.0MHz"));
        Fill(saver);
        const QString path = dir.filePath(QStringLiteral("vhf.dat"));
        ScriptedPrompter prompter;
        QVERIFY(SaveDatFile(saver, path, SaveMode::ChosenName, prompter));
        // These cells are expected after opening, whichever reply is given. The reply changes the
        // band only.
        const QStringList saved = Cells(saver.MainTable);

        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        QCOMPARE(db.AppState.BandName, home);
        QVERIFY(home != QStringLiteral("136.0 - 174.0MHz"));
        // The prompter gives this one reply to the question the open is expected to ask.
        prompter.Answers = {answer};
        QString name = path;
        QVERIFY(OpenDatFile(db, name, prompter));
        QCOMPARE(prompter.Log.size(), 1);
        QCOMPARE(prompter.Log.first().Kind, int(Prompter::YesNo));
        QCOMPARE(prompter.Log.first().Text,
                 QStringLiteral("文件的频段是 136.0 - 174.0MHz，当前频段是 %1。要切换到文件的频段吗？")
                     .arg(home.trimmed()));
        QCOMPARE(db.AppState.BandName, switched ? QStringLiteral("136.0 - 174.0MHz") : home);
        QCOMPARE(Cells(db.MainTable), saved);
        QVERIFY(!db.AppState.Modified);

        // A file of the band in use asks nothing.
        prompter.Log.clear();
        // The assignment resets the in/out name before the call. saver already uses the file's
        // band, so no question follows.
        QVERIFY(OpenDatFile(saver, name = path, prompter));
        QVERIFY(prompter.Log.isEmpty());
    }

    // Builds damaged files from one good save. Each row gives the bytes, whether the message must
    // start with ModError, and a detail the message must contain.
    void badFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("modelError");
        QTest::addColumn<QString>("named");
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        ScriptedPrompter prompter;
        const QString path = dir.filePath(QStringLiteral("good.dat"));
        SaveDatFile(db, path, SaveMode::CurrentName, prompter);
        // The good file is read before dir is deleted at the end of this function; each row below
        // is a changed copy of it.
        const QByteArray good = ReadAll(path);
        // The details are in the language of the program, as the first line is.
        // An empty, short or foreign file is no codeplug, not a radio of another model.
        QTest::newRow("empty") << QByteArray() << false << "不是 V35 数据文件（文件是空的）。";
        QTest::newRow("16 bytes") << good.left(16) << false
                                  << "不是 V35 数据文件（只有 16 字节，应有 3232 字节）。";
        QTest::newRow("3231 bytes") << good.left(3231) << false
                                    << "不是 V35 数据文件（只有 3231 字节，应有 3232 字节）。";
        QTest::newRow("JSON named .dat")
            << QByteArray("{\n  \"Identity\": \"V35\",\n  \"Band\": 246\n}\n").repeated(80) << false
            << "不是 V35 数据文件（文件开头不是数据文件头）。";
        QTest::newRow("text") << QByteArray("PLEASE READ ME\nThese are the channels.\n").repeated(80) << false
                              << "不是 V35 数据文件（文件开头不是数据文件头）。";
        QByteArray other = good;
        other.replace(1, 3, "K99");
        // Only an unknown identity counts as a model error. The other rows are treated as not
        // being a data file at all.
        QTest::newRow("unknown identity") << other << true << "文件的机型“K99”不在机型列表中！";
        // Bytes of the header are shown, never sent to the terminal or the message box as they are.
        QByteArray escape = good;
        // Four bytes starting with an escape character replace the identity; the message must not
        // repeat them.
        escape.replace(1, 4, QByteArray("\x1b]0;", 4));
        QTest::newRow("terminal escape as identity") << escape << false << "文件开头不是数据文件头";
        QByteArray nul = good;
        // The literal is split in two so that the embedded NUL and the "35" after it stay in the
        // 4-byte array.
        nul.replace(1, 4,
                    QByteArray("V\0"
                               "35",
                               4));
        QTest::newRow("NUL in the identity") << nul << false << "文件开头不是数据文件头";
        QByteArray tone = good;
        tone.replace(0x0020 + 10, 2, HexToBytes("12 AB")); // channel 2 is empty: not read
        // 0x0810 − 16 + 8 = 0x0808, inside the block at 0x0800; the message names that block's
        // start. The write at 0x002A only counts as harmless because channel 2 is empty.
        tone.replace(0x0810 - 16 + 8, 2, HexToBytes("12 AB"));
        QTest::newRow("tone field 12 AB") << tone << false << "文件偏移 0x0800 处的数据无法识别！";
    }
    void badFilesChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, modelError);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.dat"));
        WriteAll(path, bytes);
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        // A file time that no open would produce, so any change to it shows up in the snapshot
        // comparison.
        db.AppState.FileTime = QStringLiteral("earlier");
        const Program before(db);
        ScriptedPrompter prompter;
        QString name = path;
        QVERIFY(!OpenDatFile(db, name, prompter));
        QVERIFY(name.isEmpty());
        QVERIFY(Program(db) == before);
        QCOMPARE(prompter.Log.size(), 1);
        const QString text = prompter.Log.first().Text;
        // The native form of the path is what the message must include, as it would appear to the
        // user.
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(named), qPrintable(text));
        // Only the unknown-identity row must start with ModError; the others must not.
        QCOMPARE(text.startsWith(db.Messages.ModError), modelError);
        QCOMPARE(prompter.Log.first().Kind, int(Prompter::Information));
        QCOMPARE(prompter.Log.first().Caption, db.Messages.Confirmation);
        // No English words in a Chinese message, and nothing a terminal would act on.
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
        // The path is removed first, since a temporary path contains Latin words of its own.
        QVERIFY2(!word.match(QString(text).remove(QDir::toNativeSeparators(path))).hasMatch(),
                 qPrintable(text));
        // Newline is the only control character allowed, so no escape or NUL from the file reaches
        // the message.
        for (const QChar c : text)
            QVERIFY2(c == QLatin1Char('\n') || c.unicode() >= 0x20, qPrintable(text));
    }

    // A file that does not exist leaves the program unchanged and shows exactly one message.
    void missingFileChangesNothing() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        const Program before(db);
        ScriptedPrompter prompter;
        QString name = dir.filePath(QStringLiteral("none.dat"));
        QVERIFY(!OpenDatFile(db, name, prompter));
        QVERIFY(Program(db) == before);
        QCOMPARE(prompter.Log.size(), 1);
    }

    // A save that fails must not replace the old file or clear Modified.
    void failedSaveKeepsTheOldFile() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        const QString path = dir.filePath(QStringLiteral("old.dat"));
        WriteAll(path, "old contents");
        // A receive frequency with two decimal points cannot be converted, so the save fails
        // before anything is written.
        db.MainTable.SetText(3, C::RxFrequency, QStringLiteral("14.5.5")); // a cell that cannot be stored
        ScriptedPrompter prompter;
        QVERIFY(!SaveDatFile(db, path, SaveMode::CurrentName, prompter));
        QCOMPARE(ReadAll(path), QByteArray("old contents"));
        QVERIFY(db.AppState.Modified);
        QCOMPARE(prompter.Log.size(), 1);
        // The message must name the channel that could not be stored.
        QVERIFY2(prompter.Log.first().Text.contains(QStringLiteral("channel 3")),
                 qPrintable(prompter.Log.first().Text));

        // A target that cannot be written: no directory of that name.
        db.MainTable.SetText(3, C::RxFrequency, QStringLiteral("145.50000"));
        QVERIFY(!SaveDatFile(db, dir.filePath(QStringLiteral("no/such/dir/x.dat")), SaveMode::CurrentName,
                             prompter));
        QCOMPARE(prompter.Log.size(), 2);
        QVERIFY(db.AppState.Modified);
        // Only old.dat remains, so the failed save left no partly written or temporary file
        // behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.dat")});
    }

    // What is not a regular file, or far larger than any .dat file, is refused unread.
    void specialFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("FIFO") << "fifo"
                              << "这不是普通文件，无法打开！";
        QTest::newRow("directory") << "dir"
                                   << "这不是普通文件，无法打开！";
        QTest::newRow("device") << "/dev/zero"
                                << "这不是普通文件，无法打开！";
        QTest::newRow("4 GB file") << "huge"
                                   << "文件太大，不是本程序的数据文件！";
        QTest::newRow("missing") << "missing"
                                 << "无法读取文件：";
    }
    void specialFilesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("special.dat"));
        if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for reading blocks until a writer appears, so an open that read it
            // would hang this test.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("dir")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("huge")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // qint64(4) << 30 is 4294967296 bytes, which must be refused by size rather than read.
            QVERIFY(f.resize(qint64(4) << 30));
        } else if (kind != QLatin1String("missing")) {
            // For the device row the kind is itself the path, here /dev/zero, which never reaches
            // end of file when read.
            path = kind;
        }
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        const Program before(db);
        ScriptedPrompter prompter;
        QString name = path;
        QVERIFY(!OpenDatFile(db, name, prompter));
        // Each refusal also empties the in/out name, as the other failed opens do.
        QVERIFY(name.isEmpty());
        QVERIFY(Program(db) == before);
        QCOMPARE(prompter.Log.size(), 1);
        QVERIFY2(prompter.Log.first().Text.startsWith(message), qPrintable(prompter.Log.first().Text));
        QCOMPARE(prompter.Log.first().Caption, db.Messages.Confirmation);
    }

    // A full disk: Save fails with the reason, the old file keeps its bytes, no temporary file is
    // left and the data still counts as unsaved.
    void fullDiskKeepsTheOldFile_data() {
        // true runs the save on a tmpfs that is filled first; false uses a file size limit
        // instead.
        QTest::addColumn<bool>("tmpfs");
        QTest::newRow("full tmpfs") << true;
        QTest::newRow("file size limit") << false;
    }
    void fullDiskKeepsTheOldFile() {
        QFETCH(bool, tmpfs);
        QTemporaryDir home;
        FullTmpfs disk;
        QString path = home.filePath(QStringLiteral("old.dat"));
        if (tmpfs) {
            // Without root the tmpfs row is skipped; the size-limit row runs everywhere.
            if (!disk.IsMounted())
                QSKIP("mounting a tmpfs needs root");
            path = disk.FilePath(QStringLiteral("old.dat"));
        }
        WriteAll(path, "old contents");
        TfMaindb db(home.path());
        db.SelectDefaultModel();
        Fill(db);
        ScriptedPrompter prompter;
        bool saved = true;
        if (tmpfs) {
            disk.Fill();
            saved = SaveDatFile(db, path, SaveMode::CurrentName, prompter);
        } else {
            // The limit object is local to this block and is destroyed right after the save,
            // before the checks below.
            const FileSizeLimit limit(100);
            saved = SaveDatFile(db, path, SaveMode::CurrentName, prompter);
        }
        QVERIFY(!saved);
        QVERIFY(db.AppState.Modified);
        QCOMPARE(ReadAll(path), QByteArray("old contents"));
        // Hidden files are listed too, so a temporary file with a leading dot would also fail the
        // check.
        QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        // An entry named filler is left out, so the listing check covers only files the save could
        // have left.
        left.removeAll(QStringLiteral("filler"));
        QCOMPARE(left, QStringList{QStringLiteral("old.dat")});
        QCOMPARE(prompter.Log.size(), 1);
        QCOMPARE(prompter.Log.first().Caption, db.Messages.Confirmation);
        const QString text = prompter.Log.first().Text;
        QVERIFY2(text.startsWith(QStringLiteral("无法保存文件：")) &&
                     text.contains(tmpfs ? QStringLiteral("No space left on device")
                                         : QStringLiteral("File too large")),
                 qPrintable(text));
    }

    // A snapshot holds only the channels in use, keyed by channel number. An empty transmit
    // frequency becomes -1.0.
    void snapshot() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        Codeplug plug;
        QVERIFY(SnapshotCodeplug(db, plug));
        QCOMPARE(plug.Identity, QStringLiteral("V35"));
        // The band number expected for the default model.
        QCOMPARE(plug.BandId, 243);
        QCOMPARE(plug.Channels.size(), size_t(3));
        QCOMPARE(plug.Channels.at(1).RxTone, QStringLiteral("67.0"));
        QCOMPARE(plug.Channels.at(3).TxFrequency, -1.0);
        QCOMPARE(plug.Channels.at(3).TxTone, QString());
        QCOMPARE(plug.Channels.at(3).BusyLock, 2);
        QVERIFY(plug.Functions == db.FunctionSettings);
        QVERIFY(plug.Message == db.EmbeddedMessage);
    }

    // Applying a codeplug read from a radio replaces the whole table, clamps out-of-range settings
    // and marks the data modified.
    void applyingACompletedRead() {
        QTemporaryDir dir;
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        Fill(db);
        // Cleared first so the check below shows that ApplyReadCodeplug sets the flag itself.
        db.AppState.Modified = false;
        Codeplug plug;
        // BandId decides the band name and low edge checked below.
        plug.BandId = 246;
        ChannelValues v;
        v.RxFrequency = 145.5;
        v.RxTone = QStringLiteral("D023N");
        // Only channel 3 is given; the fields of v that are left unset give the empty or default
        // cells checked below.
        plug.Channels[3] = v;
        plug.Functions.TxTimeout = 12;     // clamped to 6 after a read
        plug.Functions.LanguageSelect = 0; // clamped to 3
        plug.Message.LineA = QStringLiteral("RADIO");
        QVERIFY(ApplyReadCodeplug(db, plug));
        QVERIFY(db.AppState.Modified);
        QCOMPARE(db.AppState.BandName, QStringLiteral("136.0 - 174.0MHz"));
        QCOMPARE(db.AppState.BandLow, 136.0);
        QCOMPARE(db.FunctionSettings.TxTimeout, 6);
        QCOMPARE(db.FunctionSettings.LanguageSelect, 3);
        QCOMPARE(db.EmbeddedMessage.LineA, QStringLiteral("RADIO"));
        // LineB was never set in plug, so it ends up empty instead of keeping Fill's text.
        QCOMPARE(db.EmbeddedMessage.LineB, QString());
        // Channels blank in the radio are empty now, whatever they held.
        QVERIFY(!db.MainTable.IsChannelInUse(1));
        QVERIFY(!db.MainTable.IsChannelInUse(128));
        QCOMPARE(db.MainTable.Text(3, C::RxFrequency), QStringLiteral("145.50000"));
        QCOMPARE(db.MainTable.Text(3, C::TxFrequency), QString());
        // An unset transmit tone shows as 无 and the power defaults to 高.
        QCOMPARE(db.MainTable.Text(3, C::TxTone), QStringLiteral("无"));
        QCOMPARE(db.MainTable.Text(3, C::Power), QStringLiteral("高"));

        Codeplug unknown = plug;
        unknown.Identity = QStringLiteral("X1");
        const Program before(db);
        QString error;
        // A failed apply reports through the optional error string, which names the unknown
        // identity, and leaves the snapshot unchanged.
        QVERIFY(!ApplyReadCodeplug(db, unknown, &error));
        QVERIFY(error.contains(QStringLiteral("X1")));
        QVERIFY(Program(db) == before);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDatCommands)
#include "test_datcommands.moc"
