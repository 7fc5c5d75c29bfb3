/*
 * Reads the radio's memory and decodes it into a Codeplug. AcceptIdentity checks the identity
 * reply against the catalogue and bands and keeps Model and BandId; PrepareTransfer depends on
 * that Model and builds the exchange list. Blocks land in an image that starts filled with 0xFF.
 * CompleteTransfer decodes that image and clamps the function settings before Plug is replaced.
 * ReportSuccess emits the result and, unless Quiet, informs the user and starts the close timer.
 */
#include "ReadOperation.h"

#include "Identity.h"
#include "core/MacType.h"
#include "lang/Language.h"
#include "radiodata/FunctionSettings.h"
#include "radiodata/MemoryImage.h"
#include "wire/WireBytes.h"

ReadOperation::ReadOperation(const TMacList& catalogue, const TFrqList& bands, const TLanguage& messages,
                             Prompter& prompter, QObject* parent)
    : LinkOperation(messages, prompter, true, parent), Catalogue(catalogue), Bands(bands) {
    // Before any radio has identified itself, the progress maximum is taken from the first
    // catalogue model; with an empty catalogue it is left unset.
    if (const TMacType* first = Catalogue.GetModel(0))
        SetMaximum(first->ChannelCount + 8);
}

void ReadOperation::OnStart() {
    Done = false;
}

bool ReadOperation::AcceptIdentity(const QByteArray& identity) {
    const ReadIdentity id = CheckReadIdentity(identity, Catalogue, Bands);
    if (!id.Accepted) {
        ShowErrorOnce(Messages.ModError,
                      QStringLiteral("the radio on %1 reports the identity %2, which names no known model")
                          .arg(PortText(), HexBytes(identity)));
        return false;
    }
    Model = id.Model;
    BandId = id.BandId;
    return true;
}

QList<LinkOperation::Exchange> ReadOperation::PrepareTransfer() {
    // Now the identified model sets the maximum.
    SetMaximum(Model->ChannelCount + 8);
    Image = QByteArray(kImageSize, '\xFF');
    // One leading acknowledgement that counts no progress, then for each block address a read and
    // an acknowledgement; only that acknowledgement advances progress.
    QList<Exchange> list{{Exchange::Ack, -1, false}};
    for (const int address : ReadBlockAddresses(*Model)) {
        list.append({Exchange::Read, address, false});
        list.append({Exchange::Ack, address, true});
    }
    return list;
}

void ReadOperation::StoreBlock(int address, const QByteArray& block) {
    // A block that would run past the image, or has a negative address, is dropped without a
    // message.
    if (address >= 0 && address + block.size() <= Image.size())
        Image.replace(address, block.size(), block);
}

bool ReadOperation::CompleteTransfer(QString* reason) {
    Codeplug plug;
    QString error;
    // On failure the reason goes to the caller and Plug keeps its previous contents.
    if (!CodeplugFromImage(Image, *Model, Bands, BandId, plug, &error)) {
        *reason =
            QStringLiteral("the data read from the radio on %1 cannot be decoded: %2").arg(PortText(), error);
        return false;
    }
    ClampFunctionSettings(plug.Functions);
    Plug = plug;
    return true;
}

void ReadOperation::ReportSuccess() {
    Done = true;
    // Quiet suppresses the message and the close timer only; readCompleted and finished are
    // emitted either way.
    if (!Quiet)
        ShowInformation(Messages.ReadOk);
    emit readCompleted(Plug);
    EmitFinished(true);
    if (!Quiet)
        StartCloseTimer();
}
