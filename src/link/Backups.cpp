/*
 * Saves, lists and prunes radio backups kept as .dat files in one folder. SaveBackup claims a free
 * name by creating the file exclusively, fills it with the bytes BackupDatBytes builds, and writes
 * it atomically. ListBackups and PruneBackups both rely on BackupFiles, which takes only files
 * whose names fit BackupName and sorts them newest first. Pruning therefore keeps the head of the
 * same order the list shows.
 */
#include "Backups.h"

#include "core/FileIo.h"
#include "core/MacType.h"
#include "radiodata/DatFile.h"
#include "radiodata/ImageLayout.h"
#include "radiodata/MemoryImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

// More backups of one band in one second than any fleet: something else is wrong.
constexpr int kMaxSameName = 1000;

// Capture 1 is the time in the name and capture 2 the optional "-N" sequence. A file in the folder
// with any other name is neither listed nor pruned.
const QRegularExpression& BackupName() {
    static const QRegularExpression re(QStringLiteral(
        "^[A-Za-z0-9]+_(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)_\\d{3}-\\d{3}MHz(?:-(\\d+))?\\.dat$"));
    return re;
}

// One recognised backup: its absolute path, the time read from its name, and its sequence, which
// is 1 when the name has no "-N".
struct Named {
    QString Path;
    QDateTime When;
    int Sequence = 1;
};

// Newest first: by the time in the name, then by the sequence number.
QList<Named> BackupFiles(const QString& dir) {
    QList<Named> files;
    for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("*.dat")}, QDir::Files)) {
        const QRegularExpressionMatch m = BackupName().match(f.fileName());
        if (!m.hasMatch())
            continue;
        Named n;
        n.Path = f.absoluteFilePath();
        n.When = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
        // The plain name counts as 1 and "-2" as 2, the same numbering SaveBackup uses when it
        // picks names.
        n.Sequence = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        files.append(n);
    }
    // For two files from the same second, "...MHz-2.dat" sorts ahead of "...MHz.dat", because a
    // higher sequence was saved later.
    std::sort(files.begin(), files.end(), [](const Named& a, const Named& b) {
        return a.When != b.When ? a.When > b.When : a.Sequence > b.Sequence;
    });
    return files;
}

} // namespace

QString DefaultBackupDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/v35/backups");
}

QByteArray BackupDatBytes(const QByteArray& rawImage, const Codeplug& plug, const TMacType& model,
                          const QString& bandText, const QString& dateText) {
    const ImageLayout layout(model);
    // Starts from the image a write of plug would produce, then copies in every block a read
    // fetches exactly as it was read. Only the blocks a read does not take keep plug's contents.
    QByteArray image = ImageFromCodeplug(plug, model);
    for (const int address : ReadBlockAddresses(model))
        image.replace(address, kBlockSize, rawImage.mid(address, kBlockSize));
    TBlock header;
    TBWriteRead::EncodeFileHeader(header, QStringLiteral("P") + model.Identity, DatBandDigits(bandText),
                                  dateText);
    // The file is the header, then the image up to the gap address, then kDatGapRecords blocks of
    // 0xFF in place of the gap, then the image from the first message address to its end.
    QByteArray file(reinterpret_cast<const char*>(header.data()), kDatHeaderSize);
    file += image.left(layout.GapAddress());
    file += QByteArray(kBlockSize * kDatGapRecords, char(0xFF));
    file += image.mid(layout.MessageAddress(0));
    return file;
}

bool SaveBackup(const QString& dir, const QByteArray& rawImage, const Codeplug& plug, const TMacType& model,
                const TFrqList& bands, const QDateTime& when, QString* path, QString* error) {
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot create the backup directory %1").arg(dir);
        return false;
    }
    const QString bandText = bands.BandTextOf(plug.BandId);
    const QString digits = DatBandDigits(bandText);
    // The band digits are split after the third character: "400470" gives "400-470MHz".
    const QString base = QStringLiteral("%1_%2_%3-%4MHz")
                             .arg(model.Identity, when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")),
                                  digits.left(3), digits.mid(3));
    // The name is reserved by creating it; the atomic write below then only ever replaces this
    // run's own empty file. A name that exists in any form (even a dangling link) is taken.
    QString target;
    // Tries base.dat first, then base-2.dat, base-3.dat and so on, until one can be created.
    for (int n = 1;; ++n) {
        target = QDir(dir).filePath(n == 1 ? base + QStringLiteral(".dat")
                                           : QStringLiteral("%1-%2.dat").arg(base).arg(n));
        QFile reserved(target);
        // NewOnly makes the open fail when the name already exists, so two runs can never take the
        // same name.
        if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        const QFileInfo taken(target);
        // A failed open with nothing at the name is not a clash, for example a missing permission,
        // so trying further names cannot help. The loop also gives up after kMaxSameName names.
        if ((!taken.exists() && !taken.isSymLink()) || n >= kMaxSameName) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), reserved.errorString());
            return false;
        }
    }
    const QByteArray bytes =
        BackupDatBytes(rawImage, plug, model, bandText, when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const FileResult written = WriteFileAtomically(target, bytes);
    if (!written) {
        // Removes the reserved empty file so a failed save leaves no empty backup to be listed.
        QFile::remove(target);
        *error = DescribeFileResult(target, written);
        return false;
    }
    *path = target;
    return true;
}

QList<BackupEntry> ListBackups(const QString& dir, const TMacList& catalogue, const TFrqList& bands) {
    QList<BackupEntry> list;
    for (const Named& n : BackupFiles(dir)) {
        BackupEntry e;
        e.Path = n.Path;
        e.When = n.When;
        QByteArray bytes;
        // The read is capped at the largest .dat any model in the catalogue can have.
        const FileResult read = ReadFileLimited(n.Path, MaxDatFileBytes(catalogue), bytes);
        DatContents contents;
        QString why;
        if (!read) {
            e.Problem = DescribeFileResult(n.Path, read);
        } else if (DecodeDatFile(bytes, catalogue, bands, std::nullopt, contents, &why) != DatStatus::Ok) {
            e.Problem = why;
        } else {
            e.BandText = bands.BandTextOf(contents.Plug.BandId).trimmed();
            e.Channels = static_cast<int>(contents.Plug.Channels.size());
        }
        list.append(e);
    }
    return list;
}

void PruneBackups(const QString& dir, const QStringList& keep, int newest) {
    // Paths are compared as cleaned absolute paths, so a relative or ".."-containing path in keep
    // still matches the listed one.
    const auto same = [](const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); };
    QSet<QString> kept;
    for (const QString& path : keep)
        kept.insert(same(path));
    const QList<Named> files = BackupFiles(dir);
    // Files are sorted newest first, so these indexes are the older ones. With newest 50 and 60
    // files, indexes 50 to 59, the ten oldest, are removed unless kept.
    for (qsizetype i = newest; i < files.size(); ++i)
        if (!kept.contains(same(files[i].Path)))
            QFile::remove(files[i].Path);
}
