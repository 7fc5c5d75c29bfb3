#include "WriteRadio.h"

#include "WriteOptions.h"
#include "app/DatCommands.h"
#include "app/Maindb.h"
#include "core/Prompt.h"
#include "core/Values.h"
#include "link/SafeWrite.h"
#include "link/WriteOperation.h"
#include "ui/ChannelModel.h"
#include "ui/Controls.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* HiddenText(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setVisible(false);
    return label;
}

} // namespace

TfWriteRadio::TfWriteRadio(TfMaindb& db, UiServices& ui, QWidget* parent)
    : TfLinkDialog(db, ui, QStringLiteral("fWriteRadio"), QStringLiteral("向对讲机写数据"), parent) {
    Job = new SafeWrite(db.Catalogue, db.BandList, db.Messages, ui.Prompts, this);
    Writer = &Job->Writer();
    // The radio starts on its current channel; the program keeps the one the write chose.
    connect(Writer, &WriteOperation::currentChannelAssigned, this, [this](int channel) {
        // A backup written back is not the program's data.
        if (WriteBackSource.isEmpty())
            Db.FunctionSettings.CurrentChannel = channel;
    });
    SetLink(Writer);
    // "%1" and "%2" are the lowest and highest frequency of the band's range, "%3" the channels.
    lOutOfBand =
        new QLabel(QStringLiteral("以下信道的频率超出本频段可用的范围 %1 - %2 MHz，不能写入：%3"), this);
    lOutOfBand->setObjectName(QStringLiteral("lOutOfBand"));
    lOutOfBand->setVisible(false);

    const WriteSafety safety = LoadWriteSafety(db.AppState.ProgramDir);
    chkBackup = new QCheckBox(QStringLiteral("写入前先读取对讲机并备份(&B)"), this);
    chkBackup->setObjectName(QStringLiteral("chkBackup"));
    chkBackup->setChecked(safety.Backup);
    chkVerify = new QCheckBox(QStringLiteral("写入后读回校验(&V)"), this);
    chkVerify->setObjectName(QStringLiteral("chkVerify"));
    chkVerify->setChecked(safety.Verify);
    lPhase = new TStaticText(this);
    lPhase->setObjectName(QStringLiteral("lPhase"));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) {
        box->insertWidget(0, lPhase);
        box->insertWidget(2, chkBackup);
        box->insertWidget(3, chkVerify);
    }
    connect(chkBackup, &QCheckBox::toggled, this, &TfWriteRadio::StoreOptions);
    connect(chkVerify, &QCheckBox::toggled, this, &TfWriteRadio::StoreOptions);

    lBackupPhase = HiddenText(this, "lBackupPhase", QStringLiteral("正在读取对讲机并备份..."));
    lWritePhase = HiddenText(this, "lWritePhase", QStringLiteral("正在写入..."));
    lVerifyPhase = HiddenText(this, "lVerifyPhase", QStringLiteral("正在读回校验..."));
    lWrittenVerified = HiddenText(this, "lWrittenVerified", QStringLiteral("写入并校验完成！"));
    // "%1" is the backup file.
    lBackupSaved = HiddenText(this, "lBackupSaved", QStringLiteral("对讲机原有的数据已备份到：%1"));
    lBackupFailed = HiddenText(this, "lBackupFailed", QStringLiteral("备份失败，没有写入任何数据。"));
    lVerifyFailed =
        HiddenText(this, "lVerifyFailed", QStringLiteral("校验失败！对讲机保存的内容与写入的不同："));
    // Cancel's caption once a write is done: nothing is left to cancel.
    lCloseButton = HiddenText(this, "lCloseButton", QStringLiteral("关闭(&C)"));

    // Each step on the dialog's port, the way the program reaches it (a serial port, or the
    // virtual radio of demo mode).
    Job->SetConnector([this](LinkOperation& op) { Ui.ConnectLink(op, Db.AppState.PortName); },
                      db.AppState.PortName);
    connect(Job, &SafeWrite::phaseChanged, this, &TfWriteRadio::ShowPhase);
    connect(Job, &SafeWrite::progress, this,
            [this](SafeWrite::Phase, int position, int maximum) { ShowProgress(position, maximum); });
    connect(Job, &SafeWrite::finished, this, &TfWriteRadio::ReportJob);
    // A write without backup or check that broke off after its first block: the radio holds part
    // of it, and there is no backup to offer.
    connect(Writer, &LinkOperation::finished, this, [this](bool ok) {
        if (Job->Running())
            return; // the job reports
        if (ok) {
            lPhase->setText(Db.Messages.WriteOk);
            CancelButton()->setText(lCloseButton->text());
            return;
        }
        lPhase->clear();
        if (Writer->BlocksSent() > 0)
            ReportPartialWrite(QString());
    });
}

