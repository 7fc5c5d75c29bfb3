/*
 * Tests how SysInfo.Ini settings are read, converted and written back through LoadSystemSettings,
 * SaveSystemSettings and IniFile. The cases cover defaults for missing, bad and special files;
 * number and language-name conversion; saves that rewrite only the changed lines in their file's
 * encoding; and the choice between the program directory and the per-user copy. They also check
 * which language a program starts in and which locale variable names the messages locale. All
 * tests share one temporary directory, and init removes both settings copies before each test so
 * no test sees another's file.
 */
#include "core/FullDisk.h"
#include "core/IniFile.h"
#include "core/SystemSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failed open is recorded as a test failure, but QVERIFY returns only from this helper, not from
// the calling test.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A missing or unreadable file reads as empty, so a comparison with the expected bytes fails
// instead of erroring.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

    QString Dir() const { return Tmp.path() + QLatin1Char('/'); }
    // Shared by every test in the class. Only the settings files are cleared between tests;
    // anything else a test creates there must be removed by that test.
    QTemporaryDir Tmp;

private slots:
    // QStandardPaths test mode moves the writable standard locations to test-only folders, keeping
    // these tests out of the user's real configuration.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Both copies are removed because a load may read either. changesSurviveTheNextStart and
    // readOnlyProgramDirUsesUserCopy leave a file in the user folder.
    void init() {
        QFile::remove(Dir() + QStringLiteral("SysInfo.Ini"));
        QFile::remove(UserConfigDir() + QStringLiteral("SysInfo.Ini"));
    }

    // With no file anywhere, the defaults are port Com1, language index 0 named Chinese, help
    // prefix KX and PicIndex 1.
    void defaultsWhenMissing() {
        const SystemSettings s = LoadSystemSettings(Dir());
        QCOMPARE(s.PortName, QStringLiteral("Com1"));
        QCOMPARE(s.LanguageIndex, 0);
        QCOMPARE(s.HelpPrefix, QStringLiteral("KX"));
        QCOMPARE(s.PicIndex, 1);
        QCOMPARE(s.LanguageName, QStringLiteral("Chinese"));
    }

    // Saving with no file creates one. PicIndex is PicID plus one, so the default PicIndex 1 is
    // stored as PicID 0.
    void missingFileIsCreatedOnSave() {
        SystemSettings s = LoadSystemSettings(Dir());
        QVERIFY(SaveSystemSettings(Dir(), s));
        IniFile ini;
        QVERIFY(ini.Load(Dir() + QStringLiteral("SysInfo.Ini")));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Com")), QStringLiteral("Com1"));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage")),
                 QStringLiteral("0"));
        // PicID missing reads as PicIndex 1 and is written back as 0.
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("PicID")), QStringLiteral("0"));
    }

    void conversions_data() {
        QTest::addColumn<QString>("defaultLanguage");
        QTest::addColumn<QString>("picId");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("picIndex");
        QTest::addColumn<QString>("name");
        // DefaultLanguage 1 picks the second list item, English; PicID 3 gives PicIndex 4.
        QTest::newRow("second language") << "1"
                                         << "3"
                                         << "Chinese|English" << 1 << 4 << "English";
        // Text that is not a number converts to 0; PicID 0 then gives PicIndex 1.
        QTest::newRow("not a number gives 0 and 1") << "abc"
                                                    << "x"
                                                    << "Chinese|English" << 0 << 1 << "Chinese";
        // An index past the end of the list is kept as it is, and the name is empty instead of
        // wrapping or being clamped.
        QTest::newRow("past the end gives no name") << "5"
                                                    << "0"
                                                    << "Chinese|English" << 5 << 1 << "";
        QTest::newRow("negative gives no name") << "-1"
                                                << "0"
                                                << "Chinese|English" << -1 << 1 << "";
        QTest::newRow("single item list") << "0"
                                          << "0"
                                          << "English" << 0 << 1 << "English";
        QTest::newRow("index on the last item") << "2"
                                                << "0"
                                                << "Chinese|English|German" << 2 << 1 << "German";
        // Blanks around numbers are ignored: " 2 " gives PicID 2 and PicIndex 3.
        QTest::newRow("blanks around numbers") << " 1 "
                                               << " 2 "
                                               << "Chinese|English" << 1 << 3 << "English";
        // The walk along the list stops where the list ends, and PicID + 1 must not overflow.
        QTest::newRow("largest index") << "2147483647"
                                       << "2147483647"
                                       << "Chinese|English" << 2147483647 << 1 << "";
        QTest::newRow("index of a billion") << "1000000000"
                                            << "2147483646"
                                            << "Chinese|English" << 1000000000 << 2147483647 << "";
    }
    void conversions() {
        QFETCH(QString, defaultLanguage);
        QFETCH(QString, picId);
        QFETCH(QString, languages);
        QFETCH(int, index);
        QFETCH(int, picIndex);
        QFETCH(QString, name);
        WriteFile(Dir() + QStringLiteral("SysInfo.Ini"),
                  QStringLiteral("[SysInfo]\nCom=COM3\nDefaultLanguage=%1\nHelp=HX\nPicID=%2\nLanguage=%3\n")
                      .arg(defaultLanguage, picId, languages)
                      .toUtf8());
        // The name lookup for an index of a billion must take under a second, which a walk that
        // ran on past a two-item list would not.
        QElapsedTimer clock;
        clock.start();
        const SystemSettings s = LoadSystemSettings(Dir());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(s.PortName, QStringLiteral("COM3"));
        QCOMPARE(s.HelpPrefix, QStringLiteral("HX"));
        QCOMPARE(s.LanguageIndex, index);
        QCOMPARE(s.PicIndex, picIndex);
        QCOMPARE(s.LanguageName, name);
    }

    void saveKeepsEverythingElse() {
        // Section and key names are deliberately in other letter cases ("sysinfo", "COM",
        // "picid"), and other sections and a comment surround the settings.
        const QByteArray original = "; written by hand\n"
                                    "[Other]\n"
                                    "Keep=1\n"
                                    "\n"
                                    "[sysinfo]\n"
                                    "COM=Com7\n"
                                    "Help=KX\n"
                                    "picid=4\n"
                                    "Language=Chinese|English\n"
                                    "Chinese=中文|英文\n"
                                    "\n"
                                    "[Tail]\n"
                                    "Last=z\n";
        WriteFile(Dir() + QStringLiteral("SysInfo.Ini"), original);
        SystemSettings s = LoadSystemSettings(Dir());
        QCOMPARE(s.PortName, QStringLiteral("Com7"));
        // picid=4 is found despite its letter case and gives PicIndex 5.
        QCOMPARE(s.PicIndex, 5);
        s.PortName = QStringLiteral("/dev/ttyUSB0");
        s.LanguageIndex = 1;
        // Only COM changes, in place and in its own spelling. DefaultLanguage is missing, so it is
        // added after the section's last key and before the blank line. picid stays because
        // PicIndex 5 still equals 4 plus one.
        QVERIFY(SaveSystemSettings(Dir(), s));
        // The keys keep their spelling and place; the missing one joins its section; PicID unchanged.
        const QByteArray expected = "; written by hand\n"
                                    "[Other]\n"
                                    "Keep=1\n"
                                    "\n"
                                    "[sysinfo]\n"
                                    "COM=/dev/ttyUSB0\n"
                                    "Help=KX\n"
                                    "picid=4\n"
                                    "Language=Chinese|English\n"
                                    "Chinese=中文|英文\n"
                                    "DefaultLanguage=1\n"
                                    "\n"
                                    "[Tail]\n"
                                    "Last=z\n";
        QCOMPARE(ReadFile(Dir() + QStringLiteral("SysInfo.Ini")), expected);
    }

    // Only the lines that change are written: every other line keeps its bytes, whatever they are.
    // A value the program writes into a file from Chinese Windows is in that file's encoding, so
    // the file stays readable there; other files get UTF-8. "端口" is B6 CB BF DA in GB18030.
    void saveKeepsTheBytesOfOtherLines_data() {
        // Columns: the file as found, the port to save, and the exact bytes expected afterwards.
        // The changed Com line is rewritten as "Com=value" without blanks, and a missing
        // DefaultLanguage or PicID is added after the section's last line.
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QByteArray>("expected");
        // Both DefaultLanguage and PicID already exist, so only the Com line changes; CRLF endings
        // and the missing final line end are kept.
        QTest::newRow("Latin-1 line, CRLF, no line end at the end")
            << QByteArray("[Profil]\r\nUtilisateur=Andr\xE9\r\n\r\n[SysInfo]\r\nCom=COM1\r\n"
                          "DefaultLanguage=0\r\nPicID=0\r\nNote=caf\xE9")
            << QStringLiteral("COM7")
            << QByteArray("[Profil]\r\nUtilisateur=Andr\xE9\r\n\r\n[SysInfo]\r\nCom=COM7\r\n"
                          "DefaultLanguage=0\r\nPicID=0\r\nNote=caf\xE9");
        // "中文" in GB18030 is D6 D0 CE C4.
        QTest::newRow("GB18030 file")
            << QByteArray("[SysInfo]\nCom = COM1\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\n[User]\n"
                          "Name=\xD6\xD0\n")
            << QStringLiteral("COM7")
            << QByteArray("[SysInfo]\nCom=COM7\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\n"
                          "DefaultLanguage=0\nPicID=0\n[User]\nName=\xD6\xD0\n");
        // Nothing is added here; the unchanged "DefaultLanguage = 0" keeps its blanks and the BOM
        // stays in front.
        QTest::newRow("UTF-8 with BOM, blanks kept on unchanged keys")
            << QByteArray("\xEF\xBB\xBF[SysInfo]\nCom=COM1\nDefaultLanguage = 0\nPicID=0\n"
                          "Chinese=\xE4\xB8\xAD\xE6\x96\x87\n")
            << QStringLiteral("COM7")
            << QByteArray("\xEF\xBB\xBF[SysInfo]\nCom=COM7\nDefaultLanguage = 0\nPicID=0\n"
                          "Chinese=\xE4\xB8\xAD\xE6\x96\x87\n");
        QTest::newRow("GB18030 file, Chinese value")
            << QByteArray("[SysInfo]\r\nCom=COM1\r\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\r\n")
            << QStringLiteral("端口")
            << QByteArray("[SysInfo]\r\nCom=\xB6\xCB\xBF\xDA\r\nChinese=\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4\r\n"
                          "DefaultLanguage=0\r\nPicID=0\r\n");
        // The same Chinese port in a UTF-8 file is written as UTF-8, unlike the GB18030 row before
        // it.
        QTest::newRow("UTF-8 file, Chinese value")
            << QByteArray("[SysInfo]\nCom=COM1\nChinese=\xE4\xB8\xAD\xE6\x96\x87\n") << QStringLiteral("端口")
            << QByteArray("[SysInfo]\nCom=\xE7\xAB\xAF\xE5\x8F\xA3\nChinese=\xE4\xB8\xAD\xE6\x96\x87\n"
                          "DefaultLanguage=0\nPicID=0\n");
        // A pure ASCII file gives no hint of a legacy encoding, so the Chinese value is written as
        // UTF-8.
        QTest::newRow("ASCII file, Chinese value")
            << QByteArray("[SysInfo]\nCom=COM1\n") << QStringLiteral("端口")
            << QByteArray("[SysInfo]\nCom=\xE7\xAB\xAF\xE5\x8F\xA3\nDefaultLanguage=0\nPicID=0\n");
    }
    void saveKeepsTheBytesOfOtherLines() {
        QFETCH(QByteArray, original);
        QFETCH(QString, port);
        QFETCH(QByteArray, expected);
        const QString path = Dir() + QStringLiteral("SysInfo.Ini");
        WriteFile(path, original);
        SystemSettings s = LoadSystemSettings(Dir());
        s.PortName = port;
        QVERIFY(SaveSystemSettings(Dir(), s));
        QCOMPARE(ReadFile(path), expected);
        // Loading again returns the saved port, so the value written in the file's own encoding is
        // decoded correctly.
        QCOMPARE(LoadSystemSettings(Dir()).PortName, port);
    }

    // Wherever the settings are written, the next start reads them from there.
    void changesSurviveTheNextStart() {
        // Two copies disagree (COM4 in the program directory, COM8 in the user folder). After a
        // save, read and write paths must be the same file, so the next load sees COM9 and index
        // 1.
        const QString dir = Dir();
        WriteFile(dir + QStringLiteral("SysInfo.Ini"), "[SysInfo]\nCom=COM4\n");
        QDir().mkpath(UserConfigDir());
        WriteFile(UserConfigDir() + QStringLiteral("SysInfo.Ini"), "[SysInfo]\nCom=COM8\n");
        SystemSettings s = LoadSystemSettings(dir);
        s.PortName = QStringLiteral("COM9");
        s.LanguageIndex = 1;
        QVERIFY(SaveSystemSettings(dir, s));
        QCOMPARE(SystemSettingsReadPath(dir), SystemSettingsWritePath(dir));
        const SystemSettings again = LoadSystemSettings(dir);
        QCOMPARE(again.PortName, QStringLiteral("COM9"));
        QCOMPARE(again.LanguageIndex, 1);
    }

    // A FIFO, a directory or a huge file in the place of SysInfo.Ini gives the defaults at once.
    void specialFilesGiveDefaults_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("directory") << "dir";
        QTest::newRow("4 GB sparse file") << "huge";
    }
    // A FIFO would block a plain read and a 4 GB file would take long to read. The load must
    // finish within 2 seconds and give the default port.
    void specialFilesGiveDefaults() {
        QFETCH(QString, kind);
        const QString path = Dir() + QStringLiteral("SysInfo.Ini");
        if (kind == QLatin1String("fifo")) {
            // mkfifo returns 0 on success; mode 0600 gives the owner read and write.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("dir")) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("[SysInfo]\nCom=COM6\n") > 0);
            // qint64(4) << 30 is 4294967296 bytes. resize extends the file without writing the
            // data, so it stays sparse on the disk.
            QVERIFY(f.resize(qint64(4) << 30));
        }
        QElapsedTimer clock;
        clock.start();
        const SystemSettings s = LoadSystemSettings(Dir());
        QVERIFY(clock.elapsed() < 2000);
        QCOMPARE(s.PortName, QStringLiteral("Com1"));
        IniFile ini;
        FileResult result;
        // IniFile::Load reports the reason itself: TooLarge for the huge file and NotRegular for
        // both the FIFO and the directory.
        QVERIFY(!ini.Load(path, &result));
        QCOMPARE(result.Fault, kind == QLatin1String("huge") ? FileFault::TooLarge : FileFault::NotRegular);
        // init only removes files, so a directory left here would turn the next test's SysInfo.Ini
        // into a directory too.
        if (kind == QLatin1String("dir"))
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }

    // A full disk: the old file keeps its bytes, no temporary file is left, the reason is given.
    void fullDiskKeepsTheOldFile_data() {
        QTest::addColumn<bool>("tmpfs");
        QTest::newRow("full tmpfs") << true;
        QTest::newRow("file size limit") << false;
    }
    // The tmpfs row saves into a mounted filesystem that Fill has filled. The other row saves in
    // the shared directory while a FileSizeLimit of 8 is in scope, and the expected error is the
    // file-size-limit one.
    void fullDiskKeepsTheOldFile() {
        QFETCH(bool, tmpfs);
        const QByteArray original = "[SysInfo]\nCom=COM1\nDefaultLanguage=0\nPicID=0\n";
        FullTmpfs disk;
        QString dir = Dir();
        if (tmpfs) {
            // Mounting needs root, so without it that row is skipped and the file-size row still
            // runs.
            if (!disk.IsMounted())
                QSKIP("mounting a tmpfs needs root");
            dir = disk.FilePath(QString()) + QLatin1Char('/');
        }
        WriteFile(dir + QStringLiteral("SysInfo.Ini"), original);
        SystemSettings s = LoadSystemSettings(dir);
        s.PortName = QStringLiteral("/dev/ttyUSB0");
        QString error;
        bool saved = true;
        if (tmpfs) {
            disk.Fill();
            saved = SaveSystemSettings(dir, s, &error);
        } else {
            const FileSizeLimit limit(8);
            saved = SaveSystemSettings(dir, s, &error);
        }
        QVERIFY(!saved);
        QCOMPARE(ReadFile(dir + QStringLiteral("SysInfo.Ini")), original);
        // The error text must carry the system's reason, "No space left on device" or "File too
        // large", not just a failure flag.
        QVERIFY2(error.contains(tmpfs ? QStringLiteral("No space left on device")
                                      : QStringLiteral("File too large")),
                 qPrintable(error));
        // Hidden files are listed too, so a dot-named temporary file left by the save would show
        // up; only "filler" is not counted.
        QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("filler"));
        QCOMPARE(left, QStringList{QStringLiteral("SysInfo.Ini")});
    }

    void gb18030File() {
        QStringEncoder gb("GB18030");
        QVERIFY(gb.isValid());
        const QByteArray bytes =
            gb.encode(QStringLiteral("[SysInfo]\r\nLanguage=Chinese|English\r\nChinese=中文|英文\r\n"));
        QVERIFY(bytes.contains(char(0xD6))); // really GB18030, not UTF-8
        WriteFile(Dir() + QStringLiteral("SysInfo.Ini"), bytes);
        IniFile ini;
        // Section and key are looked up as "SYSINFO" and "chinese", so the lookup ignores letter
        // case and still decodes the GB18030 value.
        QVERIFY(ini.Load(Dir() + QStringLiteral("SysInfo.Ini")));
        QCOMPARE(ini.Value(QStringLiteral("SYSINFO"), QStringLiteral("chinese")),
                 QStringLiteral("中文|英文"));
    }

    // One line in another encoding does not change how the others read: "Andr\xE9e" happens to
    // be valid GB18030, the UTF-8 names would read as other characters if the file were decoded
    // as a whole.
    void linesReadInTheirOwnEncoding() {
        WriteFile(Dir() + QStringLiteral("SysInfo.Ini"),
                  "[Profil]\nUtilisateur=Andr\xE9"
                  "e\n[SysInfo]\nChinese=\xE4\xB8\xAD\xE6\x96\x87|\xE8\x8B\xB1\xE6\x96\x87\n"
                  "Other=\xD6\xD0\xCE\xC4\n");
        IniFile ini;
        QVERIFY(ini.Load(Dir() + QStringLiteral("SysInfo.Ini")));
        // The UTF-8 line and the GB18030 line decode to the same two characters, each in its own
        // encoding, beside a Latin-1 line in another section.
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Chinese")),
                 QStringLiteral("中文|英文"));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Other")), QStringLiteral("中文"));
    }

    void utf8WithBom() {
        WriteFile(Dir() + QStringLiteral("SysInfo.Ini"), "\xEF\xBB\xBF[SysInfo]\nCom=COM2\n");
        QCOMPARE(LoadSystemSettings(Dir()).PortName, QStringLiteral("COM2"));
    }

    void badFilesGiveDefaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        // A fixed arithmetic pattern instead of random bytes, so a failure is the same on every
        // run.
        QByteArray garbage;
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 7919 + 13) & 0xFF));
        QTest::newRow("binary garbage") << garbage;
        QTest::newRow("empty") << QByteArray();
        // 1 << 20 is 1048576 bytes with no line end, first outside any section and then as one '='
        // line inside [SysInfo].
        QTest::newRow("1 MB line") << QByteArray(1 << 20, 'x');
        QTest::newRow("1 MB line inside the section")
            << QByteArray("[SysInfo]\n") + QByteArray(1 << 20, '=') + QByteArray("\n");
        // The data contains NULs, so the length 16 is given explicitly instead of stopping at the
        // first NUL.
        QTest::newRow("nul bytes") << QByteArray("[SysInfo]\0Com=\0\0", 16);
        // The header lacks its ']', so the Com line belongs to no [SysInfo] section and the
        // default Com1 stays.
        QTest::newRow("unclosed section") << QByteArray("[SysInfo\nCom=COM9\n");
    }
    void badFilesGiveDefaults() {
        QFETCH(QByteArray, bytes);
        WriteFile(Dir() + QStringLiteral("SysInfo.Ini"), bytes);
        const SystemSettings s = LoadSystemSettings(Dir());
        QCOMPARE(s.PortName, QStringLiteral("Com1"));
        QCOMPARE(s.LanguageIndex, 0);
        QCOMPARE(s.PicIndex, 1);
        QCOMPARE(s.LanguageName, QStringLiteral("Chinese"));
    }

    void iniEditing() {
        IniFile ini;
        // LoadText parses from a string; the lookup with "a" and "X" shows that section and key
        // match regardless of letter case.
        ini.LoadText(QStringLiteral("[A]\nx = 1\n; note\n\n[B]\ny=2\n"));
        QCOMPARE(ini.Value(QStringLiteral("a"), QStringLiteral("X")), QStringLiteral("1"));
        QVERIFY(!ini.Contains(QStringLiteral("B"), QStringLiteral("x")));
        ini.SetValue(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
        ini.SetValue(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("4"));
        ini.SetValue(QStringLiteral("b"), QStringLiteral("Y"), QStringLiteral("5"));
        // z joins A after its comment and before the blank line, C is appended as a new section
        // after a blank line, and y is rewritten in its existing spelling under "[B]" although it
        // was set through "b" and "Y".
        QCOMPARE(ini.Text(), QStringLiteral("[A]\nx = 1\n; note\nz=3\n\n[B]\ny=5\n\n[C]\nw=4\n"));
        // Keys come back in file order, including the one just added.
        QCOMPARE(ini.Keys(QStringLiteral("A")), (QStringList{QStringLiteral("x"), QStringLiteral("z")}));
        // A missing section gives the default passed as the third argument.
        QCOMPARE(ini.Value(QStringLiteral("missing"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void valuesKeepEqualsSigns() {
        IniFile ini;
        // The line splits at the first '=' only, so the value keeps the rest.
        ini.LoadText(QStringLiteral("[L]\nMsg=a=b\n"));
        QCOMPARE(ini.Value(QStringLiteral("L"), QStringLiteral("Msg")), QStringLiteral("a=b"));
    }

    // The language a program starts in: the user's pick once there is one, else the locale's.
    void startLanguage_data() {
        QTest::addColumn<QByteArray>("sysInfo");
        QTest::addColumn<bool>("englishFile");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        // The shipped file has no LanguagePicked key and DefaultLanguage 0, so on these rows the
        // locale decides.
        const QByteArray shipped = "[SysInfo]\nCom=Com1\nDefaultLanguage=0\nLanguage=Chinese|English\n";
        // The index is the language's position in the list: English is second in
        // "Chinese|English", so 1.
        QTest::newRow("English desktop, first start") << shipped << true << "en_US.UTF-8" << 1 << "English";
        QTest::newRow("Chinese desktop, first start") << shipped << true << "zh_CN.UTF-8" << 0 << "Chinese";
        QTest::newRow("Taiwan locale") << shipped << true << "zh_TW.Big5" << 0 << "Chinese";
        // C locale and an empty locale both count as not Chinese, giving English.
        QTest::newRow("C locale") << shipped << true << "C" << 1 << "English";
        QTest::newRow("no locale, no settings file") << QByteArray() << true << "" << 1 << "English";
        // English is chosen only when English.Ini is beside the settings; without it an English
        // desktop still gets Chinese at 0.
        QTest::newRow("English desktop, no English.Ini")
            << shipped << false << "en_GB.UTF-8" << 0 << "Chinese";
        QTest::newRow("Chinese picked on an English desktop") << shipped + "LanguagePicked=1\n"
                                                              << true << "en_US.UTF-8" << 0 << "Chinese";
        // There is no LanguagePicked key, but a DefaultLanguage of 1 still counts as the user's
        // pick and outranks the Chinese locale.
        QTest::newRow("English picked before the key existed, Chinese desktop")
            << QByteArray("[SysInfo]\nDefaultLanguage=1\n") << true << "zh_CN.UTF-8" << 1 << "English";
        // LanguagePicked=1 is found in lower case; with no DefaultLanguage the pick is index 0,
        // Chinese, whatever the locale.
        QTest::newRow("key in other letter case")
            << QByteArray("[sysinfo]\nlanguagepicked=1\n") << true << "de_DE.UTF-8" << 0 << "Chinese";
        QTest::newRow("LanguagePicked=0 is no pick") << shipped + "LanguagePicked=0\n"
                                                     << true << "fr_FR.UTF-8" << 1 << "English";
        // The index follows the file's own order: Chinese is second here, so a Chinese desktop
        // gets 1.
        QTest::newRow("own list order, Chinese desktop")
            << QByteArray("[SysInfo]\nLanguage=English|Chinese\n") << true << "zh_SG" << 1 << "Chinese";
        QTest::newRow("list without English, English desktop")
            << QByteArray("[SysInfo]\nLanguage=Chinese|Deutsch\n") << true << "en_US" << 0 << "Chinese";
        // With no Chinese in the list, a Chinese desktop still gets the name Chinese, with index
        // 0.
        QTest::newRow("list without Chinese, Chinese desktop")
            << QByteArray("[SysInfo]\nLanguage=English|Deutsch\n") << true << "zh_CN" << 0 << "Chinese";
        QTest::newRow("own list order, English desktop")
            << QByteArray("[SysInfo]\nLanguage=English|Chinese\n") << true << "en_US" << 0 << "English";
    }
    void startLanguage() {
        QFETCH(QByteArray, sysInfo);
        QFETCH(bool, englishFile);
        QFETCH(QString, locale);
        QFETCH(int, index);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        if (!sysInfo.isEmpty())
            WriteFile(d + QStringLiteral("SysInfo.Ini"), sysInfo);
        if (englishFile)
            WriteFile(d + QStringLiteral("English.Ini"), "[Language]\nReadOk=Read complete!\n");
        // The directory is where English.Ini is looked for, and the locale is passed in as text
        // instead of being read from the environment.
        const LanguageChoice choice = StartLanguage(LoadSystemSettings(d), d, locale);
        QCOMPARE(choice.Name, name);
        QCOMPARE(choice.Index, index);
    }

    // POSIX: LC_ALL before LC_MESSAGES before LANG, an empty one counts as not set.
    void messagesLocale_data() {
        QTest::addColumn<QByteArray>("all");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("locale");
        QTest::newRow("LANG only") << QByteArray() << QByteArray() << QByteArray("zh_CN.UTF-8")
                                   << "zh_CN.UTF-8";
        QTest::newRow("LC_ALL overrides LANG")
            << QByteArray("en_US.UTF-8") << QByteArray() << QByteArray("zh_CN.UTF-8") << "en_US.UTF-8";
        QTest::newRow("LC_MESSAGES overrides LANG")
            << QByteArray() << QByteArray("zh_CN.UTF-8") << QByteArray("en_US.UTF-8") << "zh_CN.UTF-8";
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << "";
    }
    void messagesLocale() {
        QFETCH(QByteArray, all);
        QFETCH(QByteArray, messages);
        QFETCH(QByteArray, lang);
        QFETCH(QString, locale);
        // The three variables are saved first and put back before the comparison, so a failed
        // check does not leave the test process in another locale.
        const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
        qputenv("LC_ALL", all);
        qputenv("LC_MESSAGES", messages);
        qputenv("LANG", lang);
        // An empty value counts as not set: with LANG alone, LC_ALL and LC_MESSAGES are empty and
        // LANG wins.
        const QString got = MessagesLocale();
        qputenv("LC_ALL", saved[0]);
        qputenv("LC_MESSAGES", saved[1]);
        qputenv("LANG", saved[2]);
        QCOMPARE(got, locale);
    }

    void readOnlyProgramDirUsesUserCopy() {
        // Root ignores the permission bits, so the save would land in the program directory and
        // the test would prove nothing.
        if (::geteuid() == 0)
            QSKIP("root writes into read-only directories");
        QTemporaryDir ro;
        WriteFile(ro.path() + QStringLiteral("/SysInfo.Ini"), "[SysInfo]\nCom=COM4\nHelp=HX\n");
        // Owner read and execute only, so the program directory can be read but not written, and
        // the save must go to the user folder.
        QFile::setPermissions(ro.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString dir = ro.path() + QLatin1Char('/');
        SystemSettings s = LoadSystemSettings(dir);
        QCOMPARE(s.PortName, QStringLiteral("COM4"));
        s.PortName = QStringLiteral("COM5");
        QVERIFY(SaveSystemSettings(dir, s));
        // The write path moves to the user folder; the read path then follows it, so the next load
        // returns COM5.
        QCOMPARE(SystemSettingsWritePath(dir), UserConfigDir() + QStringLiteral("SysInfo.Ini"));
        const SystemSettings again = LoadSystemSettings(dir);
        QCOMPARE(again.PortName, QStringLiteral("COM5"));
        QCOMPARE(again.HelpPrefix, QStringLiteral("HX")); // carried over from the program's copy
        // Write permission is given back so QTemporaryDir can delete the directory when it goes
        // out of scope.
        QFile::setPermissions(ro.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// GUI-less main: QCoreApplication only, since these tests open no windows.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
