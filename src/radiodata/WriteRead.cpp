/*
 * Converts between the program's channel, function and file-header values and the radio's 16-byte
 * memory blocks. Frequencies travel as eight decimal digits of 10 Hz packed two per byte (BCD).
 * Channel blocks write the low digit pair first and the frequency-mode block writes the high pair
 * first. Tones travel as 16-bit words, stored in those same two orders. Encoders first fill the
 * block with 0xFF, so any byte they do not set reads as unused. The channel, frequency-mode and
 * file-header encoders keep writing after a value fails and report that failure in their result.
 * The decoders that can fail check every fallible field before they write their output.
 */
#include "WriteRead.h"

#include "core/Values.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// 0xFF is the byte the radio leaves in memory it does not use. FillBlank, the blank tests, GetText
// and the settings block's "no current channel" all rely on it.
constexpr quint8 kBlank = 0xFF;
constexpr qint64 kMaxFrequencyUnits = 99999999; // eight BCD digits of 10 Hz: below 1000 MHz
// Any of these letters in a field's hex rendering means the bytes are not decimal BCD. Bytes of
// 0xFF render as "FF", so a blank frequency or tone word fails the digit test.
const QString kHexLetters = QStringLiteral("ABCDEF");

// The step codes of the frequency-mode block, indexed by VfoStep: 5, 6.25, 10, 12.5, 25 kHz.
const char* const kStepCodes[] = {"00000500", "00000625", "00001000", "00001250", "00002500"};
// Index into kStepCodes ("00001250"), taken when the stored step code matches none of the five.
constexpr int kDefaultStep = 3;

// Gives two upper-case, zero-padded hex digits, so 0x0A gives "0A". Reading a BCD byte this way
// yields its two decimal digits directly: 0x14 gives "14".
QString Hex2(quint8 b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

quint8 ByteOf(QChar c) {
    // Texts are byte strings in the radio; anything wider cannot be stored and shows as "?".
    return c.unicode() <= 0xFF ? static_cast<quint8>(c.unicode()) : quint8('?');
}

// Copies at most maxLength characters from byte 0 on. Bytes past the text keep what the caller
// left, which is 0xFF after FillBlank, so a short text ends in blanks rather than a terminator.
void PutText(TBlock& block, const QString& text, int maxLength) {
    const int n = std::min<int>(text.size(), maxLength);
    for (int i = 0; i < n; ++i)
        block[static_cast<size_t>(i)] = ByteOf(text.at(i));
}

// Reads the first count bytes and drops every 0xFF wherever it stands, not only at the end. Each
// other byte becomes the character with that code, the inverse of ByteOf for codes up to 0xFE.
QString GetText(const TBlock& block, int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        const quint8 b = block[static_cast<size_t>(i)];
        if (b != kBlank)
            text += QChar(b);
    }
    return text;
}

// The eight-digit text of a frequency in 10 Hz units; empty when it does not fit the field.
QString FrequencyDigits(double mhz) {
    // Checked before rounding: a huge value does not fit an integer either.
    if (!std::isfinite(mhz) || mhz * 100000.0 >= kMaxFrequencyUnits + 0.5 || mhz * 100000.0 < -0.5)
        return {};
    // The converted units are tested against the field's range again, so anything the conversion
    // puts outside 0..99999999 is still refused. Example: 146.52 MHz gives 14652000 units.
    const qint64 units = FrequencyUnits(mhz);
    if (units < 0 || units > kMaxFrequencyUnits)
        return {};
    // The units are zero-padded to eight digits: 0.5 MHz is 50000 units, text "00050000".
    return QStringLiteral("%1").arg(units, 8, 10, QLatin1Char('0'));
}

// Reverses FrequencyDigits: "14652000" is 14652000 units of 10 Hz, divided by 100000 to give
// 146.52 MHz. A field of 0xFF bytes reads as "FFFFFFFF" and the letter test refuses it before
// parsing.
bool FrequencyFromDigits(const QString& h, double& mhz) {
    if (TBWriteRead::ContainsAnyOf(kHexLetters, h))
        return false;
    bool ok = false;
    const qint64 v = h.toLongLong(&ok);
    if (!ok)
        return false;
    mhz = static_cast<double>(v) / 100000.0;
    return true;
}

