#pragma once

#include "Codeplug.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

// Channels as CSV in the column layout the open-source radio programming tools share, so that they
// move between this program, those tools and spreadsheets.

// The columns, spelled and ordered as an export writes them.
const QStringList& CsvColumns();

// One line per channel in use, after the header; frequencies with six decimals.
QByteArray ChannelsToCsv(const Codeplug& plug);

// What the channels may hold: the frequencies the grid accepts for the band, and the channel count.
struct CsvLimits {
    double Low = 0.0;
    double High = 0.0;
    int ChannelCount = 128;
};

struct CsvRefusal {
    int Line = 0; // line of the file, counted from 1 (the header is line 1)
    QString Reason;
};

// The texts of the refusals, %1.. as each shows; English unless the program gives its language's.
struct CsvTexts {
    QString NotFrequency = QStringLiteral("%1 \"%2\" is not a frequency");
    QString NotCtcss = QStringLiteral("%1 \"%2\" is not a CTCSS tone this radio has");
    QString NotDcs = QStringLiteral("%1 \"%2\" is not a DCS code this radio has");
    QString Polarity = QStringLiteral("DtcsPolarity \"%1\" is not two letters N or R");
    QString CrossMode = QStringLiteral("CrossMode \"%1\" is not one this radio can hold");
    QString ToneMode = QStringLiteral("tone mode \"%1\" is not one this radio has");
    QString Location = QStringLiteral("Location \"%1\" is not a channel of this radio (1 to %2)");
    // %3 - %4 is the band with the margin the grid accepts around it, not the band itself.
    QString OutsideBand = QStringLiteral("%1 %2 MHz is outside the range this band accepts (%3 - %4 MHz)");
    QString ReceiveFrequency = QStringLiteral("the receive frequency");
    QString TransmitFrequency = QStringLiteral("the transmit frequency");
    QString Duplex = QStringLiteral("Duplex \"%1\" is not one of \"\", +, -, split, off");
    QString Mode = QStringLiteral("Mode \"%1\" is not one this radio has (FM or NFM)");
    QString Skip = QStringLiteral("Skip \"%1\" is not \"\" or S");
    QString Power = QStringLiteral("Power \"%1\" is neither a level (High, Mid, Low) nor a wattage");
    QString Repeated = QStringLiteral("channel %1 is given a second time");
    QString NoHeader = QStringLiteral("the header names no Location and Frequency columns");
    QString Line = QStringLiteral("line %1: %2");
};

struct CsvChannels {
    std::map<int, ChannelValues> Channels; // the rows that could be taken, by channel number
    QList<CsvRefusal> Refused;
};

// Reads the CSV: columns by their header, in any order and letter case, unknown ones ignored; a
// UTF-8 byte-order mark and CRLF or LF line ends. Fields this radio has and the format lacks
// (signalling, PTT ID, busy lock) come from `base`'s channel of the same number, or the defaults of
// a new channel. A row the radio cannot hold is refused with its line and reason; a file without
// the Location and Frequency columns refuses line 1.
CsvChannels ChannelsFromCsv(const QByteArray& csv, const Codeplug& base, const CsvLimits& limits,
                            const CsvTexts& texts = CsvTexts());

// A CSV line's fields: commas outside double quotes separate them, "" inside quotes is one quote.
// `closed`, when given, tells whether every quote was closed.
QStringList SplitCsvLine(const QString& line, bool* closed = nullptr);

// The refusals as lines of text ("line 4: ...").
QString CsvRefusalText(const QList<CsvRefusal>& refused, const CsvTexts& texts = CsvTexts());