void TfWriteRadio::StoreOptions() {
    WriteSafety safety;
    safety.Backup = chkBackup->isChecked();
    safety.Verify = chkVerify->isChecked();
    // Not remembered is no reason to stop a write; the boxes still hold for this one.
    SaveWriteSafety(Db.AppState.ProgramDir, safety);
}

void TfWriteRadio::SetBusy(bool busy) {
    SetOkButtonEnabled(!busy);
    chkBackup->setEnabled(!busy);
    chkVerify->setEnabled(!busy);
    if (CancelText.isEmpty())
        CancelText = CancelButton()->text();
    CancelButton()->setText(CancelText);
}

void TfWriteRadio::ShowPhase() {
    // No second OK while a step runs: the read-back included, which the write's own end enables.
    if (Job->Running())
        SetOkButtonEnabled(false);
    switch (Job->CurrentPhase()) {
    case SafeWrite::Phase::Backup:
        lPhase->setText(lBackupPhase->text());
        break;
    case SafeWrite::Phase::Write:
        lPhase->setText(lWritePhase->text());
        break;
    case SafeWrite::Phase::Verify:
        lPhase->setText(lVerifyPhase->text());
        break;
    default:
        lPhase->clear();
        break;
    }
}

void TfWriteRadio::StartLink() {
    if (Job->Running())
        return;
    WriteBackSource.clear();
    SetBusy(false);
    Codeplug plug;
    QString error;
    // A cell the radio cannot hold is named before anything is sent: a write that broke off at that
    // channel would leave the radio half old, half new.
    if (!SnapshotCodeplug(Db, plug, &error)) {
        ShowPrompt(Ui.Prompts, Db.Messages.Caution, error, Prompter::Information);
        return;
    }
    // A file, JSON or a read from another radio can bring frequencies this band cannot use; the
    // radio would take them and then not work on those channels.
    const QList<int> outside = ChannelModel::ChannelsOutsideBand(Db.MainTable, Db.AppState);
    if (!outside.isEmpty()) {
        QStringList numbers;
        for (const int k : outside)
            numbers.append(QString::number(k));
        ShowPrompt(Ui.Prompts, Db.Messages.Caution,
                   lOutOfBand->text().arg(FormatFrequency(ChannelModel::AcceptedLow(Db.AppState)),
                                          FormatFrequency(ChannelModel::AcceptedHigh(Db.AppState)),
                                          numbers.join(QStringLiteral(", "))),
                   Prompter::Information);
        return;
    }
    SafeWriteOptions options;
    options.Backup = chkBackup->isChecked();
    options.Verify = chkVerify->isChecked();
    if (!options.Backup && !options.Verify) {
        // The plain write, on the port the dialog opened (again, after a write with backup or check).
        if (!Writer->PortIsOpen()) {
            Ui.ConnectLink(*Writer, Db.AppState.PortName);
            if (!Writer->OpenPort())
                return;
        }
        Writer->SetQuiet(false);
        Writer->SetCodeplug(plug);
        lPhase->setText(lWritePhase->text());
        Writer->start();
        return;
    }
    Job->SetOptions(options);
    Job->SetCodeplug(plug);
    SetBusy(true);
    Job->start();
}

