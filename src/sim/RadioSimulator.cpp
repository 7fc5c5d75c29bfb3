/*
 * Plays the radio's side of the V35 serial protocol against an in-memory image. Bytes from the
 * computer enter Receive and pass one at a time through ProcessByte, a parser state machine that
 * recognises the handshake, identity requests, block reads and writes, acknowledgements and the
 * end byte, and answers from the image. Each entry point gathers its results (log lines, reply
 * bytes, late bytes, ended sessions, noise and hangup requests) into one Effects value, which Emit
 * then writes to the attached device and turns into signals. In paced mode, bytes in both
 * directions are queued with the nanosecond at which a 9600-baud line would have carried them.
 * OnPaceTimer releases them, woken by a timerfd on Linux or by a precise QTimer otherwise, and the
 * fault list is consulted at fixed points of each answer.
 */
#include "RadioSimulator.h"

#include "core/MacType.h"
#include "radiodata/ImageLayout.h"
#include "radiodata/MemoryImage.h"
#include "wire/WireBytes.h"

#include <QIODevice>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

// One byte on a 9600-baud line with a start bit, 8 data bits and 2 stop bits.
constexpr qint64 kByteNs = 11LL * 1000000000LL / 9600;
// Length a read reply is truncated to when a Short fault fires at the read's address.
constexpr int kShortReplyBytes = 10;
// Long enough for the computer to see the late bytes in a data event of their own.
constexpr int kLateMs = 5;

// Log label for a block command: the command byte shown as a character, a space, then the address
// as HexAddress formats it.
QString CommandText(quint8 command, int address) {
    return QString(QLatin1Char(static_cast<char>(command))) + QLatin1Char(' ') + HexAddress(address);
}

// The simulated radio is the catalogue's V35: its memory map says where the model block lies.
struct SimulatedModel {
    // Each instance fills its own catalogue, so every SimulatedModel built (including the one in
    // each ModelBlockAddress call) registers the models afresh.
    SimulatedModel() { RegisterModels(Catalogue); }
    const TMacType& Model() const { return *Catalogue.FindByName(QStringLiteral("V35")); }
    // The model block's address comes from the V35's image layout, not from a fixed constant, so
    // the simulator follows whatever the memory map says.
    int ModelBlockAddress() const { return ImageLayout(Model()).ModelAddress(); }

    TMacList Catalogue;
};

} // namespace

// Clock starts here, so every due time in PendingIn and PendingOut is in nanoseconds since
// construction. The single-shot precise QTimer is always created, and it is the fallback whenever
// the timerfd cannot be created or armed.
RadioSimulator::RadioSimulator(QObject* parent) : QObject(parent), Image(FactoryImage()) {
    Clock.start();
    PaceTimer = new QTimer(this);
    PaceTimer->setSingleShot(true);
    PaceTimer->setTimerType(Qt::PreciseTimer);
    connect(PaceTimer, &QTimer::timeout, this, &RadioSimulator::OnPaceTimer);
#ifdef Q_OS_LINUX
    // A monotonic timerfd gives wakeups finer than QTimer's whole milliseconds; non-blocking so
    // the read in the slot can never stall the event loop.
    PaceFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (PaceFd >= 0) {
        PaceNotifier = new QSocketNotifier(PaceFd, QSocketNotifier::Read, this);
        connect(PaceNotifier, &QSocketNotifier::activated, this, [this] {
            quint64 expirations = 0;
            // Reading the 8-byte expiration count resets the timerfd's readable state; without it
            // the notifier would keep firing.
            [[maybe_unused]] const ssize_t n = ::read(PaceFd, &expirations, sizeof expirations);
            OnPaceTimer();
        });
    }
#endif
}

// The notifier goes first so it is never left watching a descriptor that has already been closed.
RadioSimulator::~RadioSimulator() {
#ifdef Q_OS_LINUX
    delete PaceNotifier;
    if (PaceFd >= 0)
        ::close(PaceFd);
#endif
}

// Static: builds a throwaway SimulatedModel, and so registers the catalogue again on each call.
int RadioSimulator::ModelBlockAddress() {
    return SimulatedModel().ModelBlockAddress();
}

