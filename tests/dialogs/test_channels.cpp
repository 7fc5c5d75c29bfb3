/*
 * Drives the channel edit dialog (TfBInfoEdit) and the batch edit dialog (TfBBatchEdit) through
 * their widgets, found by object name, and checks what lands in the main channel table, the
 * modified flag and the messages and captions the DialogFixture records. Each test builds its own
 * fixture, so no table state carries from one test or data row to the next. Data-driven tests pair
 * a `_data` slot, which lists rows, with a slot of the same stem that fetches one row and replays
 * it. The helpers in the anonymous namespace prepare in-use channels, read a row back as the grid
 * shows it and open the edit dialog without its modal loop.
 */
#include "DialogFixture.h"
#include "core/Values.h"
#include "ui/ChannelModel.h"
#include "ui/dialogs/BBatchEdit.h"
#include "ui/dialogs/BInfoEdit.h"
#include "ui/dialogs/ToneOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>

namespace {

using Col = ChannelTable::Column;

// A channel in use as the grid would leave it: typed receive frequency, then the defaults.
void PutChannel(TfMaindb& db, int k, const QString& rx, const QString& tx = QString()) {
    // Writes straight into the main table rather than through a dialog, so a test starts from a
    // channel that is already in use.
    ChannelTable& t = db.MainTable;
    t.SetText(k, Col::RxFrequency, rx);
    // The receive text goes in before activation, and any transmit text after it, so the transmit
    // text given here is what the row ends up holding.
    t.ActivateChannel(k);
    if (!tx.isNull())
        t.SetText(k, Col::TxFrequency, tx);
}

// The row of a channel as the grid shows it, from the receive frequency to the busy lock.
QStringList Row(const TfMaindb& db, int k) {
    // Collects ten texts, one per column from RxFrequency to BusyLock. This relies on those Column
    // values being consecutive in the enum, in the order the expected lists in the tests use.
    QStringList texts;
    for (int c = Col::RxFrequency; c <= Col::BusyLock; ++c)
        texts.append(db.MainTable.Text(k, c));
    return texts;
}

// Selects an item by its shown text. A text the box does not offer fails the test, and the missing
// text is given as the failure message.
void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// The channel edit dialog shown on `channel` (without the modal loop, which the fixture
// otherwise runs); closed by the caller.
struct OpenChannelEdit {
    // StartChannel is set before show(), so it is already in place when the dialog appears. The
    // dialog lives as long as this object, which lets a test close it by leaving a scope.
    OpenChannelEdit(DialogFixture& f, int channel) : Dialog(*f.Db, *f.Ui) {
        Dialog.StartChannel = channel;
        Dialog.show();
    }
    TfBInfoEdit Dialog;
};

} // namespace

// Every private slot is one test that Qt Test runs. A slot ending in `_data` supplies rows to the
// slot of the same stem.
class TestChannelDialogs : public QObject {
    Q_OBJECT

private slots:
    // ---- channel edit ----

