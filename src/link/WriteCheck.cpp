/*
 * Turns the differences between a sent image and its read-back into WriteDifference records and
 * message lines. CompareWrittenImage takes each address's block from both images and skips equal
 * ones. Describe classifies the address by the model's ImageLayout and decodes channel or settings
 * blocks into the names of the values that differ. When no value differs, the offsets of the
 * differing bytes are named instead. DifferenceLines turns the records into localized lines, one
 * for each distinct text.
 */
#include "WriteCheck.h"

#include "core/MacType.h"
#include "lang/Language.h"
#include "radiodata/ChannelTable.h"
#include "radiodata/ImageLayout.h"
#include "radiodata/WriteRead.h"
#include "wire/WireBytes.h"

#include <QHash>

#include <cmath>

namespace {

// Frequencies are equal when they round to the same multiple of 0.00001: 145.500001 and 145.5 both
// give 14550000, but 145.50001 gives 14550001.
bool SameFrequency(double a, double b) {
    return std::llround(a * 100000) == std::llround(b * 100000);
}

// The channel's values that differ, as columns of the channel table and as words for v35ctl.
void DescribeChannel(WriteDifference& d, const TBlock& sent, const TBlock& stored) {
    // The use states are compared first; a difference there is the only thing reported, and
    // UseDiffers is set. Only the stored block's decoding gives an error text.
    ChannelValues a, b;
    QString error;
    const auto sa = TBWriteRead::DecodeChannel(sent, a);
    const auto sb = TBWriteRead::DecodeChannel(stored, b, &error);
    if (sa != sb) {
        d.UseDiffers = true;
        if (sb == TBWriteRead::ChannelState::Undecodable)
            d.Fields = {QStringLiteral("undecodable (%1)").arg(error)};
        else
            d.Fields = {sb == TBWriteRead::ChannelState::NotInUse
                            ? QStringLiteral("in use (stored as empty)")
                            : QStringLiteral("in use (stored as used)")};
        return;
    }
    // Both blocks are empty or both undecodable: no field is named, and CompareWrittenImage then
    // names the bytes.
    if (sa != TBWriteRead::ChannelState::InUse)
        return;
    // Adds the column and the English name together, so Columns and Fields name the same values in
    // the same order.
    const auto differs = [&d](bool different, int column, const char* name) {
        if (!different)
            return;
        d.Columns << column;
        d.Fields << QLatin1String(name);
    };
    using T = ChannelTable;
    differs(!SameFrequency(a.RxFrequency, b.RxFrequency), T::RxFrequency, "receive frequency");
    differs(!SameFrequency(a.TxFrequency, b.TxFrequency), T::TxFrequency, "transmit frequency");
    differs(a.RxTone != b.RxTone, T::RxTone, "receive tone");
    differs(a.TxTone != b.TxTone, T::TxTone, "transmit tone");
    differs(a.Power != b.Power, T::Power, "power");
    differs(a.Bandwidth != b.Bandwidth, T::Bandwidth, "bandwidth");
    differs(a.ScanAdd != b.ScanAdd, T::ScanAdd, "scan add");
    differs(a.OptSignal != b.OptSignal, T::OptSignal, "optional signalling");
    differs(a.PttId != b.PttId, T::PttId, "PTT ID");
    differs(a.BusyLock != b.BusyLock, T::BusyLock, "busy lock");
}

// Names each differing TFun member by its own identifier; the two frequencies are compared with
// SameFrequency.
QStringList FunctionFields(const TFun& a, const TFun& b) {
    QStringList f;
#define V35_FIELD(name)                                                                                      \
    if (a.name != b.name)                                                                                    \
        f << QStringLiteral(#name);
    V35_FIELD(ModeFlag)
    V35_FIELD(CurrentChannel)
    V35_FIELD(VoxLevel)
    V35_FIELD(PowerLevel)
    V35_FIELD(SquelchLevel)
    V35_FIELD(ScrSwitch)
    V35_FIELD(LedMode)
    V35_FIELD(LedColor)
    V35_FIELD(KeyBeep)
    V35_FIELD(PowerOnTone)
    V35_FIELD(AniSwitch)
    V35_FIELD(KeyLockMode)
    V35_FIELD(TxTimeout)
    V35_FIELD(ScanMode)
    V35_FIELD(OffsetDirection)
    V35_FIELD(WideNarrow)
    V35_FIELD(VfoStep)
    V35_FIELD(VfoRxTone)
    V35_FIELD(VfoTxTone)
    V35_FIELD(StartTxFlag)
    V35_FIELD(EndTxFlag)
    V35_FIELD(ManualSet)
    V35_FIELD(LanguageSelect)
    V35_FIELD(WarningPrompt)
    V35_FIELD(BatterySave)
    V35_FIELD(ScramblerActive)
    V35_FIELD(VoxDelay)
    V35_FIELD(TxFunctionLevel)
    V35_FIELD(AniCode)
    V35_FIELD(RadioName)
#undef V35_FIELD
    if (!SameFrequency(a.VfoRxFreq, b.VfoRxFreq))
        f << QStringLiteral("VfoRxFreq");
    if (!SameFrequency(a.VfoOffset, b.VfoOffset))
        f << QStringLiteral("VfoOffset");
    return f;
}

// A short input is padded with 0xFF up to kBlockSize, and extra bytes are ignored.
TBlock ToBlock(const QByteArray& bytes) {
    TBlock b;
    b.fill(0xFF);
    for (int i = 0; i < kBlockSize && i < bytes.size(); ++i)
        b[static_cast<size_t>(i)] = static_cast<quint8>(bytes.at(i));
    return b;
}

// What the block at address holds, and which of its values differ.
void Describe(WriteDifference& d, const ImageLayout& layout) {
    const TBlock sent = ToBlock(d.Sent);
    const TBlock stored = ToBlock(d.Stored);
    const int a = d.Address;
    // Every address below the block of the channel after the last one is a channel block. The
    // index counts blocks from 1: address 0 is channel 1, and address 2 * kBlockSize is channel 3.
    if (a < layout.ChannelAddress(layout.ChannelCount + 1)) {
        d.What = WriteDifference::Part::Channel;
        d.Index = a / kBlockSize + 1;
        d.Where = QStringLiteral("channel %1").arg(d.Index);
        DescribeChannel(d, sent, stored);
        return;
    }
    using Part = WriteDifference::Part;
    // Decodes both blocks with the given decoder into separate TFun values and names the members
    // that differ.
    const auto settings = [&](Part part, const QString& where, void (*decode)(const TBlock&, TFun&)) {
        d.What = part;
        d.Where = where;
        TFun x, y;
        decode(sent, x);
        decode(stored, y);
        d.Fields = FunctionFields(x, y);
    };
    if (a == layout.BandAddress()) {
        d.What = Part::Band;
        d.Where = QStringLiteral("band");
    } else if (a == layout.FlagAddress()) {
        settings(Part::FunctionFlags, QStringLiteral("function settings (flags)"),
                 &TBWriteRead::DecodeFlagBlock);
    } else if (a == layout.AniAddress()) {
        settings(Part::AniCode, QStringLiteral("ANI code"), &TBWriteRead::DecodeAniBlock);
    } else if (a == layout.NameAddress()) {
        settings(Part::RadioName, QStringLiteral("radio name"), &TBWriteRead::DecodeNameBlock);
    } else if (a >= layout.MessageAddress(0) && a <= layout.MessageAddress(3)) {
        // The four message blocks are two per line: halves 0 and 1 are line A (Index 0), and
        // halves 2 and 3 are line B (Index 1).
        const int half = (a - layout.MessageAddress(0)) / kBlockSize;
        d.What = Part::Message;
        d.Index = half < 2 ? 0 : 1;
        d.Where = QStringLiteral("message line %1").arg(half < 2 ? QLatin1Char('A') : QLatin1Char('B'));
    } else if (a >= layout.BitmapAddress(0) && a <= layout.BitmapAddress(3)) {
        // Bitmap blocks 0 and 1 hold the channels in use, and 2 and 3 the scan list.
        const int index = (a - layout.BitmapAddress(0)) / kBlockSize;
        d.What = index < 2 ? Part::ChannelsInUse : Part::ScanList;
        d.Where = index < 2 ? QStringLiteral("channels in use") : QStringLiteral("scan list");
    } else if (a == layout.ModelAddress()) {
        d.What = Part::ModelAndBand;
        d.Where = QStringLiteral("model and band");
    } else if (a == layout.SettingsAddress()) {
        settings(Part::FunctionSettings, QStringLiteral("function settings"),
                 &TBWriteRead::DecodeSettingsBlock);
    } else if (a == layout.VfoAddress()) {
        d.What = Part::FrequencyMode;
        d.Where = QStringLiteral("frequency mode");
        TFun x, y;
        TBWriteRead::DecodeVfoBlock(sent, x, 0.0);
        // Only the stored block's decoding is checked; if it fails, the single field "undecodable"
        // is reported.
        if (TBWriteRead::DecodeVfoBlock(stored, y, 0.0))
            d.Fields = FunctionFields(x, y);
        else
            d.Fields = {QStringLiteral("undecodable")};
    } else {
        // Any other address is named by its hex address alone, with no fields, so its differing
        // bytes get listed.
        d.Where = QStringLiteral("block %1").arg(HexAddress(a));
    }
}

} // namespace

QString WriteDifference::Text() const {
    // The place alone, or the place followed by the fields, as in "channel 3: power, busy lock".
    return Fields.isEmpty() ? Where : Where + QStringLiteral(": ") + Fields.join(QStringLiteral(", "));
}

QString WriteDifference::BlockText() const {
    return QStringLiteral("%1: sent %2, stored %3")
        .arg(HexAddress(Address), HexBytes(Sent), HexBytes(Stored));
}

QList<WriteDifference> CompareWrittenImage(const QByteArray& sent, const QByteArray& stored,
                                           const QList<int>& addresses, const TMacType& model) {
    const ImageLayout layout(model);
    QList<WriteDifference> list;
    for (const int address : addresses) {
        // mid gives fewer bytes when the image ends early.
        const QByteArray a = sent.mid(address, kBlockSize);
        const QByteArray b = stored.mid(address, kBlockSize);
        if (a == b)
            continue;
        WriteDifference d;
        d.Address = address;
        d.Sent = a;
        d.Stored = b;
        Describe(d, layout);
        // Differing bytes 3 and 7 give the field "byte 3, 7".
        if (d.Fields.isEmpty()) {
            // Bytes no value is decoded from, or a change the decoder rounds away: name the bytes.
            QStringList bytes;
            for (int i = 0; i < kBlockSize; ++i)
                if (a.at(i) != b.at(i))
                    bytes << QString::number(i);
            d.Fields << QStringLiteral("byte %1").arg(bytes.join(QStringLiteral(", ")));
        }
        list.append(d);
    }
    return list;
}

QStringList DifferenceLines(const QList<WriteDifference>& differences, const TLanguage& m,
                            const QStringList& titles) {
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
    QStringList lines;
    for (const WriteDifference& d : differences) {
        if (const auto name = kNames.constFind(d.What); name != kNames.constEnd()) {
            // Reads the message text through the stored member pointer.
            lines << m.*(name.value());
        } else if (d.What == Part::Channel && !d.UseDiffers && !d.Columns.isEmpty()) {
            QStringList values;
            for (const int column : d.Columns)
                values << titles.value(column - 1);
            lines << MessageWith(m.VerifyChannel, QString::number(d.Index), ListText(m, values));
        } else if (d.What == Part::Channel) {
            lines << MessageWith(m.VerifyChannelUse, QString::number(d.Index));
        } else if (d.What == Part::Message) {
            // Message lines are numbered from 1 in the text.
            lines << MessageWith(m.VerifyMessage, QString::number(d.Index + 1));
        } else {
            // Blocks that Describe gave no part are named by their hex address.
            lines << MessageWith(m.VerifyBlock, HexAddress(d.Address));
        }
    }
    // Two blocks of one part (the settings' two blocks, a message line's halves) are one line.
    lines.removeDuplicates();
    return lines;
}
