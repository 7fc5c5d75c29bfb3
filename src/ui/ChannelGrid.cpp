#include "ChannelGrid.h"

#include "ChannelDelegates.h"
#include "ChannelModel.h"
#include "Controls.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

TChannelGrid::TChannelGrid(ChannelModel* model, QWidget* parent) : QTableView(parent), Model(model) {
    setModel(model);
    // Channels are selected for the clipboard as in a spreadsheet: Shift and Ctrl extend, and a
    // click on a channel number takes its whole row.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(20);
    FitRowHeight();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(false);
    // A column the user drags to another width keeps that width as its new minimum.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!sharingWidth && column < minimumWidths.size())
            minimumWidths[column] = size;
    });
    FitGridLineColour();
    setItemDelegateForColumn(ChannelModel::ModelColumn(ChannelTable::RxFrequency),
                             new FrequencyDelegate(this));
    setItemDelegateForColumn(ChannelModel::ModelColumn(ChannelTable::TxFrequency),
                             new FrequencyDelegate(this));
}

void TChannelGrid::SetEditorLists(const QList<QComboBox*>& lists) {
    Lists = lists;
    for (int i = 0; i < lists.size(); ++i) {
        const int column = ChannelTable::RxTone + i;
        QStyledItemDelegate* delegate = nullptr;
        if (column == ChannelTable::RxTone || column == ChannelTable::TxTone)
            delegate = new ToneDelegate(lists[i], this);
        else
            delegate = new OptionListDelegate(lists[i], this);
        setItemDelegateForColumn(ChannelModel::ModelColumn(column), delegate);
    }
}

void TChannelGrid::SetTonePicker(const std::function<QString()>& pick) {
    PickTone = pick;
}

ChannelVocabulary TChannelGrid::EditorVocabulary() const {
    ChannelVocabulary v;
    if (Lists.size() != 8)
        return v;
    auto entries = [](const QComboBox* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items;
    };
    // Both tone lists start with the none text; the receive list's is the one the cells show.
    v.NoneText = Lists[0]->itemText(0);
    v.PowerItems = entries(Lists[2]);
    v.BandwidthItems = entries(Lists[3]);
    v.ScanAddItems = entries(Lists[4]);
    v.OptSignalItems = entries(Lists[5]);
    v.PttIdItems = entries(Lists[6]);
    v.BusyLockItems = entries(Lists[7]);
    return v;
}

bool TChannelGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableView::edit(index, trigger, event);
    if (!opened)
        return false;
    Editing = index;
    if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index)))
        line->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(indexWidget(index))) {
        combo->installEventFilter(this);
        if (QLineEdit* line = combo->lineEdit())
            line->installEventFilter(this);
    }
    return true;
}

bool TChannelGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        const auto* combo = qobject_cast<QComboBox*>(watched);
        const QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(watched);
        // Until something is typed, Ctrl+A in an editor selects every channel, as it does from a cell.
        if ((combo || line) && !(line && line->isModified())) {
            CommitAndCloseEditor();
            setFocus();
            selectAll();
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // A tone box hands its shortcut keys to its text box directly, past that box's filters.
        const auto* combo = qobject_cast<QComboBox*>(watched);
        const QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(watched);
        if (line && EditorKeyIsTheWindows(line, static_cast<QKeyEvent*>(event))) {
            // Not taken by the text box: the window's shortcut runs instead.
            event->ignore();
            return true;
        }
    }
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        auto* combo = qobject_cast<QComboBox*>(line->parentWidget());
        if (combo && event->type() == QEvent::MouseButtonDblClick && PickTone) {
            const QPersistentModelIndex index = Editing;
            QMetaObject::invokeMethod(
                this, [this, index] { PickToneFor(index); }, Qt::QueuedConnection);
            return true;
        }
        if (combo && (event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel))
            return ListEditorEvent(combo, event);
        return false;
    }
    if (auto* combo = qobject_cast<QComboBox*>(watched))
        return ListEditorEvent(combo, event);
    return QTableView::eventFilter(watched, event);
}

bool TChannelGrid::EditorKeyIsTheWindows(const QLineEdit* line, const QKeyEvent* key) const {
    // A click opens a cell's editor at once, so its text box has the keys even when nothing has
    // been typed. Undo and redo then mean the program's data; with several cells selected, copy,
    // cut and delete mean the channels; channels on the clipboard are pasted as channels.
    const bool typed = line->isModified();
    const QKeyCombination combination = key->keyCombination();
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
        return !typed;
    const bool severalCells = selectionModel()->selectedIndexes().size() > 1;
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
        key->matches(QKeySequence::Delete))
        return !typed && severalCells;
    if (key->matches(QKeySequence::Paste)) {
        const QString text = QGuiApplication::clipboard()->text().trimmed();
        return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n'));
    }
    return false;
}

