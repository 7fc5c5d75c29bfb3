/*
 * Reads and writes codeplug files for the command-line tool, as .dat bytes or as JSON, against one
 * model catalogue and band table that are built on first use and shared by every command.
 * ReadCodeplugFile picks a form, caps how many bytes it reads, decodes, and turns each refusal
 * into a message naming the file. WriteCodeplugFile encodes by the extension and passes the bytes
 * to WriteOutputFile.
 */
#include "CodeplugFiles.h"

#include "Command.h"
#include "app/DatCommands.h"
#include "core/FileIo.h"
#include "lang/Language.h"
#include "radiodata/CodeplugJson.h"
#include "radiodata/DatFile.h"
#include "radiodata/WriteRead.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace {

// The path in native separators, passed through ReadableText with 256, before the reason.
QString Named(const QString& path, const QString& what) {
    return ReadableText(QDir::toNativeSeparators(path), 256) + QStringLiteral(": ") + what;
}

// Always returns false, so callers can return its result directly; a null error pointer gets no
// message.
bool Fail(QString* error, const QString& path, const QString& what) {
    if (error)
        *error = Named(path, what);
    return false;
}

} // namespace

CodeplugTables::CodeplugTables() {
    RegisterBands(Bands);
    RegisterModels(Catalogue);
}

// Built on the first call in a function-local static; every later call returns the same tables.
const CodeplugTables& Tables() {
    static const CodeplugTables tables;
    return tables;
}

bool IsJsonPath(const QString& path) {
    return path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

QCommandLineOption TerminalForceOption() {
    return QCommandLineOption(
        QStringLiteral("force"),
        QStringLiteral("write a .dat file to standard output also when it is a terminal"));
}

bool IsHeaderDate(const QString& text) {
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const QDateTime when = QDateTime::fromString(text, format);
    // Parsing alone is not enough: the text must equal its own reformatting, so only the exact
    // form passes.
    return when.isValid() && when.toString(format) == text;
}

bool ReadCodeplugFile(const QString& path, CodeplugFile& out, QString* error, CodeplugFormat format) {
    // A standard stream with no stated format has no name to judge by, so it is first read up to
    // the larger of the two limits and checked again once its first character shows the form.
    const bool sniff = format == CodeplugFormat::ByExtension && IsStandardStream(path);
    bool json = format == CodeplugFormat::Json || (format == CodeplugFormat::ByExtension && IsJsonPath(path));
    const qint64 datLimit = MaxDatFileBytes(Tables().Catalogue);
    qint64 limit = sniff  ? std::max(kMaxCodeplugJsonBytes, datLimit)
                   : json ? kMaxCodeplugJsonBytes
                          : datLimit;
    QByteArray bytes;
    FileResult read = ReadFileLimited(path, limit, bytes);
    if (read && sniff) {
        // A .dat file starts with "P"; JSON with "{", maybe after blanks.
        json = bytes.trimmed().startsWith('{');
        limit = json ? kMaxCodeplugJsonBytes : datLimit;
        // A stream first read under the larger limit is refused here when it exceeds the limit of
        // the form it turned out to be.
        if (bytes.size() > limit)
            read = FileResult{FileFault::TooLarge, QString()};
    }
    if (!read) {
        if (error)
            *error = DescribeFileResult(path, read, limit, RunFileTexts());
        return false;
    }
    QString what;
    CodeplugFile result;
    if (json) {
        if (!CodeplugFromJson(bytes, Tables().Catalogue, Tables().Bands, result.Plug, &what,
                              JsonTextsOf(RunMessages())))
            return Fail(error, path, what);
    } else {
        DatContents contents;
        DatProblem problem;
        const DatStatus status = DecodeDatFile(bytes, Tables().Catalogue, Tables().Bands, std::nullopt,
                                               contents, nullptr, &problem);
        // For an undecodable file the message carries the block at the problem's file offset; for
        // a file that is not a codeplug it carries the first 8 bytes; for any other status it
        // carries no bytes.
        if (status != DatStatus::Ok) {
            // The bytes found there, which need no translation, for whoever looks into the file.
            const QString found = status == DatStatus::Undecodable
                                      ? HexBytes(bytes.mid(problem.FileOffset, kBlockSize))
                                  : status == DatStatus::NotCodeplug ? HexBytes(bytes.left(8))
                                                                     : QString();
            const QString why = DatRefusalText(RunMessages(), path, status, problem, found);
            if (error)
                *error = why;
            return false;
        }
        result.Plug = contents.Plug;
        // Only a .dat file carries a saved date; a JSON read leaves SavedText empty.
        result.SavedText = contents.Header.DateText;
    }
    // out is assigned only on success; every refusal returns earlier and leaves it untouched.
    out = result;
    return true;
}

const QStringList& CodeplugSuffixes() {
    static const QStringList suffixes = {QStringLiteral("dat"), QStringLiteral("json")};
    return suffixes;
}

bool WriteCodeplugFile(const QString& path, const Codeplug& plug, const QString& dateText, QString* error,
                       bool toTerminal) {
    QByteArray bytes;
    if (IsJsonPath(path)) {
        bytes = CodeplugToJson(plug, Tables().Bands, dateText);
    } else {
        // A .dat file needs the model that matches plug.Identity to be encoded; JSON is written
        // without it.
        const TMacType* model = Tables().Catalogue.FindByIdentity(plug.Identity);
        if (!model)
            return Fail(error, path,
                        QStringLiteral("the model \"%1\" is not in the catalogue").arg(plug.Identity));
        bytes = EncodeDatFile(plug, *model, KnownBandText(Tables().Bands, plug.BandId), dateText);
    }
    // The last argument is true only for a .dat file written without toTerminal; a JSON file is
    // never refused for going to a terminal.
    const FileResult written = WriteOutputFile(path, bytes, !IsJsonPath(path) && !toTerminal);
    if (written.Fault == FileFault::Terminal)
        return Fail(error, path, RunMessages().CliTerminalForce);
    if (!written) {
        if (error)
            *error = DescribeFileResult(path, written, 0, RunFileTexts());
        return false;
    }
    return true;
}
