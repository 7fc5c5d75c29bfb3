/*
 * Turns a Codeplug into JSON text of one fixed format and version, and reads such text back into a
 * Codeplug. Writing builds the text by hand, so that keys keep the order of the tables and each
 * channel sits on one line. Reading first parses with QJsonDocument, then walks the raw bytes for
 * keys given twice, which the parser would hide. It then checks model, band, channels, functions
 * and message, in that order, through a Reader that stops at the first problem and leaves its
 * message. The tables kFunctionFields and kChannelOptions drive both directions, so an entry added
 * to one is written and read alike.
 */
#include "CodeplugJson.h"

#include "WriteRead.h"

#include "core/FileIo.h"
#include "core/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <set>
#include <variant>
#include <vector>

namespace {

// Reading refuses any file whose format text or version number differs from these two values.
const QString kFormat = QStringLiteral("v35-codeplug");
constexpr int kVersion = 1;

// One function setting: its name, where it lives in TFun and what the radio can hold of it.
struct FunctionField {
    const char* Name;
    // The member's type picks both the Reader check used on reading and the form written: number,
    // true/false or quoted text.
    std::variant<int TFun::*, bool TFun::*, double TFun::*, QString TFun::*> Member;
    int Low = 0;
    // Low and High bound integer members only; boolean, frequency and text members ignore them.
    int High = 255; // integers: most settings are one byte of a block
    // Only QString members look at this kind; it picks the tone, ANI digit or radio name check.
    enum TextKind { NotText, VfoTone, Ani, RadioText } Text = NotText;
};

// Declaration order of TFun, which is the order of the JSON form.
const FunctionField kFunctionFields[] = {
    {"ModeFlag", &TFun::ModeFlag},
    {"CurrentChannel", &TFun::CurrentChannel}, // stored as channel - 1; 0 (none) as 0xFF
    {"VoxLevel", &TFun::VoxLevel},
    {"PowerLevel", &TFun::PowerLevel},
    {"SquelchLevel", &TFun::SquelchLevel},
    {"ScrSwitch", &TFun::ScrSwitch},
    {"LedMode", &TFun::LedMode},
    {"LedColor", &TFun::LedColor},
    {"KeyBeep", &TFun::KeyBeep},
    {"PowerOnTone", &TFun::PowerOnTone},
    {"AniSwitch", &TFun::AniSwitch},
    {"KeyLockMode", &TFun::KeyLockMode},
    {"TxTimeout", &TFun::TxTimeout},
    {"ScanMode", &TFun::ScanMode},
    {"OffsetDirection", &TFun::OffsetDirection},
    {"WideNarrow", &TFun::WideNarrow},
    {"VfoRxFreq", &TFun::VfoRxFreq},
    {"VfoOffset", &TFun::VfoOffset},
    {"VfoStep", &TFun::VfoStep, 0, 4}, // only five step codes exist
    {"VfoRxTone", &TFun::VfoRxTone, 0, 0, FunctionField::VfoTone},
    {"VfoTxTone", &TFun::VfoTxTone, 0, 0, FunctionField::VfoTone},
    {"StartTxFlag", &TFun::StartTxFlag},
    {"EndTxFlag", &TFun::EndTxFlag},
    {"ManualSet", &TFun::ManualSet},
    {"LanguageSelect", &TFun::LanguageSelect, 0, 3}, // two bits of the flag block
    {"WarningPrompt", &TFun::WarningPrompt},
    {"BatterySave", &TFun::BatterySave},
    {"ScramblerActive", &TFun::ScramblerActive},
    {"VoxDelay", &TFun::VoxDelay},
    {"TxFunctionLevel", &TFun::TxFunctionLevel},
    {"AniCode", &TFun::AniCode, 0, 0, FunctionField::Ani},
    {"RadioName", &TFun::RadioName, 0, 0, FunctionField::RadioText},
};

// One integer option of a channel, written as a number and read back as a whole number from 0 to
// High.
struct ChannelField {
    const char* Name;
    int ChannelValues::*Member;
    int High;
};

// For example OptSignal accepts 0, 1 or 2, and Power accepts 0 or 1.
const ChannelField kChannelOptions[] = {
    {"Power", &ChannelValues::Power, 1},     {"Bandwidth", &ChannelValues::Bandwidth, 1},
    {"ScanAdd", &ChannelValues::ScanAdd, 1}, {"OptSignal", &ChannelValues::OptSignal, 2},
    {"PttId", &ChannelValues::PttId, 1},     {"BusyLock", &ChannelValues::BusyLock, 2},
};

// QJsonDocument writes only arrays and objects, so the value is wrapped in a one-element array and
// the brackets are cut off. For example the text a"b becomes ["a\"b"], and mid(1, size - 2) leaves
// "a\"b" with its quotes and escapes.
QString JsonText(const QJsonValue& v) {
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// Gives a JSON string literal with quotes and escapes, used wherever the output is assembled by
// hand.
QString Quoted(const QString& s) {
    return JsonText(QJsonValue(s));
}

// A value as a message shows it: a long text is cut before it is written out at all.
QString ShownValue(const QJsonValue& v) {
    constexpr int kShown = 80;
    // The string is cut to 80 characters before it is escaped, so a huge value is never written
    // out in full.
    if (v.isString() && v.toString().size() > kShown)
        return ReadableText(JsonText(QJsonValue(v.toString().left(kShown))), kShown);
    return ReadableText(JsonText(v), kShown);
}

// The text of the JSON string starting at json[i] (the opening quote); i ends after the closing
// quote. The document has been parsed already, so it is well formed.
QString ScanString(const QByteArray& json, qsizetype& i) {
    // Bytes between escapes are gathered in raw and decoded in one run, so a multi-byte UTF-8
    // character is never split.
    QByteArray raw;
    QString text;
    ++i;
    while (i < json.size() && json.at(i) != '"') {
        if (json.at(i) != '\\') {
            raw += json.at(i++);
            continue;
        }
        text += QString::fromUtf8(raw);
        raw.clear();
        // Past the end a NUL stands in, and the default case adds it.
        const char c = i + 1 < json.size() ? json.at(i + 1) : '\0';
        i += 2;
        switch (c) {
        case 'b':
            text += QLatin1Char('\b');
            break;
        case 'f':
            text += QLatin1Char('\f');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'u': {
            bool ok = false;
            const ushort unit = json.mid(i, 4).toUShort(&ok, 16);
            text += QChar(unit); // surrogate halves pair up in the QString
            i += 4;
            break;
        }
        default:
            text += QLatin1Char(c);
            break;
        }
    }
    // Steps past the closing quote, so the caller continues after the string.
    ++i;
    return text + QString::fromUtf8(raw);
}

// The first key given twice in one object, as "channels[2].Channel"; empty when there is none.
// The parser keeps the last of such keys silently, so the text itself is walked.
QString DuplicateKey(const QByteArray& json) {
    // One frame per open object or array: Keys are the keys seen so far in an object, Path leads
    // to the container, Index counts array elements by their commas, ExpectKey is true after { or
    // a comma and false after a colon, and Current is the latest key.
    struct Frame {
        bool Object = false;
        std::set<QString> Keys;
        QString Path;
        int Index = 0;
        bool ExpectKey = true;
        QString Current;
    };
    std::vector<Frame> stack;
    // The path of the value about to open or of the key just read. In the top object the key
    // channels gives "channels"; in that array after two commas Index is 2, giving "channels[2]";
    // a key Channel inside it gives "channels[2].Channel".
    const auto childPath = [&]() {
        if (stack.empty())
            return QString();
        const Frame& f = stack.back();
        if (f.Object)
            return f.Path.isEmpty() ? f.Current : f.Path + QLatin1Char('.') + f.Current;
        return f.Path + QStringLiteral("[%1]").arg(f.Index);
    };
    for (qsizetype i = 0; i < json.size();) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            Frame frame;
            frame.Object = c == '{';
            // The path is taken from the parent before the new frame is pushed.
            frame.Path = childPath();
            stack.push_back(std::move(frame));
            ++i;
        } else if (c == '}' || c == ']') {
            if (!stack.empty())
                stack.pop_back();
            ++i;
        } else if (c == ',') {
            if (!stack.empty()) {
                stack.back().ExpectKey = true;
                ++stack.back().Index;
            }
            ++i;
        } else if (c == ':') {
            if (!stack.empty())
                stack.back().ExpectKey = false;
            ++i;
        } else if (c == '"') {
            // Strings are consumed whole by ScanString, so braces, commas and colons inside them
            // are never counted.
            const QString text = ScanString(json, i);
            // Only a string in key position of an object counts; string values fall through.
            if (!stack.empty() && stack.back().Object && stack.back().ExpectKey) {
                Frame& f = stack.back();
                f.Current = text;
                // insert fails for a key already seen in this object, and its path is reported at
                // once.
                if (!f.Keys.insert(text).second)
                    return childPath();
            }
        } else {
            // Blanks, numbers and the literals true, false and null are skipped a byte at a time.
            ++i;
        }
    }
    return {};
}

