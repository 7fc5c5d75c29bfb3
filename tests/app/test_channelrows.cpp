// Channels through the clipboard's text: what a copy writes, and what a paste takes or refuses.

#include "app/AppState.h"
#include "app/ChannelRows.h"
#include "core/IniFile.h"
#include "lang/Language.h"
#include "radiodata/FunctionSettings.h"

#include <QTest>

namespace {

using C = ChannelTable;

const QStringList kTitles = {
    QStringLiteral("No."),       QStringLiteral("Rx Freq"), QStringLiteral("Tx Freq"),
    QStringLiteral("Rx Tone"),   QStringLiteral("Tx Tone"), QStringLiteral("Power"),
    QStringLiteral("Bandwidth"), QStringLiteral("Scan"),    QStringLiteral("Signalling"),
    QStringLiteral("PTT ID"),    QStringLiteral("BCL")};

QString Shown(const ChannelTable& t, int k) {
    QStringList texts;
    for (int column = C::RxFrequency; column <= C::BusyLock; ++column)
        texts << t.Text(k, column);
    return texts.join(QLatin1Char('|'));
}

} // namespace

class TestChannelRows : public QObject {
    Q_OBJECT

    ChannelTable Table;
    TALL State;
    TLanguage Messages;
    TFun Functions;

    void Reset() {
        Table = ChannelTable();
        Table.ResetChannelTable(16);
        // 446.00625 with two tones, low power; channel 2 without transmit frequency.
        ChannelValues a;
        a.RxFrequency = 446.00625;
        a.TxFrequency = 446.00625;
        a.RxTone = QStringLiteral("88.5");
        a.TxTone = QStringLiteral("D023N");
        a.Power = 0;
        Table.PutLoadedChannel(1, a);
        ChannelValues b;
        b.RxFrequency = 430.0;
        b.TxFrequency = -1.0;
        b.BusyLock = 2;
        Table.PutLoadedChannel(2, b);
    }

private slots:
    void initTestCase() {
        QString title;
        LoadMessageCatalogue(Messages, title, IniFile());
        State.BandLow = 400.0;
        State.BandHigh = 470.0;
    }
    void init() { Reset(); }

    // A copy is the title line and one line per channel, every cell as the grid shows it.
    void copiedText() {
        QCOMPARE(
            ChannelRowsToText(Table, {1, 2, 3}, kTitles),
            QStringLiteral("No.\tRx Freq\tTx Freq\tRx Tone\tTx Tone\tPower\tBandwidth\tScan\tSignalling\tPTT "
                           "ID\tBCL\n"
                           "1\t446.00625\t446.00625\t88.5\tD023N\t低\t宽带\t是\tDTMF\t开\t关闭\n"
                           "2\t430.00000\t\t无\t无\t高\t宽带\t是\tDTMF\t开\tQT/DQT\n"
                           "3\t\t\t\t\t\t\t\t\t\t\n"));
    }

