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
#include <QLabel>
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
    connect(Writer, &WriteOperation::currentChannelAssigned, this,
            [this](int channel) { Db.FunctionSettings.CurrentChannel = channel; });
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

    // Each step on the dialog's port, the way the program reaches it (a serial port, or the
    // virtual radio of demo mode).
    Job->SetConnector([this](LinkOperation& op) { Ui.ConnectLink(op, Db.AppState.PortName); },
                      db.AppState.PortName);
    connect(Job, &SafeWrite::phaseChanged, this, &TfWriteRadio::ShowPhase);
    connect(Job, &SafeWrite::progress, this,
            [this](SafeWrite::Phase, int position, int maximum) { ShowProgress(position, maximum); });
    connect(Job, &SafeWrite::finished, this, &TfWriteRadio::ReportJob);
}

void TfWriteRadio::StoreOptions() {
    WriteSafety safety;
    safety.Backup = chkBackup->isChecked();
    safety.Verify = chkVerify->isChecked();
    // Not remembered is no reason to stop a write; the boxes still hold for this one.
    SaveWriteSafety(Db.AppState.ProgramDir, safety);
}

void TfWriteRadio::ShowPhase() {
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
        Writer->start();
        return;
    }
    Job->SetOptions(options);
    Job->SetCodeplug(plug);
    SetOkButtonEnabled(false);
    chkBackup->setEnabled(false);
    chkVerify->setEnabled(false);
    Job->start();
}

void TfWriteRadio::ReportJob(bool success) {
    const SafeWriteReport& r = Job->Report();
    chkBackup->setEnabled(true);
    chkVerify->setEnabled(true);
    SetOkButtonEnabled(true);
    lPhase->clear();
    ShowProgress(0, qMax(1, Writer->Maximum()));
    if (r.Cancelled)
        return; // the user broke it off, and knows
    const QString saved =
        r.BackupPath.isEmpty() ? QString() : QStringLiteral("\n") + lBackupSaved->text().arg(r.BackupPath);
    if (success) {
        ShowPrompt(Ui.Prompts, Db.Messages.Confirmation,
                   (r.Verified ? lWrittenVerified->text() : Db.Messages.WriteOk) + saved,
                   Prompter::Information);
        return;
    }
    // A failed read, write or read-back has told the user already; what more there is to say, in
    // the program's language (what happened on the line is for v35ctl --verbose):
    const QString reason = r.Failure.Message.isEmpty() ? r.Failure.Context : r.Failure.Message;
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
            ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, Db.Messages.ComError + saved,
                       Prompter::Information);
        break;
    }
}

void TfWriteRadio::done(int result) {
    // Closing in the middle of a step: the radio gets its end command.
    if (Job->Running())
        Job->cancel();
    TfLinkDialog::done(result);
}
