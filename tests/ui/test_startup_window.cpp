// The main window at start-up and exit: the saved port, its place on the screen, help, and Qt's own
// texts in the program's language.
#include "ModalScript.h"
#include "UiFixture.h"
#include "core/IniFile.h"
#include "ui/ChannelGrid.h"
#include "ui/ChannelModel.h"
#include "ui/Controls.h"
#include "ui/dialogs/SetLanguage.h"
#include "ui/dialogs/SetPort.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QFile>
#include <QTest>

class StartupWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UiFixture> F;
    TfMainFrm& W() { return *F->Window; }
    QString PortPanel() { return Child<QLabel>(W(), "MainBarPanel3")->text(); }

    void Start(const UiOptions& options = UiOptions()) {
        F = std::make_unique<UiFixture>(options);
        F->Show();
    }

private slots:
    void cleanup() { F.reset(); }

    // A saved port that is not there now is kept and said to be absent; only the built-in default,
    // which names no port the user chose, gives way to the first port listed.
    void savedPortAtStart_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("absent");
        QTest::newRow("typed path, other ports listed")
            << QStringList{"/dev/ttyS0", "/dev/ttyUSB1"} << "/dev/pts/9"
            << "/dev/pts/9" << true;
        QTest::newRow("unplugged cable, nothing listed") << QStringList() << "/dev/ttyUSB0"
                                                         << "/dev/ttyUSB0" << true;
        QTest::newRow("present") << QStringList{"/dev/ttyS0", "/dev/ttyUSB0"} << "/dev/ttyUSB0"
                                 << "/dev/ttyUSB0" << false;
        QTest::newRow("built-in default gives way") << QStringList{"/dev/ttyS0"} << "Com1"
                                                    << "/dev/ttyS0" << false;
    }
    void savedPortAtStart() {
        QFETCH(QStringList, ports);
        QFETCH(QString, saved);
        QFETCH(QString, port);
        QFETCH(bool, absent);
        UiOptions options;
        options.Ports = ports;
        options.SysInfo = QStringLiteral("[SysInfo]\nCom=%1\n").arg(saved);
        Start(options);
        QCOMPARE(F->Db->AppState.PortName, port);
        QCOMPARE(Child<QLabel>(W(), "stModel")->text(), port);
        QCOMPARE(PortPanel(), absent ? QStringLiteral("端口 %1 未连接").arg(port) : QString());
        // Closing the window keeps it for the next start.
        F->Prompts.Answers = {Prompter::Yes};
        QVERIFY(W().close());
        IniFile ini;
        QVERIFY(ini.Load(F->Dir() + QStringLiteral("SysInfo.Ini")));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Com")), port);
    }

    // The cable plugged in again: the port dialog lists the saved port, and it is no longer absent.
    void absentPortReturns() {
        UiOptions options;
        options.SysInfo = QStringLiteral("[SysInfo]\nCom=/dev/ttyUSB0\n");
        Start(options);
        QCOMPARE(PortPanel(), QStringLiteral("端口 /dev/ttyUSB0 未连接"));
        F->Ui->ListPorts = [](QStringList* list) { list->append({"/dev/ttyS0", "/dev/ttyUSB0"}); };
        F->OnDialog[QStringLiteral("fSetPort")] = [](QDialog& d) {
            auto& dialog = static_cast<TfSetPort&>(d);
            QCOMPARE(Child<QComboBox>(dialog, "cbCom")->currentText(), QStringLiteral("/dev/ttyUSB0"));
            QVERIFY(!Child<TStaticText>(dialog, "lbHint")->isVisible());
            Child<QPushButton>(dialog, "btnOk")->click();
        };
        W().RunCommand(Command::Port);
        QCOMPARE(F->Db->AppState.PortName, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(PortPanel(), QString());
    }

    // With no port listed, the dialog shows the saved name and OK keeps it: the user's only way out
    // used to be refused with "does not exist" for a name the user never typed.
    void portDialogOkWithNothingListed() {
        UiOptions options;
        options.RealDialogs = true;
        options.SysInfo = QStringLiteral("[SysInfo]\nCom=/dev/ttyUSB0\n");
        Start(options);
        ModalScript script;
        QString shown;
        QString hint;
        script.On(QStringLiteral("fSetPort"), [&](QWidget* w) {
            auto* dialog = static_cast<TfSetPort*>(w);
            // No device of the test machine may decide what the dialog says.
            dialog->ListSystemPorts = [] { return QStringList(); };
            shown = Child<QComboBox>(*dialog, "cbCom")->currentText();
            hint = Child<TStaticText>(*dialog, "lbHint")->text();
            QTest::mouseClick(Child<QPushButton>(*dialog, "btnOk"), Qt::LeftButton);
        });
        W().RunCommand(Command::Port);
        QCOMPARE(script.Seen, QStringList{"fSetPort"});
        QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(", "))));
        QCOMPARE(shown, QStringLiteral("/dev/ttyUSB0"));
        QVERIFY2(hint.contains(QStringLiteral("/dev/ttyUSB0")), qPrintable(hint));
        QCOMPARE(F->Db->AppState.PortName, QStringLiteral("/dev/ttyUSB0"));
    }

    // A name the user types is still checked, even with the saved port absent.
    void portDialogStillChecksATypedName() {
        UiOptions options;
        options.SysInfo = QStringLiteral("[SysInfo]\nCom=/dev/ttyUSB0\n");
        Start(options);
        TfSetPort d(*F->Db, *F->Ui);
        d.ListSystemPorts = [] { return QStringList(); };
        d.Probe = [](const QString&) { return PortAccess::Missing; };
        d.show();
        Child<QComboBox>(d, "cbCom")->setEditText(QStringLiteral("/dev/ttyUSB7"));
        Child<QPushButton>(d, "btnOk")->click();
        QCOMPARE(F->Shown(), QStringList{"端口 /dev/ttyUSB7 不存在。"});
        QCOMPARE(F->Db->AppState.PortName, QStringLiteral("/dev/ttyUSB0"));
    }

    // v35 FILE.dat (the file manager's "Open with"): the file opens after the window's start-up,
    // which must not empty it again.
    void fileNamedAtStart() {
        Start();
        const QString path = SourceFile(QStringLiteral("doc/examples/three-channels.dat"));
        QVERIFY(W().OpenDataFile(path));
        QCOMPARE(W().FileName, path);
        QVERIFY(W().windowTitle().contains(path));
        QVERIFY(F->Db->MainTable.IsChannelInUse(1));
        QVERIFY(!F->Db->AppState.Modified);
    }

    // F1 asks the desktop to open the guide; a desktop that cannot says so, naming the file.
    void f1OpensHelpOrNamesTheGuide() {
        UiOptions options;
        options.RealDialogs = true;
        Start(options);
        QList<QUrl> asked;
        bool opens = true;
        F->Ui->OpenUrl = [&](const QUrl& url) {
            asked.append(url);
            return opens;
        };
        // The guide that ships next to the program.
        QFile guideFile(F->Dir() + QStringLiteral("KX_Chinese.html"));
        QVERIFY(guideFile.open(QIODevice::WriteOnly));
        guideFile.close();
        W().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&W()));
        QTest::keyClick(&W(), Qt::Key_F1);
        QCOMPARE(asked.size(), 1);
        const QString guide = asked.constFirst().toLocalFile();
        QVERIFY2(guide.endsWith(QLatin1String("KX_Chinese.html")), qPrintable(guide));

        opens = false;
        ModalScript script;
        script.On(QStringLiteral("QMessageBox"),
                  [](QWidget* w) { ModalScript::Click(w, QMessageBox::AcceptRole); });
        QTest::keyClick(&W(), Qt::Key_F1);
        QTRY_COMPARE_WITH_TIMEOUT(script.Texts.size(), 1, 5000);
        QCOMPARE(script.Texts.constFirst(), QStringLiteral("无法打开帮助文件：") + guide);
        QVERIFY(script.Unexpected.isEmpty());
    }

    // Size, position and column widths come back at the next start, from the user's settings.
    void windowLayoutIsRemembered() {
        Start();
        W().resize(700, 450);
        W().Grid()->setColumnWidth(1, 123);
        F->Prompts.Answers = {Prompter::Yes};
        QVERIFY(W().close());
        IniFile ini;
        QVERIFY(ini.Load(F->Dir() + QStringLiteral("SysInfo.Ini")));
        QVERIFY(!ini.Value(QStringLiteral("Window"), QStringLiteral("Geometry")).isEmpty());
        QVERIFY(ini.Value(QStringLiteral("Window"), QStringLiteral("ColumnWidths"))
                    .contains(QLatin1String(",123,")));

        // The next run: fresh instances over the same directory.
        F->Window.reset();
        F->Db = std::make_unique<TfMaindb>(F->Dir());
        F->Window = std::make_unique<TfMainFrm>(*F->Db, *F->Ui);
        F->Show();
        QCOMPARE(W().size(), QSize(700, 450));
        QCOMPARE(W().Grid()->columnWidth(1), 123);
    }

    // Widths saved for another column layout, or nonsense, leave the columns as the language sets them.
    void unusableColumnWidthsAreIgnored_data() {
        QTest::addColumn<QString>("widths");
        QTest::newRow("too few") << "60,123";
        QTest::newRow("not a number") << QStringLiteral("x,").repeated(40);
        QTest::newRow("zero") << QStringLiteral("0,").repeated(40);
    }
    void unusableColumnWidthsAreIgnored() {
        QFETCH(QString, widths);
        UiOptions options;
        options.SysInfo = QStringLiteral("[SysInfo]\nCom=COM1\n[Window]\nColumnWidths=%1\n").arg(widths);
        Start(options);
        UiFixture plain;
        plain.Show();
        for (int c = 0; c < W().Channels()->columnCount(); ++c)
            QCOMPARE(W().Grid()->columnWidth(c), plain.Window->Grid()->columnWidth(c));
    }

    // The first start on a small laptop screen: inside the free area, as tall as it allows.
    void firstStartGeometry_data() {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1366x768 with a panel, 128 rows wanted")
            << QSize(1400, 3900) << QRect(0, 32, 1366, 736) << QRect(8, 72, 1350, 688);
        QTest::newRow("fits already: only centred")
            << QSize(977, 501) << QRect(0, 0, 1920, 1080) << QRect(471, 289, 977, 501);
        QTest::newRow("second screen to the right")
            << QSize(2000, 2000) << QRect(1920, 0, 1366, 768) << QRect(1928, 40, 1350, 720);
    }
    void firstStartGeometry() {
        QFETCH(QSize, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QRect r = FirstStartGeometry(wanted, available);
        QCOMPARE(r, expected);
        QVERIFY(available.contains(r));
    }

    void firstStartFitsTheScreen() {
        Start();
        const QRect available = W().screen()->availableGeometry();
        QVERIFY(available.contains(W().geometry()));
        // 128 channels want more rows than any screen shows: the window takes the screen's height.
        QVERIFY2(W().height() >= available.height() - 48, qPrintable(QString::number(W().height())));
    }

    // Qt's own dialogs and buttons follow the language file.
    void qtTextsFollowTheLanguage() {
        Start();
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        QVERIFY2(cancel() == QStringLiteral("取消"),
                 "Qt's Chinese catalogue is missing: scripts/install-deps installs qt6-translations-l10n");
        // Qt's own file dialog, as the program shows it where the desktop has none of its own.
        const auto lookIn = [] {
            QFileDialog dialog;
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            return Child<QLabel>(dialog, "lookInLabel")->text();
        };
        QVERIFY2(lookIn() != QStringLiteral("Look in:"), qPrintable(lookIn()));
        F->OnDialog[QStringLiteral("fSetLanguage")] = [](QDialog& d) {
            Child<QComboBox>(d, "cbLanguage")->setCurrentIndex(1);
            Child<QPushButton>(d, "btnOk")->click();
        };
        W().RunCommand(Command::Language);
        QCOMPARE(F->Db->Messages.Locale, QStringLiteral("en"));
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        QCOMPARE(lookIn(), QStringLiteral("Look in:"));
    }
};

QTEST_MAIN(StartupWindowTest)
#include "test_startup_window.moc"
