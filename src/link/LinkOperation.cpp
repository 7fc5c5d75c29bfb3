/*
 * Runs one programming session with a radio over a serial or virtual line, driven entirely by
 * single-shot timers and readyRead. start pauses, sends the handshake one byte at a time, awaits
 * the acknowledgement, requests the identity, then runs the Exchanges list from PrepareTransfer
 * one at a time, and ends with the end command and a wait for output to drain. State, the single
 * pending continuation AfterPause, and Collector are shared by every step. Each step checks State,
 * so a late timer or reply after a close or failure does nothing. Failures go through
 * ShowErrorOnce, a retry or cancel prompt on time-out, or one silent restart for reads.
 */
#include "LinkOperation.h"

#include "SerialLine.h"
#include "core/FileIo.h"
#include "core/Prompt.h"
#include "lang/Language.h"
#include "wire/WireBytes.h"

#include <QIODevice>
#include <QTimer>

// Cuts every pause to a few milliseconds or none and the reply time-out to 250 ms.
LinkTiming LinkTiming::Fast() {
    LinkTiming t;
    t.BeforeHandshakeMs = 5;
    t.HandshakeByteMs = 0;
    t.BeforeIdentityMs = 1;
    t.BeforeReadTransferMs = 1;
    t.BeforeWriteTransferMs = 1;
    t.ReadReleaseMs = 0;
    t.ReplyTimeoutMs = 250;
    t.RetryAfterLineErrorMs = 100;
    t.CloseDelayMs = 30;
    t.DrainPollMs = 5;
    return t;
}

namespace {

// Single-shot precise timers owned by parent, so they are deleted with the operation.
QTimer* OneShot(QObject* parent, const char* name) {
    auto* t = new QTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    return t;
}

} // namespace

LinkOperation::LinkOperation(const TLanguage& messages, Prompter& prompter, bool isRead, QObject* parent)
    : QObject(parent), Messages(messages), Prompts(prompter), IsRead(isRead) {
    PauseTimer = OneShot(this, "Pause");
    TryTime = OneShot(this, "TryTime");
    ReTime = OneShot(this, "ReTime");
    CloseTime = OneShot(this, "CloseTime");
    // The continuation is moved out and cleared before it runs. A continuation that calls Pause
    // again therefore installs its successor without it being wiped afterwards.
    connect(PauseTimer, &QTimer::timeout, this, [this] {
        auto then = std::move(AfterPause);
        AfterPause = nullptr;
        if (then)
            then();
    });
    connect(TryTime, &QTimer::timeout, this, &LinkOperation::OnReplyTimeout);
    connect(ReTime, &QTimer::timeout, this, &LinkOperation::OnRetryTimer);
    connect(CloseTime, &QTimer::timeout, this, &LinkOperation::OnCloseTimer);
}

LinkOperation::~LinkOperation() {
    // The view is going away: the radio still gets its end command, nobody gets signals.
    blockSignals(true);
    close();
}

void LinkOperation::SetPortName(const QString& name) {
    // Closing first makes the old line get its end command and drops its connections before the
    // new one is set.
    close();
    if (!OwnPort)
        OwnPort = new SerialLine(this);
    // An empty translation leaves the line's own text in place.
    if (!Messages.NotSerialPort.isEmpty())
        OwnPort->NotSerialPortText = Messages.NotSerialPort;
    OwnPort->SetPortName(name);
    Name = name;
    Line = OwnPort;
    ConnectDevice();
}

void LinkOperation::SetDevice(WireLine* line, const QString& name) {
    close();
    Line = line;
    Name = name.isEmpty() ? QStringLiteral("virtual radio") : name;
    ConnectDevice();
}

QIODevice* LinkOperation::Device() const {
    return Line ? Line->Stream() : nullptr;
}

