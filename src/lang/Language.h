#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The message texts of the current language, one field per language-file key.
class TLanguage {
public:
    QString Confirmation;
    QString ExitProgram;
    QString SaveProgram;
    QString Channel;
    QString Info;
    QString OutRange;
    QString Caution;
    QString FChBigT;
    QString Close;
    QString Open;
    QString ComError;
    QString ModError;
    QString ClearData;
    QString Modforce;
    QString FrqError;
    QString All;
    QString ErrRange;
    QString ModelType;
    QString Frequency;
    QString ReadOk;
    QString WriteOk;
    QString LPortError;
    // Why a file did not open or save; %1 and %2 stand for the values named beside each.
    QString FileNotRegular;
    QString FileTooLarge;
    QString FileTooShort;     // %1 bytes held, %2 bytes needed
    QString FileUnknownModel; // %1 the model the file names
    QString FileUndecodable;  // %1 the file offset
    QString FileReadError;    // %1 the system's reason
    QString FileSaveError;    // %1 the system's reason
    // Undo step names and the clipboard's and CSV import's messages; %1..%3 as the texts show. The
    // refusal headers are followed by one line per refused cell or row.
    QString ChannelOne;
    QString ChannelMany;
    QString StepCellEdit;
    QString StepChannelEdit;
    QString StepBatchEdit;
    QString StepFunctions;
    QString StepFreqMode;
    QString StepMessage;
    QString StepTestFreq;
    QString StepPaste;
    QString StepCut;
    QString StepClear;
    QString StepInsertRow;
    QString StepRemoveRow;
    QString StepCsvImport;
    QString PasteRefused;
    QString PasteCell;
    QString PasteTooMany;
    QString PasteNothing;
    QString CellNotFrequency;
    QString CellOutsideBand;
    QString CellNotTone;
    QString CellNotItem;
    QString InsertLastInUse;
    QString CsvRefused;
    QString CsvImportRest;
    QString CsvNothing;
    // Why a CSV row is refused, as the CSV reader words it.
    QString CsvNotFrequency;
    QString CsvNotCtcss;
    QString CsvNotDcs;
    QString CsvPolarity;
    QString CsvCrossMode;
    QString CsvToneMode;
    QString CsvLocation;
    QString CsvOutsideBand;
    QString CsvReceiveFrequency;
    QString CsvTransmitFrequency;
    QString CsvDuplex;
    QString CsvMode;
    QString CsvSkip;
    QString CsvPower;
    QString CsvRepeated;
    QString CsvNoHeader;
    QString CsvLine;
    // The locale of the language ("zh_CN"): Qt's own dialogs and buttons are shown in it.
    QString Locale;
    // What a write's read-back found, and why a write could not be checked or backed up. A
    // difference is named by the part of the radio's memory it lies in; a channel's by the grid's
    // column titles, listed with ListOf.
    QString VerifyChannel;
    QString VerifyChannelUse;
    // A list, one item at a time: the list so far and the next item ("%1、%2").
    QString ListOf;
    QString VerifyBand;
    QString VerifyFunctions;
    QString VerifyAni;
    QString VerifyRadioName;
    QString VerifyMessage;
    QString VerifyChannelsInUse;
    QString VerifyScanList;
    QString VerifyModel;
    QString VerifyFreqMode;
    QString VerifyBlock;
    QString NotVerified;
    QString VerifyCancelled; // the reason NotVerified gives when the user broke the check off
    QString BackupNotSaved;
    // A result and why: "%1：%2".
    QString WithReason;
    // A typed tone refused or limited by the tone rule; a typed frequency moved to the range its
    // editor accepts; a run of channels; a batch fill that reached the band's edge; clearing many.
    QString ToneRefused; // %1 the text typed
    QString ToneLimited; // %1 the value typed, %2 the value stored
    QString FreqMoved;   // %1 typed, %2 - %3 what the editor accepts, %4 stored
    QString ChannelRun;  // %1 first, %2 last
    QString BatchMoved;  // %1 - %2 what the band accepts, %3 the channels
    QString ClearAsk;    // %1 how many channels
    // The CSV reader's record faults and an import's summary.
    QString CsvNoHeaderTried;
    QString CsvTextAfterQuote;
    QString CsvOpenQuote;
    QString CsvLongField;
    QString CsvMore;
    QString CsvNoRows;
    QString CsvImported;
    QString CsvImportedOne;
    QString CsvNoNames;
    QString WriteRefused; // %1 the block's address
    QString StopWrite;
    QString PartlyWritten;
    QString PartlyBackup; // %1 the backup file
    QString WriteBackQuestion;
    QString PartlyNoBackup;
    QString NotCodeplug; // %1 the file, %2 why
    QString NotCodeplugEmpty;
    QString NotCodeplugHeader;
    QString FileOtherBand; // %1 the file's band, %2 the current band
    QString ListMore;      // %1 how many more
    // The command-line tool's words about the files it reads and writes; %1.. as the texts show.
    QString CliIsInput;
    QString CliWrongSuffix;
    QString CliSuffixOr;
    QString CliNotRegular;
    QString CliDirectory;
    QString CliTooLarge;
    QString CliTerminal;
    QString CliTerminalForce;
    QString NotSerialPort;
    QString PortCannotOpen; // %1 the port, %2 why
    // The JSON reader's refusals, as JsonTexts names them.
    QString JsonKeyWhy;
    QString JsonKeyValueWhy;
    QString JsonNotKey;
    QString JsonNotWhole;
    QString JsonOutside;
    QString JsonNotBool;
    QString JsonNotText;
    QString JsonNotFrequency;
    QString JsonNegative;
    QString JsonNotBelow1000;
    QString JsonNotTone;
    QString JsonNotFreqMode;
    QString JsonNotFourDigits;
    QString JsonNotSixChars;
    QString JsonNotObject;
    QString JsonMissing;
    QString JsonTwice;
    QString JsonNotJson;
    QString JsonNotJsonObject;
    QString JsonIsNot;
    QString JsonNotModel;
    QString JsonNoModel;
    QString JsonNotBand;
    QString JsonNotList;
    QString JsonTooLong;
    QString JsonBadChar;
    // The command-line tool's progress, results table and outcome of a write; %1.. as each shows.
    QString CliReading;
    QString CliBackingUp;
    QString CliWriting;
    QString CliVerifying;
    QString CliWaiting;
    QString CliBlankBand;
    QString CliWrittenVerified;
    QString CliWritten;
    QString CliFailedBackup;
    QString CliFailedWrite;
    QString CliFailedReadBack;
    QString CliFailedVerify;
    QString CliFailed;
    QString CliColPort;
    QString CliColBand;
    QString CliColBackup;
    QString CliColResult;
    QString CliColSeconds;
    QString CliBackupFailed;
    QString CliVerifyFailed;
    QString CliFailedOn;
    QString CliBackupSaved;
    QString CliWrittenVerifiedOn;
    QString CliWrittenOn;
    QString CliFirstChannel;
    QString CliTryAgain;
    QString CliReadDone;    // %1 channels, %2 the band, %3 the file
    QString CliNotReadBack; // %1 the blocks
};

