/*
 * Checks that a codeplug is written to and read back from a V35 .dat file byte for byte.
 * SamplePlug builds a fixed codeplug and SampleFile encodes it with a fixed band string and date,
 * so every run yields the same bytes. The layout test pins those bytes block by block, and the
 * round-trip test decodes them again. Other tests damage single bytes of the same file and expect
 * a given DatStatus and error text. They also check which regions the decoder ignores.
 */
#include "TestBytes.h"
#include "common/Catalogue.h"

#include "core/MacType.h"
#include "radiodata/DatFile.h"

#include <QTest>

namespace {

// Returns the hex text of count bytes at offset, one 16-byte block by default, so a comparison
// failure prints readable bytes.
QString At(const QByteArray& file, int offset, int count = kBlockSize) {
    return Hex(file.mid(offset, count));
}

// Channel 1 has both tones; channel 2 has no transmit frequency (-1.0) and ScanAdd 0, so the two
// channels differ in the used and scan bitmaps. The frequency mode and line A are also set, so
// their blocks are not blank.
Codeplug SamplePlug() {
    Codeplug plug;
    ChannelValues one;
    one.RxFrequency = 446.00625;
    one.TxFrequency = 446.00625;
    one.RxTone = QStringLiteral("67.0");
    one.TxTone = QStringLiteral("D023N");
    plug.Channels[1] = one;
    ChannelValues two;
    two.RxFrequency = 446.0125;
    two.TxFrequency = -1.0;
    two.ScanAdd = 0;
    plug.Channels[2] = two;
    plug.Functions.VfoRxFreq = 446.00625;
    plug.Functions.VfoOffset = 5.0;
    plug.Message.LineA = QStringLiteral("HELLO");
    return plug;
}

// The date is fixed so the header bytes that depend on it stay the same between runs.
QByteArray SampleFile() {
    Catalogue c;
    return EncodeDatFile(SamplePlug(), c.V35(), QStringLiteral("400.0 - 470.0MHz"),
                         QStringLiteral("2026-12-09 15:24"));
}

} // namespace