    // Copied rows pasted elsewhere are the same channels, and the empty row clears its channel.
    void copyAndPasteBack() {
        Table.PutLoadedChannel(12, ChannelValues{445.0, 445.0, {}, {}, 1, 1, 1, 1, 1, 0});
        const QString text = ChannelRowsToText(Table, {1, 2, 3}, kTitles);
        const PastePlan plan = PlanPaste(Table, State, Messages, 10, text, kTitles);
        QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, kTitles, Messages)));
        ApplyPaste(Table, Functions, plan);
        QCOMPARE(Shown(Table, 10), Shown(Table, 1));
        QCOMPARE(Shown(Table, 11), Shown(Table, 2));
        QVERIFY(!Table.IsChannelInUse(12));
        ChannelValues a, b;
        QVERIFY(Table.GetChannelValues(1, a) && Table.GetChannelValues(10, b));
        QVERIFY(a == b);
    }

    // Text from a spreadsheet: titles in another order and letter case, unknown columns, CRLF,
    // quoted cells, tones written loosely; no title line means the grid's order.
    void pastedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("channel5");
        QTest::newRow("reordered titles, CRLF, an unknown column")
            << "TX TONE\tnotes\trx freq\tpower\r\nd023i\tbase\t445.0\t低\r\n"
            << "445.00000|445.00000|无|D023I|低|宽带|是|DTMF|开|关闭";
        QTest::newRow("quoted cells and a CTCSS tone to normalise")
            << "Rx Freq\tRx Tone\n\"438.50625\"\t\"88.50\"\n"
            << "438.50625|438.50625|88.5|无|高|宽带|是|DTMF|开|关闭";
        QTest::newRow("no title line, every column") << "7\t430.1\t\t无\t67\t高\t窄带\t否\tFSK\t关\t载波\n"
                                                     << "430.10000||无|67.0|高|窄带|否|FSK|关|载波";
        QTest::newRow("no title line, from the receive frequency")
            << "431\t432\n"
            << "431.00000|432.00000|无|无|高|宽带|是|DTMF|开|关闭";
        QTest::newRow("snapped to the channel raster") << "Rx Freq\n446.001\n"
                                                       << "446.00000|446.00000|无|无|高|宽带|是|DTMF|开|关闭";
    }
    void pastedText() {
        QFETCH(QString, text);
        QFETCH(QString, channel5);
        const PastePlan plan = PlanPaste(Table, State, Messages, 5, text, kTitles);
        QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, kTitles, Messages)));
        ApplyPaste(Table, Functions, plan);
        QCOMPARE(Shown(Table, 5), channel5);
    }

    // Text without titles goes in from the current cell's column; a row that has every column
    // still starts with the channel number.
    void pastedFromTheCurrentColumn() {
        PastePlan plan =
            PlanPaste(Table, State, Messages, 1, QStringLiteral("高\t窄带\n"), kTitles, ChannelTable::Power);
        QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, kTitles, Messages)));
        ApplyPaste(Table, Functions, plan);
        QCOMPARE(Shown(Table, 1), QStringLiteral("446.00625|446.00625|88.5|D023N|高|窄带|是|DTMF|开|关闭"));
        plan = PlanPaste(Table, State, Messages, 1,
                         QStringLiteral("7\t430.1\t\t无\t67\t高\t窄带\t否\tFSK\t关\t载波\n"), kTitles,
                         ChannelTable::Power);
        QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, kTitles, Messages)));
        ApplyPaste(Table, Functions, plan);
        QCOMPARE(Shown(Table, 1), QStringLiteral("430.10000||无|67.0|高|窄带|否|FSK|关|载波"));
    }

    // Cells the paste lacks keep what the channel had.
    void missingColumnsKeepTheChannel() {
        const PastePlan plan = PlanPaste(Table, State, Messages, 1, QStringLiteral("Power\tScan\nHigh\t否\n"),
                                         {QString(), QString(), QString(), QString(), QString(),
                                          QStringLiteral("Power"), QString(), QStringLiteral("Scan")});
        QVERIFY(!plan.Refused.isEmpty()); // "High" is no entry of the Chinese list
        const PastePlan ok = PlanPaste(Table, State, Messages, 1, QStringLiteral("Power\tScan\n高\t否\n"),
                                       {QString(), QString(), QString(), QString(), QString(),
                                        QStringLiteral("Power"), QString(), QStringLiteral("Scan")});
        QVERIFY(ok.Refused.isEmpty());
        ApplyPaste(Table, Functions, ok);
        QCOMPARE(Shown(Table, 1), QStringLiteral("446.00625|446.00625|88.5|D023N|高|宽带|否|DTMF|开|关闭"));
    }

    // Any refused cell refuses the whole paste, and the message names every one of them.
    void refusals_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a frequency, outside the band, not a tone, not an entry")
            << 3 << "Rx Freq\tTx Freq\tRx Tone\tPower\n4x6\t446\t88.5\t高\n446\t520\tD999N\t中\n"
            << "信道 3，Rx Freq：“4x6”不是频率\n"
               "信道 4，Tx Freq：“520”超出本频段可接受的范围 390.00000 - 480.00000 MHz\n"
               "信道 4，Rx Tone：“D999N”不是本机可用的亚音\n"
               "信道 4，Power：“中”不是可选项（低、高）";
        QTest::newRow("a tone beyond the radio's range is named, not clamped")
            << 3 << "Rx Freq\tTx Tone\n446\t300\n"
            << "信道 3，Tx Tone：“300”不是本机可用的亚音";
        QTest::newRow("more rows than channels below") << 15 << "Rx Freq\n446\n447\n448\n"
                                                       << "剪贴板有 3 行，从信道 15 起只剩 2 行。";
        QTest::newRow("nothing but titles") << 1 << "Rx Freq\tTx Freq\n"
                                            << "剪贴板中没有信道数据。";
        QTest::newRow("empty clipboard") << 1 << ""
                                         << "剪贴板中没有信道数据。";
    }
    void refusals() {
        QFETCH(int, first);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const ChannelTable::Contents before = Table.Save();
        const PastePlan plan = PlanPaste(Table, State, Messages, first, text, kTitles);
        QCOMPARE(PasteRefusalText(plan, kTitles, Messages), message);
        ApplyPaste(Table, Functions, plan);
        QVERIFY(Table.Save() == before);
    }

    // The English band refusal names the range the grid accepts, which is wider than the band.
    void englishBandRefusal() {
        TLanguage english;
        QString title;
        LoadMessageCatalogue(english, title, QStringLiteral(V35_SOURCE_DIR "/lang/"),
                             QStringLiteral("English"));
        const PastePlan plan =
            PlanPaste(Table, State, english, 1, QStringLiteral("Tx Freq\n480.1\n"), kTitles);
        QCOMPARE(PasteRefusalText(plan, kTitles, english),
                 QStringLiteral("channel 1, Tx Freq: \"480.1\" is outside the range this band accepts "
                                "(390.00000 - 480.00000 MHz)"));
    }
};

QTEST_GUILESS_MAIN(TestChannelRows)
#include "test_channelrows.moc"
