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
    s.Backup =
        ini.Value(kSection, QStringLiteral("Backup"), QStringLiteral("1")).trimmed() != QLatin1String("0");
    s.Verify =
        ini.Value(kSection, QStringLiteral("Verify"), QStringLiteral("1")).trimmed() != QLatin1String("0");
    return s;
}

bool SaveWriteSafety(const QString& programDir, const WriteSafety& safety, QString* error) {
    const QString path = SystemSettingsWritePath(programDir);
    IniFile ini;
    if (!ini.Load(path))
        ini.Load(SystemSettingsReadPath(programDir));
    ini.SetValue(kSection, QStringLiteral("Backup"),
                 safety.Backup ? QStringLiteral("1") : QStringLiteral("0"));
    ini.SetValue(kSection, QStringLiteral("Verify"),
                 safety.Verify ? QStringLiteral("1") : QStringLiteral("0"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ini.Save(path, error);
}

QStringList DifferenceLines(const QList<WriteDifference>& differences, const TfMaindb& db) {
    const TLanguage& m = db.Messages;
    const QStringList titles =
        FormTexts(db.AppState)
            .Items(QStringLiteral("fMainFrm"), QStringLiteral("BColText"), BuiltInGridTitles());
    QStringList lines;
    for (const WriteDifference& d : differences) {
        using Part = WriteDifference::Part;
        switch (d.What) {
        case Part::Channel: {
            if (d.UseDiffers || d.Columns.isEmpty()) {
                lines << MessageWith(m.VerifyChannelUse, QString::number(d.Index));
                break;
            }
            QStringList values;
            for (const int column : d.Columns)
                values << titles.value(column - 1);
            lines << MessageWith(m.VerifyChannel, QString::number(d.Index), ListText(m, values));
            break;
        }
        case Part::Band:
            lines << m.VerifyBand;
            break;
        case Part::FunctionFlags:
        case Part::FunctionSettings:
            lines << m.VerifyFunctions;
            break;
        case Part::AniCode:
            lines << m.VerifyAni;
            break;
        case Part::RadioName:
            lines << m.VerifyRadioName;
            break;
        case Part::Message:
            lines << MessageWith(m.VerifyMessage, QString::number(d.Index + 1));
            break;
        case Part::ChannelsInUse:
            lines << m.VerifyChannelsInUse;
            break;
        case Part::ScanList:
            lines << m.VerifyScanList;
            break;
        case Part::ModelAndBand:
            lines << m.VerifyModel;
            break;
        case Part::FrequencyMode:
            lines << m.VerifyFreqMode;
            break;
        case Part::Other:
            lines << MessageWith(m.VerifyBlock, HexAddress(d.Address));
            break;
        }
    }
    // Two blocks of one part (the settings' two blocks, a message line's halves) are one line.
    lines.removeDuplicates();
    return lines;
}
