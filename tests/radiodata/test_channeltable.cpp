/*
 * Exercises ChannelTable, the model behind the channel grid, through its public calls only. The
 * calls covered are: building and resetting numbered rows; activating a row once a receive
 * frequency is typed; clearing, inserting and removing rows while the settings' current channel
 * follows along; reading a row into ChannelValues with an error text; copying a staging table of
 * decoded radio data into the main table; retranslating the shown texts; and saving and restoring
 * contents. The helpers in the anonymous namespace join a row's shown texts or codes into one
 * string, so each row is checked with one comparison. Type repeats the grid's two-step edit. Each
 * test works on fresh tables sized with ResetChannelTable or PrepareStagingTable.
 */
#include "radiodata/ChannelTable.h"
#include "radiodata/FunctionSettings.h"

#include <QTest>

namespace {

using C = ChannelTable;

// An empty row: ten empty shown texts, eleven empty codes.
const QString kEmptyShown(9, QLatin1Char('|'));
// Codes starts one column earlier, at ChannelNo, so an empty row has one more field; that first
// code is the in-use mark, empty here and "1" on a row in use.
const QString kEmptyCodes(10, QLatin1Char('|'));

// Items are listed in option-code order, code 0 first, so Power code 1 shows High and BusyLock
// code 2 shows QT/DQT; the retranslation and restore tests switch to this vocabulary and compare
// against these words.
ChannelVocabulary English() {
    ChannelVocabulary v;
    v.NoneText = QStringLiteral("None");
    v.PowerItems = {QStringLiteral("Low"), QStringLiteral("High")};
    v.BandwidthItems = {QStringLiteral("Narrow"), QStringLiteral("Wide")};
    v.ScanAddItems = {QStringLiteral("No"), QStringLiteral("Yes")};
    v.OptSignalItems = {QStringLiteral("None"), QStringLiteral("DTMF"), QStringLiteral("FSK")};
    v.PttIdItems = {QStringLiteral("Off"), QStringLiteral("On")};
    v.BusyLockItems = {QStringLiteral("Off"), QStringLiteral("Carrier"), QStringLiteral("QT/DQT")};
    return v;
}

// Shown texts of columns 2 to 11, joined for one comparison per row.
QString Shown(const ChannelTable& t, int k) {
    QStringList texts;
    // Relies on the column constants being consecutive integers, so the loop runs through
    // RxFrequency to BusyLock in grid order; ChannelNo is left out and its text is checked on its
    // own.
    for (int column = C::RxFrequency; column <= C::BusyLock; ++column)
        texts << t.Text(k, column);
    return texts.join(QLatin1Char('|'));
}

// Unlike Shown, starts at ChannelNo, whose code is "1" on a row in use and empty otherwise, so
// each comparison also checks the in-use mark.
QString Codes(const ChannelTable& t, int k) {
    QStringList codes;
    for (int column = C::ChannelNo; column <= C::BusyLock; ++column)
        codes << t.Code(k, column);
    return codes.join(QLatin1Char('|'));
}

// What the grid does when a receive frequency is typed into a channel not in use.
void Type(ChannelTable& t, int k, const char* rx) {
    t.SetText(k, C::RxFrequency, QString::fromLatin1(rx));
    // Activation runs after the text is in place: in the activation tests it copies that receive
    // frequency into an empty transmit cell, keeps a transmit text already there, and fills the
    // default option codes.
    t.ActivateChannel(k);
}

// The option codes here differ from the activation defaults (1,1,1,1,1,0): Power 0, Bandwidth 1,
// ScanAdd 0, OptSignal 2, PttId 0, BusyLock 1 show as Low, Wide, No, FSK, Off, Carrier in English,
// so a loaded or decoded row cannot pass for a freshly activated one.
ChannelValues Values(double rx, double tx, const char* rxTone, const char* txTone) {
    ChannelValues v;
    v.RxFrequency = rx;
    v.TxFrequency = tx;
    v.RxTone = QString::fromLatin1(rxTone);
    v.TxTone = QString::fromLatin1(txTone);
    v.Power = 0;
    v.Bandwidth = 1;
    v.ScanAdd = 0;
    v.OptSignal = 2;
    v.PttId = 0;
    v.BusyLock = 1;
    return v;
}

} // namespace

