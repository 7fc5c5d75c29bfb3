/*
 * Exports the channel report to PDF through ReportRenderer and reads it back as text with the
 * external pdftotext tool, so each test can check pages and lines as they were printed. A test
 * builds a UiFixture, puts channels in use with AddChannel, then calls FillReportTables, which
 * fills the myMain header list and the myAdo rows that the renderer reads; ExportPdf does both
 * steps in that order. PdfPages splits the text into pages, and Lines drops blank lines, so each
 * page starts with its four header lines and ends with its page number, and tests cut out the body
 * with mid(4). Further cases cover an export that fails under a file-size limit, filling the
 * tables twice, the frequency-mode panel, English captions, the print and preview commands, and
 * the command-line export.
 */
#include "app/DatCommands.h"
#include "core/FullDisk.h"
#include "radiodata/ChannelTable.h"
#include "ui/ReportRenderer.h"
#include "ui/UiFixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// A fixed print time, so the second header line of every page can be compared to a constant
// string.
const QDateTime kPrintedAt(QDate(2026, 12, 9), QTime(15, 24, 5));

// The text of every page of a PDF, as pdftotext lays it out.
QStringList PdfPages(const QString& pdf) {
    QProcess p;
    // -layout keeps each field on the same row as its value, and the trailing "-" sends the text
    // to standard output instead of to a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If the tool fails, or runs longer than 30 s, the result is an empty list, and the caller's
    // page-count check then reports the failure.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, so splitting on it gives one string per page plus
    // an empty piece after the last page, which is removed next.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The non-blank lines of a page, with runs of blanks folded to one.
QStringList Lines(const QString& page) {
    QStringList lines;
    for (const QString& l : page.split(QLatin1Char('\n'))) {
        // simplified() trims the line and folds each run of whitespace to one space, so wide
        // layout gaps such as "发射功率      高" become the single-space form used in the expected
        // strings.
        const QString t = l.simplified();
        if (!t.isEmpty())
            lines.append(t);
    }
    return lines;
}

// Joins the six fields of each row with pipes, so that two fillings can be compared as plain
// string lists and a mismatch prints readably.
QStringList Flatten(const QList<TAdoRecord>& rows) {
    QStringList out;
    for (const TAdoRecord& r : rows)
        out.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(r.TypeID)
                       .arg(r.TypeName, r.AField, r.AValue, r.BField, r.BValue));
    return out;
}

// Puts a channel in use as typing its receive frequency does.
void AddChannel(TfMaindb& db, int k, const QString& rx, const QString& tx) {
    db.MainTable.SetText(k, ChannelTable::RxFrequency, rx);
    db.MainTable.ActivateChannel(k);
    // An empty tx still writes the cell, and the report then prints an empty transmit value, as
    // channel 5 shows in the first test.
    db.MainTable.SetText(k, ChannelTable::TxFrequency, tx);
}

// Fills the tables from the current settings, then renders them on Letter paper at the fixed print
// time. A failed export only logs a warning and still returns the path, so the caller's page
// checks are what fail.
QString ExportPdf(UiFixture& f, const QString& name) {
    f.Window->FillReportTables();
    const QString path = f.Dir() + name;
    QString error;
    // value(0) gives a default-constructed header when myMain is empty, so the renderer always
    // receives one header record.
    const ReportRenderer report(f.Db->myMain.value(0), f.Db->myAdo, kPrintedAt);
    if (!report.ExportPdf(path, QPageSize::Letter, &error))
        qWarning() << error;
    return path;
}

