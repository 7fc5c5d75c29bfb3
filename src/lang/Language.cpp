/*
 * Loads the program's message texts from the [Language] section of a language file, falling back
 * key by key to built-in texts, and builds composite messages from those texts. A table pairs each
 * key name with a TLanguage member pointer and its built-in text, and LoadMessageCatalogue walks
 * that table once per load. ReadLanguageFile checks a candidate file before it is used: size
 * limit, no binary data, and a [Language] section. MessageWith fills %1 and %2 in a single pass.
 * ListText, ChannelRunsText and FirstItemsText build on it to join items with the language's own
 * list pattern and "more" text.
 */
#include "Language.h"

#include "core/IniFile.h"
#include "core/Values.h"

namespace {

// One row of the catalogue. It holds the INI key name (Latin-1), a pointer to the TLanguage member
// it fills, and the built-in text as UTF-8 bytes, which QString::fromUtf8 decodes at load time.
struct Key {
    const char* name;
    QString TLanguage::*field;
    const char* builtIn;
};

// Row order does not change any result, because each row is read on its own. LoadMessageCatalogue
// never touches a TLanguage member that has no row here, so such a member keeps whatever it held
// before, even across a language switch.
const Key kKeys[] = {
    {"Confirmation", &TLanguage::Confirmation, "提示"},
    {"ExitProgram", &TLanguage::ExitProgram, "确定要退出系统？"},
    {"SaveProgram", &TLanguage::SaveProgram, "是否保存数据？"},
    {"Channel", &TLanguage::Channel, "信道"},
    {"Info", &TLanguage::Info, "信息"},
    {"OutRange", &TLanguage::OutRange, "频率超出范围！"},
    {"Caution", &TLanguage::Caution, "注意"},
    {"FChBigT", &TLanguage::FChBigT, "起始频道应小于结束频道！"},
    {"Close", &TLanguage::Close, "已关闭"},
    {"Open", &TLanguage::Open, "已启动"},
    {"ComError", &TLanguage::ComError, "检查所有连接及通信端口设置！"},
    {"ModError", &TLanguage::ModError, "机型错误！"},
    {"ClearData", &TLanguage::ClearData, "是否清空数据？"},
    {"Modforce", &TLanguage::Modforce, "是否强制改写？"},
    {"FrqError", &TLanguage::FrqError, "频段错误！"},
    {"All", &TLanguage::All, "全部"},
    {"ErrRange", &TLanguage::ErrRange, "频率出错！"},
    {"ModelType", &TLanguage::ModelType, "机型"},
    {"Frequency", &TLanguage::Frequency, "频率"},
    {"ReadOk", &TLanguage::ReadOk, "读取完成！"},
    {"WriteOk", &TLanguage::WriteOk, "写入完成！"},
    {"LPortError", &TLanguage::LPortError, "无法打开端口！"},
    {"FileNotRegular", &TLanguage::FileNotRegular, "这不是普通文件，无法打开！"},
    {"FileTooLarge", &TLanguage::FileTooLarge, "文件太大，不是本程序的数据文件！"},
    {"FileTooShort", &TLanguage::FileTooShort, "只有 %1 字节，应有 %2 字节"},
    {"FileUnknownModel", &TLanguage::FileUnknownModel, "文件的机型“%1”不在机型列表中！"},
    {"FileUndecodable", &TLanguage::FileUndecodable, "文件偏移 %1 处的数据无法识别！"},
    {"FileReadError", &TLanguage::FileReadError, "无法读取文件：%1"},
    {"FileSaveError", &TLanguage::FileSaveError, "无法保存文件：%1"},
    {"ChannelOne", &TLanguage::ChannelOne, "信道 %1"},
    {"ChannelMany", &TLanguage::ChannelMany, "%1 个信道"},
    {"StepCellEdit", &TLanguage::StepCellEdit, "编辑（%1）"},
    {"StepChannelEdit", &TLanguage::StepChannelEdit, "信道编辑（%1）"},
    {"StepBatchEdit", &TLanguage::StepBatchEdit, "批量编辑（%1）"},
    {"StepFunctions", &TLanguage::StepFunctions, "功能设置"},
    {"StepFreqMode", &TLanguage::StepFreqMode, "频率模式"},
    {"StepMessage", &TLanguage::StepMessage, "嵌入信息"},
    {"StepTestFreq", &TLanguage::StepTestFreq, "测试频率"},
    {"StepPaste", &TLanguage::StepPaste, "粘贴（%1）"},
    {"StepCut", &TLanguage::StepCut, "剪切（%1）"},
    {"StepClear", &TLanguage::StepClear, "清除（%1）"},
    {"StepInsertRow", &TLanguage::StepInsertRow, "插入行（%1）"},
    {"StepRemoveRow", &TLanguage::StepRemoveRow, "删除行（%1）"},
    {"StepCsvImport", &TLanguage::StepCsvImport, "导入 CSV（%1）"},
    {"PasteRefused", &TLanguage::PasteRefused, "没有粘贴任何内容。以下单元格不能接受，请修改后再粘贴："},
    {"PasteCell", &TLanguage::PasteCell, "信道 %1，%2：%3"},
    {"PasteTooMany", &TLanguage::PasteTooMany, "剪贴板有 %1 行，从信道 %2 起只剩 %3 行。"},
    {"PasteNothing", &TLanguage::PasteNothing, "剪贴板中没有信道数据。"},
    {"CellNotFrequency", &TLanguage::CellNotFrequency, "“%1”不是频率"},
    {"CellOutsideBand", &TLanguage::CellOutsideBand, "“%1”超出本频段可接受的范围 %2 MHz"},
    {"CellNotTone", &TLanguage::CellNotTone, "“%1”不是本机可用的亚音"},
    {"CellNotItem", &TLanguage::CellNotItem, "“%1”不是可选项（%2）"},
    {"InsertLastInUse", &TLanguage::InsertLastInUse,
     "信道 %1 正在使用，插入一行会把它移出表格。请先清除或移走它。"},
    {"CsvRefused", &TLanguage::CsvRefused, "以下行不能导入："},
    {"CsvImportRest", &TLanguage::CsvImportRest, "导入其余的行吗？"},
    {"CsvNothing", &TLanguage::CsvNothing, "文件中没有可以导入的信道："},
    {"CsvNotFrequency", &TLanguage::CsvNotFrequency, "%1“%2”不是频率"},
    {"CsvNotCtcss", &TLanguage::CsvNotCtcss, "%1“%2”不是本机可用的 CTCSS 亚音"},
    {"CsvNotDcs", &TLanguage::CsvNotDcs, "%1“%2”不是本机可用的 DCS 数字亚音"},
    {"CsvPolarity", &TLanguage::CsvPolarity, "DtcsPolarity“%1”不是由 N 或 R 组成的两个字母"},
    {"CsvCrossMode", &TLanguage::CsvCrossMode, "CrossMode“%1”不是本机可用的组合"},
    {"CsvToneMode", &TLanguage::CsvToneMode, "信令方式“%1”不是本机可用的方式"},
    {"CsvLocation", &TLanguage::CsvLocation, "Location“%1”不是本机的信道（1 至 %2）"},
    {"CsvOutsideBand", &TLanguage::CsvOutsideBand, "%1 %2 MHz 超出本频段可接受的范围（%3 至 %4 MHz）"},
    {"CsvReceiveFrequency", &TLanguage::CsvReceiveFrequency, "接收频率"},
    {"CsvTransmitFrequency", &TLanguage::CsvTransmitFrequency, "发射频率"},
    {"CsvDuplex", &TLanguage::CsvDuplex, "Duplex“%1”不是空白、+、-、split 或 off"},
    {"CsvMode", &TLanguage::CsvMode, "Mode“%1”不是本机可用的模式（FM 或 NFM）"},
    {"CsvSkip", &TLanguage::CsvSkip, "Skip“%1”不是空白或 S"},
    {"CsvPower", &TLanguage::CsvPower, "Power“%1”既不是功率档位也不是瓦数"},
    {"CsvRepeated", &TLanguage::CsvRepeated, "信道 %1 重复出现"},
    {"CsvNoHeader", &TLanguage::CsvNoHeader, "标题行中没有 Location 和 Frequency 列"},
    {"CsvLine", &TLanguage::CsvLine, "第 %1 行：%2"},
    {"Locale", &TLanguage::Locale, "zh_CN"},
    {"VerifyChannel", &TLanguage::VerifyChannel, "信道 %1：%2"},
    {"VerifyChannelUse", &TLanguage::VerifyChannelUse, "信道 %1：写入的是否使用与对讲机保存的不同"},
    {"ListOf", &TLanguage::ListOf, "%1、%2"},
    {"VerifyBand", &TLanguage::VerifyBand, "频段"},
    {"VerifyFunctions", &TLanguage::VerifyFunctions, "功能设置"},
    {"VerifyAni", &TLanguage::VerifyAni, "ANI 码"},
    {"VerifyRadioName", &TLanguage::VerifyRadioName, "对讲机名称"},
    {"VerifyMessage", &TLanguage::VerifyMessage, "嵌入信息第 %1 行"},
    {"VerifyChannelsInUse", &TLanguage::VerifyChannelsInUse, "信道使用表"},
    {"VerifyScanList", &TLanguage::VerifyScanList, "扫描列表"},
    {"VerifyModel", &TLanguage::VerifyModel, "机型与频段"},
    {"VerifyFreqMode", &TLanguage::VerifyFreqMode, "频率模式"},
    {"VerifyBlock", &TLanguage::VerifyBlock, "地址 %1 的数据块"},
    {"NotVerified", &TLanguage::NotVerified, "已写入对讲机，但未能读回校验：%1"},
    {"VerifyCancelled", &TLanguage::VerifyCancelled, "校验已取消"},
    {"BackupNotSaved", &TLanguage::BackupNotSaved, "对讲机原有的数据无法备份到 %1：%2"},
    {"WithReason", &TLanguage::WithReason, "%1：%2"},
    {"ToneRefused", &TLanguage::ToneRefused,
     "“%1”不是亚音：亚音为 30.0～290.0 Hz 的 CTCSS 频率，或 D023N、D023I 这样的 DCS 代码。"},
    {"ToneLimited", &TLanguage::ToneLimited, "亚音 %1 超出 30.0～290.0 Hz，已存为 %2。"},
    {"FreqMoved", &TLanguage::FreqMoved, "%1 MHz 超出此处可输入的范围（%2～%3 MHz），已存为 %4 MHz。"},
    {"ChannelRun", &TLanguage::ChannelRun, "信道 %1～%2"},
    {"BatchMoved", &TLanguage::BatchMoved,
     "以下信道超出本频段可接受的范围（%1～%2 MHz），已设为频段边缘频率：%3"},
    {"ClearAsk", &TLanguage::ClearAsk, "确定清除 %1 个信道？"},
    {"CsvNoHeaderTried", &TLanguage::CsvNoHeaderTried, "%1（已尝试逗号和分号作为分隔符）"},
    {"CsvTextAfterQuote", &TLanguage::CsvTextAfterQuote, "字段的结束引号后还有文字“%1”"},
    {"CsvOpenQuote", &TLanguage::CsvOpenQuote, "本行开始的引号没有结束"},
    {"CsvLongField", &TLanguage::CsvLongField, "%1……（共 %2 个字符）"},
    {"CsvMore", &TLanguage::CsvMore, "……另有 %1 行"},
    {"CsvNoRows", &TLanguage::CsvNoRows, "文件中没有信道行"},
    {"CsvImported", &TLanguage::CsvImported, "已导入 %1 个信道（跳过 %2 行）"},
    {"CsvImportedOne", &TLanguage::CsvImportedOne, "已导入 1 个信道（跳过 %2 行）"},
    {"CsvNoNames", &TLanguage::CsvNoNames, "本机不保存信道名称：Name 和 Comment 列未导入"},
    {"WriteRefused", &TLanguage::WriteRefused,
     "对讲机拒绝了地址 %1 的数据块：通常是频段不符或对讲机已锁定。"},
    {"StopWrite", &TLanguage::StopWrite, "对讲机将只写入一部分。要停止吗？"},
    {"PartlyWritten", &TLanguage::PartlyWritten,
     "对讲机现在只写入了一部分：一部分是新数据，一部分是原有数据。"},
    {"PartlyBackup", &TLanguage::PartlyBackup, "写入前的数据已备份在：%1"},
    {"WriteBackQuestion", &TLanguage::WriteBackQuestion, "要把这个备份写回对讲机吗？"},
    {"PartlyNoBackup", &TLanguage::PartlyNoBackup, "写入前没有备份对讲机的数据。"},
    {"NotCodeplug", &TLanguage::NotCodeplug, "%1 不是 V35 数据文件（%2）。"},
    {"NotCodeplugEmpty", &TLanguage::NotCodeplugEmpty, "文件是空的"},
    {"NotCodeplugHeader", &TLanguage::NotCodeplugHeader, "文件开头不是数据文件头"},
    {"FileOtherBand", &TLanguage::FileOtherBand, "文件的频段是 %1，当前频段是 %2。要切换到文件的频段吗？"},
    {"ListMore", &TLanguage::ListMore, "…… 另有 %1 项"},
    {"CliIsInput", &TLanguage::CliIsInput, "%1 是输入文件"},
    {"CliWrongSuffix", &TLanguage::CliWrongSuffix, "%1：这里写出的文件以 %2 结尾，不是 %3"},
    {"CliSuffixOr", &TLanguage::CliSuffixOr, "%1 或 %2"},
    {"CliNotRegular", &TLanguage::CliNotRegular, "不是普通文件"},
    {"CliDirectory", &TLanguage::CliDirectory, "是一个文件夹"},
    {"CliTooLarge", &TLanguage::CliTooLarge, "大于 %1 字节，超出这种文件的大小"},
    {"CliTerminal", &TLanguage::CliTerminal, "是终端"},
    {"CliTerminalForce", &TLanguage::CliTerminalForce, "是终端：只有加 --force 才把 .dat 文件写到终端"},
    {"NotSerialPort", &TLanguage::NotSerialPort, "%1 不是串口"},
    {"PortCannotOpen", &TLanguage::PortCannotOpen, "无法打开 %1：%2"},
    {"JsonKeyWhy", &TLanguage::JsonKeyWhy, "键“%1”：%2"},
    {"JsonKeyValueWhy", &TLanguage::JsonKeyValueWhy, "键“%1”：%2 %3"},
    {"JsonNotKey", &TLanguage::JsonNotKey, "不是这种格式的键"},
    {"JsonNotWhole", &TLanguage::JsonNotWhole, "不是整数"},
    {"JsonOutside", &TLanguage::JsonOutside, "超出 %1-%2"},
    {"JsonNotBool", &TLanguage::JsonNotBool, "不是 true 或 false"},
    {"JsonNotText", &TLanguage::JsonNotText, "不是文本"},
    {"JsonNotFrequency", &TLanguage::JsonNotFrequency, "不是以 MHz 为单位的频率"},
    {"JsonNegative", &TLanguage::JsonNegative, "是负数"},
    {"JsonNotBelow1000", &TLanguage::JsonNotBelow1000, "不低于 1000 MHz"},
    {"JsonNotTone", &TLanguage::JsonNotTone, "不是亚音（例如“67.0”、“D023N”或“D023I”）"},
    {"JsonNotFreqMode", &TLanguage::JsonNotFreqMode, "无法存入频率模式数据块"},
    {"JsonNotFourDigits", &TLanguage::JsonNotFourDigits, "不是最多四位数字"},
    {"JsonNotSixChars", &TLanguage::JsonNotSixChars, "不是本机可存的最多六个字符"},
    {"JsonNotObject", &TLanguage::JsonNotObject, "不是对象"},
    {"JsonMissing", &TLanguage::JsonMissing, "缺失"},
    {"JsonTwice", &TLanguage::JsonTwice, "出现了两次"},
    {"JsonNotJson", &TLanguage::JsonNotJson, "第 %1 字节处不是 JSON：%2"},
    {"JsonNotJsonObject", &TLanguage::JsonNotJsonObject, "JSON 文本不是对象"},
    {"JsonIsNot", &TLanguage::JsonIsNot, "不是 %1"},
    {"JsonNotModel", &TLanguage::JsonNotModel, "不是机型列表中的机型"},
    {"JsonNoModel", &TLanguage::JsonNoModel, "机型列表中没有机型"},
    {"JsonNotBand", &TLanguage::JsonNotBand, "不是频段表中的频段"},
    {"JsonNotList", &TLanguage::JsonNotList, "不是列表"},
    {"JsonTooLong", &TLanguage::JsonTooLong, "超过 %1 个字符"},
    {"JsonBadChar", &TLanguage::JsonBadChar, "含有本机无法存储的字符"},
    {"CliReading", &TLanguage::CliReading, "正在读取"},
    {"CliBackingUp", &TLanguage::CliBackingUp, "正在备份"},
    {"CliWriting", &TLanguage::CliWriting, "正在写入"},
    {"CliVerifying", &TLanguage::CliVerifying, "正在校验"},
    {"CliWaiting", &TLanguage::CliWaiting, "等待中"},
    {"CliBlankBand", &TLanguage::CliBlankBand, "%1（空白）"},
    {"CliWrittenVerified", &TLanguage::CliWrittenVerified, "已写入并校验"},
    {"CliWritten", &TLanguage::CliWritten, "已写入"},
    {"CliFailedBackup", &TLanguage::CliFailedBackup, "失败：备份失败，未写入"},
    {"CliFailedWrite", &TLanguage::CliFailedWrite, "失败：写入失败"},
    {"CliFailedReadBack", &TLanguage::CliFailedReadBack, "失败：回读失败"},
    {"CliFailedVerify", &TLanguage::CliFailedVerify, "失败：校验，%1 个数据块不同"},
    {"CliFailed", &TLanguage::CliFailed, "失败"},
    {"CliColPort", &TLanguage::CliColPort, "端口"},
    {"CliColBand", &TLanguage::CliColBand, "电台频段"},
    {"CliColBackup", &TLanguage::CliColBackup, "备份文件"},
    {"CliColResult", &TLanguage::CliColResult, "结果"},
    {"CliColSeconds", &TLanguage::CliColSeconds, "秒"},
    {"CliBackupFailed", &TLanguage::CliBackupFailed, "备份读取失败；没有向 %1 上的电台写入任何数据"},
    {"CliVerifyFailed", &TLanguage::CliVerifyFailed, "%1 上的电台校验失败：它存储的与发送的不同，不同之处在"},
    {"CliFailedOn", &TLanguage::CliFailedOn, "失败的端口：%1"},
    {"CliBackupSaved", &TLanguage::CliBackupSaved, "%1 上的电台原有的数据已保存到 %2"},
    {"CliWrittenVerifiedOn", &TLanguage::CliWrittenVerifiedOn, "%1 已写入 %2 上的电台并校验"},
    {"CliWrittenOn", &TLanguage::CliWrittenOn, "%1 已写入 %2 上的电台"},
    {"CliFirstChannel", &TLanguage::CliFirstChannel, "没有设置当前信道；电台从第一个使用中的信道 %1 开始"},
    {"CliTryAgain", &TLanguage::CliTryAgain, "重试（第 %1 次）"},
    {"CliReadDone", &TLanguage::CliReadDone, "%1 个信道，频段 %2，已写入 %3"},
    {"CliNotReadBack", &TLanguage::CliNotReadBack, "读取电台时从不读取这些数据块，因此未回读：%1"},
};

// The section that ReadLanguageFile requires (in any letter case) and that LoadMessageCatalogue
// reads every key from.
const QString kSection = QStringLiteral("Language");

} // namespace

