/*
 * Writes the current codeplug to several radios at once, one port per table row. The constructor
 * fills the table from the listed ports and creates hidden labels that carry the message texts.
 * btnStartClick and btnRetryClick hand rows to StartRows. StartRows checks the data, gives each
 * row its own copy of the codeplug with that radio's name and ANI code, and starts one SafeWrite
 * per row. Each job's progress drives its row's bar, and its finished signal reaches OnFinished.
 * When no job is left running, OnFinished prunes backups, widens the columns and shows the
 * summary. Radios and FailedRows carry a run's state into the next retry, and done() guards
 * closing while blocks are being sent.
 */
#include "FleetWrite.h"

#include "WriteOptions.h"
#include "app/DatCommands.h"
#include "app/Maindb.h"
#include "core/Prompt.h"
#include "core/Values.h"
#include "lang/Language.h"
#include "link/Backups.h"
#include "link/SafeWrite.h"
#include "link/WriteOperation.h"
#include "radiodata/WriteRead.h"
#include "ui/ChannelModel.h"
#include "ui/Controls.h"
#include "ui/ScreenFit.h"
#include "ui/TranslateForm.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

// One row's write. The prompter answers the job's questions without the user, and the job owns the
// link to that port. Each Radio is held through unique_ptr, so the pointer captured for the
// finished signal stays valid while Radios grows.
struct TfFleetWrite::Radio {
    int Row = 0;
    std::unique_ptr<UnattendedPrompter> Prompts;
    std::unique_ptr<SafeWrite> Job;
};

namespace {

// Named and never shown, so that each message lives as a widget of the form and is read back with
// text() when it is needed.
QLabel* HiddenText(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setVisible(false);
    return label;
}

// Each radio gets Retry twice before its failure stands, as v35ctl does by default.
constexpr int kRetries = 2;
// Also the lower bound of the table's width in FitColumns.
constexpr int kMinimumTableWidth = 640;

} // namespace

