// The language of v35ctl's messages, through the real program: the locale, a language picked in
// the program, --lang, and language files that are not ones.
#include "SimProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns true only when the file opened and every byte went in, so callers can wrap it in
// QVERIFY. QFile's WriteOnly mode truncates, so writing to an existing path, as the language-file
// test does twice, replaces its content.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Two English words in a row: what a message of ours in English has and a Chinese one has not
// (file names, keys and option names stand alone).
bool HoldsEnglishSentence(const QString& text) {
    // Compiled once for all calls. Each word must start at a word boundary and hold only letters,
    // so "v35ctl write:" does not match: "ctl" has no boundary before it after "35". A path
    // followed by Chinese, as in "IN 是输入文件", does not match either, while "the backup" does.
    static const QRegularExpression words(QStringLiteral("\\b[A-Za-z]{2,} [A-Za-z]{2,}\\b"));
    return text.contains(words);
}

// Status stays -1 when the process does not finish within the wait or does not exit normally, so a
// crash or hang never passes as an exit code. Err and Out are read in every case.
struct Run {
    int Status = -1;
    QString Err;
    QString Out;
};

// A copy of v35ctl with the language files beside it, so that its SysInfo.Ini is the test's own.
class Installed {
public:
    // The binary and the three language and settings files are copied into a fresh temporary
    // directory per object, so each test row starts from the shipped SysInfo.Ini and may overwrite
    // it freely.
    Installed() {
        for (const char* name : {"v35ctl", "Chinese.Ini", "English.Ini", "SysInfo.Ini"})
            QFile::copy(QStringLiteral(V35_BIN_DIR "/") + QLatin1String(name), Path(QLatin1String(name)));
        // The copy is given owner read, write and execute explicitly so that QProcess can start it
        // from the temporary directory.
        QFile::setPermissions(Path(QStringLiteral("v35ctl")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Path(const QString& name) const { return Dir.filePath(name); }

    // Starts from the test's own environment and removes all four locale variables, so only the
    // row's assignments decide the language. A row with no assignments therefore runs with no
    // locale at all.
    Run Ctl(const QStringList& env, const QStringList& args) const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            e.remove(QLatin1String(name));
        // XDG_CONFIG_HOME points at a folder inside the copy's directory, so per-user
        // configuration that follows that standard is looked for there and not under the real
        // home.
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        // Each "NAME=value" entry is split at the first '=': section 0 is the name, and section 1
        // onward is everything after it, so "A=b=c" sets A to "b=c".
        for (const QString& assignment : env)
            e.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(Path(QStringLiteral("v35ctl")), args);
        Run r;
        // The wait is limited to 30 seconds. On a timeout or abnormal exit Status keeps -1, while
        // stderr and stdout are still collected for the failure message.
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit)
            r.Status = p.exitCode();
        r.Err = QString::fromUtf8(p.readAllStandardError());
        r.Out = QString::fromUtf8(p.readAllStandardOutput());
        return r;
    }

    QTemporaryDir Dir;
};

} // namespace

