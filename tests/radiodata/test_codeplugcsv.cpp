// Channels as CSV in the column layout of the open-source radio programming tools: the export's
// exact text, export -> import giving the same channels, hand-written files in every tone mode,
// and every refusal with its line.

#include "common/ToneTexts.h"
#include "core/IniFile.h"
#include "core/Values.h"
#include "radiodata/CodeplugCsv.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The three limits are the lowest and highest accepted frequency in MHz and the channel count,
// which appears as "1 to 128" in the Location refusals.
const CsvLimits kBand{390.0, 480.0, 128}; // 400-470 MHz with the grid's 10 MHz either side

// Only frequencies and tones are set; every other field keeps the ChannelValues defaults, which
// exportText shows as High, FM and no skip.
ChannelValues Channel(double rx, double tx, const QString& rxTone = QString(),
                      const QString& txTone = QString()) {
    ChannelValues ch;
    ch.RxFrequency = rx;
    ch.TxFrequency = tx;
    ch.RxTone = rxTone;
    ch.TxTone = txTone;
    return ch;
}

// The header exactly as the export writes it, 21 columns in order; exportText compares the first
// line with it.
const char kHeader[] = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                       "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

} // namespace

class TestCodeplugCsv : public QObject {
    Q_OBJECT

private slots:
    // The header and the rows, to the letter, as the other tools expect them.
    void exportText() {
        Codeplug plug;
        // Simplex with no tones: Duplex stays empty with offset 0, and the unused tone columns
        // still get the filler values 88.5, 023, NN and Tone->Tone.
        plug.Channels[1] = Channel(446.00625, 446.00625);
        // A transmit tone alone gives Tone mode; 438.5 down to 431.1 gives Duplex - and offset
        // 7.4; Power, Bandwidth and ScanAdd 0 give Low, NFM and Skip S.
        ChannelValues tone = Channel(438.5, 431.1, QString(), QStringLiteral("88.5"));
        tone.Power = 0;
        tone.Bandwidth = 0;
        tone.ScanAdd = 0;
        plug.Channels[2] = tone;
        // No transmit frequency gives Duplex off; a receive-only DCS tone needs Cross with ->DTCS,
        // and polarity NR carries the receive side's inversion in the second letter.
        plug.Channels[3] = Channel(462.5625, -1.0, QStringLiteral("D023I"), QString());
        // The top location and a +70 MHz offset; DCS on both sides uses DTCS mode, and RN reads as
        // transmit inverted, receive normal.
        plug.Channels[128] = Channel(400.0, 470.0, QStringLiteral("D754N"), QStringLiteral("D754I"));
        // Rows end in CRLF, so the split leaves an empty part after the final line end.
        const QStringList lines = QString::fromUtf8(ChannelsToCsv(plug)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QString::fromLatin1(kHeader));
        QCOMPARE(lines.value(1),
                 QStringLiteral("1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,"
                                "High,,,,,"));
        // TStep is 5.00 for 438.5 and 400.0 and 6.25 for 446.00625 and 462.5625, which are not
        // whole multiples of 5 kHz.
        QCOMPARE(lines.value(2),
                 QStringLiteral("2,,438.500000,-,7.400000,Tone,88.5,88.5,023,NN,023,Tone->Tone,NFM,"
                                "5.00,S,Low,,,,,"));
        QCOMPARE(lines.value(3),
                 QStringLiteral("3,,462.562500,off,0.000000,Cross,88.5,88.5,023,NR,023,->DTCS,FM,"
                                "6.25,,High,,,,,"));
        QCOMPARE(lines.value(4),
                 QStringLiteral("128,,400.000000,+,70.000000,DTCS,88.5,88.5,754,RN,754,Tone->Tone,"
                                "FM,5.00,,High,,,,,"));
        QCOMPARE(lines.value(5), QString());
        // One header, four channels in location order, and the empty tail: six parts.
        QCOMPARE(lines.size(), 6);
    }

    // Every tone combination the radio holds survives export -> import on a simplex channel, with
    // an offset and without a transmit frequency (the radio keeps a transmit tone there too), with
    // the other fields.
    void roundTrip() {
        // Six tone texts (none, two CTCSS, three DCS including an inverted one), tried in every
        // receive and transmit pairing with three transmit choices each.
        const QStringList tones = {QString(),
                                   QStringLiteral("67.0"),
                                   QStringLiteral("88.5"),
                                   QStringLiteral("D023N"),
                                   QStringLiteral("D023I"),
                                   QStringLiteral("D754N")};
        const double offsets[] = {0.0, 5.0, -1.0}; // -1: no transmit frequency
        Codeplug plug;
        int k = 0;
        for (const QString& rx : tones)
            for (const QString& tx : tones)
                for (const double offset : offsets) {
                    // Channels lie 12.5 kHz apart from 400 MHz; the last, k = 107, is 401.3375
                    // MHz, or 406.3375 with its offset, inside kBand.
                    const double mhz = 400.0 + 0.0125 * k;
                    ChannelValues ch = Channel(mhz, offset < 0 ? -1.0 : mhz + offset, rx, tx);
                    // Power, Bandwidth and ScanAdd change with k at different rates, so each of
                    // their values meets many tone mixes; OptSignal and PttId, which the CSV has
                    // no column for, must come back as 1 after import into an empty codeplug.
                    ch.Power = k % 2;
                    ch.Bandwidth = (k / 2) % 2;
                    ch.ScanAdd = (k / 5) % 2;
                    ch.OptSignal = 1;
                    ch.PttId = 1;
                    // Pre-increment numbers the channels 1 to 108.
                    plug.Channels[++k] = ch;
                }
        // 6 x 6 x 3 = 108.
        QCOMPARE(k, 108);
        // 395 and 470 MHz are both inside kBand though 75 MHz apart.
        plug.Channels[110] = Channel(395.0, 470.0);         // far apart: split
        plug.Channels[111] = Channel(469.99375, 400.00625); // and the other way
        // Importing into an empty codeplug means every field must come from the file or from the
        // importer's own defaults.
        const CsvChannels back = ChannelsFromCsv(ChannelsToCsv(plug), Codeplug(), kBand);
        QVERIFY2(back.Refused.isEmpty(), qPrintable(CsvRefusalText(back.Refused)));
        QCOMPARE(back.Channels.size(), plug.Channels.size());
        // ChannelValues compares with ==, so every field must survive; the message names the
        // failing channel.
        for (const auto& [channel, ch] : plug.Channels)
            QVERIFY2(back.Channels.at(channel) == ch, qPrintable(QString::number(channel)));
    }

