#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;
class TfMaindb;
class UiServices;

// File -> Open backup: the backups the writes kept, newest first, with date, band and number of
// channels; the one chosen opens like any .dat file.
class TfBackupList : public QDialog {
    Q_OBJECT
public:
    TfBackupList(TfMaindb& db, const QString& dir, QWidget* parent = nullptr);

    // The path of the backup chosen; empty when the user cancelled.
    static QString Run(TfMaindb& db, UiServices& ui, QWidget* parent, const QString& dir = QString());
    QString Chosen() const { return ChosenPath; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOpenClick();

    TfMaindb& Db;
    QTableWidget* gvBackups;
    QLabel* lNoBackups;
    QPushButton* btnOpen;
    QPushButton* btnCancel;
    QString ChosenPath;
    bool Shown = false;
};
