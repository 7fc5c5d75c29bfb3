// Editing as in a spreadsheet: every change to the program's data is one undo step that comes back
// exactly; channels go through the clipboard as tab-separated text with a title line; rows are
// cleared, inserted and removed; channels come in and go out as CSV.

#include "ModalScript.h"
#include "UiFixture.h"

#include "app/DatCommands.h"
#include "radiodata/ChannelTable.h"
#include "ui/ChannelGrid.h"
#include "ui/ChannelModel.h"
#include "ui/EditHistory.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

constexpr int Rx = ChannelTable::RxFrequency;
constexpr int Tx = ChannelTable::TxFrequency;
constexpr int RxTone = ChannelTable::RxTone;
constexpr int No = ChannelTable::ChannelNo;

} // namespace

class EditingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UiFixture> F;
    std::unique_ptr<ModalScript> Script;

    TfMainFrm& W() { return *F->Window; }
    TChannelGrid* Grid() { return W().Grid(); }
    ChannelTable& Table() { return F->Db->MainTable; }
    ProgramData Data() { return W().History().Current(); }
    QAction* Item(const char* name) { return Child<QAction>(W(), name); }
    QModelIndex Cell(int channel, int column) {
        return W().Channels()->index(channel - 1, ChannelModel::ModelColumn(column));
    }
    void Type(int channel, const QString& rx) { QVERIFY(W().Channels()->setData(Cell(channel, Rx), rx)); }
    // Three channels, saved: the history starts here, without unsaved changes.
    void ThreeSavedChannels() {
        Type(1, QStringLiteral("446.00625"));
        Type(2, QStringLiteral("430.1"));
        Type(3, QStringLiteral("438.5"));
        W().Channels()->setData(Cell(3, RxTone), QStringLiteral("88.5"));
        W().History().Clear(true);
        F->Prompts.Log.clear();
    }
    void SelectRows(int first, int last) {
        Grid()->setCurrentIndex(Cell(first, Rx));
        Grid()->selectionModel()->select(QItemSelection(Cell(first, Rx), Cell(last, ChannelTable::BusyLock)),
                                         QItemSelectionModel::ClearAndSelect);
    }
    QPoint CellCentre(int channel, int column) {
        Grid()->scrollTo(Cell(channel, column));
        return Grid()->visualRect(Cell(channel, column)).center();
    }
    void ClickCell(int channel, int column, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, modifiers, CellCentre(channel, column));
        QCoreApplication::processEvents();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }
    QString Shown(int k) {
        QStringList texts;
        for (int c = Rx; c <= ChannelTable::BusyLock; ++c)
            texts << Table().Text(k, c);
        return texts.join(QLatin1Char('|'));
    }

