/*
 * Tests how TfMaindb sets itself up from a program folder. It uses defaults when the folder is
 * empty and takes texts from a second language file named in SysInfo.Ini. The tests also check
 * which keys SaveSettings writes back, how UseStartLanguage lets the locale choose until a
 * language is picked, and that two instances share no state. Each test builds its own
 * QTemporaryDir, so no test sees another's files. The model-derived fields stay empty until
 * SelectDefaultModel is called.
 */
#include "app/Maindb.h"
#include "core/IniFile.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes the bytes into a new or truncated file. QVERIFY returns only from this helper, so a
// failed open skips the write and the failure is still recorded for the calling test.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test-only locations, so no run reads or writes the user's
    // real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void firstStartWithNothing() {
        QTemporaryDir dir;
        TfMaindb db(dir.path()); // without the trailing separator
        // ProgramDir ends in '/' even though the path given did not, so later file names can be
        // appended to it directly.
        QCOMPARE(db.AppState.ProgramDir, dir.path() + QLatin1Char('/'));
        QCOMPARE(db.AppState.AppTitle, QStringLiteral("N47"));
        QCOMPARE(db.AppState.PortName, QStringLiteral("Com1"));
        QCOMPARE(db.AppState.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(db.AppState.LanguageIndex, 0);
        QCOMPARE(db.AppState.HelpPrefix, QStringLiteral("KX"));
        // With no SysInfo.Ini, PicIndex is 1; closingWritesTheThreeKeys shows how a stored PicID
        // maps onto it.
        QCOMPARE(db.AppState.PicIndex, 1);
        QCOMPARE(db.Messages.ReadOk, QStringLiteral("读取完成！"));
        QVERIFY(!db.AppState.Modified);
        QVERIFY(!db.AppState.TextsUpdating);
        QCOMPARE(db.Catalogue.Count(), 1);
        // BandTextOf(243) gives the same text that SelectDefaultModel later puts in BandName.
        QCOMPARE(db.BandList.BandTextOf(243), QStringLiteral("400.0 - 470.0MHz"));
        // Until the main window is shown, no model is current.
        QVERIFY(!db.AppState.Model);
        QCOMPARE(db.AppState.ChannelCount, 0);

        // Selecting the default model fills every model-derived field checked below from catalogue
        // entry 0, including the frequency limits and the band bounds.
        db.SelectDefaultModel();
        QCOMPARE(db.AppState.Model, db.Catalogue.GetModel(0));
        QCOMPARE(db.AppState.ModelName, QStringLiteral("V35"));
        QCOMPARE(db.AppState.RadioIdentity, QStringLiteral("V35"));
        QCOMPARE(db.AppState.ChannelCount, 128);
        QCOMPARE(db.AppState.ModelMinFreq, 67.0);
        QCOMPARE(db.AppState.ModelMaxFreq, 650.0);
        QCOMPARE(db.AppState.BandName, QStringLiteral("400.0 - 470.0MHz"));
        QCOMPARE(db.AppState.BandLow, 400.0);
        QCOMPARE(db.AppState.BandHigh, 470.0);
    }

    void secondLanguageFromSettings() {
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        // DefaultLanguage=1 indexes the Language list Chinese|English from 0 (Chinese is index 0
        // in the first test), so English.Ini is loaded.
        WriteFile(d + QStringLiteral("SysInfo.Ini"),
                  "[SysInfo]\nDefaultLanguage=1\nLanguage=Chinese|English\n");
        WriteFile(d + QStringLiteral("English.Ini"),
                  "[Language]\nAppName=V35 Programmer\nReadOk=Read complete!\n");
        TfMaindb db(d);
        QCOMPARE(db.AppState.LanguageName, QStringLiteral("English"));
        QCOMPARE(db.AppState.AppTitle, QStringLiteral("V35 Programmer"));
        QCOMPARE(db.Messages.ReadOk, QStringLiteral("Read complete!"));
        // WriteOk is missing from English.Ini and keeps the built-in Chinese text, so a partial
        // language file leaves the other messages in Chinese.
        QCOMPARE(db.Messages.WriteOk, QStringLiteral("写入完成！"));
    }

    void closingWritesTheThreeKeys() {
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        // Com, PicID and Help are read from [SysInfo]; the [Extra] section is not the program's
        // and must survive the save.
        WriteFile(d + QStringLiteral("SysInfo.Ini"), "[SysInfo]\nCom=COM2\nPicID=7\nHelp=HX\n[Extra]\nA=1\n");
        {
            TfMaindb db(d);
            // PicID=7 in the file becomes PicIndex 8; the save writes 8 - 1 = 7 back, as checked
            // below.
            QCOMPARE(db.AppState.PicIndex, 8);
            db.AppState.PortName = QStringLiteral("/dev/ttyUSB1");
            // The scope closes before the file is read back, so only what SaveSettings wrote to
            // disk is checked.
            QVERIFY(db.SaveSettings());
        }
        IniFile ini;
        QVERIFY(ini.Load(d + QStringLiteral("SysInfo.Ini")));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Com")), QStringLiteral("/dev/ttyUSB1"));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("PicID")), QStringLiteral("7"));
        // DefaultLanguage was absent from the file and is written as 0, the Chinese index.
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage")),
                 QStringLiteral("0"));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Help")), QStringLiteral("HX"));
        // A section the program does not use is kept as it was.
        QCOMPARE(ini.Value(QStringLiteral("Extra"), QStringLiteral("A")), QStringLiteral("1"));
    }

    // Until the user picks a language, each start follows the locale and the file keeps its
    // DefaultLanguage; a pick is stored and wins over the locale from then on.
    void languageFollowsTheLocaleUntilPicked() {
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        const QString sysInfo = d + QStringLiteral("SysInfo.Ini");
        WriteFile(sysInfo, "[SysInfo]\nDefaultLanguage=0\nLanguage=Chinese|English\n");
        WriteFile(d + QStringLiteral("English.Ini"), "[Language]\nReadOk=Read complete!\n");
        // Reads one [SysInfo] key fresh from disk after each run; a key that is absent compares
        // equal to a null QString.
        const auto stored = [&](const char* key) {
            IniFile ini;
            ini.Load(sysInfo);
            return ini.Value(QStringLiteral("SysInfo"), QLatin1String(key));
        };
        {
            TfMaindb db(d);
            // An English locale picks English (index 1) because nothing has been picked yet.
            db.UseStartLanguage(QStringLiteral("en_US.UTF-8"));
            QCOMPARE(db.AppState.LanguageName, QStringLiteral("English"));
            QCOMPARE(db.AppState.LanguageIndex, 1);
            QCOMPARE(db.Messages.ReadOk, QStringLiteral("Read complete!"));
            QVERIFY(db.SaveSettings());
        }
        // The choice made from the locale is not stored: DefaultLanguage stays 0 and no
        // LanguagePicked key appears.
        QCOMPARE(stored("DefaultLanguage"), QStringLiteral("0"));
        QCOMPARE(stored("LanguagePicked"), QString());
        {
            TfMaindb db(d);
            db.UseStartLanguage(QStringLiteral("zh_CN.UTF-8"));
            QCOMPARE(db.AppState.LanguageName, QStringLiteral("Chinese"));
            QCOMPARE(db.Messages.ReadOk, QStringLiteral("读取完成！"));
            // What the language dialog does on OK: the built-in Chinese, picked on purpose.
            db.AppState.LanguagePicked = true;
            QVERIFY(db.SaveSettings());
        }
        QCOMPARE(stored("DefaultLanguage"), QStringLiteral("0"));
        QCOMPARE(stored("LanguagePicked"), QStringLiteral("1"));
        // LanguagePicked=1 is now stored, so the English locale no longer overrides the Chinese
        // pick.
        TfMaindb db(d);
        db.UseStartLanguage(QStringLiteral("en_US.UTF-8"));
        QCOMPARE(db.AppState.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(db.Messages.ReadOk, QStringLiteral("读取完成！"));
    }

    void everyRunHasItsOwnInstances() {
        QTemporaryDir dir;
        TfMaindb a(dir.path());
        TfMaindb b(dir.path());
        // Changing a must leave b at its defaults (SquelchLevel 5, empty LineA); this would fail
        // if these members were shared between instances.
        a.FunctionSettings.SquelchLevel = 9;
        a.EmbeddedMessage.LineA = QStringLiteral("X");
        QCOMPARE(b.FunctionSettings.SquelchLevel, 5);
        QVERIFY(b.EmbeddedMessage.LineA.isEmpty());
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
