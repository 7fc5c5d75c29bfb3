/*
 * Adapts the channel table to Qt's model/view: model row r is channel r + 1 and model column c is
 * table column c + 1. The constructor hooks the table's change callbacks to dataChanged and to
 * begin/endResetModel, and the destructor unhooks them. data reads text, codes, colours and
 * tooltips from the table, and flags decides which cells can be edited. setData sends each edit,
 * wrapped in EditStep when it is set, to a per-column setter that checks the value, prompts,
 * writes the table and marks State modified.
 */
#include "ChannelModel.h"

#include "app/AppState.h"
#include "core/Prompt.h"
#include "core/Values.h"
#include "dialogs/EditHelpers.h"
#include "lang/Language.h"
#include "radiodata/FunctionSettings.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

ChannelModel::ChannelModel(ChannelTable& table, TALL& state, TFun& functions, const TLanguage& messages,
                           Prompter& prompts, QObject* parent)
    : QAbstractTableModel(parent), Table(table), State(state), Functions(functions), Messages(messages),
      Prompts(prompts) {
    // Channels are numbered from 1, so channels first..last map to model rows first - 1..last - 1
    // across every column; channels 3 to 5 become rows 2 to 4.
    Table.RowsChanged = [this](int first, int last) {
        emit dataChanged(index(first - 1, 0), index(last - 1, ChannelTable::kColumnCount - 1));
    };
    // The two callbacks bracket a rebuild, so views drop their indexes before the row count
    // changes and query again afterwards.
    Table.AboutToRebuild = [this] { beginResetModel(); };
    Table.Rebuilt = [this] { endResetModel(); };
}

// The table's callbacks capture this, so they are cleared before the model goes away.
ChannelModel::~ChannelModel() {
    Table.RowsChanged = nullptr;
    Table.AboutToRebuild = nullptr;
    Table.Rebuilt = nullptr;
}

int ChannelModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Table.RowCount();
}

int ChannelModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ChannelTable::kColumnCount;
}

QVariant ChannelModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int k = Channel(index);
    const int column = TableColumn(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Table.Text(k, column);
    case CodeRole:
        return Table.Code(k, column);
    case Qt::TextAlignmentRole:
        // Alignments can be shorter than the column count (before SetColumns runs); columns
        // without an entry are centred.
        return QVariant::fromValue(index.column() < Alignments.size() ? Alignments.at(index.column())
                                                                      : Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        // The channel numbers are a fixed heading column.
        if (column == ChannelTable::ChannelNo)
            return QApplication::palette().button();
        // Only the two frequency columns can be out of range; the fixed colours mark a frequency
        // the grid would not accept.
        if (IsOutOfRange(k, column))
            return QColor(0xF4, 0xC7, 0xC3);
        return {};
    case Qt::ForegroundRole:
        if (IsOutOfRange(k, column))
            return QColor(0x80, 0x00, 0x00);
        return {};
    // OutOfRangeTip's %1 and %2 receive the lowest and highest accepted frequencies, formatted the
    // same way the cells are.
    case Qt::ToolTipRole:
        if (IsOutOfRange(k, column))
            return OutOfRangeTip.arg(FormatFrequency(AcceptedLow(State)),
                                     FormatFrequency(AcceptedHigh(State)));
        return {};
    default:
        return {};
    }
}

bool ChannelModel::IsOutOfRange(int k, int column) const {
    return (column == ChannelTable::RxFrequency || column == ChannelTable::TxFrequency) &&
           !IsAcceptedFrequency(Table.Text(k, column), State);
}

double ChannelModel::AcceptedLow(const TALL& state) {
    return state.BandLow - kBandMargin;
}

double ChannelModel::AcceptedHigh(const TALL& state) {
    return state.BandHigh + kBandMargin;
}

