#include "MainFrm.h"

#include "ChannelGrid.h"
#include "ChannelModel.h"
#include "Controls.h"
#include "EditHistory.h"
#include "FrequencyModePanel.h"
#include "MainStatusBar.h"
#include "MessageBoxPrompter.h"
#include "QtTranslations.h"
#include "ScreenFit.h"
#include "TranslateForm.h"
#include "UiServices.h"
#include "app/ChannelRows.h"
#include "app/DatCommands.h"
#include "app/FormTexts.h"
#include "app/Maindb.h"
#include "core/Prompt.h"
#include "core/ToneLists.h"
#include "dialogs/FunSet.h"
#include "dialogs/Model.h"
#include "dialogs/ReadRadio.h"
#include "dialogs/SetLanguage.h"
#include "dialogs/SetPort.h"
#include "dialogs/ToneOption.h"
#include "dialogs/WriteRadio.h"
#include "ui/FileChooser.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

static void InitUiResources() {
    Q_INIT_RESOURCE(resources);
}

namespace {

constexpr QSize kInitialSize(977, 501);
// Room beside the grid's columns for the row header and the scroll bar.
constexpr int kGridFrameWidth = 50;
// The window is no taller than this many pixels per channel when the radio has few channels.
constexpr int kHeightPerChannel = 30;

} // namespace

TfMainFrm::TfMainFrm(TfMaindb& db, UiServices& ui, QWidget* parent) : QMainWindow(parent), Db(db), Ui(ui) {
    InitUiResources();
    setObjectName(QStringLiteral("fMainFrm"));
    setWindowTitle(QStringLiteral("N47"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));

    CreateMenus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateTopBar();
    layout->addWidget(toolbarPanel->parentWidget());

    channelModel =
        new ChannelModel(Db.MainTable, Db.AppState, Db.FunctionSettings, Db.Messages, Ui.Prompts, this);
    grid = new TChannelGrid(channelModel, central);
    grid->setObjectName(QStringLiteral("gvData"));
    SetTag(grid, -2);
    layout->addWidget(grid, 1);
    setCentralWidget(central);

    CreateHiddenControls();
    mainStatusBar = new TMainStatusBar(this);
    setStatusBar(mainStatusBar);
    grid->SetTonePicker([this] { return PickTone(); });
    history = new EditHistory(Db, this);
    channelModel->EditStep = [this](const std::function<void()>& edit) {
        history->Record(EditHistory::Step::CellEdit, edit);
    };
    connect(history, &EditHistory::Restored, this, [this] {
        LoadFrequencyModePanel();
        RefreshStatus();
    });
    connect(&history->Stack(), &QUndoStack::indexChanged, this, [this] {
        UpdateUndoItems();
        RefreshStatus();
    });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, &TfMainFrm::ShowGridMenu);
    undoBase = undoItem->text();
    redoBase = redoItem->text();
    UpdateUndoItems();
    connect(grid, &TChannelGrid::CellSelected, this, [this](int row, int col) {
        CurrentRow = row;
        CurrentCol = col;
    });

    resize(kInitialSize);
    // Every dialog opens inside the screen's free area, whatever the font and scale.
    qApp->installEventFilter(new DialogScreenFit(this));
    if (auto* box = dynamic_cast<MessageBoxPrompter*>(&Ui.Prompts))
        box->SetParentWindow(this);
    Ui.FileWritten = [this](const QString& path) { ShowFileWritten(path); };
}

void TfMainFrm::ShowFileWritten(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    mainStatusBar->SetNote(fileWrittenText->text().arg(QFileInfo(path).fileName()),
                           fileWrittenText->text().arg(native));
}

TfMainFrm::~TfMainFrm() {
    // QWidget's destructor closes the window and moves the focus: an open editor would then commit
    // into a window that is already half destroyed. What was not stored by now is not stored.
    grid->DiscardEditor();
    Ui.FileWritten = nullptr;
    channelModel->EditStep = nullptr;
    disconnect(grid, nullptr, this, nullptr);
    // The history's stack tells of its clearing while it is destroyed, after the menu items.
    disconnect(&history->Stack(), nullptr, this, nullptr);
}

