#pragma once

#include "radiodata/ChannelTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

class TALL;
class TFun;
class TLanguage;

// Channels of the grid as tab-separated text and back: what the clipboard holds, so that rows go
// to a spreadsheet and return. The first line is the grid's column titles in the current language.

// The rows of `channels` (in that order), every column as the grid shows it; a channel not in use
// has its number and empty cells.
QString ChannelRowsToText(const ChannelTable& table, const QList<int>& channels, const QStringList& titles);

struct PasteRefusal {
    int Channel = 0;
    int Column = 0; // table column; 0 for a refusal of the whole paste
    QString Reason;
};

// What a paste would do: each channel from the first one on is replaced by a row of the text
// (nullopt: the row has no receive frequency and the channel is cleared). Nothing may be applied
// while anything is refused.
struct PastePlan {
    std::map<int, std::optional<ChannelValues>> Rows;
    QList<PasteRefusal> Refused;
};

// The words rows may have been copied in: the grid's titles, the none text and the option items of
// one language.
struct RowWords {
    QStringList Titles;
    ChannelVocabulary Words;
};

// Reads the text as the grid would take it, cell by cell: frequencies snapped and inside what the
// band accepts, tones by the tone rule (a limited one is refused here, naming the range), option
// cells by their list entries. The columns come from the title line (any order, letter case
// ignored, unknown ones skipped); text without one is in the grid's column order from
// `firstColumn` (the current cell's), with the channel number first when a row has every column.
// Titles, none texts and option items are also recognised in each of `otherLanguages`, so rows
// copied in one language paste in another. Cells the text lacks, and empty option cells, keep the
// channel's values, or a new channel's defaults.
PastePlan PlanPaste(const ChannelTable& table, const TALL& state, const TLanguage& messages, int firstChannel,
                    const QString& text, const QStringList& titles,
                    int firstColumn = ChannelTable::RxFrequency, const QList<RowWords>& otherLanguages = {});

// One line per refusal: "channel 3, Rx Tone: ..." in the current language.
QString PasteRefusalText(const PastePlan& plan, const QStringList& titles, const TLanguage& messages);

void ApplyPaste(ChannelTable& table, TFun& functions, const PastePlan& plan);