// Keeps only the low byte: 256 is stored as 0x00, and -1 as 0xFF, which reads back as blank.
quint8 Field(int value) {
    return static_cast<quint8>(value & 0xFF);
}

// Both bounds are inclusive: ValidIndex(v, 2) accepts 0, 1 and 2.
bool ValidIndex(int value, int high) {
    return value >= 0 && value <= high;
}

// An empty field gives an empty text; the caller decides which 0xFF bytes count as empty.
// Otherwise the word must read as a tone, and JudgeTone must return that same text unchanged. If
// not, error names the field and its two bytes in block order.
bool DecodeToneField(quint16 word, bool empty, QString& text, const char* what, const quint8* bytes,
                     QString* error) {
    if (empty) {
        text.clear();
        return true;
    }
    // The one tone rule, as a tone field holds a tone, judges what the word reads as.
    if (TBWriteRead::ToneText(word, text) && JudgeTone(text, {}, ToneSource::Stored).Text == text)
        return true;
    if (error)
        *error =
            QStringLiteral("%1 tone bytes %2 cannot be decoded").arg(QLatin1String(what), HexBytes(bytes, 2));
    return false;
}

} // namespace

// Joins two-digit hex bytes with single spaces; a count of 0 gives an empty string.
QString HexBytes(const quint8* bytes, int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << Hex2(bytes[i]);
    return parts.join(QLatin1Char(' '));
}

QString HexBytes(const QByteArray& bytes) {
    return HexBytes(reinterpret_cast<const quint8*>(bytes.constData()), static_cast<int>(bytes.size()));
}

QString HexAddress(int address) {
    return QStringLiteral("0x") + QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper();
}

void TBWriteRead::FillBlank(TBlock& block) {
    block.fill(kBlank);
}

bool TBWriteRead::IsBlank(const TBlock& block) {
    return std::all_of(block.begin(), block.end(), [](quint8 b) { return b == kBlank; });
}

// Needs exactly two characters that parse as base 16; "1", "123" or "G0" give 0 with *ok false.
// Two decimal digits such as "25" give 0x25, which is how decimal text becomes BCD.
quint8 TBWriteRead::HexPairToByte(const QString& text, bool* ok) {
    bool good = text.size() == 2;
    uint v = 0;
    if (good)
        v = text.toUInt(&good, 16);
    if (ok)
        *ok = good;
    return good ? static_cast<quint8>(v) : 0;
}

bool TBWriteRead::ContainsAnyOf(const QString& chars, const QString& text) {
    return std::any_of(text.begin(), text.end(), [&](QChar c) { return chars.contains(c); });
}

// 0xFF is refused because GetText drops a stored 0xFF, so such a text would not read back as
// written.
bool TBWriteRead::IsStorableText(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < kBlank; });
}

bool IsStorableRadioName(const QString& name) {
    return name.size() <= kRadioNameLength && TBWriteRead::IsStorableText(name);
}

// anchoredPattern makes the match cover the whole string, so "12345", "" and "12a" are refused.
bool IsStorableAniCode(const QString& code) {
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,4}")));
    return digits.match(code).hasMatch();
}

bool TBWriteRead::IsStorableFrequency(double mhz) {
    return !FrequencyDigits(mhz).isEmpty();
}

// Byte offset gets the last digit pair: 146.52 MHz, "14652000", is stored as 00 20 65 14. On
// failure the four bytes are left as they were.
bool TBWriteRead::PutFrequencyLE(TBlock& block, int offset, double mhz) {
    const QString t = FrequencyDigits(mhz);
    if (t.isEmpty())
        return false;
    for (int i = 0; i < 4; ++i)
        block[static_cast<size_t>(offset + i)] = HexPairToByte(t.mid(6 - 2 * i, 2));
    return true;
}

// Same digits, first pair first: 146.52 MHz is stored as 14 65 20 00.
bool TBWriteRead::PutFrequencyBE(TBlock& block, int offset, double mhz) {
    const QString t = FrequencyDigits(mhz);
    if (t.isEmpty())
        return false;
    for (int i = 0; i < 4; ++i)
        block[static_cast<size_t>(offset + i)] = HexPairToByte(t.mid(2 * i, 2));
    return true;
}

