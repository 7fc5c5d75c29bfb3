#pragma once

#include "LinkDialog.h"

class QCheckBox;
class QLabel;
class SafeWrite;
class TStaticText;
class WriteOperation;

// Writes the program's data into the radio ("向对讲机写数据"). Every OK sends the data as it stands
// at that moment; the dialog stays open after a write until the user closes it. With its boxes
// checked (the default, remembered) the radio is read into a backup file first and every written
// block is read back and compared with what was sent.
class TfWriteRadio : public TfLinkDialog {
    Q_OBJECT
public:
    TfWriteRadio(TfMaindb& db, UiServices& ui, QWidget* parent = nullptr);

    WriteOperation* Writer;
    SafeWrite* Job;

    // Cancel while blocks are being sent asks first, as Escape and the close button do.
    void btnCancelClick() override;

protected:
    void StartLink() override;
    void done(int result) override;

private:
    void ShowPhase();
    void ReportJob(bool success);
    void StoreOptions();
    // Blocks are on their way to the radio: stopping now leaves it partly written.
    bool SendingBlocks() const;
    // False when the user wants the write to go on.
    bool ConfirmStop();
    // The radio holds part of a write: says so, names the backup and offers to write it back.
    void ReportPartialWrite(const QString& backupPath);
    void StartWriteBack(const QString& backupPath);
    void SetBusy(bool busy);

    // The refusal of channels outside the band, in the current language.
    QLabel* lOutOfBand = nullptr;
    QCheckBox* chkBackup = nullptr;
    QCheckBox* chkVerify = nullptr;
    TStaticText* lPhase = nullptr;
    // Texts of the steps and results, in the current language (never shown as they are).
    QLabel* lBackupPhase = nullptr;
    QLabel* lWritePhase = nullptr;
    QLabel* lVerifyPhase = nullptr;
    QLabel* lWrittenVerified = nullptr;
    QLabel* lBackupSaved = nullptr;
    QLabel* lBackupFailed = nullptr;
    QLabel* lVerifyFailed = nullptr;
    QLabel* lCloseButton = nullptr;
    QString CancelText;
    // A stop the user confirmed, not yet carried out.
    bool StopConfirmed = false;
    // The backup being written back (it stays the backup to offer if that write breaks off too).
    QString WriteBackSource;
    // A write-back was started from the report of a stopped write: the dialog stays open.
    bool WriteBackPending = false;
};