    // The receive field takes a frequency within 10 MHz of the band; the transmit field only within
    // the band. Both snap, and both refuse a text that is not a number.
    void typedFrequency_data() {
        // `field` is the object name of the line edit to type into, and `column` is the table
        // column that must then hold `stored`. `messages` lists every text the fixture recorded as
        // shown, and an empty list means no message at all.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        const QString rx = QStringLiteral("eReceive"), tx = QStringLiteral("eSend");
        const int rxColumn = Col::RxFrequency, txColumn = Col::TxFrequency;
        // errRange is the message expected when the typed text is not a number. The out-of-range
        // rows carry a longer message that names the typed value, the allowed window and the value
        // stored instead.
        const QStringList none, errRange{"频率出错！"};
        // The receive field accepts 390 to 480, a window wider than the 400–470 band that the
        // stored values are pulled back to. So 480 and 390 are kept as typed.
        QTest::newRow("receive 480 within the margin") << rx << rxColumn << "480"
                                                       << "480.00000" << none;
        QTest::newRow("receive 390 within the margin") << rx << rxColumn << "390"
                                                       << "390.00000" << none;
        // 480.5 lies above the 480 window edge, so it is not kept. It is stored as 470.00000, the
        // band's upper end, not the window's.
        QTest::newRow("receive 480.5 to band high")
            << rx << rxColumn << "480.5"
            << "470.00000"
            << QStringList{"频率超出范围！\n480.5 MHz 超出此处可输入的范围（390.00000～480.00000 "
                           "MHz），已存为 470.00000 MHz。"};
        // 389.99 lies below 390, so it is stored as 400.00000, the band's lower end.
        QTest::newRow("receive 389.99 to band low")
            << rx << rxColumn << "389.99"
            << "400.00000"
            << QStringList{"频率超出范围！\n389.99 MHz 超出此处可输入的范围（390.00000～480.00000 "
                           "MHz），已存为 400.00000 MHz。"};
        // The two rows differ only in the kHz part. 400.0065 becomes 400.00625, and 400.007
        // becomes 400.00500.
        QTest::newRow("receive snapped to 6.25 kHz") << rx << rxColumn << "400.0065"
                                                     << "400.00625" << none;
        QTest::newRow("receive snapped to 5 kHz") << rx << rxColumn << "400.007"
                                                  << "400.00500" << none;
        QTest::newRow("receive not a number keeps the text") << rx << rxColumn << "44.6.1"
                                                             << "446.10000" << errRange;
        QTest::newRow("transmit in the band") << tx << txColumn << "455.5"
                                              << "455.50000" << none;
        // The transmit window is the band itself, 400–470, so even 470.0125, which lies just 12.5
        // kHz above it, is pulled to 470.00000.
        QTest::newRow("transmit 470.0125 to band high, no margin")
            << tx << txColumn << "470.0125"
            << "470.00000"
            << QStringList{"频率超出范围！\n470.0125 MHz 超出此处可输入的范围（400.00000～470.00000 "
                           "MHz），已存为 470.00000 MHz。"};
        QTest::newRow("transmit 399 to band low")
            << tx << txColumn << "399"
            << "400.00000"
            << QStringList{"频率超出范围！\n399 MHz 超出此处可输入的范围（400.00000～470.00000 MHz），已存为 "
                           "400.00000 MHz。"};
        QTest::newRow("transmit snapped") << tx << txColumn << "455.0065"
                                          << "455.00625" << none;
        // 446.10000 is the transmit text channel 3 already held. PutChannel was given no transmit
        // text, so the refused input leaves that value in place.
        QTest::newRow("transmit not a number keeps the text") << tx << txColumn << "4..5"
                                                              << "446.10000" << errRange;
    }
    void typedFrequency() {
        QFETCH(QString, field);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        // A fresh fixture per data row keeps the messages recorded for one row out of the next
        // row's comparison.
        DialogFixture f;
        PutChannel(*f.Db, 3, QStringLiteral("446.10000"));
        OpenChannelEdit open(f, 3);
        auto* edit = Child<QLineEdit>(open.Dialog, qPrintable(field));
        TypeAndEnter(edit, typed);
        QCOMPARE(edit->text(), stored);
        QCOMPARE(f.Db->MainTable.Text(3, column), stored);
        // Compares the full list of shown texts, so an extra or missing message fails the row. The
        // loop that follows requires every caption to be the warning caption.
        QCOMPARE(f.Shown(), messages);
        for (const QString& caption : f.Captions())
            QCOMPARE(caption, QStringLiteral("注意"));
        // Enter takes the value; it does not close the window.
        QVERIFY(open.Dialog.isVisible());
    }

    // A new channel: the transmit frequency follows, the controls open up, the row is in use, and
    // it keeps what the dialog showed when the grid later changes its receive frequency.
    void newChannelFromTheDialog() {
        DialogFixture f;
        OpenChannelEdit open(f, 5);
        TfBInfoEdit& d = open.Dialog;
        QVERIFY(!Child<QWidget>(d, "pMain")->isEnabled());
        QVERIFY(Child<QLineEdit>(d, "eReceive")->isEnabled());
        // Channel 5 starts empty, so only the receive field is enabled. Entering a frequency puts
        // the channel in use and enables pMain.
        TypeAndEnter(Child<QLineEdit>(d, "eReceive"), QStringLiteral("446.00625"));
        QVERIFY(Child<QWidget>(d, "pMain")->isEnabled());
        QCOMPARE(Child<QLineEdit>(d, "eSend")->text(), QStringLiteral("446.00625"));
        // The channel-number code reads "1" once the channel is in use; the deletion test below
        // expects it empty again.
        QCOMPARE(f.Db->MainTable.Code(5, Col::ChannelNo), QStringLiteral("1"));
        QVERIFY(!f.Db->MainTable.IsReadOnly(5, Col::TxFrequency));
        QVERIFY(f.Db->AppState.Modified);
        // What the empty-channel state of the controls shows (power as it was: high).
        QCOMPARE(Row(*f.Db, 5),
                 QStringList({"446.00625", "446.00625", "无", "无", "高", "宽带", "是", "无", "开", "关闭"}));
        // GetChannelValues returns codes rather than texts. The tone shown as "无" has an empty
        // code, and the optional signal shown as "无" has code 0.
        ChannelValues values;
        QVERIFY(f.Db->MainTable.GetChannelValues(5, values));
        QCOMPARE(values.RxTone, QString());
        QCOMPARE(values.OptSignal, 0);
    }

    void deletingTheReceiveFrequencyClearsTheChannel() {
        DialogFixture f;
        PutChannel(*f.Db, 7, QStringLiteral("450.00000"));
        PutChannel(*f.Db, 8, QStringLiteral("451.00000"));
        // Pointing CurrentChannel at channel 7 lets the test see it reset to 0 when that channel
        // is cleared.
        f.Db->FunctionSettings.CurrentChannel = 7;
        OpenChannelEdit open(f, 7);
        TfBInfoEdit& d = open.Dialog;
        // Narrow is chosen first so the test can see the bandwidth box go back to wide once the
        // channel is emptied.
        Choose(Child<QComboBox>(d, "cbkz"), QStringLiteral("窄带"));
        // An empty receive text clears all ten shown columns of the row, makes the transmit column
        // read-only again and puts the controls back in their empty-channel state.
        TypeAndEnter(Child<QLineEdit>(d, "eReceive"), QString());
        QCOMPARE(Row(*f.Db, 7), QStringList(10, QString()));
        QVERIFY(f.Db->MainTable.Code(7, Col::ChannelNo).isEmpty());
        QVERIFY(f.Db->MainTable.IsReadOnly(7, Col::TxFrequency));
        QCOMPARE(f.Db->FunctionSettings.CurrentChannel, 0);
        QVERIFY(!Child<QWidget>(d, "pMain")->isEnabled());
        QVERIFY(Child<QLineEdit>(d, "eSend")->text().isEmpty());
        QCOMPARE(Child<QComboBox>(d, "cbkz")->currentText(), QStringLiteral("宽带"));
        QVERIFY(Child<QCheckBox>(d, "chsmtj")->isChecked());
        // Channel 8 is the next row, and it keeps its receive frequency.
        QCOMPARE(Row(*f.Db, 8).first(), QStringLiteral("451.00000"));
    }

