// The window's commands: the table that names each of them, the menus and the toolbar built from
// it, and running a command.

#include "ChannelGrid.h"
#include "EditHistory.h"
#include "MainFrm.h"
#include "MainStatusBar.h"
#include "UiServices.h"
#include "app/Maindb.h"
#include "dialogs/BBatchEdit.h"
#include "dialogs/BInfoEdit.h"
#include "dialogs/BackupList.h"
#include "dialogs/EmbeddedMessage.h"
#include "dialogs/FleetWrite.h"
#include "dialogs/FreqModel.h"
#include "dialogs/FrmAbout.h"
#include "dialogs/FunSet.h"
#include "dialogs/TestFrequency.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace {

using Key = QKeyCombination;
// Qt::Key_unknown marks a row without a shortcut. AddItem compares each row's key with it and sets
// no shortcut for those rows.
constexpr Key kNoKey = Key(Qt::Key_unknown);
// This differs from a null Run. A non-null Run gets its item connected to RunCommand, so these
// items still commit the grid's editor. A null Run leaves the item unconnected.
constexpr void (*kNothing)(TfMainFrm&) = [](TfMainFrm&) {};

} // namespace

// The table is a function-local static, built on the first call and kept for the program's life.
// The pointers that FindCommand returns into it therefore stay valid. The row order is not the
// menu order, because the menus and the toolbar pick rows by Id.
std::span<const TfMainFrm::CommandRow> TfMainFrm::Commands() {
    using C = Command;
    using W = TfMainFrm;
    // Rows without a toolbar button carry nullptr in the button name, hint and icon fields.
    // CreateToolBar reads those fields only for the eight ids in its order list, and every one of
    // them has all three set.
    static const CommandRow rows[] = {
        {C::New, "nNew", "新建(&N)", Qt::CTRL | Qt::Key_N, "tbNew", "新建", "new", [](W& w) { w.NewData(); }},
        {C::Open, "nOpen", "打开(&O)", Qt::CTRL | Qt::Key_O, "tbOpen", "打开", "open",
         [](W& w) { w.OpenData(); }},
        {C::Save, "nSave", "保存(&S)", Qt::CTRL | Qt::Key_S, "tbSave", "保存", "save",
         [](W& w) { w.SaveData(); }},
        // Ctrl+A selects every channel; save as takes the desktops' Ctrl+Shift+S.
        {C::SaveAs, "nSaveAs", "另存为(&A)", Qt::CTRL | Qt::SHIFT | Qt::Key_S, nullptr, nullptr, nullptr,
         [](W& w) { w.SaveDataAs(); }},
        {C::Print, "nPrint", "打印(&P)", Qt::CTRL | Qt::Key_P, "tbPrint", "打印", "print",
         [](W& w) { w.PrintReport(false); }},
        // Ctrl+V and Ctrl+X belong to the clipboard.
        {C::Preview, "nPreview", "打印浏览(&V)", Qt::CTRL | Qt::SHIFT | Qt::Key_P, nullptr, nullptr, nullptr,
         [](W& w) { w.PrintReport(true); }},
        {C::ImportCsv, "nImportCsv", "导入 CSV(&I)...", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { w.ImportCsv(); }},
        {C::ExportCsv, "nExportCsv", "导出 CSV(&X)...", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { w.ExportCsv(); }},
        {C::Undo, "nUndo", "撤销(&U)", Qt::CTRL | Qt::Key_Z, nullptr, nullptr, nullptr,
         [](W& w) { w.History().Stack().undo(); }},
        {C::Redo, "nRedo", "重做(&R)", Qt::CTRL | Qt::Key_Y, nullptr, nullptr, nullptr,
         [](W& w) { w.History().Stack().redo(); }},
        {C::Cut, "nCut", "剪切(&T)", Qt::CTRL | Qt::Key_X, nullptr, nullptr, nullptr,
         [](W& w) { w.CutChannels(); }},
        {C::Copy, "nCopy", "复制(&O)", Qt::CTRL | Qt::Key_C, nullptr, nullptr, nullptr,
         [](W& w) { w.CopyChannels(); }},
        {C::Paste, "nPaste", "粘贴(&A)", Qt::CTRL | Qt::Key_V, nullptr, nullptr, nullptr,
         [](W& w) { w.PasteChannels(); }},
        {C::ClearChannels, "nClearChannels", "清除信道(&D)", Key(Qt::Key_Delete), nullptr, nullptr, nullptr,
         [](W& w) { w.ClearChannels(); }},
        {C::InsertRow, "nInsertRow", "插入行(&I)", Qt::CTRL | Qt::Key_Plus, nullptr, nullptr, nullptr,
         [](W& w) { w.InsertChannelRow(); }},
        {C::RemoveRow, "nRemoveRow", "删除行(&M)", Qt::CTRL | Qt::Key_Minus, nullptr, nullptr, nullptr,
         [](W& w) { w.RemoveChannelRow(); }},
        {C::ChannelEdit, "nChannelEdit", "信道编辑(&C)", Key(Qt::Key_F11), "tbChannelEdit", "信道编辑",
         "edit",
         // Grid row k + 1 holds channel k; before any selection the dialog starts at channel 1.
         [](W& w) { TfBInfoEdit::Run(w.Db, w.Ui, w.CurrentRow > 1 ? w.CurrentRow - 1 : 1, &w); }},
        {C::BatchEdit, "nBatchEdit", "批量编辑信道(&P)", Key(Qt::Key_F10), nullptr, nullptr, nullptr,
         [](W& w) { TfBBatchEdit::Run(w.Db, w.Ui, &w); }},
        {C::FunctionSettings, "nFunSet", "功能设置(&G)", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { TfFunSet::Run(w.Db, w.Ui, TfFunSet::ChannelsInUse(w.Db.MainTable), &w); }},
        {C::FrequencyMode, "nFreqModel", "频率模式(&L)", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) {
             // The frequency-mode panel is reloaded only when the dialog's Run returns true.
             if (TfFreqModel::Run(w.Db, w.Ui, &w))
                 w.LoadFrequencyModePanel();
         }},
        {C::TestFrequency, "nTestFreq", "测试频率(&T)", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { TfTestFrequency::Run(w.Db, w.Ui, &w); }},
        {C::EmbeddedMessage, "nEmbeddedMsg", "嵌入信息(&M)", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { TfEmbeddedMessage::Run(w.Db, w.Ui, &w); }},
        {C::Read, "nRead", "从对讲机读取数据(&R)", Qt::CTRL | Qt::Key_R, "tbRead", "读取", "read",
         [](W& w) { w.ReadFromRadio(); }},
        {C::Write, "nWrite", "向对讲机写入数据(&W)", Qt::CTRL | Qt::Key_W, "tbWrite", "写入", "write",
         [](W& w) { w.WriteToRadio(); }},
        {C::Model, "nModel", "机型信息(&M)", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { w.ChangeModel(); }},
        {C::Port, "nPort", "通信端口(&C)", kNoKey, nullptr, nullptr, nullptr, [](W& w) { w.ChangePort(); }},
        {C::Language, "nLanguage", "语言设置(&L)", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { w.ChangeLanguage(); }},
        // The program has no tree view; the two view toggles run from their own check marks.
        {C::TreeView, "nTree", "树视图(&V)", kNoKey, nullptr, nullptr, nullptr, nullptr},
        {C::ToolbarToggle, "nCool", "工具栏(&T)", kNoKey, nullptr, nullptr, nullptr, nullptr},
        {C::StatusBarToggle, "nBar", "状态栏(&S)", kNoKey, nullptr, nullptr, nullptr, nullptr},
        // A frame for child windows that the program never opens: these only commit the grid's
        // editor, like every command.
        {C::Cascade, "nCascade", "层叠(&C)", kNoKey, nullptr, nullptr, nullptr, kNothing},
        {C::TileHorizontal, "nTileH", "横向平铺窗口(&H)", kNoKey, nullptr, nullptr, nullptr, kNothing},
        {C::TileVertical, "nTileV", "纵向平铺窗口(&V)", kNoKey, nullptr, nullptr, nullptr, kNothing},
        {C::ArrangeIcons, "nArrange", "排列图标(&A)", kNoKey, nullptr, nullptr, nullptr, kNothing},
        {C::CloseAll, "nCloseAll", "关闭所有窗口(&W)", kNoKey, nullptr, nullptr, nullptr, kNothing},
        {C::Help, "nHelpTopic", "帮助主题(&H)", Key(Qt::Key_F1), "tbHelp", "帮助", "help",
         [](W& w) { w.ShowHelp(); }},
        {C::About, "nAbout", "关于...", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { TfFrmAbout::Run(w.Db, w.Ui, &w); }},
        {C::OpenBackup, "nOpenBackup", "打开备份(&B)...", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { w.OpenBackup(); }},
        {C::FleetWrite, "nFleetWrite", "批量写入多台对讲机(&F)...", kNoKey, nullptr, nullptr, nullptr,
         [](W& w) { TfFleetWrite::Run(w.Db, w.Ui, &w); }},
    };
    // The array converts to a span over all of its rows.
    return rows;
}

