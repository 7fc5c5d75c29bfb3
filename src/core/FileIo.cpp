#include "FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

FileResult Failure(FileFault fault, const QString& reason) {
    return FileResult{fault, reason};
}

// Qt reports a failed flush as "Unknown error"; the system's own reason is more use.
QString SystemReason(const QFileDevice& file, int error) {
    if (error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    return file.errorString();
}

#ifdef Q_OS_UNIX
// The descriptor a name like /dev/stdout stands for, or -1. Such a name is written through the
// descriptor the process already has, whatever is behind it: renaming over its target would leave
// the descriptor on a deleted file, and reopening it would lose the shell's ">>".
int DescriptorOfPath(const QString& path) {
    if (IsStandardStream(path) || path == QLatin1String("/dev/stdout"))
        return STDOUT_FILENO;
    if (path == QLatin1String("/dev/stderr"))
        return STDERR_FILENO;
    for (const QLatin1String prefix : {QLatin1String("/dev/fd/"), QLatin1String("/proc/self/fd/")})
        if (path.startsWith(prefix)) {
            bool ok = false;
            const int fd = path.mid(prefix.size()).toInt(&ok);
            return ok && fd >= 0 && ::fcntl(fd, F_GETFD) != -1 ? fd : -1;
        }
    return -1;
}

FileResult WriteAllTo(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Failure(FileFault::WriteFailed,
                           QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC)));
        done += n;
    }
    return {};
}

// A FIFO or device: opened as it is (a FIFO waits for its reader), never created or truncated.
FileResult WriteStream(const QString& path, const QByteArray& bytes, bool refuseTerminal) {
    int fd = -1;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Failure(FileFault::WriteFailed, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    FileResult result;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode))
        result = Failure(FileFault::NotRegular, QStringLiteral("not a file, FIFO or character device"));
    else if (refuseTerminal && ::isatty(fd))
        result = Failure(FileFault::Terminal, QStringLiteral("a terminal"));
    else
        result = WriteAllTo(fd, bytes);
    if (::close(fd) != 0 && result && errno != EINTR)
        result = Failure(FileFault::WriteFailed, QString::fromLocal8Bit(std::strerror(errno)));
    return result;
}
#endif

} // namespace

FileResult WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(FileFault::WriteFailed, file.errorString());
    // QSaveFile buffers small writes and, in Qt 6.4, commits a file whose buffered write failed on
    // close: every write and the flush are checked before the rename may happen.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = SystemReason(file, errno);
        file.cancelWriting(); // the destructor removes the temporary file
        return Failure(FileFault::WriteFailed, reason);
    }
#ifdef Q_OS_UNIX
    // A file system may report a lost write only when the data is synced.
    if (::fdatasync(file.handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return Failure(FileFault::WriteFailed, reason);
    }
#endif
    if (!file.commit())
        return Failure(FileFault::WriteFailed, file.errorString());
    return {};
}

FileResult WriteOutputFile(const QString& path, const QByteArray& bytes, bool refuseTerminal) {
#ifdef Q_OS_UNIX
    if (const int fd = DescriptorOfPath(path); fd >= 0) {
        if (refuseTerminal && ::isatty(fd))
            return Failure(FileFault::Terminal, QStringLiteral("a terminal"));
        return WriteAllTo(fd, bytes);
    }
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Failure(FileFault::NotRegular, QStringLiteral("a directory"));
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
            return WriteStream(path, bytes, refuseTerminal);
        if (!S_ISREG(st.st_mode))
            return Failure(FileFault::NotRegular, QStringLiteral("not a file, FIFO or character device"));
    }
#else
    Q_UNUSED(refuseTerminal);
    if (QFileInfo(path).isDir())
        return Failure(FileFault::NotRegular, QStringLiteral("a directory"));
#endif
    // QSaveFile saves through a symlink into the file it names, keeping the link.
    return WriteFileAtomically(path, bytes);
}

bool IsStandardStream(const QString& path) {
    return path == QLatin1String("-");
}