// Reads the bytes last to first to rebuild the digit text, so 00 20 65 14 becomes "14652000".
bool TBWriteRead::GetFrequencyLE(const TBlock& block, int offset, double& mhz) {
    QString h;
    for (int i = 3; i >= 0; --i)
        h += Hex2(block[static_cast<size_t>(offset + i)]);
    return FrequencyFromDigits(h, mhz);
}

bool TBWriteRead::GetFrequencyBE(const TBlock& block, int offset, double& mhz) {
    QString h;
    for (int i = 0; i < 4; ++i)
        h += Hex2(block[static_cast<size_t>(offset + i)]);
    return FrequencyFromDigits(h, mhz);
}

// An empty text is the no-tone word 0xFFFF, which the block then holds as two blank bytes.
bool TBWriteRead::ToneWord(const QString& text, quint16& word) {
    if (text.isEmpty()) {
        word = 0xFFFF;
        return true;
    }
    if (text.at(0) == QLatin1Char('D')) {
        // "Dabc" + N/I: the three code digits as nibbles under 0x8 (normal) or 0xC (inverted).
        if (text.size() != 5)
            return false;
        const QChar suffix = text.at(4).toUpper();
        QString t = text;
        if (suffix == QLatin1Char('N'))
            t[4] = QLatin1Char('8');
        else if (suffix == QLatin1Char('I'))
            t[4] = QLatin1Char('C');
        else
            return false;
        // Trace for "D023N": t is "D0238". The low byte comes from "23" as 0x23 and the high byte
        // from "8" plus "0" as 0x80, giving 0x8023.
        bool okLow = false, okHigh = false;
        const quint8 low = HexPairToByte(t.mid(2, 2), &okLow);
        const quint8 high = HexPairToByte(QString(t.at(4)) + t.at(1), &okHigh);
        if (!okLow || !okHigh)
            return false;
        word = static_cast<quint16>(high << 8 | low);
        return true;
    }
    // CTCSS: the tone in tenths of a hertz, four decimal digits read as hexadecimal.
    bool ok = false;
    // QLocale::c() parses with a dot as the decimal separator whatever the user's locale. The
    // bound keeps the rounded tenths within four digits: 999.9 Hz is 9999 tenths, while 999.95
    // would round to 10000 and is refused.
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v) || v < 0.0 || v * 10.0 >= 9999.5)
        return false;
    const qint64 tenths = qRound64(v * 10.0);
    // The tenths are written as four decimal digits, and those digits are read as hexadecimal:
    // 67.0 Hz gives 670, "0670" and the word 0x0670.
    word =
        static_cast<quint16>(QStringLiteral("%1").arg(tenths, 4, 10, QLatin1Char('0')).toUInt(nullptr, 16));
    return true;
}

// Inverts ToneWord by the word's first hex digit: 8 means normal DCS and C inverted DCS. Otherwise
// all four digits must be decimal, so 0x0670 gives 670 tenths. The no-tone word 0xFFFF renders as
// "FFFF" and is refused here, so callers test for empty fields first.
bool TBWriteRead::ToneText(quint16 word, QString& text) {
    const QString h = QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
    if (h.at(0) == QLatin1Char('8')) {
        text = QLatin1Char('D') + h.mid(1) + QLatin1Char('N');
        return true;
    }
    if (h.at(0) == QLatin1Char('C')) {
        text = QLatin1Char('D') + h.mid(1) + QLatin1Char('I');
        return true;
    }
    if (ContainsAnyOf(kHexLetters, h))
        return false;
    const int tenths = h.toInt();
    // Integer tenths are split around the point: 885 gives "88.5".
    text = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    return true;
}

// Low byte first, as channel blocks keep tones: 0x0670 is stored as 70 06.
void TBWriteRead::PutToneLE(TBlock& block, int offset, quint16 word) {
    block[static_cast<size_t>(offset)] = static_cast<quint8>(word & 0xFF);
    block[static_cast<size_t>(offset + 1)] = static_cast<quint8>(word >> 8);
}

// High byte first, as the frequency-mode block keeps tones: 0x0670 is stored as 06 70.
void TBWriteRead::PutToneBE(TBlock& block, int offset, quint16 word) {
    block[static_cast<size_t>(offset)] = static_cast<quint8>(word >> 8);
    block[static_cast<size_t>(offset + 1)] = static_cast<quint8>(word & 0xFF);
}

quint16 TBWriteRead::GetToneLE(const TBlock& block, int offset) {
    return static_cast<quint16>(block[static_cast<size_t>(offset + 1)] << 8 |
                                block[static_cast<size_t>(offset)]);
}

