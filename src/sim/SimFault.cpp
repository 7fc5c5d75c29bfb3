/*
 * Converts a fault to and from its text form, using one table that pairs each kind with its name
 * and says whether it takes an address. ParseSimFault splits the text at its first '=', lowercases
 * the name, finds the row and checks the value as that kind requires. SimFaultText walks the same
 * table backwards, from kind to name, and writes addresses as four hex digits and identities as
 * uppercase hex, forms that ParseSimFault accepts again.
 */
#include "SimFault.h"

#include "radiodata/MemoryImage.h"

#include <QRegularExpression>

namespace {

struct KindName {
    SimFault::Kind Kind;
    const char* Name;
    bool TakesAddress;
};

// Each kind appears once, so a lookup by name or by kind finds exactly one row.
constexpr KindName kKinds[] = {
    {SimFault::Silent, "silent", false},
    {SimFault::Identity, "identity", false},
    {SimFault::NoAck, "no-ack", false},
    {SimFault::NoIdentity, "no-identity", false},
    {SimFault::Nak, "nak", false},
    {SimFault::Drop, "drop", true},
    {SimFault::Short, "short", true},
    {SimFault::Hangup, "hangup", true},
    {SimFault::Noise, "noise", true},
    {SimFault::DupAck, "dup-ack", false},
    {SimFault::Stray, "stray", true},
    {SimFault::Next, "next", true},
    {SimFault::NakWrite, "nak-write", false},
    {SimFault::Corrupt, "corrupt", true},
    {SimFault::Lose, "lose", true},
};

// Stores the message only when a pointer was given, and returns false so callers can return its
// result directly.
bool Fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

// Without '=' the value is empty. Only the name is lowercased. On failure the fault argument is
// left untouched.
bool ParseSimFault(const QString& text, SimFault& fault, QString* error) {
    const QString t = text.trimmed();
    const int eq = t.indexOf(QLatin1Char('='));
    const QString name = (eq < 0 ? t : t.left(eq)).toLower();
    const QString value = eq < 0 ? QString() : t.mid(eq + 1).trimmed();
    for (const KindName& k : kKinds) {
        if (name != QLatin1String(k.Name))
            continue;
        SimFault f;
        f.Type = k.Kind;
        // Exactly 16 hex digits, which decode to eight identity bytes.
        if (k.Kind == SimFault::Identity) {
            static const QRegularExpression hex16(QStringLiteral("^[0-9A-Fa-f]{16}$"));
            if (!hex16.match(value).hasMatch())
                return Fail(error, QStringLiteral("fault '%1': identity wants 16 hexadecimal digits").arg(t));
            f.IdentityBytes = QByteArray::fromHex(value.toLatin1());
        } else if (k.TakesAddress) {
            bool ok = false;
            // A "0x" prefix (either case) means hex, otherwise decimal, so "short=256" and
            // "short=0x0100" give the same address.
            const int address = value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                                    ? value.mid(2).toInt(&ok, 16)
                                    : value.toInt(&ok, 10);
            if (!ok || address < 0 || address >= kImageSize)
                return Fail(error, QStringLiteral("fault '%1': %2 wants a memory address 0x0000-0x%3")
                                       .arg(t, QLatin1String(k.Name))
                                       .arg(kImageSize - 1, 4, 16, QLatin1Char('0')));
            f.Address = address;
        } else if (eq >= 0) {
            return Fail(error, QStringLiteral("fault '%1': %2 takes no value").arg(t, QLatin1String(k.Name)));
        }
        fault = f;
        return true;
    }
    return Fail(
        error,
        QStringLiteral("unknown fault '%1' (silent, no-ack, no-identity, nak, drop=ADDR, "
                       "short=ADDR, hangup=ADDR, noise=ADDR, identity=HEX16, dup-ack, stray=ADDR, next=ADDR, "
                       "nak-write, corrupt=ADDR, lose=ADDR)")
            .arg(t));
}

// For example, Drop at 256 becomes "drop=0x0100". A kind missing from the table gives an empty
// string.
QString SimFaultText(const SimFault& fault) {
    for (const KindName& k : kKinds) {
        if (k.Kind != fault.Type)
            continue;
        QString s = QLatin1String(k.Name);
        if (fault.Type == SimFault::Identity)
            s += QLatin1Char('=') + QString::fromLatin1(fault.IdentityBytes.toHex().toUpper());
        else if (k.TakesAddress)
            s += QStringLiteral("=0x%1").arg(fault.Address, 4, 16, QLatin1Char('0'));
        return s;
    }
    return QString();
}
