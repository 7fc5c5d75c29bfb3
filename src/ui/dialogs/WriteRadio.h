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

protected:
    void StartLink() override;
    void done(int result) override;

private:
    void ShowPhase();
    void ReportJob(bool success);
    void StoreOptions();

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
};