class TestDatFile : public QObject {
    Q_OBJECT

private slots:
    // 3232 bytes is 202 blocks of 16.
    void layoutOfAV35File() {
        const QByteArray file = SampleFile();
        QCOMPARE(file.size(), 3232);
        // Bytes 5-7 hold the band digits packed two per byte ("400470" gives 40 04 70); bytes 8
        // onward follow from the date string passed to EncodeDatFile.
        QCOMPARE(At(file, 0x0000), Hex("50 56 33 35 20 40 04 70 EA 07 0C 09 0F 18 FF FF"));
        // Channel k starts at file offset 16 * k, so channel 1 is at 0x0010 and channel 128 at
        // 0x0800.
        QCOMPARE(At(file, 0x0010), Hex("25 06 60 44 25 06 60 44 70 06 23 80 02 F9 FF FF"));
        // No transmit frequency: bytes 4-7 are 0xFF.
        QCOMPARE(At(file, 0x0020), Hex("50 12 60 44 FF FF FF FF FF FF FF FF 02 F1 FF FF"));
        QCOMPARE(At(file, 0x0030), Hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
        QCOMPARE(At(file, 0x0800), Hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF")); // channel 128
        // Byte 10 of this block holds the file's band id: F3 here is the 243 that fileComesBack
        // expects, and frequencyModeFallback overwrites the same byte.
        QCOMPARE(At(file, 0x0810), Hex("FF FF FF FF FF FF FF FF FF FF F3 3A FF FF FF FF"));
        QCOMPARE(At(file, 0x0820), Hex("00 FF 47 05 06 00 00 FF FF 05 FF FF FF FF FF FF"));
        QCOMPARE(At(file, 0x0830), Hex("31 32 33 34 FF FF FF FF FF FF FF FF FF FF FF FF"));
        QCOMPARE(At(file, 0x0840), Hex("41 41 41 41 41 41 FF FF FF FF FF FF FF FF FF FF"));
        // 0x0BF0 - 0x0850 = 928 bytes, which is 58 blocks that stay blank.
        QCOMPARE(file.mid(0x0850, 0x0BF0 - 0x0850), QByteArray(58 * 16, char(0xFF)));
        QCOMPARE(At(file, 0x0BF0), Hex("48 45 4C 4C 4F FF FF FF FF FF FF FF FF FF FF FF"));
        QCOMPARE(file.mid(0x0C00, 48), QByteArray(48, char(0xFF)));
        // Bit k-1 of these bitmaps stands for channel k. Channels 1 and 2 are in use, giving 03
        // here; at 0x0C50 only channel 1 scans, because channel 2 has ScanAdd 0, giving 01.
        QCOMPARE(At(file, 0x0C30), Hex("03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        QCOMPARE(At(file, 0x0C40), Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        QCOMPARE(At(file, 0x0C50), Hex("01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        QCOMPARE(At(file, 0x0C60), Hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        QCOMPARE(At(file, 0x0C70), Hex("50 56 33 35 20 F3 00 00 FF FF FF FF FF FF FF FF"));
        QCOMPARE(At(file, 0x0C80), Hex("03 FF 00 01 05 00 00 01 01 00 00 06 02 00 01 01"));
        QCOMPARE(At(file, 0x0C90), Hex("44 60 06 25 00 50 00 00 00 00 12 50 FF FF FF FF"));
        Catalogue c;
        // DatFileSize has to agree with the length EncodeDatFile produced for the same model.
        QCOMPARE(DatFileSize(c.V35()), 3232);
    }

    void bandDigits_data() {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("bytes");
        // Each edge becomes three digits: 27.0 is zero-padded to 027, and 149.9 becomes 150.
        QTest::newRow("400.0 - 470.0MHz") << "400.0 - 470.0MHz"
                                          << "400470" << Hex("40 04 70");
        QTest::newRow(" 27.0 -  72.0MHz") << " 27.0 -  72.0MHz"
                                          << "027072" << Hex("02 70 72");
        QTest::newRow("146.0 - 149.9MHz") << "146.0 - 149.9MHz"
                                          << "146150" << Hex("14 61 50");
        // A half is rounded up: 450.5 gives 451 and 453.5 gives 454.
        QTest::newRow("halves go upward") << "450.5 - 453.5MHz"
                                          << "451454" << Hex("45 14 54");
        // A string that is not a band gives zeros rather than an error.
        QTest::newRow("not a band") << ""
                                    << "000000" << Hex("00 00 00");
    }
    void bandDigits() {
        QFETCH(QString, band);
        QFETCH(QString, digits);
        QFETCH(QString, bytes);
        QCOMPARE(DatBandDigits(band), digits);
        Catalogue c;
        // The header digits come from the band string alone, so an empty Codeplug is enough here.
        const QByteArray file = EncodeDatFile(Codeplug{}, c.V35(), band, QStringLiteral("2026-12-09 15:24"));
        QCOMPARE(At(file, 5, 3), bytes);
    }

    void fileComesBack() {
        Catalogue c;
        DatContents contents;
        QString error;
        QCOMPARE(DecodeDatFile(SampleFile(), c.Models, c.Bands, std::nullopt, contents, &error),
                 DatStatus::Ok);
        QCOMPARE(contents.Header.IdentityText, QStringLiteral("PV35 "));
        QCOMPARE(contents.Header.BandText, QStringLiteral("400470"));
        QCOMPARE(contents.Header.DateText, QStringLiteral("2026-12-09 15:24"));
        QCOMPARE(contents.Model, &c.V35());
        // FileBandId is read from the band byte at 0x0810 + 10 (F3 = 243).
        QCOMPARE(contents.FileBandId, 243);
        // The codeplug compares equal only if every field set in SamplePlug survives the encoding.
        QVERIFY(contents.Plug == SamplePlug());
    }

    void frequencyModeFallback() {
        Catalogue c;
        QByteArray file = SampleFile();
        // Blanking the first four bytes of the frequency-mode block makes the decoder fall back
        // for the receive frequency.
        file.replace(0x0C90, 4, QByteArray(4, char(0xFF)));
        file.replace(0x0810 + 10, 1, QByteArray(1, char(246))); // the file's band: 136.0 - 174.0MHz
        DatContents contents;
        // With no frequency passed, the fallback is the lower edge of the file's band (136.0 for
        // band 246). Passing 400.0 in the next call makes that value the one used.
        QCOMPARE(DecodeDatFile(file, c.Models, c.Bands, std::nullopt, contents, nullptr), DatStatus::Ok);
        QCOMPARE(contents.Plug.Functions.VfoRxFreq, 136.0);
        QCOMPARE(contents.Plug.BandId, 246);
        QCOMPARE(DecodeDatFile(file, c.Models, c.Bands, 400.0, contents, nullptr), DatStatus::Ok);
        QCOMPARE(contents.Plug.Functions.VfoRxFreq, 400.0);
    }

    void badFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("named");
        const QByteArray good = SampleFile();
        // Each row gives the status expected and a piece of text the error message must contain.
        QTest::newRow("empty") << QByteArray() << int(DatStatus::TooShort) << "0 bytes";
        QTest::newRow("header only") << good.left(16) << int(DatStatus::TooShort)
                                     << "16 bytes; a V35 file has 3232";
        // One byte short of 3232 is still refused.
        QTest::newRow("one byte short") << good.left(3231) << int(DatStatus::TooShort) << "3231 bytes";
        // What is no codeplug at all says so, and shows its first bytes.
        QTest::newRow("JSON") << QByteArray("{\n  \"Identity\": \"V35\"\n}\n").repeated(100)
                              << int(DatStatus::NotCodeplug) << "first bytes are 7B 0A 20 20 22 49 64 65";
        // Text starting with P is still refused because the rest of the header does not match.
        QTest::newRow("text beginning with P")
            << QByteArray("PLEASE READ THIS FIRST\n").repeated(150) << int(DatStatus::NotCodeplug)
            << "does not begin with a codeplug header";
        QByteArray month = good;
        // Byte 10 of the header is checked as a month, so 13 makes the whole file not a codeplug.
        month[10] = 13;
        QTest::newRow("month 13") << month << int(DatStatus::NotCodeplug) << "codeplug header";
        QByteArray other = good;
        other.replace(0, 5, "PX99 ");
        // The identity after the leading P is quoted in the error and matched case-sensitively, so
        // "v35" is unknown.
        QTest::newRow("unknown identity") << other << int(DatStatus::UnknownModel) << "\"X99\"";
        QByteArray lower = good;
        lower.replace(0, 5, "Pv35 ");
        QTest::newRow("identity in lower case") << lower << int(DatStatus::UnknownModel) << "\"v35\"";
        QByteArray tone = good;
        // Bytes 8-9 of channel 1's block are its receive tone; 12 AB decodes to no tone, and the
        // error names the channel, offset and bytes.
        tone.replace(0x0010 + 8, 2, HexToBytes("12 AB"));
        QTest::newRow("tone field 12 AB") << tone << int(DatStatus::Undecodable)
                                          << "channel 1 (file offset 0x0010): receive tone bytes 12 AB";
        QByteArray vfo = good;
        vfo.replace(0x0C90 + 14, 2, HexToBytes("AB 12"));
        QTest::newRow("frequency-mode tone")
            << vfo << int(DatStatus::Undecodable)
            << "(file offset 0x0C90): frequency-mode transmit tone bytes AB 12";
    }
    void badFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, named);
        Catalogue c;
        DatContents contents;
        // A sentinel band id shows whether a failed decode wrote into contents.
        contents.FileBandId = 99;
        QString error;
        QCOMPARE(int(DecodeDatFile(bytes, c.Models, c.Bands, std::nullopt, contents, &error)), status);
        QVERIFY2(error.contains(named), qPrintable(error));
        QCOMPARE(contents.FileBandId, 99);
        // On any failure the codeplug stays default-constructed and FileBandId keeps its sentinel.
        QVERIFY(contents.Plug == Codeplug{});
    }

    // Garbage in the blank gap at 0x0850 and in the bitmap block at 0x0C30 is ignored, so the
    // decoder reads neither region.
    void gapRecordsAreNotRead() {
        Catalogue c;
        QByteArray file = SampleFile();
        file.replace(0x0850, 4, HexToBytes("12 AB 12 AB"));
        file.replace(0x0C30, 4, HexToBytes("12 AB 12 AB"));
        DatContents contents;
        QCOMPARE(DecodeDatFile(file, c.Models, c.Bands, std::nullopt, contents, nullptr), DatStatus::Ok);
        QVERIFY(contents.Plug == SamplePlug());
    }
};

QTEST_GUILESS_MAIN(TestDatFile)
#include "test_datfile.moc"
