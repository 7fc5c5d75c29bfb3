#pragma once

#include "LinkOperation.h"
#include "WriteCheck.h"
#include "core/Prompt.h"
#include "radiodata/Codeplug.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class ReadOperation;
class TFrqList;
class TMacList;
class VerifyOperation;
class WriteOperation;

// Answers the link's questions without a person: Retry as often as allowed in each step of a safe
// write, then Cancel; every other box is taken as read. For writes into several radios at once,
// whose results are shown together at the end.
class UnattendedPrompter : public Prompter {
public:
    explicit UnattendedPrompter(int retries) : Retries(retries), RetriesLeft(retries) {}
    Result Show(const QString& caption, const QString& text, Kind kind) override;
    void StepStarted() override { RetriesLeft = Retries; }

private:
    int Retries;
    int RetriesLeft;
};

// What a safe write does besides writing.
struct SafeWriteOptions {
    bool Backup = true;
    QString BackupDir; // empty: DefaultBackupDir()
    bool Verify = true;
    // Prune the backup folder after saving the backup (PruneBackups). Several radios written
    // together leave it off and prune once at the end, keeping every backup of the run.
    bool Prune = true;

    // BackupDir, or DefaultBackupDir() when it is empty.
    QString BackupFolder() const;
};

// The outcome of one radio's safe write, for messages and the fleet table.
struct SafeWriteReport {
    enum class Stage { None, Backup, Write, Verify };

    QString Port;
    bool Success = false;
    bool Verified = false;
    bool Cancelled = false; // broken off by the user (cancel())
    // The write broke off after its first block was sent: the radio holds part new, part old data.
    bool PartlyWritten = false;
    Stage FailedAt = Stage::None;
    int RadioBandId = -1; // from the radio's identity; -1 when none was accepted
    QString BackupPath;
    LinkFailure Failure;                // the catalogue text and what happened on the line
    QList<WriteDifference> Differences; // verification: the blocks stored differently
    double Seconds = 0.0;
};

// Writes one radio safely: first a read of the radio kept as a backup file (a read that fails, or
// a backup that cannot be saved, stops everything before a byte is written), then the write, then
// a read-back compared with what was sent: of the written blocks a read also takes
// (ReadBackBlockAddresses), since a radio is only known to answer those. Each step is an operation
// with its own session (handshake ... end command) on the same port, which only one of them holds
// at a time, and gets the prompter's retries afresh (Prompter::StepStarted). Without widgets; the
// write dialog, the fleet dialog and v35ctl are views over it.
class SafeWrite : public QObject {
    Q_OBJECT

public:
    enum class Phase { Idle, Backup, Write, Verify, Done };
    Q_ENUM(Phase)

    SafeWrite(const TMacList& catalogue, const TFrqList& bands, const TLanguage& messages, Prompter& prompter,
              QObject* parent = nullptr);
    ~SafeWrite() override;

    // The port by name (each step opens it on its own), or a way to put each step on its line (demo
    // mode and the tests: an in-process radio).
    void SetPortName(const QString& name);
    void SetConnector(std::function<void(LinkOperation&)> connect, const QString& name);
    void SetTiming(const LinkTiming& timing);
    void SetOptions(const SafeWriteOptions& options) { Options = options; }
    const SafeWriteOptions& CurrentOptions() const { return Options; }
    void SetCodeplug(const Codeplug& plug);

    WriteOperation& Writer() { return *Write; }
    ReadOperation& BackupReader() { return *Backup; }
    VerifyOperation& Verifier() { return *Verify; }

    Phase CurrentPhase() const { return State; }
    bool Running() const { return State != Phase::Idle && State != Phase::Done; }
    const SafeWriteReport& Report() const { return Result; }

public slots:
    void start();
    // Breaks off whatever step runs (the radio gets its end command); finished(false) follows.
    void cancel();

signals:
    void phaseChanged(SafeWrite::Phase phase);
    // The progress of the step under way.
    void progress(SafeWrite::Phase phase, int position, int maximum);
    void finished(bool success);
    void traffic(const QString& line);

private:
    LinkOperation* OperationOf(Phase phase) const;
    void RunPhase(Phase phase);
    void OnPhaseFinished(Phase phase, bool ok);
    void AfterBackup();
    void AfterVerify();
    void Fail(SafeWriteReport::Stage stage, const LinkFailure& failure);
    void Finish(bool success);

    const TFrqList& Bands;
    const TLanguage& Messages;
    Prompter& Prompts;
    SafeWriteOptions Options;
    QString Name;
    std::function<void(LinkOperation&)> Connect;
    ReadOperation* Backup;
    WriteOperation* Write;
    VerifyOperation* Verify;
    Phase State = Phase::Idle;
    SafeWriteReport Result;
    QElapsedTimer Clock;
};