// Returns a kImageSize image of 0xFF bytes in which only the model block is filled in, encoded
// from the V35's identity and the given band id.
QByteArray RadioSimulator::FactoryImage(int bandId) {
    QByteArray image(kImageSize, '\xFF');
    const SimulatedModel v35;
    TBlock block;
    TBWriteRead::EncodeModelBlock(block, v35.Model().Identity, bandId);
    PutBlock(image, v35.ModelBlockAddress(), block);
    return image;
}

// The same size with no model block, so an identity request is answered with the 0xFF bytes found
// there.
QByteArray RadioSimulator::BlankImage() {
    return QByteArray(kImageSize, '\xFF');
}

// A wrong-sized image is refused and the current memory is kept, which preserves the kImageSize
// bound that ExecuteBlockCommand's range check relies on.
bool RadioSimulator::SetMemory(const QByteArray& image) {
    if (image.size() != kImageSize)
        return false;
    Image = image;
    return true;
}

QByteArray RadioSimulator::Memory() const {
    return Image;
}

// Only affects bytes received or sent after the call.
void RadioSimulator::SetPaced(bool paced) {
    Paced = paced;
}

// Duplicates are kept; each copy of a one-shot fault fires once on its own.
void RadioSimulator::AddFault(const SimFault& fault) {
    FaultList.append(fault);
}

void RadioSimulator::ClearFaults() {
    FaultList.clear();
}

QList<SimFault> RadioSimulator::Faults() const {
    return FaultList;
}

QList<SimCommand> RadioSimulator::Commands() const {
    return CommandList;
}

void RadioSimulator::ClearCommands() {
    CommandList.clear();
}

bool RadioSimulator::InSession() const {
    return Session;
}

// Detaching first means only one device's readyRead ever drives Receive.
void RadioSimulator::Attach(QIODevice* device) {
    Detach();
    Device = device;
    connect(device, &QIODevice::readyRead, this, [this] {
        if (Device)
            Receive(Device->readAll());
    });
}

// Drops every connection from the old device to this object, not just readyRead.
void RadioSimulator::Detach() {
    if (Device)
        disconnect(Device, nullptr, this, nullptr);
    Device = nullptr;
}

// While a Silent fault is present the whole chunk is dropped, but the log line is still emitted.
// Unpaced, every byte is parsed at once with the same timestamp. Paced, byte k of a chunk is due
// when the line would finish carrying it: with an idle line and now = 0, three bytes get
// 1,145,833, 2,291,666 and 3,437,499 ns, since kByteNs is 11×10⁹/9600 after integer division.
void RadioSimulator::Receive(const QByteArray& bytes) {
    Effects fx;
    if (HasFault(SimFault::Silent)) {
        fx.Log << QStringLiteral("silent: %1 bytes ignored").arg(bytes.size());
    } else {
        const qint64 now = Clock.nsecsElapsed();
        for (const char c : bytes) {
            const auto b = static_cast<quint8>(c);
            if (!Paced) {
                ProcessByte(b, now, fx);
                continue;
            }
            // Taking the max with InFreeAt stops a new chunk from overlapping bytes of an earlier
            // chunk that are still on the line; it also keeps PendingIn in due order.
            InFreeAt = std::max(InFreeAt, now) + kByteNs;
            PendingIn.push_back({InFreeAt, b});
        }
        if (Paced)
            Schedule(now);
    }
    Emit(fx);
}

// Incoming bytes are parsed with their own due time, not the wake time, so replies they cause are
// timed from when the byte arrived. The outer loop repeats because parsing can queue output whose
// due time is already past; it stops once neither queue yields a due byte.
void RadioSimulator::OnPaceTimer() {
    Effects fx;
    const qint64 now = Clock.nsecsElapsed();
    bool progressed = true;
    while (progressed) {
        progressed = false;
        while (!PendingIn.empty() && PendingIn.front().Due <= now) {
            const Timed t = PendingIn.front();
            PendingIn.pop_front();
            ProcessByte(t.Byte, t.Due, fx);
            progressed = true;
        }
        while (!PendingOut.empty() && PendingOut.front().Due <= now) {
            fx.Bytes.append(static_cast<char>(PendingOut.front().Byte));
            PendingOut.pop_front();
            progressed = true;
        }
    }
    // Re-arms for whatever is still queued.
    Schedule(now);
    Emit(fx);
}