void TfMainFrm::CreateTopBar() {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("CoolBar"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(2, 1, 8, 1);
    row->setSpacing(4);
    constexpr int kGroupSpacing = 12;

    toolbarPanel = new QWidget(top);
    toolbarPanel->setObjectName(QStringLiteral("pBar"));
    auto* barLayout = new QHBoxLayout(toolbarPanel);
    barLayout->setContentsMargins(0, 0, 0, 0);
    CreateToolBar(toolbarPanel);
    barLayout->addWidget(toolBar);
    // Every button stays on the bar: the bar keeps the width of its buttons and the window grows.
    toolBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    toolbarPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    modelCaption = NewNamedLabel(top, "lMode", MainWindowCaption("lMode"));
    portCaption = NewNamedLabel(top, "lCom", QStringLiteral("通信口："));
    portOrModelText = new TStaticText(top);
    portOrModelText->setObjectName(QStringLiteral("stModel"));
    portOrModelText->SetDesignedWidth(90);
    portOrModelText->setFrameShape(QFrame::StyledPanel);
    portOrModelText->setFrameShadow(QFrame::Sunken);
    portOrModelText->setContentsMargins(4, 0, 4, 0);
    bandCaption = NewNamedLabel(top, "lFrq", MainWindowCaption("lFrq"));
    bandSelector = new QComboBox(top);
    bandSelector->setObjectName(QStringLiteral("cbFreq"));
    SetTag(bandSelector, -2);
    // As wide as its longest band text in the font in use.
    bandSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bandText = new TStaticText(top);
    bandText->setObjectName(QStringLiteral("stFreq"));
    bandText->setVisible(false);
    connect(bandSelector, &QComboBox::currentIndexChanged, this, &TfMainFrm::BandChosen);

    row->addWidget(toolbarPanel);
    row->addSpacing(kGroupSpacing);
    row->addWidget(modelCaption);
    row->addWidget(portCaption);
    row->addWidget(portOrModelText);
    row->addSpacing(kGroupSpacing);
    row->addWidget(bandCaption);
    row->addWidget(bandSelector);
    row->addWidget(bandText);
    row->addStretch(1);
}

void TfMainFrm::CreateHiddenControls() {
    auto* hidden = new QWidget(this);
    hidden->setVisible(false);

    portList = NewNamedList(hidden, "cbCom", {}, -2);
    noneTextLabel = NewNamedLabel(hidden, "lNone", BuiltInNoneText());
    // The language file sets the columns' titles, widths and alignments through this list.
    columnTexts = new QListWidget(hidden);
    columnTexts->setObjectName(QStringLiteral("BColText"));
    WriteGridColumnTexts(columnTexts, BuiltInGridColumns());
    dataFileText = NewNamedLabel(hidden, "lDataFile", QStringLiteral("数据文件"));
    // The tooltip of a grid frequency this band cannot use; "%1" and "%2" are the range's ends.
    outOfBandText = NewNamedLabel(hidden, "lOutOfBand", QStringLiteral("超出本频段可用的范围 %1 - %2 MHz"));
    // The print preview's PDF export, which Qt's own preview does not have.
    exportPdfText = NewNamedLabel(hidden, "lExportPdf", QStringLiteral("导出PDF"));
    portAbsentText = NewNamedLabel(hidden, "lPortAbsent", QStringLiteral("端口 %1 未连接"));
    // The status bar's note after an export; "%1" is the file written.
    fileWrittenText = NewNamedLabel(hidden, "lFileWritten", QStringLiteral("已写入 %1"));
    helpErrorText = NewNamedLabel(hidden, "lHelpError", QStringLiteral("无法打开帮助文件：%1"));
    const MessageBoxPrompter::ButtonTexts buttons;
    okButtonText = NewNamedLabel(hidden, "lBtnOk", buttons.Ok);
    yesButtonText = NewNamedLabel(hidden, "lBtnYes", buttons.Yes);
    noButtonText = NewNamedLabel(hidden, "lBtnNo", buttons.No);
    retryButtonText = NewNamedLabel(hidden, "lBtnRetry", buttons.Retry);
    cancelButtonText = NewNamedLabel(hidden, "lBtnCancel", buttons.Cancel);

    // The in-grid editors' lists. Entry 0 of the tone lists is the none text, the only entry a
    // language file translates.
    rxToneList = NewNamedList(hidden, "cbQT", LongToneList(), -3);
    grid->SetEditorLists({
        rxToneList,
        NewNamedList(hidden, "cbDQT", LongToneList(), -3),
        NewNamedList(hidden, "cbfsgl", {QStringLiteral("低"), QStringLiteral("高")}),
        NewNamedList(hidden, "cbkz", {QStringLiteral("窄带"), QStringLiteral("宽带")}),
        NewNamedList(hidden, "cbHave", {QStringLiteral("否"), QStringLiteral("是")}),
        NewNamedList(hidden, "cbkxxl", {QStringLiteral("无"), QStringLiteral("DTMF"), QStringLiteral("FSK")}),
        NewNamedList(hidden, "cbPTT", {QStringLiteral("关"), QStringLiteral("开")}),
        NewNamedList(hidden, "cbfmsd",
                     {QStringLiteral("关闭"), QStringLiteral("载波"), QStringLiteral("QT/DQT")}),
    });

    frequencyModePanel = new TFrequencyModePanel(hidden);
}

void TfMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TfMainFrm::FormShow() {
    TALL& state = Db.AppState;
    Db.SelectDefaultModel();

    // "Com1" from an old file becomes "COM1"; a device path keeps its letters, which are significant.
    if (!state.PortName.startsWith(QLatin1Char('/')))
        state.PortName = state.PortName.toUpper();
    RefreshPortList();

    FileName.clear();
    SingleModel = Db.Catalogue.Count() == 1;
    if (state.LanguageIndex > 0)
        TranslateWindowTexts();
    setWindowTitle(state.AppTitle);
    ApplyQtTranslations(Db.Messages.Locale);
    ApplyModelLayout();
    RefreshStatus();
    // The frequency mode starts on the band's lower edge.
    Db.FunctionSettings.VfoRxFreq = state.BandLow;
    noneTextLabel->setText(rxToneList->itemText(0));
    channelModel->Retranslate(grid->EditorVocabulary());
    channelModel->SetOutOfRangeTip(outOfBandText->text());
    Ui.ExportPdfText = exportPdfText->text();
    BuildGridColumns();
    LoadFrequencyModePanel();
    ApplyPromptButtons();
    RestoreWindowLayout();
    history->Clear(true);
    state.TextsUpdating = false;
}

void TfMainFrm::ApplyModelLayout() {
    modelCaption->setVisible(!SingleModel);
    portCaption->setVisible(SingleModel);
    bandSelector->setVisible(SingleModel);
    bandText->setVisible(!SingleModel);
    modelItem->setVisible(!SingleModel);
    modelSeparator->setVisible(!SingleModel);
    if (const TMacType* model = Db.AppState.Model) {
        // Filling the list is no choice of a band.
        const QSignalBlocker block(bandSelector);
        bandSelector->addItems(model->Bands);
        bandSelector->setCurrentIndex(-1);
    }
}

void TfMainFrm::RefreshStatus() {
    const TALL& state = Db.AppState;
    mainStatusBar->Refresh();
    // The title says when the data holds changes that no file has.
    setWindowTitle((FileName.isEmpty()
                        ? state.AppTitle
                        : state.AppTitle + QStringLiteral(" [") + FileName + QLatin1Char(']')) +
                   (state.Modified ? QStringLiteral(" *") : QString()));
    if (SingleModel) {
        SetBandText(state.BandName);
        portOrModelText->setText(state.PortName);
        mainStatusBar->SetPortText(QString());
    } else {
        portOrModelText->setText(state.ModelName);
        bandText->setText(state.BandName);
        mainStatusBar->SetPortText(portCaption->text() + state.PortName);
    }
    // A saved port that is not there now (an unplugged cable) is kept, and said to be absent.
    if (PortIsAbsent())
        mainStatusBar->SetPortText(portAbsentText->text().arg(state.PortName));
}

void TfMainFrm::SetBandText(const QString& band) {
    // The program only shows the band it already holds: that is no choice of the user, and must not
    // run the selector's handler (which would move the frequency mode to the band's edge).
    const QSignalBlocker block(bandSelector);
    const int index = bandSelector->findText(band);
    if (index >= 0)
        bandSelector->setCurrentIndex(index);
    if (bandSelector->currentIndex() < 0 && bandSelector->count() > 0)
        bandSelector->setCurrentIndex(0);
}

void TfMainFrm::BandChosen() {
    TALL& state = Db.AppState;
    const QString band = bandSelector->currentText();
    bool proceed = true;
    if (state.Modified || !FileName.isEmpty())
        proceed = ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, Db.Messages.ClearData, Prompter::YesNo) ==
                  Prompter::Yes;
    // The unsaved data is offered for saving before the band changes; a cancelled save keeps it.
    if (proceed)
        proceed = SaveChangesFirst();
    if (!proceed) {
        // Putting the old band back is no change: nothing else may move.
        SetBandText(state.BandName);
        return;
    }
    bandText->setText(band);
    ApplyBandName(state, band);
    Db.FunctionSettings.VfoRxFreq = state.BandLow;
    frequencyModePanel->ShowRxFrequency(state.BandLow);
    ClearAllData();
}