class TestChannelTable : public QObject {
    Q_OBJECT

private slots:
    // A first reset builds the rows and fires Rebuilt once; rows are numbered from 1 to the count,
    // and on a fresh row every cell but the receive frequency is read-only.
    void resetBuildsNumberedRows() {
        ChannelTable t;
        int rebuilt = 0;
        t.Rebuilt = [&] { ++rebuilt; };
        t.ResetChannelTable(128);
        QCOMPARE(t.RowCount(), 128);
        QCOMPARE(rebuilt, 1);
        QCOMPARE(t.Text(1, C::ChannelNo), QStringLiteral("1"));
        QCOMPARE(t.Text(128, C::ChannelNo), QStringLiteral("128"));
        for (int column = C::ChannelNo; column <= C::BusyLock; ++column)
            QCOMPARE(t.IsReadOnly(7, column), column != C::RxFrequency);
        QVERIFY(!t.IsChannelInUse(1));
    }

    // A reset to the same row count empties and relocks the rows in place without firing Rebuilt;
    // only a change of count rebuilds.
    void resetEmptiesRowsAndRelocks() {
        ChannelTable t;
        t.ResetChannelTable(128);
        // Row 3 is put in use and then one of its cells is unlocked, so the reset has both an
        // in-use mark and a lock to undo.
        Type(t, 3, "446.00625");
        t.SetReadOnly(3, C::BusyLock, false);
        t.SetReadOnly(9, C::TxFrequency, false); // the batch edit unlocks the whole column
        t.SetReadOnly(9, C::RxTone, false);
        int rebuilt = 0;
        t.Rebuilt = [&] { ++rebuilt; };
        t.ResetChannelTable(128);
        QCOMPARE(rebuilt, 0);
        QVERIFY(!t.IsChannelInUse(3));
        QCOMPARE(Shown(t, 3), kEmptyShown);
        QCOMPARE(Codes(t, 3), kEmptyCodes);
        QCOMPARE(t.Text(3, C::ChannelNo), QStringLiteral("3"));
        QVERIFY(t.IsReadOnly(3, C::TxFrequency));
        QVERIFY(t.IsReadOnly(3, C::BusyLock));
        // The transmit column is locked again even on row 9, which was never in use.
        QVERIFY(t.IsReadOnly(9, C::TxFrequency));
        QVERIFY(!t.IsReadOnly(9, C::RxTone)); // other marks stay as they are
        // The change of count to 16 is what fires Rebuilt here, exactly once.
        t.ResetChannelTable(16);
        QCOMPARE(t.RowCount(), 16);
        QCOMPARE(rebuilt, 1);
    }

    // Activation fills the built-in vocabulary's defaults: transmit equal to receive, both tones
    // as the none text, and the option codes 1,1,1,1,1,0, which the English vocabulary shows as
    // High, Wide, Yes, DTMF, On, Off; the transmit cell becomes editable.
    void activateGivesTheDefaultsOfANewChannel() {
        ChannelTable t;
        t.ResetChannelTable(128);
        Type(t, 5, "400.00625");
        QCOMPARE(Shown(t, 5), QStringLiteral("400.00625|400.00625|无|无|高|宽带|是|DTMF|开|关闭"));
        QCOMPARE(Codes(t, 5), QStringLiteral("1|||0|0|1|1|1|1|1|0"));
        QVERIFY(!t.IsReadOnly(5, C::TxFrequency));
        QVERIFY(t.IsChannelInUse(5));
    }

