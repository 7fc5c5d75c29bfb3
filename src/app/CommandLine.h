#pragma once

#include <QString>

class QCommandLineParser;

// The program's version, as every tool prints it with --version: "v35 1.0".
QString VersionText(const QString& program);

// The options of the desktop program. The same parser gives `v35 --help`, and the build makes the
// manual page from that help, so that the two say the same.
void AddProgramOptions(QCommandLineParser& parser);

// The help text with the program's name in the usage line instead of the path it was run by.
QString HelpTextOf(const QCommandLineParser& parser, const QString& program);