void TfMainFrm::ApplyPromptButtons() {
    auto* box = dynamic_cast<MessageBoxPrompter*>(&Ui.Prompts);
    if (!box)
        return;
    MessageBoxPrompter::ButtonTexts texts;
    texts.Ok = okButtonText->text();
    texts.Yes = yesButtonText->text();
    texts.No = noButtonText->text();
    texts.Retry = retryButtonText->text();
    texts.Cancel = cancelButtonText->text();
    texts.More = Db.Messages.ListMore;
    box->SetButtonTexts(texts);
}

void TfMainFrm::BuildGridColumns() {
    gridColumns = ReadGridColumnTexts(columnTexts);
    QStringList titles;
    QList<Qt::Alignment> alignments;
    for (const GridColumn& c : gridColumns) {
        titles.append(c.Title);
        alignments.append(c.Alignment);
    }
    channelModel->SetColumns(titles, alignments);
    QList<int> widths;
    for (const GridColumn& c : gridColumns)
        widths.append(c.Width);
    grid->SetColumnMinimums(widths);
    int sum = 0;
    for (int b = 0; b < gridColumns.size(); ++b)
        sum += grid->ColumnMinimum(b);
    resize(sum + kGridFrameWidth, height());
    channelModel->ResetChannelTable();
    const int channels = Db.AppState.ChannelCount;
    if (channels > 0 && kHeightPerChannel * channels < height())
        resize(width(), kHeightPerChannel * channels);
}

