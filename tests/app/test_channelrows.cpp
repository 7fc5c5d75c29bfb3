// Channels through the clipboard's text: what a copy writes, and what a paste takes or refuses.

#include "app/AppState.h"
#include "app/ChannelRows.h"
#include "app/FormTexts.h"
#include "common/ToneTexts.h"
#include "core/IniFile.h"
#include "lang/Language.h"
#include "radiodata/FunctionSettings.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>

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

    // The shared tone texts pasted onto a channel in use: what the grid would store, or the cell
    // refused by name (a value the grid would limit too); a refused paste changes nothing.
    void pastedTones_data() { AddToneTextRows(); }
    void pastedTones() {
        QFETCH(QString, text);
        QFETCH(int, verdict);
        QFETCH(QString, stored);
        const ChannelTable::Contents before = Table.Save();
        const PastePlan plan = PlanPaste(Table, State, Messages, 1,
                                         QStringLiteral("Rx Tone\n") + text + QLatin1Char('\n'), kTitles);
        ApplyPaste(Table, Functions, plan);
        if (verdict == ToneText::Accepted) {
            QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, kTitles, Messages)));
            // A spreadsheet's letter case does not matter: the paste writes DCS codes in capitals.
            QCOMPARE(Table.Text(1, C::RxTone), stored.toUpper());
        } else {
            QCOMPARE(plan.Refused.size(), 1);
            QCOMPARE(plan.Refused.constFirst().Column, int(C::RxTone));
            QVERIFY(Table.Save() == before);
        }
    }

    // Some columns only, onto channels in use (one with an offset, one receive-only): every other
    // column stays as it was, with or without a title line.
    void someColumnsKeepTheRest_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<QList<int>>("pasted");
        const QList<int> rx{C::RxFrequency}, tones{C::RxTone, C::TxTone};
        QTest::newRow("receive frequency alone, titled") << "Rx Freq\n441\n442\n443\n"
                                                         << int(C::RxFrequency) << rx;
        QTest::newRow("receive frequency alone, from its column") << "441\n442\n443\n"
                                                                  << int(C::RxFrequency) << rx;
        QTest::newRow("tones alone, titled") << "Tx Tone\tRx Tone\nD754I\t67\nD754I\t67\nD754I\t67\n"
                                             << int(C::RxFrequency) << tones;
        QTest::newRow("tones alone, from their column") << "67\tD754I\n67\tD754I\n67\tD754I\n"
                                                        << int(C::RxTone) << tones;
    }
    void someColumnsKeepTheRest() {
        QFETCH(QString, text);
        QFETCH(int, firstColumn);
        QFETCH(QList<int>, pasted);
        // Channel 3: an offset and every option off its default.
        Table.PutLoadedChannel(3, ChannelValues{440.0, 445.0, QStringLiteral("D754I"),
                                                QStringLiteral("100.0"), 0, 0, 0, 2, 0, 1});
        const ChannelTable::Contents before = Table.Save();
        const PastePlan plan = PlanPaste(Table, State, Messages, 1, text, kTitles, firstColumn);
        QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, kTitles, Messages)));
        ApplyPaste(Table, Functions, plan);
        const ChannelTable::Contents after = Table.Save();
        for (int k = 1; k <= 3; ++k) {
            QVERIFY(Table.IsChannelInUse(k));
            for (int column = C::RxFrequency; column <= C::BusyLock; ++column) {
                const auto& was = before.Rows[size_t(k - 1)][size_t(column - 1)];
                const auto& is = after.Rows[size_t(k - 1)][size_t(column - 1)];
                if (pasted.contains(column))
                    continue;
                QVERIFY2(was.Text == is.Text && was.Code == is.Code,
                         qPrintable(QStringLiteral("channel %1 column %2: %3 became %4")
                                        .arg(k)
                                        .arg(column)
                                        .arg(was.Text, is.Text)));
            }
        }
        if (pasted == QList<int>{C::RxFrequency})
            QCOMPARE(Table.Text(3, C::RxFrequency), QStringLiteral("443.00000"));
        else
            QCOMPARE(Shown(Table, 2), QStringLiteral("430.00000||67.0|D754I|高|宽带|是|DTMF|开|QT/DQT"));
    }

    // Rows copied in Chinese paste into an English table, and English rows into a Chinese one:
    // titles, none texts and option words of every language file shipped are understood.
    void pasteAcrossLanguages() {
        const QList<RowWords> shipped = ShippedRowWords(QCoreApplication::applicationDirPath());
        const auto english = std::find_if(shipped.cbegin(), shipped.cend(), [](const RowWords& w) {
            return w.Words.PowerItems == QStringList{QStringLiteral("Low"), QStringLiteral("High")};
        });
        QVERIFY(english != shipped.cend());
        const QStringList chineseTitles = BuiltInGridTitles();

        ChannelTable englishTable(english->Words);
        englishTable.ResetChannelTable(16);
        const QString copied = ChannelRowsToText(Table, {1, 2}, chineseTitles);
        QVERIFY(copied.contains(QStringLiteral("接收频率")) && copied.contains(QStringLiteral("低")));
        PastePlan plan =
            PlanPaste(englishTable, State, Messages, 4, copied, english->Titles, C::RxFrequency, shipped);
        QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, english->Titles, Messages)));
        ApplyPaste(englishTable, Functions, plan);
        QCOMPARE(Shown(englishTable, 4),
                 QStringLiteral("446.00625|446.00625|88.5|D023N|Low|Wide|On|DTMF|On|Off"));
        QCOMPARE(Shown(englishTable, 5), QStringLiteral("430.00000||None|None|High|Wide|On|DTMF|On|Tone"));

        // And back: the English copy into the Chinese table.
        const QString back = ChannelRowsToText(englishTable, {4, 5}, english->Titles);
        plan = PlanPaste(Table, State, Messages, 8, back, chineseTitles, C::RxFrequency, shipped);
        QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, chineseTitles, Messages)));
        ApplyPaste(Table, Functions, plan);
        QCOMPARE(Shown(Table, 8), Shown(Table, 1));
        QCOMPARE(Shown(Table, 9), Shown(Table, 2));
        // Without the other languages, the English words are refused as before.
        QVERIFY(!PlanPaste(Table, State, Messages, 8, back, chineseTitles).Refused.isEmpty());
    }

    // An empty option cell keeps the channel's item; a new channel takes its default.
    void emptyOptionCellsKeepTheChannel() {
        const QString text = QStringLiteral("Rx Freq\tPower\tBandwidth\tScan\tSignalling\tPTT ID\tBCL\n"
                                            "446.00625\t\t\t\t\t\t\n"
                                            "430\t\t\t\t\t\t\n"
                                            "440\t\t\t\t\t\t\n");
        const PastePlan plan = PlanPaste(Table, State, Messages, 1, text, kTitles);
        QVERIFY2(plan.Refused.isEmpty(), qPrintable(PasteRefusalText(plan, kTitles, Messages)));
        ApplyPaste(Table, Functions, plan);
        QCOMPARE(Shown(Table, 1), QStringLiteral("446.00625|446.00625|88.5|D023N|低|宽带|是|DTMF|开|关闭"));
        QCOMPARE(Shown(Table, 2), QStringLiteral("430.00000||无|无|高|宽带|是|DTMF|开|QT/DQT"));
        QCOMPARE(Shown(Table, 3), QStringLiteral("440.00000|440.00000|无|无|高|宽带|是|DTMF|开|关闭"));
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
               "信道 4，Rx Tone：“D999N”不是亚音：亚音为 30.0～290.0 Hz 的 CTCSS 频率，或 D023N、D023I "
               "这样的 DCS 代码。\n"
               "信道 4，Power：“中”不是可选项（低、高）";
        QTest::newRow("a tone beyond the radio's range is named, not clamped")
            << 3 << "Rx Freq\tTx Tone\n446\t300\n"
            << "信道 3，Tx Tone：“300”不是亚音：亚音为 30.0～290.0 Hz 的 CTCSS 频率，或 D023N、D023I 这样的 "
               "DCS 代码。";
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