    void deletingTheTransmitFrequencyDropsItsTone() {
        DialogFixture f;
        PutChannel(*f.Db, 2, QStringLiteral("450.00000"));
        f.Db->MainTable.SetText(2, Col::TxTone, QStringLiteral("D023N"));
        OpenChannelEdit open(f, 2);
        QCOMPARE(Child<QComboBox>(open.Dialog, "cbDQT")->currentText(), QStringLiteral("D023N"));
        TypeAndEnter(Child<QLineEdit>(open.Dialog, "eSend"), QString());
        QCOMPARE(f.Db->MainTable.Text(2, Col::TxFrequency), QString());
        QCOMPARE(f.Db->MainTable.Text(2, Col::TxTone), QStringLiteral("无"));
        // Removing only the transmit frequency resets the transmit tone to "无" but keeps the
        // channel in use.
        QVERIFY(f.Db->MainTable.IsChannelInUse(2));
    }

    // `typed` goes into the receive tone box, and `stored` is the text expected in both the table
    // and the box afterwards.
    void typedTones_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("88.53") << "88.53"
                               << "88.5";
        // Numbers outside the tone range are pulled to its ends: 12 becomes 30.0 and 300 becomes
        // 290.0. In-range values are shown with one decimal, so 88.53 becomes 88.5.
        QTest::newRow("12") << "12"
                            << "30.0";
        QTest::newRow("300") << "300"
                             << "290.0";
        // Refused with the range message: the channel keeps its tone.
        QTest::newRow("D08N") << "D08N"
                              << "无";
        // The prefix letter must be an upper-case D. Only the suffix may be lower case, and it is
        // kept as typed.
        QTest::newRow("lower-case d") << "d023n"
                                      << "无";
        QTest::newRow("lower-case suffix stays") << "D023n"
                                                 << "D023n";
        QTest::newRow("inverted") << "D754I"
                                  << "D754I";
        QTest::newRow("empty is none") << ""
                                       << "无";
        // Letters typed among digits are dropped, so "6x7" is read as 67 and stored as 67.0.
        QTest::newRow("letters dropped as typed") << "6x7"
                                                  << "67.0";
    }
    void typedTones() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        DialogFixture f;
        PutChannel(*f.Db, 1, QStringLiteral("450.00000"));
        OpenChannelEdit open(f, 1);
        // The tone box is an editable combo box, so TypeAndEnter sends the text to it and confirms
        // with Enter.
        TypeAndEnter(Child<QComboBox>(open.Dialog, "cbQT"), typed);
        QCOMPARE(f.Db->MainTable.Text(1, Col::RxTone), stored);
        QCOMPARE(Child<QComboBox>(open.Dialog, "cbQT")->currentText(), stored);
    }

    // Each list and the check box store at once, code and text together.
    void optionControlsStoreAtOnce_data() {
        // `control` is the object name of a combo box or of the chsmtj check box. `chosen` is the
        // text expected in the table, and `code` is the option code expected for the same column.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("code");
        QTest::newRow("power low") << "cbfsgl"
                                   << "低" << int(Col::Power) << "0";
        QTest::newRow("narrow") << "cbkz"
                                << "窄带" << int(Col::Bandwidth) << "0";
        QTest::newRow("FSK") << "cbKxxl"
                             << "FSK" << int(Col::OptSignal) << "2";
        QTest::newRow("PTT ID off") << "cbPtt"
                                    << "关" << int(Col::PttId) << "0";
        QTest::newRow("busy lock QT/DQT") << "cbfmsd"
                                          << "QT/DQT" << int(Col::BusyLock) << "2";
        // chsmtj starts checked ("是"), so a single click turns scan add off: text "否", code 0.
        QTest::newRow("scan add off") << "chsmtj"
                                      << "否" << int(Col::ScanAdd) << "0";
    }
    void optionControlsStoreAtOnce() {
        QFETCH(QString, control);
        QFETCH(QString, chosen);
        QFETCH(int, column);
        QFETCH(QString, code);
        DialogFixture f;
        PutChannel(*f.Db, 4, QStringLiteral("450.00000"));
        f.Db->AppState.Modified = false;
        OpenChannelEdit open(f, 4);
        // A name that is not a combo box is taken to be the check box, which is toggled by a click
        // instead.
        if (auto* box = open.Dialog.findChild<QComboBox*>(control))
            Choose(box, chosen);
        else
            QTest::mouseClick(open.Dialog.findChild<QCheckBox*>(control), Qt::LeftButton);
        QCOMPARE(f.Db->MainTable.Code(4, column), code);
        QCOMPARE(f.Db->MainTable.Text(4, column), chosen);
        QVERIFY(f.Db->AppState.Modified);
    }

    // Showing a channel changes nothing; stepping to an empty one shows the empty state with the
    // power box as it was.
    void steppingThroughChannels() {
        DialogFixture f;
        PutChannel(*f.Db, 1, QStringLiteral("450.00000"), QStringLiteral("455.00000"));
        // Options are set by code here. Power 0 shows as "低" and OptSignal 2 as "FSK", the same
        // code–text pairs as in optionControlsStoreAtOnce.
        f.Db->MainTable.SetOption(1, Col::Power, 0);
        f.Db->MainTable.SetOption(1, Col::OptSignal, 2);
        f.Db->MainTable.SetText(1, Col::RxTone, QStringLiteral("67.0"));
        f.Db->AppState.Modified = false;
        OpenChannelEdit open(f, 1);
        TfBInfoEdit& d = open.Dialog;
        QCOMPARE(Child<QLineEdit>(d, "eSend")->text(), QStringLiteral("455.00000"));
        QCOMPARE(Child<QComboBox>(d, "cbfsgl")->currentText(), QStringLiteral("低"));
        QCOMPARE(Child<QComboBox>(d, "cbKxxl")->currentText(), QStringLiteral("FSK"));
        QCOMPARE(Child<QComboBox>(d, "cbQT")->currentText(), QStringLiteral("67.0"));
        // The channel spin box spans all 128 channels.
        QCOMPARE(Child<QSpinBox>(d, "sexd")->maximum(), 128);
        // One step up moves from channel 1 to channel 2, which is empty. The checks after it show
        // the empty-channel state.
        QTest::keyClick(Child<QSpinBox>(d, "sexd"), Qt::Key_Up);
        QCOMPARE(Child<QSpinBox>(d, "sexd")->value(), 2);
        QVERIFY(!Child<QWidget>(d, "pMain")->isEnabled());
        QVERIFY(Child<QLineEdit>(d, "eReceive")->text().isEmpty());
        // The power box keeps the last shown "低", while the signal and tone boxes go back to "无".
        QCOMPARE(Child<QComboBox>(d, "cbfsgl")->currentText(), QStringLiteral("低"));
        QCOMPARE(Child<QComboBox>(d, "cbKxxl")->currentText(), QStringLiteral("无"));
        QCOMPARE(Child<QComboBox>(d, "cbQT")->currentText(), QStringLiteral("无"));
        // Showing two channels neither marks the data modified nor puts channel 2 in use.
        QVERIFY(!f.Db->AppState.Modified);
        QVERIFY(!f.Db->MainTable.IsChannelInUse(2));
    }

    // A value still being typed belongs to the channel it was typed for.
    void stepAfterTypingStoresIntoTheShownChannel() {
        DialogFixture f;
        PutChannel(*f.Db, 1, QStringLiteral("450.00000"));
        OpenChannelEdit open(f, 1);
        // Retype changes the text without Enter, so the value is still pending when the spin box
        // moves.
        Retype(Child<QLineEdit>(open.Dialog, "eReceive"), QStringLiteral("451"));
        // Stepping to channel 2 first stores the pending 451 into channel 1, formatted as
        // 451.00000, and leaves channel 2 unused.
        Child<QSpinBox>(open.Dialog, "sexd")->setValue(2);
        QCOMPARE(f.Db->MainTable.Text(1, Col::RxFrequency), QStringLiteral("451.00000"));
        QVERIFY(!f.Db->MainTable.IsChannelInUse(2));
    }

    void closingTakesWhatIsTyped() {
        DialogFixture f;
        // A hook keyed by the dialog's object name runs in place of the modal loop. It types a
        // value and closes the dialog without pressing Enter.
        f.OnDialog[QStringLiteral("fBInfoEdit")] = [](QDialog& dialog) {
            auto& d = static_cast<TfBInfoEdit&>(dialog);
            Retype(Child<QLineEdit>(d, "eReceive"), QStringLiteral("462.5625"));
            d.btnCloseClick();
        };
        // Run opens channel 9, which is empty. The typed frequency both activates it and is
        // stored, snapped and formatted as 462.56250.
        TfBInfoEdit::Run(*f.Db, *f.Ui, 9, nullptr);
        QCOMPARE(f.Db->MainTable.Text(9, Col::RxFrequency), QStringLiteral("462.56250"));
    }

    void pickerFillsTheToneBox() {
        DialogFixture f;
        PutChannel(*f.Db, 6, QStringLiteral("450.00000"));
        // The picker hook selects the inverted DCS list and double-clicks the cell at row 0,
        // column 1. The test expects that cell to give D023I.
        f.OnDialog[QStringLiteral("fToneOption")] = [](QDialog& dialog) {
            auto& picker = static_cast<TfToneOption&>(dialog);
            QTest::mouseClick(Child<QRadioButton>(picker, "rDCSI"), Qt::LeftButton);
            DoubleClickCell(Child<QTableWidget>(picker, "gvDcsI"),
                            Child<QTableWidget>(picker, "gvDcsI")->model()->index(0, 1));
        };
        OpenChannelEdit open(f, 6);
        // Double-clicking the line edit of the transmit tone box opens the tone picker.
        QTest::mouseDClick(Child<QComboBox>(open.Dialog, "cbDQT")->lineEdit(), Qt::LeftButton);
        QCOMPARE(f.Db->MainTable.Text(6, Col::TxTone), QStringLiteral("D023I"));
        // A picker closed without a tone changes nothing.
        f.OnDialog.erase(QStringLiteral("fToneOption"));
        QTest::mouseDClick(Child<QComboBox>(open.Dialog, "cbDQT")->lineEdit(), Qt::LeftButton);
        QCOMPARE(f.Db->MainTable.Text(6, Col::TxTone), QStringLiteral("D023I"));
        // Both double-clicks ran the picker, the second time with no hook to choose a tone.
        QCOMPARE(f.Executed[QStringLiteral("fToneOption")], 2);
    }

    // In English the none text of the dialog is the grid's none text too.
    void englishNoneTextReadsAsNoTone() {
        // The fixture runs in English, and the table is retranslated so that its none text reads
        // "None" before the dialog opens.
        DialogFixture f(Language::English);
        ChannelVocabulary english = ChannelVocabulary::BuiltIn();
        english.NoneText = QStringLiteral("None");
        f.Db->MainTable.RetranslateChannelTable(english);
        OpenChannelEdit open(f, 1);
        QCOMPARE(open.Dialog.windowTitle(), QStringLiteral("Edit Channel"));
        // Entering a receive frequency activates channel 1. The tone box then shows the dialog's
        // none text, and the table stores that same text.
        TypeAndEnter(Child<QLineEdit>(open.Dialog, "eReceive"), QStringLiteral("450"));
        QCOMPARE(Child<QComboBox>(open.Dialog, "cbQT")->currentText(), QStringLiteral("None"));
        QCOMPARE(f.Db->MainTable.Text(1, Col::RxTone), QStringLiteral("None"));
        ChannelValues values;
        QVERIFY(f.Db->MainTable.GetChannelValues(1, values));
        // The code behind "None" is still empty, so the translated text is read as no tone.
        QCOMPARE(values.RxTone, QString());
    }

    // The grid shows the main table through its model: what a dialog stores appears at once.
    void gridSeesTheDialogsAtOnce() {
        DialogFixture f;
        // The model wraps the same main table the dialogs write to. The spy counts its dataChanged
        // signals.
        ChannelModel grid(f.Db->MainTable, f.Db->AppState, f.Db->FunctionSettings, f.Db->Messages, f.Prompts);
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        const auto cell = [&](int channel, int column) {
            // Model rows count from 0 while channels count from 1, so channel 3 is row 2.
            // ModelColumn maps a table column to its model column.
            return grid.data(grid.index(channel - 1, ChannelModel::ModelColumn(column))).toString();
        };
        {
            OpenChannelEdit open(f, 3);
            TypeAndEnter(Child<QLineEdit>(open.Dialog, "eReceive"), QStringLiteral("433.5"));
            QCOMPARE(cell(3, Col::RxFrequency), QStringLiteral("433.50000"));
            QCOMPARE(cell(3, Col::TxFrequency), QStringLiteral("433.50000"));
            QVERIFY(!changed.isEmpty());
            changed.clear();
            Choose(Child<QComboBox>(open.Dialog, "cbkz"), QStringLiteral("窄带"));
            QCOMPARE(cell(3, Col::Bandwidth), QStringLiteral("窄带"));
            // The last change signal points at row 2, which is channel 3.
            QCOMPARE(changed.last().at(0).toModelIndex().row(), 2);
        }
        TfBBatchEdit batch(*f.Db, *f.Ui);
        batch.show();
        // Only the start frequencies are typed, so the fill covers all channels at the default
        // spacing. Channel 128 reads 440 + 127 × 0.025 = 443.175.
        TypeAndLeave(Child<QLineEdit>(batch, "eReceive"), QStringLiteral("440"));
        TypeAndLeave(Child<QLineEdit>(batch, "eSend"), QStringLiteral("440"));
        // Channel 3 is in use: the fill asks first.
        f.Prompts.Answers = {Prompter::Yes};
        QTest::mouseClick(Child<QPushButton>(batch, "btnOk"), Qt::LeftButton);
        QCOMPARE(cell(128, Col::RxFrequency), QStringLiteral("443.17500"));
        // The fill writes the batch dialog's own settings over channel 3, so its bandwidth is wide
        // again.
        QCOMPARE(cell(3, Col::Bandwidth), QStringLiteral("宽带"));
    }

    // ---- batch edit ----

    void batchFills_data() {
        // `expected` pairs channels with the receive text each must hold afterwards; an empty text
        // means the channel must not be in use. `moved` lists the channels the report names as set
        // to the band edge; empty means no message.
        QTest::addColumn<QString>("receive");
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<int>("from"); // 0: all channels
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<QPair<int, QString>>>("expected"); // channel, receive text
        QTest::addColumn<QString>("moved"); // the channels brought back to the band's edge
        using Rows = QList<QPair<int, QString>>;
        // Channel 128 gets 400 + 127 × 0.025 = 403.175.
        QTest::newRow("all, 25 kHz up") << "400"
                                        << "400"
                                        << "25.0" << false << 0 << 0
                                        << Rows{{1, "400.00000"}, {2, "400.02500"}, {128, "403.17500"}} << "";
        QTest::newRow("all, 12.5 kHz up")
            << "400"
            << "400"
            << "12.5" << false << 0 << 0 << Rows{{1, "400.00000"}, {2, "400.01250"}, {3, "400.02500"}} << "";
        // With a 6.25 kHz step, channel 128 gets 400.00625 + 127 × 0.00625 = 400.80000.
        QTest::newRow("all, 6.25 kHz from 400.00625")
            << "400.00625"
            << "400.00625"
            << "6.25" << false << 0 << 0
            << Rows{{1, "400.00625"}, {2, "400.01250"}, {3, "400.01875"}, {128, "400.80000"}} << "";
        // Only the written texts snap: channel 3 comes from the running 400.02625, not from 400.0225.
        QTest::newRow("10 kHz off the raster")
            << "400.00625"
            << "400.00625"
            << "10.0" << false << 0 << 0 << Rows{{1, "400.00625"}, {2, "400.01250"}, {3, "400.02500"}} << "";
        // Descending from 390.01, channel 2 would be 389.985, below the 390 floor. It is set to
        // 400.00000 and reported, and channel 3 continues 25 kHz below that, at 399.975.
        QTest::newRow("descending across 390")
            << "390.01"
            << "390.01"
            << "25.0" << true << 0 << 0 << Rows{{1, "390.01000"}, {2, "400.00000"}, {3, "399.97500"}} << "2";
        // Only channels 10 to 12 are filled, at 450.00, 450.01 and 450.02. Channels 9 and 13 stay
        // empty.
        QTest::newRow("range 10 to 12")
            << "450"
            << "455"
            << "10.0" << false << 10 << 12 << Rows{{9, ""}, {10, "450.00000"}, {12, "450.02000"}, {13, ""}}
            << "";
        // In range mode a start of 480 is accepted. The next step, 480.005, is over 480, so
        // channel 2 is set to 470.00000 and reported.
        QTest::newRow("range accepts 480")
            << "480"
            << "480"
            << "5.00" << false << 1 << 2 << Rows{{1, "480.00000"}, {2, "470.00000"}} << "2";
        // In all-channels mode a start of 481 is not refused. Channel 1 is set to 470 and
        // reported, and the run continues from there: channel 128 gets 470 + 127 × 0.025 =
        // 473.175.
        QTest::newRow("all pulls 481 to 470")
            << "481"
            << "481"
            << "25.0" << false << 0 << 0 << Rows{{1, "470.00000"}, {2, "470.02500"}, {128, "473.17500"}}
            << "1";
    }
    void batchFills() {
        QFETCH(QString, receive);
        QFETCH(QString, send);
        QFETCH(QString, spacing);
        QFETCH(bool, descending);
        QFETCH(int, from);
        QFETCH(int, to);
        using Rows = QList<QPair<int, QString>>;
        QFETCH(Rows, expected);
        QFETCH(QString, moved);
        DialogFixture f;
        // The order matters: start frequencies, then spacing and direction, then the range, then
        // OK.
        TfBBatchEdit d(*f.Db, *f.Ui);
        d.show();
        TypeAndLeave(Child<QLineEdit>(d, "eReceive"), receive);
        TypeAndLeave(Child<QLineEdit>(d, "eSend"), send);
        Choose(Child<QComboBox>(d, "cbJg"), spacing);
        if (descending)
            QTest::mouseClick(Child<QRadioButton>(d, "rdesc"), Qt::LeftButton);
        if (from > 0) {
            QTest::mouseClick(Child<QRadioButton>(d, "rOne"), Qt::LeftButton);
            Child<QSpinBox>(d, "seFrom")->setValue(from);
            Child<QSpinBox>(d, "seTo")->setValue(to);
        }
        QTest::mouseClick(Child<QPushButton>(d, "btnOk"), Qt::LeftButton);
        // When nothing is moved, no prompt or message may appear. If one does, the failure message
        // lists the recorded texts.
        if (moved.isEmpty())
            QVERIFY2(f.Prompts.Log.isEmpty(), qPrintable(f.Shown().join(QLatin1Char(' '))));
        else
            QCOMPARE(f.Shown(),
                     QStringList{QStringLiteral("以下信道超出本频段可接受的范围（390.00000～480.00000 "
                                                "MHz），已设为频段边缘频率：") +
                                 moved});
        // Each listed channel must hold the expected receive text and be in use exactly when that
        // text is not empty.
        for (const auto& [channel, rx] : expected) {
            QCOMPARE(f.Db->MainTable.Text(channel, Col::RxFrequency), rx);
            QCOMPARE(f.Db->MainTable.IsChannelInUse(channel), !rx.isEmpty());
        }
        // The dialog stays open for the next run.
        QVERIFY(d.isVisible());
        QVERIFY(f.Db->AppState.Modified);
    }

    // The transmit frequencies run beside the receive ones with the same spacing.
    void batchTransmitRunsAlong() {
        DialogFixture f;
        TfBBatchEdit d(*f.Db, *f.Ui);
        d.show();
        TypeAndLeave(Child<QLineEdit>(d, "eReceive"), QStringLiteral("430"));
        // 469.99 is inside the 400–470 transmit band, so it is kept and formatted with five
        // decimals.
        TypeAndLeave(Child<QLineEdit>(d, "eSend"), QStringLiteral("469.99"));
        QCOMPARE(Child<QLineEdit>(d, "eSend")->text(), QStringLiteral("469.99000"));
        QTest::mouseClick(Child<QPushButton>(d, "btnOk"), Qt::LeftButton);
        QCOMPARE(f.Db->MainTable.Text(1, Col::TxFrequency), QStringLiteral("469.99000"));
        // 469.99 + 0.025 = 470.015: the transmit run steps with the receive spacing even past 470.
        QCOMPARE(f.Db->MainTable.Text(2, Col::TxFrequency), QStringLiteral("470.01500"));
        // 469.99 + 0.025 * 127 = 473.165: within the margin, written as it runs.
        QCOMPARE(f.Db->MainTable.Text(128, Col::TxFrequency), QStringLiteral("473.16500"));
    }

    void batchRefusals_data() {
        QTest::addColumn<QString>("receive");
        QTest::addColumn<QString>("send");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        // A reversed range is reported with the caption "提示". The frequency refusals use "注意" and
        // name the start field they refer to.
        QTest::newRow("reversed range") << "400"
                                        << "400" << 10 << 5 << "起始频道应小于结束频道！"
                                        << "提示";
        // The refusal names the field.
        QTest::newRow("receive 481") << "481"
                                     << "450" << 1 << 5 << "频率出错！\n起始接收频率(MHz)"
                                     << "注意";
        QTest::newRow("receive 389.99") << "389.99"
                                        << "450" << 1 << 5 << "频率出错！\n起始接收频率(MHz)"
                                        << "注意";
        // A receive start is accepted here, and the transmit start of 481 is refused.
        QTest::newRow("transmit 481") << "450"
                                      << "481" << 1 << 5 << "频率出错！\n起始发射频率(MHz)"
                                      << "注意";
        // The untouched start of 0 fills nothing, in either mode.
        QTest::newRow("all from 0") << "0"
                                    << "0" << 0 << 0 << "频率出错！\n起始接收频率(MHz)"
                                    << "注意";
        // A transmit start of 0 is refused in range mode as well.
        QTest::newRow("range, transmit 0") << "450"
                                           << "0" << 1 << 5 << "频率出错！\n起始发射频率(MHz)"
                                           << "注意";
    }
    void batchRefusals() {
        QFETCH(QString, receive);
        QFETCH(QString, send);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        DialogFixture f;
        TfBBatchEdit d(*f.Db, *f.Ui);
        d.show();
        TypeAndLeave(Child<QLineEdit>(d, "eReceive"), receive);
        TypeAndLeave(Child<QLineEdit>(d, "eSend"), send);
        if (from > 0) {
            QTest::mouseClick(Child<QRadioButton>(d, "rOne"), Qt::LeftButton);
            Child<QSpinBox>(d, "seFrom")->setValue(from);
            Child<QSpinBox>(d, "seTo")->setValue(to);
        }
        QTest::mouseClick(Child<QPushButton>(d, "btnOk"), Qt::LeftButton);
        QCOMPARE(f.Shown(), QStringList{message});
        QCOMPARE(f.Captions(), QStringList{caption});
        // A refusal puts no channel in use and leaves the modified flag clear.
        for (int k = 1; k <= 128; ++k)
            QVERIFY(!f.Db->MainTable.IsChannelInUse(k));
        QVERIFY(!f.Db->AppState.Modified);
    }

    // A start frequency that is not a number is refused as it is left, and its last value returns.
    void batchStartNotANumber() {
        DialogFixture f;
        TfBBatchEdit d(*f.Db, *f.Ui);
        d.show();
        // A valid start is snapped as it is left: 450.0065 becomes 450.00625.
        TypeAndLeave(Child<QLineEdit>(d, "eReceive"), QStringLiteral("450.0065"));
        QCOMPARE(Child<QLineEdit>(d, "eReceive")->text(), QStringLiteral("450.00625"));
        // The malformed text is refused, and the field returns to its last accepted value.
        TypeAndLeave(Child<QLineEdit>(d, "eReceive"), QStringLiteral("4.5.0"));
        QCOMPARE(Child<QLineEdit>(d, "eReceive")->text(), QStringLiteral("450.00625"));
        QCOMPARE(f.Shown(), QStringList{"频率出错！"});
    }

    // Every channel of the run gets the same tones and settings, as the controls show them.
    void batchWritesTheSettings() {
        DialogFixture f;
        PutChannel(*f.Db, 3, QStringLiteral("440.00000"));
        TfBBatchEdit d(*f.Db, *f.Ui);
        d.show();
        TypeAndLeave(Child<QLineEdit>(d, "eReceive"), QStringLiteral("450"));
        TypeAndLeave(Child<QLineEdit>(d, "eSend"), QStringLiteral("455"));
        // The batch tone boxes convert typed text like the edit dialog's: 88.53 is stored as 88.5,
        // and D023n keeps its lower-case suffix.
        TypeAndLeave(Child<QComboBox>(d, "cbQT"), QStringLiteral("88.53"));
        TypeAndLeave(Child<QComboBox>(d, "cbDQT"), QStringLiteral("D023n"));
        Choose(Child<QComboBox>(d, "cbfsgl"), QStringLiteral("低"));
        Choose(Child<QComboBox>(d, "cbPtt"), QStringLiteral("开"));
        // The range is channels 2 to 3, and channel 3 is already in use.
        QTest::mouseClick(Child<QRadioButton>(d, "rOne"), Qt::LeftButton);
        Child<QSpinBox>(d, "seFrom")->setValue(2);
        Child<QSpinBox>(d, "seTo")->setValue(3);
        // Channel 3 is in use: the question comes first, and No changes nothing.
        QTest::mouseClick(Child<QPushButton>(d, "btnOk"), Qt::LeftButton);
        // No answer has been queued in f.Prompts.Answers at this point, and the unchanged channels
        // show the question was answered No.
        QCOMPARE(f.Prompts.Log.size(), 1);
        QCOMPARE(f.Prompts.Log.constFirst().Kind, int(Prompter::YesNoDefaultNo));
        // The question counts the channels that would be overwritten, here only channel 3.
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("将覆盖 1 个已有数据的信道，是否继续？")});
        QCOMPARE(f.Db->MainTable.Text(3, Col::RxFrequency), QStringLiteral("440.00000"));
        QVERIFY(!f.Db->MainTable.IsChannelInUse(2));
        // Queue Yes for the next question, so the second OK goes through.
        f.Prompts.Answers = {Prompter::Yes};
        QTest::mouseClick(Child<QPushButton>(d, "btnOk"), Qt::LeftButton);
        // Channel 2 takes the start values, and channel 3 is one 25 kHz step further on both
        // frequencies. Both rows share the tones and settings set above.
        QCOMPARE(Row(*f.Db, 2), QStringList({"450.00000", "455.00000", "88.5", "D023n", "低", "宽带", "是",
                                             "DTMF", "开", "关闭"}));
        QCOMPARE(Row(*f.Db, 3), QStringList({"450.02500", "455.02500", "88.5", "D023n", "低", "宽带", "是",
                                             "DTMF", "开", "关闭"}));
        QCOMPARE(f.Db->MainTable.Code(2, Col::ChannelNo), QStringLiteral("1"));
        for (int k : {2, 3}) {
            ChannelValues values;
            QVERIFY(f.Db->MainTable.GetChannelValues(k, values));
            // In code form, the checked scan box is 1 and the low power choice is 0.
            QCOMPARE(values.ScanAdd, 1);
            QCOMPARE(values.Power, 0);
        }
        // A second run with the scan box cleared, untouched tones meaning none.
        QTest::mouseClick(Child<QCheckBox>(d, "chsmtj"), Qt::LeftButton);
        TypeAndLeave(Child<QComboBox>(d, "cbQT"), QString());
        Child<QSpinBox>(d, "seFrom")->setValue(5);
        Child<QSpinBox>(d, "seTo")->setValue(5);
        QTest::mouseClick(Child<QPushButton>(d, "btnOk"), Qt::LeftButton);
        // The cleared check box writes "否", and the tone box left empty writes "无".
        QCOMPARE(f.Db->MainTable.Text(5, Col::ScanAdd), QStringLiteral("否"));
        QCOMPARE(f.Db->MainTable.Text(5, Col::RxTone), QStringLiteral("无"));
    }

    void batchRangePanelFollowsTheChoice() {
        DialogFixture f;
        TfBBatchEdit d(*f.Db, *f.Ui);
        d.show();
        // The dialog opens in all-channels mode, with the range panel pPd disabled.
        QVERIFY(Child<QRadioButton>(d, "rall")->isChecked());
        QVERIFY(!Child<QWidget>(d, "pPd")->isEnabled());
        QTest::mouseClick(Child<QRadioButton>(d, "rOne"), Qt::LeftButton);
        QVERIFY(Child<QWidget>(d, "pPd")->isEnabled());
        QVERIFY(Child<QRadioButton>(d, "rasc")->isChecked());
        // The range spin box covers the 128 channels. The receive start shows 0.00000 until typed,
        // the start the "all from 0" refusal row relies on.
        QCOMPARE(Child<QSpinBox>(d, "seTo")->maximum(), 128);
        QCOMPARE(Child<QSpinBox>(d, "seFrom")->value(), 1);
        QCOMPARE(Child<QLineEdit>(d, "eReceive")->text(), QStringLiteral("0.00000"));
        QTest::keyClick(Child<QSpinBox>(d, "seTo"), Qt::Key_Down);
        QCOMPARE(Child<QSpinBox>(d, "seTo")->value(), 1);
    }
};

// QTEST_MAIN provides main(), which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestChannelDialogs)
#include "test_channels.moc"