void TfWriteRadio::ReportJob(bool success) {
    const SafeWriteReport& r = Job->Report();
    SetBusy(false);
    lPhase->clear();
    ShowProgress(0, qMax(1, Writer->Maximum()));
    if (r.PartlyWritten) {
        ReportPartialWrite(r.BackupPath.isEmpty() ? WriteBackSource : r.BackupPath);
        return;
    }
    // Broken off before a block was sent: nothing happened that the user does not know. Broken off in
    // the check: the radio holds the whole new data, unchecked, which is said below.
    if (r.Cancelled && r.FailedAt != SafeWriteReport::Stage::Verify)
        return;
    const QString saved =
        r.BackupPath.isEmpty() ? QString() : QStringLiteral("\n") + lBackupSaved->text().arg(r.BackupPath);
    if (success) {
        const QString done = r.Verified ? lWrittenVerified->text() : Db.Messages.WriteOk;
        // The dialog itself says the write is done, and its button now closes it.
        lPhase->setText(done);
        CancelButton()->setText(lCloseButton->text());
        ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, done + saved, Prompter::Information);
        return;
    }
    // A failed read, write or read-back has told the user already; what more there is to say, in
    // the program's language (what happened on the line is for v35ctl --verbose):
    const QString reason = r.Cancelled                   ? Db.Messages.VerifyCancelled
                           : r.Failure.Message.isEmpty() ? r.Failure.Context
                                                         : r.Failure.Message;
    switch (r.FailedAt) {
    case SafeWriteReport::Stage::Backup:
        ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, lBackupFailed->text() + QLatin1Char('\n') + reason,
                   Prompter::Information);
        break;
    case SafeWriteReport::Stage::Verify:
        if (r.Differences.isEmpty())
            // The read-back itself failed: the radio holds the new data, unchecked.
            ShowPrompt(Ui.Prompts, Db.Messages.Confirmation,
                       MessageWith(Db.Messages.NotVerified, reason) + saved, Prompter::Information);
        else
            ShowPrompt(Ui.Prompts, Db.Messages.Confirmation,
                       lVerifyFailed->text() + QLatin1Char('\n') +
                           DifferenceLines(r.Differences, Db).join(QLatin1Char('\n')) + saved,
                       Prompter::Information);
        break;
    default:
        if (!saved.isEmpty())
            ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, reason + saved, Prompter::Information);
        break;
    }
}

bool TfWriteRadio::SendingBlocks() const {
    if (Job->Running() && Job->CurrentPhase() != SafeWrite::Phase::Write)
        return false;
    return Writer->CurrentStage() == LinkOperation::Stage::Transferring;
}

bool TfWriteRadio::ConfirmStop() {
    if (StopConfirmed || !SendingBlocks())
        return true;
    // The write goes on while the question is open; No lets it finish. One that finished meanwhile
    // is not broken off in its check: its result is said as usual.
    StopConfirmed = ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, Db.Messages.StopWrite,
                               Prompter::YesNoDefaultNo) == Prompter::Yes &&
                    SendingBlocks();
    return StopConfirmed;
}

void TfWriteRadio::ReportPartialWrite(const QString& backupPath) {
    const TLanguage& m = Db.Messages;
    if (backupPath.isEmpty()) {
        ShowPrompt(Ui.Prompts, m.Confirmation, m.PartlyWritten + QLatin1Char('\n') + m.PartlyNoBackup,
                   Prompter::Information);
        return;
    }
    if (ShowPrompt(Ui.Prompts, m.Confirmation,
                   m.PartlyWritten + QLatin1Char('\n') +
                       MessageWith(m.PartlyBackup, QDir::toNativeSeparators(backupPath)) +
                       QStringLiteral("\n\n") + m.WriteBackQuestion,
                   Prompter::YesNo) == Prompter::Yes)
        StartWriteBack(backupPath);
}

void TfWriteRadio::StartWriteBack(const QString& backupPath) {
    Codeplug plug;
    QString error;
    if (!ReadDatCodeplug(Db, backupPath, plug, &error)) {
        ShowPrompt(Ui.Prompts, Db.Messages.Caution, error, Prompter::Information);
        return;
    }
    // The same safe write, without a new backup (the radio holds a broken write, not worth keeping),
    // and checked: this is the write that has to succeed.
    SafeWriteOptions options;
    options.Backup = false;
    options.Verify = true;
    WriteBackSource = backupPath;
    WriteBackPending = true;
    Job->SetOptions(options);
    Job->SetCodeplug(plug);
    SetBusy(true);
    // Started from the event loop: the stopped job is still reporting.
    QTimer::singleShot(0, Job, [this] {
        WriteBackPending = false;
        Job->start();
    });
}

void TfWriteRadio::btnCancelClick() {
    done(QDialog::Rejected);
}

void TfWriteRadio::done(int result) {
    // Cancel, Escape and the close button while blocks are sent: the user decides first.
    if (!ConfirmStop())
        return;
    const bool stopped = StopConfirmed;
    StopConfirmed = false;
    if (Job->Running()) {
        // The radio gets its end command; the report follows at once.
        Job->cancel();
    } else if (stopped && Writer->BlocksSent() > 0 &&
               Writer->CurrentStage() == LinkOperation::Stage::Transferring) {
        Writer->close();
        ReportPartialWrite(QString());
    }
    if (WriteBackPending) {
        WriteBackPending = false;
        return;
    }
    TfLinkDialog::done(result);
}
