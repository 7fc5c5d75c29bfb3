#pragma once

#include "link/SafeWrite.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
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

    enum Column { PortColumn, ProgressColumn, BandColumn, BackupColumn, ResultColumn, SecondsColumn };

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Radio;

    void btnStartClick();
    void OnFinished(Radio& radio);
    // Columns as wide as their texts; the window as wide as the columns where the screen allows,
    // before it is first shown (growWindow false) and once the results are in.
    void FitColumns(bool growWindow);

    TfMaindb& Db;
    UiServices& Ui;
    QTableWidget* gvPorts;
    QCheckBox* chkBackup;
    QCheckBox* chkVerify;
    QPushButton* btnStart;
    QPushButton* btnClose;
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
};