quint16 TBWriteRead::GetToneBE(const TBlock& block, int offset) {
    return static_cast<quint16>(block[static_cast<size_t>(offset)] << 8 |
                                block[static_cast<size_t>(offset + 1)]);
}

bool TBWriteRead::EncodeChannel(TBlock& block, const ChannelValues& v) {
    using namespace ChannelBlock;
    // Starting from an all-blank block, every byte not written below stays 0xFF. A transmit
    // frequency of -1.0 or lower leaves its four bytes blank, which DecodeChannel reads back as
    // -1.0.
    FillBlank(block);
    bool ok = PutFrequencyLE(block, kRxFrequency, v.RxFrequency);
    if (v.TxFrequency > -1.0)
        ok = PutFrequencyLE(block, kTxFrequency, v.TxFrequency) && ok;
    quint16 word = 0;
    if (ToneWord(v.RxTone, word))
        PutToneLE(block, kRxTone, word);
    else
        ok = false;
    if (ToneWord(v.TxTone, word))
        PutToneLE(block, kTxTone, word);
    else
        ok = false;
    // The range checks only affect the result. The bits below are written masked either way, so an
    // out-of-range value is cut to its field.
    ok = ok && ValidIndex(v.Power, 1) && ValidIndex(v.Bandwidth, 1) && ValidIndex(v.ScanAdd, 1) &&
         ValidIndex(v.PttId, 1) && ValidIndex(v.OptSignal, 2) && ValidIndex(v.BusyLock, 2);
    block[kOptSignal] = static_cast<quint8>((v.OptSignal & 0x03) << 1);
    // Example: Power 1, Bandwidth 0, ScanAdd 1 and BusyLock 2 give 0xC1 | 0x20 | 0x08 | 0x04 =
    // 0xED.
    block[kFlags] = static_cast<quint8>(kFlagsFixed | (v.Power & 1) << 5 | (v.Bandwidth & 1) << 4 |
                                        (v.ScanAdd & 1) << 3 | (v.BusyLock & 0x03) << 1);
    block[kPttId] = static_cast<quint8>(kPttFixed | (v.PttId & 1));
    return ok;
}

TBWriteRead::ChannelState TBWriteRead::DecodeChannel(const TBlock& block, ChannelValues& values,
                                                     QString* error) {
    using namespace ChannelBlock;
    ChannelValues v;
    // A receive field that is not all decimal digits, such as in a blank block, marks the channel
    // as unused, and nothing else is decoded.
    if (!GetFrequencyLE(block, kRxFrequency, v.RxFrequency))
        return ChannelState::NotInUse;
    // -1.0 matches EncodeChannel's marker for no transmit frequency.
    if (!GetFrequencyLE(block, kTxFrequency, v.TxFrequency))
        v.TxFrequency = -1.0;
    // In channel blocks a tone field counts as empty only when both of its bytes are 0xFF.
    const auto bothBlank = [&](int offset) { return block[offset] == kBlank && block[offset + 1] == kBlank; };
    if (!DecodeToneField(GetToneLE(block, kRxTone), bothBlank(kRxTone), v.RxTone, "receive", &block[kRxTone],
                         error) ||
        !DecodeToneField(GetToneLE(block, kTxTone), bothBlank(kTxTone), v.TxTone, "transmit", &block[kTxTone],
                         error))
        return ChannelState::Undecodable;
    // Out-of-range codes fall back rather than fail. A blank byte 0xFF shifts to 0x7F and becomes
    // OptSignal 1; busy-lock bits of 3, as in 0xFF, become 0.
    v.OptSignal = block[kOptSignal] >> 1;
    if (v.OptSignal > 2)
        v.OptSignal = 1;
    const quint8 flags = block[kFlags];
    v.BusyLock = (flags >> 1) & 0x03;
    if (v.BusyLock == 3)
        v.BusyLock = 0;
    v.ScanAdd = TestBit(flags, 3) ? 1 : 0;
    v.Bandwidth = TestBit(flags, 4) ? 1 : 0;
    v.Power = TestBit(flags, 5) ? 1 : 0;
    v.PttId = TestBit(block[kPttId], 0) ? 1 : 0;
    // values is assigned only here, after every check has passed.
    values = v;
    return ChannelState::InUse;
}

