#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading and writing whole files the way every file of the program is handled: writes go to a
// temporary file beside the target that is renamed over it only after every byte reached the disk;
// reads refuse what is not a regular file and never read more than the caller can use.

enum class FileFault {
    None,
    NotRegular,  // a directory, FIFO, device or socket
    TooLarge,    // more bytes than the caller's limit
    ReadFailed,  // missing, no permission, I/O error
    WriteFailed, // cannot create, a write, flush, sync or the rename failed
    Terminal     // binary data for a terminal, which would only show garbage
};

struct FileResult {
    FileFault Fault = FileFault::None;
    QString Reason; // the system's reason ("No space left on device"), in English
    explicit operator bool() const { return Fault == FileFault::None; }
};

// The words of the file messages below, %1.. as each shows; English unless the caller gives its
// language's.
struct FileTexts {
    QString IsInput = QStringLiteral("%1 is the input file");
    QString WrongSuffix = QStringLiteral("%1: the file written here ends in %2, not %3");
    QString SuffixOr = QStringLiteral("%1 or %2");
    QString NotRegular = QStringLiteral("not a regular file");
    QString Directory = QStringLiteral("a directory");
    QString TooLarge = QStringLiteral("larger than %1 bytes, more than such a file can hold");
    QString Terminal = QStringLiteral("a terminal");
};

// Replaces path with bytes. On any failure the old file keeps its bytes, no temporary file is left
// behind and Reason says why.
FileResult WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Writes an output the user named. "-" is standard output; a FIFO or character device (also
// /dev/stdout) is written into as a stream and never replaced, and its write errors are reported;
// a regular file, or a symlink to one, is saved as WriteFileAtomically does; a directory or any
// other kind of file is refused. With refuseTerminal, a terminal is refused (Fault Terminal).
FileResult WriteOutputFile(const QString& path, const QByteArray& bytes, bool refuseTerminal = false);

// Reads all of path when it is a regular file of at most maxBytes bytes ("-": standard input, read
// up to the same limit); `out` is only written on success. A FIFO or device is refused without
// being read or waited on.
FileResult ReadFileLimited(const QString& path, qint64 maxBytes, QByteArray& out);

// "-", the name of standard input or output.
bool IsStandardStream(const QString& path);

// True when path names a descriptor of this process ("-", /dev/stdout, /dev/fd/N) that is a
// terminal: a check made before work whose result could not be written there.
bool IsTerminalOutput(const QString& path);

// True when both names reach the same existing file, through symlinks, hard links or another
// spelling of the path. Standard input and output are never a file here.
bool IsSameFile(const QString& a, const QString& b);

// The suffix of an output name when it is one of those this program writes (".csv", ".dat",
// ".json", ".pdf") and not one of `wanted`; empty when the name fits or has another suffix.
QString MismatchedOutputSuffix(const QString& path, const QStringList& wanted);

// Why a command that reads `inputs` and writes files ending in one of `suffixes` ("dat") may not
// write `output`: it is one of the inputs, or its suffix names another kind of file. Empty when it
// may; the text names the output.
QString OutputNameProblem(const QString& output, const QStringList& inputs, const QStringList& suffixes,
                          const FileTexts& texts = FileTexts());

// "1 byte", "2 bytes".
QString ByteCount(qint64 count);

// "path: reason" for messages in the command-line tool and logs. The faults this program finds are
// worded by texts; the system's reasons (Reason of a failed read or write) are its own.
QString DescribeFileResult(const QString& path, const FileResult& result, qint64 maxBytes = 0,
                           const FileTexts& texts = FileTexts());

// A text taken from a file or from user input, made fit for a message: control characters and
// other invisible characters are shown as \xNN or \uNNNN, and the text is cut after maxChars
// characters with "..." appended.
QString ReadableText(const QString& text, int maxChars = 64);