// Reports the first problem; every check returns false through it.
class Reader {
public:
    // Error may be null: checks still fail and return false, only the message is dropped.
    Reader(QString* error, const JsonTexts& texts) : T(texts), Error(error) {}

    const JsonTexts& T;

    // Keys and values come from the file: both are cut and made readable.
    bool Fail(const QString& key, const QJsonValue& value, const QString& why) {
        const QString shownKey = ReadableText(key, 120);
        if (Error)
            *Error = value.isUndefined() ? T.KeyWhy.arg(shownKey, why)
                                         : T.KeyValueWhy.arg(shownKey, ShownValue(value), why);
        return false;
    }

    // QJsonObject iterates its keys in sorted order, so the first unknown key in that order is the
    // one reported.
    bool OnlyKeys(const QJsonObject& o, const QString& prefix, const QStringList& known) {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!known.contains(it.key()))
                return Fail(prefix + it.key(), it.value(), T.NotKey);
        return true;
    }

    bool Integer(const QString& key, const QJsonValue& v, int low, int high, int& out) {
        // The value must be a JSON number with no fraction: 3 and 3.0 pass, 3.5 and the text "3"
        // fail.
        if (!v.isDouble() || std::floor(v.toDouble()) != v.toDouble())
            return Fail(key, v, T.NotWhole);
        const double d = v.toDouble();
        // Range comes after wholeness, so for a one-byte field 256 is refused as outside 0 to 255.
        if (d < low || d > high)
            return Fail(key, v, T.Outside.arg(low).arg(high));
        out = static_cast<int>(d);
        return true;
    }

    bool Boolean(const QString& key, const QJsonValue& v, bool& out) {
        if (!v.isBool())
            return Fail(key, v, T.NotBool);
        out = v.toBool();
        return true;
    }

    bool Text(const QString& key, const QJsonValue& v, QString& out) {
        if (!v.isString())
            return Fail(key, v, T.NotText);
        out = v.toString();
        return true;
    }

    // A frequency as text ("446.00625") or number; the field holds 0 to 999.99999 MHz.
    bool Frequency(const QString& key, const QJsonValue& v, double& out) {
        // A number is taken as it is; text is read by ParseFrequencyText, anything else is not a
        // frequency.
        double mhz = 0.0;
        if (v.isDouble())
            mhz = v.toDouble();
        else if (!v.isString() || !ParseFrequencyText(v.toString(), mhz))
            return Fail(key, v, T.NotFrequency);
        // A negative value gets its own message before the storable check.
        if (mhz < 0.0)
            return Fail(key, v, T.Negative);
        if (!TBWriteRead::IsStorableFrequency(mhz))
            return Fail(key, v, T.NotBelow1000);
        out = mhz;
        return true;
    }

    // "67.0", "D023N", "D023I" or "" (none). DCS digits are those a radio's field can hold.
    bool Tone(const QString& key, const QJsonValue& v, bool frequencyMode, QString& out) {
        QString t;
        if (!Text(key, v, t))
            return false;
        // The tone rule as a file holds a tone: a value the radio's field holds is kept as it is.
        static const QRegularExpression ctcss(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}\\.[0-9]")));
        // An empty tone means none and passes without any check.
        quint16 word = 0xFFFF;
        if (!t.isEmpty()) {
            const ToneJudgement judged = JudgeTone(t, {}, ToneSource::Stored);
            // The text must start with D or have the form digits, point, one digit: "67.0" passes,
            // "67" fails.
            const bool written = t.at(0) == QLatin1Char('D') || ctcss.match(t).hasMatch();
            // The judged text must equal the given text, so only the exact form JudgeTone yields
            // is accepted, and the text must also convert to a tone word.
            if (judged.Result != ToneJudgement::Accepted || judged.Text != t || !written ||
                !TBWriteRead::ToneWord(t, word))
                return Fail(key, v, T.NotTone);
            // With frequencyMode set, which only the VFO tones use, a word with 0xFF in either
            // byte is refused.
            if (frequencyMode && ((word & 0xFF) == 0xFF || (word >> 8) == 0xFF))
                return Fail(key, v, T.NotFreqMode);
        }
        out = t;
        return true;
    }

    QString* Error;
};

