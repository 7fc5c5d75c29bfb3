/*
 * Lists the backups that ListBackups finds in the given folder, or the default one when none is
 * given, with one row per backup showing time, band and channel count. Each row's file path sits
 * in its first cell, so the Open button or a double click reads it from there, stores it and
 * accepts. Run returns that path, or an empty string on cancel. With no backups, an explanatory
 * label shows and Open is disabled.
 */
#include "BackupList.h"

#include "app/Maindb.h"
#include "link/Backups.h"
#include "ui/TranslateForm.h"
#include "ui/UiServices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfBackupList::TfBackupList(TfMaindb& db, const QString& dir, QWidget* parent) : QDialog(parent), Db(db) {
    setObjectName(QStringLiteral("fBackupList"));
    setWindowTitle(QStringLiteral("打开备份"));
    gvBackups = new QTableWidget(0, 3, this);
    gvBackups->setObjectName(QStringLiteral("gvBackups"));
    gvBackups->setHorizontalHeaderLabels(
        {QStringLiteral("日期"), QStringLiteral("频段"), QStringLiteral("信道数")});
    gvBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    gvBackups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gvBackups->verticalHeader()->setVisible(false);
    gvBackups->horizontalHeader()->setStretchLastSection(true);
    gvBackups->setMinimumSize(420, 260);
    lNoBackups = new QLabel(QStringLiteral("还没有备份：写入对讲机时会先备份对讲机原有的数据。"), this);
    lNoBackups->setObjectName(QStringLiteral("lNoBackups"));
    btnOpen = new QPushButton(QStringLiteral("打开(&O)"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    const QList<BackupEntry> list =
        ListBackups(dir.isEmpty() ? DefaultBackupDir() : dir, db.Catalogue, db.BandList);
    gvBackups->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < list.size(); ++row) {
        const BackupEntry& e = list[row];
        auto* when = new QTableWidgetItem(e.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The path is kept in the first cell's data, so btnOpenClick reads it from there and not
        // from the date text.
        when->setData(Qt::UserRole, e.Path);
        // The tooltip shows the path, and when the backup has a problem, the problem on a second
        // line.
        when->setToolTip(e.Problem.isEmpty() ? e.Path : e.Path + QLatin1Char('\n') + e.Problem);
        gvBackups->setItem(row, 0, when);
        gvBackups->setItem(row, 1,
                           new QTableWidgetItem(e.Problem.isEmpty() ? e.BandText : QStringLiteral("-")));
        gvBackups->setItem(
            row, 2, new QTableWidgetItem(e.Channels < 0 ? QStringLiteral("?") : QString::number(e.Channels)));
    }
    gvBackups->resizeColumnsToContents();
    // The first row is preselected so Open works at once.
    if (!list.isEmpty())
        gvBackups->selectRow(0);
    lNoBackups->setVisible(list.isEmpty());
    btnOpen->setEnabled(!list.isEmpty());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gvBackups);
    layout->addWidget(lNoBackups);
    layout->addLayout(buttons);

    connect(btnOpen, &QPushButton::clicked, this, &TfBackupList::btnOpenClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(gvBackups, &QTableWidget::cellDoubleClicked, this, &TfBackupList::btnOpenClick);
}

void TfBackupList::showEvent(QShowEvent* event) {
    if (!Shown) {
        Shown = true;
        const TALL& state = Db.AppState;
        if (state.LanguageIndex > 0)
            TranslateForm(this, state.ProgramDir, state.LanguageName, true);
    }
    QDialog::showEvent(event);
}

void TfBackupList::btnOpenClick() {
    const int row = gvBackups->currentRow();
    // With no current row, nothing happens and the dialog stays open.
    if (row < 0 || !gvBackups->item(row, 0))
        return;
    ChosenPath = gvBackups->item(row, 0)->data(Qt::UserRole).toString();
    accept();
}

QString TfBackupList::Run(TfMaindb& db, UiServices& ui, QWidget* parent, const QString& dir) {
    TfBackupList dialog(db, dir, parent);
    // Any result other than Accepted, such as Cancel or Escape, returns an empty string.
    if (ui.ExecDialog(dialog) != QDialog::Accepted)
        return QString();
    return dialog.Chosen();
}