// Builds two lines: the OutRange heading, then FreqMoved. In FreqMoved, %1 is the typed text, %2
// and %3 are the band edges in five-decimal form (136 and 174 give "136.00000" and "174.00000"),
// and %4 is the stored value. The multi-argument arg fills all four markers in one pass, so a
// typed text containing "%2" stays literal.
QString FrequencyMovedText(const TLanguage& messages, const QString& typed, double low, double high,
                           const QString& stored) {
    return messages.OutRange + QLatin1Char('\n') +
           messages.FreqMoved.arg(typed, FormatFrequency(low), FormatFrequency(high), stored);
}

// Goes through MessageWith rather than arg. That way, a translation of ToneRefused that lacks %1
// still shows the typed text, appended after a space.
QString ToneRefusedText(const TLanguage& messages, const QString& typed) {
    return messages.ErrRange + QLatin1Char('\n') + MessageWith(messages.ToneRefused, typed);
}

// Collapses consecutive ascending numbers into runs, then joins the runs with ListText. For
// example, {1,2,3,5,7,8} gives "1-3", "5" and "7-8". Only neighbours that differ by exactly one
// join a run, so unsorted or repeated input such as {3,2} or {4,4} yields separate entries. An
// empty list gives empty text.
QString ChannelRunsText(const TLanguage& messages, const QList<int>& channels) {
    QStringList runs;
    // Setting i to j + 1 at the end of each pass puts every number in exactly one run.
    for (qsizetype i = 0; i < channels.size();) {
        qsizetype j = i;
        while (j + 1 < channels.size() && channels.at(j + 1) == channels.at(j) + 1)
            ++j;
        runs.append(j == i ? QString::number(channels.at(i))
                           : QStringLiteral("%1-%2").arg(channels.at(i)).arg(channels.at(j)));
        i = j + 1;
    }
    return ListText(messages, runs);
}

