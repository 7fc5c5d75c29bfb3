// Writing from the program with backup and check, opening a backup and writing several radios at
// once: through the real dialogs and message boxes, each modal window answered from a timer.

#include "ModalScript.h"
#include "UiFixture.h"

#include "link/Backups.h"
#include "link/LinkOperation.h"
#include "link/SafeWrite.h"
#include "link/VerifyOperation.h"
#include "link/WriteOperation.h"
#include "radiodata/MemoryImage.h"
#include "sim/VirtualRadio.h"
#include "ui/ChannelModel.h"
#include "ui/VirtualRadioPort.h"
#include "ui/dialogs/FleetWrite.h"
#include "ui/dialogs/WriteOptions.h"
#include "ui/dialogs/WriteRadio.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

QPushButton* Button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// Runs the event loop without pause until pred holds (QTest::qWaitFor sleeps between its turns,
// which would time the radio's every reply).
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (pred())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(5);
    if (!pred())
        loop.exec();
    return pred();
}

int WritesOf(const VirtualRadio& radio) {
    int n = 0;
    for (const SimCommand& c : radio.Radio().Commands())
        n += c.Type == SimCommand::Write;
    return n;
}

} // namespace

class SafeWriteTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UiFixture> F;
    std::unique_ptr<ModalScript> Script;
    VirtualRadio Radio;
    VirtualRadio Second;

    TfMainFrm& W() { return *F->Window; }

    // Both radios by name, with the pauses of the link cut short.
    void OfferRadios() {
        OfferVirtualRadio(*F->Ui, Radio);
        F->Ui->ListPorts = [](QStringList* list) {
            list->append({VirtualRadioPortName(), QStringLiteral("second radio")});
        };
        const auto connect = F->Ui->ConnectLink;
        F->Ui->ConnectLink = [this, connect](LinkOperation& link, const QString& port) {
            // The second radio also by a path typed into the fleet dialog.
            if (port == QLatin1String("second radio") || port == QLatin1String("/dev/fleet-second"))
                link.SetDevice(Second.Port(), port);
            else
                connect(link, port);
            link.SetTiming(LinkTiming::Fast());
        };
        F->Db->AppState.PortName = VirtualRadioPortName();
    }

    // Clicks OK in the write dialog and waits until the write with its steps is over (its message
    // box answered meanwhile), then closes the dialog.
    void WriteThroughDialog(QWidget* w) {
        auto* dialog = static_cast<TfWriteRadio*>(w);
        QVERIFY(QTest::qWaitFor([&] { return Button(w, "btnOk")->isEnabled(); }, 5000));
        QTest::mouseClick(Button(w, "btnOk"), Qt::LeftButton);
        QVERIFY(WaitUntil([&] { return dialog->Job->CurrentPhase() == SafeWrite::Phase::Done; }, 30000));

        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == w, 5000);
        QTest::mouseClick(Button(w, "btnCancel"), Qt::LeftButton);
    }

