#include "CodeplugCsv.h"

#include "core/FileIo.h"
#include "core/Values.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace {

// The radio's two power levels, in watts, for a power column that gives a wattage.
constexpr double kLowWatts = 1.0;
constexpr double kHighWatts = 5.0;
// Transmit frequencies further than this from the receive one are written as "split".
constexpr double kLargestOffsetMhz = 70.0;

// Defaults of the tone columns that a row's tone mode does not use, as the other tools write them.
const QString kDefaultCtcss = QStringLiteral("88.5");
const QString kDefaultDcs = QStringLiteral("023");

enum Column {
    Location,
    Name,
    Frequency,
    Duplex,
    Offset,
    Tone,
    RToneFreq,
    CToneFreq,
    DtcsCode,
    DtcsPolarity,
    RxDtcsCode,
    CrossMode,
    Mode,
    TStep,
    Skip,
    Power,
    Comment,
    ColumnCount = 21
};

QString SixDecimals(double mhz) {
    const qint64 units = FrequencyUnits(mhz);
    return QStringLiteral("%1.%2").arg(units / 100000).arg((units % 100000) * 10, 6, 10, QLatin1Char('0'));
}

bool IsCtcss(const QString& tone) {
    return !tone.isEmpty() && tone.at(0).isDigit();
}
bool IsDcs(const QString& tone) {
    return tone.size() == 5 && tone.at(0) == QLatin1Char('D');
}
QString DcsCode(const QString& tone) {
    return tone.mid(1, 3);
}
// The other tools call this radio's inverted polarity "R" (reversed).
QChar Polarity(const QString& tone) {
    return IsDcs(tone) && tone.at(4).toUpper() == QLatin1Char('I') ? QLatin1Char('R') : QLatin1Char('N');
}

// One data row: its fields by column, and the first reason it cannot be taken.
struct Row {
    const QHash<int, int>& Where; // column -> field index
    const QStringList& Fields;
    QString Why;
    const CsvTexts& T;
    bool DecimalComma = false; // a semicolon file, as a spreadsheet of a decimal-comma locale saves it

    bool Has(int column) const { return Where.contains(column); }
    QString Text(int column) const {
        const int at = Where.value(column, -1);
        QString text = at >= 0 && at < Fields.size() ? Fields.at(at).trimmed() : QString();
        if (DecimalComma && IsNumberColumn(column))
            text.replace(QLatin1Char(','), QLatin1Char('.'));
        return text;
    }
    static bool IsNumberColumn(int column) {
        return column == Frequency || column == Offset || column == RToneFreq || column == CToneFreq ||
               column == Power;
    }
    bool Refuse(const QString& reason) {
        if (Why.isEmpty())
            Why = reason;
        return false;
    }
    bool Refused() const { return !Why.isEmpty(); }
};

double Mhz(Row& row, const QString& text, const char* column) {
    double v = 0.0;
    if (!ParseFrequencyText(text, v) || v < 0)
        row.Refuse(row.T.NotFrequency.arg(QLatin1String(column), text));
    return v;
}

// Tones are judged by the tone rule, as the editors judge them: every tone they accept (off the
// lists, such as 63.3, included) imports. The file comes from other tools too, so a code only a
// damaged tone field reads as (D089N) is refused.
QString CtcssTone(Row& row, int column, const char* name) {
    const QString text = row.Text(column);
    const bool number = !text.isEmpty() && text.at(0).isDigit();
    const ToneJudgement judged = JudgeTone(text);
    // A value the grid would limit is refused: an import stores nothing it would have to change.
    if (!number || judged.Result != ToneJudgement::Accepted)
        row.Refuse(row.T.NotCtcss.arg(QLatin1String(name), text));
    return judged.Text;
}

QString DcsTone(Row& row, int column, const char* name, QChar polarity) {
    const QString code = row.Text(column);
    const QString digits = code.size() < 3 ? QString(3 - code.size(), QLatin1Char('0')) + code : code;
    const QString tone =
        QStringLiteral("D%1%2").arg(digits.toUpper()).arg(polarity == QLatin1Char('R') ? 'I' : 'N');
    if (code.isEmpty() || JudgeTone(tone).Result != ToneJudgement::Accepted)
        row.Refuse(row.T.NotDcs.arg(QLatin1String(name), code));
    return tone;
}

// One side of a cross mode: 0 nothing, 1 CTCSS, 2 DCS, -1 not a side.
int CrossSide(const QString& side) {
    if (side.isEmpty())
        return 0;
    if (side.compare(QLatin1String("Tone"), Qt::CaseInsensitive) == 0)
        return 1;
    if (side.compare(QLatin1String("DTCS"), Qt::CaseInsensitive) == 0)
        return 2;
    return -1;
}

