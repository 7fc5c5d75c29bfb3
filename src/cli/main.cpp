/*
 * Entry point of v35ctl. Each command file adds a CliCommand to a shared registry through a static
 * CommandRegistration. main takes --lang out of the arguments wherever it stands, picks the
 * command by its first remaining word and passes it the rest. State shared by every command is the
 * registry, the run's language name and the two console streams. RunMessages loads its catalogue
 * once, for whatever RunLanguage holds at that moment, so TakeLanguageOption must run before any
 * message is asked for. A command's help output is captured into a string and rewritten to name
 * "v35ctl COMMAND".
 */
#include "Command.h"

#include "app/CommandLine.h"
#include "app/DatCommands.h"
#include "app/FormTexts.h"
#include "app/Maindb.h"
#include "core/IniFile.h"
#include "core/SystemSettings.h"
#include "lang/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A function-local static exists as soon as it is first called, so a CommandRegistration in any
// file can push into it during static initialisation, whatever order the files are initialised in.
std::vector<CliCommand>& Registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

// The language of every message of this run: --lang's, else the one the programs start in.
QString& RunLanguage() {
    // This is set only in TakeLanguageOption. RunMessages, ApplyLanguageOption and RunGridTitles
    // read it.
    static QString name;
    return name;
}

const QString kBuiltInLanguage = QStringLiteral("Chinese");

// Command names are padded to 8 columns and listed in the registry's order.
void PrintUsage(QTextStream& out) {
    out << "Usage: v35ctl [--lang NAME] COMMAND [ARGS...]\n  or:  v35ctl --version\n\n"
           "Reads, writes and converts the data of the V35 radio without windows.\n\ncommands:\n";
    for (const CliCommand& c : Registry())
        out << "  " << QString::fromLatin1(c.Name).leftJustified(8) << ' ' << QString::fromUtf8(c.Summary)
            << '\n';
    out << "\n'v35ctl COMMAND --help' or 'v35ctl help COMMAND' describes one command.\n"
           "--lang NAME gives the messages in the language of the file NAME.Ini beside the program\n"
           "(Chinese: the built-in texts); without it, the language chosen in the program or, until\n"
           "one is chosen there, the locale's (LC_ALL, LC_MESSAGES, LANG): Chinese for zh, else English.\n";
    out.flush();
}

// The languages that have a file beside the program, and the built-in one.
QStringList KnownLanguages(const QString& programDir) {
    // The built-in name comes first. Each *.Ini file adds its base name, except SysInfo in any
    // letter case, and a name already listed is not added again.
    QStringList names{kBuiltInLanguage};
    for (const QFileInfo& f : QDir(programDir).entryInfoList({QStringLiteral("*.Ini")}, QDir::Files)) {
        const QString name = f.completeBaseName();
        if (name.compare(QLatin1String("SysInfo"), Qt::CaseInsensitive) != 0 && !names.contains(name))
            names << name;
    }
    return names;
}

// Takes "--lang NAME" or "--lang=NAME" out of args, wherever it stands. False (message on standard
// error) when the name is missing or no such language exists.
bool TakeLanguageOption(QStringList& args) {
    QString name;
    bool given = false;
    // i advances only when nothing was removed, so the argument that slides into place is checked
    // too. Given more than once, the last --lang wins. For example, ["--lang", "English", "read"]
    // leaves ["read"].
    for (int i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--lang")) {
            if (i + 1 >= args.size()) {
                StdErr() << "v35ctl: --lang wants a language name\n";
                return false;
            }
            name = args[i + 1];
            args.remove(i, 2);
            given = true;
        } else if (args[i].startsWith(QLatin1String("--lang="))) {
            // mid(7) skips the seven characters of "--lang=", so a bare "--lang=" gives an empty
            // name, which is refused below.
            name = args[i].mid(7);
            args.removeAt(i);
            given = true;
        } else {
            ++i;
        }
    }
    const QString dir = ProgramDataDir(QCoreApplication::applicationDirPath());
    // Without --lang, the language comes from StartLanguage, given the saved settings and the
    // messages locale.
    if (!given) {
        RunLanguage() = StartLanguage(LoadSystemSettings(dir), dir, MessagesLocale()).Name;
        return true;
    }
    const QStringList known = KnownLanguages(dir);
    // As typed ("english") or as the file is named ("English").
    const auto match = std::find_if(known.begin(), known.end(), [&name](const QString& k) {
        return k.compare(name, Qt::CaseInsensitive) == 0;
    });
    // A name holding '/' would name a path in another folder, so it is refused even when the
    // comparison might match.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || match == known.end()) {
        StdErr() << "v35ctl: no language '" << name << "': there is no " << LanguageFilePath(dir, name)
                 << "\n  languages: " << known.join(QStringLiteral(", ")) << '\n';
        return false;
    }
    // A file that is not a language file would give the built-in texts without a word.
    const QString path = LanguageFilePath(dir, *match);
    IniFile ini;
    QString why;
    // The file is checked only when it exists, so a known name without a file passes straight
    // through.
    if (QFileInfo::exists(path) && !ReadLanguageFile(path, ini, &why)) {
        StdErr() << "v35ctl: --lang " << name << ": " << why << '\n';
        return false;
    }
    // The stored name is the known spelling: typing "english" stores "English".
    RunLanguage() = *match;
    return true;
}