class TestCliLanguage : public QObject {
    Q_OBJECT

private slots:
    // One language for the whole run: the catalogue's message and the detail line (the CSV line,
    // the size of a file) alike.
    void oneLanguagePerRun_data() {
        // Columns: environment assignments, extra SysInfo.Ini lines, options placed before the
        // command, and whether Chinese is the expected language.
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QByteArray>("picked");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("chinese");
        // An empty "picked" leaves the copied SysInfo.Ini untouched, so only the locale and the
        // options decide.
        const QByteArray none;
        QTest::newRow("English desktop") << QStringList{"LANG=en_US.UTF-8"} << none << QStringList() << false;
        QTest::newRow("Chinese desktop") << QStringList{"LANG=zh_CN.UTF-8"} << none << QStringList() << true;
        // No assignments plus the removal in Ctl means no locale variable is set at all, and
        // English is expected.
        QTest::newRow("no locale at all") << QStringList() << none << QStringList() << false;
        QTest::newRow("LC_ALL overrides LANG")
            << QStringList{"LC_ALL=en_US.UTF-8", "LANG=zh_CN.UTF-8"} << none << QStringList() << false;
        QTest::newRow("LC_ALL zh overrides LANG en")
            << QStringList{"LC_ALL=zh_CN.UTF-8", "LANG=en_US.UTF-8"} << none << QStringList() << true;
        // A zh_TW locale counts as Chinese, and LC_MESSAGES outranks LANG.
        QTest::newRow("LC_MESSAGES overrides LANG")
            << QStringList{"LC_MESSAGES=zh_TW.UTF-8", "LANG=en_US.UTF-8"} << none << QStringList() << true;
        // The option value is given in lower case and still selects English over a Chinese LANG.
        QTest::newRow("--lang english, any letter case")
            << QStringList{"LANG=zh_CN.UTF-8"} << none << QStringList{"--lang", "english"} << false;
        QTest::newRow("--lang=CHINESE")
            << QStringList{"LANG=en_US.UTF-8"} << none << QStringList{"--lang=CHINESE"} << true;
        // The written list is "Chinese|English", so DefaultLanguage=0 names Chinese; with
        // LanguagePicked=1 that stored pick outranks the English locale.
        QTest::newRow("Chinese picked in the program, English desktop")
            << QStringList{"LANG=en_US.UTF-8"} << QByteArray("DefaultLanguage=0\nLanguagePicked=1\n")
            << QStringList() << true;
        QTest::newRow("English picked in the program, Chinese desktop")
            << QStringList{"LANG=zh_CN.UTF-8"} << QByteArray("DefaultLanguage=1\nLanguagePicked=1\n")
            << QStringList() << false;
        // A stored English pick and a Chinese locale are both overridden by the option.
        QTest::newRow("--lang wins over the pick")
            << QStringList{"LANG=zh_CN.UTF-8"} << QByteArray("DefaultLanguage=1\nLanguagePicked=1\n")
            << QStringList{"--lang", "Chinese"} << true;
    }
    void oneLanguagePerRun() {
        QFETCH(QStringList, env);
        QFETCH(QByteArray, picked);
        QFETCH(QStringList, options);
        QFETCH(bool, chinese);
        // A new Installed per row, so a SysInfo.Ini rewritten by one row never reaches another.
        Installed v35;
        // The language list is written as "Chinese|English" so the DefaultLanguage index in
        // "picked" points into a known order.
        if (!picked.isEmpty())
            QVERIFY(WriteAll(v35.Path(QStringLiteral("SysInfo.Ini")),
                             "[SysInfo]\nCom=Com1\nLanguage=Chinese|English\n" + picked));
        const QString csv = v35.Path(QStringLiteral("in.csv"));
        QVERIFY(WriteAll(csv, "Location,Frequency,Mode\n1,446.0,AM\n"));
        const QString dat = v35.Path(QStringLiteral("short.dat"));
        // Five bytes, where the expected message asks for 16, gives the "5 of the 16" in both
        // languages.
        QVERIFY(WriteAll(dat, "PV35 "));

        // Options come before the command name, so --lang is taken as a global option.
        const Run import =
            v35.Ctl(env, options + QStringList{"import", csv, "-o", v35.Path(QStringLiteral("out.dat"))});
        // Both refusals exit with 1. contains() is used so that any prefix the tool puts before
        // the message does not matter.
        QCOMPARE(import.Status, 1);
        const QString refusal =
            chinese ? QStringLiteral("第 2 行：Mode“AM”不是本机可用的模式（FM 或 NFM）")
                    : QStringLiteral("line 2: Mode \"AM\" is not one this radio has (FM or NFM)");
        QVERIFY2(import.Err.contains(refusal), qPrintable(import.Err));

        const Run dump = v35.Ctl(env, options + QStringList{"dump", dat});
        QCOMPARE(dump.Status, 1);
        const QString incomplete =
            chinese ? QStringLiteral("不是 V35 数据文件（只有 5 字节，应有 16 字节）")
                    : QStringLiteral("is not a V35 codeplug file (it holds 5 of the 16 bytes a codeplug file "
                                     "needs)");
        QVERIFY2(dump.Err.contains(incomplete), qPrintable(dump.Err));
    }