// Only the band id and the marker byte are set; the other fourteen bytes stay 0xFF.
void TBWriteRead::EncodeBandBlock(TBlock& block, int bandId) {
    FillBlank(block);
    block[BandBlock::kBandId] = Field(bandId);
    block[BandBlock::kMarker] = BandBlock::kMarkerValue;
}

// Returns the raw byte; the marker is not checked.
int TBWriteRead::BandIdOfBandBlock(const TBlock& block) {
    return block[BandBlock::kBandId];
}

void TBWriteRead::EncodeFlagBlock(TBlock& block, const TFun& f) {
    using namespace FlagBlock;
    FillBlank(block);
    block[kTxFlags] = static_cast<quint8>((f.StartTxFlag ? 0x20 : 0) | (f.EndTxFlag ? 0x10 : 0));
    // LanguageSelect keeps its low two bits, and the flags take bits 7, 6, 4 and 2, so bits 3 and
    // 5 stay 0.
    block[kOptions] = static_cast<quint8>((f.LanguageSelect & 0x03) | (f.ManualSet ? 0x80 : 0) |
                                          (f.WarningPrompt ? 0x40 : 0) | (f.ScramblerActive ? 0x10 : 0) |
                                          (f.BatterySave ? 0x04 : 0));
    block[kSquelchLevel] = Field(f.SquelchLevel);
    block[kTxTimeout] = Field(f.TxTimeout);
    block[kVoxLevel] = Field(f.VoxLevel);
    block[kVoxDelay] = Field(f.VoxDelay);
    block[kTxFunctionLevel] = Field(f.TxFunctionLevel);
}

// Byte values are copied without range checks, so a blank field reads as 255.
void TBWriteRead::DecodeFlagBlock(const TBlock& block, TFun& f) {
    using namespace FlagBlock;
    f.StartTxFlag = TestBit(block[kTxFlags], 5);
    f.EndTxFlag = TestBit(block[kTxFlags], 4);
    const quint8 options = block[kOptions];
    f.LanguageSelect = options & 0x03;
    f.ManualSet = TestBit(options, 7);
    f.WarningPrompt = TestBit(options, 6);
    f.ScramblerActive = TestBit(options, 4);
    f.BatterySave = TestBit(options, 2);
    f.SquelchLevel = block[kSquelchLevel];
    f.TxTimeout = block[kTxTimeout];
    f.VoxLevel = block[kVoxLevel];
    f.VoxDelay = block[kVoxDelay];
    f.TxFunctionLevel = block[kTxFunctionLevel];
}

void TBWriteRead::EncodeAniBlock(TBlock& block, const TFun& f) {
    FillBlank(block);
    // The text is copied as bytes up to a whole block; DecodeAniBlock later keeps only the digits
    // among the first four bytes.
    PutText(block, f.AniCode, kBlockSize);
}

void TBWriteRead::DecodeAniBlock(const TBlock& block, TFun& f) {
    // The radio keeps four ANI digits; anything else in those bytes is not part of the code.
    QString code;
    // Non-digits, including 0xFF padding, are skipped rather than ending the code: bytes 31 32 FF
    // FF give "12".
    for (int i = 0; i < kAniDigits; ++i) {
        const quint8 b = block[static_cast<size_t>(i)];
        if (b >= '0' && b <= '9')
            code += QChar(b);
    }
    f.AniCode = code;
}

void TBWriteRead::EncodeNameBlock(TBlock& block, const TFun& f) {
    FillBlank(block);
    PutText(block, f.RadioName, kBlockSize);
}

void TBWriteRead::DecodeNameBlock(const TBlock& block, TFun& f) {
    // Only the first six bytes are read, with 0xFF bytes dropped, so a longer name written by
    // EncodeNameBlock reads back cut to six characters.
    f.RadioName = GetText(block, kRadioNameLength);
}

void TBWriteRead::EncodeTextBlock(TBlock& block, const QString& text) {
    FillBlank(block);
    PutText(block, text, kBlockSize);
}

QString TBWriteRead::DecodeTextBlock(const TBlock& block) {
    return GetText(block, kBlockSize);
}

