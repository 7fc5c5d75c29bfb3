/*
 * Keeps the channel grid's data as rows of text cells and translates between them and
 * ChannelValues. A cell's Text is what the grid shows, and its Code holds the in-use mark or an
 * option index that the vocabulary turns into item text. Setters ignore out-of-range cells and
 * report changed rows through RowsChanged, while Rebuild brackets a change of row count with
 * AboutToRebuild and Rebuilt. A read fills a staging instance with PutDecodedChannel, and
 * CopyStagingToMain then carries that instance's rows in use into the main table. Inserting,
 * removing and clearing rows keep the function settings' current channel on the same channel.
 */
#include "ChannelTable.h"

#include "FunctionSettings.h"
#include "WriteRead.h"

#include "core/FileIo.h"
#include "core/ToneLists.h"
#include "core/Values.h"

namespace {

// ItemsOf returns a reference, so non-option columns need a list that outlives the call.
const QStringList kNoItems;

// The highest index of each option column, Power to BusyLock.
constexpr int kHighestIndex[] = {1, 1, 1, 2, 1, 2};

bool IsOptionColumn(int column) {
    return column >= ChannelTable::Power && column <= ChannelTable::BusyLock;
}

const char* ColumnName(int column) {
    static const char* const names[] = {"channel number", "receive frequency", "transmit frequency",
                                        "receive tone",   "transmit tone",     "power",
                                        "bandwidth",      "scan add",          "optional signalling",
                                        "PTT ID",         "busy lock"};
    // Column 1 is names[0]; any column outside 1..11 is named "?" in error texts.
    return column >= 1 && column <= ChannelTable::kColumnCount ? names[column - 1] : "?";
}

QString ItemOfCode(const ChannelVocabulary& words, int column, const QString& code) {
    bool ok = false;
    const int index = code.toInt(&ok);
    // A code that is not a number, or an index outside the list, gives empty text.
    return ok ? words.ItemText(column, index) : QString();
}

} // namespace

ChannelVocabulary ChannelVocabulary::BuiltIn() {
    ChannelVocabulary v;
    v.NoneText = BuiltInNoneText();
    v.PowerItems = {QStringLiteral("低"), QStringLiteral("高")};
    v.BandwidthItems = {QStringLiteral("窄带"), QStringLiteral("宽带")};
    v.ScanAddItems = {QStringLiteral("否"), QStringLiteral("是")};
    v.OptSignalItems = {QStringLiteral("无"), QStringLiteral("DTMF"), QStringLiteral("FSK")};
    v.PttIdItems = {QStringLiteral("关"), QStringLiteral("开")};
    v.BusyLockItems = {QStringLiteral("关闭"), QStringLiteral("载波"), QStringLiteral("QT/DQT")};
    return v;
}

const QStringList& ChannelVocabulary::ItemsOf(int column) const {
    switch (column) {
    case ChannelTable::Power:
        return PowerItems;
    case ChannelTable::Bandwidth:
        return BandwidthItems;
    case ChannelTable::ScanAdd:
        return ScanAddItems;
    case ChannelTable::OptSignal:
        return OptSignalItems;
    case ChannelTable::PttId:
        return PttIdItems;
    case ChannelTable::BusyLock:
        return BusyLockItems;
    default:
        return kNoItems;
    }
}