void LinkOperation::ConnectDevice() {
    if (!Line)
        return;
    // Removing old connections first keeps repeated calls from connecting twice, which would
    // deliver every readyRead twice.
    disconnect(Line, nullptr, this, nullptr);
    disconnect(Device(), nullptr, this, nullptr);
    connect(Device(), &QIODevice::readyRead, this, &LinkOperation::OnReadyRead);
    connect(Line, &WireLine::lineError, this, &LinkOperation::OnLineError);
    connect(Line, &WireLine::hungUp, this, &LinkOperation::OnHangUp);
}

QString LinkOperation::PortText() const {
    return Name.isEmpty() ? QStringLiteral("(no port)") : Name;
}

bool LinkOperation::OpenDevice(QString* why) {
    HungUp = false;
    if (!Line) {
        *why = QStringLiteral("no port chosen");
        return false;
    }
    // ConnectDevice runs again after reopening because close() removes this object's connections
    // to the line.
    if (Device()->isOpen())
        Line->Close();
    ConnectDevice();
    return Line->Open(why);
}

bool LinkOperation::PortIsOpen() const {
    return Line && Device()->isOpen();
}

bool LinkOperation::OpenPort() {
    StopTimers();
    EndAttempt();
    SetStage(Stage::Idle);
    ErrorShown = false; // as a freshly shown dialog: a port that does not open must be reported
    LineError = false;
    FirstTry = true;
    SetPosition(0);
    QString why;
    const bool ok = OpenDevice(&why);
    if (!ok) {
        ShowErrorOnce(Messages.LPortError, MessageWith(Messages.PortCannotOpen, PortText(), why));
        SetOkEnabled(false);
        // A port that does not open also asks for the view to close after CloseDelayMs.
        StartCloseTimer();
        return false;
    }
    DiscardBuffers();
    emit traffic(QStringLiteral("port %1 open").arg(PortText()));
    SetOkEnabled(true);
    return true;
}

void LinkOperation::start() {
    StopTimers();
    EndAttempt();
    ErrorShown = false;
    Success = false;
    Failure = LinkFailure();
    PendingContext.clear();
    WritesSent = 0;
    OnStart();
    SetOkEnabled(false);
    SetStage(Stage::Starting);
    // The handshake begins only after BeforeHandshakeMs, through the single AfterPause slot.
    Pause(Timing.BeforeHandshakeMs, [this] { BeginHandshake(); });
}

void LinkOperation::cancel() {
    // Unlike close(), this also asks the view to close.
    close();
    emit closeRequested();
}

void LinkOperation::close() {
    StopTimers();
    EndAttempt();
    SetStage(Stage::Idle); // a failure to send the end command is no longer an error of the exchange
    if (Line && Device()->isOpen()) {
        if (SessionOpen) {
            // Without it the radio would stay in programming mode.
            Send(QByteArray(1, static_cast<char>(kEnd)), QStringLiteral("E"));
            Line->Flush();
        }
        Line->Close();
        emit traffic(QStringLiteral("port %1 closed").arg(PortText()));
    }
    // A closed operation no longer listens: another one may use the same line now.
    if (Line) {
        disconnect(Line, nullptr, this, nullptr);
        disconnect(Device(), nullptr, this, nullptr);
    }
    SessionOpen = false;
}

bool LinkOperation::InExchange() const {
    // These are the stages in which a reply is outstanding. A line error or hang-up outside them
    // is only logged.
    return State == Stage::HandshakeSent || State == Stage::IdentityAwaited || State == Stage::Transferring;
}

void LinkOperation::SetStage(Stage stage) {
    State = stage;
}

void LinkOperation::Pause(int ms, std::function<void()> then) {
    // There is one pending continuation: a new Pause replaces one not yet run.
    AfterPause = std::move(then);
    PauseTimer->start(ms);
}

// Stops only the pause and the reply collection. The reply, retry and close timers keep running
// unless StopTimers is called too.
void LinkOperation::EndAttempt() {
    PauseTimer->stop();
    AfterPause = nullptr;
    Waiting = false;
    Collector.Reset();
}

void LinkOperation::StopTimers() {
    TryTime->stop();
    ReTime->stop();
    CloseTime->stop();
}

