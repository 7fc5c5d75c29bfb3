#pragma once

#include "link/SafeWrite.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TStaticText;
class TfMaindb;
class UiServices;

// Program -> Fleet write: the program's data into several radios at once, one port each, each with
// its own backup and check. The ports are checked in the list; each gets a progress bar, and the
// list ends as the table of the results: band, backup file, result, seconds.
class TfFleetWrite : public QDialog {
    Q_OBJECT
public:
    TfFleetWrite(TfMaindb& db, UiServices& ui, QWidget* parent = nullptr);
    ~TfFleetWrite() override;

    static void Run(TfMaindb& db, UiServices& ui, QWidget* parent);
    bool Running() const;

    // Name and ANI: what one radio gets instead of the program's radio name and ANI code (empty:
    // the program's).
    enum Column {
        PortColumn,
        ProgressColumn,
        BandColumn,
        BackupColumn,
        ResultColumn,
        SecondsColumn,
        NameColumn,
        AniColumn,
        ColumnCount
    };

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Radio;

    void btnStartClick();
    // Writes the radios that failed in the last run again.
    void btnRetryClick();
    // A port typed in, as the port dialog takes one: a device path or a name.
    void btnAddPortClick();
    void AddPortRow(const QString& port, bool checked);
    // By value: a retry passes the failed rows, which a run starts by forgetting.
    void StartRows(QList<int> rows);
    void OnFinished(Radio& radio);
    void ShowSummary();
    void SetRunning(bool running);
    // Some radio is being sent blocks: stopping now leaves it partly written.
    bool SendingBlocks() const;
    // Columns as wide as their texts; the window as wide as the columns where the screen allows,
    // before it is first shown (growWindow false) and once the results are in.
    void FitColumns(bool growWindow);

    TfMaindb& Db;
    UiServices& Ui;
    QTableWidget* gvPorts;
    QCheckBox* chkBackup;
    QCheckBox* chkVerify;
    QPushButton* btnStart;
    QPushButton* btnRetry;
    QPushButton* btnClose;
    QLineEdit* edPort;
    QPushButton* btnAddPort;
    TStaticText* lSummary;
    QLabel* lResultPartly;
    QLabel* lStepBackup;
    QLabel* lStepWrite;
    QLabel* lStepVerify;
    QLabel* lSummaryVerified;
    QLabel* lSummaryWritten;
    QLabel* lBadPerRadio;
    QLabel* lNoPort;
    QLabel* lOutOfBand;
    QLabel* lResultVerified;
    QLabel* lResultWritten;
    QLabel* lResultBackupFailed;
    QLabel* lResultWriteFailed;
    QLabel* lResultVerifyFailed;
    std::vector<std::unique_ptr<Radio>> Radios;
    SafeWriteOptions RunOptions;
    bool Shown = false;
    // The rows whose radio failed in the last run.
    QList<int> FailedRows;
};