// This is a linear search that returns the first row with the Id. For a number with no enumerator,
// such as RunCommand(5), it returns nullptr.
const TfMainFrm::CommandRow* TfMainFrm::FindCommand(Command command) {
    for (const CommandRow& row : Commands())
        if (row.Id == command)
            return &row;
    return nullptr;
}

// The menu goes to the end of the menu bar, so the order of the calls in CreateMenus is the order
// of the menus.
QMenu* TfMainFrm::AddMenu(const char* name, const QString& title) {
    QMenu* menu = menuBar()->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// The action is parented to the window, not to the menu, and gets no connection: the caller wires
// it up, as Exit and the effect items show.
QAction* TfMainFrm::AddItem(QMenu* menu, const char* name, const QString& text) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    menu->addAction(action);
    return action;
}

// The row is dereferenced unchecked, so only ids present in the table may be passed here. The
// triggered signal goes through RunCommand rather than row->Run, so the editor commit, the focus
// handling and the undo step all apply to menu use.
QAction* TfMainFrm::AddItem(QMenu* menu, Command command) {
    const CommandRow* row = FindCommand(command);
    QAction* action = AddItem(menu, row->ItemName, QString::fromUtf8(row->ItemText));
    if (row->Key != kNoKey)
        action->setShortcut(QKeySequence(row->Key));
    if (row->Run)
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return action;
}

