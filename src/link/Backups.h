#pragma once

#include "radiodata/Codeplug.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TFrqList;
class TMacList;
class TMacType;

// What a radio held before it was written, kept as a .dat file that opens like any other.
// Names carry the model, date, time and band: "V35_2026-12-11_19-05-12_400-470MHz.dat" (with
// "-2", "-3" ... when two radios of the same band are backed up in the same second).

constexpr int kBackupsKept = 50;

// The program's backups: "v35/backups" in the user's data directory (~/.local/share/v35/backups).
// One fixed folder, not each program's own data directory: the V35 window and v35ctl share it.
QString DefaultBackupDir();

// The .dat bytes of a backup: the blocks exactly as read, behind the header a save writes; the
// blocks a read does not take (the channel bitmaps, the model block) as a write of `plug` would
// leave them.
QByteArray BackupDatBytes(const QByteArray& rawImage, const Codeplug& plug, const TMacType& model,
                          const QString& bandText, const QString& dateText);

// Writes the backup into dir (created if missing) under a name no other file has: the name is taken
// by creating the file, so that two runs saving in the same second never write over each other.
// It does not prune (PruneBackups). False with the reason when it cannot be written.
bool SaveBackup(const QString& dir, const QByteArray& rawImage, const Codeplug& plug, const TMacType& model,
                const TFrqList& bands, const QDateTime& when, QString* path, QString* error);

struct BackupEntry {
    QString Path;
    QDateTime When;
    QString BandText; // from the file's band block; empty when the file does not open
    int Channels = -1;
    QString Problem; // why the file does not open
};

// The backups in dir, newest first.
QList<BackupEntry> ListBackups(const QString& dir, const TMacList& catalogue, const TFrqList& bands);

// Removes the backups in dir but the newest `newest` and those named in keep (the backups of a run
// still under way or still shown); other files stay.
void PruneBackups(const QString& dir, const QStringList& keep = {}, int newest = kBackupsKept);