bool IsTerminalOutput(const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = DescriptorOfPath(path);
    return fd >= 0 && ::isatty(fd);
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool IsSameFile(const QString& a, const QString& b) {
    if (IsStandardStream(a) || IsStandardStream(b))
        return false;
#ifdef Q_OS_UNIX
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
#else
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
#endif
}

QString MismatchedOutputSuffix(const QString& path, const QStringList& wanted) {
    static const QStringList known = {QStringLiteral("csv"), QStringLiteral("dat"), QStringLiteral("json"),
                                      QStringLiteral("pdf")};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!known.contains(suffix) || wanted.contains(suffix, Qt::CaseInsensitive))
        return QString();
    return QLatin1Char('.') + suffix;
}

QString OutputNameProblem(const QString& output, const QStringList& inputs, const QStringList& suffixes,
                          const FileTexts& texts) {
    const QString shown = ReadableText(QDir::toNativeSeparators(output), 256);
    for (const QString& input : inputs)
        if (IsSameFile(output, input))
            return texts.IsInput.arg(shown);
    const QString suffix = MismatchedOutputSuffix(output, suffixes);
    if (suffix.isEmpty())
        return QString();
    QString wanted;
    for (const QString& s : suffixes)
        wanted = wanted.isEmpty() ? QLatin1Char('.') + s : texts.SuffixOr.arg(wanted, QLatin1Char('.') + s);
    return texts.WrongSuffix.arg(shown, wanted, suffix);
}

FileResult ReadFileLimited(const QString& path, qint64 maxBytes, QByteArray& out) {
    QFile file;
#ifdef Q_OS_UNIX
    if (IsStandardStream(path)) {
        // A pipe ends when its writer is done; one byte more than allowed tells a stream that is
        // too large without reading all of it.
        QByteArray bytes;
        char buffer[65536];
        while (bytes.size() <= maxBytes) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Failure(FileFault::ReadFailed, QString::fromLocal8Bit(std::strerror(errno)));
            if (n == 0)
                break;
            bytes.append(buffer, n);
        }
        if (bytes.size() > maxBytes)
            return Failure(FileFault::TooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes));
        out = bytes;
        return {};
    }
    // Opened without waiting, so that a FIFO does not block until a writer appears; what it is
    // is decided on the open descriptor, not on the name.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failure(FileFault::ReadFailed, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure(FileFault::NotRegular, QStringLiteral("not a regular file"));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failure(FileFault::ReadFailed, file.errorString());
    }
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Failure(FileFault::NotRegular, QStringLiteral("not a regular file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(FileFault::ReadFailed, file.errorString());
#endif
    // One byte more than allowed tells a file that is too large from one that fits exactly.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Failure(FileFault::ReadFailed, file.errorString());
    if (bytes.size() > maxBytes)
        return Failure(FileFault::TooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes));
    out = bytes;
    return {};
}

QString ByteCount(qint64 count) {
    return count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(count);
}

QString DescribeFileResult(const QString& path, const FileResult& result, qint64 maxBytes,
                           const FileTexts& texts) {
    QString reason = result.Reason;
    if (result.Fault == FileFault::TooLarge && maxBytes > 0)
        reason = texts.TooLarge.arg(maxBytes);
    else if (result.Fault == FileFault::NotRegular)
        reason = QFileInfo(path).isDir() ? texts.Directory : texts.NotRegular;
    else if (result.Fault == FileFault::Terminal)
        reason = texts.Terminal;
    return ReadableText(QDir::toNativeSeparators(path), 256) + QStringLiteral(": ") + reason;
}

QString ReadableText(const QString& text, int maxChars) {
    QString out;
    int shown = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (shown == maxChars) {
            out += QStringLiteral("...");
            break;
        }
        const QChar c = text.at(i);
        const char32_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (u < 0x20 || u == 0x7F) {
            out += QStringLiteral("\\x%1").arg(static_cast<uint>(u), 2, 16, QLatin1Char('0'));
        } else if ((u >= 0x80 && u < 0xA0) || c.isSurrogate() || c.category() == QChar::Other_Format ||
                   u == 0x2028 || u == 0x2029) {
            // C1 controls, lone surrogates, bidirectional overrides and line separators.
            out += QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
        ++shown;
    }
    return out;
}
