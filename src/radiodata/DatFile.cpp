/*
 * Converts between a codeplug and the .dat file: a 16-byte header, then the memory image with its
 * gap shortened to 58 blank records. EncodeDatFile builds the image through ImageFromCodeplug,
 * prefixes the header and cuts the gap. DecodeDatFile works in the other order: it checks the
 * header, finds the model in the catalogue, rebuilds a full image with an 0xFF gap, and hands it
 * to DecodeImageBlocks. FileOffsetOf maps memory addresses to file offsets, both for the cut and
 * for naming where a field failed.
 */
#include "DatFile.h"

#include "ImageLayout.h"
#include "MemoryImage.h"

#include "core/FileIo.h"
#include "core/Values.h"

#include <cmath>

namespace {

// The file skips one block of the radio's gap; everything before the gap sits one record (the
// header) further on, everything from the message blocks on at its memory address.
int FileOffsetOf(const ImageLayout& layout, int address) {
    // If the gap is 59 blocks of 16 bytes, an address from the message blocks on gets 16 − 16·(59
    // − 58) = 0 added, so its file offset equals its address.
    return address < layout.GapAddress()
               ? address + kDatHeaderSize
               : address + kDatHeaderSize - kBlockSize * (ImageLayout::kGapBlocks - kDatGapRecords);
}

} // namespace

int DatFileSize(const TMacType& model) {
    const ImageLayout layout(model);
    // The header adds one block and the cut gap removes one. For a 3232-byte image with 16-byte
    // blocks this gives 16 + 3232 − 16 = 3232.
    return kDatHeaderSize + layout.ImageSize() - kBlockSize * (ImageLayout::kGapBlocks - kDatGapRecords);
}

qint64 MaxDatFileBytes(const TMacList& catalogue) {
    // Starting at the header size keeps an empty catalogue at 16 bytes plus the 64-block margin.
    int largest = kDatHeaderSize;
    for (int i = 0; i < catalogue.Count(); ++i)
        largest = qMax(largest, DatFileSize(*catalogue.GetModel(i)));
    return largest + 64 * kBlockSize;
}

QString DatBandDigits(const QString& bandText) {
    double low = 0.0, high = 0.0;
    // A value of 999.5 or more would round to 1000, which does not fit in three digits, so it is
    // refused together with negative edges.
    if (!ParseBandText(bandText, low, high) || low < 0 || high < 0 || low >= 999.5 || high >= 999.5)
        return QStringLiteral("000000");
    const auto three = [](double v) {
        // Rounds halves upward and pads to three digits: "136.5 - 174.0MHz" gives 137 and 174, so
        // "137174"; an edge of 50 gives "050".
        return QStringLiteral("%1").arg(static_cast<int>(std::floor(v + 0.5)), 3, 10, QLatin1Char('0'));
    };
    return three(low) + three(high);
}

QString IdentityOfHeader(const QString& identityText) {
    // Drops the leading "P" and the trailing blanks that pad the name.
    return identityText.mid(1).trimmed();
}

QByteArray EncodeDatFile(const Codeplug& plug, const TMacType& model, const QString& bandText,
                         const QString& dateText) {
    const ImageLayout layout(model);
    const QByteArray image = ImageFromCodeplug(plug, model);
    TBlock header;
    TBWriteRead::EncodeFileHeader(header, QStringLiteral("P") + plug.Identity, DatBandDigits(bandText),
                                  dateText);
    QByteArray file(reinterpret_cast<const char*>(header.data()), kDatHeaderSize);
    // Everything up to the gap is copied; the image's own gap bytes up to the first message block
    // are left out. The result is DatFileSize long only when the message blocks begin right after
    // the gap.
    file += image.left(layout.GapAddress());
    file += QByteArray(kBlockSize * kDatGapRecords, char(0xFF));
    file += image.mid(layout.MessageAddress(0));
    return file;
}

namespace {

// "P", four characters of a model name, the band's edges as six decimal digits in three bytes, then
// the date of saving.
bool LooksLikeHeader(const QByteArray& bytes) {
    if (bytes.size() < kDatHeaderSize || bytes.at(0) != 'P')
        return false;
    for (int i = 1; i < 5; ++i) {
        const char c = bytes.at(i);
        // Without the check below 0x80, QChar would accept Latin-1 letters such as 0xE9.
        if (!(QChar::isLetterOrNumber(uchar(c)) && uchar(c) < 0x80) && c != ' ' && c != '-' && c != '_')
            return false;
    }
    for (int i = 5; i < 8; ++i) {
        const auto b = static_cast<quint8>(bytes.at(i));
        // Each of the three bytes holds two decimal digits, one per nibble, so 0x4A fails.
        if ((b >> 4) > 9 || (b & 0x0F) > 9)
            return false;
    }
    // The date of saving, as plain numbers: month, day, hour and minute are small, where a text has
    // letters and blanks.
    const auto in = [&](int i, int low, int high) {
        const auto b = static_cast<quint8>(bytes.at(i));
        return b >= low && b <= high;
    };
    // Bytes 8 and 9 are not tested.
    return in(10, 1, 12) && in(11, 1, 31) && in(12, 0, 23) && in(13, 0, 59);
}

} // namespace

