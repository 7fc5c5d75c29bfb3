// Where the program finds its files: beside itself in a build tree, under share/v35 when installed,
// with SysInfo.Ini then in the user's configuration directory, seeded from the shared default.
#include "app/Maindb.h"
#include "core/IniFile.h"
#include "core/SystemSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestInstallPaths : public QObject {
    Q_OBJECT

    // A home of this test's own: other tests running at the same time use the user's directory too.
    QTemporaryDir Home;

private slots:
    void initTestCase() {
        qputenv("HOME", QFile::encodeName(Home.path()));
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(UserConfigDir().startsWith(Home.path()));
    }
    void init() { QFile::remove(UserConfigDir() + QStringLiteral("SysInfo.Ini")); }
    void cleanup() { init(); }

    void dataDirectory_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected"); // relative to the temporary root
        QTest::newRow("build tree: beside the programs")
            << QStringList{"bin/SysInfo.Ini", "share/v35/SysInfo.Ini"} << "bin/";
        QTest::newRow("installed: share/v35")
            << QStringList{"share/v35/SysInfo.Ini", "share/v35/English.Ini"} << "share/v35/";
        QTest::newRow("neither: the program directory") << QStringList() << "bin/";
    }
    void dataDirectory() {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir root;
        const QString r = root.path() + QLatin1Char('/');
        QDir().mkpath(r + QStringLiteral("bin"));
        for (const QString& f : files)
            WriteFile(r + f, "[SysInfo]\n");
        QCOMPARE(ProgramDataDir(r + QStringLiteral("bin")), r + expected);
        // The data directory is its own data directory.
        QCOMPARE(ProgramDataDir(r + expected), r + expected);
    }

    // An installed program keeps SysInfo.Ini in the user's configuration directory, even when the
    // user may write the shared directory (an install under $HOME), and never changes the default.
    void installedSettingsAreTheUsersOwn() {
        QTemporaryDir root;
        const QString r = root.path() + QLatin1Char('/');
        QDir().mkpath(r + QStringLiteral("bin"));
        const QByteArray shared = "[SysInfo]\nCom=/dev/ttyUSB0\nDefaultLanguage=1\nHelp=KX\n"
                                  "Language=Chinese|English\n";
        WriteFile(r + QStringLiteral("share/v35/SysInfo.Ini"), shared);
        WriteFile(r + QStringLiteral("share/v35/English.Ini"), "[Language]\nAppName=V35 Programmer\n");
        {
            TfMaindb db(r + QStringLiteral("bin"));
            QCOMPARE(db.AppState.ProgramDir, r + QStringLiteral("share/v35/"));
            // Seeded from the shared default: its language and port.
            QCOMPARE(db.AppState.LanguageName, QStringLiteral("English"));
            QCOMPARE(db.AppState.AppTitle, QStringLiteral("V35 Programmer"));
            QCOMPARE(db.AppState.PortName, QStringLiteral("/dev/ttyUSB0"));
            db.AppState.PortName = QStringLiteral("/dev/ttyACM0");
            QString error;
            QVERIFY2(db.SaveSettings(&error), qPrintable(error));
        }
        QFile file(r + QStringLiteral("share/v35/SysInfo.Ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), shared);
        IniFile user;
        QVERIFY(user.Load(UserConfigDir() + QStringLiteral("SysInfo.Ini")));
        QCOMPARE(user.Value(QStringLiteral("SysInfo"), QStringLiteral("Com")),
                 QStringLiteral("/dev/ttyACM0"));
        // Keys the program does not write come along from the default.
        QCOMPARE(user.Value(QStringLiteral("SysInfo"), QStringLiteral("Help")), QStringLiteral("KX"));
        TfMaindb again(r + QStringLiteral("bin"));
        QCOMPARE(again.AppState.PortName, QStringLiteral("/dev/ttyACM0"));
    }

    // The window's layout goes into its own section and comes back; nothing is added before the
    // window has ever closed.
    void windowSection() {
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        WriteFile(d + QStringLiteral("SysInfo.Ini"), "[SysInfo]\nCom=COM2\n");
        SystemSettings s = LoadSystemSettings(d);
        QVERIFY(SaveSystemSettings(d, s));
        IniFile ini;
        QVERIFY(ini.Load(d + QStringLiteral("SysInfo.Ini")));
        QVERIFY(!ini.Contains(QStringLiteral("Window"), QStringLiteral("Geometry")));
        s.WindowGeometry = QStringLiteral("AdnQywADAAA=");
        s.ColumnWidths = QStringLiteral("60,80,123");
        QVERIFY(SaveSystemSettings(d, s));
        const SystemSettings back = LoadSystemSettings(d);
        QCOMPARE(back.WindowGeometry, s.WindowGeometry);
        QCOMPARE(back.ColumnWidths, s.ColumnWidths);
        QCOMPARE(back.PortName, QStringLiteral("COM2"));
    }
};

QTEST_MAIN(TestInstallPaths)
#include "test_install_paths.moc"
