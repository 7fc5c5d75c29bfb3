// The channel grid: typed frequencies with their checks, new and cleared channels, the tone and
// option editors, and the model's signals.

#include "UiFixture.h"
#include "common/ToneTexts.h"

#include "radiodata/ChannelTable.h"
#include "ui/ChannelGrid.h"
#include "ui/ChannelModel.h"
#include "ui/dialogs/ToneOption.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Short names for the two frequency columns used throughout the tests.
constexpr int Rx = ChannelTable::RxFrequency;
constexpr int Tx = ChannelTable::TxFrequency;

} // namespace

// Each test slot gets its own shown main window through init, so channels typed in one test never
// carry into the next.
class ChannelGridTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UiFixture> F;

    TfMainFrm& W() { return *F->Window; }
    ChannelTable& Table() { return F->Db->MainTable; }
    // Turns a 1-based channel and a ChannelTable column into a model index: row channel-1, column
    // mapped through ModelColumn.
    QModelIndex Cell(int channel, int column) {
        return W().Channels()->index(channel - 1, ChannelModel::ModelColumn(column));
    }

    // Selects the cell, opens its text editor, replaces the text by typing and presses Enter.
    void TypeFrequency(int channel, int column, const QString& keys) {
        const QModelIndex index = Cell(channel, column);
        W().Grid()->setCurrentIndex(index);
        QVERIFY(W().Grid()->OpenCellEditor(index));
        auto* edit = qobject_cast<QLineEdit*>(W().Grid()->OpenEditor());
        QVERIFY(edit);
        // Selects the old text so the typed keys replace it. With no keys, Backspace deletes the
        // selection and leaves the cell empty, which is how a cell is cleared.
        edit->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Return);
        // Return commits; the check after the event pass makes sure the editor really closed.
        QCoreApplication::processEvents();
        QVERIFY(!W().Grid()->OpenEditor());
    }

    // A channel in use, typed as the user would, without questions left over.
    void MakeChannel(int channel, const QString& rx) {
        TypeFrequency(channel, Rx, rx);
        // Clears the prompt log and the unsaved mark, so a test's later checks see only the
        // effects of its own steps.
        F->Prompts.Log.clear();
        F->Db->AppState.Modified = false;
    }

    // The editor that selecting the cell opened (list and tone cells open on selection).
    QComboBox* SelectListCell(int channel, int column) {
        W().Grid()->setCurrentIndex(Cell(channel, column));
        // Returns null when selecting the cell opens no combo box, for example on an empty row.
        return qobject_cast<QComboBox*>(W().Grid()->OpenEditor());
    }

