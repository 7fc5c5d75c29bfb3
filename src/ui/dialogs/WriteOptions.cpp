#include "WriteOptions.h"

#include "app/FormTexts.h"
#include "app/Maindb.h"
#include "core/IniFile.h"
#include "core/SystemSettings.h"
#include "link/WriteCheck.h"
#include "radiodata/WriteRead.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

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
    using Part = WriteDifference::Part;
    // The parts named by a text of their own; a channel, a message line and an unknown block say
    // which one they are.
    static const QHash<Part, QString TLanguage::*> kNames = {
        {Part::Band, &TLanguage::VerifyBand},
        {Part::FunctionFlags, &TLanguage::VerifyFunctions},
        {Part::FunctionSettings, &TLanguage::VerifyFunctions},
        {Part::AniCode, &TLanguage::VerifyAni},
        {Part::RadioName, &TLanguage::VerifyRadioName},
        {Part::ChannelsInUse, &TLanguage::VerifyChannelsInUse},
        {Part::ScanList, &TLanguage::VerifyScanList},
        {Part::ModelAndBand, &TLanguage::VerifyModel},
        {Part::FrequencyMode, &TLanguage::VerifyFreqMode},
    };
    const TLanguage& m = db.Messages;
    const QStringList titles =
        FormTexts(db.AppState)
            .Items(QStringLiteral("fMainFrm"), QStringLiteral("BColText"), BuiltInGridTitles());
    QStringList lines;
    for (const WriteDifference& d : differences) {
        if (const auto name = kNames.constFind(d.What); name != kNames.constEnd()) {
            lines << m.*(name.value());
        } else if (d.What == Part::Channel && !d.UseDiffers && !d.Columns.isEmpty()) {
            QStringList values;
            for (const int column : d.Columns)
                values << titles.value(column - 1);
            lines << MessageWith(m.VerifyChannel, QString::number(d.Index), ListText(m, values));
        } else if (d.What == Part::Channel) {
            lines << MessageWith(m.VerifyChannelUse, QString::number(d.Index));
        } else if (d.What == Part::Message) {
            lines << MessageWith(m.VerifyMessage, QString::number(d.Index + 1));
        } else {
            lines << MessageWith(m.VerifyBlock, HexAddress(d.Address));
        }
    }
    // Two blocks of one part (the settings' two blocks, a message line's halves) are one line.
    lines.removeDuplicates();
    return lines;
}