void TfMainFrm::RetranslateGrid() {
    // The titles follow a language change; the widths the grid was built with stay its minimums.
    const QList<GridColumn> translated = ReadGridColumnTexts(columnTexts);
    QStringList titles;
    for (int b = 0; b < translated.size(); ++b) {
        if (b < gridColumns.size())
            gridColumns[b].Title = translated[b].Title;
        titles.append(translated[b].Title);
    }
    channelModel->SetTitles(titles);
    channelModel->Retranslate(grid->EditorVocabulary());
    // Longer titles or list entries widen their columns.
    grid->FitColumnsToContent();
    channelModel->SetOutOfRangeTip(outOfBandText->text());
    Ui.ExportPdfText = exportPdfText->text();
    noneTextLabel->setText(rxToneList->itemText(0));
}

QString TfMainFrm::NoneText() const {
    return channelModel->NoneText();
}

QString TfMainFrm::PickTone() {
    return TfToneOption::Pick(Db, Ui, this);
}

void TfMainFrm::LoadFrequencyModePanel() {
    frequencyModePanel->Load(Db.FunctionSettings, Db.AppState);
}

bool TfMainFrm::SaveChangesFirst() {
    if (!Db.AppState.Modified)
        return true;
    // No drops the changes; Cancel (Escape, the box's close button) keeps them and stops the caller.
    switch (
        ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, Db.Messages.SaveProgram, Prompter::YesNoCancel)) {
    case Prompter::Yes:
        return SaveData();
    case Prompter::No:
        return true;
    default:
        return false;
    }
}