// QCommandLineParser puts the path of the program in the usage line; the user typed a command.
QString HelpWithCommandName(QString help, const QString& command) {
    // Without the multiline option, ^ anchors only at the very start, so only the first line
    // changes. For example, "Usage: ./v35ctl [options] FILE" becomes "Usage: v35ctl dump [options]
    // FILE".
    static const QRegularExpression usage(QStringLiteral("^(\\S+:) \\S+"));
    return help.replace(usage, QStringLiteral("\\1 v35ctl ") + command);
}

// Standard output is wrapped in a QFile opened once, so that StdOut can be pointed back at it
// after a help text was captured into a string.
QFile& StdOutFile() {
    static QFile file;
    if (!file.isOpen())
        file.open(stdout, QIODevice::WriteOnly);
    return file;
}

} // namespace

CommandRegistration::CommandRegistration(const CliCommand& command) {
    Registry().push_back(command);
}

QTextStream& StdErr() {
    static QTextStream s(stderr);
    return s;
}

QTextStream& StdOut() {
    static QTextStream s(&StdOutFile());
    return s;
}

// QCommandLineParser::parse expects the program as the first argument, so the command's name is
// put in front. std::nullopt means the command should go on.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const char* command, const QStringList& args,
                                    const QString& usage) {
    const QString name = QStringLiteral("v35ctl ") + QLatin1String(command);
    if (!parser.parse(QStringList{name} + args)) {
        StdErr() << name << ": " << parser.errorText() << '\n' << usage;
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        StdOut() << parser.helpText();
        return ExitOk;
    }
    return std::nullopt;
}

// The database's messages then follow the same language as RunMessages.
void ApplyLanguageOption(TfMaindb& db) {
    db.AppState.LanguageName = RunLanguage();
    db.ReloadMessages();
}

const TLanguage& RunMessages() {
    // The catalogue is loaded on the first call only. Any later change to RunLanguage does not
    // reach it.
    static const TLanguage messages = [] {
        TLanguage m;
        QString title;
        LoadMessageCatalogue(m, title, ProgramDataDir(QCoreApplication::applicationDirPath()), RunLanguage());
        return m;
    }();
    return messages;
}

CsvTexts CsvTextsOfLanguageOption() {
    return CsvTextsOf(RunMessages());
}

FileTexts RunFileTexts() {
    return FileTextsOf(RunMessages());
}

// Unlike RunMessages, this reads the language file again on every call.
QStringList RunGridTitles() {
    return GridTitles(
        FormTexts(LanguageFilePath(ProgramDataDir(QCoreApplication::applicationDirPath()), RunLanguage())));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("v35ctl"));
    QStringList args = QCoreApplication::arguments();
    // This removes the program path, leaving only what the user typed.
    args.removeFirst();
    if (!TakeLanguageOption(args)) {
        // TakeLanguageOption's message is flushed before main returns.
        StdErr().flush();
        return ExitUsage;
    }
    if (args.isEmpty()) {
        PrintUsage(StdErr());
        return ExitUsage;
    }
    QString name = args.takeFirst();
    // "help COMMAND" is "COMMAND --help".
    if (name == QLatin1String("help") && !args.isEmpty()) {
        name = args.takeFirst();
        args = QStringList{QStringLiteral("--help")};
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        PrintUsage(StdOut());
        return ExitOk;
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        StdOut() << VersionText(QStringLiteral("v35ctl")) << '\n';
        StdOut().flush();
        return ExitOk;
    }
    // A command's own --version is answered without running the command.
    for (const CliCommand& c : Registry())
        if (name == QLatin1String(c.Name)) {
            if (args.contains(QLatin1String("--version"))) {
                StdOut() << VersionText(QStringLiteral("v35ctl")) << '\n';
                StdOut().flush();
                return ExitOk;
            }
            // A command's help is caught on its way out, to name the command in its usage line.
            const bool help = args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h")) ||
                              args.contains(QLatin1String("--help-all"));
            QString helpText;
            // Everything the command writes to StdOut goes into helpText, including the help that
            // ParseCommandLine prints. Pending output is flushed first so it still reaches the
            // terminal.
            if (help) {
                StdOut().flush();
                StdOut().setString(&helpText);
            }
            const int rc = c.Run(args);
            // The stream is pointed back at standard output, and the captured help is printed with
            // its usage line rewritten.
            if (help) {
                StdOut().flush();
                StdOut().setDevice(&StdOutFile());
                StdOut() << HelpWithCommandName(helpText, name);
            }
            // Both streams are statics, so they are flushed here rather than left to their
            // destruction at exit.
            StdOut().flush();
            StdErr().flush();
            return rc;
        }
    // An unknown command also prints the usage to standard error and exits with ExitUsage.
    StdErr() << "v35ctl: unknown command '" << name << "'\n";
    PrintUsage(StdErr());
    return ExitUsage;
}