// Unknown keys are refused first; keys left out keep the value f already holds.
bool ReadFunctions(Reader& r, const QJsonObject& o, TFun& f) {
    QStringList known;
    for (const FunctionField& field : kFunctionFields)
        known << QLatin1String(field.Name);
    if (!r.OnlyKeys(o, QStringLiteral("functions."), known))
        return false;
    for (const FunctionField& field : kFunctionFields) {
        const QString name = QLatin1String(field.Name);
        if (!o.contains(name))
            continue;
        const QString key = QStringLiteral("functions.") + name;
        const QJsonValue v = o.value(name);
        bool ok = true;
        if (auto m = std::get_if<int TFun::*>(&field.Member)) {
            ok = r.Integer(key, v, field.Low, field.High, f.**m);
        } else if (auto b = std::get_if<bool TFun::*>(&field.Member)) {
            ok = r.Boolean(key, v, f.**b);
        } else if (auto d = std::get_if<double TFun::*>(&field.Member)) {
            ok = r.Frequency(key, v, f.**d);
        } else if (auto s = std::get_if<QString TFun::*>(&field.Member)) {
            QString text;
            switch (field.Text) {
            case FunctionField::VfoTone:
                ok = r.Tone(key, v, true, text);
                break;
            // ANI is text of up to four digits; the empty text passes.
            case FunctionField::Ani: {
                static const QRegularExpression digits(
                    QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{0,4}")));
                ok = r.Text(key, v, text) &&
                     (digits.match(text).hasMatch() || r.Fail(key, v, r.T.NotFourDigits));
                break;
            }
            // The name must fit kRadioNameLength characters and hold only characters the radio can
            // store.
            case FunctionField::RadioText:
                ok = r.Text(key, v, text) &&
                     ((text.size() <= kRadioNameLength && TBWriteRead::IsStorableText(text)) ||
                      r.Fail(key, v, r.T.NotSixChars));
                break;
            case FunctionField::NotText:
                break;
            }
            // The member changes only once its text has passed, so a failed read leaves it as it
            // was.
            if (ok)
                f.** s = text;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool ReadChannel(Reader& r, const QJsonValue& item, int index, int channelCount,
                 std::map<int, ChannelValues>& channels) {
    // Messages use the array index until the channel number is known.
    const QString at = QStringLiteral("channels[%1]").arg(index);
    if (!item.isObject())
        return r.Fail(at, item, r.T.NotObject);
    const QJsonObject o = item.toObject();
    QStringList known{QStringLiteral("Channel"), QStringLiteral("RxFrequency"), QStringLiteral("TxFrequency"),
                      QStringLiteral("RxTone"), QStringLiteral("TxTone")};
    for (const ChannelField& field : kChannelOptions)
        known << QLatin1String(field.Name);
    if (!r.OnlyKeys(o, at + QLatin1Char('.'), known))
        return false;
    int k = 0;
    if (!o.contains(QStringLiteral("Channel")))
        return r.Fail(at + QStringLiteral(".Channel"), QJsonValue::Undefined, r.T.Missing);
    // Channel is required and must lie from 1 to the model's channel count.
    if (!r.Integer(at + QStringLiteral(".Channel"), o.value(QStringLiteral("Channel")), 1, channelCount, k))
        return false;
    // Later messages name both, as "channels[3] (channel 12).RxFrequency".
    const QString prefix = QStringLiteral("channels[%1] (channel %2).").arg(index).arg(k);
    // channels holds the earlier items, so a channel number given twice is refused at its second
    // item.
    if (channels.count(k))
        return r.Fail(at + QStringLiteral(".Channel"), o.value(QStringLiteral("Channel")), r.T.Twice);
    ChannelValues v;
    if (!o.contains(QStringLiteral("RxFrequency")))
        return r.Fail(prefix + QStringLiteral("RxFrequency"), QJsonValue::Undefined, r.T.Missing);
    if (!r.Frequency(prefix + QStringLiteral("RxFrequency"), o.value(QStringLiteral("RxFrequency")),
                     v.RxFrequency))
        return false;
    const QJsonValue tx = o.value(QStringLiteral("TxFrequency"));
    // -1 marks no transmit frequency; an absent key or blank text keeps it, matching the empty
    // text the writer emits.
    v.TxFrequency = -1.0;
    if (!tx.isUndefined() && !(tx.isString() && tx.toString().trimmed().isEmpty()) &&
        !r.Frequency(prefix + QStringLiteral("TxFrequency"), tx, v.TxFrequency))
        return false;
    // Tones are optional; an absent one keeps the ChannelValues default.
    for (const auto& [name, tone] : {std::pair{"RxTone", &v.RxTone}, std::pair{"TxTone", &v.TxTone}}) {
        const QJsonValue t = o.value(QLatin1String(name));
        if (!t.isUndefined() && !r.Tone(prefix + QLatin1String(name), t, false, *tone))
            return false;
    }
    // Options left out keep the ChannelValues defaults too.
    for (const ChannelField& field : kChannelOptions) {
        const QJsonValue value = o.value(QLatin1String(field.Name));
        if (!value.isUndefined() &&
            !r.Integer(prefix + QLatin1String(field.Name), value, 0, field.High, v.*field.Member))
            return false;
    }
    // The channel is stored only after every field has passed.
    channels[k] = v;
    return true;
}

} // namespace

// Gives the band's text for an id, or an empty text when no entry has it, which the writer turns
// into null.
QString KnownBandText(const TFrqList& bands, int id) {
    for (const TFrqList::Entry& e : bands.Entries())
        if (e.Id == id)
            return e.Text;
    return {};
}

// The text is assembled by hand, not through QJsonDocument, so the key order is fixed and each
// channel sits on one line.
QByteArray CodeplugToJson(const Codeplug& plug, const TFrqList& bands, const QString& savedText) {
    const QString band = KnownBandText(bands, plug.BandId);
    QString out;
    out += QStringLiteral("{\n");
    out += QStringLiteral("  \"format\": %1,\n").arg(Quoted(kFormat));
    out += QStringLiteral("  \"version\": %1,\n").arg(kVersion);
    out += QStringLiteral("  \"model\": %1,\n").arg(Quoted(plug.Identity));
    out += QStringLiteral("  \"band\": %1,\n").arg(band.isEmpty() ? QStringLiteral("null") : Quoted(band));
    out += QStringLiteral("  \"saved\": %1,\n")
               .arg(savedText.isEmpty() ? QStringLiteral("null") : Quoted(savedText));
    // One channel per line, so that a diff shows the channels that changed.
    QStringList channels;
    // Channels is a map, so channels come out in rising number order.
    for (const auto& [k, v] : plug.Channels) {
        QStringList fields;
        fields << QStringLiteral("\"Channel\": %1").arg(k)
               << QStringLiteral("\"RxFrequency\": %1").arg(Quoted(FormatFrequency(v.RxFrequency)))
               << QStringLiteral("\"TxFrequency\": %1")
                      .arg(Quoted(v.TxFrequency > -1.0 ? FormatFrequency(v.TxFrequency) : QString()))
               << QStringLiteral("\"RxTone\": %1").arg(Quoted(v.RxTone))
               << QStringLiteral("\"TxTone\": %1").arg(Quoted(v.TxTone));
        for (const ChannelField& field : kChannelOptions)
            fields << QStringLiteral("\"%1\": %2").arg(QLatin1String(field.Name)).arg(v.*field.Member);
        channels << QStringLiteral("    {") + fields.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    // An empty list is written as [] on the same line.
    if (channels.isEmpty())
        out += QStringLiteral("  \"channels\": [],\n");
    else
        out += QStringLiteral("  \"channels\": [\n") + channels.join(QStringLiteral(",\n")) +
               QStringLiteral("\n  ],\n");
    QStringList functions;
    const TFun& f = plug.Functions;
    // Every function field is written, in table order, whatever its value.
    for (const FunctionField& field : kFunctionFields) {
        QString value;
        if (auto m = std::get_if<int TFun::*>(&field.Member))
            value = QString::number(f.**m);
        else if (auto b = std::get_if<bool TFun::*>(&field.Member))
            value = f.**b ? QStringLiteral("true") : QStringLiteral("false");
        else if (auto d = std::get_if<double TFun::*>(&field.Member))
            value = Quoted(FormatFrequency(f.**d));
        else if (auto s = std::get_if<QString TFun::*>(&field.Member))
            value = Quoted(f.**s);
        functions << QStringLiteral("    \"%1\": %2").arg(QLatin1String(field.Name), value);
    }
    out += QStringLiteral("  \"functions\": {\n") + functions.join(QStringLiteral(",\n")) +
           QStringLiteral("\n  },\n");
    out += QStringLiteral("  \"message\": {\n    \"LineA\": %1,\n    \"LineB\": %2\n  }\n")
               .arg(Quoted(plug.Message.LineA), Quoted(plug.Message.LineB));
    out += QStringLiteral("}\n");
    return out.toUtf8();
}

// Builds into a local Codeplug and copies it to out only at the end, so out stays untouched on any
// failure.
bool CodeplugFromJson(const QByteArray& json, const TMacList& catalogue, const TFrqList& bands, Codeplug& out,
                      QString* error, const JsonTexts& texts) {
    Reader r(error, texts);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = r.T.NotJson.arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    if (!doc.isObject()) {
        if (error)
            *error = r.T.NotJsonObject;
        return false;
    }
    // The duplicate walk runs only after a successful parse, since ScanString relies on
    // well-formed text.
    const QString twice = DuplicateKey(json);
    if (!twice.isEmpty())
        return r.Fail(twice, QJsonValue::Undefined, r.T.Twice);
    const QJsonObject top = doc.object();
    if (!r.OnlyKeys(top, QString(),
                    {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("model"),
                     QStringLiteral("band"), QStringLiteral("saved"), QStringLiteral("channels"),
                     QStringLiteral("functions"), QStringLiteral("message")}))
        return false;
    const QJsonValue format = top.value(QStringLiteral("format"));
    // A missing format gives an empty text, which also fails here.
    if (format.toString() != kFormat)
        return r.Fail(QStringLiteral("format"), format, r.T.IsNot.arg(Quoted(kFormat)));
    const QJsonValue version = top.value(QStringLiteral("version"));
    // The version must be the number 1; the text "1" is refused.
    if (!version.isDouble() || version.toDouble() != kVersion)
        return r.Fail(QStringLiteral("version"), version, r.T.IsNot.arg(kVersion));

    Codeplug plug;
    // Without a model key the catalogue's first model is used.
    const TMacType* model = catalogue.GetModel(0);
    const QJsonValue modelValue = top.value(QStringLiteral("model"));
    if (!modelValue.isUndefined()) {
        QString identity;
        if (!r.Text(QStringLiteral("model"), modelValue, identity))
            return false;
        model = catalogue.FindByIdentity(identity);
        if (!model)
            return r.Fail(QStringLiteral("model"), modelValue, r.T.NotModel);
    }
    if (!model) {
        if (error)
            *error = r.T.NoModel;
        return false;
    }
    plug.Identity = model->Identity;

    const QJsonValue band = top.value(QStringLiteral("band"));
    // No band key takes the model's default band; null gives id 0; text must name a band the table
    // knows, since an id of 0 means unknown.
    if (band.isUndefined()) {
        plug.BandId = bands.BandIdOf(model->DefaultBand);
    } else if (band.isNull()) {
        plug.BandId = 0; // a band the table does not know
    } else {
        QString text;
        if (!r.Text(QStringLiteral("band"), band, text))
            return false;
        plug.BandId = bands.BandIdOf(text);
        if (plug.BandId == 0)
            return r.Fail(QStringLiteral("band"), band, r.T.NotBand);
    }

    const QJsonValue channels = top.value(QStringLiteral("channels"));
    if (!channels.isUndefined()) {
        if (!channels.isArray())
            return r.Fail(QStringLiteral("channels"), channels, r.T.NotList);
        const QJsonArray list = channels.toArray();
        // The model is read before the channels because its ChannelCount bounds each channel
        // number.
        for (int i = 0; i < list.size(); ++i)
            if (!ReadChannel(r, list.at(i), i, model->ChannelCount, plug.Channels))
                return false;
    }

    const QJsonValue functions = top.value(QStringLiteral("functions"));
    if (!functions.isUndefined()) {
        if (!functions.isObject())
            return r.Fail(QStringLiteral("functions"), functions, r.T.NotObject);
        if (!ReadFunctions(r, functions.toObject(), plug.Functions))
            return false;
    }

    const QJsonValue message = top.value(QStringLiteral("message"));
    if (!message.isUndefined()) {
        if (!message.isObject())
            return r.Fail(QStringLiteral("message"), message, r.T.NotObject);
        const QJsonObject m = message.toObject();
        if (!r.OnlyKeys(m, QStringLiteral("message."), {QStringLiteral("LineA"), QStringLiteral("LineB")}))
            return false;
        for (const auto& [name, line] :
             {std::pair{"LineA", &plug.Message.LineA}, std::pair{"LineB", &plug.Message.LineB}}) {
            const QJsonValue v = m.value(QLatin1String(name));
            if (v.isUndefined())
                continue;
            const QString key = QStringLiteral("message.") + QLatin1String(name);
            QString text;
            if (!r.Text(key, v, text))
                return false;
            // The radio holds two blocks of 16 bytes per line.
            if (text.size() > TEnMsg::kMaxLineLength)
                return r.Fail(key, v, r.T.TooLong.arg(TEnMsg::kMaxLineLength));
            // Length is checked before characters, so a line both too long and with a bad
            // character reports its length.
            if (!TBWriteRead::IsStorableText(text))
                return r.Fail(key, v, r.T.BadChar);
            *line = text;
        }
    }
    // Reached only when every section has passed.
    out = plug;
    return true;
}