void TBWriteRead::EncodeBitsBlock(TBlock& block, const QString& flags) {
    // Zero-filled: byte j holds channels 8j+1..8j+8 of the block's range, the lowest in bit 0.
    block.fill(0x00);
    // At most 128 flags fit, and further characters are ignored; any character other than '1'
    // leaves its bit 0. Example: "0100000001" sets bit 1 of byte 0 and bit 1 of byte 1.
    const int n = std::min<int>(flags.size(), kBlockSize * 8);
    for (int i = 0; i < n; ++i)
        if (flags.at(i) == QLatin1Char('1'))
            block[static_cast<size_t>(i / 8)] |= static_cast<quint8>(1 << (i % 8));
}

// Byte 0 is the letter P and bytes 1-4 the identity, cut or space-padded to four characters ("AB"
// becomes "AB  "). Byte 5 is the band id, bytes 6 and 7 are zero and the rest stay 0xFF.
void TBWriteRead::EncodeModelBlock(TBlock& block, const QString& identity, int bandId) {
    using namespace ModelBlock;
    FillBlank(block);
    block[0] = 'P';
    const QString id = identity.left(kIdentityLength).leftJustified(kIdentityLength, QLatin1Char(' '));
    for (int i = 0; i < kIdentityLength; ++i)
        block[static_cast<size_t>(kIdentity + i)] = ByteOf(id.at(i));
    block[kBandId] = Field(bandId);
    block[6] = 0x00;
    block[7] = 0x00;
}

void TBWriteRead::EncodeSettingsBlock(TBlock& block, const TFun& f) {
    FillBlank(block);
    // The array order is the block's byte order. CurrentChannel is one-based in the program and
    // zero-based in the block, and 0 (none) is stored as 0xFF, so channel 5 is stored as byte 4.
    const int fields[kBlockSize] = {f.ModeFlag,     f.CurrentChannel == 0 ? kBlank : f.CurrentChannel - 1,
                                    f.VoxLevel,     f.PowerLevel,
                                    f.SquelchLevel, f.ScrSwitch,
                                    f.LedMode,      f.LedColor,
                                    f.KeyBeep,      f.AniSwitch,
                                    f.KeyLockMode,  f.TxTimeout,
                                    f.ScanMode,     f.OffsetDirection,
                                    f.WideNarrow,   f.PowerOnTone};
    for (int i = 0; i < kBlockSize; ++i)
        block[static_cast<size_t>(i)] = Field(fields[i]);
}

void TBWriteRead::DecodeSettingsBlock(const TBlock& block, TFun& f) {
    // Bytes 2, 4 and 11 repeat VoxLevel, SquelchLevel and TxTimeout; the flag block is read for those.
    f.ModeFlag = block[0];
    // Inverse of the encoding: 0xFF gives 0, and byte 4 gives channel 5.
    f.CurrentChannel = block[1] == kBlank ? 0 : block[1] + 1;
    f.PowerLevel = block[3];
    f.ScrSwitch = block[5];
    f.LedMode = block[6];
    f.LedColor = block[7];
    f.KeyBeep = block[8];
    f.AniSwitch = block[9];
    f.KeyLockMode = block[10];
    f.ScanMode = block[12];
    f.OffsetDirection = block[13];
    f.WideNarrow = block[14];
    f.PowerOnTone = block[15];
}

bool TBWriteRead::EncodeVfoBlock(TBlock& block, const TFun& f) {
    using namespace VfoBlock;
    FillBlank(block);
    bool ok = PutFrequencyBE(block, kRxFrequency, f.VfoRxFreq);
    // As in EncodeChannel, the put comes first, so the offset is written even when the receive
    // frequency failed.
    ok = PutFrequencyBE(block, kOffset, f.VfoOffset) && ok;
    // VfoStep indexes kStepCodes, so code "00000625" goes in as 00 00 06 25. An index outside 0..4
    // leaves the four step bytes 0xFF.
    if (ValidIndex(f.VfoStep, 4)) {
        const QString code = QLatin1String(kStepCodes[f.VfoStep]);
        for (int i = 0; i < 4; ++i)
            block[static_cast<size_t>(kStep + i)] = HexPairToByte(code.mid(2 * i, 2));
    } else {
        ok = false;
    }
    quint16 word = 0;
    if (ToneWord(f.VfoRxTone, word))
        PutToneBE(block, kRxTone, word);
    else
        ok = false;
    if (ToneWord(f.VfoTxTone, word))
        PutToneBE(block, kTxTone, word);
    else
        ok = false;
    return ok;
}