private slots:
    void init() {
        // The keyboard paths run through real windows, focus and message boxes.
        UiOptions options;
        options.RealDialogs = QByteArray(QTest::currentTestFunction()).startsWith("keys");
        F = std::make_unique<UiFixture>(options);
        Script = std::make_unique<ModalScript>();
        if (options.RealDialogs) {
            W().show();
            W().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&W()));
            Grid()->setFocus();
        } else {
            F->Show();
        }
    }
    void cleanup() {
        Script.reset();
        F.reset();
    }

    // Each kind of change is one step, named after what it did; undo gives back exactly the data
    // before it, unsaved again no more, and redo exactly the data after it.
    void undoAndRedoOfEachKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("undoText");
        QTest::newRow("grid cell") << "cell"
                                   << "撤销编辑（信道 2）(&U)";
        QTest::newRow("clear") << "clear"
                               << "撤销清除（2 个信道）(&U)";
        QTest::newRow("cut") << "cut"
                             << "撤销剪切（信道 3）(&U)";
        QTest::newRow("paste") << "paste"
                               << "撤销粘贴（2 个信道）(&U)";
        QTest::newRow("insert row") << "insert"
                                    << "撤销插入行（信道 2）(&U)";
        QTest::newRow("remove row") << "remove"
                                    << "撤销删除行（信道 1）(&U)";
        QTest::newRow("channel edit") << "channeledit"
                                      << "撤销信道编辑（信道 2）(&U)";
        QTest::newRow("batch edit") << "batch"
                                    << "撤销批量编辑（信道 1～128）(&U)";
        QTest::newRow("function settings") << "functions"
                                           << "撤销功能设置(&U)";
        QTest::newRow("frequency mode") << "vfo"
                                        << "撤销频率模式(&U)";
        QTest::newRow("embedded message") << "message"
                                          << "撤销嵌入信息(&U)";
        QTest::newRow("test frequencies") << "testfreq"
                                          << "撤销测试频率(&U)";
        QTest::newRow("CSV import") << "csv"
                                    << "撤销导入 CSV（2 个信道）(&U)";
    }
    void undoAndRedoOfEachKind() {
        QFETCH(QString, kind);
        QFETCH(QString, undoText);
        ThreeSavedChannels();
        const ProgramData before = Data();
        Codeplug plugBefore;
        QVERIFY(SnapshotCodeplug(*F->Db, plugBefore));
        QVERIFY(!Item("nUndo")->isEnabled());
        // A dialog's own controls are tested with the dialog; here the command's change is what counts.
        const auto dialogChanges = [&](const char* name, std::function<void(TfMaindb&)> change) {
            F->OnDialog[QLatin1String(name)] = [this, change](QDialog& d) {
                change(*F->Db);
                d.accept();
            };
        };
        if (kind == QLatin1String("cell")) {
            Type(2, QStringLiteral("431"));
        } else if (kind == QLatin1String("clear")) {
            SelectRows(1, 2);
            W().RunCommand(Command::ClearChannels);
        } else if (kind == QLatin1String("cut")) {
            SelectRows(3, 3);
            W().RunCommand(Command::Cut);
        } else if (kind == QLatin1String("paste")) {
            SelectRows(1, 2);
            W().RunCommand(Command::Copy);
            SelectRows(2, 2);
            W().RunCommand(Command::Paste);
        } else if (kind == QLatin1String("insert")) {
            SelectRows(2, 2);
            W().RunCommand(Command::InsertRow);
        } else if (kind == QLatin1String("remove")) {
            SelectRows(1, 1);
            W().RunCommand(Command::RemoveRow);
        } else if (kind == QLatin1String("channeledit")) {
            dialogChanges("fBInfoEdit",
                          [](TfMaindb& db) { db.MainTable.SetText(2, Tx, QStringLiteral("435.00000")); });
            W().RunCommand(Command::ChannelEdit);
        } else if (kind == QLatin1String("batch")) {
            // Through the dialog's own fields and OK; the overwrite question answered Yes.
            F->Prompts.Answers = {Prompter::Yes};
            F->OnDialog[QStringLiteral("fBBatchEdit")] = [](QDialog& d) {
                d.findChild<QLineEdit*>(QStringLiteral("eReceive"))->setText(QStringLiteral("440"));
                d.findChild<QLineEdit*>(QStringLiteral("eSend"))->setText(QStringLiteral("445"));
                d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
                d.accept();
            };
            W().RunCommand(Command::BatchEdit);
        } else if (kind == QLatin1String("functions")) {
            dialogChanges("fFunSet", [](TfMaindb& db) { db.FunctionSettings.SquelchLevel = 9; });
            W().RunCommand(Command::FunctionSettings);
        } else if (kind == QLatin1String("vfo")) {
            dialogChanges("fFreqModel", [](TfMaindb& db) { db.FunctionSettings.VfoRxFreq = 433.0; });
            W().RunCommand(Command::FrequencyMode);
        } else if (kind == QLatin1String("message")) {
            dialogChanges("fEmbeddedMessage",
                          [](TfMaindb& db) { db.EmbeddedMessage.LineA = QStringLiteral("FLEET"); });
            W().RunCommand(Command::EmbeddedMessage);
        } else if (kind == QLatin1String("testfreq")) {
            dialogChanges("fTestFrequency",
                          [](TfMaindb& db) { db.TestFrequencies.RxFreq[4] = QStringLiteral("441.0"); });
            W().RunCommand(Command::TestFrequency);
        } else if (kind == QLatin1String("csv")) {
            F->WriteFile(QStringLiteral("in.csv"), "Location,Frequency\n5,445.5\n6,446.5\n");
            F->Files.OpenAnswers = {F->Dir() + QStringLiteral("in.csv")};
            W().RunCommand(Command::ImportCsv);
            // The import says what it did.
            QCOMPARE(F->Shown(), QStringList{QStringLiteral("已导入 2 个信道（跳过 0 行）")});
            F->Prompts.Log.clear();
        }
        const ProgramData after = Data();
        QVERIFY(!(after == before));
        QVERIFY(F->Db->AppState.Modified);
        QVERIFY(W().windowTitle().endsWith(QStringLiteral(" *")));
        QCOMPARE(Item("nUndo")->text(), undoText);
        QCOMPARE(W().History().Stack().count(), 1);

        W().RunCommand(Command::Undo);
        QVERIFY(Data() == before);
        Codeplug plugUndone;
        QVERIFY(SnapshotCodeplug(*F->Db, plugUndone));
        QVERIFY(plugUndone == plugBefore);
        QVERIFY(!F->Db->AppState.Modified);
        QVERIFY(!W().windowTitle().endsWith(QStringLiteral(" *")));
        QVERIFY(!Item("nUndo")->isEnabled());
        QCOMPARE(Item("nRedo")->text(), undoText.replace(QStringLiteral("撤销"), QStringLiteral("重做"))
                                            .replace(QStringLiteral("(&U)"), QStringLiteral("(&R)")));

        W().RunCommand(Command::Redo);
        QVERIFY(Data() == after);
        QVERIFY(F->Db->AppState.Modified);
    }

    // A dialog closed with OK that changed nothing is no step and leaves the data saved.
    void unchangedDialogIsNoStep() {
        ThreeSavedChannels();
        F->OnDialog[QStringLiteral("fEmbeddedMessage")] = [](QDialog& d) { d.accept(); };
        W().RunCommand(Command::EmbeddedMessage);
        QCOMPARE(W().History().Stack().count(), 0);
        QVERIFY(!F->Db->AppState.Modified);
    }

    // New, Open and a band change: a fresh history; a save is the state without unsaved changes.
    void historyAcrossFiles() {
        ThreeSavedChannels();
        Type(4, QStringLiteral("440"));
        F->Files.SaveAnswers = {F->Dir() + QStringLiteral("a.dat")};
        W().RunCommand(Command::Save);
        QVERIFY(!F->Db->AppState.Modified);
        QCOMPARE(W().History().Stack().count(), 1);
        // Undo after a save: unsaved again; redo: back at the saved state.
        W().RunCommand(Command::Undo);
        QVERIFY(F->Db->AppState.Modified);
        W().RunCommand(Command::Redo);
        QVERIFY(!F->Db->AppState.Modified);
        W().RunCommand(Command::New);
        QCOMPARE(W().History().Stack().count(), 0);
        QVERIFY(!Item("nUndo")->isEnabled());
        Type(5, QStringLiteral("440"));
        F->Files.OpenAnswers = {F->Dir() + QStringLiteral("a.dat")};
        F->Prompts.Answers = {Prompter::No}; // no save of the unsaved edit
        W().RunCommand(Command::Open);
        QCOMPARE(W().History().Stack().count(), 0);
        QVERIFY(Table().IsChannelInUse(4));
        QVERIFY(!Table().IsChannelInUse(5));
        // Another band clears the channels: nothing of the old band can be undone into it.
        Type(6, QStringLiteral("441"));
        F->Prompts.Answers = {Prompter::Yes, Prompter::No}; // clear the channels; no save
        auto* band = Child<QComboBox>(W(), "cbFreq");
        band->setCurrentIndex(band->currentIndex() == 0 ? 1 : 0);
        QVERIFY(!Table().IsChannelInUse(4));
        QCOMPARE(W().History().Stack().count(), 0);
        QVERIFY(!Item("nUndo")->isEnabled());
    }

    // A run filled in range mode is named by its ends in the undo entry, whatever else the fill
    // unlocked in other rows; the one channel that ran past the band's edge is named after it.
    void batchUndoNamesItsRun() {
        ThreeSavedChannels();
        F->Prompts.Answers = {Prompter::Yes};
        F->OnDialog[QStringLiteral("fBBatchEdit")] = [](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("eReceive"))->setText(QStringLiteral("479.9"));
            d.findChild<QLineEdit*>(QStringLiteral("eSend"))->setText(QStringLiteral("479.9"));
            d.findChild<QRadioButton*>(QStringLiteral("rOne"))->click();
            d.findChild<QSpinBox*>(QStringLiteral("seFrom"))->setValue(3);
            d.findChild<QSpinBox*>(QStringLiteral("seTo"))->setValue(107);
            d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            d.accept();
        };
        W().RunCommand(Command::BatchEdit);
        QCOMPARE(Item("nUndo")->text(), QStringLiteral("撤销批量编辑（信道 3～107）(&U)"));
        // 479.9 + 5 x 25 kHz is past 480: channel 8 went to the edge, and the run on from there.
        QCOMPARE(Table().Text(7, Rx), QStringLiteral("480.00000"));
        QCOMPARE(Table().Text(8, Rx), QStringLiteral("470.00000"));
        QCOMPARE(F->Shown().constLast(),
                 QStringLiteral(
                     "以下信道超出本频段可接受的范围（390.00000～480.00000 MHz），已设为频段边缘频率：8"));
    }

    // Rows copied while the program spoke Chinese paste after a switch to English.
    void pasteAfterALanguageChange() {
        ThreeSavedChannels();
        SelectRows(1, 3);
        W().RunCommand(Command::Copy);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.contains(QStringLiteral("接收频率")));
        F->OnDialog[QStringLiteral("fSetLanguage")] = [](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("cbLanguage"))->setCurrentIndex(1); // English
            d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        };
        W().RunCommand(Command::Language);
        F->Prompts.Log.clear();
        SelectRows(10, 10);
        W().RunCommand(Command::Paste);
        QCOMPARE(F->Shown(), QStringList());
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(Shown(9 + k), Shown(k));
        QCOMPARE(Table().Text(12, ChannelTable::Power), QStringLiteral("High"));
    }

    // A step kept before a language change comes back in the new language, named in it too.
    void undoAcrossALanguageChange() {
        ThreeSavedChannels();
        SelectRows(3, 3);
        W().RunCommand(Command::ClearChannels);
        F->OnDialog[QStringLiteral("fSetLanguage")] = [](QDialog& d) {
            auto* list = d.findChild<QComboBox*>(QStringLiteral("cbLanguage"));
            QVERIFY(list);
            list->setCurrentIndex(1); // English
            d.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        };
        W().RunCommand(Command::Language);
        QCOMPARE(Item("nUndo")->text(), QStringLiteral("&Undo clearing of channel 3"));
        W().RunCommand(Command::Undo);
        QCOMPARE(Table().Text(3, RxTone), QStringLiteral("88.5"));
        QCOMPARE(Table().Text(3, ChannelTable::Power), QStringLiteral("High"));
        QCOMPARE(Table().Text(3, ChannelTable::TxTone), QStringLiteral("None"));
    }

    // A paste that would leave the table is refused, a refused cell too, with one message each
    // and nothing changed.
    void refusedPastesChangeNothing() {
        ThreeSavedChannels();
        const ProgramData before = Data();
        QGuiApplication::clipboard()->setText(QStringLiteral("446\n447\n"));
        SelectRows(128, 128);
        W().RunCommand(Command::Paste);
        QGuiApplication::clipboard()->setText(QStringLiteral("446\t500\n"));
        SelectRows(5, 5);
        W().RunCommand(Command::Paste);
        QVERIFY(Data() == before);
        QCOMPARE(F->Shown(), (QStringList{
                                 QStringLiteral("没有粘贴任何内容。以下单元格不能接受，请修改后再粘贴：\n"
                                                "剪贴板有 2 行，从信道 128 起只剩 1 行。"),
                                 QStringLiteral("没有粘贴任何内容。以下单元格不能接受，请修改后再粘贴：\n"
                                                "信道 5，发射频率：“500”超出本频段可接受的范围 390.00000 - "
                                                "480.00000 MHz"),
                             }));
        QCOMPARE(W().History().Stack().count(), 0);
    }

    // Inserting a row is refused while the last channel is in use: it would fall off the end.
    void insertRefusedWhenTheLastChannelIsInUse() {
        ThreeSavedChannels();
        Type(128, QStringLiteral("440"));
        const ProgramData before = Data();
        SelectRows(2, 2);
        W().RunCommand(Command::InsertRow);
        QVERIFY(Data() == before);
        QCOMPARE(F->Shown().size(), 1);
        QVERIFY(F->Shown().constFirst().contains(QStringLiteral("128")));
    }

    // CSV out and back in: the same channels; a file with rows the radio cannot hold imports
    // nothing unless the user takes the rest.
    void csvExportAndImport() {
        ThreeSavedChannels();
        F->Files.SaveAnswers = {F->Dir() + QStringLiteral("out")};
        W().RunCommand(Command::ExportCsv);
        QFile out(F->Dir() + QStringLiteral("out.csv"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray csv = out.readAll();
        QVERIFY(csv.startsWith("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"));
        QVERIFY(csv.contains("\n3,,438.500000,,0.000000,"));
        const ProgramData before = Data();
        W().RunCommand(Command::New);
        F->Files.OpenAnswers = {out.fileName()};
        W().RunCommand(Command::ImportCsv);
        QVERIFY(Data().Channels == before.Channels);

        F->WriteFile(QStringLiteral("bad.csv"), "Location,Frequency,Mode\r\n7,441.0,FM\r\n8,441.5,AM\r\n");
        const ProgramData imported = Data();
        F->Files.OpenAnswers = {F->Dir() + QStringLiteral("bad.csv")};
        F->Prompts.Log.clear();
        W().RunCommand(Command::ImportCsv); // the question answered No
        QVERIFY(Data() == imported);
        QCOMPARE(F->Prompts.Log.size(), 1);
        QCOMPARE(F->Prompts.Log.constFirst().Kind, Prompter::YesNoDefaultNo);
        QVERIFY(F->Prompts.Log.constFirst().Text.contains(
            QStringLiteral("第 3 行：Mode“AM”不是本机可用的模式（FM 或 NFM）")));
        F->Files.OpenAnswers = {F->Dir() + QStringLiteral("bad.csv")};
        F->Prompts.Answers = {Prompter::Yes};
        F->Prompts.Log.clear();
        W().RunCommand(Command::ImportCsv);
        QCOMPARE(Table().Text(7, Rx), QStringLiteral("441.00000"));
        QVERIFY(!Table().IsChannelInUse(8));
        QCOMPARE(F->Shown().size(), 2);
        QCOMPARE(F->Shown().last(), QStringLiteral("已导入 1 个信道（跳过 1 行）"));

        // A file without a channel row imports nothing and says so.
        const ProgramData withSeven = Data();
        const int steps = static_cast<int>(W().History().Stack().count());
        F->WriteFile(QStringLiteral("empty.csv"), "Location,Frequency\r\n,\r\n");
        F->Files.OpenAnswers = {F->Dir() + QStringLiteral("empty.csv")};
        F->Prompts.Log.clear();
        W().RunCommand(Command::ImportCsv);
        QVERIFY(Data() == withSeven);
        QCOMPARE(F->Shown(), QStringList{QStringLiteral("文件中没有可以导入的信道：\n文件中没有信道行")});
        QCOMPARE(static_cast<int>(W().History().Stack().count()), steps);

        // Thirty refused rows: the question names twenty and counts the rest.
        QByteArray many = "Location,Frequency\r\n9,441.0\r\n";
        for (int i = 0; i < 30; ++i)
            many += "10,x\r\n";
        F->WriteFile(QStringLiteral("many.csv"), many);
        F->Files.OpenAnswers = {F->Dir() + QStringLiteral("many.csv")};
        F->Prompts.Log.clear();
        W().RunCommand(Command::ImportCsv); // the question answered No
        QCOMPARE(F->Shown().size(), 1);
        const QString asked = F->Shown().constFirst();
        QVERIFY2(asked.contains(QStringLiteral("第 22 行：")) &&
                     !asked.contains(QStringLiteral("第 23 行")) &&
                     asked.contains(QStringLiteral("…… 另有 10 项")),
                 qPrintable(asked));
        QVERIFY(Data() == withSeven);
    }

    // The keys a user's hands know, through the real grid, focus and message box: rows selected by
    // their numbers with Shift, copied, pasted, undone and redone, cut and deleted.
    void keysOfTheClipboardAndUndo() {
        ThreeSavedChannels();
        ClickCell(1, No);
        ClickCell(2, No, Qt::ShiftModifier);
        QCOMPARE(Grid()->SelectedChannels(), (QList<int>{1, 2}));
        Key(Qt::Key_C);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.count(QLatin1Char('\n')), 3);
        QVERIFY(copied.startsWith(QStringLiteral("信道\t")) || copied.contains(QStringLiteral("接收频率")));
        ClickCell(10, No);
        Key(Qt::Key_V);
        QCOMPARE(Shown(10), Shown(1));
        QCOMPARE(Shown(11), Shown(2));
        Key(Qt::Key_Z);
        QVERIFY(!Table().IsChannelInUse(10) && !Table().IsChannelInUse(11));
        Key(Qt::Key_Y);
        QCOMPARE(Shown(11), Shown(2));
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Shown(10), Shown(1));
        ClickCell(10, No);
        Key(Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(!Table().IsChannelInUse(10));
        QVERIFY(Table().IsChannelInUse(11));
        ClickCell(3, No);
        Key(Qt::Key_X);
        QVERIFY(!Table().IsChannelInUse(3));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("438.50000")));
        QVERIFY(Script->Unexpected.isEmpty());
        QVERIFY(Script->Seen.isEmpty());
        // Ctrl+X is no longer "exit": the window is still there, with no question asked.
        QVERIFY(W().isVisible());
    }

    // A click opens a cell's editor at once. Until something is typed there, undo and redo are the
    // program's, a range of cells is copied as channels and channels on the clipboard are pasted
    // as channels; once the user types, the keys are the text box's again.
    void keysFromACellEditor() {
        ThreeSavedChannels();
        Type(4, QStringLiteral("440"));
        ClickCell(1, Rx);
        auto* edit = qobject_cast<QLineEdit*>(Grid()->OpenEditor());
        QVERIFY(edit && edit->hasFocus());
        Key(Qt::Key_Z);
        QVERIFY(!Table().IsChannelInUse(4));
        Key(Qt::Key_Y);
        QVERIFY(Table().IsChannelInUse(4));

        // Typed text: the text box's own undo, and the program's data stays as it is.
        ClickCell(2, Rx);
        edit = qobject_cast<QLineEdit*>(Grid()->OpenEditor());
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("9"));
        Key(Qt::Key_Z);
        QCOMPARE(edit->text(), QStringLiteral("430.10000"));
        QVERIFY(Table().IsChannelInUse(4));

        // A range of cells: copied as channels; pasted from a cell editor as channels.
        ClickCell(1, Rx);
        ClickCell(2, Tx, Qt::ShiftModifier);
        Key(Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 3);
        ClickCell(10, Rx);
        QVERIFY(qobject_cast<QLineEdit*>(Grid()->OpenEditor()));
        Key(Qt::Key_V);
        QCOMPARE(Shown(10), Shown(1));
        QCOMPARE(Shown(11), Shown(2));

        // The tone box of a channel in use, opened by the click: undo takes the paste back.
        ClickCell(3, RxTone);
        QVERIFY(qobject_cast<QComboBox*>(Grid()->OpenEditor()));
        Key(Qt::Key_Z);
        QVERIFY(!Table().IsChannelInUse(10) && !Table().IsChannelInUse(11));

        // One value from elsewhere, pasted on a list cell: it goes into that cell.
        QCOMPARE(Table().Text(2, ChannelTable::Power), QStringLiteral("高"));
        QGuiApplication::clipboard()->setText(QStringLiteral("低"));
        ClickCell(2, ChannelTable::Power);
        Key(Qt::Key_V);
        QCOMPARE(Table().Text(2, ChannelTable::Power), QStringLiteral("低"));
        QCOMPARE(Table().Text(2, Rx), QStringLiteral("430.10000"));
        QVERIFY(Script->Unexpected.isEmpty());
        QVERIFY(Script->Seen.isEmpty());
    }

    // Ctrl+A selects every channel for the clipboard; the preview and exit have their own keys
    // now, and Ctrl+Shift+S saves under another name.
    void keysSelectAllAndTheMovedFileKeys() {
        ThreeSavedChannels();
        ClickCell(2, No);
        Key(Qt::Key_A);
        QCOMPARE(Grid()->SelectedChannels().size(), 128);
        Key(Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 129);

        Script->On(QStringLiteral("ReportPreview"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        Key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(Script->Seen, QStringList{QStringLiteral("ReportPreview")});
        QTRY_VERIFY(!QApplication::activeModalWidget());

        Script->On(QStringLiteral("QFileDialog"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        W().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&W()));
        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(Script->Seen.size(), 2);
        QCOMPARE(Script->Seen.last(), QStringLiteral("QFileDialog"));
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // Exit asks first; No keeps the window and its data.
        Script->On(QStringLiteral("QMessageBox"),
                   [](QWidget* w) { ModalScript::Click(w, QMessageBox::NoRole); });
        W().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&W()));
        Key(Qt::Key_Q);
        QTRY_COMPARE(Script->Seen.size(), 3);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Script->Texts.last(), F->Db->Messages.ExitProgram);
        QVERIFY(W().isVisible());
        QVERIFY(Table().IsChannelInUse(3));
        QVERIFY(Script->Unexpected.isEmpty());
    }

    // The grid's context menu holds the same commands: a right click inside the selection keeps it.
    void keysContextMenuCopiesTheSelection() {
        ThreeSavedChannels();
        ClickCell(2, No);
        ClickCell(3, No, Qt::ShiftModifier);
        QStringList offered;
        QTimer::singleShot(50, this, [&] {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    offered.append(a->objectName());
            menu->setActiveAction(Item("nCopy"));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The right button's press, then the context menu event the platform sends with it.
        const QPoint at = CellCentre(2, No);
        QTest::mousePress(Grid()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Grid()->viewport(), &event);
        QTest::mouseRelease(Grid()->viewport(), Qt::RightButton, {}, at);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(offered, (QStringList{"nCut", "nCopy", "nPaste", "nClearChannels", "nInsertRow",
                                       "nRemoveRow", "nUndo", "nRedo"}));
        const QStringList lines =
            QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("2\t430.10000")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("3\t438.50000")));
    }

    // A refused paste by Ctrl+V: the real message box names the cell; nothing changes; the focus
    // comes back to the grid. While a frequency is typed, Ctrl+V pastes into the text instead.
    void keysPasteRefusedAndIntoTheEditor() {
        ThreeSavedChannels();
        const ProgramData before = Data();
        QGuiApplication::clipboard()->setText(QStringLiteral("446\tD999N\t无\n"));
        Script->On(QStringLiteral("QMessageBox"),
                   [](QWidget* w) { ModalScript::Click(w, QMessageBox::AcceptRole); });
        ClickCell(5, No);
        Key(Qt::Key_V);
        QTRY_COMPARE(Script->Seen.size(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(Script->Texts.constFirst().contains(QStringLiteral("“D999N”")));
        QVERIFY(Data() == before);
        W().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&W()));
        QCOMPARE(QApplication::focusWidget(), Grid());

        QGuiApplication::clipboard()->setText(QStringLiteral("439.1"));
        ClickCell(6, Rx);
        auto* edit = qobject_cast<QLineEdit*>(Grid()->OpenEditor());
        QVERIFY(edit);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("439.1"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Table().Text(6, Rx), QStringLiteral("439.10000"));
        QVERIFY(!Table().IsChannelInUse(7));
    }
};

QTEST_MAIN(EditingTest)
#include "test_editing.moc"