void TfMainFrm::ClearAllData() {
    ResetRadioSettings(Db.FunctionSettings, Db.EmbeddedMessage);
    channelModel->ResetChannelTable();
    LoadFrequencyModePanel();
    FileName.clear();
    history->Clear(true);
    RefreshStatus();
}

bool TfMainFrm::NewData() {
    if (!SaveChangesFirst())
        return false;
    ClearAllData();
    return true;
}

QString TfMainFrm::DataFileFilter() const {
    // "数据文件(*.dat)" as the program has always shown it; a word in a Latin script gets its blank
    // ("V35 data files (*.dat)").
    const QString name = dataFileText->text();
    const bool latin = !name.isEmpty() && name.back().script() == QChar::Script_Latin;
    return name + (latin ? QStringLiteral(" (*.dat)") : QStringLiteral("(*.dat)"));
}
void TfMainFrm::OpenData() {
    if (!SaveChangesFirst())
        return;
    const QString path = Ui.Files.OpenFileName(this, DataFileFilter());
    if (path.isEmpty())
        return;
    OpenDataFile(path);
}

bool TfMainFrm::OpenDataFile(const QString& path) {
    // A file that cannot be opened is reported and changes nothing, the window's file name included.
    QString opened = path;
    const bool ok = OpenDatFile(Db, opened, Ui.Prompts);
    if (ok) {
        FileName = path;
        history->Clear(true);
    }
    LoadFrequencyModePanel();
    RefreshStatus();
    return ok;
}

bool TfMainFrm::SaveData() {
    bool saved = false;
    if (!FileName.isEmpty()) {
        saved = SaveDatFile(Db, FileName, SaveMode::CurrentName, Ui.Prompts);
    } else {
        QString path = Ui.Files.SaveFileName(this, DataFileFilter());
        if (!path.isEmpty()) {
            if (QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".dat");
            saved = SaveDatFile(Db, path, SaveMode::ChosenName, Ui.Prompts);
            // A file that could not be written is not the window's file.
            if (saved)
                FileName = path;
        }
    }
    if (saved)
        history->MarkSaved();
    RefreshStatus();
    return saved;
}

void TfMainFrm::SaveDataAs() {
    FileName.clear();
    SaveData();
}

void TfMainFrm::ChangeModel() {
    TfModel dialog(Db, this);
    Ui.ExecDialog(dialog);
    if (!dialog.Accepted)
        return;
    TALL& state = Db.AppState;
    if (state.Modified && ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, Db.Messages.ClearData,
                                     Prompter::YesNo) != Prompter::Yes)
        return;
    // Saved under the model the data belongs to, before the model changes.
    if (!SaveChangesFirst())
        return;
    TMacType* model = Db.Catalogue.FindByName(dialog.SelectedModelName());
    if (!model)
        return;
    SelectModel(state, model);
    ApplyBandName(state, dialog.SelectedBand());
    ClearAllData();
}

void TfMainFrm::ReadFromRadio() {
    // A completed read replaces everything: unsaved edits are offered for saving first.
    if (!SaveChangesFirst())
        return;
    TfReadRadio dialog(Db, Ui, this);
    Ui.ExecDialog(dialog);
    if (!dialog.ReadDone())
        return;
    QString error;
    if (!ApplyReadCodeplug(Db, dialog.Result(), &error)) {
        ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, Db.Messages.ModError + QLatin1Char('\n') + error,
                   Prompter::Information);
        return;
    }
    FileName.clear();
    // What the radio held is unsaved data with no steps to take back.
    history->Clear(false);
    // The band selector follows the radio's band; the frequency mode keeps the value read.
    RefreshStatus();
    LoadFrequencyModePanel();
}

void TfMainFrm::WriteToRadio() {
    TfWriteRadio dialog(Db, Ui, this);
    Ui.ExecDialog(dialog);
}

void TfMainFrm::ChangePort() {
    TfSetPort dialog(Db, Ui, this);
    Ui.ExecDialog(dialog);
    RefreshPortList();
    RefreshStatus();
}