// Some menus and items are built but hidden. They keep their object names, and those with a
// non-null Run remain reachable through RunCommand(int).
void TfMainFrm::CreateMenus() {
    using C = Command;
    QMenu* file = AddMenu("mFile", QStringLiteral("文件(&F)"));
    for (C c : {C::New, C::Open, C::OpenBackup, C::Save, C::SaveAs})
        AddItem(file, c);
    file->addSeparator();
    AddItem(file, C::ImportCsv);
    AddItem(file, C::ExportCsv);
    file->addSeparator();
    AddItem(file, C::Print);
    AddItem(file, C::Preview);
    file->addSeparator();
    // Exit has no row in the table and is connected straight to close. It therefore skips
    // RunCommand, and closing goes through closeEvent.
    QAction* exit = AddItem(file, "nExit", QStringLiteral("退出(&E)"));
    // Ctrl+Q, the desktops' quit key: Ctrl+X is the clipboard's cut.
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &TfMainFrm::close);

    QMenu* edit = AddMenu("mEdit", QStringLiteral("编辑(&E)"));
    // These two are kept so that UpdateUndoItems can put the step's name into their texts.
    undoItem = AddItem(edit, C::Undo);
    redoItem = AddItem(edit, C::Redo);
    // Both redo keys that desktops use.
    redoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    // The four clipboard items and the two row items are collected in gridMenuItems, so that list
    // holds six actions.
    for (C c : {C::Cut, C::Copy, C::Paste, C::ClearChannels})
        gridMenuItems.append(AddItem(edit, c));
    edit->addSeparator();
    for (C c : {C::InsertRow, C::RemoveRow})
        gridMenuItems.append(AddItem(edit, c));
    edit->addSeparator();
    AddItem(edit, C::ChannelEdit);
    AddItem(edit, C::BatchEdit);
    edit->addSeparator();
    AddItem(edit, C::FunctionSettings);
    AddItem(edit, C::FrequencyMode);
    // These have no shortcut (kNoKey) and are hidden, so only RunCommand(18) or RunCommand(19)
    // reaches them. When reached that way, they still run as undo steps.
    edit->addSeparator()->setVisible(false);
    AddItem(edit, C::TestFrequency)->setVisible(false);
    AddItem(edit, C::EmbeddedMessage)->setVisible(false);

    QMenu* program = AddMenu("mProgram", QStringLiteral("编程(&P)"));
    AddItem(program, C::Read);
    AddItem(program, C::Write);
    AddItem(program, C::FleetWrite);

    QMenu* setup = AddMenu("mSetup", QStringLiteral("设置(&S)"));
    // The model item and its separator are kept because the window changes them after building.
    modelItem = AddItem(setup, C::Model);
    modelSeparator = setup->addSeparator();
    AddItem(setup, C::Port);
    AddItem(setup, C::Language);

    QMenu* view = AddMenu("mView", QStringLiteral("视图(&V)"));
    AddItem(view, C::TreeView)->setVisible(false);
    view->addSeparator()->setVisible(false);
    // The two view toggles have a null Run and so get no connection from AddItem. Each is
    // connected here instead: it starts checked and, when triggered, shows or hides its bar from
    // the new check state, without committing the editor.
    toolbarItem = AddItem(view, C::ToolbarToggle);
    statusBarItem = AddItem(view, C::StatusBarToggle);
    for (QAction* toggle : {toolbarItem, statusBarItem}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    connect(toolbarItem, &QAction::triggered, this,
            [this] { toolbarPanel->setVisible(toolbarItem->isChecked()); });
    connect(statusBarItem, &QAction::triggered, this,
            [this] { mainStatusBar->setVisible(statusBarItem->isChecked()); });
    view->addSeparator();
    // The window shows no background picture: the effect items run nothing.
    QMenu* effect = view->addMenu(QStringLiteral("背景效果(&P)"));
    effect->setObjectName(QStringLiteral("mEffect"));
    effect->menuAction()->setVisible(false);
    const char* const effects[][2] = {{"nEffect1", "效果一(&A)"},
                                      {"nEffect2", "效果二(&B)"},
                                      {"nEffect3", "效果三(&C)"},
                                      {"nEffect4", "效果四(&D)"}};
    for (const auto& e : effects)
        AddItem(effect, e[0], QString::fromUtf8(e[1]));

    // The whole window menu is hidden. Its five items run kNothing when reached through RunCommand
    // with numbers 29 to 33.
    QMenu* window = AddMenu("mWindow", QStringLiteral("窗口(&W)"));
    window->menuAction()->setVisible(false);
    for (C c : {C::Cascade, C::TileHorizontal, C::TileVertical, C::ArrangeIcons})
        AddItem(window, c);
    window->addSeparator();
    AddItem(window, C::CloseAll);

    QMenu* help = AddMenu("mHelp", QStringLiteral("帮助(&H)"));
    AddItem(help, C::Help);
    help->addSeparator();
    AddItem(help, C::About);
}

