// The programs' command lines as a user or the manual-page build runs them: --help and --version
// print and exit, without a window or a display.
#include <QProcess>
#include <QTest>

namespace {

// Status stays -1 when the program does not finish in time or ends by a crash; Out and Err hold
// its output decoded as UTF-8.
struct Run {
    int Status = -1;
    QString Out;
    QString Err;
};

// Runs the named program from the build's binary directory with the system environment, minus
// every display variable unless display is true, and waits at most 20 seconds for it.
Run RunProgram(const QString& name, const QStringList& args, bool display = false) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a display a window could not even be made: the program must not try.
    if (!display) {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(V35_BIN_DIR "/") + name, args);
    Run r;
    // A program still running after the wait is killed and reaped, so that none outlives the test;
    // the Run then keeps Status -1 and empty texts.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void version_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::newRow("v35") << "v35"
                             << "--version";
        QTest::newRow("v35 -v") << "v35"
                                << "-v";
        QTest::newRow("v35ctl") << "v35ctl"
                                << "--version";
        QTest::newRow("v35sim") << "v35sim"
                                << "--version";
    }
    // Run without a display, so the program must print and exit without making a window: exactly
    // its name, a space, the version and a newline, nothing on standard error.
    void version() {
        QFETCH(QString, program);
        QFETCH(QString, option);
        const Run r = RunProgram(program, {option});
        QCOMPARE(r.Status, 0);
        QCOMPARE(r.Out, program + QStringLiteral(" " V35_VERSION "\n"));
        QCOMPARE(r.Err, QString());
    }

    void programHelp_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        // The help option still wins when it follows a file name.
        QTest::newRow("after a file name") << QStringList{"some.dat", "--help"};
    }
    void programHelp() {
        QFETCH(QStringList, args);
        const Run r = RunProgram(QStringLiteral("v35"), args);
        QCOMPARE(r.Status, 0);
        QVERIFY2(r.Out.startsWith(QLatin1String("Usage: v35 [options] [FILE.dat]\n")), qPrintable(r.Out));
        // Each option must appear somewhere in the help text; a missing one is named as the
        // failure message.
        for (const char* option : {"--demo", "--export-report <IN.dat>", "--version", "FILE.dat"})
            QVERIFY2(r.Out.contains(QLatin1String(option)), option);
    }

    void wrongUsageIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"--bogus"};
        QTest::newRow("two files") << QStringList{"a.dat", "b.dat"};
    }
    void wrongUsageIsRefused() {
        QFETCH(QStringList, args);
        // The display is kept, so the refusal must come from reading the arguments: exit status 2
        // and a hint naming --help.
        const Run r = RunProgram(QStringLiteral("v35"), args, true);
        QCOMPARE(r.Status, 2);
        QVERIFY2(r.Err.contains(QLatin1String("--help")), qPrintable(r.Err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
