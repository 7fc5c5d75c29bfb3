#include "WriteCheck.h"

#include "core/MacType.h"
#include "radiodata/ImageLayout.h"
#include "radiodata/WriteRead.h"
#include "wire/WireBytes.h"

#include <cmath>

namespace {

bool SameFrequency(double a, double b) {
    return std::llround(a * 100000) == std::llround(b * 100000);
}

QStringList ChannelFields(const TBlock& sent, const TBlock& stored) {
    ChannelValues a, b;
    QString error;
    const auto sa = TBWriteRead::DecodeChannel(sent, a);
    const auto sb = TBWriteRead::DecodeChannel(stored, b, &error);
    if (sa != sb) {
        if (sb == TBWriteRead::ChannelState::Undecodable)
            return {QStringLiteral("undecodable (%1)").arg(error)};
        return {sb == TBWriteRead::ChannelState::NotInUse ? QStringLiteral("in use (stored as empty)")
                                                          : QStringLiteral("in use (stored as used)")};
    }
    if (sa != TBWriteRead::ChannelState::InUse)
        return {};
    QStringList f;
    if (!SameFrequency(a.RxFrequency, b.RxFrequency))
        f << QStringLiteral("receive frequency");
    if (!SameFrequency(a.TxFrequency, b.TxFrequency))
        f << QStringLiteral("transmit frequency");
    if (a.RxTone != b.RxTone)
        f << QStringLiteral("receive tone");
    if (a.TxTone != b.TxTone)
        f << QStringLiteral("transmit tone");
    if (a.Power != b.Power)
        f << QStringLiteral("power");
    if (a.Bandwidth != b.Bandwidth)
        f << QStringLiteral("bandwidth");
    if (a.ScanAdd != b.ScanAdd)
        f << QStringLiteral("scan add");
    if (a.OptSignal != b.OptSignal)
        f << QStringLiteral("optional signalling");
    if (a.PttId != b.PttId)
        f << QStringLiteral("PTT ID");
    if (a.BusyLock != b.BusyLock)
        f << QStringLiteral("busy lock");
    return f;
}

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
    if (a < layout.ChannelAddress(layout.ChannelCount + 1)) {
        d.Where = QStringLiteral("channel %1").arg(a / kBlockSize + 1);
        d.Fields = ChannelFields(sent, stored);
        return;
    }
    const auto settings = [&](const QString& where, void (*decode)(const TBlock&, TFun&)) {
        d.Where = where;
        TFun x, y;
        decode(sent, x);
        decode(stored, y);
        d.Fields = FunctionFields(x, y);
    };
    if (a == layout.BandAddress()) {
        d.Where = QStringLiteral("band");
    } else if (a == layout.FlagAddress()) {
        settings(QStringLiteral("function settings (flags)"), &TBWriteRead::DecodeFlagBlock);
    } else if (a == layout.AniAddress()) {
        settings(QStringLiteral("ANI code"), &TBWriteRead::DecodeAniBlock);
    } else if (a == layout.NameAddress()) {
        settings(QStringLiteral("radio name"), &TBWriteRead::DecodeNameBlock);
    } else if (a >= layout.MessageAddress(0) && a <= layout.MessageAddress(3)) {
        const int half = (a - layout.MessageAddress(0)) / kBlockSize;
        d.Where = QStringLiteral("message line %1").arg(half < 2 ? QLatin1Char('A') : QLatin1Char('B'));
    } else if (a >= layout.BitmapAddress(0) && a <= layout.BitmapAddress(3)) {
        const int index = (a - layout.BitmapAddress(0)) / kBlockSize;
        d.Where = index < 2 ? QStringLiteral("channels in use") : QStringLiteral("scan list");
    } else if (a == layout.ModelAddress()) {
        d.Where = QStringLiteral("model and band");
    } else if (a == layout.SettingsAddress()) {
        settings(QStringLiteral("function settings"), &TBWriteRead::DecodeSettingsBlock);
    } else if (a == layout.VfoAddress()) {
        d.Where = QStringLiteral("frequency mode");
        TFun x, y;
        TBWriteRead::DecodeVfoBlock(sent, x, 0.0);
        if (TBWriteRead::DecodeVfoBlock(stored, y, 0.0))
            d.Fields = FunctionFields(x, y);
        else
            d.Fields = {QStringLiteral("undecodable")};
    } else {
        d.Where = QStringLiteral("block %1").arg(HexAddress(a));
    }
}

} // namespace

QString WriteDifference::Text() const {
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
        const QByteArray a = sent.mid(address, kBlockSize);
        const QByteArray b = stored.mid(address, kBlockSize);
        if (a == b)
            continue;
        WriteDifference d;
        d.Address = address;
        d.Sent = a;
        d.Stored = b;
        Describe(d, layout);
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