void LinkOperation::Send(const QByteArray& bytes, const QString& what) {
    // LastCommand is what AwaitedText names when a reply does not come.
    LastCommand = what;
    emit traffic(QStringLiteral("-> %1  (%2)").arg(HexBytes(bytes), what));
    // A short or impossible write is treated as a line error: inside an exchange it fails or
    // retries the attempt, outside one it is only logged.
    if (!Line || !Device()->isOpen() || Device()->write(bytes) != bytes.size()) {
        OnLineError(QStringLiteral("cannot send to %1").arg(PortText()));
        return;
    }
    // Out now rather than on the next turn of the event loop: the radio waits for every byte.
    Line->Flush();
}

void LinkOperation::DiscardBuffers() {
    // Clears both directions of the line, unlike DiscardInput, which clears input only and logs
    // what it dropped.
    if (!Line)
        return;
    Line->ClearAll();
    if (Device()->isOpen())
        Device()->readAll();
}

void LinkOperation::DiscardInput() {
    if (!Line || !Device()->isOpen())
        return;
    Line->ClearInput();
    const QByteArray stale = Device()->readAll();
    if (!stale.isEmpty())
        emit traffic(QStringLiteral("<- %1  (stale, discarded)").arg(HexBytes(stale)));
}

void LinkOperation::BeginHandshake() {
    if (Line && !Device()->isOpen() && HungUp) {
        // The port was closed by a hang-up: the cable may be back by now.
        QString why;
        if (!OpenDevice(&why)) {
            SetStage(Stage::Finished);
            ShowErrorOnce(
                Messages.LPortError,
                QStringLiteral("cannot open %1 again after it was hung up: %2").arg(PortText(), why));
            SetOkEnabled(true);
            EmitFinished(false);
            return;
        }
        emit traffic(QStringLiteral("port %1 open again").arg(PortText()));
    }
    if (!Line || !Device()->isOpen()) {
        SetStage(Stage::Finished);
        ShowErrorOnce(Messages.LPortError, QStringLiteral("port %1 is not open").arg(PortText()));
        EmitFinished(false);
        return;
    }
    // Whatever an earlier, broken-off exchange left on the line would be taken for the reply.
    DiscardBuffers();
    // Arrived gathers every byte since the command, so a failure message can show a wrong answer
    // too.
    Arrived.clear();
    SetStage(Stage::HandshakeSent);
    Collector.Expect(1);
    TryTime->start(Timing.ReplyTimeoutMs);
    SendHandshakeByte(0);
}

void LinkOperation::SendHandshakeByte(int index) {
    // The handshake is kStart followed by kHandshakeText, one byte per call with HandshakeByteMs
    // between bytes. It stops as soon as State leaves HandshakeSent, for example when the
    // acknowledgement arrives early.
    static const QByteArray handshake = QByteArray(1, static_cast<char>(kStart)) + QByteArray(kHandshakeText);
    if (State != Stage::HandshakeSent)
        return;
    Send(handshake.mid(index, 1), QStringLiteral("handshake"));
    // Send may have failed and moved State to Finished through OnLineError, hence the second
    // check.
    if (State == Stage::HandshakeSent && index + 1 < handshake.size())
        Pause(Timing.HandshakeByteMs, [this, index] { SendHandshakeByte(index + 1); });
}

