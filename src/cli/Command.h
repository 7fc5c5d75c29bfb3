#pragma once

#include "core/FileIo.h"
#include "radiodata/CodeplugCsv.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

#include <optional>

class TfMaindb;
class TLanguage;

// Every subcommand lives in its own file and registers itself with a static CommandRegistration.
// `run` gets the arguments after the subcommand name and returns the exit status:
// 0 success, 1 failure (message on standard error), 2 wrong usage.
struct CliCommand {
    const char* Name;
    const char* Summary;
    int (*Run)(const QStringList& args);
};

class CommandRegistration {
public:
    explicit CommandRegistration(const CliCommand& command);
};

enum ExitStatus { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

QTextStream& StdErr();
QTextStream& StdOut();

// Parses the arguments of `command` ("v35ctl COMMAND" in the help's usage line). Nothing when the
// command goes on; otherwise its exit status: the error and `usage` for a bad argument, the help
// text for --help.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const char* command, const QStringList& args,
                                    const QString& usage);

// The run's language (--lang, else the one the programs start in: StartLanguage) for db's messages.
void ApplyLanguageOption(TfMaindb& db);
// The messages of the run's language.
const TLanguage& RunMessages();
// The CSV import's refusals in the run's language.
CsvTexts CsvTextsOfLanguageOption();
// The file messages' words in the run's language.
FileTexts RunFileTexts();
// The channel grid's column titles in the run's language.
QStringList RunGridTitles();