// Both queues are in due order because InFreeAt and OutFreeAt only grow, so back() is each queue's
// latest byte.
void RadioSimulator::Schedule(qint64 now) {
    // Wake when the last queued byte is due: earlier bytes are processed (at their own times)
    // or handed over together with it, which the other side cannot tell apart.
    qint64 next = -1;
    if (!PendingIn.empty())
        next = PendingIn.back().Due;
    if (!PendingOut.empty() && (next < 0 || PendingOut.back().Due < next))
        next = PendingOut.back().Due;
    // With nothing queued no timer is armed, and one armed earlier is left to run.
    if (next < 0)
        return;
#ifdef Q_OS_LINUX
    if (PaceFd >= 0) {
        timespec mono{};
        clock_gettime(CLOCK_MONOTONIC, &mono);
        // The Clock-relative due time is turned into an absolute CLOCK_MONOTONIC time. The added
        // nanosecond keeps the wake from landing before the due time.
        const qint64 at = qint64(mono.tv_sec) * 1000000000 + mono.tv_nsec +
                          std::max<qint64>(0, next - Clock.nsecsElapsed()) + 1;
        itimerspec due{};
        due.it_value.tv_sec = static_cast<time_t>(at / 1000000000);
        due.it_value.tv_nsec = static_cast<long>(at % 1000000000);
        // On success the QTimer is not used; if setting the timerfd fails, control falls through
        // to the QTimer.
        if (timerfd_settime(PaceFd, TFD_TIMER_ABSTIME, &due, nullptr) == 0)
            return;
    }
#endif
    // Round up: a byte is never handed over before the line would have carried it.
    const qint64 waitMs = std::max<qint64>(0, (next - now + 999999) / 1000000);
    // Restarting the single-shot timer replaces any earlier timeout. Example: next − now =
    // 1,145,833 ns rounds up to 2 ms.
    PaceTimer->start(static_cast<int>(waitMs));
}

// The first switch handles multi-byte states; a case that breaks instead of returning lets the
// current byte be read again below as the first byte of a new command.
void RadioSimulator::ProcessByte(quint8 b, qint64 at, Effects& fx) {
    switch (State) {
    case Parse::Handshake:
        // The byte must match the next handshake character; sizeof − 1 counts the characters
        // without the string's terminating null.
        if (b == static_cast<quint8>(kHandshakeText[HandshakeIndex])) {
            if (++HandshakeIndex == static_cast<int>(sizeof kHandshakeText) - 1) {
                State = Parse::Ready;
                FinishHandshake(at, fx);
            }
            return;
        }
        fx.Log << QStringLiteral("handshake broken off after %1 bytes").arg(HandshakeIndex + 1);
        State = Parse::Ready;
        break; // the byte starts something else
    // The identity request is two bytes; whether it is answered was decided at the first byte, and
    // it is recorded either way.
    case Parse::IdentityArgument:
        State = Parse::Ready;
        if (b == kIdentityArgument) {
            if (AnswerCommand)
                AnswerIdentity(at, fx);
            else
                fx.Log << QStringLiteral("out of order: identity request outside a session");
            Record(SimCommand::IdentityRequest, -1, AnswerCommand);
            return;
        }
        fx.Log << QStringLiteral("identity request without its 0x02");
        break;
    // Collects address high, address low and length. A write with a non-zero length then collects
    // that many data bytes, while reads and zero-length writes execute at once. For example, a
    // write of length 16 executes after 3 + 16 = 19 bytes.
    case Parse::CommandHeader:
        CommandBytes.append(static_cast<char>(b));
        if (CommandBytes.size() == 3) {
            const int length = static_cast<quint8>(CommandBytes[2]);
            if (Command == kWriteCommand && length > 0)
                State = Parse::CommandData;
            else
                ExecuteBlockCommand(at, fx);
        }
        return;
    case Parse::CommandData:
        CommandBytes.append(static_cast<char>(b));
        if (CommandBytes.size() == 3 + static_cast<quint8>(CommandBytes[2]))
            ExecuteBlockCommand(at, fx);
        return;
    // Reached only after a read reply. A new handshake start is accepted in place of the
    // acknowledgement; any other byte makes the command it begins go unanswered.
    case Parse::AwaitAck:
        if (b == kAck) {
            State = Parse::Ready;
            AnswerAck(at, fx);
            Record(SimCommand::Ack, -1, true);
            return;
        }
        State = Parse::Ready;
        if (b != kStart) {
            // The computer went on without acknowledging the block it read.
            fx.Log << QStringLiteral("out of order: 0x%1 where the acknowledgement of a read was due")
                          .arg(b, 2, 16, QLatin1Char('0'));
            SkipAnswer = true;
        }
        break;
    case Parse::Ready:
        break;
    }

    // Parse::Ready: the first byte of a command.
    const bool answer = Session && !SkipAnswer;
    switch (b) {
    case kStart:
        State = Parse::Handshake;
        HandshakeIndex = 0;
        SkipAnswer = false;
        return;
    case kIdentityRequest:
        State = Parse::IdentityArgument;
        // AnswerCommand is fixed at the command's first byte, so a session change while its
        // remaining bytes arrive does not alter it.
        AnswerCommand = answer;
        SkipAnswer = false;
        return;
    case kReadCommand:
    case kWriteCommand:
        State = Parse::CommandHeader;
        Command = b;
        CommandBytes.clear();
        AnswerCommand = answer;
        SkipAnswer = false;
        return;
    // An acknowledgement outside AwaitAck is still answered inside a session, through AnswerAck,
    // so the Nak fault applies to it too.
    case kAck:
        if (Session)
            AnswerAck(at, fx);
        else
            fx.Log << QStringLiteral("out of order: acknowledgement outside a session");
        Record(SimCommand::Ack, -1, Session);
        return;
    // End is always recorded as unanswered; inside a session it closes the session and reports the
    // blocks written.
    case kEnd:
        Record(SimCommand::End, -1, false);
        if (Session) {
            fx.Log << QStringLiteral("end");
            CloseSession(fx);
        } else {
            fx.Log << QStringLiteral("out of order: end outside a session");
        }
        SkipAnswer = false;
        return;
    // State stays Ready, and SkipAnswer is left as it was.
    default:
        fx.Log << QStringLiteral("unknown byte 0x%1 ignored").arg(b, 2, 16, QLatin1Char('0'));
        return;
    }
}