void LinkOperation::OnReadyRead() {
    if (!Line)
        return;
    const QByteArray data = Device()->readAll();
    if (data.isEmpty())
        return;
    // Arrived is capped at kBufferSize bytes. Later data is only passed to the collector.
    if (Arrived.size() < ReplyCollector::kBufferSize)
        Arrived += data.left(ReplyCollector::kBufferSize - Arrived.size());
    // Bytes arriving while nothing is awaited are logged and dropped, never kept for the next
    // reply.
    if (!Collector.Awaiting()) {
        emit traffic(QStringLiteral("<- %1  (not awaited, dropped)").arg(HexBytes(data)));
        return;
    }
    emit traffic(QStringLiteral("<- %1").arg(HexBytes(data)));
    // Feed returns true once the expected number of bytes is complete. Until then the handler
    // waits for more.
    if (!Collector.Feed(data))
        return;
    const QByteArray reply = Collector.Reply();
    switch (State) {
    case Stage::HandshakeSent:
        if (!HandshakeAcknowledged(reply)) {
            // Not the acknowledgement; a later byte may still bring it, else the time-out follows.
            Collector.Expect(1);
            return;
        }
        // From here close() must send the end command, or the radio stays in programming mode.
        SessionOpen = true;
        SetStage(Stage::IdentityAwaited);
        TryTime->stop();
        Pause(Timing.BeforeIdentityMs, [this] {
            const char request[] = {static_cast<char>(kIdentityRequest),
                                    static_cast<char>(kIdentityArgument)};
            // A second acknowledgement (or any stray byte) is not the start of the identity.
            DiscardInput();
            Arrived.clear();
            Collector.Expect(kIdentitySize);
            Send(QByteArray(request, 2), QStringLiteral("identity request"));
            // The time-out starts only if the request went out; a failed Send has already ended
            // the attempt.
            if (State == Stage::IdentityAwaited)
                TryTime->start(Timing.ReplyTimeoutMs);
        });
        return;
    case Stage::IdentityAwaited: {
        TryTime->stop();
        PauseTimer->stop(); // an early reply must not be requested again
        AfterPause = nullptr;
        // Only the first kIdentitySize bytes are the identity.
        const QByteArray identity = reply.left(kIdentitySize);
        emit traffic(QStringLiteral("identity %1").arg(HexBytes(identity)));
        if (!AcceptIdentity(identity)) {
            SetStage(Stage::Finished);
            EmitFinished(false);
            return;
        }
        SetStage(Stage::Transferring);
        // Progress restarts at 0 for the exchange list PrepareTransfer returns.
        Exchanges = PrepareTransfer();
        NextExchange = 0;
        SetPosition(0);
        Pause(IsRead ? Timing.BeforeReadTransferMs : Timing.BeforeWriteTransferMs,
              [this] { RunNextExchange(); });
        return;
    }
    case Stage::Transferring:
        // A reply that arrives after the wait ended, for example after a time-out, is ignored.
        if (!Waiting)
            return;
        TryTime->stop();
        Waiting = false;
        // With ReadReleaseMs set, a read reply is handled after that pause. The reply is captured
        // by value because Collector is reset before then.
        if (IsRead && Timing.ReadReleaseMs > 0)
            Pause(Timing.ReadReleaseMs, [this, reply] { HandleExchangeReply(reply); });
        else
            HandleExchangeReply(reply);
        return;
    default:
        return;
    }
}

void LinkOperation::RunNextExchange() {
    if (State != Stage::Transferring)
        return;
    if (NextExchange >= Exchanges.size()) {
        SendEnd();
        return;
    }
    const Exchange& e = Exchanges[NextExchange];
    LineError = false;
    Waiting = true;
    // Whatever came after the last reply is not the start of this one.
    DiscardInput();
    Arrived.clear();
    switch (e.Type) {
    case Exchange::Ack:
        Collector.Expect(1);
        Send(QByteArray(1, static_cast<char>(kAck)), QStringLiteral("acknowledgement"));
        break;
    case Exchange::Read:
        // A read reply is kReadReplySize bytes: kReadReplyHeader bytes of header, then the block.
        Collector.Expect(kReadReplySize);
        Send(BlockCommand(kReadCommand, e.Address), QStringLiteral("R %1").arg(HexAddress(e.Address)));
        break;
    case Exchange::Write:
        Collector.Expect(1);
        // WritesSent counts write commands sent; a refused one is taken back in
        // HandleExchangeReply.
        ++WritesSent;
        Send(BlockCommand(kWriteCommand, e.Address, BlockToWrite(e.Address)),
             QStringLiteral("W %1").arg(HexAddress(e.Address)));
        break;
    }
    // The acknowledgement wait has its time-out too: a silent radio must not hang the session.
    if (State == Stage::Transferring && Waiting)
        TryTime->start(Timing.ReplyTimeoutMs);
}

