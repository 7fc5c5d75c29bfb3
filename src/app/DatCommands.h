#pragma once

#include "core/FileIo.h"
#include "radiodata/Codeplug.h"
#include "radiodata/CodeplugCsv.h"
#include "radiodata/CodeplugJson.h"
#include "radiodata/DatFile.h"

#include <QDateTime>
#include <QString>

class Prompter;
class TLanguage;
class TfMaindb;

// The program's data as one value: the channels in use of the main table, the function settings,
// the message, the current band and the radio identity. False, with the reason, when a cell of the
// main table cannot be stored.
bool SnapshotCodeplug(const TfMaindb& db, Codeplug& plug, QString* error = nullptr);

// What the program does with a completed read: the radio's model, identity and band become
// current, the channels go through the staging table into the emptied main table, the function
// settings (clamped to their ranges) and the message are replaced, and the data counts as
// modified. False, with nothing changed, when the model is not in the catalogue.
bool ApplyReadCodeplug(TfMaindb& db, const Codeplug& plug, QString* error = nullptr);

// How the file name of a save came about; the values are the save modes the program has always had.
enum class SaveMode { CurrentName = 0, ChosenName = 1 };

// Saves the program's data into fileName; a mode that is neither does nothing. The file is written
// under a temporary name and renamed over the old one, so a failed save leaves that file as it was
// and says why. Rebuilds the two bit strings of the application state; Modified := false when the
// file is written.
bool SaveDatFile(TfMaindb& db, const QString& fileName, SaveMode mode, Prompter& prompter,
                 const QDateTime& when = QDateTime::currentDateTime());

// Reads fileName into the program. The whole file is checked first: a file that cannot be read,
// is empty, short or no codeplug at all (NotCodeplug), is of a model not in the catalogue
// (ModError) or holds a field that cannot be decoded is reported, fileName is emptied and nothing
// else changes. Otherwise the file's model becomes current; a file of another band asks whether
// to take its band (else the band stays). Its channels replace the main table, its function settings
// (not clamped) and message replace the records, and Modified := false.
bool OpenDatFile(TfMaindb& db, QString& fileName, Prompter& prompter);
// Why a .dat file did not decode (status other than Ok), in the language of `messages`.
QString DatProblemText(const TLanguage& messages, DatStatus status, const DatProblem& problem);
// The whole refusal of the file at path as the user reads it: an empty, short or foreign file "is not
// a V35 codeplug file (why)"; another model or an undecodable field is "path: why". found, when
// given, is what the file holds there (bytes in hex), shown after the reason in brackets.
QString DatRefusalText(const TLanguage& messages, const QString& path, DatStatus status,
                       const DatProblem& problem, const QString& found = QString());

// The codeplug a .dat file holds (a backup to write back), with the program's data untouched.
// False with the message OpenDatFile would show.
bool ReadDatCodeplug(const TfMaindb& db, const QString& fileName, Codeplug& plug, QString* error);

// The channels in use as CSV, written as a save is. False, with the reason shown, when a channel
// cannot be stored or the file cannot be written.
bool ExportCsvFile(const TfMaindb& db, const QString& fileName, Prompter& prompter);

// The CSV reader's refusals in the language of these messages.
CsvTexts CsvTextsOf(const TLanguage& messages);
// The file messages' words in a language.
FileTexts FileTextsOf(const TLanguage& messages);
// The JSON reader's refusals in a language.
JsonTexts JsonTextsOf(const TLanguage& messages);

// Reads a CSV file against the program's data: the rows the channels can take and those refused
// (line and reason). False, with the reason shown, when the file cannot be read at all.
bool ReadCsvFile(const TfMaindb& db, const QString& fileName, Prompter& prompter, CsvChannels& got);
// The channels taken from CSV replace those of the same number.
void ApplyCsvChannels(TfMaindb& db, const CsvChannels& got);