// A fresh handshake inside a session that has written blocks closes that session first, so the
// writes are reported through sessionEnded before the count resets; a session without writes
// simply runs on. The DupAck fault's second acknowledgement goes through fx.Late, which Emit sends
// kLateMs later.
void RadioSimulator::FinishHandshake(qint64 at, Effects& fx) {
    if (Session && BlocksWritten > 0)
        CloseSession(fx); // the computer started again without ending the session
    if (TakeFault(SimFault::NoAck)) {
        fx.Log << QStringLiteral("handshake (fault no-ack: not answered)");
        Record(SimCommand::Handshake, -1, false);
        Session = false;
        return;
    }
    fx.Log << QStringLiteral("handshake");
    Record(SimCommand::Handshake, -1, true);
    Session = true;
    BlocksWritten = 0;
    Send(QByteArray(1, static_cast<char>(kAck)), at, fx);
    if (TakeFault(SimFault::DupAck)) {
        fx.Log << QStringLiteral("(fault dup-ack: acknowledged twice)");
        fx.Late.append(static_cast<char>(kAck));
    }
}

// The reply is the first kIdentitySize bytes of the model block in the image. The loop does not
// stop at a match, so with several Identity faults the last one in the list wins.
void RadioSimulator::AnswerIdentity(qint64 at, Effects& fx) {
    if (TakeFault(SimFault::NoIdentity)) {
        fx.Log << QStringLiteral("identity request (fault no-identity: not answered)");
        return;
    }
    QByteArray identity = Image.mid(ModelBlockAddress(), kIdentitySize);
    for (const SimFault& f : std::as_const(FaultList))
        if (f.Type == SimFault::Identity)
            identity = f.IdentityBytes;
    fx.Log << QStringLiteral("identity request -> %1").arg(HexBytes(identity));
    Send(identity, at, fx);
}