bool TChannelGrid::ListEditorEvent(QComboBox* combo, QEvent* event) {
    if (event->type() != QEvent::Wheel && event->type() != QEvent::KeyPress)
        return false;
    // A dropped-down list is the user choosing: its keys are its own.
    if (combo->view()->isVisible())
        return false;
    if (event->type() == QEvent::Wheel) {
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    CursorAction move;
    switch (key->key()) {
    case Qt::Key_Up:
        move = MoveUp;
        break;
    case Qt::Key_Down:
        move = MoveDown;
        break;
    case Qt::Key_PageUp:
        move = MovePageUp;
        break;
    case Qt::Key_PageDown:
        move = MovePageDown;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Across the tone columns as across any other; once a tone is being typed, the arrows move
        // in its text.
        if (combo->lineEdit() && combo->lineEdit()->isModified())
            return false;
        move = key->key() == Qt::Key_Left ? MoveLeft : MoveRight;
        break;
    default:
        return false;
    }
    const QModelIndex target = moveCursor(move, key->modifiers());
    CommitAndCloseEditor();
    setFocus();
    // Shift+Up/Down extends the selection of channels, as it does from a cell without an editor.
    if (target.isValid())
        selectionModel()->setCurrentIndex(target, selectionCommand(target, event));
    return true;
}

void TChannelGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The window's focus child, also while a message box has the activation: an editor that had
    // the focus hands it to the grid, never to the next control of the window (the band selector).
    const QWidget* focus = window()->focusWidget();
    const bool hadFocus = editor && focus && (focus == editor || editor->isAncestorOf(focus));
    QTableView::closeEditor(editor, hint);
    if (hadFocus && isVisible())
        setFocus();
}

void TChannelGrid::PickToneFor(const QPersistentModelIndex& index) {
    if (!index.isValid() || !PickTone)
        return;
    CommitAndCloseEditor();
    const QString tone = PickTone();
    if (!index.isValid())
        return;
    if (!tone.isEmpty())
        model()->setData(index, tone, Qt::EditRole);
    setFocus();
    if (currentIndex() == index)
        ShowCellEditor(index);
}

bool TChannelGrid::OpenCellEditor(const QModelIndex& index) {
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

QWidget* TChannelGrid::OpenEditor() const {
    if (state() != QAbstractItemView::EditingState || !Editing.isValid())
        return nullptr;
    return indexWidget(Editing);
}

void TChannelGrid::CommitAndCloseEditor() {
    if (QWidget* editor = OpenEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    Editing = QPersistentModelIndex();
}

void TChannelGrid::DiscardEditor() {
    // Qt's closeEditor removes the delegate's filter before the focus moves: nothing is committed.
    if (QWidget* editor = OpenEditor())
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    Editing = QPersistentModelIndex();
}

void TChannelGrid::ShowCellEditor(const QModelIndex& index) {
    // The list editors open on any cell of a channel in use; the model's flags say which.
    const int column = GridColumn(index);
    if (column >= ChannelTable::RxTone && column <= ChannelTable::BusyLock)
        OpenCellEditor(index);
}

void TChannelGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    emit CellSelected(GridRow(current), GridColumn(current));
    ShowCellEditor(current);
}

QList<int> TChannelGrid::SelectedChannels() const {
    QList<int> channels;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (!channels.contains(index.row() + 1))
            channels.append(index.row() + 1);
    std::sort(channels.begin(), channels.end());
    if (channels.isEmpty() && currentIndex().isValid())
        channels.append(currentIndex().row() + 1);
    return channels;
}

int TChannelGrid::FirstSelectedChannel() const {
    const QList<int> channels = SelectedChannels();
    return channels.isEmpty() ? 0 : channels.constFirst();
}

void TChannelGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // A right click on the selection keeps it for the context menu's commands.
    if (event->button() == Qt::RightButton && pressed.isValid() &&
        (selectionModel()->isRowSelected(pressed.row()) || selectionModel()->isSelected(pressed)))
        return;
    if (pressed.isValid() && GridColumn(pressed) == ChannelTable::ChannelNo &&
        event->button() == Qt::LeftButton) {
        // The number cell cannot be selected itself: it selects its row, Shift and Ctrl as usual.
        CommitAndCloseEditor();
        // The number cell becomes current: keys typed next edit nothing.
        const QModelIndex first = pressed;
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Rows;
        if (event->modifiers() & Qt::ShiftModifier && currentIndex().isValid()) {
            const QItemSelection range(model()->index(currentIndex().row(), 0),
                                       model()->index(pressed.row(), model()->columnCount() - 1));
            selectionModel()->select(range, QItemSelectionModel::ClearAndSelect | how);
            return;
        }
        how |= event->modifiers() & Qt::ControlModifier ? QItemSelectionModel::Toggle
                                                        : QItemSelectionModel::ClearAndSelect;
        selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        selectionModel()->select(first, how);
        setFocus();
        return;
    }
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || index != currentIndex() || event->button() != Qt::LeftButton)
        return;
    const int column = GridColumn(index);
    if (column == ChannelTable::RxFrequency || column == ChannelTable::TxFrequency) {
        OpenCellEditor(index);
        return;
    }
    // A second click re-opens the list of the selected cell; the busy lock cell opens only on selection.
    if (index == before && column != ChannelTable::BusyLock)
        ShowCellEditor(index);
}