// Transmit and receive tones of a row, from its tone mode.
bool ReadTones(Row& row, ChannelValues& ch) {
    const QString mode = row.Text(Tone);
    int tx = 0, rx = 0; // as CrossSide counts them
    int rxDcsColumn = RxDtcsCode;
    if (mode.isEmpty()) {
        // No tones.
    } else if (mode.compare(QLatin1String("Tone"), Qt::CaseInsensitive) == 0) {
        tx = 1;
    } else if (mode.compare(QLatin1String("TSQL"), Qt::CaseInsensitive) == 0) {
        tx = rx = 1;
    } else if (mode.compare(QLatin1String("DTCS"), Qt::CaseInsensitive) == 0) {
        tx = rx = 2;
        rxDcsColumn = DtcsCode;
    } else if (mode.compare(QLatin1String("Cross"), Qt::CaseInsensitive) == 0) {
        const QString cross = row.Text(CrossMode);
        const int arrow = static_cast<int>(cross.indexOf(QLatin1String("->")));
        tx = arrow < 0 ? -1 : CrossSide(cross.left(arrow));
        rx = arrow < 0 ? -1 : CrossSide(cross.mid(arrow + 2));
        if (tx < 0 || rx < 0 || (tx == 0 && rx == 0))
            return row.Refuse(row.T.CrossMode.arg(cross));
    } else {
        return row.Refuse(row.T.ToneMode.arg(mode));
    }
    // Only a row with a DCS side reads the polarity; the others may hold anything there, as the
    // other tone columns they do not use.
    QString polarity = QStringLiteral("NN");
    if (tx == 2 || rx == 2) {
        const QString given = row.Text(DtcsPolarity);
        if (!given.isEmpty())
            polarity = given.toUpper();
        const QString letters = QStringLiteral("NR");
        if (polarity.size() != 2 || !letters.contains(polarity.at(0)) || !letters.contains(polarity.at(1)))
            return row.Refuse(row.T.Polarity.arg(given));
    }
    // In TSQL both directions use the tone of cToneFreq.
    const bool tsql = tx == 1 && rx == 1 && mode.compare(QLatin1String("TSQL"), Qt::CaseInsensitive) == 0;
    ch.TxTone = tx == 1   ? CtcssTone(row, tsql ? CToneFreq : RToneFreq, tsql ? "cToneFreq" : "rToneFreq")
                : tx == 2 ? DcsTone(row, DtcsCode, "DtcsCode", polarity.at(0))
                          : QString();
    ch.RxTone = rx == 1   ? CtcssTone(row, CToneFreq, "cToneFreq")
                : rx == 2 ? DcsTone(row, rxDcsColumn, rxDcsColumn == DtcsCode ? "DtcsCode" : "RxDtcsCode",
                                    polarity.at(1))
                          : QString();
    return !row.Refused();
}