// Answers the computer's acknowledgement with ACK, or once with NAK when a Nak fault is present.
void RadioSimulator::AnswerAck(qint64 at, Effects& fx) {
    if (TakeFault(SimFault::Nak)) {
        fx.Log << QStringLiteral("acknowledgement (fault nak: answered 0x15)");
        Send(QByteArray(1, static_cast<char>(kNak)), at, fx);
        return;
    }
    Send(QByteArray(1, static_cast<char>(kAck)), at, fx);
}

// Checks run in a fixed order: session, range, Drop, Hangup, Noise, NakWrite, then Short. Each
// early exit records the command as unanswered and sends nothing except NakWrite's NAK. A later
// fault at the same address is not taken and is left for the retry.
void RadioSimulator::ExecuteBlockCommand(qint64 at, Effects& fx) {
    State = Parse::Ready;
    // The address is big-endian in the first two header bytes: 0x0C, 0x80 gives 0x0C80.
    const int address = (static_cast<quint8>(CommandBytes[0]) << 8) | static_cast<quint8>(CommandBytes[1]);
    const int length = static_cast<quint8>(CommandBytes[2]);
    const bool isRead = Command == kReadCommand;
    const QString text = CommandText(Command, address);
    const SimCommand::Kind kind = isRead ? SimCommand::Read : SimCommand::Write;
    if (!AnswerCommand) {
        fx.Log << QStringLiteral("out of order: %1 ignored").arg(text);
        Record(kind, address, false);
        return;
    }
    // The length must equal kBlockSize exactly, and the whole block must lie inside the image.
    if (length != kBlockSize || address + kBlockSize > kImageSize) {
        fx.Log << QStringLiteral("out of range: %1 length %2 ignored").arg(text).arg(length);
        Record(kind, address, false);
        return;
    }
    if (TakeFault(SimFault::Drop, address)) {
        fx.Log << QStringLiteral("%1 (fault drop: not answered)").arg(text);
        Record(kind, address, false);
        return;
    }
    // Clearing PendingOut means no queued reply is delivered after the hangup; the session ends
    // without CloseSession, so sessionEnded is not emitted for its writes.
    if (TakeFault(SimFault::Hangup, address)) {
        fx.Log << QStringLiteral("%1 (fault hangup: line closed)").arg(text);
        Record(kind, address, false);
        Session = false;
        PendingOut.clear();
        fx.Hangup = true;
        return;
    }
    // Nothing is sent; what the line error looks like is left to whoever handles noiseRequested.
    if (TakeFault(SimFault::Noise, address)) {
        fx.Log << QStringLiteral("%1 (fault noise: line error, reply lost)").arg(text);
        Record(kind, address, false);
        fx.Noise = true;
        return;
    }
    // HasFault ignores the address and removes nothing, so NakWrite refuses every write while it
    // is in the list.
    if (!isRead && HasFault(SimFault::NakWrite)) {
        fx.Log << QStringLiteral("%1 (fault nak-write: refused with 0x15, not stored)").arg(text);
        Record(kind, address, false);
        Send(QByteArray(1, static_cast<char>(kNak)), at, fx);
        return;
    }
    // Short is taken here for reads and writes alike, after all the faults that suppress the
    // reply.
    const bool cut = TakeFault(SimFault::Short, address);
    Record(kind, address, true);
    if (isRead) {
        QString note;
        int replyAddress = address;
        // Next is only taken when the following block fits in the image; otherwise the
        // short-circuit leaves that fault in the list.
        if (address + 2 * kBlockSize <= kImageSize && TakeFault(SimFault::Next, address)) {
            replyAddress = address + kBlockSize;
            note += QStringLiteral(" (fault next: answered with %1)").arg(HexAddress(replyAddress));
        }
        // The reply is framed as a write command that carries the block, built by BlockCommand.
        QByteArray reply = BlockCommand(kWriteCommand, replyAddress, Image.mid(replyAddress, kBlockSize));
        if (cut) {
            reply.truncate(kShortReplyBytes);
            note += QStringLiteral(" (fault short: %1 bytes)").arg(kShortReplyBytes);
        }
        // The stray byte is added after truncation, so a Short plus Stray reply is
        // kShortReplyBytes + 1 bytes.
        if (TakeFault(SimFault::Stray, address)) {
            reply.prepend('\0');
            note += QStringLiteral(" (fault stray: 00 in front)");
        }
        fx.Log << text + note;
        Send(reply, at, fx);
        // Set after Send: the next byte from the computer is expected to acknowledge this reply.
        State = Parse::AwaitAck;
        return;
    }
    // On a write, Short stores the block but suppresses the ACK, while Lose sends the ACK but
    // skips storing; either way BlocksWritten counts the block.
    QString note = cut ? QStringLiteral(" (fault short: stored, not answered)") : QString();
    if (TakeFault(SimFault::Lose, address)) {
        note += QStringLiteral(" (fault lose: acknowledged, not stored)");
    } else {
        QByteArray data = CommandBytes.mid(3, kBlockSize);
        // Corrupt flips the low bit of the third data byte, so 0x34 is stored as 0x35.
        if (TakeFault(SimFault::Corrupt, address)) {
            // A bit that does not stick: the stored byte differs from the one sent (in a channel,
            // the receive frequency's 1 MHz digit).
            data[2] = static_cast<char>(static_cast<quint8>(data[2]) ^ 0x01);
            note += QStringLiteral(" (fault corrupt: third byte stored as %1)")
                        .arg(static_cast<quint8>(data[2]), 2, 16, QLatin1Char('0'));
        }
        // The block is overwritten in place; the image size stays kImageSize.
        Image.replace(address, kBlockSize, data);
    }
    ++BlocksWritten;
    fx.Log << text + note;
    if (!cut)
        Send(QByteArray(1, static_cast<char>(kAck)), at, fx);
}