// text with %1 and %2 replaced by the values; a translation that left a placeholder out still
// shows its value, after the text.
QString MessageWith(const QString& text, const QString& first, const QString& second = QString());

// OutRange, then what was typed, the range the editor accepts and the value it stored (FreqMoved).
QString FrequencyMovedText(const TLanguage& messages, const QString& typed, double low, double high,
                           const QString& stored);

// ErrRange, then why the text is no tone (ToneRefused).
QString ToneRefusedText(const TLanguage& messages, const QString& typed);

// The items joined as the language lists them (ListOf).
QString ListText(const TLanguage& messages, const QStringList& items);

// Ascending channel numbers as runs, listed as the language lists: "3-7、9".
QString ChannelRunsText(const TLanguage& messages, const QList<int>& channels);
// A long list cut short for a message: the first `shown` items, one a line, then "… and N more"
// (ListMore) when the list has more items than that. total is the list's length when items holds
// only its start.
QString FirstItemsText(const TLanguage& messages, const QStringList& items, qsizetype shown,
                       qsizetype total = -1);

// The built-in title when no language file gives "AppName".
QString BuiltInAppTitle();

// The language file of a language: programDir + languageName + ".Ini".
QString LanguageFilePath(const QString& programDir, const QString& languageName);

// Reads a language file for a language named on purpose (the command line's --lang): false, with
// the reason in `why`, for a file that is unreadable, holds NUL bytes (a binary file) or has no
// section "Language" (an empty or unrelated file), which would otherwise quietly give the
// built-in texts.
bool ReadLanguageFile(const QString& path, IniFile& ini, QString* why);

// Reads every key of section "Language" every time, each with its built-in Chinese text as the
// default, so that switching back to a language without a file restores every built-in text.
// "AppName" goes to appTitle. A missing or unreadable file gives the built-in texts.
void LoadMessageCatalogue(TLanguage& messages, QString& appTitle, const QString& programDir,
                          const QString& languageName);
// The same from a language file already read.
void LoadMessageCatalogue(TLanguage& messages, QString& appTitle, const IniFile& ini);
