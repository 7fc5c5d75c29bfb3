/*
 * Reads and stores the two write-safety switches in the "SafeWrite" section of the system settings
 * file, and forwards a write check's differences to the shared formatter with this program's
 * messages and grid titles. Loading and saving may use different paths: reads come from the read
 * path, saves go to the write path.
 */
#include "WriteOptions.h"

#include "app/FormTexts.h"
#include "app/Maindb.h"
#include "core/IniFile.h"
#include "core/SystemSettings.h"
#include "link/WriteCheck.h"
#include "radiodata/WriteRead.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("SafeWrite");

} // namespace

WriteSafety LoadWriteSafety(const QString& programDir) {
    IniFile ini;
    ini.Load(SystemSettingsReadPath(programDir));
    WriteSafety s;
    // Only "0" (after trimming) turns a switch off; a missing key or any other text leaves it on.
    s.Backup =
        ini.Value(kSection, QStringLiteral("Backup"), QStringLiteral("1")).trimmed() != QLatin1String("0");
    s.Verify =
        ini.Value(kSection, QStringLiteral("Verify"), QStringLiteral("1")).trimmed() != QLatin1String("0");
    return s;
}

bool SaveWriteSafety(const QString& programDir, const WriteSafety& safety, QString* error) {
    const QString path = SystemSettingsWritePath(programDir);
    IniFile ini;
    // With no file at the write path yet, the read path's contents are loaded instead, so a first
    // save carries the other settings over.
    if (!ini.Load(path))
        ini.Load(SystemSettingsReadPath(programDir));
    ini.SetValue(kSection, QStringLiteral("Backup"),
                 safety.Backup ? QStringLiteral("1") : QStringLiteral("0"));
    ini.SetValue(kSection, QStringLiteral("Verify"),
                 safety.Verify ? QStringLiteral("1") : QStringLiteral("0"));
    // Creates the write path's folder if it is absent, before the save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ini.Save(path, error);
}

QStringList DifferenceLines(const QList<WriteDifference>& differences, const TfMaindb& db) {
    return DifferenceLines(differences, db.Messages, GridTitles(FormTexts(db.AppState)));
}