void LinkOperation::HandleExchangeReply(const QByteArray& reply) {
    // Guards against a reply delayed by ReadReleaseMs that lands after a failure or close.
    if (State != Stage::Transferring || NextExchange >= Exchanges.size())
        return;
    const Exchange e = Exchanges[NextExchange];
    switch (e.Type) {
    case Exchange::Ack:
        // Only the byte kAck passes. Anything else fails the transfer and names the block of the
        // previous exchange.
        if (reply.isEmpty() || static_cast<quint8>(reply[0]) != kAck) {
            FailTransfer(QStringLiteral("the radio on %1 answered %2 to the acknowledgement%3, not 06")
                             .arg(PortText(), HexBytes(reply.left(1)),
                                  NextExchange > 0 ? QStringLiteral(" after %1")
                                                         .arg(HexAddress(Exchanges[NextExchange - 1].Address))
                                                   : QString()));
            return;
        }
        break;
    case Exchange::Read: {
        // Bytes 1-3 repeat the address and length asked for: a reply shifted by a stray byte, or
        // one for another block, would put its data in the wrong place.
        const QByteArray asked = BlockCommand(kReadCommand, e.Address).mid(1, 3);
        if (reply.mid(1, 3) != asked) {
            // Handled like a time-out, so the user is asked whether to try again rather than
            // failing at once.
            FailLikeTimeout(
                QStringLiteral("the reply to R %1 from the radio on %2 is for another block: bytes "
                               "1-3 are %3, not %4 (reply %5)")
                    .arg(HexAddress(e.Address), PortText(), HexBytes(reply.mid(1, 3)), HexBytes(asked),
                         HexBytes(reply)));
            return;
        }
        StoreBlock(e.Address, reply.mid(kReadReplyHeader, kBlockSize));
        break;
    }
    case Exchange::Write:
        // Any other answer is taken as consent; a refusal is a failed exchange.
        // A refusal is the radio's answer, not a line fault: trying again gets the same answer.
        if (!reply.isEmpty() && static_cast<quint8>(reply[0]) == kNak) {
            --WritesSent; // a refused block is not stored
            FailTransfer(QStringLiteral("the radio on %1 refused W %2: it answered 15 (NAK)")
                             .arg(PortText(), HexAddress(e.Address)),
                         MessageWith(Messages.WriteRefused, HexAddress(e.Address)));
            return;
        }
        break;
    }
    // Only exchanges flagged CountsProgress move the bar; SetPosition clamps the position to the
    // maximum.
    if (e.CountsProgress)
        SetPosition(ProgressPosition + 1);
    ++NextExchange;
    RunNextExchange();
}

void LinkOperation::SendEnd() {
    // In Ending the stage is not an exchange, so a line error while sending the end command is
    // only logged.
    SetStage(Stage::Ending);
    LineError = false;
    Collector.Reset();
    Send(QByteArray(1, static_cast<char>(kEnd)), QStringLiteral("E"));
    // Cleared right after sending, so a later close() does not send the end command a second time.
    SessionOpen = false;
    Line->Flush();
    CheckDrained(0);
}

// Polls every DrainPollMs until nothing is left to write, the line is gone, or DrainPolls polls
// have passed. With DrainPolls 10 and DrainPollMs 5, that is at most about 50 ms.
void LinkOperation::CheckDrained(int polls) {
    if (State != Stage::Ending)
        return;
    // Give up after a while and carry on as if it had drained: the radio has its data by now.
    if (!Line || !Device()->isOpen() || Device()->bytesToWrite() == 0 || polls >= Timing.DrainPolls) {
        FinishRun();
        return;
    }
    Pause(Timing.DrainPollMs, [this, polls] { CheckDrained(polls + 1); });
}

void LinkOperation::FinishRun() {
    // The bar is filled before CompleteTransfer, which can still fail the run after every exchange
    // succeeded.
    SetPosition(ProgressMaximum);
    QString reason;
    if (!CompleteTransfer(&reason)) {
        SetStage(Stage::Finished);
        ShowErrorOnce(Messages.ComError, reason);
        OnRunFailed();
        EmitFinished(false);
        return;
    }
    SetStage(Stage::Finished);
    Success = true;
    ReportSuccess();
}