void TfMainFrm::ChangeLanguage() {
    TfSetLanguage dialog(Db, this);
    Ui.ExecDialog(dialog);
    if (!dialog.Changed)
        return;
    TALL& state = Db.AppState;
    state.TextsUpdating = true;
    Db.ReloadMessages();
    ApplyQtTranslations(Db.Messages.Locale);
    TranslateWindowTexts();
    RetranslateGrid();
    RefreshStatus();
    ApplyPromptButtons();
    state.TextsUpdating = false;
}

void TfMainFrm::ShowHelp() {
    const TALL& state = Db.AppState;
    const QString title = state.HelpPrefix + QStringLiteral("_Help");
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && window->windowTitle() == title) {
            window->showNormal();
            window->raise();
            window->activateWindow();
            return;
        }
    const QString base = state.HelpPrefix + QLatin1Char('_') + state.LanguageName;
    // The help file of the original layout first, then the user guide that ships with the program
    // (the build copies it next to the program; an install puts it in share/v35), in English for a
    // language that has none of its own.
    const QStringList candidates = {
        state.ProgramDir + base + QStringLiteral(".chm"),
        state.ProgramDir + base + QStringLiteral(".html"),
        state.ProgramDir + state.HelpPrefix + QStringLiteral("_English.html"),
    };
    // A desktop without a browser launcher cannot open the guide: the user is told which file it is,
    // to open it some other way.
    for (const QString& path : candidates)
        if (QFileInfo::exists(path)) {
            if (!Ui.OpenUrl(QUrl::fromLocalFile(path)))
                ShowPrompt(Ui.Prompts, Db.Messages.Caution,
                           helpErrorText->text().arg(QDir::toNativeSeparators(path)), Prompter::Information);
            return;
        }
    ShowPrompt(Ui.Prompts, Db.Messages.Caution,
               helpErrorText->text().arg(
                   QDir::toNativeSeparators(state.ProgramDir + base + QStringLiteral(".html"))),
               Prompter::Information);
}

void TfMainFrm::closeEvent(QCloseEvent* event) {
    // A frequency still in the editor counts as typed: the save question must cover it.
    grid->CommitAndCloseEditor();
    if (ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, Db.Messages.ExitProgram, Prompter::YesNo) !=
        Prompter::Yes) {
        event->ignore();
        return;
    }
    if (!SaveChangesFirst()) {
        event->ignore();
        return;
    }
    mainStatusBar->StopClock();
    RememberWindowLayout();
    // The window closes all the same; a port or language that could not be kept is said.
    QString error;
    if (!Db.SaveSettings(&error))
        ShowPrompt(Ui.Prompts, Db.Messages.Caution, error, Prompter::Information);
    event->accept();
}

QStringList TfMainFrm::GridTitles() const {
    QStringList titles;
    for (int c = 0; c < ChannelTable::kColumnCount; ++c)
        titles.append(channelModel->headerData(c, Qt::Horizontal).toString());
    return titles;
}

void TfMainFrm::TranslateWindowTexts() {
    const TALL& state = Db.AppState;
    // The translator keeps an item's text when the file lacks its key: it must not carry a step.
    undoItem->setText(undoBase);
    redoItem->setText(redoBase);
    TranslateForm(this, state.ProgramDir, state.LanguageName, true);
    undoBase = undoItem->text();
    redoBase = redoItem->text();
    history->Retranslate();
    UpdateUndoItems();
}

namespace {

// "&Undo" + "edit of channel 2" gives "&Undo edit of channel 2"; a key written after the text, as
// Chinese menus do, stays last: "撤销(&U)" + "编辑（信道 2）" gives "撤销编辑（信道 2）(&U)".
QString ItemWithStep(const QString& item, const QString& step) {
    static const QRegularExpression trailingKey(QStringLiteral("\\(&.\\)$"));
    const QRegularExpressionMatch key = trailingKey.match(item);
    if (!key.hasMatch())
        return item + QLatin1Char(' ') + step;
    const QString stem = item.left(key.capturedStart());
    const bool spaced = !stem.isEmpty() && stem.back().unicode() < 0x2E80 && !step.isEmpty() &&
                        step.front().unicode() < 0x2E80;
    return stem + (spaced ? QStringLiteral(" ") : QString()) + step + key.captured();
}

} // namespace

