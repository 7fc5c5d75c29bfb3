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
    TMacType* model = db.Catalogue.FindByIdentity(plug.Identity);
    if (!model) {
        if (error)
            *error = QStringLiteral("the model \"%1\" is not in the catalogue").arg(plug.Identity);
        return false;
    }
    TALL& state = db.AppState;
    SelectModel(state, model);
    state.RadioIdentity = plug.Identity;
    ApplyBandName(state, db.BandList.BandTextOf(plug.BandId));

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

    state.ChannelUsedBits.clear();
    state.ScanAddBits.clear();
    for (int k = 1; k <= state.Model->ChannelCount; ++k) {
        const auto it = plug.Channels.find(k);
        const bool used = it != plug.Channels.end();
        state.ChannelUsedBits += used ? QLatin1Char('1') : QLatin1Char('0');
        state.ScanAddBits += used && it->second.ScanAdd == 1 ? QLatin1Char('1') : QLatin1Char('0');
    }

    const QByteArray bytes =
        EncodeDatFile(plug, *state.Model, state.BandName, when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const FileResult written = WriteOutputFile(fileName, bytes);
    if (!written)
        return fail(MessageWith(db.Messages.FileSaveError, written.Reason));
    state.Modified = false;
    return true;
}

QString DatProblemText(const TLanguage& m, DatStatus status, const DatProblem& problem) {
    switch (status) {
    case DatStatus::TooShort:
        return MessageWith(m.FileTooShort, QString::number(problem.Bytes), QString::number(problem.Expected));
    case DatStatus::UnknownModel:
        return MessageWith(m.FileUnknownModel, problem.Identity);
    case DatStatus::Undecodable:
        return MessageWith(m.FileUndecodable, HexAddress(problem.FileOffset));
    case DatStatus::Ok:
        break;
    }
    return QString();
}

bool OpenDatFile(TfMaindb& db, QString& fileName, Prompter& prompter) {
    TALL& state = db.AppState;
    const QString path = fileName;
    const auto fail = [&](const QString& text) {
        fileName.clear();
        ShowPrompt(prompter, db.Messages.Confirmation, text, Prompter::Information);
        return false;
    };
    QByteArray bytes;
    const FileResult read = ReadFileLimited(path, MaxDatFileBytes(db.Catalogue), bytes);
    if (!read)
        return fail(Named(path, ReadFailure(db.Messages, read)));

    // The frequency mode falls back to the current band, which opening a file does not change.
    double low = 0.0, high = 0.0;
    ParseBandText(state.BandName, low, high);
    DatContents contents;
    DatProblem problem;
    const DatStatus status =
        DecodeDatFile(bytes, db.Catalogue, db.BandList, low, contents, nullptr, &problem);
    if (status != DatStatus::Ok) {
        const QString why = Named(path, DatProblemText(db.Messages, status, problem));
        return fail(status == DatStatus::Undecodable ? why : db.Messages.ModError + QLatin1Char('\n') + why);
    }

    TMacType* model = db.Catalogue.FindByIdentity(contents.Model->Identity);
    state.FileTime = contents.Header.DateText;
    SelectModel(state, model);
    db.MainTable.ResetChannelTable(state.ChannelCount);
    for (const auto& [k, values] : contents.Plug.Channels)
        db.MainTable.PutLoadedChannel(k, values);
    db.FunctionSettings = contents.Plug.Functions;
    db.EmbeddedMessage = contents.Plug.Message;
    ApplyBandName(state, state.BandName);
    state.Modified = false;
    return true;
}

namespace {

// Far more than a channel table of CSV ever takes.
constexpr qint64 kMaxCsvBytes = 4 * 1024 * 1024;

} // namespace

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
    CsvLimits limits;
    limits.Low = db.AppState.BandLow - kChannelBandMargin;
    limits.High = db.AppState.BandHigh + kChannelBandMargin;
    limits.ChannelCount = db.MainTable.RowCount();
    limits.KeptRefusals = kCsvListedRefusals;
    got = ChannelsFromCsv(csv, base, limits, CsvTextsOf(db.Messages));
    return true;
}

void ApplyCsvChannels(TfMaindb& db, const CsvChannels& got) {
    for (const auto& [k, values] : got.Channels)
        db.MainTable.PutLoadedChannel(k, values);
}
