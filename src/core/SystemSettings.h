#pragma once

#include <QString>

// What SysInfo.Ini holds for the program. Only this module reads or writes that file.
struct SystemSettings {
    QString PortName = QStringLiteral("Com1");
    int LanguageIndex = 0;
    QString HelpPrefix = QStringLiteral("KX");
    int PicIndex = 1;
    QString LanguageName = QStringLiteral("Chinese");
    QString LanguageList = QStringLiteral("Chinese|English");
    // The main window as the user left it: saveGeometry() in base64 and the grid's column widths
    // ("60,80,..."); empty before the first close.
    QString WindowGeometry;
    QString ColumnWidths;
    // Whether the user has chosen the language in the language dialog ("LanguagePicked=1", or a
    // "DefaultLanguage" other than the first, which only that dialog writes). Until then the
    // programs start in the locale's language and "DefaultLanguage" stays as it is.
    bool LanguagePicked = false;
};

// The directory of the language files, the default SysInfo.Ini and the user guides: the program's
// own directory in a build tree (the build copies them there), <prefix>/share/v35 for an installed
// program. With its trailing separator.
QString ProgramDataDir(const QString& executableDir);
// Whether dir is the shared data directory of an installed program: SysInfo.Ini is then always the
// user's own copy, even where the user may write that directory (an install under $HOME).
bool IsSharedDataDir(const QString& dir);

// Where SysInfo.Ini is read from: where it is written, when that file exists; otherwise the
// program directory's copy (the defaults a new user copy starts from).
QString SystemSettingsReadPath(const QString& programDir);
// Where it is written: the program directory when it may be written and is no shared data
// directory, else the user's configuration directory.
QString SystemSettingsWritePath(const QString& programDir);

class IniFile;

// Missing file, missing keys and non-numbers take the defaults; nothing is reported.
SystemSettings LoadSystemSettings(const QString& programDir);
SystemSettings SystemSettingsFromIni(const IniFile& ini);
// The keys written back at shutdown, set in ini.
void StoreSystemSettings(IniFile& ini, const SystemSettings& settings);
// Writes "Com", "DefaultLanguage", "PicID" (PicIndex - 1) and the window's section; everything else
// in the file stays.
bool SaveSystemSettings(const QString& programDir, const SystemSettings& settings, QString* error = nullptr);

// The display names of the languages as written in `languageName`: the key of that name, "中文|英文"
// when it is missing.
QString LanguageDisplayList(const QString& programDir, const QString& languageName);

// Item `index` (from 0) of a "|"-separated list; past the end or negative gives the empty text.
QString LanguageListItem(const QString& list, int index);

// The locale that names the language of messages, as POSIX looks it up: the first non-empty of
// LC_ALL, LC_MESSAGES and LANG ("zh_CN.UTF-8"); empty when none is set.
QString MessagesLocale();

// The language a run of any of the programs speaks when no language is named on its command line:
// the one picked in the language dialog; else Chinese for a "zh" locale; else English when its
// language file is in programDir (and the language list holds it); else the built-in texts
// (index 0). Index and name as in SystemSettings.
struct LanguageChoice {
    int Index = 0;
    QString Name;
};
LanguageChoice StartLanguage(const SystemSettings& settings, const QString& programDir,
                             const QString& locale);

// Whether a port name is the built-in default ("Com1", or none at all): it names no port the user
// chose, so a port that is listed may take its place.
bool IsDefaultPortName(const QString& name);

// The user's directory for SysInfo.Ini when the program directory is read-only.
QString UserConfigDir();
