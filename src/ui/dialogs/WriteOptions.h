#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TfMaindb;
struct WriteDifference;

// Whether a write from the program reads a backup first and checks what it wrote: on until the
// user clears the boxes, and remembered in SysInfo.Ini (section "SafeWrite") from then on.
struct WriteSafety {
    bool Backup = true;
    bool Verify = true;
};

WriteSafety LoadWriteSafety(const QString& programDir);
// Everything else in the file stays. False with the reason when it cannot be written.
bool SaveWriteSafety(const QString& programDir, const WriteSafety& safety, QString* error = nullptr);

// The blocks a write's read-back found stored differently, one line each in the program's language:
// the channel and the grid titles of its values that differ, or the part of the memory.
QStringList DifferenceLines(const QList<WriteDifference>& differences, const TfMaindb& db);