// Replaces every "%1" with first and every "%2" with second, scanning left to right once. Other
// percent sequences such as "%3" or "%%" are copied unchanged, and "%12" becomes first followed by
// "2". If the text has no marker for a non-empty value, that value is appended after a space. For
// example, "Port %1" with "COM3" and "busy" gives "Port COM3 busy".
QString MessageWith(const QString& text, const QString& first, const QString& second) {
    QString out = text;
    // The markers are checked on the template before substitution, so a marker that appears only
    // inside a value never counts as present.
    const bool hasFirst = out.contains(QLatin1String("%1"));
    const bool hasSecond = out.contains(QLatin1String("%2"));
    // One pass, so that a value holding "%2" is not replaced in turn.
    QString result;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i) == QLatin1Char('%') && i + 1 < out.size() &&
            (out.at(i + 1) == QLatin1Char('1') || out.at(i + 1) == QLatin1Char('2'))) {
            result += out.at(i + 1) == QLatin1Char('1') ? first : second;
            ++i;
        } else {
            result += out.at(i);
        }
    }
    if (!hasFirst && !first.isEmpty())
        result += QLatin1Char(' ') + first;
    if (!hasSecond && !second.isEmpty())
        result += QLatin1Char(' ') + second;
    return result;
}

// Folds the items from the left through the ListOf pattern. With "%1, %2" and items a, b, c, the
// result is first "a, b" and then "a, b, c". Markers inside items are never replaced, because
// MessageWith substitutes only in the template.
QString ListText(const TLanguage& messages, const QStringList& items) {
    QString list;
    for (const QString& item : items)
        list = list.isEmpty() ? item : MessageWith(messages.ListOf, list, item);
    return list;
}