DatStatus DecodeDatFile(const QByteArray& bytes, const TMacList& catalogue, const TFrqList& bands,
                        std::optional<double> vfoFallbackLow, DatContents& out, QString* error,
                        DatProblem* problem) {
    DatProblem found;
    // Copies `found` at the moment of failure, so every field it should report must be set before
    // the call.
    const auto fail = [&](DatStatus status, const QString& text) {
        if (error)
            *error = text;
        if (problem)
            *problem = found;
        return status;
    };
    found.Bytes = bytes.size();
    if (bytes.size() < kDatHeaderSize) {
        found.Expected = kDatHeaderSize;
        return fail(
            DatStatus::TooShort,
            QStringLiteral("the file holds %1 bytes, less than its 16-byte header").arg(bytes.size()));
    }
    DatContents contents;
    TBlock header;
    for (int i = 0; i < kDatHeaderSize; ++i)
        header[static_cast<size_t>(i)] = static_cast<quint8>(bytes.at(i));
    // The header is decoded before it is checked, but `contents` only reaches `out` on success.
    TBWriteRead::DecodeFileHeader(header, contents.Header.IdentityText, contents.Header.BandText,
                                  contents.Header.DateText);
    if (!LooksLikeHeader(bytes))
        return fail(DatStatus::NotCodeplug,
                    QStringLiteral("the file does not begin with a codeplug header (\"P\", a model "
                                   "name and the band digits): its first bytes are %1")
                        .arg(HexBytes(bytes.left(8))));
    const QString identity = IdentityOfHeader(contents.Header.IdentityText);
    contents.Model = catalogue.FindByIdentity(identity);
    if (!contents.Model) {
        // The header's bytes may be anything, terminal escapes included.
        found.Identity = ReadableText(identity, 16);
        return fail(DatStatus::UnknownModel,
                    QStringLiteral("the file is for the model \"%1\", which is not in the catalogue")
                        .arg(found.Identity));
    }
    const TMacType& model = *contents.Model;
    const int size = DatFileSize(model);
    // Only after the model is known can the full length be checked. This check ensures every mid()
    // below yields whole blocks.
    if (bytes.size() < size) {
        found.Expected = size;
        return fail(DatStatus::TooShort, QStringLiteral("the file holds %1 bytes; a %2 file has %3")
                                             .arg(bytes.size())
                                             .arg(model.Identity)
                                             .arg(size));
    }

    const ImageLayout layout(model);
    QByteArray image = bytes.mid(kDatHeaderSize, layout.GapAddress());
    // The gap is filled with 0xFF so that every layout address lines up with the memory image that
    // DecodeImageBlocks expects.
    image += QByteArray(kBlockSize * ImageLayout::kGapBlocks, char(0xFF));
    image += bytes.mid(FileOffsetOf(layout, layout.MessageAddress(0)),
                       layout.ImageSize() - layout.MessageAddress(0));

    // The band is taken from the image's band block, not from the header's band digits.
    contents.FileBandId = TBWriteRead::BandIdOfBandBlock(BlockAt(image, layout.BandAddress()));
    double low = 0.0;
    if (vfoFallbackLow) {
        low = *vfoFallbackLow;
    } else {
        double high = 0.0;
        ParseBandText(bands.BandTextOf(contents.FileBandId), low, high);
    }
    QString detail;
    const auto where = [&](int address) {
        // DecodeImageBlocks calls this only when a field fails. It stores the offset into `found`
        // before `fail` copies it into `problem`.
        found.FileOffset = FileOffsetOf(layout, address);
        return QStringLiteral("file offset ") + HexAddress(found.FileOffset);
    };
    if (!DecodeImageBlocks(image, layout, low, contents.Plug, &detail, where))
        return fail(DatStatus::Undecodable, detail);
    // The identity is taken from the catalogue entry rather than from the header text.
    // `contents.Plug` started empty, so these are its only identity and band values.
    contents.Plug.Identity = model.Identity;
    contents.Plug.BandId = contents.FileBandId;
    out = contents;
    return DatStatus::Ok;
}