// An empty message falls back to ComError. The context goes to the traffic log and Failure in
// either case.
void LinkOperation::FailTransfer(const QString& context, const QString& message) {
    EndAttempt();
    TryTime->stop();
    SetStage(Stage::Finished);
    ShowErrorOnce(message.isEmpty() ? Messages.ComError : message, context);
    OnRunFailed();
    EmitFinished(false);
}

QString LinkOperation::AwaitedText() const {
    QString awaited;
    switch (State) {
    case Stage::HandshakeSent:
        awaited = QStringLiteral("the acknowledgement of the handshake");
        break;
    case Stage::IdentityAwaited:
        awaited = QStringLiteral("the identity (8 bytes)");
        break;
    default:
        // The byte count is the collector's received count plus its expected count.
        awaited = QStringLiteral("the reply to %1 (%2)")
                      .arg(LastCommand, ByteCount(Collector.ReceivedCount() + Collector.ExpectedCount()));
        break;
    }
    // Everything since the command, not only the reply in progress: bytes that made up a wrong
    // answer count too.
    const QByteArray seen = Arrived.isEmpty() ? Collector.Partial() : Arrived;
    return QStringLiteral("%1; %2").arg(
        awaited, seen.isEmpty()
                     ? QStringLiteral("nothing arrived")
                     : QStringLiteral("%1 arrived: %2").arg(ByteCount(seen.size()), HexBytes(seen)));
}

void LinkOperation::FailLikeTimeout(const QString& context) {
    emit traffic(context);
    EndAttempt();
    SetStage(Stage::Finished);
    // A zero-delay TryTime makes OnReplyTimeout run on the next turn and prompt with this context
    // instead of the no-reply text.
    PendingContext = context; // the time-out handler asks whether to try again
    TryTime->start(0);
}

void LinkOperation::OnHangUp(const QString& what) {
    if (HungUp)
        return; // reported once
    HungUp = true;
    SessionOpen = false; // nobody is there to take the end command
    // Closed on the next turn of the event loop: the port may be inside its own notification.
    const QPointer<WireLine> line = Line;
    QMetaObject::invokeMethod(
        this,
        [this, line] {
            if (!HungUp || Line != line || !Line || !Device()->isOpen())
                return;
            Line->Close();
            emit traffic(QStringLiteral("port %1 closed").arg(PortText()));
        },
        Qt::QueuedConnection);
    if (!InExchange()) {
        emit traffic(QStringLiteral("%1: %2; the port is closed").arg(PortText(), what));
        return;
    }
    // Like a line error, but never retried silently: the port is closed, and the failure names
    // the exchange it broke.
    const bool transferring = State == Stage::Transferring;
    const QString context = QStringLiteral("%1: %2, while awaiting %3").arg(PortText(), what, AwaitedText());
    LineError = true;
    EndAttempt();
    SetStage(Stage::Finished);
    // During handshake or identity the time-out then prompts to retry. During a transfer
    // ShowErrorOnce sets ErrorShown, so the time-out only re-enables OK.
    TryTime->start(Timing.ReplyTimeoutMs);
    if (transferring) {
        ShowErrorOnce(Messages.ComError, context);
        OnRunFailed();
        EmitFinished(false);
    } else {
        emit traffic(context);
        PendingContext = context; // the time-out asks whether to try again
    }
}

void LinkOperation::OnLineError(const QString& what) {
    if (!InExchange()) {
        emit traffic(QStringLiteral("line error outside an exchange ignored: %1").arg(what));
        return;
    }
    LineError = true;
    const bool transferring = State == Stage::Transferring;
    const QString context =
        QStringLiteral("line error on %1 (%2) while awaiting %3").arg(PortText(), what, AwaitedText());
    emit traffic(context);
    EndAttempt();
    SetStage(Stage::Finished);
    // A read drops whatever is buffered so a restart does not see it as a reply.
    if (IsRead)
        DiscardBuffers();
    if (IsRead && FirstTry) {
        // Once per dialog a read starts again by itself, without a word.
        ErrorShown = true;
        FirstTry = false;
        TryTime->stop();
        Failure = {Messages.ComError, context};
        ReTime->start(Timing.RetryAfterLineErrorMs);
        return;
    }
    TryTime->start(Timing.ReplyTimeoutMs);
    if (transferring) {
        ShowErrorOnce(Messages.ComError, context);
        OnRunFailed();
        EmitFinished(false);
    } else {
        PendingContext = context; // the time-out asks whether to try again
    }
}