// The toolbar holds one auto-raised button per command in order, using the row's hint as both text
// and tooltip. The icon comes from the resource ":/icons/<Icon>.svg", so the icon "new" loads
// ":/icons/new.svg".
void TfMainFrm::CreateToolBar(QWidget* parent) {
    toolBar = new QToolBar(parent);
    toolBar->setObjectName(QStringLiteral("tbar"));
    toolBar->setIconSize(QSize(20, 20));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    using C = Command;
    const C order[] = {C::New, C::Open, C::Save, C::ChannelEdit, C::Print, C::Read, C::Write, C::Help};
    // A divider follows the file group and each single button after it.
    constexpr int kFirstGroupSize = 3;
    int position = 0;
    for (C command : order) {
        // The position is tested before it increments, so the first three buttons get no separator
        // and each of the other five gets one before it: New Open Save | Edit | Print | Read |
        // Write | Help.
        if (position++ >= kFirstGroupSize)
            toolBar->addSeparator();
        const CommandRow* row = FindCommand(command);
        const QString hint = QString::fromUtf8(row->ButtonHint);
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QLatin1String(row->ButtonName));
        button->setText(hint);
        button->setToolTip(hint);
        button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(row->Icon))));
        button->setAutoRaise(true);
        // Clicking a button does not take the focus from the grid, and RunCommand still gives the
        // focus back to the grid afterwards.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
        toolBar->addWidget(button);
    }
}