void TfMainFrm::UpdateUndoItems() {
    const QUndoStack& stack = history->Stack();
    undoItem->setEnabled(stack.canUndo());
    redoItem->setEnabled(stack.canRedo());
    undoItem->setText(stack.canUndo() ? ItemWithStep(undoBase, stack.undoText()) : undoBase);
    redoItem->setText(stack.canRedo() ? ItemWithStep(redoBase, stack.redoText()) : redoBase);
}

void TfMainFrm::ShowGridMenu(const QPoint& position) {
    // A right click outside the selection selects the cell under the mouse first.
    const QModelIndex index = grid->indexAt(position);
    if (index.isValid() && !grid->selectionModel()->isRowSelected(index.row()) &&
        !grid->selectionModel()->isSelected(index))
        grid->setCurrentIndex(index);
    grid->CommitAndCloseEditor();
    QMenu menu(this);
    menu.addActions(gridMenuItems.mid(0, 4));
    menu.addSeparator();
    menu.addActions(gridMenuItems.mid(4));
    menu.addSeparator();
    menu.addAction(undoItem);
    menu.addAction(redoItem);
    menu.exec(grid->viewport()->mapToGlobal(position));
}

void TfMainFrm::CopyChannels() {
    const QList<int> channels = grid->SelectedChannels();
    if (channels.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(ChannelRowsToText(Db.MainTable, channels, GridTitles()));
}

void TfMainFrm::ClearChannels() {
    // Whole rows (selected by their numbers, or all of them) clear their channels; single cells
    // clear what they hold: a receive frequency its channel, a transmit frequency the transmit, a
    // tone its tone. An option cell always holds one of its items and keeps it.
    const QItemSelectionModel* selection = grid->selectionModel();
    QModelIndexList cells = selection->selectedIndexes();
    if (cells.isEmpty() && grid->currentIndex().isValid())
        cells.append(grid->currentIndex());
    QList<int> channels;
    QList<QModelIndex> cleared;
    int wholeRows = 0;
    for (int row = 0; row < channelModel->rowCount(); ++row)
        if (selection->isRowSelected(row)) {
            ++wholeRows;
            channels.append(row + 1);
        }
    for (const QModelIndex& index : cells) {
        const int k = ChannelModel::Channel(index);
        const int column = ChannelModel::TableColumn(index);
        if (channels.contains(k))
            continue;
        if (column == ChannelTable::RxFrequency)
            channels.append(k);
        else if (column == ChannelTable::TxFrequency || column == ChannelTable::RxTone ||
                 column == ChannelTable::TxTone)
            cleared.append(index);
    }
    const auto inUse = std::count_if(channels.cbegin(), channels.cend(),
                                     [this](int k) { return Db.MainTable.IsChannelInUse(k); });
    if (wholeRows == channelModel->rowCount() && inUse > 1 &&
        ShowPrompt(Ui.Prompts, Db.Messages.Confirmation,
                   MessageWith(Db.Messages.ClearAsk, QString::number(inUse)),
                   Prompter::YesNoDefaultNo) != Prompter::Yes)
        return;
    grid->DiscardEditor();
    history->Record(EditHistory::Step::Clear, [&] {
        // Tones first: without its transmit frequency a transmit tone cell takes no edit.
        for (const bool tones : {true, false})
            for (const QModelIndex& index : cleared)
                if ((ChannelModel::TableColumn(index) != ChannelTable::TxFrequency) == tones &&
                    Db.MainTable.IsChannelInUse(ChannelModel::Channel(index)))
                    channelModel->setData(index, tones ? channelModel->NoneText() : QString(), Qt::EditRole);
        for (const int k : channels)
            Db.MainTable.ClearChannel(k, Db.FunctionSettings);
    });
}

void TfMainFrm::CutChannels() {
    const QList<int> channels = grid->SelectedChannels();
    if (channels.isEmpty())
        return;
    CopyChannels();
    history->Record(EditHistory::Step::Cut, [&] {
        for (const int k : channels)
            Db.MainTable.ClearChannel(k, Db.FunctionSettings);
    });
}

void TfMainFrm::PasteChannels() {
    const int first = grid->FirstSelectedChannel();
    if (first == 0)
        return;
    const QStringList titles = GridTitles();
    // Text without titles goes in from the current cell's column, as a spreadsheet pastes.
    const QModelIndex current = grid->currentIndex();
    const int column = current.isValid() && current.row() + 1 == first ? TChannelGrid::GridColumn(current)
                                                                       : ChannelTable::RxFrequency;
    // Rows copied in another language paste too.
    const PastePlan plan =
        PlanPaste(Db.MainTable, Db.AppState, Db.Messages, first, QGuiApplication::clipboard()->text(), titles,
                  column, ShippedRowWords(Db.AppState.ProgramDir));
    if (!plan.Refused.isEmpty()) {
        ShowPrompt(Ui.Prompts, Db.Messages.Caution,
                   Db.Messages.PasteRefused + QLatin1Char('\n') + PasteRefusalText(plan, titles, Db.Messages),
                   Prompter::Information);
        return;
    }
    history->Record(EditHistory::Step::Paste, [&] { ApplyPaste(Db.MainTable, Db.FunctionSettings, plan); });
    // The pasted channels are selected, so that a second look (or an undo) finds them.
    const int last = plan.Rows.empty() ? first : plan.Rows.rbegin()->first;
    grid->selectionModel()->select(
        QItemSelection(channelModel->index(first - 1, 1),
                       channelModel->index(last - 1, ChannelTable::kColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void TfMainFrm::InsertChannelRow() {
    const int at = grid->FirstSelectedChannel();
    if (at == 0)
        return;
    const int last = Db.MainTable.RowCount();
    if (Db.MainTable.IsChannelInUse(last)) {
        ShowPrompt(Ui.Prompts, Db.Messages.Caution,
                   MessageWith(Db.Messages.InsertLastInUse, QString::number(last)), Prompter::Information);
        return;
    }
    history->Record(EditHistory::Step::InsertRow,
                    [&] { Db.MainTable.InsertEmptyRow(at, Db.FunctionSettings); });
}

void TfMainFrm::RemoveChannelRow() {
    const int at = grid->FirstSelectedChannel();
    if (at == 0)
        return;
    history->Record(EditHistory::Step::RemoveRow, [&] { Db.MainTable.RemoveRow(at, Db.FunctionSettings); });
}

void TfMainFrm::ImportCsv() {
    const QString path = Ui.Files.OpenFileName(this, QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    CsvChannels got;
    if (!ReadCsvFile(Db, path, Ui.Prompts, got))
        return;
    const TLanguage& m = Db.Messages;
    const CsvTexts texts = CsvTextsOf(m);
    // Built from the first rows and a count: a file of many thousand bad rows must not become a
    // message of as many lines.
    const auto rows = [&](qsizetype count) {
        return FirstItemsText(m, CsvRefusalText(got.Refused.mid(0, count), texts).split(QLatin1Char('\n')),
                              count, got.RefusedCount);
    };
    const QString refused = got.Refused.isEmpty() ? QString() : rows(kCsvListedRefusals);
    const QString detail = got.RefusedCount > kCsvListedRefusals ? rows(kCsvDetailRefusals) : QString();
    // A file without rows, or with none that can be taken, is no import.
    if (got.Channels.empty()) {
        ShowPrompt(Ui.Prompts, m.Caution,
                   m.CsvNothing + QLatin1Char('\n') + (refused.isEmpty() ? texts.NoRows : refused),
                   Prompter::Information, detail);
        return;
    }
    // Nothing is imported unless the user takes the rows that can be.
    if (!got.Refused.isEmpty() &&
        ShowPrompt(Ui.Prompts, m.Confirmation,
                   m.CsvRefused + QLatin1Char('\n') + refused + QStringLiteral("\n\n") + m.CsvImportRest,
                   Prompter::YesNoDefaultNo, detail) != Prompter::Yes)
        return;
    history->Record(EditHistory::Step::CsvImport, [&] { ApplyCsvChannels(Db, got); });
    ShowPrompt(Ui.Prompts, m.Confirmation, CsvImportSummary(got, texts), Prompter::Information);
}

void TfMainFrm::ExportCsv() {
    QString path = Ui.Files.SaveFileName(this, QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (ExportCsvFile(Db, path, Ui.Prompts))
        ShowFileWritten(path);
}
