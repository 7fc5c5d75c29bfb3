/*
 * Runs the backup read, the write and the read-back as a chain of link operations. RunPhase starts
 * a step, and the step's finished signal reaches OnPhaseFinished through a zero-delay timer. State
 * holds the current phase, and every signal from a step that is not the current one is dropped, so
 * a late signal from a closed step cannot move the chain on. Result is reset in start() and filled
 * in as the steps end. Every ending goes through Finish, which sets State to Done and emits
 * phaseChanged, then finished. UnattendedPrompter answers retry boxes from a budget that RunPhase
 * refills through StepStarted.
 */
#include "SafeWrite.h"

#include "Backups.h"
#include "ReadOperation.h"
#include "VerifyOperation.h"
#include "WriteOperation.h"
#include "lang/Language.h"
#include "radiodata/MemoryImage.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

// Any box other than RetryCancel is answered Ok. Retry boxes take Retry while the budget lasts:
// with retries 2 the answers are Retry, Retry, then Cancel until StepStarted refills it.
Prompter::Result UnattendedPrompter::Show(const QString&, const QString&, Kind kind) {
    if (kind != Prompter::RetryCancel)
        return Prompter::Ok;
    if (RetriesLeft <= 0)
        return Prompter::Cancel;
    --RetriesLeft;
    return Prompter::Retry;
}

QString SafeWriteOptions::BackupFolder() const {
    return BackupDir.isEmpty() ? DefaultBackupDir() : BackupDir;
}

SafeWrite::SafeWrite(const TMacList& catalogue, const TFrqList& bands, const TLanguage& messages,
                     Prompter& prompter, QObject* parent)
    : QObject(parent), Bands(bands), Messages(messages), Prompts(prompter) {
    // The write first: a view that looks for the dialog's operation finds the write.
    Write = new WriteOperation(catalogue, bands, messages, prompter, this);
    Backup = new ReadOperation(catalogue, bands, messages, prompter, this);
    Verify = new VerifyOperation(catalogue, bands, messages, prompter, this);
    // The chain closes each step and reports the outcome itself, so the backup read never shows
    // its own box.
    Backup->SetQuiet(true);
    // Pairs each phase with its operation so that the three sets of connections are made in one
    // loop, with the phase captured by value in each handler.
    const struct {
        Phase P;
        LinkOperation* Op;
    } steps[] = {{Phase::Backup, Backup}, {Phase::Write, Write}, {Phase::Verify, Verify}};
    for (const auto& s : steps) {
        const Phase phase = s.P;
        connect(s.Op, &LinkOperation::progress, this, [this, phase](int position, int maximum) {
            // Progress passes only while this step is the current one, so a step that was broken
            // off no longer moves the views.
            if (State == phase)
                emit progress(phase, position, maximum);
        });
        connect(s.Op, &LinkOperation::traffic, this, &SafeWrite::traffic);
        // The next step starts on the next turn of the event loop, outside the step's own handlers.
        connect(s.Op, &LinkOperation::finished, this, [this, phase](bool ok) {
            // Also gated by State; OnPhaseFinished checks State again, because a cancel may end
            // the job between this signal and the timer.
            if (State == phase)
                QTimer::singleShot(0, this, [this, phase, ok] { OnPhaseFinished(phase, ok); });
        });
    }
    // The default connector gives each step the port name current at the time the step runs.
    Connect = [this](LinkOperation& op) { op.SetPortName(Name); };
}

SafeWrite::~SafeWrite() {
    // Blocks SafeWrite's own signals while its child operations are destroyed afterwards, so
    // nothing it forwards during that teardown reaches the views.
    blockSignals(true);
}

void SafeWrite::SetPortName(const QString& name) {
    Name = name;
    // Replaces any connector set by SetConnector with the default one.
    Connect = [this](LinkOperation& op) { op.SetPortName(Name); };
}

void SafeWrite::SetConnector(std::function<void(LinkOperation&)> connect, const QString& name) {
    Name = name;
    // The connector is applied to each step before it opens its port; the name serves only for
    // Result.Port and the texts.
    Connect = std::move(connect);
}

void SafeWrite::SetTiming(const LinkTiming& timing) {
    Backup->SetTiming(timing);
    Write->SetTiming(timing);
    Verify->SetTiming(timing);
}

void SafeWrite::SetCodeplug(const Codeplug& plug) {
    // Only the write takes the codeplug; the backup reads the whole radio, and the read-back gets
    // its addresses after the write.
    Write->SetCodeplug(plug);
}

LinkOperation* SafeWrite::OperationOf(Phase phase) const {
    switch (phase) {
    case Phase::Backup:
        return Backup;
    case Phase::Write:
        return Write;
    case Phase::Verify:
        return Verify;
    // Idle and Done have no operation, so cancel() and RunPhase must not reach this with them.
    default:
        return nullptr;
    }
}

void SafeWrite::start() {
    // A second start while running is ignored; after Done, a new run may start.
    if (Running())
        return;
    // Closing all three first releases any port left held by an earlier run before the first step
    // opens it.
    for (LinkOperation* op : {static_cast<LinkOperation*>(Backup), static_cast<LinkOperation*>(Write),
                              static_cast<LinkOperation*>(Verify)})
        op->close();
    // A fresh report, so no field of an earlier run survives.
    Result = SafeWriteReport();
    Result.Port = Name;
    Clock.start();
    // The job reports the result, with the backup and the check.
    Write->SetQuiet(Options.Verify || Options.Backup);
    RunPhase(Options.Backup ? Phase::Backup : Phase::Write);
}

