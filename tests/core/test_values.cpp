/*
 * Qt Test suite for the core value helpers: snapping, formatting and parsing of frequencies and
 * band texts, tone text normalization and judgement, bit and text helpers, prompt dispatch through
 * a scripted prompter, and the fixed tone lists and picker table. Most checks are data driven:
 * each slot ending in _data declares columns and adds named rows, and Qt Test then runs the
 * matching slot once per row, which reads the row back with QFETCH. Frequencies are compared as
 * FrequencyUnits integers rather than raw doubles, so representation noise below one unit cannot
 * fail a row. The one slot that changes the process-wide default locale sets it back before it
 * returns.
 */
#include "common/ToneTexts.h"
#include "core/Prompt.h"
#include "core/ToneLists.h"
#include "core/Values.h"

#include <QLocale>
#include <QTest>

// Each private slot is found through the moc metadata and run as a test function; a slot named
// X_data feeds the rows of slot X.
class TestValues : public QObject {
    Q_OBJECT

private slots:
    // In every row the expected value is at or below the input; values already on a 5, 6.25 or
    // 12.5 kHz grid come back unchanged.
    void snapFrequency_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("odd 10 Hz moves down onto 6.25 kHz") << 400.0065 << 400.00625;
        QTest::newRow("whole kHz moves down onto 5 kHz") << 400.007 << 400.005;
        QTest::newRow("on the 6.25 kHz grid stays") << 462.5625 << 462.5625;
        QTest::newRow("12.5 kHz stays") << 460.0125 << 460.0125;
        QTest::newRow("5 kHz stays") << 460.005 << 460.005;
        QTest::newRow("low model edge stays") << 67.0 << 67.0;
        // 446.00624 lies 0.01 Hz under the 6.25 kHz step at 446.00625, so it falls to 446.0 rather
        // than rising to the step.
        QTest::newRow("just below a 6.25 step") << 446.00624 << 446.0;
        QTest::newRow("two-digit MHz") << 27.0071 << 27.00625;
        // The sum carries binary rounding error, yet the expected 146.5 shows a grid value must
        // not be moved by that error.
        QTest::newRow("float noise does not move a grid value") << 0.1 + 0.2 + 146.2 << 146.5;
    }
    void snapFrequency() {
        QFETCH(double, in);
        QFETCH(double, out);
        // FrequencyUnits(460.05) equals 46005000 elsewhere in this suite, so one unit is 10 Hz and
        // both sides are compared at that resolution.
        QCOMPARE(FrequencyUnits(SnapFrequency(in)), FrequencyUnits(out));
    }

    // The text always has five decimals, which is 10 Hz resolution, and there is no thousands
    // grouping.
    void frequencyText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("five decimals") << 460.05 << "460.05000";
        QTest::newRow("6.25 kHz step") << 446.00625 << "446.00625";
        // 145.499999999 rounds to the nearest 10 Hz, so it prints as 145.50000 rather than being
        // cut off at 145.49999.
        QTest::newRow("rounds to 10 Hz") << 145.499999999 << "145.50000";
        QTest::newRow("two digits") << 27.0 << "27.00000";
        QTest::newRow("zero") << 0.0 << "0.00000";
    }
    void frequencyText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatFrequency(value), text);
    }

    // German uses a comma as the decimal separator, so this shows that both formatting and parsing
    // ignore the default locale.
    void frequencyTextIgnoresLocale() {
        // A default-constructed QLocale copies the current default, which is set back at the end.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(FormatFrequency(460.05), QStringLiteral("460.05000"));
        double v = 0;
        // The surrounding blanks are accepted, and 460.05 MHz gives 46005000 units.
        QVERIFY(ParseFrequencyText(QStringLiteral(" 460.05 "), v));
        QCOMPARE(FrequencyUnits(v), 46005000);
        // Even under a German default locale a comma is not taken as a decimal point.
        QVERIFY(!ParseFrequencyText(QStringLiteral("460,05"), v));
        QLocale::setDefault(saved);
    }

    // Each of these texts must be refused, including ones a lenient number parser would partly
    // read, such as a numeric prefix, infinity, NaN or grouped digits.
    void parseFrequencyRefusesNonNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
        QTest::newRow("letters") << "abc";
        QTest::newRow("trailing letters") << "446.0x";
        QTest::newRow("two points") << "446.0.1";
        QTest::newRow("infinity") << "inf";
        QTest::newRow("nan") << "nan";
        QTest::newRow("comma as group separator") << "460,125";
        QTest::newRow("thousands") << "1,000";
    }
    void parseFrequencyRefusesNonNumbers() {
        QFETCH(QString, text);
        // The sentinel 123.0 shows that a refused text leaves the output argument untouched.
        double v = 123.0;
        QVERIFY(!ParseFrequencyText(text, v));
        QCOMPARE(v, 123.0);
    }

    // Values past any limit still compare as high (no overflow to the low end).
    void hugeFrequenciesSaturate() {
        // 1e308 still parses as a number; the checks below need FrequencyUnits to clamp it instead
        // of wrapping around.
        double v = 0;
        QVERIFY(ParseFrequencyText(QStringLiteral("1e308"), v));
        QVERIFY(FrequencyUnits(v) > FrequencyUnits(1000.0));
        // The negated huge value must stay negative in units, not wrap to a large positive one.
        QVERIFY(FrequencyUnits(-v) < 0);
        QVERIFY(FrequencyUnits(1e18) > FrequencyUnits(650.0));
    }

    // Band text takes the form low, dash, high, then the MHz unit; blanks around the parts are
    // tolerated.
    void parseBandText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("uhf") << "400.0 - 470.0MHz" << true << 400.0 << 470.0;
        QTest::newRow("leading blanks") << " 27.0 -  72.0MHz" << true << 27.0 << 72.0;
        QTest::newRow("odd edge") << "146.0 - 149.9MHz" << true << 146.0 << 149.9;
        // Failing rows expect 0 for both edges, the values l and h start with in the test slot.
        QTest::newRow("no dash") << "400.0 470.0MHz" << false << 0.0 << 0.0;
        QTest::newRow("no unit") << "400.0 - 470.0" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
        QTest::newRow("not numbers") << "a - bMHz" << false << 0.0 << 0.0;
    }
    void parseBandText() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, low);
        QFETCH(double, high);
        double l = 0, h = 0;
        QCOMPARE(ParseBandText(text, l, h), ok);
        QCOMPARE(FrequencyUnits(l), FrequencyUnits(low));
        QCOMPARE(FrequencyUnits(h), FrequencyUnits(high));
    }

    // Numeric tones get exactly one decimal and are clamped to 30.0 through 290.0 but not snapped
    // to the tone list. Malformed numeric text becomes 254.1 and any other malformed text becomes
    // D777N.
    void normalizeTone_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("integer gets one decimal") << "100"
                                                  << "100.0";
        QTest::newRow("list tone") << "88.5"
                                   << "88.5";
        QTest::newRow("below 30 rises") << "12"
                                        << "30.0";
        QTest::newRow("above 290 falls") << "300"
                                         << "290.0";
        QTest::newRow("not snapped to the list") << "88.7"
                                                 << "88.7";
        // 88.55 comes back as 88.5, so the expected result pins the rounding at this
        // halfway-looking value.
        QTest::newRow("two decimals rounded") << "88.55"
                                              << "88.5";
        // A text starting with a digit but not a plain number falls back to 254.1, not to D777N.
        QTest::newRow("digit then letter") << "8x"
                                           << "254.1";
        QTest::newRow("digit then comma") << "8,5"
                                          << "254.1";
        QTest::newRow("dcs normal") << "D023N"
                                    << "D023N";
        QTest::newRow("dcs inverted lower-case stays") << "D023i"
                                                       << "D023i";
        QTest::newRow("dcs lower-case n stays") << "D754n"
                                                << "D754n";
        // The digit 8 makes the code non-octal, so the whole text falls back to D777N.
        QTest::newRow("8 is not octal") << "D089N"
                                        << "D777N";
        QTest::newRow("lower-case d") << "d023N"
                                      << "D777N";
        QTest::newRow("four characters") << "D23N"
                                         << "D777N";
        QTest::newRow("six characters") << "D0234N"
                                        << "D777N";
        QTest::newRow("other suffix") << "D023X"
                                      << "D777N";
        // A trailing line end is not trimmed, so the text no longer matches the DCS pattern.
        QTest::newRow("line end after the code") << "D023N\n"
                                                 << "D777N";
        QTest::newRow("letters") << "abc"
                                 << "D777N";
        // Without a list of none words, the none text is just unknown text to NormalizeToneText.
        QTest::newRow("none text is not a tone") << "无"
                                                 << "D777N";
    }
    void normalizeTone() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(NormalizeToneText(in), out);
    }

    // The one tone rule over the shared table of texts.
    void toneRule_data() { AddToneTextRows(); }
    // JudgeTone is called here with its default arguments. The verdict is compared as an int so
    // that rows can hold it in a plain int column.
    void toneRule() {
        QFETCH(QString, text);
        QFETCH(int, verdict);
        QFETCH(QString, stored);
        const ToneJudgement judged = JudgeTone(text);
        QCOMPARE(int(judged.Result), verdict);
        QCOMPARE(judged.Text, stored);
    }

    // No tone, in either language; a tone field's own values kept when a file brings them.
    void toneRuleNoneAndStored_data() {
        // The source column says whether the text was typed by a user or read from a file. The
        // file path keeps values that typed input would refuse or limit.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("stored");
        // The enum values are stored as ints because the columns are declared as int.
        const int typed = int(ToneSource::Typed), file = int(ToneSource::Stored);
        QTest::newRow("empty") << "" << typed << int(ToneJudgement::Accepted) << "";
        // Both none words given to JudgeTone in the test slot are accepted and stored as empty
        // text, while any other word is refused.
        QTest::newRow("Chinese none") << "无" << typed << int(ToneJudgement::Accepted) << "";
        QTest::newRow("English none") << "None" << typed << int(ToneJudgement::Accepted) << "";
        QTest::newRow("another word") << "Nix" << typed << int(ToneJudgement::Refused) << "";
        // Typed 0.0 is raised to the 30.0 floor and reported as Limited, while the same text from
        // a file is accepted unchanged.
        QTest::newRow("0.0 typed is limited") << "0.0" << typed << int(ToneJudgement::Limited) << "30.0";
        QTest::newRow("0.0 from a file stays") << "0.0" << file << int(ToneJudgement::Accepted) << "0.0";
        QTest::newRow("950.0 from a file stays")
            << "950.0" << file << int(ToneJudgement::Accepted) << "950.0";
        // 850.0 from a file is not kept like 950.0 but limited to the 290.0 ceiling, as the row
        // name says.
        QTest::newRow("850.0 reads back as DCS: limited")
            << "850.0" << file << int(ToneJudgement::Limited) << "290.0";
        QTest::newRow("D089N from a file stays")
            << "D089N" << file << int(ToneJudgement::Accepted) << "D089N";
        QTest::newRow("DFFFI from a file stays")
            << "DFFFI" << file << int(ToneJudgement::Accepted) << "DFFFI";
        // A non-octal DCS code is accepted only when it comes from a file; typed input is refused.
        QTest::newRow("D089N typed") << "D089N" << typed << int(ToneJudgement::Refused) << "";
        // Refused texts store an empty string whatever the source.
        QTest::newRow("a word from a file") << "hello" << file << int(ToneJudgement::Refused) << "";
    }
    void toneRuleNoneAndStored() {
        QFETCH(QString, text);
        QFETCH(int, source);
        QFETCH(int, verdict);
        QFETCH(QString, stored);
        // The list passed here holds the none words; the source column is cast back to the
        // ToneSource enum.
        const ToneJudgement judged =
            JudgeTone(text, {QStringLiteral("无"), QStringLiteral("None")}, ToneSource(source));
        QCOMPARE(int(judged.Result), verdict);
        QCOMPARE(judged.Text, stored);
    }

    void bitsAndText() {
        // Bit 7 of 0x80 is its only set bit.
        QVERIFY(TestBit(0x80, 7));
        QVERIFY(!TestBit(0x80, 6));
        // Bit positions outside 0 through 7 report false even when every bit of the byte is set.
        QVERIFY(!TestBit(0xFF, 8));
        QVERIFY(!TestBit(0xFF, -1));
        QVERIFY(TestBit(0x01, 0));
        // The text is read as binary, with leading zeros allowed: 1010 gives 10.
        QCOMPARE(BitTextToDecimal(QStringLiteral("1010")), QStringLiteral("10"));
        QCOMPARE(BitTextToDecimal(QStringLiteral("00000001")), QStringLiteral("1"));
        QCOMPARE(BitTextToDecimal(QStringLiteral("11111111")), QStringLiteral("255"));
        // An empty text counts as zero.
        QCOMPARE(BitTextToDecimal(QString()), QStringLiteral("0"));
        QCOMPARE(ReverseText(QStringLiteral("abc")), QStringLiteral("cba"));
        QCOMPARE(ReverseText(QString()), QString());
    }

    // Kind 1 returns 1 whatever the answer. Kinds 2 and 22 pass the answer through. Kind 3 passes
    // 6, 7 and 2 through and turns any other answer into 2. Kinds outside these show no prompt and
    // return 1.
    void showPrompt_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("shown");
        QTest::newRow("information is always 1") << 1 << 1 << 1 << true;
        QTest::newRow("yes") << 2 << 6 << 6 << true;
        QTest::newRow("no") << 2 << 7 << 7 << true;
        QTest::newRow("retry") << 22 << 4 << 4 << true;
        QTest::newRow("cancel") << 22 << 2 << 2 << true;
        // The save question: Cancel for anything but Yes and No (a prompter without windows).
        QTest::newRow("yes, no, cancel: yes") << 3 << 6 << 6 << true;
        QTest::newRow("yes, no, cancel: no") << 3 << 7 << 7 << true;
        QTest::newRow("yes, no, cancel: cancel") << 3 << 2 << 2 << true;
        // Answer 1 to kind 3 is none of 6, 7 or 2, so it comes back as 2.
        QTest::newRow("yes, no, cancel: ok") << 3 << 1 << 2 << true;
        // Unknown kinds leave the prompter log empty and still return 1.
        QTest::newRow("other kinds show nothing") << 4 << 6 << 1 << false;
        QTest::newRow("kind 0 shows nothing") << 0 << 6 << 1 << false;
    }
    void showPrompt() {
        QFETCH(int, kind);
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(bool, shown);
        // The ScriptedPrompter hands out the queued answers and records each prompt it is shown in
        // Log.
        ScriptedPrompter p;
        p.Answers = {answer};
        QCOMPARE(int(ShowPrompt(p, QStringLiteral("提示"), QStringLiteral("text"), Prompter::Kind(kind))),
                 result);
        // Exactly one prompt is logged when the kind is handled, carrying the caption and the kind
        // unchanged.
        QCOMPARE(p.Log.size(), shown ? 1 : 0);
        if (shown) {
            QCOMPARE(p.Log[0].Caption, QStringLiteral("提示"));
            QCOMPARE(int(p.Log[0].Kind), kind);
        }
    }

    // With no queued answers, a kind 2 question returns 7 and a kind 22 question returns 2, the
    // same results the prompt rows get for No and Cancel.
    void unansweredQuestionsChangeNothing() {
        ScriptedPrompter p;
        QCOMPARE(int(ShowPrompt(p, QString(), QString(), Prompter::Kind(2))), 7);
        QCOMPARE(int(ShowPrompt(p, QString(), QString(), Prompter::Kind(22))), 2);
    }

    void toneLists() {
        const QStringList& longList = LongToneList();
        QCOMPARE(longList.size(), 261);
        QCOMPARE(longList.first(), QStringLiteral("无"));
        QCOMPARE(longList[1], QStringLiteral("67.0"));
        QCOMPARE(longList[50], QStringLiteral("254.1"));
        QCOMPARE(longList[51], QStringLiteral("D023N"));
        QCOMPARE(longList[155], QStringLiteral("D754N"));
        QCOMPARE(longList[156], QStringLiteral("D023I"));
        QCOMPARE(longList.last(), QStringLiteral("D754I"));
        // The long list leaves out D143 and D525, although D143 appears in the short list.
        QVERIFY(!longList.contains(QStringLiteral("D143N")));
        QVERIFY(!longList.contains(QStringLiteral("D525N")));

        const QStringList& shortList = ShortToneList();
        // 207 entries are the none entry, 40 CTCSS tones at indices 1 through 40, and 83 DCS codes
        // with N and then with I, starting at 41.
        QCOMPARE(shortList.size(), 207);
        QCOMPARE(shortList[40], QStringLiteral("254.1"));
        QCOMPARE(shortList[41], QStringLiteral("D023N"));
        QVERIFY(shortList.contains(QStringLiteral("D143N")));
        QVERIFY(shortList.contains(QStringLiteral("D143I")));
        // Each of these entries is in the long list but missing from the short one.
        for (const char* missing : {"159.8", "165.5", "171.3", "177.3", "183.5", "189.9", "196.6", "199.5",
                                    "206.5", "229.1", "D036N", "D645N"})
            QVERIFY2(!shortList.contains(QLatin1String(missing)), missing);
        QCOMPARE(shortList.last(), QStringLiteral("D754I"));

        // Every tone the lists offer is one the tone rule accepts unchanged.
        for (const QStringList* list : {&longList, &shortList})
            for (int i = 1; i < list->size(); ++i)
                QCOMPARE(NormalizeToneText(list->at(i)), list->at(i));
    }

    // The lists element by element, written out as the radio's documentation gives them.
    void toneListsElementByElement() {
        // Each list is written out in full and assembled the same way as the real list, so a
        // single wrong, missing or reordered entry fails the comparison.
        const QStringList ctcss = {
            "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
            "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
            "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
            "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
            "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1",
        };
        const QStringList longDcs = {
            "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071", "072",
            "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "145", "146", "152", "155",
            "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243", "244", "245", "246",
            "251", "252", "255", "261", "263", "265", "266", "271", "274", "306", "311", "315", "325", "331",
            "332", "343", "346", "351", "356", "364", "365", "371", "411", "412", "413", "423", "431", "432",
            "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516", "523", "526",
            "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662", "664", "703",
            "712", "723", "731", "732", "734", "743", "754",
        };
        // Long list layout is the none entry, the CTCSS tones, every DCS code with N, then every
        // DCS code with I; 1 + 50 + 105 + 105 is 261.
        QStringList expected{QStringLiteral("无")};
        expected += ctcss;
        for (const QString& code : longDcs)
            expected.append(QLatin1Char('D') + code + QLatin1Char('N'));
        for (const QString& code : longDcs)
            expected.append(QLatin1Char('D') + code + QLatin1Char('I'));
        QCOMPARE(expected.size(), 261);
        QCOMPARE(LongToneList(), expected);

        // The short CTCSS list has 40 tones, the long one without the ten tones checked as missing
        // above.
        const QStringList shortCtcss = {
            "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
            "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
            "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
            "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3", "254.1",
        };
        const QStringList shortDcs = {
            "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074",
            "114", "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172",
            "174", "205", "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311",
            "315", "331", "343", "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432",
            "445", "464", "465", "466", "503", "506", "516", "532", "546", "565", "606", "612", "624", "627",
            "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754",
        };
        // 1 + 40 + 83 + 83 gives 207.
        expected = QStringList{QStringLiteral("无")} + shortCtcss;
        for (const QString& code : shortDcs)
            expected.append(QLatin1Char('D') + code + QLatin1Char('N'));
        for (const QString& code : shortDcs)
            expected.append(QLatin1Char('D') + code + QLatin1Char('I'));
        QCOMPARE(expected.size(), 207);
        QCOMPARE(ShortToneList(), expected);

        // 133 entries are 42 CTCSS entries with a two-digit hex index from 01 to 2A, then 3 empty
        // slots, 85 DCS entries with a decimal index from 1 to 85, and 3 more empty slots.
        const QStringList picker = {
            "01-67.0-XZ",
            "02-69.3-WZ",
            "03-71.9-XA",
            "04-74.4-WA",
            "05-77.0-XB",
            "06-79.7-WB",
            "07-82.5-YZ",
            "08-85.4-YA",
            "09-88.5-YB",
            "0A-91.5-ZZ",
            "0B-94.8-ZA",
            "0C-97.4-ZB",
            "0D-100.0-1Z",
            "0E-103.5-1A",
            "0F-107.2-1B",
            "10-110.9-2Z",
            "11-114.8-2A",
            "12-118.8-2B",
            "13-123.0-3Z",
            "14-127.3-3A",
            "15-131.8-3B",
            "16-136.5-4Z",
            "17-141.3-4A",
            "18-146.2-4B",
            "19-151.4-5Z",
            "1A-156.7-5A",
            "1B-162.2-5B",
            "1C-167.9-6Z",
            "1D-173.8-6A",
            "1E-179.9-6B",
            "1F-186.2-7Z",
            "20-192.8-7A",
            "21-203.5-M1",
            "22-206.5-8Z",
            "23-210.7-M2",
            "24-218.1-M3",
            "25-225.7-M4",
            "26-229.1-9Z",
            "27-233.6-M5",
            "28-241.8-M6",
            "29-250.3-M7",
            "2A-254.1-0Z",
            "",
            "",
            "",
            "1-D023",
            "2-D025",
            "3-D026",
            "4-D031",
            "5-D032",
            "6-D043",
            "7-D047",
            "8-D051",
            "9-D054",
            "10-D065",
            "11-D071",
            "12-D072",
            "13-D073",
            "14-D074",
            "15-D114",
            "16-D115",
            "17-D116",
            "18-D125",
            "19-D131",
            "20-D132",
            "21-D134",
            "22-D143",
            "23-D152",
            "24-D155",
            "25-D156",
            "26-D162",
            "27-D165",
            "28-D172",
            "29-D174",
            "30-D205",
            "31-D223",
            "32-D226",
            "33-D243",
            "34-D244",
            "35-D245",
            "36-D251",
            "37-D261",
            "38-D263",
            "39-D265",
            "40-D271",
            "41-D306",
            "42-D311",
            "43-D315",
            "44-D331",
            "45-D343",
            "46-D346",
            "47-D351",
            "48-D364",
            "49-D365",
            "50-D371",
            "51-D411",
            "52-D412",
            "53-D413",
            "54-D423",
            "55-D431",
            "56-D432",
            "57-D445",
            "58-D464",
            "59-D465",
            "60-D466",
            "61-D503",
            "62-D506",
            "63-D516",
            "64-D525",
            "65-D532",
            "66-D546",
            "67-D565",
            "68-D606",
            "69-D612",
            "70-D624",
            "71-D627",
            "72-D631",
            "73-D632",
            "74-D645",
            "75-D654",
            "76-D662",
            "77-D664",
            "78-D703",
            "79-D712",
            "80-D723",
            "81-D731",
            "82-D732",
            "83-D734",
            "84-D743",
            "85-D754",
            "",
            "",
            "",
        };
        // 42 + 3 + 85 + 3 is 133.
        QCOMPARE(picker.size(), 133);
        QCOMPARE(PickerTable(), picker);
    }

    // These indices only work with the layout checked above: the CTCSS block ends at index 41, the
    // empty slots sit at 42 to 44, and the DCS block begins at 45.
    void pickerTable() {
        const QStringList& t = PickerTable();
        QCOMPARE(t.size(), 133);
        QCOMPARE(t[0], QStringLiteral("01-67.0-XZ"));
        QCOMPARE(t[9], QStringLiteral("0A-91.5-ZZ"));
        QCOMPARE(t[26], QStringLiteral("1B-162.2-5B"));
        // Index 41 holds hex entry 2A, which is 42, the last CTCSS slot.
        QCOMPARE(t[41], QStringLiteral("2A-254.1-0Z"));
        QVERIFY(t[42].isEmpty() && t[43].isEmpty() && t[44].isEmpty());
        QCOMPARE(t[45], QStringLiteral("1-D023"));
        // Index 45 + 63 is the 64th DCS entry, D525, a code the picker offers although neither
        // tone list has it.
        QCOMPARE(t[45 + 63], QStringLiteral("64-D525"));
        QCOMPARE(t[129], QStringLiteral("85-D754"));
        // The last three slots are empty, closing the table at 133 entries.
        QVERIFY(t[130].isEmpty() && t[131].isEmpty() && t[132].isEmpty());
    }
};

// Runs the suite under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestValues)
#include "test_values.moc"