// The cast checks nothing. For 5, 6, 22 or any other number with no enumerator, FindCommand finds
// no row, so only the commit and the focus changes happen.
void TfMainFrm::RunCommand(int number) {
    // A number that names no command still commits the editor, as every menu item does.
    RunCommand(static_cast<Command>(number));
}

void TfMainFrm::RunCommand(Command command) {
    // A frequency being typed is committed, with its checks, before any command sees the table.
    grid->CommitAndCloseEditor();
    bandSelector->setFocus();
    // Both a missing row and a null Run (the tree view and the two toggles) skip the run but keep
    // the commit.
    if (const CommandRow* row = FindCommand(command); row && row->Run)
        RunAsStep(command, *row);
    // The band selector holds the focus only while the command runs: a Down key meant for the grid
    // would otherwise change the band and clear the channels.
    if (isVisible())
        grid->setFocus();
}

// Six dialog commands map to named EditHistory steps. Record is handed the run, so that dialog's
// changes stand as one undo step under that name. Every other command, including undo and redo
// themselves, runs without such a step.
void TfMainFrm::RunAsStep(Command command, const CommandRow& row) {
    using Step = EditHistory::Step;
    // The optional stays empty in the default case, which is how a command is told apart as having
    // no step.
    std::optional<Step> step;
    switch (command) {
    case Command::ChannelEdit:
        step = Step::ChannelEdit;
        break;
    case Command::BatchEdit:
        step = Step::BatchEdit;
        break;
    case Command::FunctionSettings:
        step = Step::Functions;
        break;
    case Command::FrequencyMode:
        step = Step::FrequencyMode;
        break;
    case Command::TestFrequency:
        step = Step::TestFrequencies;
        break;
    case Command::EmbeddedMessage:
        step = Step::Message;
        break;
    default:
        break;
    }
    if (step)
        history->Record(*step, [&] { row.Run(*this); });
    else
        row.Run(*this);
}

// The backup list comes first, so closing it without a choice (an empty path) asks no question. A
// cancelled SaveChangesFirst also stops here, before anything is opened.
void TfMainFrm::OpenBackup() {
    const QString path = TfBackupList::Run(Db, Ui, this);
    if (path.isEmpty() || !SaveChangesFirst())
        return;
    // A backup opens under no name, so that Save never overwrites what the radio held.
    if (OpenDataFile(path)) {
        FileName.clear();
        // The status is refreshed after the name is cleared, so it is drawn from the cleared
        // FileName.
        RefreshStatus();
    }
}