// Puts at most `shown` items one per line, then adds a ListMore line with the number left over.
// total is raised to the item count when it is smaller, so the remainder is never negative. For
// example, 12 items with shown 10 and total 12 add "2", and the same items with total 50 add "40".
QString FirstItemsText(const TLanguage& messages, const QStringList& items, qsizetype shown,
                       qsizetype total) {
    if (total < items.size())
        total = items.size();
    QStringList lines = items.mid(0, shown);
    // No ListMore line is added when every counted item is already shown.
    if (total > lines.size())
        lines.append(MessageWith(messages.ListMore, QString::number(total - lines.size())));
    return lines.join(QLatin1Char('\n'));
}

QString BuiltInAppTitle() {
    return QStringLiteral("N47");
}

// Plain concatenation, so programDir must already end with a separator, as ProgramDataDir returns
// it. For example, "/opt/share/v35/" and "English" give "/opt/share/v35/English.Ini".
QString LanguageFilePath(const QString& programDir, const QString& languageName) {
    return programDir + languageName + QStringLiteral(".Ini");
}

// The checks run in order: a limited read within IniFile::kMaxFileSize, no NUL bytes, and then a
// [Language] section. The first check that fails sets *why and returns false. why is dereferenced
// without a test, so callers must pass a string. After a failed section check, ini already holds
// the parsed bytes.
bool ReadLanguageFile(const QString& path, IniFile& ini, QString* why) {
    QByteArray bytes;
    const FileResult read = ReadFileLimited(path, IniFile::kMaxFileSize, bytes);
    if (!read) {
        *why = DescribeFileResult(path, read, IniFile::kMaxFileSize);
        return false;
    }
    // A NUL byte marks binary data. The test comes before parsing, so such a file never reaches
    // LoadBytes.
    if (bytes.contains('\0')) {
        *why = path + QStringLiteral(": not a language file (binary data)");
        return false;
    }
    // Parsing must come first, because Sections() reports only what LoadBytes has read.
    ini.LoadBytes(bytes);
    if (!ini.Sections().contains(kSection, Qt::CaseInsensitive)) {
        *why = path + QStringLiteral(": not a language file (no [Language] section)");
        return false;
    }
    return true;
}

// Makes no checks and ignores the result of Load. A missing or unreadable file therefore leaves
// ini empty, and the other overload then gives every message its built-in text and the title from
// BuiltInAppTitle.
void LoadMessageCatalogue(TLanguage& messages, QString& appTitle, const QString& programDir,
                          const QString& languageName) {
    IniFile ini;
    ini.Load(LanguageFilePath(programDir, languageName));
    LoadMessageCatalogue(messages, appTitle, ini);
}

// Every row of kKeys is assigned on each call. Loading another language thus replaces all listed
// texts, and a key missing from the new file reverts to its built-in text rather than keeping the
// previous language's wording.
void LoadMessageCatalogue(TLanguage& messages, QString& appTitle, const IniFile& ini) {
    // AppName is optional in a language file; without it, the title comes from BuiltInAppTitle.
    appTitle = ini.Value(kSection, QStringLiteral("AppName"), BuiltInAppTitle());
    for (const Key& k : kKeys)
        messages.*(k.field) = ini.Value(kSection, QString::fromLatin1(k.name), QString::fromUtf8(k.builtIn));
}