private slots:
    void init() {
        UiOptions options;
        options.RealDialogs = true;
        F = std::make_unique<UiFixture>(options);
        // Test mode: the backups go to a folder of the test user's.
        QDir(DefaultBackupDir()).removeRecursively();
        Radio.Radio().SetMemory(DemoRadioImage(F->Db->Catalogue));
        Radio.Radio().ClearFaults();
        Radio.Radio().ClearCommands();
        Second.Radio().SetMemory(RadioSimulator::FactoryImage(243));
        Second.Radio().ClearFaults();
        Second.Radio().ClearCommands();
        OfferRadios();
        Script = std::make_unique<ModalScript>();
        W().show();
        W().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&W()));
    }
    void cleanup() {
        Script.reset();
        F.reset();
        QDir(DefaultBackupDir()).removeRecursively();
    }

    // Ctrl+W with both boxes checked (the default): the radio is read into a backup, written and
    // read back, and the one message says so, with the backup's name.
    void writeKeepsABackupAndChecks() {
        const QByteArray before = Radio.Radio().Memory();
        bool checked = false;
        Script->On(QStringLiteral("fWriteRadio"), [&](QWidget* w) {
            checked = w->findChild<QCheckBox*>(QStringLiteral("chkBackup"))->isChecked() &&
                      w->findChild<QCheckBox*>(QStringLiteral("chkVerify"))->isChecked();
            WriteThroughDialog(w);
        });
        Script->On(QStringLiteral("QMessageBox"),
                   [](QWidget* w) { ModalScript::Click(w, QMessageBox::AcceptRole); });
        QTest::keyClick(&W(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 2, 30000);
        QVERIFY(checked);
        QVERIFY2(Script->Unexpected.isEmpty(), qPrintable(Script->Unexpected.join(", ")));
        const QStringList backups = QDir(DefaultBackupDir()).entryList(QDir::Files);
        QCOMPARE(backups.size(), 1);
        QCOMPARE(Script->Texts.value(0), QStringLiteral("写入并校验完成！\n对讲机原有的数据已备份到：") +
                                             QDir(DefaultBackupDir()).filePath(backups.first()));
        QCOMPARE(WritesOf(Radio), 143);
        // The backup holds the blocks the radio had.
        QFile file(QDir(DefaultBackupDir()).filePath(backups.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.mid(16, 0x0800), before.left(0x0800));
    }

    // A radio that stores a block wrongly: the message names what differs, in the program's
    // language, not "written".
    void checkFailureIsNamed_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::newRow("settings") << "corrupt=0x0C80"
                                  << "功能设置";
        QTest::newRow("a channel's receive frequency") << "corrupt=0x0000"
                                                       << "信道 1：接收频率";
        QTest::newRow("an empty channel stored as used") << "corrupt=0x0030"
                                                         << "信道 4：写入的是否使用与对讲机保存的不同";
        QTest::newRow("message line B") << "lose=0x0C10"
                                        << "嵌入信息第 2 行";
    }
    void checkFailureIsNamed() {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        QVERIFY(W().Channels()->setData(W().Channels()->index(0, 1), QStringLiteral("438.5")));
        F->Db->EmbeddedMessage.LineB = QStringLiteral("FLEET 7");
        SimFault f;
        QVERIFY(ParseSimFault(fault, f));
        Radio.Radio().AddFault(f);
        Script->On(QStringLiteral("fWriteRadio"), [this](QWidget* w) { WriteThroughDialog(w); });
        Script->On(QStringLiteral("QMessageBox"),
                   [](QWidget* w) { ModalScript::Click(w, QMessageBox::AcceptRole); });
        W().RunCommand(21);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 2, 30000);
        const QStringList lines = Script->Texts.value(0).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("校验失败！对讲机保存的内容与写入的不同："));
        QCOMPARE(lines.value(1), named);
        QVERIFY(lines.value(2).startsWith(QStringLiteral("对讲机原有的数据已备份到：")));
        QCOMPARE(lines.size(), 3);
    }

    // The read-back itself breaks off: the radio holds the new data, unchecked, and the message
    // says exactly that, with the backup.
    void readBackThatFailsIsSaid() {
        Script->On(QStringLiteral("fWriteRadio"), [this](QWidget* w) {
            auto* dialog = static_cast<TfWriteRadio*>(w);
            QVERIFY(QTest::qWaitFor([&] { return Button(w, "btnOk")->isEnabled(); }, 5000));
            QTest::mouseClick(Button(w, "btnOk"), Qt::LeftButton);
            QVERIFY(
                WaitUntil([&] { return dialog->Job->CurrentPhase() == SafeWrite::Phase::Verify; }, 30000));
            SimFault fault;
            QVERIFY(ParseSimFault(QStringLiteral("drop=0x0C90"), fault));
            Radio.Radio().AddFault(fault);
            QVERIFY(WaitUntil([&] { return dialog->Job->CurrentPhase() == SafeWrite::Phase::Done; }, 30000));
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == w, 5000);
            QTest::mouseClick(Button(w, "btnCancel"), Qt::LeftButton);
        });
        // The link's Retry/Cancel question is answered Cancel; the message after it, OK.
        Script->On(QStringLiteral("QMessageBox"), [](QWidget* w) {
            const bool question = qobject_cast<QMessageBox*>(w)->buttons().size() > 1;
            ModalScript::Click(w, question ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        });
        W().RunCommand(21);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 3, 30000);
        QCOMPARE(Script->Texts.value(0), F->Db->Messages.ComError);
        const QStringList lines = Script->Texts.value(1).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0),
                 QStringLiteral("已写入对讲机，但未能读回校验：检查所有连接及通信端口设置！"));
        QVERIFY(lines.value(1).startsWith(QStringLiteral("对讲机原有的数据已备份到：")));
        QCOMPARE(WritesOf(Radio), 143);
    }

    // Escape during the check: the radio holds the whole new data, unchecked, and the message says
    // so, with the backup; there is no stop question, since no block is being sent.
    void checkBrokenOffIsSaid() {
        Radio.Radio().SetPaced(true);
        Script->On(QStringLiteral("fWriteRadio"), [this](QWidget* w) {
            auto* dialog = static_cast<TfWriteRadio*>(w);
            QVERIFY(QTest::qWaitFor([&] { return Button(w, "btnOk")->isEnabled(); }, 5000));
            QTest::mouseClick(Button(w, "btnOk"), Qt::LeftButton);
            QVERIFY(WaitUntil(
                [&] {
                    return dialog->Job->CurrentPhase() == SafeWrite::Phase::Verify &&
                           dialog->Job->Verifier().Position() >= 5;
                },
                60000));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        Script->On(QStringLiteral("QMessageBox"),
                   [](QWidget* w) { ModalScript::Click(w, QMessageBox::AcceptRole); });
        W().RunCommand(21);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 2, 60000);
        QVERIFY2(Script->Unexpected.isEmpty(), qPrintable(Script->Unexpected.join(", ")));
        const QStringList lines = Script->Texts.value(0).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("已写入对讲机，但未能读回校验：校验已取消"));
        QVERIFY(lines.value(1).startsWith(QStringLiteral("对讲机原有的数据已备份到：")));
        QCOMPARE(WritesOf(Radio), 143);
    }

    // Clearing a box is remembered: the next write dialog shows it cleared, and writes no backup.
    void clearedBoxIsRemembered_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("backups");
        QTest::newRow("backup") << "chkBackup"
                                << "写入并校验完成！" << 0;
        QTest::newRow("check") << "chkVerify"
                               << "写入完成！\n对讲机原有的数据已备份到：" << 1;
    }
    void clearedBoxIsRemembered() {
        QFETCH(QString, box);
        QFETCH(QString, said);
        QFETCH(int, backups);
        bool checked = true;
        int opened = 0;
        Script->On(QStringLiteral("fWriteRadio"), [&](QWidget* w) {
            auto* boxWidget = w->findChild<QCheckBox*>(box);
            if (++opened == 1) {
                // On the box itself: beside a short caption the widget's middle is no part of it.
                const int middle = boxWidget->height() / 2;
                QTest::mouseClick(boxWidget, Qt::LeftButton, {}, QPoint(middle, middle));
                QTest::mouseClick(Button(w, "btnCancel"), Qt::LeftButton);
                return;
            }
            checked = boxWidget->isChecked();
            WriteThroughDialog(w);
        });
        Script->On(QStringLiteral("QMessageBox"),
                   [](QWidget* w) { ModalScript::Click(w, QMessageBox::AcceptRole); });
        W().RunCommand(21);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 1, 10000);
        const WriteSafety stored = LoadWriteSafety(F->Db->AppState.ProgramDir);
        QCOMPARE(stored.Backup, box != QLatin1String("chkBackup"));
        QCOMPARE(stored.Verify, box != QLatin1String("chkVerify"));
        W().RunCommand(21);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 3, 30000);
        QVERIFY(!checked);
        QVERIFY2(Script->Texts.value(0).startsWith(said), qPrintable(Script->Texts.value(0)));
        QCOMPARE(QDir(DefaultBackupDir()).entryList(QDir::Files).size(), backups);
    }

    // A radio that does not answer the backup read: the link's question answered Cancel, then the
    // message says that nothing was written, and why.
    void failedBackupWritesNothing() {
        SimFault fault;
        QVERIFY(ParseSimFault(QStringLiteral("silent"), fault));
        Radio.Radio().AddFault(fault);
        const QByteArray before = Radio.Radio().Memory();
        Script->On(QStringLiteral("fWriteRadio"), [this](QWidget* w) { WriteThroughDialog(w); });
        Script->On(QStringLiteral("QMessageBox"), [](QWidget* w) {
            const bool question = qobject_cast<QMessageBox*>(w)->buttons().size() > 1;
            ModalScript::Click(w, question ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        });
        W().RunCommand(21);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 3, 30000);
        QCOMPARE(Script->Texts.value(1),
                 QStringLiteral("备份失败，没有写入任何数据。\n检查所有连接及通信端口设置！"));
        QCOMPARE(WritesOf(Radio), 0);
        QVERIFY(Radio.Radio().Memory() == before);
        QVERIFY(QDir(DefaultBackupDir()).entryList(QDir::Files).isEmpty());
    }

    // File -> Open backup lists the backups; the one chosen opens under no file name.
    void openBackupFromTheList() {
        Codeplug plug;
        QString error;
        const TMacType& model = *F->Db->Catalogue.GetModel(0);
        const QByteArray image = DemoRadioImage(F->Db->Catalogue);
        QVERIFY(CodeplugFromImage(image, model, F->Db->BandList, 243, plug, &error));
        QString path;
        QVERIFY(SaveBackup(DefaultBackupDir(), image, plug, model, F->Db->BandList,
                           QDateTime(QDate(2026, 12, 1), QTime(9, 30, 0)), &path, &error));
        int rows = 0;
        QString when, band, channels;
        Script->On(QStringLiteral("fBackupList"), [&](QWidget* w) {
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("gvBackups"));
            rows = grid->rowCount();
            when = grid->item(0, 0)->text();
            band = grid->item(0, 1)->text();
            channels = grid->item(0, 2)->text();
            QTest::mouseClick(Button(w, "btnOpen"), Qt::LeftButton);
        });
        W().RunCommand(Command::OpenBackup);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 1, 10000);
        QCOMPARE(rows, 1);
        QCOMPARE(when, QStringLiteral("2026-12-01 09:30:00"));
        QCOMPARE(band, QStringLiteral("400.0 - 470.0MHz"));
        QCOMPARE(channels, QStringLiteral("7"));
        QCOMPARE(F->Db->EmbeddedMessage.LineA, QStringLiteral("V35 DEMO"));
        QVERIFY(!W().windowTitle().contains(QFileInfo(path).fileName()));
    }

    // Program -> Fleet write: both radios checked by keyboard, written at once; one stores a
    // block wrongly and the table says which.
    void fleetWriteTable() {
        SimFault fault;
        QVERIFY(ParseSimFault(QStringLiteral("corrupt=0x0C80"), fault));
        Second.Radio().AddFault(fault);
        // 50 backups dated later (a clock set wrong once) and an old one: the run keeps both of its
        // own and the newest 50 of the others, and the old one goes.
        const QDir folder(DefaultBackupDir());
        QVERIFY(QDir().mkpath(folder.path()));
        const auto touch = [&](const QString& name) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        for (int i = 0; i < 50; ++i)
            touch(QStringLiteral("V35_2099-01-01_00-00-%1_400-470MHz.dat").arg(i, 2, 10, QLatin1Char('0')));
        touch(QStringLiteral("V35_2000-01-01_00-00-00_400-470MHz.dat"));
        QStringList results;
        QStringList backups;
        Script->On(QStringLiteral("fFleetWrite"), [&](QWidget* w) {
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("gvPorts"));
            QCOMPARE(grid->rowCount(), 2);
            for (int row = 0; row < 2; ++row) {
                grid->setFocus();
                grid->setCurrentCell(row, TfFleetWrite::PortColumn);
                QTest::keyClick(grid, Qt::Key_Space);
                QCOMPARE(grid->item(row, TfFleetWrite::PortColumn)->checkState(), Qt::Checked);
            }
            QTest::mouseClick(Button(w, "btnStart"), Qt::LeftButton);
            QVERIFY(WaitUntil(
                [&] {
                    return !grid->item(0, TfFleetWrite::SecondsColumn)->text().isEmpty() &&
                           !grid->item(1, TfFleetWrite::SecondsColumn)->text().isEmpty();
                },
                30000));
            for (int row = 0; row < 2; ++row) {
                results << grid->item(row, TfFleetWrite::ResultColumn)->text();
                backups << grid->item(row, TfFleetWrite::BackupColumn)->toolTip();
            }
            QTest::mouseClick(Button(w, "btnClose"), Qt::LeftButton);
        });
        W().RunCommand(Command::FleetWrite);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 1, 30000);
        QCOMPARE(results.value(0), QStringLiteral("写入并校验完成"));
        QCOMPARE(results.value(1), QStringLiteral("校验失败：功能设置"));
        QCOMPARE(folder.entryList(QDir::Files).size(), 52);
        QVERIFY(!folder.exists(QStringLiteral("V35_2000-01-01_00-00-00_400-470MHz.dat")));
        for (const QString& path : std::as_const(backups))
            QVERIFY2(QFile::exists(path), qPrintable(path));
        // The table names the file; its tooltip says where it is.
        QVERIFY(backups.value(0).startsWith(QDir::toNativeSeparators(DefaultBackupDir())));
        QCOMPARE(WritesOf(Radio), 143);
        QCOMPARE(WritesOf(Second), 143);
    }

    // Escape during a write at the radio's own pace asks first: No lets the write go on, Yes stops
    // it; the message then says the radio holds a partial write, names the backup and writes it
    // back, which gives the radio its old bytes again.
    void stoppedWriteIsAskedSaidAndWrittenBack() {
        Radio.Radio().SetPaced(true);
        const QByteArray before = Radio.Radio().Memory();
        QList<QMessageBox::ButtonRole> stopAnswers = {QMessageBox::NoRole, QMessageBox::YesRole};
        QStringList stopDefaults;
        QString partial;
        QStringList others;
        int blocksAtNo = 0;
        int blocksAfterNo = 0;
        QString closeText;
        Script->On(QStringLiteral("QMessageBox"), [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            const QString text = box->text();
            if (text == QStringLiteral("对讲机将只写入一部分。要停止吗？")) {
                stopDefaults << box->defaultButton()->text();
                ModalScript::Click(w, stopAnswers.takeFirst());
            } else if (text.startsWith(QStringLiteral("对讲机现在只写入了一部分"))) {
                partial = text;
                ModalScript::Click(w, QMessageBox::YesRole);
            } else {
                others << text;
                ModalScript::Click(w, QMessageBox::AcceptRole);
            }
        });
        Script->On(QStringLiteral("fWriteRadio"), [&](QWidget* w) {
            auto* dialog = static_cast<TfWriteRadio*>(w);
            QVERIFY(QTest::qWaitFor([&] { return Button(w, "btnOk")->isEnabled(); }, 5000));
            QTest::mouseClick(Button(w, "btnOk"), Qt::LeftButton);
            const auto writing = [&](int blocks) {
                return dialog->Job->CurrentPhase() == SafeWrite::Phase::Write &&
                       dialog->Writer->Position() >= blocks;
            };
            QVERIFY(WaitUntil([&] { return writing(10); }, 30000));
            blocksAtNo = WritesOf(Radio);
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(w->isVisible());
            const int further = dialog->Writer->Position() + 10;
            QVERIFY(WaitUntil([&] { return writing(further); }, 30000));
            blocksAfterNo = WritesOf(Radio);
            QTest::keyClick(w, Qt::Key_Escape);
            // The dialog stays for the write-back, which runs with its check.
            QVERIFY(w->isVisible());
            QVERIFY(WaitUntil([&] { return !others.isEmpty(); }, 60000));
            QVERIFY(!dialog->Job->Running());
            closeText = Button(w, "btnCancel")->text();
            QTest::mouseClick(Button(w, "btnCancel"), Qt::LeftButton);
        });
        QTest::keyClick(&W(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() &&
                                     Script->Seen.contains(QStringLiteral("fWriteRadio")),
                                 90000);
        QVERIFY2(Script->Unexpected.isEmpty(), qPrintable(Script->Unexpected.join(", ")));
        QCOMPARE(stopDefaults, (QStringList{QStringLiteral("否(&N)"), QStringLiteral("否(&N)")}));
        QVERIFY(blocksAfterNo > blocksAtNo);
        const QStringList backups = QDir(DefaultBackupDir()).entryList(QDir::Files);
        QCOMPARE(backups.size(), 1);
        const QString backup = QDir::toNativeSeparators(QDir(DefaultBackupDir()).filePath(backups.first()));
        QCOMPARE(partial, QStringLiteral("对讲机现在只写入了一部分：一部分是新数据，一部分是原有数据。\n"
                                         "写入前的数据已备份在：%1\n\n要把这个备份写回对讲机吗？")
                              .arg(backup));
        QCOMPARE(others, QStringList{QStringLiteral("写入并校验完成！")});
        QCOMPARE(closeText, QStringLiteral("关闭(&C)"));
        QCOMPARE(Radio.Radio().Memory(), before);
    }

    // A radio that refuses a block is said to refuse it, not to be silent or unplugged.
    void refusedBlockIsCalledRefused() {
        SimFault fault;
        QVERIFY(ParseSimFault(QStringLiteral("nak-write"), fault));
        Radio.Radio().AddFault(fault);
        Script->On(QStringLiteral("fWriteRadio"), [&](QWidget* w) { WriteThroughDialog(w); });
        Script->On(QStringLiteral("QMessageBox"),
                   [](QWidget* w) { ModalScript::Click(w, QMessageBox::AcceptRole); });
        QTest::keyClick(&W(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() >= 2, 30000);
        QVERIFY2(Script->Unexpected.isEmpty(), qPrintable(Script->Unexpected.join(", ")));
        const QString refused =
            QStringLiteral("对讲机拒绝了地址 0x0000 的数据块：通常是频段不符或对讲机已锁定。");
        QCOMPARE(Script->Texts.value(0), refused);
        for (const QString& text : std::as_const(Script->Texts)) {
            QVERIFY2(text.startsWith(refused), qPrintable(text));
            // Nothing was stored: no partial write to speak of.
            QVERIFY2(!text.contains(QStringLiteral("只写入了一部分")), qPrintable(text));
        }
    }

    // The fleet table after a run with a radio that refuses blocks: its row is red with the reason,
    // the summary line counts, and "Retry failed" writes that radio again, typed in as a path.
    void fleetFailedRadioIsMarkedAndRetried() {
        SimFault fault;
        QVERIFY(ParseSimFault(QStringLiteral("nak-write"), fault));
        Second.Radio().AddFault(fault);
        F->Ui->ListPorts = [](QStringList* list) { list->append(VirtualRadioPortName()); };
        QStringList results, summaries;
        QColor failedColour, goodColour;
        bool retryEnabled = false;
        Script->On(QStringLiteral("fFleetWrite"), [&](QWidget* w) {
            auto* grid = w->findChild<QTableWidget*>(QStringLiteral("gvPorts"));
            auto* typed = w->findChild<QLineEdit*>(QStringLiteral("edPort"));
            QCOMPARE(grid->rowCount(), 1);
            grid->item(0, TfFleetWrite::PortColumn)->setCheckState(Qt::Checked);
            typed->setFocus();
            QTest::keyClicks(typed, QStringLiteral("/dev/fleet-second"));
            QTest::keyClick(typed, Qt::Key_Return);
            QCOMPARE(grid->rowCount(), 2);
            QCOMPARE(grid->item(1, TfFleetWrite::PortColumn)->text(), QStringLiteral("/dev/fleet-second"));
            QCOMPARE(grid->item(1, TfFleetWrite::PortColumn)->checkState(), Qt::Checked);
            const auto finished = [&] {
                return !grid->item(0, TfFleetWrite::SecondsColumn)->text().isEmpty() &&
                       !grid->item(1, TfFleetWrite::SecondsColumn)->text().isEmpty();
            };
            QTest::mouseClick(Button(w, "btnStart"), Qt::LeftButton);
            // Every bar says its step and is not greyed out.
            QVERIFY(grid->isEnabled());
            QVERIFY(WaitUntil(finished, 30000));
            for (int row = 0; row < 2; ++row)
                results << grid->item(row, TfFleetWrite::ResultColumn)->text();
            goodColour = grid->item(0, TfFleetWrite::ResultColumn)->background().color();
            failedColour = grid->item(1, TfFleetWrite::ResultColumn)->background().color();
            summaries << w->findChild<QLabel*>(QStringLiteral("lSummary"))->text();
            retryEnabled = Button(w, "btnRetry")->isEnabled();
            Second.Radio().ClearFaults();
            // That radio gets its own name, typed into its row.
            grid->setFocus();
            grid->setCurrentCell(1, TfFleetWrite::NameColumn);
            grid->scrollToItem(grid->item(1, TfFleetWrite::NameColumn));
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
            if (!editor)
                editor = grid->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            QVERIFY(editor->isVisible());
            QTest::keyClicks(editor, QStringLiteral("FLEET2"));
            QTest::keyClick(editor, Qt::Key_Return);
            // The item view stores the text from the event loop.
            QTRY_COMPARE(grid->item(1, TfFleetWrite::NameColumn)->text(), QStringLiteral("FLEET2"));
            QTest::mouseClick(Button(w, "btnRetry"), Qt::LeftButton);
            QVERIFY(WaitUntil([&] { return !grid->item(1, TfFleetWrite::SecondsColumn)->text().isEmpty(); },
                              30000));
            results << grid->item(1, TfFleetWrite::ResultColumn)->text();
            summaries << w->findChild<QLabel*>(QStringLiteral("lSummary"))->text();
            QTest::mouseClick(Button(w, "btnClose"), Qt::LeftButton);
        });
        W().RunCommand(Command::FleetWrite);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && Script->Seen.size() == 1, 60000);
        QVERIFY2(Script->Unexpected.isEmpty(), qPrintable(Script->Unexpected.join(", ")));
        QCOMPARE(
            results,
            (QStringList{
                QStringLiteral("写入并校验完成"),
                QStringLiteral("写入失败：对讲机拒绝了地址 0x0000 的数据块：通常是频段不符或对讲机已锁定。"),
                QStringLiteral("写入并校验完成")}));
        QCOMPARE(failedColour, QColor(0xFF, 0xD6, 0xD6));
        QVERIFY(goodColour != failedColour);
        QVERIFY(retryEnabled);
        QCOMPARE(summaries, (QStringList{QStringLiteral("1 台写入并校验完成，1 台失败"),
                                         QStringLiteral("1 台写入并校验完成，0 台失败")}));
        QCOMPARE(WritesOf(Second), 1 + 143);
        QVERIFY(Second.Radio().Memory().contains("FLEET2"));
        QVERIFY(!Radio.Radio().Memory().contains("FLEET2"));
    }
};

QTEST_MAIN(SafeWriteTest)
#include "test_safewrite.moc"