namespace {

constexpr int kDesignedRowHeight = 22;
// Room above and below the text of a row.
constexpr int kRowTextMargin = 6;
// What a frequency cell shows at its widest.
const QString kWidestFrequency = QStringLiteral("888.88888");

} // namespace

void TChannelGrid::FitRowHeight() {
    const int height = qMax(kDesignedRowHeight, fontMetrics().height() + kRowTextMargin);
    verticalHeader()->setDefaultSectionSize(height);
}

void TChannelGrid::SetColumnMinimums(const QList<int>& widths) {
    designedWidths = widths;
    FitColumnsToContent();
}

void TChannelGrid::FitColumnsToContent() {
    minimumWidths.clear();
    for (int c = 0; c < designedWidths.size(); ++c)
        minimumWidths.append(qMax(designedWidths[c], ContentWidth(c)));
    ShareWidth();
}

int TChannelGrid::ColumnMinimum(int column) const {
    return column >= 0 && column < minimumWidths.size() ? minimumWidths[column] : 0;
}

int TChannelGrid::MinimumViewWidth() const {
    int sum = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int w : minimumWidths)
        sum += w;
    return sum;
}

int TChannelGrid::ContentWidth(int column) const {
    // The item delegate and the header keep these margins on each side of their text.
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    const int titleMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
    const QString title = model()->headerData(column, Qt::Horizontal).toString();
    int widest = horizontalHeader()->fontMetrics().horizontalAdvance(title) + titleMargin;
    QStringList texts;
    const int gridColumn = column + 1;
    if (gridColumn == ChannelTable::ChannelNo)
        texts.append(QStringLiteral("888"));
    else if (gridColumn == ChannelTable::RxFrequency || gridColumn == ChannelTable::TxFrequency)
        texts.append(kWidestFrequency);
    else if (const int list = gridColumn - ChannelTable::RxTone; list >= 0 && list < Lists.size())
        for (int i = 0; i < Lists[list]->count(); ++i)
            texts.append(Lists[list]->itemText(i));
    const QFontMetrics metrics = fontMetrics();
    for (const QString& text : texts)
        widest = qMax(widest, metrics.horizontalAdvance(text) + cellMargin);
    return widest;
}

void TChannelGrid::ShareWidth() {
    const int columns = qMin<int>(minimumWidths.size(), model()->columnCount());
    if (columns == 0)
        return;
    int sum = 0;
    for (int c = 0; c < columns; ++c)
        sum += minimumWidths[c];
    const int spare = qMax(0, viewport()->width() - sum);
    sharingWidth = true;
    int given = 0;
    for (int c = 0; c < columns; ++c) {
        // In proportion to the minimums; the last column takes what rounding left over.
        const int share = c + 1 < columns ? spare * minimumWidths[c] / sum : spare - given;
        given += share;
        setColumnWidth(c, minimumWidths[c] + share);
    }
    sharingWidth = false;
}

void TChannelGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ShareWidth();
}

void TChannelGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitRowHeight();
        FitColumnsToContent();
    }
}

namespace {

// The grid lines of the styles derive from the window colour (Fusion: a little darker), which on
// many dark palettes is all but the colour of the cells. Where they would not show, this draws
// them between the cells' base and text colours instead.
class GridLineStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        const int value = QProxyStyle::styleHint(hint, option, widget, returnData);
        if (hint != SH_Table_GridLineColor || !option)
            return value;
        constexpr double kLineContrast = 1.5;
        const QColor base = option->palette.color(QPalette::Base);
        const QColor text = option->palette.color(QPalette::Text);
        QColor lines = QColor::fromRgba(static_cast<QRgb>(value));
        for (int step = 1; step <= 10 && ContrastRatio(lines, base) < kLineContrast; ++step) {
            const double t = step / 10.0;
            lines = QColor::fromRgbF(base.redF() + t * (text.redF() - base.redF()),
                                     base.greenF() + t * (text.greenF() - base.greenF()),
                                     base.blueF() + t * (text.blueF() - base.blueF()));
        }
        return static_cast<int>(lines.rgba());
    }
};

} // namespace

void TChannelGrid::FitGridLineColour() {
    auto* style = new GridLineStyle;
    style->setParent(this);
    setStyle(style);
}