// An empty cell counts as accepted, so a channel with no transmit frequency is not flagged. The
// value and both bounds pass through FrequencyUnits, so all three are compared in the same integer
// units.
bool ChannelModel::IsAcceptedFrequency(const QString& text, const TALL& state) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    double v = 0;
    if (!ParseFrequencyText(trimmed, v))
        return false;
    const qint64 units = FrequencyUnits(v);
    return units >= FrequencyUnits(AcceptedLow(state)) && units <= FrequencyUnits(AcceptedHigh(state));
}

QList<int> ChannelModel::ChannelsOutsideBand(const ChannelTable& table, const TALL& state) {
    QList<int> channels;
    // Channels not in use are skipped even when their cells hold text.
    for (int k = 1; k <= table.RowCount(); ++k)
        if (table.IsChannelInUse(k) &&
            (!IsAcceptedFrequency(table.Text(k, ChannelTable::RxFrequency), state) ||
             !IsAcceptedFrequency(table.Text(k, ChannelTable::TxFrequency), state)))
            channels.append(k);
    return channels;
}

QVariant ChannelModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return section >= 0 && section < Titles.size() ? Titles.at(section) : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

bool ChannelModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ChannelTable::kColumnCount)
        return false;
    // Titles is padded with empty strings so that any section inside the column count can be set,
    // even before SetTitles.
    while (Titles.size() <= section)
        Titles.append(QString());
    Titles[section] = value.toString();
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

// The channel number column is enabled but not selectable. A receive frequency can be typed on an
// empty channel, because storing one activates it, while the transmit frequency needs a channel in
// use.
Qt::ItemFlags ChannelModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int k = Channel(index);
    const int column = TableColumn(index);
    if (column == ChannelTable::ChannelNo)
        return Qt::ItemIsEnabled;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool inUse = Table.IsChannelInUse(k);
    bool editable = false;
    switch (column) {
    case ChannelTable::RxFrequency:
        editable = !Table.IsReadOnly(k, column);
        break;
    case ChannelTable::TxFrequency:
        editable = inUse && !Table.IsReadOnly(k, column);
        break;
    case ChannelTable::TxTone:
        // Without a transmit frequency there is nothing to signal on.
        editable = inUse && !Table.Text(k, ChannelTable::TxFrequency).trimmed().isEmpty();
        break;
    default:
        // The list and tone editors: on any channel in use, whatever the typing marks say.
        editable = inUse;
        break;
    }
    return editable ? base | Qt::ItemIsEditable : base;
}

// The flags check refuses locked cells before anything runs. EditStep returns nothing, so the
// setter's result is captured by reference inside the wrapped edit.
bool ChannelModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int k = Channel(index);
    const int column = TableColumn(index);
    if (!EditStep)
        return SetCell(k, column, value, role);
    bool stored = false;
    EditStep([&] { stored = SetCell(k, column, value, role); });
    return stored;
}

// Frequencies and tones accept only EditRole text and option columns only CodeRole; any other role
// for a column returns false without touching the table.
bool ChannelModel::SetCell(int k, int column, const QVariant& value, int role) {
    switch (column) {
    case ChannelTable::RxFrequency:
    case ChannelTable::TxFrequency:
        return role == Qt::EditRole && SetFrequencyText(k, column, value.toString());
    case ChannelTable::RxTone:
    case ChannelTable::TxTone:
        return role == Qt::EditRole && SetToneText(k, column, value.toString());
    default:
        return role == CodeRole && SetOptionCode(k, column, value.toString());
    }
}