bool TBWriteRead::DecodeVfoBlock(const TBlock& block, TFun& f, double bandLow, QString* error) {
    using namespace VfoBlock;
    double rx = 0.0, offset = 0.0;
    // A receive field that is not decimal, as when it is blank, takes bandLow; an undecodable
    // offset takes 0.0.
    if (!GetFrequencyBE(block, kRxFrequency, rx))
        rx = bandLow;
    if (!GetFrequencyBE(block, kOffset, offset))
        offset = 0.0;
    // The four step bytes are turned back into digit text to compare with kStepCodes; an unmatched
    // or blank field keeps kDefaultStep.
    const QString step = HexBytes(&block[kStep], 4).remove(QLatin1Char(' '));
    int stepIndex = kDefaultStep;
    for (int i = 0; i < 5; ++i)
        if (step == QLatin1String(kStepCodes[i]))
            stepIndex = i;
    // Here a single 0xFF byte already means no tone.
    const auto anyBlank = [&](int at) { return block[at] == kBlank || block[at + 1] == kBlank; };
    QString rxTone, txTone;
    if (!DecodeToneField(GetToneBE(block, kRxTone), anyBlank(kRxTone), rxTone, "frequency-mode receive",
                         &block[kRxTone], error) ||
        !DecodeToneField(GetToneBE(block, kTxTone), anyBlank(kTxTone), txTone, "frequency-mode transmit",
                         &block[kTxTone], error))
        return false;
    // The output is written only after both tones have decoded, so a failure leaves functions as
    // it was.
    f.VfoRxFreq = rx;
    f.VfoOffset = offset;
    f.VfoStep = stepIndex;
    f.VfoRxTone = rxTone;
    f.VfoTxTone = txTone;
    return true;
}

bool TBWriteRead::EncodeFileHeader(TBlock& block, const QString& identityText, const QString& bandText,
                                   const QString& dateText) {
    FillBlank(block);
    // Bytes 0-4 hold the identity text, cut or space-padded to five characters.
    const QString id = identityText.left(5).leftJustified(5, QLatin1Char(' '));
    for (int i = 0; i < 5; ++i)
        block[static_cast<size_t>(i)] = ByteOf(id.at(i));
    bool ok = true;
    static const QRegularExpression sixDigits(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}")));
    // Six decimal digits become three BCD bytes: "400470" is stored as 40 04 70.
    if (sixDigits.match(bandText).hasMatch()) {
        for (int i = 0; i < 3; ++i)
            block[static_cast<size_t>(5 + i)] = HexPairToByte(bandText.mid(2 * i, 2));
    } else {
        std::fill(block.begin() + 5, block.begin() + 8, quint8(0));
        ok = false;
    }
    static const QRegularExpression date(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}")));
    // The year goes low byte first into bytes 8-9, then month, day, hour and minute take one byte
    // each.
    if (date.match(dateText).hasMatch()) {
        const int year = dateText.left(4).toInt();
        block[8] = static_cast<quint8>(year & 0xFF);
        block[9] = static_cast<quint8>(year >> 8);
        block[10] = static_cast<quint8>(dateText.mid(5, 2).toInt());
        block[11] = static_cast<quint8>(dateText.mid(8, 2).toInt());
        block[12] = static_cast<quint8>(dateText.mid(11, 2).toInt());
        block[13] = static_cast<quint8>(dateText.mid(14, 2).toInt());
    } else {
        std::fill(block.begin() + 8, block.begin() + 14, quint8(0));
        ok = false;
    }
    return ok;
}

void TBWriteRead::DecodeFileHeader(const TBlock& block, QString& identityText, QString& bandText,
                                   QString& dateText) {
    // Nothing is validated here. The five identity bytes are taken as characters as they stand,
    // bytes 5-7 become six hex digits, and bytes 8-13 rebuild the date text with two-digit fields.
    identityText.clear();
    for (int i = 0; i < 5; ++i)
        identityText += QChar(block[static_cast<size_t>(i)]);
    bandText = Hex2(block[5]) + Hex2(block[6]) + Hex2(block[7]);
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    dateText = QStringLiteral("%1-%2-%3 %4:%5")
                   .arg(block[8] | block[9] << 8)
                   .arg(two(block[10]), two(block[11]), two(block[12]), two(block[13]));
}