TfFleetWrite::TfFleetWrite(TfMaindb& db, UiServices& ui, QWidget* parent) : QDialog(parent), Db(db), Ui(ui) {
    setObjectName(QStringLiteral("fFleetWrite"));
    setWindowTitle(QStringLiteral("批量写入多台对讲机"));
    gvPorts = new QTableWidget(0, ColumnCount, this);
    gvPorts->setObjectName(QStringLiteral("gvPorts"));
    gvPorts->setHorizontalHeaderLabels({QStringLiteral("端口"), QStringLiteral("进度"),
                                        QStringLiteral("频段"), QStringLiteral("备份文件"),
                                        QStringLiteral("结果"), QStringLiteral("秒"),
                                        QStringLiteral("对讲机名称"), QStringLiteral("ANI 码")});
    // Only the name and ANI cells are editable.
    gvPorts->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    gvPorts->setSelectionMode(QAbstractItemView::NoSelection);
    gvPorts->verticalHeader()->setVisible(false);
    // Only the result column stretches. FitColumns sizes the others to their contents.
    gvPorts->horizontalHeader()->setSectionResizeMode(ResultColumn, QHeaderView::Stretch);
    gvPorts->setMinimumSize(kMinimumTableWidth, 240);
    // Backup and Verify start from the saved choice and are saved again on every toggle through
    // store below.
    const WriteSafety safety = LoadWriteSafety(db.AppState.ProgramDir);
    chkBackup = new QCheckBox(QStringLiteral("写入前先读取对讲机并备份(&B)"), this);
    chkBackup->setObjectName(QStringLiteral("chkBackup"));
    chkBackup->setChecked(safety.Backup);
    chkVerify = new QCheckBox(QStringLiteral("写入后读回校验(&V)"), this);
    chkVerify->setObjectName(QStringLiteral("chkVerify"));
    chkVerify->setChecked(safety.Verify);
    btnStart = new QPushButton(QStringLiteral("开始写入(&S)"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    // Enter belongs to the port being typed and the cell being edited: it never starts a write.
    btnStart->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("关闭(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnRetry = new QPushButton(QStringLiteral("重写失败的对讲机(&R)"), this);
    btnRetry->setObjectName(QStringLiteral("btnRetry"));
    // SetRunning enables it only after a run has left failed rows.
    btnRetry->setEnabled(false);
    btnRetry->setAutoDefault(false);
    edPort = new QLineEdit(this);
    edPort->setObjectName(QStringLiteral("edPort"));
    edPort->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    btnAddPort = new QPushButton(QStringLiteral("添加端口(&A)"), this);
    btnAddPort->setObjectName(QStringLiteral("btnAddPort"));
    btnAddPort->setAutoDefault(false);
    // The result of the run, never a text of the language file.
    lSummary = new TStaticText(this);
    lSummary->setObjectName(QStringLiteral("lSummary"));
    lResultPartly = HiddenText(this, "lResultPartly", QStringLiteral("写入中断，对讲机只写入了一部分"));
    lStepBackup = HiddenText(this, "lStepBackup", QStringLiteral("备份"));
    lStepWrite = HiddenText(this, "lStepWrite", QStringLiteral("写入"));
    lStepVerify = HiddenText(this, "lStepVerify", QStringLiteral("校验"));
    // "%1" radios succeeded, "%2" failed.
    lSummaryVerified = HiddenText(this, "lSummaryVerified", QStringLiteral("%1 台写入并校验完成，%2 台失败"));
    lSummaryWritten = HiddenText(this, "lSummaryWritten", QStringLiteral("%1 台写入完成，%2 台失败"));
    // "%1" is the port, "%2" the value.
    lBadPerRadio =
        HiddenText(this, "lBadPerRadio",
                   QStringLiteral("%1：“%2”不能写入（对讲机名称最多六个字符，ANI 码为一到四位数字）。"));
    lNoPort = HiddenText(this, "lNoPort", QStringLiteral("请至少选择一个端口。"));
    // "%1" and "%2" are the lowest and highest frequency of the band's range, "%3" the channels.
    lOutOfBand = HiddenText(this, "lOutOfBand",
                            QStringLiteral("以下信道的频率超出本频段可用的范围 %1 - %2 MHz，不能写入：%3"));
    lResultVerified = HiddenText(this, "lResultVerified", QStringLiteral("写入并校验完成"));
    lResultWritten = HiddenText(this, "lResultWritten", QStringLiteral("写入完成"));
    lResultBackupFailed = HiddenText(this, "lResultBackupFailed", QStringLiteral("备份失败，未写入"));
    lResultWriteFailed = HiddenText(this, "lResultWriteFailed", QStringLiteral("写入失败"));
    lResultVerifyFailed = HiddenText(this, "lResultVerifyFailed", QStringLiteral("校验失败"));

    QStringList ports;
    // ListPorts is optional; without it the table starts empty and ports are typed in. Listed
    // ports start unchecked, so nothing is written until the user picks.
    if (Ui.ListPorts)
        Ui.ListPorts(&ports);
    for (const QString& port : std::as_const(ports))
        AddPortRow(port, false);

    auto* typed = new QHBoxLayout;
    typed->addWidget(edPort, 1);
    typed->addWidget(btnAddPort);
    auto* options = new QHBoxLayout;
    options->addWidget(chkBackup);
    options->addWidget(chkVerify);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lSummary, 1);
    buttons->addWidget(btnStart);
    buttons->addWidget(btnRetry);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(typed);
    layout->addWidget(gvPorts);
    layout->addLayout(options);
    layout->addLayout(buttons);

    const auto store = [this] {
        WriteSafety s;
        s.Backup = chkBackup->isChecked();
        s.Verify = chkVerify->isChecked();
        SaveWriteSafety(Db.AppState.ProgramDir, s);
    };
    connect(chkBackup, &QCheckBox::toggled, this, store);
    connect(chkVerify, &QCheckBox::toggled, this, store);
    connect(btnStart, &QPushButton::clicked, this, &TfFleetWrite::btnStartClick);
    connect(btnRetry, &QPushButton::clicked, this, &TfFleetWrite::btnRetryClick);
    connect(btnAddPort, &QPushButton::clicked, this, &TfFleetWrite::btnAddPortClick);
    connect(edPort, &QLineEdit::returnPressed, this, &TfFleetWrite::btnAddPortClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfFleetWrite::~TfFleetWrite() = default;

void TfFleetWrite::showEvent(QShowEvent* event) {
    // Runs only on the first show. The form is translated only for a language index above 0, and
    // then the columns are measured without moving the window.
    if (!Shown) {
        Shown = true;
        const TALL& state = Db.AppState;
        if (state.LanguageIndex > 0)
            TranslateForm(this, state.ProgramDir, state.LanguageName, true);
        FitColumns(false);
    }
    QDialog::showEvent(event);
}

// True while any job of the current run is still going. The start, retry and add-port paths check
// it, so a second run cannot start on top of the first.
bool TfFleetWrite::Running() const {
    for (const auto& r : Radios)
        if (r->Job->Running())
            return true;
    return false;
}

// Every row gets an item in every column plus a progress bar, so the rest of the code calls
// item(row, c) without null checks. The port cell is checkable but not editable, the result cells
// are read-only, and only the name and ANI cells can be edited.
void TfFleetWrite::AddPortRow(const QString& name, bool checked) {
    const int row = gvPorts->rowCount();
    gvPorts->setRowCount(row + 1);
    auto* port = new QTableWidgetItem(name);
    port->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    port->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    gvPorts->setItem(row, PortColumn, port);
    auto* bar = new QProgressBar(gvPorts);
    // A range of 0..1 at 0 shows an empty bar until the job reports progress.
    bar->setRange(0, 1);
    bar->setValue(0);
    gvPorts->setCellWidget(row, ProgressColumn, bar);
    for (int c = BandColumn; c <= SecondsColumn; ++c)
        gvPorts->setItem(row, c, new QTableWidgetItem);
    for (const int c : {NameColumn, AniColumn}) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        gvPorts->setItem(row, c, item);
    }
}

void TfFleetWrite::btnAddPortClick() {
    const QString name = edPort->text().trimmed();
    if (name.isEmpty() || Running())
        return;
    // "Com3" means COM3; a device path keeps its letters, which are significant.
    const QString port = name.startsWith(QLatin1Char('/')) ? name : name.toUpper();
    // A port already in the table is checked again rather than added twice. The comparison uses
    // the normalised spelling, so typing "com3" finds an existing "COM3" row.
    for (int row = 0; row < gvPorts->rowCount(); ++row)
        if (gvPorts->item(row, PortColumn)->text() == port) {
            gvPorts->item(row, PortColumn)->setCheckState(Qt::Checked);
            edPort->clear();
            return;
        }
    AddPortRow(port, true);
    edPort->clear();
}

void TfFleetWrite::btnStartClick() {
    if (Running())
        return;
    QList<int> rows;
    for (int row = 0; row < gvPorts->rowCount(); ++row)
        if (gvPorts->item(row, PortColumn)->checkState() == Qt::Checked)
            rows << row;
    StartRows(rows);
}

void TfFleetWrite::btnRetryClick() {
    // Retries exactly the rows that failed in the last run, with their current name and ANI cells.
    // StartRows clears FailedRows before it starts.
    if (!Running())
        StartRows(FailedRows);
}

// Every check runs before any radio is touched. No rows, a codeplug that cannot be snapshotted,
// channels outside the band, or a bad per-radio name or ANI each show a message and return with
// nothing sent.
void TfFleetWrite::StartRows(QList<int> rows) {
    if (rows.isEmpty()) {
        ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, lNoPort->text(), Prompter::Information);
        return;
    }
    Codeplug plug;
    QString error;
    // One snapshot serves the whole run, and every radio's codeplug is copied from it.
    if (!SnapshotCodeplug(Db, plug, &error)) {
        ShowPrompt(Ui.Prompts, Db.Messages.Caution, error, Prompter::Information);
        return;
    }
    // The channel numbers fill %3 and the accepted range fills %1 and %2. For example, channels 5
    // and 12 outside the range are listed as "5, 12".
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
    // Each radio's own name and ANI code, as v35ctl write --set gives them; one that cannot be
    // written stops the run before anything is sent.
    std::map<int, Codeplug> plugs;
    for (const int row : rows) {
        Codeplug own = plug;
        const QString name = gvPorts->item(row, NameColumn)->text().trimmed();
        const QString ani = gvPorts->item(row, AniColumn)->text().trimmed();
        // The name check always runs, while the ANI check is skipped for an empty cell. An empty
        // name or ANI leaves the snapshot's own value in place.
        for (const auto& [value, ok] : {std::pair{name, IsStorableRadioName(name)},
                                        std::pair{ani, ani.isEmpty() || IsStorableAniCode(ani)}})
            if (!ok) {
                ShowPrompt(Ui.Prompts, Db.Messages.Caution,
                           MessageWith(lBadPerRadio->text(), gvPorts->item(row, PortColumn)->text(), value),
                           Prompter::Information);
                return;
            }
        if (!name.isEmpty())
            own.Functions.RadioName = name;
        if (!ani.isEmpty())
            own.Functions.AniCode = ani;
        // Keyed by row, so the loop that builds the jobs finds each radio's codeplug.
        plugs[row] = own;
    }
    SafeWriteOptions options;
    options.Backup = chkBackup->isChecked();
    options.Verify = chkVerify->isChecked();
    // Pruned once at the end, keeping every backup of this run, however many radios there are.
    options.Prune = false;
    // The run's options are kept so that pruning and the summary at the end follow what this run
    // used.
    RunOptions = options;
    // Dropping the previous run's jobs destroys them. Both callers return early while Running() is
    // true, so none of them is still going.
    Radios.clear();
    FailedRows.clear();
    lSummary->clear();
    for (const int row : rows)
        for (int c = PortColumn; c < ColumnCount; ++c)
            if (QTableWidgetItem* item = gvPorts->item(row, c)) {
                // The port and the radio's own name and ANI code stay; the results go.
                if (c != PortColumn && c != NameColumn && c != AniColumn)
                    item->setText(QString());
                // Clearing these roles removes the failure colours that OnFinished set in a
                // previous run.
                item->setData(Qt::BackgroundRole, QVariant());
                item->setData(Qt::ForegroundRole, QVariant());
            }
    for (const int row : rows) {
        auto radio = std::make_unique<Radio>();
        radio->Row = row;
        radio->Prompts = std::make_unique<UnattendedPrompter>(kRetries);
        radio->Job = std::make_unique<SafeWrite>(Db.Catalogue, Db.BandList, Db.Messages, *radio->Prompts);
        const QString port = gvPorts->item(row, PortColumn)->text();
        // Each job connects through the UI's link service to its own row's port, which is captured
        // by value.
        radio->Job->SetConnector([this, port](LinkOperation& op) { Ui.ConnectLink(op, port); }, port);
        radio->Job->SetOptions(options);
        radio->Job->SetCodeplug(plugs[row]);
        // Reset so that a retried row does not show the last run's position.
        auto* bar = static_cast<QProgressBar*>(gvPorts->cellWidget(row, ProgressColumn));
        bar->setRange(0, 1);
        bar->setValue(0);
        // Each bar names its step, so that a backup read is not taken for the write.
        connect(radio->Job.get(), &SafeWrite::progress, bar,
                [this, bar](SafeWrite::Phase phase, int position, int maximum) {
                    // Any phase that is neither Backup nor Write is shown as the verify step. The
                    // range is reset on every signal because each phase reports its own maximum.
                    const QLabel* step = phase == SafeWrite::Phase::Backup  ? lStepBackup
                                         : phase == SafeWrite::Phase::Write ? lStepWrite
                                                                            : lStepVerify;
                    bar->setFormat(step->text() + QStringLiteral(" %p%"));
                    bar->setRange(0, maximum);
                    bar->setValue(position);
                });
        // The connection ends when the job is destroyed, and the job belongs to this Radio, so the
        // pointer never outlives what it points to.
        Radio* r = radio.get();
        connect(radio->Job.get(), &SafeWrite::finished, this, [this, r](bool) { OnFinished(*r); });
        Radios.push_back(std::move(radio));
    }
    // The table stays readable while the radios are written: only its check boxes are locked.
    SetRunning(true);
    // Jobs start only after every one is set up and the table is locked.
    for (auto& r : Radios)
        r->Job->start();
}

// Called once for each radio as its job finishes. Only the last one to finish, when Running() is
// false, prunes, fits the columns, unlocks the dialog and writes the summary.
void TfFleetWrite::OnFinished(Radio& radio) {
    const SafeWriteReport& r = radio.Job->Report();
    const int row = radio.Row;
    const int band = r.RadioBandId;
    // A band id whose text maps back to the same id is shown by its name. Any other id is shown as
    // a number, and a negative id as "-".
    gvPorts->item(row, BandColumn)
        ->setText(band < 0 ? QStringLiteral("-")
                  : Db.BandList.BandIdOf(Db.BandList.BandTextOf(band)) == band
                      ? Db.BandList.BandTextOf(band).trimmed()
                      : QString::number(band));
    // The folder is the same for every radio: the name says which backup, the tooltip where.
    QTableWidgetItem* backup = gvPorts->item(row, BackupColumn);
    backup->setText(r.BackupPath.isEmpty() ? QStringLiteral("-") : QFileInfo(r.BackupPath).fileName());
    backup->setToolTip(QDir::toNativeSeparators(r.BackupPath));
    // The result and why, in the program's language; the tooltip holds what a short cell cannot:
    // every difference, or what happened on the line.
    const TLanguage& m = Db.Messages;
    // The failure's message when there is one, otherwise its context.
    const QString reason = r.Failure.Message.isEmpty() ? r.Failure.Context : r.Failure.Message;
    // Adds the reason through the language's WithReason pattern, or returns the result alone when
    // there is no reason.
    const auto because = [&](const QString& result, const QString& why) {
        return why.isEmpty() ? result : MessageWith(m.WithReason, result, why);
    };
    QString result;
    QString detail = r.Failure.Context;
    if (r.Success) {
        result = r.Verified ? lResultVerified->text() : lResultWritten->text();
    } else if (r.FailedAt == SafeWriteReport::Stage::Backup) {
        result = because(lResultBackupFailed->text(), reason);
    } else if (r.FailedAt == SafeWriteReport::Stage::Verify && r.Differences.isEmpty()) {
        result = MessageWith(m.NotVerified, reason);
    } else if (r.FailedAt == SafeWriteReport::Stage::Verify) {
        // The cell shows the first difference and a count of the rest, so three differences show
        // the first plus " (+2)". The tooltip lists all of them.
        const QStringList lines = DifferenceLines(r.Differences, Db);
        result = because(lResultVerifyFailed->text(), lines.value(0));
        if (lines.size() > 1)
            result += QStringLiteral(" (+%1)").arg(lines.size() - 1);
        detail = lines.join(QLatin1Char('\n'));
    } else {
        result = because(lResultWriteFailed->text(), reason);
    }
    // A partial write replaces whatever result the stage gave, keeping the same reason.
    if (r.PartlyWritten)
        result = because(lResultPartly->text(), reason);
    if (!r.Success) {
        FailedRows.append(row);
        // A failed radio stands out in the table.
        for (int c = PortColumn; c < ColumnCount; ++c)
            if (QTableWidgetItem* item = gvPorts->item(row, c)) {
                item->setBackground(QColor(0xFF, 0xD6, 0xD6));
                item->setForeground(QColor(0x8B, 0x00, 0x00));
            }
    }
    gvPorts->item(row, ResultColumn)->setText(result);
    gvPorts->item(row, ResultColumn)->setToolTip(detail);
    gvPorts->item(row, SecondsColumn)->setText(QString::number(r.Seconds, 'f', 1));
    auto* bar = static_cast<QProgressBar*>(gvPorts->cellWidget(row, ProgressColumn));
    // A failed bar keeps its last step and position, which shows where the write stopped.
    if (r.Success) {
        bar->setFormat(QStringLiteral("%p%"));
        bar->setRange(0, 1);
        bar->setValue(1);
    }
    if (Running())
        return;
    // Pruning waits until the whole run has ended and keeps every backup the run made, because
    // each job ran with Prune off.
    if (RunOptions.Backup) {
        QStringList kept;
        for (const auto& other : Radios)
            if (const QString& path = other->Job->Report().BackupPath; !path.isEmpty())
                kept << path;
        PruneBackups(RunOptions.BackupFolder(), kept);
    }
    // The window may grow now that the result texts are known.
    FitColumns(true);
    SetRunning(false);
    ShowSummary();
}

// During a run, the port check boxes and the name and ANI cells lose their interactive flags, so
// the rows being written cannot change. The table itself stays enabled for reading and tooltips.
void TfFleetWrite::SetRunning(bool running) {
    btnStart->setEnabled(!running);
    // Retry is offered only when no run is going and the last run left failures.
    btnRetry->setEnabled(!running && !FailedRows.isEmpty());
    chkBackup->setEnabled(!running);
    chkVerify->setEnabled(!running);
    edPort->setEnabled(!running);
    btnAddPort->setEnabled(!running);
    for (int row = 0; row < gvPorts->rowCount(); ++row) {
        gvPorts->item(row, PortColumn)
            ->setFlags(running ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        for (const int c : {NameColumn, AniColumn})
            gvPorts->item(row, c)->setFlags(
                running ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
}

void TfFleetWrite::ShowSummary() {
    qsizetype ok = 0;
    for (const auto& r : Radios)
        if (r->Job->Report().Success)
            ++ok;
    const QLabel* text = RunOptions.Verify ? lSummaryVerified : lSummaryWritten;
    // Failed is the total minus the successes: 5 radios with 4 successes give 4 and 1.
    lSummary->setText(text->text().arg(ok).arg(Radios.size() - ok));
}

// True only while some job is in its write phase and its link is transferring. Backup and verify
// phases do not count.
bool TfFleetWrite::SendingBlocks() const {
    for (const auto& r : Radios)
        if (r->Job->Running() && r->Job->CurrentPhase() == SafeWrite::Phase::Write &&
            r->Job->Writer().CurrentStage() == LinkOperation::Stage::Transferring)
            return true;
    return false;
}

void TfFleetWrite::FitColumns(bool growWindow) {
    // The result column takes the width the others leave; it needs at least its longest text.
    int columns = 2 * gvPorts->frameWidth() + gvPorts->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < gvPorts->columnCount(); ++c) {
        if (c == ResultColumn) {
            const QAbstractItemView* view = gvPorts; // QTableView hides the measure that the base offers
            columns += qMax(view->sizeHintForColumn(c), gvPorts->horizontalHeader()->sectionSizeHint(c));
            continue;
        }
        gvPorts->resizeColumnToContents(c);
        columns += gvPorts->columnWidth(c);
    }
    // The results are what the user opened this for: the window is as wide as the columns, as far
    // as the screen lets it (the screen fit keeps it inside; the table scrolls beyond that).
    const int room = AvailableScreenArea(this, parentWidget()).width();
    if (!growWindow) {
        // Before the first show, the table's minimum width is the column total, held between 640
        // and three quarters of the screen width.
        gvPorts->setMinimumWidth(qBound(kMinimumTableWidth, columns, qMax(kMinimumTableWidth, room * 3 / 4)));
        return;
    }
    // For example, columns of 700 in a table 640 wide leave 60 missing. The window then grows by
    // 60 and moves 30 to the left, screen room permitting.
    const int missing = columns - gvPorts->width();
    if (missing <= 0)
        return;
    // It grows to both sides, so that it stays where the user had it.
    const int wider = qMin(width() + missing, room);
    move(x() - (wider - width()) / 2, y());
    resize(wider, height());
    KeepInsideScreen(this);
}

void TfFleetWrite::done(int result) {
    // Escape, Close or the close button while radios are sent blocks: the user decides first.
    // After a stop the dialog stays, so that its table shows which radios hold a partial write.
    if (SendingBlocks()) {
        // Yes cancels every running job but still returns, so the dialog stays open. No leaves the
        // run going.
        if (ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, Db.Messages.StopWrite,
                       Prompter::YesNoDefaultNo) == Prompter::Yes)
            for (auto& r : Radios)
                if (r->Job->Running())
                    r->Job->cancel();
        return;
    }
    // Closing in the middle: every radio still under way gets its end command.
    for (auto& r : Radios)
        if (r->Job->Running())
            r->Job->cancel();
    QDialog::done(result);
}

void TfFleetWrite::Run(TfMaindb& db, UiServices& ui, QWidget* parent) {
    // Shown through the UI service's ExecDialog. The dialog and its jobs are destroyed when Run
    // returns.
    TfFleetWrite dialog(db, ui, parent);
    ui.ExecDialog(dialog);
}