    // Files as people and other tools write them.
    void handWritten_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<QString>("rxTone");
        QTest::addColumn<QString>("txTone");
        // This header has no Name, Mode, Skip or Power column, so those fields come from the empty
        // base.
        const QByteArray h =
            "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
            "RxDtcsCode,CrossMode\n";
        QTest::newRow("no tone") << h + "1,446.00625,,0,,88.5,88.5,023,NN,023,Tone->Tone\n"
                                 << "446.00625"
                                 << "446.00625"
                                 << ""
                                 << "";
        // Tone sends rToneFreq and receives with no tone; cToneFreq is not used.
        QTest::newRow("Tone") << h + "1,446.00625,,0,Tone,100.0,88.5,023,NN,023,Tone->Tone\n"
                              << "446.00625"
                              << "446.00625"
                              << ""
                              << "100.0";
        QTest::newRow("TSQL takes cToneFreq both ways")
            << h + "1,446.00625,,0,TSQL,100.0,123.0,023,NN,023,Tone->Tone\n"
            << "446.00625"
            << "446.00625"
            << "123.0"
            << "123.0";
        // In DTCS mode DtcsCode serves both sides and RxDtcsCode is not used; NR gives transmit N
        // and receive R, hence receive D114I.
        QTest::newRow("DTCS with reversed receive")
            << h + "1,446.00625,,0,DTCS,88.5,88.5,114,NR,023,Tone->Tone\n"
            << "446.00625"
            << "446.00625"
            << "D114I"
            << "D114N";
        // In Cross mode the part before the arrow is transmit and the part after is receive:
        // Tone->Tone sends rToneFreq 100.0 and receives cToneFreq 123.0.
        QTest::newRow("Tone->Tone") << h + "1,446.00625,,0,Cross,100.0,123.0,023,NN,023,Tone->Tone\n"
                                    << "446.00625"
                                    << "446.00625"
                                    << "123.0"
                                    << "100.0";
        // A DCS receive side takes RxDtcsCode with the second polarity letter; R there makes
        // D754I.
        QTest::newRow("Tone->DTCS") << h + "1,446.00625,,0,Cross,100.0,123.0,023,NR,754,Tone->DTCS\n"
                                    << "446.00625"
                                    << "446.00625"
                                    << "D754I"
                                    << "100.0";
        // A DCS transmit side takes DtcsCode with the first polarity letter; R there makes D025I.
        QTest::newRow("DTCS->Tone") << h + "1,446.00625,,0,Cross,100.0,123.0,025,RN,754,DTCS->Tone\n"
                                    << "446.00625"
                                    << "446.00625"
                                    << "123.0"
                                    << "D025I";
        QTest::newRow("DTCS->DTCS") << h + "1,446.00625,,0,Cross,100.0,123.0,025,NN,754,DTCS->DTCS\n"
                                    << "446.00625"
                                    << "446.00625"
                                    << "D754N"
                                    << "D025N";
        // An empty side of the arrow leaves that tone empty.
        QTest::newRow("->Tone") << h + "1,446.00625,,0,Cross,100.0,123.0,025,NN,754,->Tone\n"
                                << "446.00625"
                                << "446.00625"
                                << "123.0"
                                << "";
        QTest::newRow("->DTCS") << h + "1,446.00625,,0,Cross,100.0,123.0,025,NN,754,->DTCS\n"
                                << "446.00625"
                                << "446.00625"
                                << "D754N"
                                << "";
        QTest::newRow("DTCS->") << h + "1,446.00625,,0,Cross,100.0,123.0,025,NN,754,DTCS->\n"
                                << "446.00625"
                                << "446.00625"
                                << ""
                                << "D025N";
        // Duplex + adds Offset to the frequency: 438.5 + 5 = 443.5, compared at five decimals.
        QTest::newRow("plus offset") << h + "1,438.5,+,5,,,,,,,\n"
                                     << "438.50000"
                                     << "443.50000"
                                     << ""
                                     << "";
        // With split, Offset holds the transmit frequency itself rather than a difference.
        QTest::newRow("split") << h + "1,438.5,split,431.1,,,,,,,\n"
                               << "438.50000"
                               << "431.10000"
                               << ""
                               << "";
        // Duplex off drops the transmit frequency but still reads the transmit tone into TxTone.
        QTest::newRow("no transmit keeps the transmit tone") << h + "1,438.5,off,0,Tone,100.0,,,,,\n"
                                                             << "438.50000"
                                                             << ""
                                                             << ""
                                                             << "100.0";
        // RN with no RxDtcsCode gives receive D754N and transmit D754I from the one DtcsCode.
        QTest::newRow("no transmit keeps a DCS transmit code") << h + "1,438.5,off,0,DTCS,,,754,RN,,\n"
                                                               << "438.50000"
                                                               << ""
                                                               << "D754N"
                                                               << "D754I";
        // An empty polarity reads the receive DCS code as normal, D754N.
        QTest::newRow("no transmit keeps the transmit side of a cross mode")
            << h + "1,438.5,off,0,Cross,100.0,,,,754,Tone->DTCS\n"
            << "438.50000"
            << ""
            << "D754N"
            << "100.0";
        // The columns a row's Duplex, Tone and CrossMode do not use are not read.
        QTest::newRow("no tone and no Duplex read nothing else") << h + "1,446.00625,,x,,x,x,x,XY,x,x\n"
                                                                 << "446.00625"
                                                                 << "446.00625"
                                                                 << ""
                                                                 << "";
        // Tone mode reads rToneFreq only, so the x in every other tone column, and in Offset with
        // Duplex off, is never parsed.
        QTest::newRow("Tone reads rToneFreq alone") << h + "1,446.00625,off,x,Tone,100.0,x,x,XY,x,x\n"
                                                    << "446.00625"
                                                    << ""
                                                    << ""
                                                    << "100.0";
        QTest::newRow("TSQL reads cToneFreq alone") << h + "1,446.00625,,,TSQL,x,123.0,x,XY,x,x\n"
                                                    << "446.00625"
                                                    << "446.00625"
                                                    << "123.0"
                                                    << "123.0";
        // Lower-case polarity rn is taken: transmit D023I, receive D023N.
        QTest::newRow("DTCS reads no RxDtcsCode") << h + "1,446.00625,,,DTCS,x,x,023,rn,x,x\n"
                                                  << "446.00625"
                                                  << "446.00625"
                                                  << "D023N"
                                                  << "D023I";
        QTest::newRow("Tone->Tone reads no DCS column")
            << h + "1,446.00625,,,Cross,100.0,123.0,x,XY,x,Tone->Tone\n"
            << "446.00625"
            << "446.00625"
            << "123.0"
            << "100.0";
        // ->DTCS reads RxDtcsCode and the second polarity letter only, so R makes D754I and the x
        // columns are ignored.
        QTest::newRow("->DTCS reads RxDtcsCode alone") << h + "1,446.00625,,,Cross,x,x,x,NR,754,->DTCS\n"
                                                       << "446.00625"
                                                       << "446.00625"
                                                       << "D754I"
                                                       << "";
        // Header names match in any letter case and order, an unknown column is skipped, the
        // byte-order mark is dropped, and a quoted field may hold commas and doubled quotes.
        QTest::newRow("BOM, CRLF, reordered and extra columns, other letter case")
            << QByteArray("\xEF\xBB\xBF"
                          "Comment,cTONEFREQ,tone,frequency,Extra,location\r\n"
                          "\"a, quoted \"\"note\"\"\",127.3,TSQL,462.5625,x,7\r\n")
            << "462.56250"
            << "462.56250"
            << "127.3"
            << "127.3";
        // 446.0065 lies 0.25 kHz above 446.00625, which is where the import puts it.
        QTest::newRow("off the raster is snapped as the grid snaps") << h + "1,446.0065,,,,,,,,,\n"
                                                                     << "446.00625"
                                                                     << "446.00625"
                                                                     << ""
                                                                     << "";
    }
    void handWritten() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(QString, rxTone);
        QFETCH(QString, txTone);
        // One channel per row, imported into an empty codeplug; frequencies are compared as
        // five-decimal text rather than as doubles.
        const CsvChannels got = ChannelsFromCsv(csv, Codeplug(), kBand);
        QVERIFY2(got.Refused.isEmpty(), qPrintable(CsvRefusalText(got.Refused)));
        QCOMPARE(got.Channels.size(), size_t(1));
        // The single channel, whatever its location.
        const ChannelValues& ch = got.Channels.begin()->second;
        QCOMPARE(FormatFrequency(ch.RxFrequency), rx);
        // No transmit frequency, held as a negative value, compares as an empty text.
        QCOMPARE(ch.TxFrequency < 0 ? QString() : FormatFrequency(ch.TxFrequency), tx);
        QCOMPARE(ch.RxTone, rxTone);
        QCOMPARE(ch.TxTone, txTone);
    }

    // Mode, skip and power; the fields the format lacks come from the channel imported into.
    void otherFields() {
        // Channel 5 exists in the base with OptSignal 2, PttId 0 and BusyLock 2, fields the CSV
        // has no column for.
        Codeplug base;
        ChannelValues kept = Channel(430.0, 430.0);
        kept.OptSignal = 2;
        kept.PttId = 0;
        kept.BusyLock = 2;
        base.Channels[5] = kept;
        // NFM, S and 1.0W give codes 0; FM, an empty Skip and 4.5W give 1; row 7's P and low are
        // taken too.
        const QByteArray csv = "Location,Frequency,Mode,Skip,Power\n"
                               "5,446.00625,NFM,S,1.0W\n"
                               "6,446.0125,FM,,4.5W\n"
                               "7,446.01875,FM,P,low\n";
        const CsvChannels got = ChannelsFromCsv(csv, base, kBand);
        QVERIFY2(got.Refused.isEmpty(), qPrintable(CsvRefusalText(got.Refused)));
        const ChannelValues& five = got.Channels.at(5);
        QCOMPARE(five.Bandwidth, 0);
        QCOMPARE(five.ScanAdd, 0);
        QCOMPARE(five.Power, 0);
        // Fields the file lacks keep the base channel's values.
        QCOMPARE(five.OptSignal, 2);
        QCOMPARE(five.PttId, 0);
        QCOMPARE(five.BusyLock, 2);
        // Channel 6 is not in the base, so its missing fields must equal a default-constructed
        // ChannelValues.
        const ChannelValues fresh;
        const ChannelValues& six = got.Channels.at(6);
        QCOMPARE(six.Bandwidth, 1);
        QCOMPARE(six.ScanAdd, 1);
        QCOMPARE(six.Power, 1);
        QCOMPARE(six.OptSignal, fresh.OptSignal);
        QCOMPARE(six.PttId, fresh.PttId);
        QCOMPARE(six.BusyLock, fresh.BusyLock);
        // Skip P leaves the channel in the scan list, ScanAdd 1, unlike S.
        QCOMPARE(got.Channels.at(7).ScanAdd, 1);
        QCOMPARE(got.Channels.at(7).Power, 0);
    }

    // The two level names, the middle level of a radio with three, and a wattage as the nearer of
    // 1 W and 5 W; the channel imported into holds the other level, so a level left alone shows.
    void power_data() {
        QTest::addColumn<QString>("power");
        QTest::addColumn<int>("level");
        QTest::newRow("High") << "High" << 1;
        QTest::newRow("low") << "low" << 0;
        // Mid in any spelling becomes the high level of this two-level radio.
        QTest::newRow("Mid") << "Mid" << 1;
        QTest::newRow("MEDIUM") << "MEDIUM" << 1;
        QTest::newRow("5.0W") << "5.0W" << 1;
        QTest::newRow("1.0W") << "1.0W" << 0;
        QTest::newRow("0.5W") << "0.5W" << 0;
        // A space before the unit is allowed; 2.9 W is nearer 1 W than 5 W.
        QTest::newRow("2.9 W") << "2.9 W" << 0;
        // 3 W is as near 1 W as 5 W; the tie goes to the high level.
        QTest::newRow("3W, half way") << "3W" << 1;
        QTest::newRow("8, no unit") << "8" << 1;
    }
    void power() {
        QFETCH(QString, power);
        QFETCH(int, level);
        Codeplug base;
        ChannelValues held = Channel(446.0, 446.0);
        // The base holds the opposite level, so a Power value left unread would fail the
        // comparison.
        held.Power = 1 - level;
        base.Channels[1] = held;
        const CsvChannels got =
            ChannelsFromCsv("Location,Frequency,Power\n1,446.0," + power.toUtf8() + "\n", base, kBand);
        QVERIFY2(got.Refused.isEmpty(), qPrintable(CsvRefusalText(got.Refused)));
        QCOMPARE(got.Channels.at(1).Power, level);
    }

    // Rows the radio cannot hold are named with their line; the others are still taken.
    // The shared tone texts in a CSV file: a CTCSS text in the tone column, a DCS text as its code
    // and polarity. What the grid accepts imports; what it would limit or refuse is refused.
    void tonesByTheToneRule_data() { AddToneTextRows(); }
    void tonesByTheToneRule() {
        QFETCH(QString, text);
        QFETCH(int, verdict);
        QFETCH(QString, stored);
        // A DCS text is D or d, three characters and a polarity letter in either case; any other
        // text goes to rToneFreq as a CTCSS tone.
        static const QRegularExpression dcs(QStringLiteral("^[Dd](...)([NnIi])$"));
        const QRegularExpressionMatch code = dcs.match(text);
        // By default a Tone row, which sends the text from rToneFreq as TxTone.
        QString row = QStringLiteral("3,446.0,,,Tone,%1,,,,,,FM").arg(text);
        if (code.hasMatch()) {
            const QString polarity = code.captured(2).toUpper() == QLatin1String("I") ? QStringLiteral("RR")
                                                                                      : QStringLiteral("NN");
            // The three characters after D go into DtcsCode unchanged, so malformed codes reach
            // the importer as written.
            row = QStringLiteral("3,446.0,,,DTCS,,,%1,%2,,,FM").arg(code.captured(1), polarity);
        }
        const QByteArray csv =
            "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
            "RxDtcsCode,CrossMode,Mode\n" +
            row.toUtf8() + "\n";
        const CsvChannels got = ChannelsFromCsv(csv, Codeplug(), kBand);
        // Verdicts come from the shared tone-text rows; only Accepted must import, and anything
        // else must be refused.
        if (verdict == ToneText::Accepted) {
            QVERIFY2(got.Refused.isEmpty(), qPrintable(got.Refused.value(0).Reason));
            // The file's polarity letters are capitals.
            QCOMPARE(got.Channels.at(3).TxTone, stored.toUpper());
        } else {
            // Exactly one refusal, and no channel 3.
            QCOMPARE(got.Refused.size(), 1);
            QVERIFY(!got.Channels.count(3));
        }
    }

    // Whatever the editors can hold exports and imports again, tones off the lists included.
    void offListTonesComeBack() {
        Codeplug plug;
        plug.Channels[1] = Channel(446.0, 446.0, QStringLiteral("63.3"), QStringLiteral("216.0"));
        plug.Channels[2] = Channel(446.0, 446.0, QStringLiteral("D525N"), QStringLiteral("D036I"));
        // Channel 3 has only a transmit tone, the Tone-mode case.
        plug.Channels[3] = Channel(446.0, 446.0, QString(), QStringLiteral("30.0"));
        const CsvChannels got = ChannelsFromCsv(ChannelsToCsv(plug), Codeplug(), kBand);
        QVERIFY2(got.Refused.isEmpty(), qPrintable(got.Refused.value(0).Reason));
        // Only tones are compared; roundTrip covers the other fields.
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(got.Channels.at(k).RxTone, plug.Channels.at(k).RxTone);
            QCOMPARE(got.Channels.at(k).TxTone, plug.Channels.at(k).TxTone);
        }
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("reason");
        // Location must be a whole number from 1 to the channel count; out-of-range, zero,
        // non-numeric, fractional and empty values get the same message.
        QTest::newRow("location past the last channel")
            << QByteArray("129,446.0,,,,,,,,,,FM")
            << "Location \"129\" is not a channel of this radio (1 to 128)";
        QTest::newRow("location zero") << QByteArray("0,446.0,,,,,,,,,,FM")
                                       << "Location \"0\" is not a channel of this radio (1 to 128)";
        QTest::newRow("location not a number") << QByteArray("x3,446.0,,,,,,,,,,FM")
                                               << "Location \"x3\" is not a channel of this radio (1 to 128)";
        QTest::newRow("location not whole") << QByteArray("3.5,446.0,,,,,,,,,,FM")
                                            << "Location \"3.5\" is not a channel of this radio (1 to 128)";
        QTest::newRow("location empty")
            << QByteArray(",446.0,,,,,,,,,,FM") << "Location \"\" is not a channel of this radio (1 to 128)";
        // With split, Offset is the transmit frequency and is checked against kBand: 300 lies
        // below 390.
        QTest::newRow("split outside the band") << QByteArray("3,446.0,split,300.0,,,,,,,,FM")
                                                << "the transmit frequency 300.00000 MHz is outside the "
                                                   "range this band accepts (390.00000 - 480.00000 MHz)";
        // Cross mode ->DTCS reads RxDtcsCode; 999 is not a code of this radio, and a D prefix is
        // not accepted in that column.
        QTest::newRow("receive DCS code the radio lacks")
            << QByteArray("3,446.0,,,Cross,100.0,,,,999,Tone->DTCS,FM")
            << "RxDtcsCode \"999\" is not a DCS code this radio has";
        QTest::newRow("receive DCS code not a number")
            << QByteArray("3,446.0,,,Cross,,,,,D023,->DTCS,FM")
            << "RxDtcsCode \"D023\" is not a DCS code this radio has";
        QTest::newRow("skip") << QByteArray("3,446.0,,,,,,,,,,FM,Y") << "Skip \"Y\" is not \"\" or S";
        QTest::newRow("power word") << QByteArray("3,446.0,,,,,,,,,,FM,,Turbo")
                                    << "Power \"Turbo\" is neither a level (High, Mid, Low) nor a wattage";
        // A wattage must not be negative.
        QTest::newRow("negative power") << QByteArray("3,446.0,,,,,,,,,,FM,,-1W")
                                        << "Power \"-1W\" is neither a level (High, Mid, Low) nor a wattage";
        QTest::newRow("frequency outside the band") << QByteArray("3,145.5,,,,,,,,,,FM")
                                                    << "the receive frequency 145.50000 MHz is outside the "
                                                       "range this band accepts (390.00000 - 480.00000 MHz)";
        // 446 + 50 = 496 MHz, above the 480 MHz limit.
        QTest::newRow("transmit outside the band") << QByteArray("3,446.0,+,50,,,,,,,,FM")
                                                   << "the transmit frequency 496.00000 MHz is outside the "
                                                      "range this band accepts (390.00000 - 480.00000 MHz)";
        QTest::newRow("not a frequency")
            << QByteArray("3,44x6.5,,,,,,,,,,FM") << "Frequency \"44x6.5\" is not a frequency";
        QTest::newRow("unknown duplex")
            << QByteArray("3,446.0,x,,,,,,,,,FM") << "Duplex \"x\" is not one of \"\", +, -, split, off";
        // Only FM and NFM are accepted, mapping to the two bandwidths.
        QTest::newRow("AM") << QByteArray("3,446.0,,,,,,,,,,AM")
                            << "Mode \"AM\" is not one this radio has (FM or NFM)";
        QTest::newRow("DV") << QByteArray("3,446.0,,,,,,,,,,DV")
                            << "Mode \"DV\" is not one this radio has (FM or NFM)";
        // 300.0 is beyond the CTCSS tones this radio sends.
        QTest::newRow("tone beyond what the radio sends")
            << QByteArray("3,446.0,,,Tone,300.0,,,,,,FM")
            << "rToneFreq \"300.0\" is not a CTCSS tone this radio has";
        QTest::newRow("DCS code the radio lacks") << QByteArray("3,446.0,,,DTCS,,,999,NN,,,FM")
                                                  << "DtcsCode \"999\" is not a DCS code this radio has";
        QTest::newRow("unknown tone mode")
            << QByteArray("3,446.0,,,DTCS-R,,,,,,,FM") << "tone mode \"DTCS-R\" is not one this radio has";
        // CrossMode must use -> and name at least one side; => and a bare arrow are refused.
        QTest::newRow("cross mode it cannot hold")
            << QByteArray("3,446.0,,,Cross,,,,,,Tone=>DTCS,FM")
            << "CrossMode \"Tone=>DTCS\" is not one this radio can hold";
        QTest::newRow("cross mode with nothing")
            << QByteArray("3,446.0,,,Cross,,,,,,->,FM") << "CrossMode \"->\" is not one this radio can hold";
        // Polarity needs two letters, each N or R, even when only one side is DCS.
        QTest::newRow("polarity") << QByteArray("3,446.0,,,DTCS,,,023,NX,,,FM")
                                  << "DtcsPolarity \"NX\" is not two letters N or R";
        QTest::newRow("polarity of a transmit-only DCS") << QByteArray("3,446.0,,,Cross,,,023,N,,DTCS->,FM")
                                                         << "DtcsPolarity \"N\" is not two letters N or R";
        QTest::newRow("polarity of a receive-only DCS") << QByteArray("3,446.0,,,Cross,,,,NX,023,->DTCS,FM")
                                                        << "DtcsPolarity \"NX\" is not two letters N or R";
        QTest::newRow("offset not a number, +")
            << QByteArray("3,446.0,+,x,,,,,,,,FM") << "Offset \"x\" is not a frequency";
        QTest::newRow("offset not a number, -")
            << QByteArray("3,446.0,-,5..0,,,,,,,,FM") << "Offset \"5..0\" is not a frequency";
        // Offset must be a non-negative number; -5 with + is refused rather than read as a minus
        // offset.
        QTest::newRow("negative offset")
            << QByteArray("3,446.0,+,-5,,,,,,,,FM") << "Offset \"-5\" is not a frequency";
        // Split with an empty Offset has no transmit frequency and gets the offset message.
        QTest::newRow("split without its transmit frequency")
            << QByteArray("3,446.0,split,,,,,,,,,FM") << "Offset \"\" is not a frequency";
        QTest::newRow("same channel twice")
            << QByteArray("1,446.0,,,,,,,,,,FM") << "channel 1 is given a second time";
    }
    void refusals() {
        QFETCH(QByteArray, row);
        QFETCH(QString, reason);
        const QByteArray csv =
            "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
            "RxDtcsCode,CrossMode,Mode,Skip,Power\n"
            "1,438.5,,,,,,,,,,FM\n" +
            row + "\n2,439.0,,,,,,,,,,NFM\n";
        const CsvChannels got = ChannelsFromCsv(csv, Codeplug(), kBand);
        QCOMPARE(got.Refused.size(), 1);
        QCOMPARE(got.Refused.first().Line, 3);
        QCOMPARE(got.Refused.first().Reason, reason);
        // The valid rows before and after are still taken.
        QCOMPARE(got.Channels.size(), size_t(2));
        QVERIFY(!got.Channels.count(3));
        // CsvRefusalText puts "line N: " before each reason.
        QCOMPARE(CsvRefusalText(got.Refused), QStringLiteral("line 3: ") + reason);
    }

    // v35ctl speaks the built-in English texts, the program those of English.Ini: both say the same.
    void englishFileSaysTheSame_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // A default CsvTexts holds the built-in English texts; each is paired with its key in the
        // Language section of English.Ini.
        const CsvTexts t;
        const QList<QPair<const char*, QString>> texts = {
            {"CsvNotFrequency", t.NotFrequency},
            {"CsvNotCtcss", t.NotCtcss},
            {"CsvNotDcs", t.NotDcs},
            {"CsvPolarity", t.Polarity},
            {"CsvCrossMode", t.CrossMode},
            {"CsvToneMode", t.ToneMode},
            {"CsvLocation", t.Location},
            {"CsvOutsideBand", t.OutsideBand},
            {"CsvReceiveFrequency", t.ReceiveFrequency},
            {"CsvTransmitFrequency", t.TransmitFrequency},
            {"CsvDuplex", t.Duplex},
            {"CsvMode", t.Mode},
            {"CsvSkip", t.Skip},
            {"CsvPower", t.Power},
            {"CsvRepeated", t.Repeated},
            {"CsvNoHeader", t.NoHeader},
            {"CsvLine", t.Line},
            {"CsvNoHeaderTried", t.NoHeaderTried},
            {"CsvTextAfterQuote", t.TextAfterQuote},
            {"CsvOpenQuote", t.OpenQuote},
            {"CsvLongField", t.LongField},
            {"CsvMore", t.More},
            {"CsvNoRows", t.NoRows},
            {"CsvImported", t.Imported},
            {"CsvImportedOne", t.ImportedOne},
            {"CsvNoNames", t.NoNames},
        };
        // One data row per key, named by the key.
        for (const auto& [key, text] : texts)
            QTest::newRow(key) << QString::fromLatin1(key) << text;
    }
    void englishFileSaysTheSame() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        IniFile english;
        // The file is read from the directory in the V35_SOURCE_DIR string.
        QVERIFY(english.Load(QStringLiteral(V35_SOURCE_DIR "/lang/English.Ini")));
        // A missing key yields (missing), which fails the comparison and shows in its output.
        QCOMPARE(english.Value(QStringLiteral("Language"), key, QStringLiteral("(missing)")), text);
    }

    // Files as spreadsheets save them: every line end, quoted fields over several lines, a
    // semicolon file with decimal commas, cleared rows. Channels "k=rx/tx", refusals "line: reason".
    void spreadsheetFiles_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("channels");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<bool>("names");
        // CRLF, CR alone and LF, and a last line with no line end, all give the same two channels.
        QTest::newRow("CRLF") << QByteArray("Location,Frequency\r\n1,446.1\r\n2,446.2\r\n")
                              << "1=446.10000/446.10000 2=446.20000/446.20000" << QStringList() << false;
        QTest::newRow("CR alone, as old Macs end lines")
            << QByteArray("Location,Frequency\r1,446.1\r2,446.2\r")
            << "1=446.10000/446.10000 2=446.20000/446.20000" << QStringList() << false;
        QTest::newRow("LF, last line without its end")
            << QByteArray("Location,Frequency\n1,446.1\n2,446.2")
            << "1=446.10000/446.10000 2=446.20000/446.20000" << QStringList() << false;
        QTest::newRow("byte-order mark and CRLF")
            << QByteArray("\xEF\xBB\xBFLocation,Frequency\r\n3,446.3\r\n") << "3=446.30000/446.30000"
            << QStringList() << false;
        // The header has no commas, so semicolons are the separator and commas inside numbers are
        // decimal points: 438,5 with - and 7,6 gives 438.5 - 7.6 = 430.9; the name Repeater sets
        // HasNames.
        QTest::newRow("semicolons and decimal commas")
            << QByteArray("Location;Name;Frequency;Duplex;Offset;Tone;rToneFreq\r\n"
                          "1;Repeater;438,5;-;7,6;Tone;88,5\r\n2;;446,00625;;;;\r\n")
            << "1=438.50000/430.90000 2=446.00625/446.00625" << QStringList() << true;
        QTest::newRow("a comma inside quotes in a semicolon file stays a decimal comma")
            << QByteArray("Location;Frequency\n1;\"446,1\"\n") << "1=446.10000/446.10000" << QStringList()
            << false;
        QTest::newRow("a multi-line comment with commas and quotes; lines counted from where rows start")
            << QByteArray(
                   "Location,Frequency,Comment\r\n1,446.1,\"first line\r\nsecond, with \"\"quotes\"\"\"\r\n"
                   "2,446.2,\r\n3,abc\r\n")
            << "1=446.10000/446.10000 2=446.20000/446.20000"
            << QStringList{"5: Frequency \"abc\" is not a frequency"} << true;
        // Text after a closing quote refuses the row, quoting that text; the next row is still
        // read.
        QTest::newRow("text after a closing quote")
            << QByteArray("Location,Frequency\n7,\"446.1\"5\n8,446.2\n") << "8=446.20000/446.20000"
            << QStringList{"2: text \"5\" after the closing quote of a field"} << false;
        QTest::newRow("blanks after a closing quote are no text")
            << QByteArray("Location,Frequency\n7,\"446.1\"  \n") << "7=446.10000/446.10000" << QStringList()
            << false;
        QTest::newRow("a quote never closed")
            << QByteArray("Location,Frequency\n1,446.1\n2,\"446.2\n3,446.3\n") << "1=446.10000/446.10000"
            << QStringList{"3: a quote opened on this line is not closed"} << false;
        // Rows of empty, quoted-empty or blank fields, and empty lines, give neither a channel nor
        // a refusal.
        QTest::newRow("cleared rows are skipped like empty lines")
            << QByteArray(
                   "Location,Frequency,Name\r\n,,\r\n\"\",\"\",\"\"\r\n  ,  ,\r\n\r\n4,446.4,\r\n,,\r\n")
            << "4=446.40000/446.40000" << QStringList() << false;
        QTest::newRow("header only") << QByteArray("Location,Frequency\r\n") << "" << QStringList() << false;
        // A refused row with a name still sets HasNames; an empty Frequency is refused like any
        // other bad text.
        QTest::newRow("every row refused")
            << QByteArray("Location,Frequency,Name\n1,abc,Home\n2,,\n") << ""
            << QStringList{"2: Frequency \"abc\" is not a frequency", "3: Frequency \"\" is not a frequency"}
            << true;
        // A long field is quoted by its first 60 characters followed by its full length.
        QTest::newRow("a 300-character field is quoted by its first 60")
            << QByteArray("Location,Frequency\n1,") + QByteArray(300, 'A') + "\n"
            << ""
            << QStringList{QStringLiteral("2: Frequency \"") + QString(60, QLatin1Char('A')) +
                           QStringLiteral("... (300 characters)\" is not a frequency")}
            << false;
        // A control character inside a refused field appears as \x and two hex digits.
        QTest::newRow("a line break inside a refused field is shown, not printed")
            << QByteArray("Location,Frequency\n1,\"446\n.1\"\n") << ""
            << QStringList{"2: Frequency \"446\\x0a.1\" is not a frequency"} << false;
        // When neither separator gives both columns, the single refusal is on the header line.
        QTest::newRow("neither separator finds the columns")
            << QByteArray("Loc;Freq\n1;446.1\n") << ""
            << QStringList{"1: the header names no Location and Frequency columns (separators tried: comma "
                           "and "
                           "semicolon)"}
            << false;
    }
    void spreadsheetFiles() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, channels);
        QFETCH(QStringList, refused);
        QFETCH(bool, names);
        // Each channel is printed as location=rx/tx so the whole result is checked with one
        // comparison.
        const CsvChannels got = ChannelsFromCsv(csv, Codeplug(), kBand);
        QStringList shown;
        for (const auto& [k, ch] : got.Channels)
            shown << QStringLiteral("%1=%2/%3")
                         .arg(k)
                         .arg(FormatFrequency(ch.RxFrequency), FormatFrequency(ch.TxFrequency));
        QCOMPARE(shown.join(QLatin1Char(' ')), channels);
        QStringList reasons;
        for (const CsvRefusal& r : got.Refused)
            reasons << QStringLiteral("%1: %2").arg(r.Line).arg(r.Reason);
        QCOMPARE(reasons, refused);
        // RefusedCount counts every refusal; here all fit in the kept list, so it equals the
        // list's size.
        QCOMPARE(got.RefusedCount, refused.size());
        QCOMPARE(got.HasNames, names);
    }

    // Only the first refusals keep their text; the rest are counted, and the list says how many.
    void refusalsBeyondTheKeptOnes() {
        // 1000 rows with frequency x; none is taken, and the first is refused for its frequency.
        QByteArray csv = "Location,Frequency\n";
        for (int i = 0; i < 1000; ++i)
            csv += "1,x\n";
        CsvLimits limits = kBand;
        // Only the first 20 refusal texts are kept.
        limits.KeptRefusals = 20;
        const CsvChannels got = ChannelsFromCsv(csv, Codeplug(), limits);
        QCOMPARE(got.Refused.size(), 20);
        QCOMPARE(got.RefusedCount, 1000);
        const QStringList lines =
            CsvRefusalText(got.Refused, CsvTexts(), got.RefusedCount).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines.first(), QStringLiteral("line 2: Frequency \"x\" is not a frequency"));
        QCOMPARE(lines.last(), QStringLiteral("... and 980 more"));
    }

    void importSummary_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("summary");
        // Singular for one channel; the skipped count is the number of refused rows.
        QTest::newRow("one channel") << QByteArray("Location,Frequency\n1,446.1\n")
                                     << "imported 1 channel (rows skipped: 0)";
        QTest::newRow("rows skipped") << QByteArray("Location,Frequency\n1,446.1\n2,446.2\n3,x\n")
                                      << "imported 2 channels (rows skipped: 1)";
        // A Name with text adds a second line saying names are not imported.
        QTest::newRow("names given") << QByteArray("Location,Frequency,Name\n1,446.1,Home\n")
                                     << "imported 1 channel (rows skipped: 0)\nthis radio stores no channel "
                                        "names: the Name and Comment columns are not imported";
    }
    void importSummary() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, summary);
        QCOMPARE(CsvImportSummary(ChannelsFromCsv(csv, Codeplug(), kBand)), summary);
    }

    // The records themselves, as the per-radio file of the fleet write reads them too.
    void records() {
        const QList<CsvRecord> r = SplitCsvRecords(QStringLiteral("a,\"b\nc\",d\r\n\r\n\"x\"\"y\"\re"));
        QCOMPARE(r.size(), 4);
        QCOMPARE(r.at(0).Fields, (QStringList{"a", "b\nc", "d"}));
        QCOMPARE(r.at(0).Line, 1);
        QCOMPARE(r.at(1).Line, 3);
        QVERIFY(r.at(1).IsBlank());
        QCOMPARE(r.at(2).Fields, QStringList{"x\"y"});
        QCOMPARE(r.at(2).Line, 4);
        QCOMPARE(r.at(3).Fields, QStringList{"e"});
        QCOMPARE(r.at(3).Line, 5);
        // With ; as the separator a comma is ordinary text.
        QCOMPARE(SplitCsvRecords(QStringLiteral("a;b,c"), QLatin1Char(';')).first().Fields,
                 (QStringList{"a", "b,c"}));
        // Empty input gives no records at all.
        QVERIFY(SplitCsvRecords(QString()).isEmpty());
    }

    void headerWithoutLocationOrFrequency() {
        const CsvChannels got = ChannelsFromCsv("Name,Frequency\nx,446.0\n", Codeplug(), kBand);
        QCOMPARE(got.Refused.size(), 1);
        QCOMPARE(got.Refused.first().Line, 1);
        QVERIFY(got.Channels.empty());
        // An empty file is refused too.
        QVERIFY(!ChannelsFromCsv(QByteArray(), Codeplug(), kBand).Refused.isEmpty());
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestCodeplugCsv)
#include "test_codeplugcsv.moc"
