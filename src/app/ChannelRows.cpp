/*
 * Turns grid rows into tab-separated clipboard text and turns pasted text back into a plan of
 * channel changes. ChannelRowsToText writes a title line and then one line per channel. PlanPaste
 * splits pasted text into lines and cells and maps cells to table columns, either from a
 * recognised title line or by position. It checks each cell against the band, the tone rule and
 * the option lists of every language given. The plan is a plain value: a caller plans first, shows
 * PasteRefusalText when anything is refused, and calls ApplyPaste, which writes to the table only
 * when nothing was refused.
 */
#include "ChannelRows.h"

#include "AppState.h"
#include "core/Values.h"
#include "lang/Language.h"
#include "radiodata/FunctionSettings.h"
#include "radiodata/WriteRead.h"

namespace {

using T = ChannelTable;

// CRLF is replaced before lone CR, so "\r\n" becomes one break and not two with an empty line
// between. Example: "a\r\nb\r\n" becomes "a\nb\n", splits into ["a", "b", ""], and the trailing
// blank is dropped to leave ["a", "b"]. Blank lines inside the text stay.
QStringList Lines(const QString& text) {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // A spreadsheet ends its copy with a line break; blank lines carry no channel.
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// A spreadsheet quotes a cell that holds a quote or a line break.
QString Unquoted(const QString& cell) {
    const QString t = cell.trimmed();
    // A quoted cell loses its outer quotes and has doubled quotes halved, so a cell holding "say
    // ""hi""" in quotes becomes say "hi". A lone quote character (size 1) is kept as it is.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")).trimmed();
    return t;
}

// Cells are split at every tab first, and each piece is then unquoted and trimmed.
QStringList Cells(const QString& line) {
    QStringList cells = line.split(QLatin1Char('\t'));
    for (QString& cell : cells)
        cell = Unquoted(cell);
    return cells;
}

// Table column of each cell of the title line, 0 for a title the grid does not have; empty when
// the line is no title line.
QList<int> TitleColumns(const QStringList& cells, const QList<QStringList>& titleSets) {
    QList<int> columns;
    bool any = false;
    for (const QString& cell : cells) {
        // column stays 0 until a title matches. The inner loop's condition stops all further
        // matching after the first hit, so the first title set (the current language) wins over
        // later ones. Titles past kColumnCount are never looked at, and an empty cell never
        // matches.
        int column = 0;
        for (const QStringList& titles : titleSets)
            for (int i = 0; column == 0 && i < titles.size() && i < T::kColumnCount; ++i)
                if (!cell.isEmpty() && cell.compare(titles.at(i).trimmed(), Qt::CaseInsensitive) == 0)
                    column = i + 1;
        any = any || column != 0;
        columns.append(column);
    }
    // A first line in which no cell is a known title is treated as data, not as a title line.
    return any ? columns : QList<int>();
}

// Column numbers for cells read by position. A row with at least kColumnCount cells is a full row
// starting at ChannelNo; a shorter row starts at firstColumn. Cells running past the last column
// get 0 and are skipped later. Example: with firstColumn two before the last column, four cells
// map to those two columns and then 0, 0.
QList<int> GridOrder(int cellCount, int firstColumn) {
    QList<int> columns;
    const int first = cellCount >= T::kColumnCount ? T::ChannelNo : firstColumn;
    for (int i = 0; i < cellCount; ++i)
        columns.append(first + i <= T::kColumnCount ? first + i : 0);
    return columns;
}

// A tone by the tone rule, in any letter case as spreadsheets write it. A value the grid would
// limit is refused: a paste applies nothing it would have to change.
bool PasteTone(const QString& cell, const QStringList& noneTexts, QString& tone) {
    // A none text of any language clears the tone, ignoring letter case. Other text is upper-cased
    // before JudgeTone, and anything it does not plainly accept is refused, including a value it
    // would limit.
    for (const QString& none : noneTexts)
        if (cell.compare(none, Qt::CaseInsensitive) == 0) {
            tone.clear();
            return true;
        }
    const ToneJudgement judged = JudgeTone(cell.toUpper());
    if (judged.Result != ToneJudgement::Accepted)
        return false;
    tone = judged.Text;
    return true;
}

} // namespace

// The header has one cell per column from ChannelNo to kColumnCount, and missing titles become
// empty cells, so every line has the same number of cells. A channel not in use still writes its
// number. The text ends with a line break after its last row.
QString ChannelRowsToText(const ChannelTable& table, const QList<int>& channels, const QStringList& titles) {
    QStringList lines;
    QStringList header;
    for (int column = T::ChannelNo; column <= T::kColumnCount; ++column)
        header.append(column - 1 < titles.size() ? titles.at(column - 1) : QString());
    lines.append(header.join(QLatin1Char('\t')));
    for (const int k : channels) {
        QStringList cells{QString::number(k)};
        const bool inUse = table.IsChannelInUse(k);
        for (int column = T::RxFrequency; column <= T::kColumnCount; ++column)
            cells.append(inUse ? table.Text(k, column) : QString());
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

PastePlan PlanPaste(const ChannelTable& table, const TALL& state, const TLanguage& messages, int firstChannel,
                    const QString& text, const QStringList& titles, int firstColumn,
                    const QList<RowWords>& otherLanguages) {
    PastePlan plan;
    // A first column at ChannelNo or outside the table falls back to RxFrequency, so cells read by
    // position never land in the channel number.
    if (firstColumn <= T::ChannelNo || firstColumn > T::kColumnCount)
        firstColumn = T::RxFrequency;
    // The current language's titles and vocabulary go first, so they win when a word matches in
    // more than one language.
    QList<QStringList> titleSets{titles};
    QList<ChannelVocabulary> vocabularies{table.Vocabulary()};
    for (const RowWords& language : otherLanguages) {
        titleSets.append(language.Titles);
        vocabularies.append(language.Words);
    }
    QStringList noneTexts;
    for (const ChannelVocabulary& words : vocabularies)
        noneTexts.append(words.NoneText);
    QStringList lines = Lines(text);
    QList<int> columns;
    // Only the first line can be a title line. When it is recognised, it is dropped and its
    // columns apply to every row.
    if (!lines.isEmpty())
        columns = TitleColumns(Cells(lines.constFirst()), titleSets);
    if (!columns.isEmpty())
        lines.removeFirst();
    // Empty text, or a title line alone, refuses the whole paste with Column 0.
    if (lines.isEmpty()) {
        plan.Refused.append({firstChannel, 0, messages.PasteNothing});
        return plan;
    }
    // remaining counts the channels from firstChannel to the last row. Example: with 200 rows and
    // firstChannel 198 it is 3, so four lines are refused. std::max keeps the message from showing
    // a negative count when firstChannel lies past the end.
    const int remaining = table.RowCount() - firstChannel + 1;
    if (firstChannel < 1 || lines.size() > remaining) {
        plan.Refused.append(
            {firstChannel, 0,
             messages.PasteTooMany.arg(lines.size()).arg(firstChannel).arg(std::max(remaining, 0))});
        return plan;
    }
    // The band accepts kChannelBandMargin beyond each edge; range is that interval as text for the
    // refusal message.
    const double low = state.BandLow - kChannelBandMargin;
    const double high = state.BandHigh + kChannelBandMargin;
    const QString range = FormatFrequency(low) + QStringLiteral(" - ") + FormatFrequency(high);

    for (int row = 0; row < lines.size(); ++row) {
        const int k = firstChannel + row;
        const QStringList cells = Cells(lines.at(row));
        const QList<int> order =
            columns.isEmpty() ? GridOrder(static_cast<int>(cells.size()), firstColumn) : columns;
        // given maps a table column to its cell text. Cells mapped to 0 or to ChannelNo are
        // skipped, and a later cell for the same column overwrites an earlier one.
        std::map<int, QString> given;
        for (int i = 0; i < cells.size() && i < order.size(); ++i)
            if (order.at(i) > T::ChannelNo)
                given[order.at(i)] = cells.at(i);
        const auto refuse = [&](int column, const QString& reason) {
            plan.Refused.append({k, column, reason});
        };

        ChannelValues values;
        // values starts from the channel's current values when it is in use and readable, and
        // otherwise from ChannelValues' defaults.
        const bool inUse = table.IsChannelInUse(k) && table.GetChannelValues(k, values);
        const auto rx = given.find(T::RxFrequency);
        // An empty receive-frequency cell clears the channel, and its other cells are not checked.
        if (rx != given.end() && rx->second.isEmpty()) {
            plan.Rows[k] = std::nullopt;
            continue;
        }
        if (rx == given.end() && !inUse) {
            // Cells for a channel that has no frequency, and gets none, cannot be stored.
            plan.Rows[k] = std::nullopt;
            continue;
        }
        // Parses the cell, then compares whole FrequencyUnits of the value against both edges and
        // also requires IsStorableFrequency. On success it stores the snapped value; on a refusal
        // mhz is left unchanged.
        const auto frequency = [&](int column, double& mhz) {
            double v = 0;
            const QString& cell = given[column];
            if (!ParseFrequencyText(cell, v)) {
                refuse(column, messages.CellNotFrequency.arg(cell));
                return false;
            }
            const qint64 units = FrequencyUnits(v);
            if (units < FrequencyUnits(low) || units > FrequencyUnits(high) ||
                !TBWriteRead::IsStorableFrequency(v)) {
                refuse(column, messages.CellOutsideBand.arg(cell, range));
                return false;
            }
            mhz = SnapFrequency(v);
            return true;
        };
        if (rx != given.end()) {
            // Transmit follows receive only for a channel that was empty, and only when the
            // receive cell was accepted. A transmit cell in the same row is applied afterwards and
            // overrides it.
            const bool wasInUse = inUse;
            if (frequency(T::RxFrequency, values.RxFrequency) && !wasInUse)
                values.TxFrequency = values.RxFrequency; // a new channel transmits where it receives
        }
        if (const auto tx = given.find(T::TxFrequency); tx != given.end()) {
            // An empty transmit cell is not refused; it stores -1.0.
            if (tx->second.isEmpty())
                values.TxFrequency = -1.0;
            else
                frequency(T::TxFrequency, values.TxFrequency);
        }
        for (const int column : {T::RxTone, T::TxTone}) {
            const auto cell = given.find(column);
            if (cell == given.end())
                continue;
            QString tone;
            if (!PasteTone(cell->second, noneTexts, tone))
                refuse(column, MessageWith(messages.ToneRefused, cell->second));
            else
                (column == T::RxTone ? values.RxTone : values.TxTone) = tone;
        }
        // options is indexed by column - Power, so it must list the fields in the same order as
        // the columns Power through BusyLock.
        int* const options[] = {&values.Power,     &values.Bandwidth, &values.ScanAdd,
                                &values.OptSignal, &values.PttId,     &values.BusyLock};
        for (int column = T::Power; column <= T::BusyLock; ++column) {
            const auto cell = given.find(column);
            // An empty option cell has nothing to say: the channel keeps its item.
            if (cell == given.end() || cell->second.isEmpty())
                continue;
            int found = -1;
            // found is the item's index in whichever language's list matched, and that index is
            // stored directly, so every language's list must keep the same order. The refusal
            // message lists only the current language's items.
            for (const ChannelVocabulary& words : vocabularies) {
                const QStringList& items = words.ItemsOf(column);
                for (int i = 0; found < 0 && i < items.size(); ++i)
                    if (cell->second.compare(items.at(i), Qt::CaseInsensitive) == 0)
                        found = i;
            }
            if (found < 0)
                refuse(column, messages.CellNotItem.arg(
                                   cell->second, ListText(messages, table.Vocabulary().ItemsOf(column))));
            else
                *options[column - T::Power] = found;
        }
        // A row that had refusals still gets its values here; ApplyPaste then applies nothing from
        // the whole plan.
        plan.Rows[k] = values;
    }
    return plan;
}

// A refusal with Column 0 stands alone on its line. Any other names the channel and the column's
// title, or the column number when titles has no entry for it.
QString PasteRefusalText(const PastePlan& plan, const QStringList& titles, const TLanguage& messages) {
    QStringList lines;
    for (const PasteRefusal& r : plan.Refused) {
        if (r.Column == 0)
            lines.append(r.Reason);
        else
            lines.append(messages.PasteCell.arg(r.Channel).arg(
                r.Column - 1 < titles.size() ? titles.at(r.Column - 1) : QString::number(r.Column),
                r.Reason));
    }
    return lines.join(QLatin1Char('\n'));
}

void ApplyPaste(ChannelTable& table, TFun& functions, const PastePlan& plan) {
    // Any refusal stops the whole paste, so the table gets either every row of the plan or none.
    if (!plan.Refused.isEmpty())
        return;
    for (const auto& [k, values] : plan.Rows) {
        // A nullopt row clears the channel through ClearChannel, which is also given the function
        // settings.
        if (values)
            table.PutLoadedChannel(k, *values);
        else
            table.ClearChannel(k, functions);
    }
}