void LinkOperation::OnReplyTimeout() {
    TryTime->stop();
    SetOkEnabled(true);
    // Only the first error of a run gets a prompt; later time-outs just re-enable OK.
    if (ErrorShown)
        return;
    ErrorShown = true;
    const QString context = PendingContext.isEmpty()
                                ? QStringLiteral("no reply from the radio on %1 within %2 ms: awaited %3")
                                      .arg(PortText())
                                      .arg(Timing.ReplyTimeoutMs)
                                      .arg(AwaitedText())
                                : PendingContext;
    EndAttempt();
    SetStage(Stage::Finished);
    Failure = {Messages.ComError, context};
    if (PendingContext.isEmpty())
        emit traffic(context);
    PendingContext.clear();
    // The operation can be gone once the prompt returns; then nothing more of it is touched.
    QPointer<LinkOperation> self(this);
    const int answer = ShowPrompt(Prompts, Messages.Confirmation, Messages.ComError, Prompter::RetryCancel);
    if (!self)
        return;
    // Retry restarts the whole session from the handshake, with the error flags reset by start().
    if (answer == Prompter::Retry)
        start();
    else
        EmitFinished(false);
}

void LinkOperation::OnRetryTimer() {
    ReTime->stop();
    SetOkEnabled(true);
    start();
}

void LinkOperation::OnCloseTimer() {
    CloseTime->stop();
    // A read that met a line error does not close on its own; the view stays open for the retry or
    // error.
    if (IsRead && LineError)
        return;
    emit closeRequested();
}

void LinkOperation::StartCloseTimer() {
    CloseTime->start(Timing.CloseDelayMs);
}

// By default every block written is kBlockSize bytes of 0xFF, and StoreBlock discards what a read
// returns.
QByteArray LinkOperation::BlockToWrite(int) const {
    return QByteArray(kBlockSize, '\xFF');
}

void LinkOperation::StoreBlock(int, const QByteArray&) {}

void LinkOperation::ShowInformation(const QString& text) {
    ShowPrompt(Prompts, Messages.Confirmation, text, Prompter::Information);
}

void LinkOperation::ShowErrorOnce(const QString& text, const QString& context) {
    // The failure is recorded and logged even when its dialog is suppressed; only the first per
    // run is shown.
    Failure = {text, context};
    emit traffic(context);
    if (ErrorShown)
        return;
    ErrorShown = true;
    ShowInformation(text);
}

void LinkOperation::SetMaximum(int maximum) {
    ProgressMaximum = maximum;
    // A lower maximum pulls the current position down to it, and the signal is always emitted.
    ProgressPosition = qBound(0, ProgressPosition, ProgressMaximum);
    emit progress(ProgressPosition, ProgressMaximum);
}

void LinkOperation::SetPosition(int position) {
    const int p = qBound(0, position, ProgressMaximum);
    // An unchanged position emits nothing, including one clamped back to the same value.
    if (p == ProgressPosition)
        return;
    ProgressPosition = p;
    emit progress(ProgressPosition, ProgressMaximum);
}

void LinkOperation::SetOkEnabled(bool enabled) {
    // The signal fires only on a change, so repeated calls with the same value are silent.
    if (OkButton == enabled)
        return;
    OkButton = enabled;
    emit okEnabledChanged(enabled);
}

void LinkOperation::EmitFinished(bool success) {
    // A silent retry is on its way: the attempt is not over yet.
    if (!success && ReTime->isActive())
        return;
    emit finished(success);
}