bool ChannelModel::SetFrequencyText(int k, int column, const QString& text) {
    const QString trimmed = text.trimmed();
    // Clearing the receive frequency clears the whole channel, while clearing the transmit
    // frequency empties only that cell.
    if (trimmed.isEmpty()) {
        State.Modified = true;
        if (column == ChannelTable::RxFrequency)
            Table.ClearChannel(k, Functions);
        else
            Table.SetText(k, column, QString());
        return true;
    }
    double v = 0;
    // "1.2.3" or a lone "." is no frequency: refused, the cell keeps its text.
    if (!ParseFrequencyText(trimmed, v)) {
        ShowPrompt(Prompts, Messages.Caution, Messages.ErrRange, Prompter::Information);
        return false;
    }
    // Out-of-range values go to the band edge itself rather than to the accepted bound: with
    // BandHigh 470 and kBandMargin 10, typing 485 stores 470 with a warning, while 475 is kept and
    // only snapped.
    State.Modified = true;
    const qint64 units = FrequencyUnits(v);
    const double wanted = v;
    if (units > FrequencyUnits(AcceptedHigh(State)))
        v = State.BandHigh;
    else if (units < FrequencyUnits(AcceptedLow(State)))
        v = State.BandLow;
    const QString stored = FormatFrequency(SnapFrequency(v));
    // wanted is compared before snapping, so the warning appears only when the value was moved to
    // a band edge, never for snapping alone.
    if (v != wanted)
        ShowPrompt(Prompts, Messages.Caution,
                   FrequencyMovedText(Messages, trimmed, AcceptedLow(State), AcceptedHigh(State), stored),
                   Prompter::Information);
    Table.SetText(k, column, stored);
    // An empty channel number code marks an unused channel; its first receive frequency activates
    // it.
    if (column == ChannelTable::RxFrequency && Table.Code(k, ChannelTable::ChannelNo).isEmpty())
        Table.ActivateChannel(k);
    return true;
}

bool ChannelModel::SetToneText(int k, int column, const QString& text) {
    // The translator re-texts the lists during a language change; that is no edit.
    if (State.TextsUpdating)
        return false;
    const QString none = Table.NoneText();
    const QString typed = text.trimmed();
    // The none text is passed as an allowed entry. When the judged text is empty, the cell stores
    // the none text.
    const ToneJudgement judged = JudgeTone(typed, {none});
    if (judged.IsRefused()) {
        ShowPrompt(Prompts, Messages.Caution, ToneRefusedText(Messages, typed), Prompter::Information);
        return false;
    }
    const QString tone = judged.Text.isEmpty() ? none : judged.Text;
    if (judged.IsLimited())
        ShowPrompt(Prompts, Messages.Caution, MessageWith(Messages.ToneLimited, typed, tone),
                   Prompter::Information);
    // Choosing the tone the cell already holds returns false and leaves State.Modified alone.
    if (tone == Table.Text(k, column))
        return false;
    Table.SetText(k, column, tone);
    State.Modified = true;
    return true;
}

bool ChannelModel::SetOptionCode(int k, int column, const QString& code) {
    if (State.TextsUpdating)
        return false;
    bool ok = false;
    // The code is the item index as text: "abc" or "-1" is refused, as is any index past the
    // column's vocabulary.
    const int item = code.toInt(&ok);
    if (!ok || item < 0 || item >= Table.Vocabulary().ItemsOf(column).size())
        return false;
    // The text is checked as well as the code, so a cell whose text differs from the vocabulary's
    // entry for that code is still rewritten.
    if (Table.Code(k, column) == code && Table.Text(k, column) == Table.Vocabulary().ItemText(column, item))
        return false;
    Table.SetOption(k, column, item);
    State.Modified = true;
    return true;
}

void ChannelModel::SetColumns(const QStringList& titles, const QList<Qt::Alignment>& alignments) {
    Alignments = alignments;
    SetTitles(titles);
    // Only the alignment role is reported changed, and only when there are rows to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole});
}

void ChannelModel::SetTitles(const QStringList& titles) {
    Titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, ChannelTable::kColumnCount - 1);
}

void ChannelModel::ResetChannelTable() {
    Table.ResetChannelTable(State.ChannelCount);
}

void ChannelModel::Retranslate(const ChannelVocabulary& vocabulary) {
    Table.RetranslateChannelTable(vocabulary);
}
