/*
 * Moves the program's data between its tables, codeplug values, .dat files and CSV files, and
 * words their failures for the user. SnapshotCodeplug gathers the channels in use, the function
 * settings, the message, the band and the identity into one Codeplug, which saving and CSV export
 * then encode. Reading goes through DecodeDatFileAt, which reads within a size limit and decodes
 * against the catalogue and band list before OpenDatFile changes any state. Failures are shown
 * through a Prompter, with the reason above the file name. The *TextsOf functions copy language
 * strings into the readers' message structs, so those readers need no TLanguage.
 */
#include "DatCommands.h"

#include "Maindb.h"

#include "core/FileIo.h"
#include "core/Prompt.h"
#include "core/Values.h"
#include "radiodata/DatFile.h"
#include "radiodata/WriteRead.h"

#include <QDir>

namespace {

// The reason on its own line in the user's language, the file name on the next.
QString Named(const QString& fileName, const QString& what) {
    return what + QLatin1Char('\n') + ReadableText(QDir::toNativeSeparators(fileName), 256);
}

// A file that is not regular or is too large has its own message; every other fault puts the
// reason the file layer gave into FileReadError.
QString ReadFailure(const TLanguage& m, const FileResult& r) {
    switch (r.Fault) {
    case FileFault::NotRegular:
        return m.FileNotRegular;
    case FileFault::TooLarge:
        return m.FileTooLarge;
    default:
        return MessageWith(m.FileReadError, r.Reason);
    }
}

} // namespace

// Channels are numbered from 1 to RowCount, and only those in use go into Channels. The first
// channel that cannot be read stops the snapshot with its error. plug is assigned only on success,
// so a failure leaves the caller's value as it was.
bool SnapshotCodeplug(const TfMaindb& db, Codeplug& plug, QString* error) {
    Codeplug p;
    p.Identity = db.AppState.RadioIdentity;
    p.BandId = db.BandList.BandIdOf(db.AppState.BandName);
    for (int k = 1; k <= db.MainTable.RowCount(); ++k) {
        if (!db.MainTable.IsChannelInUse(k))
            continue;
        ChannelValues values;
        if (!db.MainTable.GetChannelValues(k, values, error))
            return false;
        p.Channels[k] = values;
    }
    p.Functions = db.FunctionSettings;
    p.Message = db.EmbeddedMessage;
    plug = p;
    return true;
}

bool ApplyReadCodeplug(TfMaindb& db, const Codeplug& plug, QString* error) {
    // The model is looked up before anything changes, so an unknown identity leaves the program's
    // data as it was.
    TMacType* model = db.Catalogue.FindByIdentity(plug.Identity);
    if (!model) {
        if (error)
            *error = QStringLiteral("the model \"%1\" is not in the catalogue").arg(plug.Identity);
        return false;
    }
    TALL& state = db.AppState;
    // SelectModel comes first because the staging and main tables below are sized from
    // state.ChannelCount. The band name is looked up from the plug's band id.
    SelectModel(state, model);
    state.RadioIdentity = plug.Identity;
    ApplyBandName(state, db.BandList.BandTextOf(plug.BandId));

    // The channels fill the staging table first; the main table is then emptied to the model's
    // channel count and filled from the staging table.
    db.StagingTable.PrepareStagingTable(state.ChannelCount);
    for (const auto& [k, values] : plug.Channels)
        db.StagingTable.PutDecodedChannel(k, values);
    db.FunctionSettings = plug.Functions;
    ClampFunctionSettings(db.FunctionSettings);
    db.EmbeddedMessage = plug.Message;
    state.Modified = true;

    db.MainTable.ResetChannelTable(state.ChannelCount);
    db.MainTable.CopyStagingToMain(db.StagingTable);
    return true;
}