void SafeWrite::cancel() {
    if (!Running())
        return;
    // If closing makes the step emit finished, the queued OnPhaseFinished finds State already Done
    // after Fail and returns, so only the cancel is reported.
    const Phase phase = State;
    if (LinkOperation* op = OperationOf(phase))
        op->close();
    const SafeWriteReport::Stage stage = phase == Phase::Backup  ? SafeWriteReport::Stage::Backup
                                         : phase == Phase::Write ? SafeWriteReport::Stage::Write
                                                                 : SafeWriteReport::Stage::Verify;
    Result.Cancelled = true;
    Fail(stage, {QString(), QStringLiteral("cancelled")});
}

void SafeWrite::RunPhase(Phase phase) {
    // State is set before the step starts so that the gated handlers accept this step's signals.
    State = phase;
    Prompts.StepStarted();
    emit phaseChanged(phase);
    LinkOperation* op = OperationOf(phase);
    // Each step opens the port itself, so the connector is applied again before every opening.
    Connect(*op);
    // A port that cannot be opened ends the job with the step's own failure; the step is never
    // started.
    if (!op->OpenPort()) {
        const SafeWriteReport::Stage stage = phase == Phase::Backup  ? SafeWriteReport::Stage::Backup
                                             : phase == Phase::Write ? SafeWriteReport::Stage::Write
                                                                     : SafeWriteReport::Stage::Verify;
        Fail(stage, op->LastFailure());
        return;
    }
    op->start();
}

void SafeWrite::OnPhaseFinished(Phase phase, bool ok) {
    // A call queued for a step that is no longer current, after a cancel or in a later run, does
    // nothing.
    if (State != phase)
        return;
    LinkOperation* op = OperationOf(phase);
    // The failure is taken first; closing then frees the port for the next step.
    const LinkFailure failure = op->LastFailure();
    // One step holds the port at a time.
    op->close();
    switch (phase) {
    case Phase::Backup:
        if (!ok) {
            Fail(SafeWriteReport::Stage::Backup, failure);
            return;
        }
        AfterBackup();
        return;
    case Phase::Write:
        // Recorded even for a failed write, and it replaces the value taken from the backup.
        Result.RadioBandId = Write->RadioBandId();
        if (!ok) {
            Fail(SafeWriteReport::Stage::Write, failure);
            return;
        }
        if (Options.Verify) {
            // Only the written blocks that a read also takes are read back, worked out from the
            // model that was written.
            Verify->SetAddresses(ReadBackBlockAddresses(*Write->SentModel()));
            RunPhase(Phase::Verify);
            return;
        }
        Finish(true);
        return;
    case Phase::Verify:
        if (!ok) {
            Fail(SafeWriteReport::Stage::Verify, failure);
            return;
        }
        AfterVerify();
        return;
    default:
        return;
    }
}

void SafeWrite::AfterBackup() {
    // Taken from the decoded backup; a later write overwrites it.
    Result.RadioBandId = Backup->Result().BandId;
    QString path, error;
    const QString dir = Options.BackupFolder();
    // When the backup cannot be saved, the job fails before the write starts, with a localized
    // text and an English line.
    if (!SaveBackup(dir, Backup->RawImage(), Backup->Result(), *Backup->RadioModel(), Bands,
                    QDateTime::currentDateTime(), &path, &error)) {
        Fail(SafeWriteReport::Stage::Backup,
             {MessageWith(Messages.BackupNotSaved, QDir::toNativeSeparators(dir), error),
              QStringLiteral("the backup of the radio on %1 cannot be saved: %2").arg(Name, error)});
        return;
    }
    Result.BackupPath = path;
    // The backup just saved is passed as one to keep.
    if (Options.Prune)
        PruneBackups(dir, {path});
    emit traffic(QStringLiteral("backup of %1 saved as %2").arg(Name, path));
    RunPhase(Phase::Write);
}

void SafeWrite::AfterVerify() {
    // The same address list that was given to the read-back.
    const QList<int> addresses = ReadBackBlockAddresses(*Write->SentModel());
    Result.Differences =
        CompareWrittenImage(Write->SentImage(), Verify->ReadBack(), addresses, *Write->SentModel());
    // Any differing block fails the check. With two such blocks the line reads "... stored 2
    // block(s) differently from what was sent: " followed by each Text() joined by "; ".
    if (!Result.Differences.isEmpty()) {
        QStringList where;
        for (const WriteDifference& d : std::as_const(Result.Differences))
            where << d.Text();
        Fail(SafeWriteReport::Stage::Verify,
             {QString(),
              QStringLiteral("the radio on %1 stored %2 block(s) differently from what was sent: %3")
                  .arg(Name)
                  .arg(Result.Differences.size())
                  .arg(where.join(QStringLiteral("; ")))});
        return;
    }
    // Verified is set only here, after a read-back with no differences.
    Result.Verified = true;
    Finish(true);
}

void SafeWrite::Fail(SafeWriteReport::Stage stage, const LinkFailure& failure) {
    // Only a write that fails after sending at least one block leaves the radio partly written;
    // failures in the backup or the read-back never set this flag.
    Result.PartlyWritten = stage == SafeWriteReport::Stage::Write && Write->BlocksSent() > 0;
    Result.FailedAt = stage;
    Result.Failure = failure;
    Finish(false);
}

void SafeWrite::Finish(bool success) {
    Result.Success = success;
    // Nanoseconds turned into seconds: 12,500,000,000 ns gives 12.5; 0 when the clock was never
    // started.
    Result.Seconds = Clock.isValid() ? Clock.nsecsElapsed() / 1e9 : 0.0;
    // State is Done before the signals go out, so handlers see Running() false and may call
    // start() again.
    State = Phase::Done;
    emit phaseChanged(State);
    emit finished(success);
}
