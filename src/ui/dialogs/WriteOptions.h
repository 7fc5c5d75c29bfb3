#pragma once

#include <QString>

// Whether a write from the program reads a backup first and checks what it wrote: on until the
// user clears the boxes, and remembered in SysInfo.Ini (section "SafeWrite") from then on.
struct WriteSafety {
    bool Backup = true;
    bool Verify = true;
};

WriteSafety LoadWriteSafety(const QString& programDir);
// Everything else in the file stays. False with the reason when it cannot be written.
bool SaveWriteSafety(const QString& programDir, const WriteSafety& safety, QString* error = nullptr);