bool SaveDatFile(TfMaindb& db, const QString& fileName, SaveMode mode, Prompter& prompter,
                 const QDateTime& when) {
    // Any other value, such as an integer cast to SaveMode, returns false without a message.
    if (mode != SaveMode::CurrentName && mode != SaveMode::ChosenName)
        return false;
    TALL& state = db.AppState;
    // The caption of every other file failure.
    const auto fail = [&](const QString& what) {
        ShowPrompt(prompter, db.Messages.Confirmation, Named(fileName, what), Prompter::Information);
        return false;
    };
    if (!state.Model)
        return fail(QStringLiteral("no model is selected"));
    Codeplug plug;
    QString error;
    if (!SnapshotCodeplug(db, plug, &error))
        return fail(error);

    // Both strings get one character per channel of the model. In ChannelUsedBits a channel is '1'
    // when used; in ScanAddBits it is '1' only when used with ScanAdd equal to 1. Example: a
    // 4-channel model with channels 1 and 3 used and 3 scan-added gives "1010" and "0010". They
    // are rebuilt even when the write then fails.
    state.ChannelUsedBits.clear();
    state.ScanAddBits.clear();
    for (int k = 1; k <= state.Model->ChannelCount; ++k) {
        const auto it = plug.Channels.find(k);
        const bool used = it != plug.Channels.end();
        state.ChannelUsedBits += used ? QLatin1Char('1') : QLatin1Char('0');
        state.ScanAddBits += used && it->second.ScanAdd == 1 ? QLatin1Char('1') : QLatin1Char('0');
    }

    // The time stamp is `when` as yyyy-MM-dd HH:mm. Modified is cleared only after the write
    // reports success.
    const QByteArray bytes =
        EncodeDatFile(plug, *state.Model, state.BandName, when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const FileResult written = WriteOutputFile(fileName, bytes);
    if (!written)
        return fail(MessageWith(db.Messages.FileSaveError, written.Reason));
    state.Modified = false;
    return true;
}

// A zero-byte file gets its own message, and a short one names its size and the size expected. An
// undecodable field gives its file offset through HexAddress. Ok gives an empty string.
QString DatProblemText(const TLanguage& m, DatStatus status, const DatProblem& problem) {
    switch (status) {
    case DatStatus::TooShort:
        return problem.Bytes == 0 ? m.NotCodeplugEmpty
                                  : MessageWith(m.FileTooShort, QString::number(problem.Bytes),
                                                QString::number(problem.Expected));
    case DatStatus::NotCodeplug:
        return m.NotCodeplugHeader;
    case DatStatus::UnknownModel:
        return MessageWith(m.FileUnknownModel, problem.Identity);
    case DatStatus::Undecodable:
        return MessageWith(m.FileUndecodable, HexAddress(problem.FileOffset));
    case DatStatus::Ok:
        break;
    }
    return QString();
}

QString DatRefusalText(const TLanguage& m, const QString& path, DatStatus status, const DatProblem& problem,
                       const QString& found) {
    QString why = DatProblemText(m, status, problem);
    if (!found.isEmpty())
        why += QStringLiteral(" [") + found + QLatin1Char(']');
    // TooShort and NotCodeplug are worded as no codeplug; every other status falls through to
    // Named, with the reason above the path.
    switch (status) {
    // An empty, short or foreign file is said to be no codeplug, not a radio of another model.
    case DatStatus::TooShort:
    case DatStatus::NotCodeplug:
        return MessageWith(m.NotCodeplug, ReadableText(QDir::toNativeSeparators(path), 256), why);
    case DatStatus::UnknownModel:
    case DatStatus::Undecodable:
    case DatStatus::Ok:
        break;
    }
    return Named(path, why);
}

namespace {

// Reads and decodes fileName; false with the message for the user. vfoFallbackLow as DecodeDatFile.
bool DecodeDatFileAt(const TfMaindb& db, const QString& path, std::optional<double> vfoFallbackLow,
                     DatContents& contents, QString& message) {
    // The limit comes from MaxDatFileBytes of the catalogue, so an oversized file is refused by
    // the read with TooLarge before any decoding.
    QByteArray bytes;
    const FileResult read = ReadFileLimited(path, MaxDatFileBytes(db.Catalogue), bytes);
    if (!read) {
        message = Named(path, ReadFailure(db.Messages, read));
        return false;
    }
    DatProblem problem;
    const DatStatus status =
        DecodeDatFile(bytes, db.Catalogue, db.BandList, vfoFallbackLow, contents, nullptr, &problem);
    if (status == DatStatus::Ok)
        return true;
    message = DatRefusalText(db.Messages, path, status, problem);
    // An unknown model gets ModError on its own line above the refusal.
    if (status == DatStatus::UnknownModel)
        message = db.Messages.ModError + QLatin1Char('\n') + message;
    return false;
}

} // namespace

bool OpenDatFile(TfMaindb& db, QString& fileName, Prompter& prompter) {
    TALL& state = db.AppState;
    const QString path = fileName;
    const TLanguage& m = db.Messages;
    // The frequency mode falls back to the current band, which opening a file does not change
    // unless the user takes the file's band.
    double low = 0.0, high = 0.0;
    // Only the low edge of the current band is used, as the VFO fallback for the first decode.
    ParseBandText(state.BandName, low, high);
    DatContents contents;
    QString message;
    if (!DecodeDatFileAt(db, path, low, contents, message)) {
        fileName.clear();
        ShowPrompt(prompter, m.Confirmation, message, Prompter::Information);
        return false;
    }
    TMacType* model = db.Catalogue.FindByIdentity(contents.Model->Identity);
    // A file of another band of the model offers its band, as a read from a radio brings the
    // radio's band.
    QString band = state.BandName;
    const QString fileBand = db.BandList.BandTextOf(contents.FileBandId);
    // The file's band is offered only when it has one, differs from the current band and belongs
    // to the model. On Yes the file is decoded again with no VFO fallback, and a failure there
    // still changes nothing. On No the band stays current.
    if (!fileBand.isEmpty() && fileBand != state.BandName && model->Bands.contains(fileBand) &&
        ShowPrompt(prompter, m.Confirmation,
                   MessageWith(m.FileOtherBand, fileBand.trimmed(), state.BandName.trimmed()),
                   Prompter::YesNo) == Prompter::Yes) {
        band = fileBand;
        if (!DecodeDatFileAt(db, path, std::nullopt, contents, message)) {
            fileName.clear();
            ShowPrompt(prompter, m.Confirmation, message, Prompter::Information);
            return false;
        }
    }

    // Nothing in the program's data changes before this point. The model is selected first because
    // it sets ChannelCount, which sizes the emptied main table, and the band is applied last.
    state.FileTime = contents.Header.DateText;
    SelectModel(state, model);
    db.MainTable.ResetChannelTable(state.ChannelCount);
    for (const auto& [k, values] : contents.Plug.Channels)
        db.MainTable.PutLoadedChannel(k, values);
    db.FunctionSettings = contents.Plug.Functions;
    db.EmbeddedMessage = contents.Plug.Message;
    ApplyBandName(state, band);
    state.Modified = false;
    return true;
}

// Decodes with no VFO fallback and leaves db untouched; error may be null.
bool ReadDatCodeplug(const TfMaindb& db, const QString& fileName, Codeplug& plug, QString* error) {
    DatContents contents;
    QString message;
    if (!DecodeDatFileAt(db, fileName, std::nullopt, contents, message)) {
        if (error)
            *error = message;
        return false;
    }
    plug = contents.Plug;
    return true;
}

namespace {

// Far more than a channel table of CSV ever takes.
constexpr qint64 kMaxCsvBytes = 4 * 1024 * 1024;

} // namespace

// Each field takes the message of the same meaning. A field added to CsvTexts needs a line here,
// or it keeps its default.
CsvTexts CsvTextsOf(const TLanguage& m) {
    CsvTexts t;
    t.NotFrequency = m.CsvNotFrequency;
    t.NotCtcss = m.CsvNotCtcss;
    t.NotDcs = m.CsvNotDcs;
    t.Polarity = m.CsvPolarity;
    t.CrossMode = m.CsvCrossMode;
    t.ToneMode = m.CsvToneMode;
    t.Location = m.CsvLocation;
    t.OutsideBand = m.CsvOutsideBand;
    t.ReceiveFrequency = m.CsvReceiveFrequency;
    t.TransmitFrequency = m.CsvTransmitFrequency;
    t.Duplex = m.CsvDuplex;
    t.Mode = m.CsvMode;
    t.Skip = m.CsvSkip;
    t.Power = m.CsvPower;
    t.Repeated = m.CsvRepeated;
    t.NoHeader = m.CsvNoHeader;
    t.Line = m.CsvLine;
    t.NoHeaderTried = m.CsvNoHeaderTried;
    t.TextAfterQuote = m.CsvTextAfterQuote;
    t.OpenQuote = m.CsvOpenQuote;
    t.LongField = m.CsvLongField;
    t.More = m.CsvMore;
    t.NoRows = m.CsvNoRows;
    t.Imported = m.CsvImported;
    t.ImportedOne = m.CsvImportedOne;
    t.NoNames = m.CsvNoNames;
    return t;
}

FileTexts FileTextsOf(const TLanguage& m) {
    FileTexts t;
    t.IsInput = m.CliIsInput;
    t.WrongSuffix = m.CliWrongSuffix;
    t.SuffixOr = m.CliSuffixOr;
    t.NotRegular = m.CliNotRegular;
    t.Directory = m.CliDirectory;
    t.TooLarge = m.CliTooLarge;
    t.Terminal = m.CliTerminal;
    return t;
}

JsonTexts JsonTextsOf(const TLanguage& m) {
    JsonTexts t;
    t.KeyWhy = m.JsonKeyWhy;
    t.KeyValueWhy = m.JsonKeyValueWhy;
    t.NotKey = m.JsonNotKey;
    t.NotWhole = m.JsonNotWhole;
    t.Outside = m.JsonOutside;
    t.NotBool = m.JsonNotBool;
    t.NotText = m.JsonNotText;
    t.NotFrequency = m.JsonNotFrequency;
    t.Negative = m.JsonNegative;
    t.NotBelow1000 = m.JsonNotBelow1000;
    t.NotTone = m.JsonNotTone;
    t.NotFreqMode = m.JsonNotFreqMode;
    t.NotFourDigits = m.JsonNotFourDigits;
    t.NotSixChars = m.JsonNotSixChars;
    t.NotObject = m.JsonNotObject;
    t.Missing = m.JsonMissing;
    t.Twice = m.JsonTwice;
    t.NotJson = m.JsonNotJson;
    t.NotJsonObject = m.JsonNotJsonObject;
    t.IsNot = m.JsonIsNot;
    t.NotModel = m.JsonNotModel;
    t.NoModel = m.JsonNoModel;
    t.NotBand = m.JsonNotBand;
    t.NotList = m.JsonNotList;
    t.TooLong = m.JsonTooLong;
    t.BadChar = m.JsonBadChar;
    return t;
}

// A channel that cannot be stored fails the export before any file is written.
bool ExportCsvFile(const TfMaindb& db, const QString& fileName, Prompter& prompter) {
    const auto fail = [&](const QString& what) {
        ShowPrompt(prompter, db.Messages.Confirmation, Named(fileName, what), Prompter::Information);
        return false;
    };
    Codeplug plug;
    QString error;
    if (!SnapshotCodeplug(db, plug, &error))
        return fail(error);
    const FileResult written = WriteOutputFile(fileName, ChannelsToCsv(plug));
    if (!written)
        return fail(MessageWith(db.Messages.FileSaveError, written.Reason));
    return true;
}

bool ReadCsvFile(const TfMaindb& db, const QString& fileName, Prompter& prompter, CsvChannels& got) {
    const auto fail = [&](const QString& what) {
        ShowPrompt(prompter, db.Messages.Confirmation, Named(fileName, what), Prompter::Information);
        return false;
    };
    QByteArray csv;
    const FileResult read = ReadFileLimited(fileName, kMaxCsvBytes, csv);
    if (!read)
        return fail(ReadFailure(db.Messages, read));
    // Channels already in the table give the fields CSV lacks; one that cannot be read gives none.
    Codeplug base;
    for (int k = 1; k <= db.MainTable.RowCount(); ++k) {
        ChannelValues values;
        if (db.MainTable.IsChannelInUse(k) && db.MainTable.GetChannelValues(k, values))
            base.Channels[k] = values;
    }
    // The limits use the same widened band as a paste. The function returns true even when every
    // row is refused; the refusals come back in got.
    CsvLimits limits;
    limits.Low = db.AppState.BandLow - kChannelBandMargin;
    limits.High = db.AppState.BandHigh + kChannelBandMargin;
    limits.ChannelCount = db.MainTable.RowCount();
    limits.KeptRefusals = kCsvDetailRefusals;
    got = ChannelsFromCsv(csv, base, limits, CsvTextsOf(db.Messages));
    return true;
}

// Only channel numbers present in got are written; all other channels keep their values.
void ApplyCsvChannels(TfMaindb& db, const CsvChannels& got) {
    for (const auto& [k, values] : got.Channels)
        db.MainTable.PutLoadedChannel(k, values);
}