// True if any character lies in the CJK Unified Ideographs, CJK Symbols and Punctuation, or
// Halfwidth and Fullwidth Forms blocks of Unicode.
bool HasCjk(const QString& text) {
    for (const QChar c : text)
        if ((c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) ||
            (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) ||
            (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF))
            return true;
    return false;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Every test reads its PDFs through pdftotext, so a missing tool fails the whole run at
        // the start instead of each test failing on empty pages.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed to read the report back");
    }

    void threeChannelsOneWithoutTransmit() {
        UiFixture f;
        f.Show();
        AddChannel(*f.Db, 1, QStringLiteral("446.00625"), QStringLiteral("446.00625"));
        AddChannel(*f.Db, 2, QStringLiteral("446.01250"), QStringLiteral("446.51250"));
        // Channel 5 has no transmit frequency, and channels 3 and 4 are unused; only channels in
        // use are printed.
        AddChannel(*f.Db, 5, QStringLiteral("460.05000"), QString());
        const QStringList pages = PdfPages(ExportPdf(f, QStringLiteral("three.pdf")));
        QCOMPARE(pages.size(), 3); // each group after the first on a new page

        for (int i = 0; i < pages.size(); ++i) {
            const QStringList lines = Lines(pages[i]);
            // Page header on every page, page number at the foot.
            QCOMPARE(lines.value(0), QStringLiteral("N47"));
            QCOMPARE(lines.value(1), QStringLiteral("2026/12/09 15:24:05"));
            QCOMPARE(lines.value(2), QStringLiteral("机型： V35"));
            QCOMPARE(lines.value(3), QStringLiteral("频率： 400.0 - 470.0MHz"));
            // Lines() has dropped the trailing blanks, so the last line is the page number,
            // counted from 1.
            QCOMPARE(lines.last(), QString::number(i + 1));
        }

        // Takes the title and the fourteen function settings. Each setting line ends with a space
        // and its value, so only the values are checked and the captions are not.
        const QStringList functions = Lines(pages[0]).mid(4, 15);
        QCOMPARE(functions.value(0), QStringLiteral("功能设置"));
        const QStringList defaults = {"开",   "开",   "有",       "关闭", "0.3", "高", "5",
                                      "自动", "橙色", "搜索扫描", "手动", "180", "宽", "有"};
        for (int i = 0; i < defaults.size(); ++i)
            QVERIFY2(functions.value(i + 1).endsWith(QLatin1Char(' ') + defaults[i]),
                     qPrintable(functions.value(i + 1)));

        // Page 2 holds the frequency-mode title and its six settings, each field on one line with
        // its value.
        const QStringList vfo = Lines(pages[1]).mid(4, 7);
        QCOMPARE(vfo,
                 (QStringList{"全频模式设置", "接收频率(MHz) 400.00000", "步进频率 12.5K", "接收亚音频 无",
                              "发射亚音频 无", "位差方向 同频", "位差频率(MHz) 0.00000"}));

        // Takes the body through to the end of the page, so the page number "3" closes the
        // expected list.
        const QStringList channels = Lines(pages[2]).mid(4);
        const QStringList expected = {
            "信道频率设置",
            "信道编号1",
            "接收频率 446.00625 发射频率 446.00625",
            "接收信令 无 发射信令 无",
            "发射功率 高 宽/窄 宽带",
            "扫描添加 是 可选信令 DTMF",
            "PTTID 开 繁忙锁定 关闭",
            "信道编号2",
            "接收频率 446.01250 发射频率 446.51250",
            "接收信令 无 发射信令 无",
            "发射功率 高 宽/窄 宽带",
            "扫描添加 是 可选信令 DTMF",
            "PTTID 开 繁忙锁定 关闭",
            "信道编号5",
            "接收频率 460.05000 发射频率", // no transmit frequency: an empty value
            "接收信令 无 发射信令 无",
            "发射功率 高 宽/窄 宽带",
            "扫描添加 是 可选信令 DTMF",
            "PTTID 开 繁忙锁定 关闭",
            "3",
        };
        QCOMPARE(channels, expected);
    }

    // A channel's six lines stay on one page; each page that continues the channels repeats the
    // group's title.
    void channelsStayWholeAcrossPages() {
        UiFixture f;
        f.Show();
        // 128 channels at six lines each are more than one page holds, so the channel group must
        // run across several pages.
        for (int k = 1; k <= 128; ++k)
            AddChannel(*f.Db, k, QStringLiteral("446.00625"), QStringLiteral("446.00625"));
        const QStringList pages = PdfPages(ExportPdf(f, QStringLiteral("all.pdf")));
        // Pages 1 and 2 hold the other groups, so more than four pages means the channels fill at
        // least three pages.
        QVERIFY(pages.size() > 4);
        int channels = 0;
        // Channel pages start at index 2. The running count checks that channels appear in order,
        // with none missing.
        for (int p = 2; p < pages.size(); ++p) {
            QStringList lines = Lines(pages[p]).mid(4);
            QCOMPARE(lines.value(0), QStringLiteral("信道频率设置"));
            QCOMPARE(lines.last(), QString::number(p + 1));
            // Removes the repeated title and the page number. What is left must be whole six-line
            // channel blocks.
            lines = lines.mid(1, lines.size() - 2);
            QVERIFY2(!lines.isEmpty() && lines.size() % 6 == 0, qPrintable(lines.join(QLatin1Char('|'))));
            for (int i = 0; i < lines.size(); i += 6) {
                // Each block starts with its channel number and ends with the PTTID line, so a
                // block split across two pages breaks either this check or the count.
                QCOMPARE(lines[i], QStringLiteral("信道编号%1").arg(++channels));
                QVERIFY(lines[i + 5].startsWith(QStringLiteral("PTTID")));
            }
        }
        QCOMPARE(channels, 128);
    }

    // A report that cannot be written in full leaves the old file as it was, and says why.
    void fullDiskKeepsTheOldReport() {
        UiFixture f;
        f.Show();
        AddChannel(*f.Db, 1, QStringLiteral("446.00625"), QStringLiteral("446.00625"));
        f.Window->FillReportTables();
        const ReportRenderer report(f.Db->myMain.value(0), f.Db->myAdo, kPrintedAt);
        const QString path = f.Dir() + QStringLiteral("old.pdf");
        // Puts a known earlier file at the target path, so the test can see whether the failed
        // export touched it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.close();
        QString error;
        {
            // Caps file size at 4096 bytes while in scope, which is less than the report needs.
            // The cap ends with the block, before the old file is read back.
            const FileSizeLimit limit(4096);
            QVERIFY(!report.ExportPdf(path, QPageSize::Letter, &error));
        }
        QVERIFY2(error.contains(QStringLiteral("File too large")), qPrintable(error));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old report"));
        // Hidden files are listed too, so any temporary or partial PDF left beside the old report
        // would show up here.
        QCOMPARE(QDir(f.Dir()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("old.pdf")});
    }

    void noChannelGivesTitleAndOneEmptyLine() {
        UiFixture f;
        f.Show();
        f.Window->FillReportTables();
        QList<TAdoRecord> channelRows;
        // With no channel in use, the channel group still has exactly one row: its title, with all
        // four field and value cells empty.
        for (const TAdoRecord& r : f.Db->myAdo)
            if (r.TypeID == TAdoRecord::Channels)
                channelRows.append(r);
        QCOMPARE(channelRows.size(), 1);
        QCOMPARE(channelRows[0].TypeName, QStringLiteral("信道频率设置"));
        QVERIFY(channelRows[0].AField.isEmpty() && channelRows[0].AValue.isEmpty() &&
                channelRows[0].BField.isEmpty() && channelRows[0].BValue.isEmpty());
        const QStringList pages = PdfPages(ExportPdf(f, QStringLiteral("empty.pdf")));
        // The empty channel group still takes page 3, holding only its title and the page number.
        QCOMPARE(pages.size(), 3);
        QCOMPARE(Lines(pages[2]).mid(4), (QStringList{"信道频率设置", "3"}));
    }

    void printingTwiceGivesTheSameReport() {
        UiFixture f;
        f.Show();
        AddChannel(*f.Db, 3, QStringLiteral("440.00000"), QStringLiteral("445.00000"));
        f.Window->FillReportTables();
        const QStringList first = Flatten(f.Db->myAdo);
        // A copy taken before the second fill, so the test can show that the header list is
        // replaced rather than appended to.
        const QList<TMainRecord> header = f.Db->myMain;
        f.Window->FillReportTables();
        // The second fill gives identical rows, so filling replaces the earlier rows instead of
        // adding more.
        QCOMPARE(Flatten(f.Db->myAdo), first);
        QCOMPARE(f.Db->myMain.size(), 1);
        QCOMPARE(header.size(), 1);
        // Two exports of the same tables must give the same text on every page.
        QCOMPARE(PdfPages(ExportPdf(f, QStringLiteral("a.pdf"))),
                 PdfPages(ExportPdf(f, QStringLiteral("b.pdf"))));
    }

    void frequencyModeAsItStandsNow() {
        UiFixture f;
        f.Show();
        TFun& fun = f.Db->FunctionSettings;
        fun.VfoRxFreq = 0.0; // prints as the band's lower edge
        fun.VfoOffset = 5.0; // simplex: printed as 0
        fun.VfoRxTone = QStringLiteral("88.5");
        fun.VfoTxTone = QStringLiteral("D023I");
        // Step index 4 prints as "25K", the second value below.
        fun.VfoStep = 4;
        f.Window->FillReportTables();
        QStringList vfo;
        for (const TAdoRecord& r : f.Db->myAdo)
            if (r.TypeID == TAdoRecord::FrequencyMode)
                vfo.append(r.AValue);
        // The values follow the panel's order: receive frequency, step, receive tone, transmit
        // tone, offset direction and offset.
        QCOMPARE(vfo, (QStringList{"400.00000", "25K", "88.5", "D023I", "同频", "0.00000"}));

        // Direction 1 prints the above-receive text, and the offset is then printed instead of 0.
        fun.OffsetDirection = 1;
        fun.VfoOffset = 75.0;  // above the panel's limit
        fun.VfoRxFreq = 500.0; // more than 10 MHz above the band
        f.Window->FillReportTables();
        vfo.clear();
        for (const TAdoRecord& r : f.Db->myAdo)
            if (r.TypeID == TAdoRecord::FrequencyMode)
                vfo.append(r.AValue);
        // A receive frequency above the band is printed as the band's upper edge, 470.
        QCOMPARE(vfo.value(0), QStringLiteral("470.00000"));
        QCOMPARE(vfo.value(4), QStringLiteral("+(高于接收)"));
        // The 75 MHz offset is printed as 69.995, the panel's limit.
        QCOMPARE(vfo.value(5), QStringLiteral("69.99500"));
        // The panel only shows: the settings themselves are not changed by printing.
        QCOMPARE(fun.VfoOffset, 75.0);
        QCOMPARE(fun.VfoRxFreq, 500.0);
    }

    void englishCaptions() {
        UiOptions options;
        // Index 1 of the Chinese|English list selects English captions.
        options.SysInfo = QStringLiteral("[SysInfo]\nDefaultLanguage=1\nLanguage=Chinese|English\n");
        UiFixture f(options);
        f.Show();
        AddChannel(*f.Db, 1, QStringLiteral("446.00625"), QString());
        const QStringList pages = PdfPages(ExportPdf(f, QStringLiteral("english.pdf")));
        QCOMPARE(pages.size(), 3);
        const QString all = pages.join(QLatin1Char('\n'));
        // Any CJK character means a caption or a value still comes from the built-in Chinese
        // texts.
        QVERIFY2(!HasCjk(all), qPrintable(all));
        QVERIFY(all.contains(QLatin1String("12.5 kHz"))); // the step texts come from the language file
        // The channel-number line, the first line after the title, ends with 1 in English as well.
        QVERIFY(Lines(pages[2]).mid(4).value(1).endsWith(QLatin1Char('1')));
    }

    void commandsHandTheReportOver_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("preview");
        QTest::newRow("print") << 7 << false;
        QTest::newRow("preview") << 8 << true;
    }
    void commandsHandTheReportOver() {
        QFETCH(int, tag);
        QFETCH(bool, preview);
        UiFixture f;
        f.Show();
        int calls = 0;
        // Starts opposite to the expected flag, so if the hook is never called the flag comparison
        // fails too.
        bool asked = !preview;
        int pages = 0;
        // Replaces the report display with a hook that opens no dialog. The hook counts calls and
        // records the preview flag and the page count.
        f.Ui->ShowReport = [&](const ReportRenderer& report, bool p, QWidget*) {
            ++calls;
            asked = p;
            // 279.4 mm is the height of a Letter page. With no channels the report has three
            // pages, one for each group.
            pages = report.PageCount(279.4);
        };
        f.Window->RunCommand(tag);
        QCOMPARE(calls, 1);
        QCOMPARE(asked, preview);
        QCOMPARE(pages, 3);
    }

    // The export runs under a QGuiApplication: a widget made on its way would abort it.
    void exportReportFromTheCommandLine() {
        UiFixture f;
        f.Show();
        AddChannel(*f.Db, 7, QStringLiteral("450.00000"), QStringLiteral("455.00000"));
        const QString dat = f.Dir() + QStringLiteral("in.dat");
        // Saves the fixture's settings, channel 7 included, as the input file for the separate
        // program.
        QVERIFY(SaveDatFile(*f.Db, dat, SaveMode::ChosenName, f.Prompts));

        const QString program = QStringLiteral(V35_BIN_DIR "/v35");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // needs no display of its own
        // With DISPLAY also removed there is no X server to connect to, so the export must work
        // without a display.
        env.remove(QStringLiteral("DISPLAY"));
        // A Chinese desktop: the report in the built-in texts compared below.
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
        p.setProcessEnvironment(env);
        const QString pdf = f.Dir() + QStringLiteral("out.pdf");
        p.start(program, {QStringLiteral("--export-report"), dat, pdf});
        // The timeout allows for starting the program and rendering the whole report.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList pages = PdfPages(pdf);
        QCOMPARE(pages.size(), 3);
        // Channel 7 on the channel page shows the report was built from the saved input file.
        QVERIFY(Lines(pages[2]).contains(QStringLiteral("信道编号7")));

        // A file that cannot be opened: exit status 1, the message, and no report.
        const QString bad = f.Dir() + QStringLiteral("short.dat");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(16, '\xFF'));
        file.close();
        const QString badPdf = f.Dir() + QStringLiteral("bad.pdf");
        p.start(program, {QStringLiteral("--export-report"), bad, badPdf});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        // The error on standard error names the input file.
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QLatin1String("short.dat")));
        // When loading fails, no PDF is created at all.
        QVERIFY(!QFile::exists(badPdf));
    }
};

// QTEST_MAIN rather than the GUI-less form, because the fixture shows widgets.
QTEST_MAIN(TestReport)
#include "test_report.moc"