bool ReadRow(Row& row, const Codeplug& base, const CsvLimits& limits, int& channel, ChannelValues& ch) {
    bool ok = false;
    channel = row.Text(Location).toInt(&ok);
    if (!ok || channel < 1 || channel > limits.ChannelCount)
        return row.Refuse(row.T.Location.arg(row.Text(Location)).arg(limits.ChannelCount));
    // Fields the format lacks keep what the channel holds, or a new channel's defaults.
    const auto existing = base.Channels.find(channel);
    ch = existing != base.Channels.end() ? existing->second : ChannelValues();

    const auto inBand = [&](double mhz, const QString& what) {
        const qint64 units = FrequencyUnits(mhz);
        if (!row.Refused() && (units < FrequencyUnits(limits.Low) || units > FrequencyUnits(limits.High)))
            row.Refuse(row.T.OutsideBand.arg(what, FormatFrequency(mhz), FormatFrequency(limits.Low),
                                             FormatFrequency(limits.High)));
        return SnapFrequency(mhz);
    };
    const double rx = Mhz(row, row.Text(Frequency), "Frequency");
    ch.RxFrequency = inBand(rx, row.T.ReceiveFrequency);

    // Offset is read only where Duplex gives it a meaning; an empty one is no offset, but a split
    // needs its transmit frequency.
    const QString duplex = row.Text(Duplex).toLower();
    const auto offset = [&] {
        return row.Text(Offset).isEmpty() ? 0.0 : Mhz(row, row.Text(Offset), "Offset");
    };
    if (duplex.isEmpty())
        ch.TxFrequency = ch.RxFrequency;
    else if (duplex == QLatin1String("+"))
        ch.TxFrequency = inBand(rx + offset(), row.T.TransmitFrequency);
    else if (duplex == QLatin1String("-"))
        ch.TxFrequency = inBand(rx - offset(), row.T.TransmitFrequency);
    else if (duplex == QLatin1String("split"))
        ch.TxFrequency = inBand(Mhz(row, row.Text(Offset), "Offset"), row.T.TransmitFrequency);
    else if (duplex == QLatin1String("off"))
        ch.TxFrequency = -1.0;
    else
        return row.Refuse(row.T.Duplex.arg(row.Text(Duplex)));

    // A receive-only channel keeps its transmit tone: the radio stores it, and an export writes it.
    if (row.Has(Tone) && !ReadTones(row, ch))
        return false;

    const QString mode = row.Text(Mode);
    if (mode.compare(QLatin1String("FM"), Qt::CaseInsensitive) == 0)
        ch.Bandwidth = 1;
    else if (mode.compare(QLatin1String("NFM"), Qt::CaseInsensitive) == 0)
        ch.Bandwidth = 0;
    else if (!mode.isEmpty())
        return row.Refuse(row.T.Mode.arg(mode));

    if (row.Has(Skip)) {
        // "P", a priority channel elsewhere, is scanned here like any other.
        const QString skip = row.Text(Skip);
        if (skip.isEmpty() || skip.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
            ch.ScanAdd = 1;
        else if (skip.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            ch.ScanAdd = 0;
        else
            return row.Refuse(row.T.Skip.arg(skip));
    }

    QString power = row.Text(Power);
    if (power.compare(QLatin1String("High"), Qt::CaseInsensitive) == 0) {
        ch.Power = 1;
    } else if (power.compare(QLatin1String("Low"), Qt::CaseInsensitive) == 0) {
        ch.Power = 0;
    } else if (power.compare(QLatin1String("Mid"), Qt::CaseInsensitive) == 0 ||
               power.compare(QLatin1String("Medium"), Qt::CaseInsensitive) == 0) {
        // A three-level radio's middle level lies between ours, as 3 W does: high keeps the
        // channel's reach, where low could lose the repeater it was set up for.
        ch.Power = 1;
    } else if (!power.isEmpty()) {
        if (power.endsWith(QLatin1Char('W'), Qt::CaseInsensitive))
            power.chop(1);
        const double watts = QLocale::c().toDouble(power.trimmed(), &ok);
        if (!ok || !std::isfinite(watts) || watts < 0)
            return row.Refuse(row.T.Power.arg(row.Text(Power)));
        ch.Power = std::abs(watts - kHighWatts) <= std::abs(watts - kLowWatts) ? 1 : 0;
    }
    return !row.Refused();
}

} // namespace

const QStringList& CsvColumns() {
    static const QStringList columns = {
        QStringLiteral("Location"),     QStringLiteral("Name"),       QStringLiteral("Frequency"),
        QStringLiteral("Duplex"),       QStringLiteral("Offset"),     QStringLiteral("Tone"),
        QStringLiteral("rToneFreq"),    QStringLiteral("cToneFreq"),  QStringLiteral("DtcsCode"),
        QStringLiteral("DtcsPolarity"), QStringLiteral("RxDtcsCode"), QStringLiteral("CrossMode"),
        QStringLiteral("Mode"),         QStringLiteral("TStep"),      QStringLiteral("Skip"),
        QStringLiteral("Power"),        QStringLiteral("Comment"),    QStringLiteral("URCALL"),
        QStringLiteral("RPT1CALL"),     QStringLiteral("RPT2CALL"),   QStringLiteral("DVCODE")};
    return columns;
}

QByteArray ChannelsToCsv(const Codeplug& plug) {
    QString out = CsvColumns().join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const auto& [k, ch] : plug.Channels) {
        QStringList f(ColumnCount);
        f[Location] = QString::number(k);
        f[Frequency] = SixDecimals(ch.RxFrequency);
        f[Offset] = SixDecimals(0.0);
        if (ch.TxFrequency < 0) {
            f[Duplex] = QStringLiteral("off");
        } else if (FrequencyUnits(ch.TxFrequency) != FrequencyUnits(ch.RxFrequency)) {
            const double diff = ch.TxFrequency - ch.RxFrequency;
            if (std::abs(diff) > kLargestOffsetMhz) {
                f[Duplex] = QStringLiteral("split");
                f[Offset] = SixDecimals(ch.TxFrequency);
            } else {
                f[Duplex] = diff > 0 ? QStringLiteral("+") : QStringLiteral("-");
                f[Offset] = SixDecimals(std::abs(diff));
            }
        }
        f[RToneFreq] = f[CToneFreq] = kDefaultCtcss;
        f[DtcsCode] = f[RxDtcsCode] = kDefaultDcs;
        f[CrossMode] = QStringLiteral("Tone->Tone");
        const QString tx = ch.TxTone, rx = ch.RxTone;
        f[DtcsPolarity] = QString(Polarity(tx)) + Polarity(rx);
        if (tx.isEmpty() && rx.isEmpty()) {
            // No tones: the mode column stays empty.
        } else if (IsCtcss(tx) && rx.isEmpty()) {
            f[Tone] = QStringLiteral("Tone");
            f[RToneFreq] = tx;
        } else if (IsCtcss(tx) && tx == rx) {
            f[Tone] = QStringLiteral("TSQL");
            f[RToneFreq] = f[CToneFreq] = tx;
        } else if (IsDcs(tx) && IsDcs(rx) && DcsCode(tx) == DcsCode(rx)) {
            f[Tone] = QStringLiteral("DTCS");
            f[DtcsCode] = f[RxDtcsCode] = DcsCode(tx);
        } else {
            f[Tone] = QStringLiteral("Cross");
            const QString txSide = IsCtcss(tx) ? QStringLiteral("Tone")
                                   : IsDcs(tx) ? QStringLiteral("DTCS")
                                               : QString();
            const QString rxSide = IsCtcss(rx) ? QStringLiteral("Tone")
                                   : IsDcs(rx) ? QStringLiteral("DTCS")
                                               : QString();
            f[CrossMode] = txSide + QStringLiteral("->") + rxSide;
            if (IsCtcss(tx))
                f[RToneFreq] = tx;
            if (IsDcs(tx))
                f[DtcsCode] = DcsCode(tx);
            if (IsCtcss(rx))
                f[CToneFreq] = rx;
            if (IsDcs(rx))
                f[RxDtcsCode] = DcsCode(rx);
        }
        f[Mode] = ch.Bandwidth == 0 ? QStringLiteral("NFM") : QStringLiteral("FM");
        // Informative only: the raster the receive frequency lies on.
        f[TStep] =
            FrequencyUnits(ch.RxFrequency) % 500 == 0 ? QStringLiteral("5.00") : QStringLiteral("6.25");
        f[Skip] = ch.ScanAdd == 0 ? QStringLiteral("S") : QString();
        f[Power] = ch.Power == 0 ? QStringLiteral("Low") : QStringLiteral("High");
        out += f.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

namespace {

// The header's columns: column -> field index.
QHash<int, int> HeaderColumns(const QStringList& header) {
    QHash<int, int> where;
    for (int i = 0; i < header.size(); ++i)
        for (int c = 0; c < ColumnCount; ++c)
            if (!where.contains(c) &&
                CsvColumns().at(c).compare(header.at(i).trimmed(), Qt::CaseInsensitive) == 0)
                where.insert(c, i);
    return where;
}

bool HasChannelColumns(const QHash<int, int>& where) {
    return where.contains(Location) && where.contains(Frequency);
}

// A refusal quotes the field it is about; a very long or unprintable one is shown shortened.
QString WithFieldsShown(QString reason, const QStringList& fields, const CsvTexts& texts) {
    for (const QString& field : fields) {
        const QString text = field.trimmed();
        const QString shown = CsvFieldText(text, texts);
        if (!text.isEmpty() && shown != text)
            reason.replace(text, shown);
    }
    return reason;
}

} // namespace

CsvChannels ChannelsFromCsv(const QByteArray& csv, const Codeplug& base, const CsvLimits& limits,
                            const CsvTexts& texts) {
    CsvChannels result;
    QByteArray bytes = csv;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    // The separator is the one that splits the header into the columns a channel needs.
    QList<CsvRecord> records = SplitCsvRecords(text, QLatin1Char(','));
    QHash<int, int> where = records.isEmpty() ? QHash<int, int>() : HeaderColumns(records.first().Fields);
    bool semicolons = false;
    if (!HasChannelColumns(where)) {
        QList<CsvRecord> split = SplitCsvRecords(text, QLatin1Char(';'));
        const QHash<int, int> found =
            split.isEmpty() ? QHash<int, int>() : HeaderColumns(split.first().Fields);
        if (HasChannelColumns(found)) {
            records = std::move(split);
            where = found;
            semicolons = true;
        }
    }
    if (!HasChannelColumns(where)) {
        result.Refused.append({1, texts.NoHeaderTried.arg(texts.NoHeader)});
        result.RefusedCount = 1;
        return result;
    }
    const auto refuse = [&](int line, const QString& why) {
        if (result.Refused.size() < limits.KeptRefusals)
            result.Refused.append({line, why});
        ++result.RefusedCount;
    };
    for (qsizetype i = 1; i < records.size(); ++i) {
        const CsvRecord& record = records.at(i);
        if (record.Problem == CsvRecord::Fault::None && record.IsBlank())
            continue;
        Row row{where, record.Fields, QString(), texts, semicolons};
        if (!row.Text(Name).isEmpty() || !row.Text(Comment).isEmpty())
            result.HasNames = true;
        if (record.Problem == CsvRecord::Fault::TextAfterQuote) {
            refuse(record.Line, texts.TextAfterQuote.arg(CsvFieldText(record.After, texts)));
            continue;
        }
        if (record.Problem == CsvRecord::Fault::OpenQuote) {
            refuse(record.Line, texts.OpenQuote);
            continue;
        }
        int channel = 0;
        ChannelValues ch;
        if (ReadRow(row, base, limits, channel, ch) && result.Channels.count(channel))
            row.Refuse(row.T.Repeated.arg(channel));
        if (row.Refused())
            refuse(record.Line, WithFieldsShown(row.Why, record.Fields, texts));
        else
            result.Channels[channel] = ch;
    }
    return result;
}

QString CsvFieldText(const QString& field, const CsvTexts& texts) {
    constexpr int kLongField = 200;
    constexpr int kShownOfLong = 60;
    if (field.size() > kLongField)
        return texts.LongField.arg(ReadableText(field.left(kShownOfLong), kShownOfLong)).arg(field.size());
    return ReadableText(field, kLongField);
}

QString CsvRefusalText(const QList<CsvRefusal>& refused, const CsvTexts& texts, int total) {
    QStringList lines;
    for (const CsvRefusal& r : refused)
        lines.append(texts.Line.arg(r.Line).arg(r.Reason));
    if (total > refused.size())
        lines.append(texts.More.arg(total - refused.size()));
    return lines.join(QLatin1Char('\n'));
}

QString CsvImportSummary(const CsvChannels& got, const CsvTexts& texts) {
    const int count = static_cast<int>(got.Channels.size());
    QString summary = (count == 1 ? texts.ImportedOne : texts.Imported);
    summary.replace(QLatin1String("%1"), QString::number(count));
    summary.replace(QLatin1String("%2"), QString::number(got.RefusedCount));
    if (got.HasNames)
        summary += QLatin1Char('\n') + texts.NoNames;
    return summary;
}

bool CsvRecord::IsBlank() const {
    for (const QString& f : Fields)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

QList<CsvRecord> SplitCsvRecords(const QString& text, QChar separator) {
    QList<CsvRecord> records;
    CsvRecord record;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quoted field has closed; only blanks may follow it
    int line = 1;
    record.Line = 1;
    const auto endField = [&] {
        record.Fields.append(field);
        field.clear();
        afterQuote = false;
    };
    const auto endRecord = [&] {
        endField();
        records.append(record);
        record = CsvRecord();
        record.Line = line;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        // CRLF is one line end.
        const auto takeLineEnd = [&] {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
        };
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else if (lineEnd) {
                // A line break inside quotes is kept as one LF, whatever the file used.
                takeLineEnd();
                field += QLatin1Char('\n');
            } else {
                field += c;
            }
        } else if (c == separator) {
            endField();
        } else if (lineEnd) {
            takeLineEnd();
            endRecord();
        } else if (afterQuote) {
            if (c.isSpace())
                continue;
            if (record.Problem == CsvRecord::Fault::None) {
                record.Problem = CsvRecord::Fault::TextAfterQuote;
                qsizetype end = i;
                while (end < n && text.at(end) != separator && text.at(end) != QLatin1Char('\n') &&
                       text.at(end) != QLatin1Char('\r'))
                    ++end;
                record.After = text.mid(i, end - i);
            }
            field += c;
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            // Blanks before an opening quote do not count.
            field.clear();
            quoted = true;
        } else {
            // A quote inside unquoted text is taken as it is, as spreadsheets read it.
            field += c;
        }
    }
    if (quoted)
        record.Problem = CsvRecord::Fault::OpenQuote;
    // The last line end ends the last record; text after it is one more record.
    if (quoted || !field.isEmpty() || !record.Fields.isEmpty() || afterQuote)
        endRecord();
    return records;
}