QString ChannelVocabulary::ItemText(int column, int index) const {
    const QStringList& items = ItemsOf(column);
    // Out-of-range indexes give empty text: Power has two items, so index 2 or -1 shows nothing.
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

ChannelTable::ChannelTable(ChannelVocabulary vocabulary) : Words(std::move(vocabulary)) {}

bool ChannelTable::Valid(int channel, int column) const {
    return channel >= 1 && channel <= RowCount() && column >= 1 && column <= kColumnCount;
}

const ChannelTable::Cell& ChannelTable::At(int channel, int column) const {
    // A default Cell is empty and read-only, which is what invalid positions report.
    static const Cell kNoCell;
    if (!Valid(channel, column))
        return kNoCell;
    return Rows[static_cast<size_t>(channel - 1)][static_cast<size_t>(column - 1)];
}

void ChannelTable::Changed(int first, int last) const {
    // An empty table calls Changed(1, 0), which this skips.
    if (RowsChanged && first <= last)
        RowsChanged(first, last);
}

void ChannelTable::SetText(int channel, int column, const QString& text) {
    if (!Valid(channel, column))
        return;
    CellAt(channel, column).Text = text;
    Changed(channel, channel);
}

void ChannelTable::SetCode(int channel, int column, const QString& code) {
    if (!Valid(channel, column))
        return;
    CellAt(channel, column).Code = code;
    Changed(channel, channel);
}

void ChannelTable::SetReadOnly(int channel, int column, bool readOnly) {
    if (!Valid(channel, column))
        return;
    CellAt(channel, column).ReadOnly = readOnly;
    Changed(channel, channel);
}

void ChannelTable::SetOption(int channel, int column, int index) {
    // An index outside the list is still stored as the code, and the shown text then becomes
    // empty.
    if (!Valid(channel, column) || !IsOptionColumn(column))
        return;
    Cell& cell = CellAt(channel, column);
    cell.Code = QString::number(index);
    cell.Text = Words.ItemText(column, index);
    Changed(channel, channel);
}

void ChannelTable::ClearRow(int channel) {
    // There is no bounds check, so callers validate the channel first. The channel number text and
    // all read-only marks are kept, and no change is reported.
    CellAt(channel, ChannelNo).Code.clear();
    for (int column = RxFrequency; column <= BusyLock; ++column) {
        Cell& cell = CellAt(channel, column);
        cell.Text.clear();
        cell.Code.clear();
    }
}

void ChannelTable::MarkTonesSet(int channel) {
    // A row in use has the tone codes an activated row has, however it came into use.
    CellAt(channel, RxTone).Code = QStringLiteral("0");
    CellAt(channel, TxTone).Code = QStringLiteral("0");
}

void ChannelTable::Rebuild(int channelCount, bool numbered) {
    if (AboutToRebuild)
        AboutToRebuild();
    // Negative counts give an empty table. Fresh cells are read-only, so only the receive
    // frequency column is opened for typing.
    Rows.assign(static_cast<size_t>(std::max(channelCount, 0)), Row{});
    for (int k = 1; k <= RowCount(); ++k) {
        if (numbered)
            CellAt(k, ChannelNo).Text = QString::number(k);
        CellAt(k, RxFrequency).ReadOnly = false;
    }
    if (Rebuilt)
        Rebuilt();
}

void ChannelTable::ResetChannelTable(int channelCount) {
    // A size change rebuilds the table, which reports through AboutToRebuild and Rebuilt instead
    // of RowsChanged.
    if (RowCount() != channelCount) {
        Rebuild(channelCount, true);
        return;
    }
    for (int k = 1; k <= RowCount(); ++k) {
        ClearRow(k);
        CellAt(k, TxFrequency).ReadOnly = true;
        CellAt(k, BusyLock).ReadOnly = true;
    }
    Changed(1, RowCount());
}

void ChannelTable::PrepareStagingTable(int channelCount) {
    Rebuild(channelCount, false);
}

void ChannelTable::ActivateChannel(int channel) {
    if (!Valid(channel, ChannelNo))
        return;
    CellAt(channel, ChannelNo).Code = QStringLiteral("1");
    // An empty transmit frequency copies the receive one, so a channel typed as 145.500 starts
    // simplex.
    if (CellAt(channel, TxFrequency).Text.isEmpty())
        CellAt(channel, TxFrequency).Text = CellAt(channel, RxFrequency).Text;
    for (const int column : {RxTone, TxTone}) {
        CellAt(channel, column).Text = Words.NoneText;
        CellAt(channel, column).Code = QStringLiteral("0");
    }
    const ChannelValues defaults; // high power, wide, scan, DTMF, PTT ID on, busy lock off
    const int options[] = {defaults.Power,     defaults.Bandwidth, defaults.ScanAdd,
                           defaults.OptSignal, defaults.PttId,     defaults.BusyLock};
    for (int column = Power; column <= BusyLock; ++column) {
        Cell& cell = CellAt(channel, column);
        cell.Code = QString::number(options[column - Power]);
        cell.Text = Words.ItemText(column, options[column - Power]);
    }
    CellAt(channel, TxFrequency).ReadOnly = false;
    Changed(channel, channel);
}

void ChannelTable::ClearChannel(int channel, TFun& functions) {
    if (!Valid(channel, ChannelNo))
        return;
    ClearRow(channel);
    CellAt(channel, TxFrequency).ReadOnly = true;
    if (functions.CurrentChannel == channel)
        functions.CurrentChannel = 0;
    Changed(channel, channel);
}

// Only the receive frequency text decides use, not the in-use code; blank-only text counts as not
// in use.
bool ChannelTable::IsChannelInUse(int channel) const {
    return !Text(channel, RxFrequency).trimmed().isEmpty();
}

bool ChannelTable::GetChannelValues(int channel, ChannelValues& values, QString* error) const {
    const auto fail = [&](int column, const QString& what) {
        if (error)
            *error = QStringLiteral("channel %1, %2: %3")
                         .arg(channel)
                         .arg(QLatin1String(ColumnName(column)), what);
        return false;
    };
    if (!IsChannelInUse(channel))
        return fail(RxFrequency, QStringLiteral("the channel is not in use"));
    ChannelValues v;
    const auto frequency = [&](int column, double& mhz) {
        const QString text = Text(channel, column).trimmed();
        if (!ParseFrequencyText(text, mhz))
            return fail(column, QStringLiteral("\"%1\" is not a number").arg(ReadableText(text)));
        if (!TBWriteRead::IsStorableFrequency(mhz))
            return fail(column, QStringLiteral("%1 MHz cannot be stored").arg(ReadableText(text)));
        return true;
    };
    if (!frequency(RxFrequency, v.RxFrequency))
        return false;
    // -1 stands for no transmit frequency, the value PutDecodedChannel and PutLoadedChannel test
    // with > -1.0.
    v.TxFrequency = -1.0;
    if (!Text(channel, TxFrequency).trimmed().isEmpty() && !frequency(TxFrequency, v.TxFrequency))
        return false;
    for (const int column : {RxTone, TxTone}) {
        QString tone = Text(channel, column);
        // The none text is stored as an empty tone. ToneWord is called only to check the tone, and
        // its word is discarded.
        if (tone == Words.NoneText)
            tone.clear();
        quint16 word = 0;
        if (!TBWriteRead::ToneWord(tone, word))
            return fail(column, QStringLiteral("\"%1\" is not a tone").arg(ReadableText(tone)));
        (column == RxTone ? v.RxTone : v.TxTone) = tone;
    }
    int* const options[] = {&v.Power, &v.Bandwidth, &v.ScanAdd, &v.OptSignal, &v.PttId, &v.BusyLock};
    for (int column = Power; column <= BusyLock; ++column) {
        bool ok = false;
        const QString code = Code(channel, column);
        const int index = code.toInt(&ok);
        // The code must parse and lie within kHighestIndex: a Bandwidth code of "2" is refused
        // because its highest index is 1.
        if (!ok || index < 0 || index > kHighestIndex[column - Power])
            return fail(column, QStringLiteral("\"%1\" is not an entry of the list").arg(ReadableText(code)));
        *options[column - Power] = index;
    }
    // The caller's values are written only on success and left untouched on any failure.
    values = v;
    return true;
}

void ChannelTable::PutDecodedChannel(int channel, const ChannelValues& values) {
    if (!Valid(channel, ChannelNo))
        return;
    CellAt(channel, RxFrequency).Text = FormatFrequency(values.RxFrequency);
    // Without a transmit frequency the cell keeps what it had, which is empty in a freshly
    // prepared staging row.
    if (values.TxFrequency > -1.0)
        CellAt(channel, TxFrequency).Text = FormatFrequency(values.TxFrequency);
    // Tones and options go in raw, with empty tones and no option texts or in-use mark;
    // CopyStagingToMain turns them into the main table's texts.
    CellAt(channel, RxTone).Text = values.RxTone;
    CellAt(channel, TxTone).Text = values.TxTone;
    const int options[] = {values.Power,     values.Bandwidth, values.ScanAdd,
                           values.OptSignal, values.PttId,     values.BusyLock};
    for (int column = Power; column <= BusyLock; ++column)
        CellAt(channel, column).Code = QString::number(options[column - Power]);
    Changed(channel, channel);
}

void ChannelTable::PutLoadedChannel(int channel, const ChannelValues& values) {
    if (!Valid(channel, ChannelNo))
        return;
    CellAt(channel, TxFrequency).ReadOnly = false;
    CellAt(channel, RxFrequency).Text = FormatFrequency(values.RxFrequency);
    CellAt(channel, TxFrequency).Text =
        values.TxFrequency > -1.0 ? FormatFrequency(values.TxFrequency) : QString();
    // Empty tones are shown as the current none text, and MarkTonesSet then sets the codes a row
    // in use carries.
    CellAt(channel, RxTone).Text = values.RxTone.isEmpty() ? Words.NoneText : values.RxTone;
    CellAt(channel, TxTone).Text = values.TxTone.isEmpty() ? Words.NoneText : values.TxTone;
    MarkTonesSet(channel);
    const int options[] = {values.Power,     values.Bandwidth, values.ScanAdd,
                           values.OptSignal, values.PttId,     values.BusyLock};
    for (int column = Power; column <= BusyLock; ++column) {
        CellAt(channel, column).Code = QString::number(options[column - Power]);
        CellAt(channel, column).Text = Words.ItemText(column, options[column - Power]);
    }
    CellAt(channel, ChannelNo).Code = QStringLiteral("1");
    Changed(channel, channel);
}

void ChannelTable::RetranslateChannelTable(const ChannelVocabulary& vocabulary) {
    for (int k = 1; k <= RowCount(); ++k) {
        if (!IsChannelInUse(k))
            continue;
        for (const int column : {RxTone, TxTone})
            if (CellAt(k, column).Text == Words.NoneText)
                CellAt(k, column).Text = vocabulary.NoneText;
        for (int column = Power; column <= BusyLock; ++column)
            CellAt(k, column).Text = ItemOfCode(vocabulary, column, CellAt(k, column).Code);
    }
    Words = vocabulary;
    Changed(1, RowCount());
}

void ChannelTable::CopyStagingToMain(const ChannelTable& staging) {
    // When the tables differ in size, only the common rows are copied.
    const int count = std::min(RowCount(), staging.RowCount());
    for (int k = 1; k <= count; ++k) {
        if (staging.Text(k, RxFrequency).trimmed().isEmpty())
            continue;
        CellAt(k, ChannelNo).Code = QStringLiteral("1");
        CellAt(k, RxFrequency).Text = staging.Text(k, RxFrequency);
        CellAt(k, TxFrequency).Text = staging.Text(k, TxFrequency);
        for (const int column : {RxTone, TxTone}) {
            const QString tone = staging.Text(k, column);
            // Option texts come from the main table's vocabulary, not the staging one.
            CellAt(k, column).Text = tone.isEmpty() ? Words.NoneText : tone;
        }
        MarkTonesSet(k);
        for (int column = Power; column <= BusyLock; ++column) {
            const QString code = staging.Code(k, column);
            CellAt(k, column).Code = code;
            CellAt(k, column).Text = ItemOfCode(Words, column, code);
        }
        CellAt(k, TxFrequency).ReadOnly = false;
    }
    Changed(1, count);
}

bool ChannelTable::Restore(const Contents& contents) {
    if (contents.Rows.size() != Rows.size())
        return false;
    // When the saved vocabulary differs, the restored rows are retranslated from it into the
    // current one, and RetranslateChannelTable then makes the current vocabulary Words again.
    const ChannelVocabulary current = Words;
    Words = contents.Words;
    Rows = contents.Rows;
    // Steps saved before a language change come back in the language the grid shows now.
    if (Words == current)
        Changed(1, RowCount());
    else
        RetranslateChannelTable(current);
    return true;
}

void ChannelTable::InsertEmptyRow(int channel, TFun& functions) {
    if (!Valid(channel, ChannelNo))
        return;
    // Rows move bottom-up so each row is copied before it is overwritten, and the last row's
    // contents are lost.
    for (int k = RowCount(); k > channel; --k)
        MoveRow(k - 1, k);
    ClearRow(channel);
    CellAt(channel, TxFrequency).ReadOnly = true;
    if (functions.CurrentChannel >= channel)
        functions.CurrentChannel = functions.CurrentChannel < RowCount() ? functions.CurrentChannel + 1 : 0;
    Changed(channel, RowCount());
}

void ChannelTable::RemoveRow(int channel, TFun& functions) {
    if (!Valid(channel, ChannelNo))
        return;
    for (int k = channel; k < RowCount(); ++k)
        MoveRow(k + 1, k);
    ClearRow(RowCount());
    CellAt(RowCount(), TxFrequency).ReadOnly = true;
    if (functions.CurrentChannel == channel)
        functions.CurrentChannel = 0;
    else if (functions.CurrentChannel > channel)
        --functions.CurrentChannel;
    Changed(channel, RowCount());
}

void ChannelTable::MoveRow(int from, int to) {
    // The channel number is the row's own; everything else moves.
    const QString number = CellAt(to, ChannelNo).Text;
    // The in-use code and every other cell move with the row, but the number text stays with its
    // position.
    Rows[static_cast<size_t>(to - 1)] = Rows[static_cast<size_t>(from - 1)];
    CellAt(to, ChannelNo).Text = number;
}