    // The tool's own words about files and ports, in each way of choosing the language: the
    // names it quotes stay as they are, every sentence around them is the run's language.
    void fileMessagesFollowTheLanguage_data() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("chinese");
        // Env holds one environment assignment first; any further entries are command-line
        // options, which the test splits off with mid(1).
        struct Language {
            const char* Name;
            QStringList Env;
            bool Chinese;
        };
        const Language languages[] = {{"English desktop", {"LANG=en_US.UTF-8"}, false},
                                      {"Chinese desktop", {"LANG=zh_CN.UTF-8"}, true},
                                      {"--lang english", {"LANG=zh_CN.UTF-8", "--lang", "english"}, false}};
        struct Kind {
            const char* Name;
            QStringList Args; // IN: the input file, BAD: a JSON file with a bad key, DIR: the test's folder
            const char* English;
            const char* Chinese;
        };
        // Placeholders IN, BAD and DIR stand for paths known only once the temporary directory
        // exists; the test swaps them in both the arguments and the expected text.
        const Kind kinds[] = {
            {"output is the input", {"export", "IN", "-o", "IN"}, "IN is the input file", "IN 是输入文件"},
            {"wrong suffix",
             {"build", "IN", "-o", "x.csv"},
             "x.csv: the file written here ends in .dat or .json, not .csv",
             "x.csv：这里写出的文件以 .dat 或 .json 结尾，不是 .csv"},
            {"a folder as the input", {"dump", "DIR"}, "DIR: a directory", "DIR: 是一个文件夹"},
            {"a FIFO-less device as the input",
             {"dump", "/dev/zero"},
             "/dev/zero: not a regular file",
             "/dev/zero: 不是普通文件"},
            {"a bad JSON key",
             {"build", "BAD", "-o", "x.dat"},
             "BAD: key \"Band\": 99 is not a key of this format",
             "BAD: 键“Band”：99 不是这种格式的键"},
            {"a port that is a file",
             {"read", "--port", "IN", "-o", "x.dat"},
             "cannot open IN: IN is not a serial port",
             "无法打开 IN：IN 不是串口"},
        };
        // Every kind is crossed with every language: 6 kinds by 3 languages gives 18 rows, named
        // "kind, language".
        for (const Language& l : languages)
            for (const Kind& k : kinds)
                QTest::addRow("%s, %s", k.Name, l.Name)
                    << l.Env << k.Args << QString::fromUtf8(l.Chinese ? k.Chinese : k.English) << l.Chinese;
    }
    void fileMessagesFollowTheLanguage() {
        QFETCH(QStringList, env);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QFETCH(bool, chinese);
        Installed v35;
        // in.json holds only "{}"; the kinds that use IN fail on the output name, the suffix or
        // the port before its content matters.
        const QString in = v35.Path(QStringLiteral("in.json"));
        QVERIFY(WriteAll(in, "{}"));
        const QString bad = v35.Path(QStringLiteral("bad.json"));
        // A file with a valid header whose "Band" value is 99, so the refusal names both the key
        // and the value.
        QVERIFY(WriteAll(bad, R"({"format": "v35-codeplug", "version": 1, "Band": 99})"));
        QStringList options;
        // Entries after the first are options, as in the "--lang english" row; single-entry rows
        // get none.
        if (env.size() > 1)
            options = env.mid(1);
        // Only whole arguments equal to a placeholder are swapped, so "x.csv" and "/dev/zero" pass
        // through unchanged.
        for (QString& a : args)
            a = a == QLatin1String("IN")    ? in
                : a == QLatin1String("BAD") ? bad
                : a == QLatin1String("DIR") ? v35.Dir.path()
                                            : a;
        // replace() is case-sensitive, so the lowercase "in" in "ends in .dat" stays; every
        // upper-case IN, such as both in "cannot open IN: IN is not a serial port", becomes the
        // path.
        expected.replace(QLatin1String("IN"), in)
            .replace(QLatin1String("BAD"), bad)
            .replace(QLatin1String("DIR"), v35.Dir.path());
        // Only the first entry is environment; the rest were moved in front of the command as
        // options.
        const Run r = v35.Ctl(env.mid(0, 1), options + args);
        // Each of these refusals may exit with 1 or 2, so either is accepted and the text check
        // decides.
        QVERIFY2(r.Status == 1 || r.Status == 2, qPrintable(r.Err));
        QVERIFY2(r.Err.contains(expected), qPrintable(r.Err));
        // In Chinese, apart from the quoted names, no two English words may stand together
        // anywhere in stderr.
        if (chinese)
            QVERIFY2(!HoldsEnglishSentence(r.Err), qPrintable(r.Err));
    }

    // A write to two radios, one of them silent: the results table, the failure and the summary
    // in the run's language.
    void fleetRunFollowsTheLanguage_data() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English desktop") << QStringList{"LANG=en_US.UTF-8"} << QStringList() << false;
        QTest::newRow("Chinese desktop") << QStringList{"LANG=zh_CN.UTF-8"} << QStringList() << true;
        QTest::newRow("--lang english")
            << QStringList{"LANG=zh_CN.UTF-8"} << QStringList{"--lang", "english"} << false;
    }
    void fleetRunFollowsTheLanguage() {
        QFETCH(QStringList, env);
        QFETCH(QStringList, options);
        QFETCH(bool, chinese);
        Installed v35;
        // The simulator is asked for two radios with a fault on the second; the test later expects
        // Paths[1] to be the one that fails.
        SimProcess sim({"--count", "2", "--fault", "2:silent"}, 2);
        QCOMPARE(sim.Paths.size(), 2);
        const QString in = v35.Path(QStringLiteral("in.dat"));
        // A read from the first radio makes a valid codeplug file to write back. No options are
        // passed here, so the language does not matter for this step.
        QCOMPARE(v35.Ctl(env, {"read", "--port", sim.Paths[0], "-o", in}).Status, 0);
        const Run r =
            v35.Ctl(env, options + QStringList{"write", "--port", sim.Paths[0], "--port", sim.Paths[1],
                                               "--backup", v35.Path(QStringLiteral("backups")), in});
        // One failed port out of two makes the whole run exit with 1.
        QCOMPARE(r.Status, 1);
        // The table is a header plus one row per port, so there are 3 lines after trimming.
        const QStringList rows = r.Out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(rows.size(), 3);
        // Anchored at both ends, with one or more spaces between columns, so the test does not
        // depend on column widths.
        QVERIFY2(rows[0].contains(
                     QRegularExpression(chinese ? QStringLiteral("^端口 +电台频段 +备份文件 +结果 +秒$")
                                                : QStringLiteral("^port +radio band +backup file "
                                                                 "+result +seconds$"))),
                 qPrintable(rows[0]));
        QVERIFY2(rows[1].contains(chinese ? QStringLiteral("已写入并校验")
                                          : QStringLiteral("written and verified")),
                 qPrintable(rows[1]));
        QVERIFY2(rows[2].contains(chinese ? QStringLiteral("失败：备份失败，未写入")
                                          : QStringLiteral("FAILED: backup, nothing written")),
                 qPrintable(rows[2]));
        const QString silent = sim.Paths[1];
        const QString failure =
            chinese
                ? QStringLiteral("v35ctl write: %1: 备份读取失败；没有向 %1 上的电台写入任何数据\n")
                      .arg(silent)
                : QStringLiteral("v35ctl write: %1: the backup read failed; nothing was written to the radio "
                                 "on %1\n")
                      .arg(silent);
        QVERIFY2(r.Err.contains(failure), qPrintable(r.Err));
        const QString summary = chinese ? QStringLiteral("v35ctl write: 失败的端口：%1\n").arg(silent)
                                        : QStringLiteral("v35ctl write: failed on %1\n").arg(silent);
        // The summary naming the failed port must be the last thing on stderr.
        QVERIFY2(r.Err.endsWith(summary), qPrintable(r.Err));
        if (chinese) {
            QVERIFY2(!HoldsEnglishSentence(r.Out), qPrintable(r.Out));
            // The lines of the tool itself; the indented lines below them are the line's own log.
            for (const QString& line : r.Err.split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("v35ctl")))
                    QVERIFY2(!HoldsEnglishSentence(line), qPrintable(line));
        }
    }

    // A file that is no language file is refused by name, not replaced by the built-in texts.
    void languageFileThatIsNoneIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        // An empty file has no [Language] section; the reason must be given, not the built-in
        // texts used in its place.
        QTest::newRow("empty") << QByteArray() << "no [Language] section";
        // The bytes contain NULs, so the length 18 is passed explicitly; otherwise the constructor
        // would stop at the first NUL. A [Language] header follows the binary part, so the reason
        // must be the binary data and not a missing section.
        QTest::newRow("binary") << QByteArray("\x7F"
                                              "ELF\x02\x01\x01\0\0\0[Language]\n",
                                              18)
                                << "binary data";
        // A file with sections but none called [Language] is refused with the same reason as an
        // empty one.
        QTest::newRow("other sections only")
            << QByteArray("[fMainFrm]\nN1.Caption=File\n") << "no [Language] section";
    }
    void languageFileThatIsNoneIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        Installed v35;
        // The option value is lower case while the file name is capitalised; the refusal must
        // still name this file's full path.
        QVERIFY(WriteAll(v35.Path(QStringLiteral("Klingon.Ini")), bytes));
        const QString dat = v35.Path(QStringLiteral("x.dat"));
        // Two bytes, so a run with a usable language file refuses it as too short.
        QVERIFY(WriteAll(dat, "PV"));
        const Run r = v35.Ctl({QStringLiteral("LANG=en_US.UTF-8")}, {"--lang", "klingon", "dump", dat});
        // A refused language file exits with 2, unlike the 1 of a refused data file further down.
        QCOMPARE(r.Status, 2);
        QVERIFY2(r.Err.contains(v35.Path(QStringLiteral("Klingon.Ini"))) && r.Err.contains(why),
                 qPrintable(r.Err));
        // A proper file of that language is taken.
        QVERIFY(
            WriteAll(v35.Path(QStringLiteral("Klingon.Ini")), "[Language]\nFileTooShort=tlhIngan %1/%2\n"));
        const Run good = v35.Ctl({QStringLiteral("LANG=en_US.UTF-8")}, {"--lang", "klingon", "dump", dat});
        // The language file is accepted, so the run reaches the data file and exits with 1;
        // "tlhIngan 2/16" shows the two-byte file against the 16 needed.
        QCOMPARE(good.Status, 1);
        QVERIFY2(good.Err.contains(QStringLiteral("tlhIngan 2/16")), qPrintable(good.Err));
    }

    // "help COMMAND" is "COMMAND --help", and every command answers --version.
    void helpAndVersionOfEveryCommand_data() {
        QTest::addColumn<QString>("command");
        for (const char* c : {"build", "dump", "export", "import", "ports", "read", "write"})
            QTest::newRow(c) << c;
    }
    void helpAndVersionOfEveryCommand() {
        QFETCH(QString, command);
        // Runs the build-directory binary with the inherited environment and returns "exitcode
        // stdout" as one string, so a single comparison checks both.
        const auto out = [](const QStringList& args) {
            QProcess p;
            p.start(QStringLiteral(V35_BIN_DIR "/v35ctl"), args);
            p.waitForFinished(30000);
            return QString::number(p.exitCode()) + QLatin1Char(' ') +
                   QString::fromUtf8(p.readAllStandardOutput());
        };
        const QString help = out({command, QStringLiteral("--help")});
        QVERIFY2(help.startsWith(QStringLiteral("0 Usage: v35ctl ") + command), qPrintable(help));
        // "help COMMAND" must match "COMMAND --help" in exit code and in every byte of output.
        QCOMPARE(out({QStringLiteral("help"), command}), help);
        // A command's --version prints the same as the top-level --version, which itself must
        // start with "0 v35ctl ".
        QCOMPARE(out({command, QStringLiteral("--version")}), out({QStringLiteral("--version")}));
        QVERIFY(out({QStringLiteral("--version")}).startsWith(QStringLiteral("0 v35ctl ")));
    }
};

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "test_cli_language.moc"