// sessionEnded is only reported for sessions that wrote at least one block.
void RadioSimulator::CloseSession(Effects& fx) {
    Session = false;
    if (BlocksWritten > 0)
        fx.SessionsEnded << BlocksWritten;
    BlocksWritten = 0;
}

// Unpaced, bytes join this call's output at once. Paced, each byte is due one byte-time after the
// later of the line being free and at, the time of the byte that caused it. An ACK for a byte due
// at t is therefore due at t + 1,145,833 ns on an idle line.
void RadioSimulator::Send(const QByteArray& bytes, qint64 at, Effects& fx) {
    if (!Paced) {
        fx.Bytes.append(bytes);
        return;
    }
    for (const char c : bytes) {
        OutFreeAt = std::max(OutFreeAt, at) + kByteNs;
        PendingOut.push_back({OutFreeAt, static_cast<quint8>(c)});
    }
    Schedule(Clock.nsecsElapsed());
}

// Matches kind and address exactly and takes the first match. A persistent fault stays in the
// list; any other is removed, so two copies fire on two occasions.
bool RadioSimulator::TakeFault(SimFault::Kind kind, int address) {
    for (int i = 0; i < FaultList.size(); ++i) {
        const SimFault& f = FaultList[i];
        if (f.Type == kind && f.Address == address) {
            if (!f.Persistent())
                FaultList.removeAt(i);
            return true;
        }
    }
    return false;
}

// Matches on kind alone and removes nothing.
bool RadioSimulator::HasFault(SimFault::Kind kind) const {
    return std::any_of(FaultList.begin(), FaultList.end(),
                       [kind](const SimFault& f) { return f.Type == kind; });
}

void RadioSimulator::Record(SimCommand::Kind kind, int address, bool answered) {
    CommandList.append({kind, address, answered});
}

// Order of effects: log lines, then bytes (written to the device if one is attached and also
// emitted through transmit), then late bytes, ended sessions, noise and finally hangup.
void RadioSimulator::Emit(const Effects& fx) {
    for (const QString& line : fx.Log)
        emit logLine(line);
    if (!fx.Bytes.isEmpty()) {
        if (Device)
            Device->write(fx.Bytes);
        emit transmit(fx.Bytes);
    }
    if (!fx.Late.isEmpty()) {
        const QByteArray late = fx.Late;
        // The late bytes go out through Send at the time the timer fires, so in paced mode they
        // queue behind anything still on the line. Using this as the context object means the
        // timer is dropped if the simulator is destroyed first.
        QTimer::singleShot(kLateMs, this, [this, late] {
            Effects f;
            Send(late, Clock.nsecsElapsed(), f);
            Emit(f);
        });
    }
    for (const int blocks : fx.SessionsEnded)
        emit sessionEnded(blocks);
    if (fx.Noise)
        emit noiseRequested();
    if (fx.Hangup)
        emit hangupRequested();
}
