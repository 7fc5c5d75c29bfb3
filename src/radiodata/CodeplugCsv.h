#pragma once

#include "Codeplug.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <map>

// Channels as CSV in the column layout the open-source radio programming tools share, so that they
// move between this program, those tools and spreadsheets.

// The columns, spelled and ordered as an export writes them.
const QStringList& CsvColumns();

// One line per channel in use, after the header; frequencies with six decimals.
QByteArray ChannelsToCsv(const Codeplug& plug);

// Refused rows a message lists before "... and N more", and those the program keeps for the
// message's scrollable details.
constexpr int kCsvListedRefusals = 20;
constexpr int kCsvDetailRefusals = 1000;

// What the channels may hold: the frequencies the grid accepts for the band, and the channel count.
struct CsvLimits {
    double Low = 0.0;
    double High = 0.0;
    int ChannelCount = 128;
    // How many refusals are kept with their text; the others are only counted.
    int KeptRefusals = std::numeric_limits<int>::max();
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
    QString NoHeaderTried = QStringLiteral("%1 (separators tried: comma and semicolon)");
    QString TextAfterQuote = QStringLiteral("text \"%1\" after the closing quote of a field");
    QString OpenQuote = QStringLiteral("a quote opened on this line is not closed");
    QString LongField = QStringLiteral("%1... (%2 characters)");
    QString More = QStringLiteral("... and %1 more");
    QString NoRows = QStringLiteral("the file holds no channel rows");
    QString Imported = QStringLiteral("imported %1 channels (rows skipped: %2)");
    QString ImportedOne = QStringLiteral("imported 1 channel (rows skipped: %2)");
    QString NoNames =
        QStringLiteral("this radio stores no channel names: the Name and Comment columns are not imported");
};

struct CsvChannels {
    std::map<int, ChannelValues> Channels; // the rows that could be taken, by channel number
    QList<CsvRefusal> Refused;             // the first CsvLimits::KeptRefusals of them
    int RefusedCount = 0;                  // all refused rows
    bool HasNames = false;                 // a Name or Comment field holds text
};

// Reads the CSV: columns by their header, in any order and letter case, unknown ones ignored; a
// UTF-8 byte-order mark; CRLF, LF or CR record ends; quoted fields that hold separators, quotes and
// line breaks. A header split by semicolons makes a semicolon file, in which a decimal comma is read
// as the decimal point. Rows of only empty fields are skipped like empty lines. Fields this radio has and the
// format lacks (signalling, PTT ID, busy lock) come from `base`'s channel of the same number, or the defaults
// of a new channel. A row the radio cannot hold is refused with its line and reason; a file without the
// Location and Frequency columns refuses line 1.
CsvChannels ChannelsFromCsv(const QByteArray& csv, const Codeplug& base, const CsvLimits& limits,
                            const CsvTexts& texts = CsvTexts());

// One record of a CSV text and the line it starts on (counted from 1).
struct CsvRecord {
    enum class Fault { None, TextAfterQuote, OpenQuote };
    QStringList Fields;
    int Line = 0;
    Fault Problem = Fault::None;
    QString After; // with TextAfterQuote: the text that follows the quote
    // True when every field is empty or blank: a cleared row.
    bool IsBlank() const;
};

// The records of a CSV text: `separator` outside double quotes separates fields, "" inside quotes
// is one quote, and a record ends at CRLF, LF or CR outside quotes. Blanks around a quoted field
// are dropped; other text after its closing quote is a fault of the record.
QList<CsvRecord> SplitCsvRecords(const QString& text, QChar separator = QLatin1Char(','));

// A field's text for a message: shown readable, and a field longer than 200 characters by its
// first 60 and its length.
QString CsvFieldText(const QString& field, const CsvTexts& texts = CsvTexts());

// The refusals as lines of text ("line 4: ..."), and "... and N more" for those not kept.
QString CsvRefusalText(const QList<CsvRefusal>& refused, const CsvTexts& texts = CsvTexts(), int total = 0);

// What a successful import did: the channels taken, the rows skipped and, when the file gives
// channel names, that this radio has none. One line each.
QString CsvImportSummary(const CsvChannels& got, const CsvTexts& texts = CsvTexts());