    // A transmit frequency typed before activation survives it, unlike the empty transmit cell of
    // the previous test, which was filled from the receive frequency.
    void activateKeepsAnExistingTransmitFrequency() {
        ChannelTable t;
        t.ResetChannelTable(128);
        t.SetText(6, C::TxFrequency, QStringLiteral("460.10000"));
        Type(t, 6, "460.05000");
        QCOMPARE(t.Text(6, C::TxFrequency), QStringLiteral("460.10000"));
        QCOMPARE(t.Text(6, C::RxFrequency), QStringLiteral("460.05000"));
    }

    // Rows give CurrentChannel before and after clearing channel 4: it drops to 0 when it named
    // the cleared channel and is left alone otherwise.
    void clearChannel_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        QTest::newRow("the current channel: current becomes 0") << 4 << 0;
        QTest::newRow("another channel: current stays") << 9 << 9;
        QTest::newRow("no current channel") << 0 << 0;
    }
    void clearChannel() {
        QFETCH(int, current);
        QFETCH(int, expected);
        ChannelTable t;
        t.ResetChannelTable(128);
        Type(t, 4, "446.00625");
        Type(t, 9, "446.10000");
        TFun f;
        f.CurrentChannel = current;
        // ClearChannel takes the settings object by reference and may change its CurrentChannel;
        // channel 9 is typed in too, to show that clearing leaves other rows in use.
        t.ClearChannel(4, f);
        QCOMPARE(f.CurrentChannel, expected);
        QVERIFY(!t.IsChannelInUse(4));
        QCOMPARE(Shown(t, 4), kEmptyShown);
        QCOMPARE(Codes(t, 4), kEmptyCodes);
        QVERIFY(t.IsReadOnly(4, C::TxFrequency));
        QVERIFY(t.IsChannelInUse(9));
    }

    void channelValuesFromRow() {
        ChannelTable t;
        t.ResetChannelTable(128);
        Type(t, 1, "446.00625");
        t.SetText(1, C::TxFrequency, QString()); // in use, no transmit frequency
        t.SetText(1, C::TxTone, QStringLiteral("D023N"));
        // SetOption sets an option cell by its code; 2 is the last BusyLock item.
        t.SetOption(1, C::BusyLock, 2);
        ChannelValues v;
        QString error;
        QVERIFY2(t.GetChannelValues(1, v, &error), qPrintable(error));
        // Compared as a whole number of 10 Hz steps because 446.00625 need not be exact as a
        // double: 446.00625 * 100000 rounds to 44600625.
        QCOMPARE(qRound64(v.RxFrequency * 100000), 44600625);
        // An empty transmit cell reads back as -1.0, the value used throughout for no transmit
        // frequency.
        QCOMPARE(v.TxFrequency, -1.0);
        QCOMPARE(v.RxTone, QString()); // the none text is no tone
        QCOMPARE(v.TxTone, QStringLiteral("D023N"));
        // Power and OptSignal are the activation defaults, code 1; BusyLock is the 2 set through
        // SetOption.
        QCOMPARE(v.Power, 1);
        QCOMPARE(v.OptSignal, 1);
        QCOMPARE(v.BusyLock, 2);
        // Row 2 was never activated, so reading it fails.
        QVERIFY(!t.GetChannelValues(2, v, &error));
    }

    // Each row spoils one cell of an activated channel: the column, its shown text and code, and
    // the part of the error that must name the cell.
    void cellsThatCannotBeStored_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("named");
        QTest::newRow("receive frequency not a number") << int(C::RxFrequency) << "44.6.1"
                                                        << ""
                                                        << "receive frequency";
        QTest::newRow("transmit frequency from 1000 MHz") << int(C::TxFrequency) << "1000.00000"
                                                          << ""
                                                          << "transmit frequency";
        // A DCS text with only two digits, while its code 0 is valid.
        QTest::newRow("tone") << int(C::RxTone) << "D23N"
                              << "0"
                              << "receive tone";
        // The shown text is a built-in word, but the code "x" is not a number.
        QTest::newRow("option code not a number") << int(C::Power) << "高"
                                                  << "x"
                                                  << "power";
        // The English OptSignal list has three items, codes 0 to 2, so 3 is past its end even with
        // an empty text.
        QTest::newRow("option code outside the list") << int(C::OptSignal) << ""
                                                      << "3"
                                                      << "optional signalling";
        // A pasted megabyte or a control character is shown cut and escaped.
        QTest::newRow("megabyte in a frequency cell")
            << int(C::TxFrequency) << QString(1 << 20, QLatin1Char('9')) << ""
            << "transmit frequency";
        // The expected name is the text in quotes with its escape character written as \x1b, so
        // the message carries no raw control character.
        QTest::newRow("escape in a tone cell") << int(C::TxTone) << "\x1b[2J"
                                               << "0"
                                               << "\"\\x1b[2J\"";
    }
    void cellsThatCannotBeStored() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, named);
        ChannelTable t;
        t.ResetChannelTable(128);
        // The row is activated first, so the read can fail only through the spoiled cell.
        Type(t, 12, "446.00625");
        t.SetText(12, column, text);
        t.SetCode(12, column, code);
        ChannelValues v;
        v.RxTone = QStringLiteral("kept");
        QString error;
        QVERIFY(!t.GetChannelValues(12, v, &error));
        QVERIFY2(error.contains(QStringLiteral("channel 12")) && error.contains(named), qPrintable(error));
        // Bounds the message: the megabyte row must come back cut to under 300 characters, and the
        // escape row must not carry the raw escape character.
        QVERIFY2(error.size() < 300 && !error.contains(QChar(0x1B)), qPrintable(error.left(300)));
        // A failed read leaves the output untouched, which the marker put into RxTone beforehand
        // shows.
        QCOMPARE(v.RxTone, QStringLiteral("kept"));
    }

    // A staging row from PutDecodedChannel shows frequencies to five decimals and tone texts,
    // keeps options as codes with empty texts, and leaves tone and in-use codes and the row number
    // empty; a -1.0 transmit frequency shows as an empty cell.
    void stagingHoldsShownFrequenciesAndCodesOnly() {
        ChannelTable s;
        s.PrepareStagingTable(128);
        s.PutDecodedChannel(2, Values(145.5, -1.0, "", "D754I"));
        QCOMPARE(Shown(s, 2), QStringLiteral("145.50000|||D754I||||||"));
        QCOMPARE(Codes(s, 2), QStringLiteral("|||||0|1|0|2|0|1"));
        QCOMPARE(s.Text(2, C::ChannelNo), QString());
    }

    // Row 5 was in use in main but is empty in staging, so after the copy it is empty and locked;
    // row 6 gets texts made from its staging codes in the current vocabulary, tone codes 0 and the
    // in-use code 1.
    void blankChannelInTheRadioEmptiesTheMainRow() {
        ChannelTable main;
        main.ResetChannelTable(128);
        Type(main, 5, "446.00625");
        Type(main, 6, "446.10000");
        ChannelTable staging;
        staging.PrepareStagingTable(128);
        staging.PutDecodedChannel(6, Values(145.5, 145.6, "67.0", ""));
        // What the read command does once the read has completed.
        main.ResetChannelTable(128);
        main.CopyStagingToMain(staging);
        QVERIFY(!main.IsChannelInUse(5));
        QCOMPARE(Shown(main, 5), kEmptyShown);
        QCOMPARE(Shown(main, 6), QStringLiteral("145.50000|145.60000|67.0|无|低|宽带|否|FSK|关|载波"));
        QCOMPARE(Codes(main, 6), QStringLiteral("1|||0|0|0|1|0|2|0|1"));
        QVERIFY(!main.IsReadOnly(6, C::TxFrequency));
        QVERIFY(main.IsReadOnly(5, C::TxFrequency));
    }

    // PutLoadedChannel marks the row in use and writes the values in the current vocabulary; a
    // -1.0 transmit frequency shows as an empty cell that is still editable, and 446.00625 is
    // shown to five decimals.
    void loadedChannelIsMarkedInUse() {
        ChannelTable t;
        t.ResetChannelTable(128);
        t.PutLoadedChannel(7, Values(446.00625, -1.0, "", "D023I"));
        QCOMPARE(Shown(t, 7), QStringLiteral("446.00625||无|D023I|低|宽带|否|FSK|关|载波"));
        QCOMPARE(Codes(t, 7), QStringLiteral("1|||0|0|0|1|0|2|0|1"));
        QVERIFY(!t.IsReadOnly(7, C::TxFrequency));
        // Marked in use: a new receive frequency typed in does not bring the defaults back.
        QCOMPARE(t.Code(7, C::ChannelNo), QStringLiteral("1"));
    }

    // Retranslation rewrites cells holding vocabulary words on rows in use, whether typed or
    // loaded; frequencies and tone texts such as D023N or 67.0 stay as they are, and empty rows
    // stay empty.
    void retranslation() {
        ChannelTable t;
        t.ResetChannelTable(128);
        Type(t, 1, "446.00625");
        t.SetText(1, C::TxTone, QStringLiteral("D023N"));
        t.PutLoadedChannel(2, Values(145.5, 145.5, "", "67.0"));
        t.RetranslateChannelTable(English());
        // NoneText follows the vocabulary applied last.
        QCOMPARE(t.NoneText(), QStringLiteral("None"));
        QCOMPARE(Shown(t, 1), QStringLiteral("446.00625|446.00625|None|D023N|High|Wide|Yes|DTMF|On|Off"));
        QCOMPARE(Shown(t, 2), QStringLiteral("145.50000|145.50000|None|67.0|Low|Wide|No|FSK|Off|Carrier"));
        QCOMPARE(Shown(t, 3), kEmptyShown);
        ChannelValues v;
        // Called without an error pointer; the English "None" in RxTone still reads back as no
        // tone.
        QVERIFY(t.GetChannelValues(1, v));
        QCOMPARE(v.RxTone, QString());
        QCOMPARE(v.TxTone, QStringLiteral("D023N"));
        // New channels take the new texts.
        Type(t, 3, "446.2");
        QCOMPARE(t.Text(3, C::RxTone), QStringLiteral("None"));
        QCOMPARE(t.Text(3, C::Power), QStringLiteral("High"));
        // And back: the cells follow again.
        t.RetranslateChannelTable(ChannelVocabulary::BuiltIn());
        QCOMPARE(Shown(t, 1), QStringLiteral("446.00625|446.00625|无|D023N|高|宽带|是|DTMF|开|关闭"));
    }

    // RowsChanged reports inclusive (first, last) row ranges: the typing and clearing of channel 8
    // give three single-row reports between them, then the reset and the copy from staging each
    // report 1 to 128, in that order.
    void changesAreReported() {
        ChannelTable t;
        t.ResetChannelTable(128);
        QList<QPair<int, int>> seen;
        t.RowsChanged = [&](int first, int last) { seen.append({first, last}); };
        Type(t, 8, "446.0");
        TFun f;
        t.ClearChannel(8, f);
        t.ResetChannelTable(128);
        ChannelTable staging;
        staging.PrepareStagingTable(128);
        t.CopyStagingToMain(staging);
        const QList<QPair<int, int>> expected{{8, 8}, {8, 8}, {8, 8}, {1, 128}, {1, 128}};
        QCOMPARE(seen, expected);
    }

    // Inserting a row moves the channels below down by one, removing one moves them up; the
    // numbers stay with the rows, and the current channel of the settings follows its channel.
    void rowsInsertedAndRemoved() {
        ChannelTable t;
        // Eight rows, so the rows shifted by an insert reach the last one.
        t.ResetChannelTable(8);
        Type(t, 2, "446.1");
        Type(t, 3, "446.2");
        t.PutLoadedChannel(7, Values(446.7, -1.0, "", "D023I"));
        TFun f;
        f.CurrentChannel = 3;
        // Inserting at row 2 pushes rows 2 to 7 down and the old row 8, empty here, falls off, so
        // the count stays 8; CurrentChannel 3 moves to 4 with its channel.
        t.InsertEmptyRow(2, f);
        QCOMPARE(Shown(t, 2), kEmptyShown);
        QCOMPARE(Codes(t, 2), kEmptyCodes);
        QVERIFY(t.IsReadOnly(2, C::TxFrequency));
        QCOMPARE(Shown(t, 3), QStringLiteral("446.1|446.1|无|无|高|宽带|是|DTMF|开|关闭"));
        QCOMPARE(Shown(t, 4), QStringLiteral("446.2|446.2|无|无|高|宽带|是|DTMF|开|关闭"));
        QCOMPARE(Shown(t, 8), QStringLiteral("446.70000||无|D023I|低|宽带|否|FSK|关|载波"));
        QCOMPARE(Codes(t, 8), QStringLiteral("1|||0|0|0|1|0|2|0|1"));
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(t.Text(k, C::ChannelNo), QString::number(k));
        QCOMPARE(f.CurrentChannel, 4);

        t.RemoveRow(3, f); // channel 446.1 goes
        QCOMPARE(Shown(t, 3), QStringLiteral("446.2|446.2|无|无|高|宽带|是|DTMF|开|关闭"));
        QCOMPARE(Shown(t, 7), QStringLiteral("446.70000||无|D023I|低|宽带|否|FSK|关|载波"));
        // Removal pulls the rows below up and adds an empty, locked row numbered 8 at the end;
        // CurrentChannel 4 follows its channel back to 3.
        QCOMPARE(Shown(t, 8), kEmptyShown);
        QCOMPARE(Codes(t, 8), kEmptyCodes);
        QVERIFY(t.IsReadOnly(8, C::TxFrequency));
        QCOMPARE(t.Text(8, C::ChannelNo), QStringLiteral("8"));
        QCOMPARE(f.CurrentChannel, 3);
        t.RemoveRow(3, f); // the current channel itself goes
        // Removing the row of the current channel sets it to 0, as clearing does.
        QCOMPARE(f.CurrentChannel, 0);
    }

    // Saved contents come back exactly, and in the vocabulary the table has now.
    void restoreOfSavedContents() {
        ChannelTable t;
        t.ResetChannelTable(8);
        Type(t, 1, "446.0");
        t.PutLoadedChannel(2, Values(145.5, 145.5, "", "67.0"));
        // Contents compares with ==, which is how the test checks that restoring reproduces the
        // save exactly.
        const ChannelTable::Contents saved = t.Save();
        TFun f;
        t.ClearChannel(1, f);
        // Clearing and inserting change both the contents and the order of rows, so Restore has
        // something to undo.
        t.InsertEmptyRow(1, f);
        QVERIFY(t.Restore(saved));
        QVERIFY(t.Save() == saved);
        t.ClearChannel(2, f);
        // After the switch to English, restored rows are shown in English although they were saved
        // under the built-in texts, and NoneText stays English.
        t.RetranslateChannelTable(English());
        QVERIFY(t.Restore(saved));
        QCOMPARE(Shown(t, 2), QStringLiteral("145.50000|145.50000|None|67.0|Low|Wide|No|FSK|Off|Carrier"));
        QCOMPARE(t.NoneText(), QStringLiteral("None"));
        ChannelTable other;
        other.ResetChannelTable(16);
        // Contents saved from 8 rows are refused by a 16-row table, which keeps its row count.
        QVERIFY(!other.Restore(saved));
        QCOMPARE(other.RowCount(), 16);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestChannelTable)
#include "test_channeltable.moc"