private slots:
    void init() {
        F = std::make_unique<UiFixture>();
        F->Show();
    }
    void cleanup() { F.reset(); }

    // Worked examples follow. 400.0065 falls between grid points 400.00625 and 400.0125 and is
    // snapped down to 400.00625. The input range is the band 400–470 MHz widened by 10 MHz to
    // 390–480 MHz, and stored text always has five decimals.
    void typedReceiveFrequency_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");

        QTest::newRow("snapped down to the 6.25 kHz grid") << "400.0065"
                                                           << "400.00625"
                                                           << "";
        QTest::newRow("whole kilohertz snapped to 5 kHz") << "400.007"
                                                          << "400.00500"
                                                          << "";
        QTest::newRow("on the grid stays") << "460.0125"
                                           << "460.01250"
                                           << "";
        QTest::newRow("10 MHz above the band passes") << "480"
                                                      << "480.00000"
                                                      << "";
        QTest::newRow("10 MHz below the band passes") << "390"
                                                      << "390.00000"
                                                      << "";
        // Outside 390–480 the value is clamped to the nearer band edge, not the range edge: 480.5
        // is stored as 470.00000 and 389.9 as 400.00000, each with one message.
        QTest::newRow("more than 10 MHz above: upper band edge")
            << "480.5"
            << "470.00000"
            << "频率超出范围！\n480.5 MHz 超出此处可输入的范围（390.00000～480.00000 MHz），已存为 470.00000 "
               "MHz。";
        QTest::newRow("more than 10 MHz below: lower band edge")
            << "389.9"
            << "400.00000"
            << "频率超出范围！\n389.9 MHz 超出此处可输入的范围（390.00000～480.00000 MHz），已存为 400.00000 "
               "MHz。";
        // The key filter drops the letters as they are typed, so the editor receives 438.5.
        QTest::newRow("letters are dropped while typing") << "4a3x8.5"
                                                          << "438.50000"
                                                          << "";
        // Refused text stores nothing, so the empty channel stays empty.
        QTest::newRow("two points: refused") << "438.5.1"
                                             << ""
                                             << "频率出错！";
        QTest::newRow("a point alone: refused") << "."
                                                << ""
                                                << "频率出错！";
    }

    void typedReceiveFrequency() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);

        // Channel 5 is empty at the start of every row, so whether it is in use afterwards depends
        // only on whether something was stored.
        TypeFrequency(5, Rx, typed);

        QCOMPARE(Table().Text(5, Rx), stored);
        QCOMPARE(F->Shown(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(F->Prompts.Log.constFirst().Caption, QStringLiteral("注意"));
        QCOMPARE(Table().IsChannelInUse(5), !stored.isEmpty());
        // A refused text changes nothing, so there is nothing to save.
        QCOMPARE(F->Db->AppState.Modified, !stored.isEmpty());
    }

    void newChannelGetsDefaults() {
        TypeFrequency(1, Rx, QStringLiteral("400.0065"));

        // The receive text is copied to the transmit cell; the remaining cells get fixed default
        // texts up to BusyLock.
        const QStringList expected = {"400.00625", "400.00625", "无",   "无", "高",
                                      "宽带",      "是",        "DTMF", "开", "关闭"};
        QStringList row;
        // The loop relies on the columns from RxFrequency through BusyLock being numbered without
        // gaps.
        for (int column = Rx; column <= ChannelTable::BusyLock; ++column)
            row.append(Table().Text(1, column));
        QCOMPARE(row, expected);
        QCOMPARE(Table().Code(1, ChannelTable::ChannelNo), QStringLiteral("1"));
        // Once the channel is in use, its transmit cell becomes editable.
        QVERIFY(W().Channels()->flags(Cell(1, Tx)) & Qt::ItemIsEditable);
    }

    void refusedTextKeepsThePreviousText() {
        MakeChannel(2, QStringLiteral("438.5"));
        // Two points are refused, and the cell keeps the text it had before.
        TypeFrequency(2, Rx, QStringLiteral("4..5"));
        QCOMPARE(F->Shown(), QStringList{"频率出错！"});
        QCOMPARE(Table().Text(2, Rx), QStringLiteral("438.50000"));
    }

    void retypingAChannelInUseChangesOnlyThatCell() {
        MakeChannel(3, QStringLiteral("438.5"));
        TypeFrequency(3, Tx, QStringLiteral("431.6125"));
        // Code 0 is displayed as the low-power text checked below.
        W().Channels()->setData(Cell(3, ChannelTable::Power), QStringLiteral("0"), ChannelModel::CodeRole);

        // Retyping the receive frequency of a channel in use must not reset its other cells to
        // defaults.
        TypeFrequency(3, Rx, QStringLiteral("439"));

        QCOMPARE(Table().Text(3, Rx), QStringLiteral("439.00000"));
        QCOMPARE(Table().Text(3, Tx), QStringLiteral("431.61250"));
        QCOMPARE(Table().Text(3, ChannelTable::Power), QStringLiteral("低"));
    }

    void transmitFrequencyIsCheckedAgainstTheBandOnly() {
        MakeChannel(3, QStringLiteral("438.5"));
        // 401 is inside the band and is kept even though it differs from the receive frequency.
        // 500 is beyond 480, so it is clamped to the upper edge 470.
        TypeFrequency(3, Tx, QStringLiteral("401"));
        QCOMPARE(Table().Text(3, Tx), QStringLiteral("401.00000"));
        TypeFrequency(3, Tx, QStringLiteral("500"));
        QCOMPARE(F->Shown(), QStringList{"频率超出范围！\n500 MHz 超出此处可输入的范围（390.00000～480.00000 "
                                         "MHz），已存为 470.00000 MHz。"});
        QCOMPARE(Table().Text(3, Tx), QStringLiteral("470.00000"));
    }

    void deletingTheReceiveFrequencyClearsTheRow_data() {
        QTest::addColumn<int>("currentChannel");
        QTest::addColumn<int>("currentAfter");
        // Clearing the current channel resets the current channel to 0; any other current channel
        // is left as it was.
        QTest::newRow("the current channel becomes 0") << 4 << 0;
        QTest::newRow("another current channel stays") << 9 << 9;
    }

    void deletingTheReceiveFrequencyClearsTheRow() {
        QFETCH(int, currentChannel);
        QFETCH(int, currentAfter);
        MakeChannel(4, QStringLiteral("446.00625"));
        F->Db->FunctionSettings.CurrentChannel = currentChannel;

        // An empty string makes TypeFrequency clear the text with Backspace.
        TypeFrequency(4, Rx, QString());

        for (int column = Rx; column <= ChannelTable::BusyLock; ++column)
            QVERIFY2(Table().Text(4, column).isEmpty(), qPrintable(QString::number(column)));
        QVERIFY(!Table().IsChannelInUse(4));
        // The transmit cell of the cleared row is no longer editable.
        QVERIFY(!(W().Channels()->flags(Cell(4, Tx)) & Qt::ItemIsEditable));
        QCOMPARE(F->Db->FunctionSettings.CurrentChannel, currentAfter);
        QVERIFY(F->Db->AppState.Modified);
    }

    void deletingTheTransmitFrequencyKeepsTheChannel() {
        MakeChannel(6, QStringLiteral("409.75"));
        // Only clearing the receive frequency frees a channel; a cleared transmit frequency leaves
        // it in use.
        TypeFrequency(6, Tx, QString());
        QVERIFY(Table().IsChannelInUse(6));
        QCOMPARE(Table().Text(6, Tx), QString());
        // Nothing to signal on without a transmit frequency: its tone cell opens no editor.
        QVERIFY(!SelectListCell(6, ChannelTable::TxTone));
        QVERIFY(SelectListCell(6, ChannelTable::RxTone));
    }

    void cellsOfAnEmptyRowOpenNothing() {
        // Channel 7 is never typed in this test, so every column from Tx through BusyLock must
        // open no editor, neither by selection nor by an explicit open.
        for (int column = Tx; column <= ChannelTable::BusyLock; ++column) {
            W().Grid()->setCurrentIndex(Cell(7, column));
            QVERIFY2(!W().Grid()->OpenEditor(), qPrintable(QString::number(column)));
            QVERIFY(!W().Grid()->OpenCellEditor(Cell(7, column)));
        }
        QVERIFY(!W().Grid()->OpenCellEditor(Cell(7, ChannelTable::ChannelNo)));
    }

    void clicksOpenTheEditorOfTheCell() {
        MakeChannel(1, QStringLiteral("438.5"));
        // Clicks the viewport at the centre of the cell and returns whatever editor the click
        // opened.
        auto click = [this](int channel, int column) {
            const QRect cell = W().Grid()->visualRect(Cell(channel, column));
            QTest::mouseClick(W().Grid()->viewport(), Qt::LeftButton, {}, cell.center());
            return W().Grid()->OpenEditor();
        };
        QVERIFY(qobject_cast<QLineEdit*>(click(1, Rx)));
        QVERIFY(qobject_cast<QLineEdit*>(click(1, Tx)));
        QVERIFY(qobject_cast<QComboBox*>(click(1, ChannelTable::Power)));
        QVERIFY(qobject_cast<QComboBox*>(click(1, ChannelTable::BusyLock)));
        // An empty row: only its receive frequency can be typed.
        QVERIFY(!click(2, Tx));
        QVERIFY(!click(2, ChannelTable::Power));
        QVERIFY(qobject_cast<QLineEdit*>(click(2, Rx)));
    }

    // What is typed over a tone cell goes through the tone rule: normalised, limited with a message
    // naming what was stored, or refused with the range message while the cell keeps its tone.
    void typedTone_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        // %1 is filled with the text that was typed.
        const QString refused = QStringLiteral("频率出错！\n“%1”不是亚音：亚音为 30.0～290.0 Hz 的 CTCSS "
                                               "频率，或 D023N、D023I 这样的 DCS 代码。");
        // Worked examples: 67 becomes 67.0; 12 is limited to 30.0 and 300 to 290.0, each with a
        // message; x6a7 loses its letters and becomes 67.0. A DCS code needs five characters with
        // octal digits, so D089N and D23N are refused.
        QTest::newRow("number gets one decimal") << "67"
                                                 << "67.0"
                                                 << "";
        QTest::newRow("below 30 becomes 30.0") << "12"
                                               << "30.0"
                                               << "亚音 12 超出 30.0～290.0 Hz，已存为 30.0。";
        QTest::newRow("above 290 becomes 290.0") << "300"
                                                 << "290.0"
                                                 << "亚音 300 超出 30.0～290.0 Hz，已存为 290.0。";
        QTest::newRow("lower-case suffix stays") << "D023n"
                                                 << "D023n"
                                                 << "";
        QTest::newRow("8 is no octal digit") << "D089N"
                                             << "无" << refused.arg("D089N");
        QTest::newRow("four characters") << "D23N"
                                         << "无" << refused.arg("D23N");
        QTest::newRow("two points") << "1.2.3"
                                    << "无" << refused.arg("1.2.3");
        QTest::newRow("other letters are dropped") << "x6a7"
                                                   << "67.0"
                                                   << "";
        QTest::newRow("empty text is no tone") << ""
                                               << "无"
                                               << "";
    }

    void typedTone() {
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        MakeChannel(2, QStringLiteral("438.5"));
        QComboBox* tone = SelectListCell(2, ChannelTable::RxTone);
        QVERIFY(tone);
        // A new channel starts with the none text in its tone cell.
        QCOMPARE(tone->currentText(), QStringLiteral("无"));
        tone->lineEdit()->clear();
        QTest::keyClicks(tone->lineEdit(), keys);

        // Pushes the edited text into the model through the tone rule.
        W().Grid()->CommitAndCloseEditor();

        QCOMPARE(Table().Text(2, ChannelTable::RxTone), stored);
        // A refused or empty text leaves the none text, so nothing is marked as changed.
        QCOMPARE(F->Db->AppState.Modified, stored != QStringLiteral("无"));
        QCOMPARE(F->Shown(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The shared tone texts put over a tone cell as one value (a paste skips the key filter): the
    // cell opens with its text selected, so the value replaces 88.5; then the tone rule.
    void toneTextsOverATone_data() { AddToneTextRows(); }
    // The rows from AddToneTextRows give the text, its verdict and the text to expect stored.
    void toneTextsOverATone() {
        QFETCH(QString, text);
        QFETCH(int, verdict);
        QFETCH(QString, stored);
        MakeChannel(2, QStringLiteral("438.5"));
        // A tone is set first so that a refused value has a previous tone to keep.
        QVERIFY(W().Channels()->setData(Cell(2, ChannelTable::RxTone), QStringLiteral("88.5")));
        F->Prompts.Log.clear();
        QComboBox* tone = SelectListCell(2, ChannelTable::RxTone);
        QVERIFY(tone);
        // Checks that the editor opened with the old tone selected, so the insert replaces it
        // instead of appending to it.
        QCOMPARE(tone->lineEdit()->selectedText(), QStringLiteral("88.5"));
        tone->lineEdit()->insert(text);
        W().Grid()->CommitAndCloseEditor();
        const QString refused = QStringLiteral("频率出错！\n“%1”不是亚音：亚音为 30.0～290.0 Hz 的 CTCSS "
                                               "频率，或 D023N、D023I 这样的 DCS 代码。");
        // Any verdict other than Accepted or Limited is a refusal: the cell keeps 88.5 and the
        // range message names the text.
        switch (verdict) {
        case ToneText::Accepted:
            QCOMPARE(Table().Text(2, ChannelTable::RxTone), stored);
            QCOMPARE(F->Shown(), QStringList());
            break;
        case ToneText::Limited:
            QCOMPARE(Table().Text(2, ChannelTable::RxTone), stored);
            QCOMPARE(
                F->Shown(),
                QStringList{QStringLiteral("亚音 %1 超出 30.0～290.0 Hz，已存为 %2。").arg(text, stored)});
            break;
        default:
            QCOMPARE(Table().Text(2, ChannelTable::RxTone), QStringLiteral("88.5"));
            QCOMPARE(F->Shown(), QStringList{refused.arg(text)});
        }
    }

    void chosenToneIsStoredAtOnce() {
        MakeChannel(2, QStringLiteral("438.5"));
        QComboBox* tone = SelectListCell(2, ChannelTable::TxTone);
        QVERIFY(tone);
        const int item = tone->findText(QStringLiteral("D754I"));
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the
        // signal is emitted by hand to act like a user's choice.
        tone->setCurrentIndex(item);
        emit tone->activated(item);
        QCOMPARE(Table().Text(2, ChannelTable::TxTone), QStringLiteral("D754I"));
        // Choosing the none entry again stores the none text.
        tone->setCurrentIndex(0);
        emit tone->activated(0);
        QCOMPARE(Table().Text(2, ChannelTable::TxTone), QStringLiteral("无"));
    }

    void doubleClickPicksATone_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a picked tone is stored") << "D023I"
                                                 << "D023I";
        QTest::newRow("nothing picked changes nothing") << ""
                                                        << "无";
    }

    void doubleClickPicksATone() {
        QFETCH(QString, picked);
        QFETCH(QString, stored);
        MakeChannel(2, QStringLiteral("438.5"));
        int shown = 0;
        // The hook is keyed by the dialog's objectName. It counts the dialog, sets the tone it
        // picked and accepts; an empty pick leaves the cell at the none text.
        F->OnDialog[QStringLiteral("fToneOption")] = [&](QDialog& d) {
            ++shown;
            static_cast<TfToneOption&>(d).PickedTone = picked;
            d.accept();
        };
        QComboBox* tone = SelectListCell(2, ChannelTable::RxTone);
        QVERIFY(tone);
        QTest::mouseDClick(tone->lineEdit(), Qt::LeftButton);
        // The picker runs once the double click has been handled, after the editor closed.
        QTRY_COMPARE(shown, 1);
        W().Grid()->CommitAndCloseEditor();
        QCOMPARE(Table().Text(2, ChannelTable::RxTone), stored);
        QCOMPARE(F->Db->AppState.Modified, !picked.isEmpty());
    }

    void optionListStoresOnlyAChange() {
        MakeChannel(3, QStringLiteral("438.5"));

        QComboBox* busy = SelectListCell(3, ChannelTable::BusyLock);
        QVERIFY(busy);
        // The busy-lock list opens on entry 0, the default; committing it unchanged stores
        // nothing.
        QCOMPARE(busy->currentIndex(), 0);
        W().Grid()->CommitAndCloseEditor();
        QVERIFY(!F->Db->AppState.Modified);

        // Selecting another cell and coming back opens the list again.
        SelectListCell(3, ChannelTable::Power);
        busy = SelectListCell(3, ChannelTable::BusyLock);
        QVERIFY(busy);
        QVERIFY(!F->Db->AppState.Modified);
        // Choosing entry 2 stores text and code at once, without a commit.
        busy->setCurrentIndex(2);
        QCOMPARE(Table().Text(3, ChannelTable::BusyLock), QStringLiteral("QT/DQT"));
        QCOMPARE(Table().Code(3, ChannelTable::BusyLock), QStringLiteral("2"));
        QVERIFY(F->Db->AppState.Modified);
    }

    void editorsChangeNothingWhileTheLanguageChanges() {
        MakeChannel(3, QStringLiteral("438.5"));
        // While TextsUpdating is set, both the CodeRole write and the text write return false, and
        // the cells keep their defaults.
        F->Db->AppState.TextsUpdating = true;
        QVERIFY(!W().Channels()->setData(Cell(3, ChannelTable::Power), QStringLiteral("0"),
                                         ChannelModel::CodeRole));
        QVERIFY(!W().Channels()->setData(Cell(3, ChannelTable::RxTone), QStringLiteral("67")));
        QCOMPARE(Table().Text(3, ChannelTable::Power), QStringLiteral("高"));
        QCOMPARE(Table().Text(3, ChannelTable::RxTone), QStringLiteral("无"));
        QVERIFY(!F->Db->AppState.Modified);
    }

    void commandCommitsTheTypedFrequencyFirst() {
        // Channel 8 is empty; 480.5 is typed but not committed with Return.
        const QModelIndex index = Cell(8, Rx);
        W().Grid()->setCurrentIndex(index);
        QVERIFY(W().Grid()->OpenCellEditor(index));
        auto* edit = qobject_cast<QLineEdit*>(W().Grid()->OpenEditor());
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("480.5"));

        // A tag without a command still runs the steps before it.
        W().RunCommand(0);

        QVERIFY(!W().Grid()->OpenEditor());
        QCOMPARE(F->Shown(),
                 QStringList{"频率超出范围！\n480.5 MHz 超出此处可输入的范围（390.00000～480.00000 "
                             "MHz），已存为 470.00000 MHz。"});
        QCOMPARE(Table().Text(8, Rx), QStringLiteral("470.00000"));
    }

    void modelSignalsStayConsistent() {
        // The tester checks every signal the model sends during the steps below and reports
        // failures through QtTest.
        QAbstractItemModelTester tester(W().Channels(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        MakeChannel(1, QStringLiteral("438.5"));
        MakeChannel(2, QStringLiteral("439"));
        // Clears channel 1 again, so the steps below also cover a row going out of use.
        TypeFrequency(1, Rx, QString());
        // The answer is queued before the command that asks it. Afterwards the grid still has 128
        // rows, and channel 2, made above, is no longer in use.
        F->Prompts.Answers = {Prompter::No}; // the unsaved data is let go
        W().RunCommand(1);
        QCOMPARE(W().Channels()->rowCount(), 128);
        QVERIFY(!Table().IsChannelInUse(2));
    }
};

// Creates the application and runs each private slot, with init before and cleanup after each
// test.
QTEST_MAIN(ChannelGridTest)
#include "test_channelgrid.moc"
