/*
 * Drives a codeplug write through the LinkOperation hooks. SetCodeplug keeps the program's data
 * and looks its model up in the catalogue. OnStart freezes that data and model into a snapshot,
 * and AcceptIdentity checks the radio's identity against the snapshot's model and band.
 * PrepareTransfer encodes the snapshot into a memory image and lists one acknowledge followed by
 * one write per block, and BlockToWrite serves slices of that image. Because every step after
 * OnStart reads the snapshot, a SetCodeplug call during a write does not change what is sent.
 */
#include "WriteOperation.h"

#include "Identity.h"
#include "core/MacType.h"
#include "lang/Language.h"
#include "radiodata/MemoryImage.h"
#include "wire/WireBytes.h"

namespace {

// A model with more than 16 channels gets 10 steps beyond its channel count, otherwise 6: 16
// channels give 22, 32 give 42.
int ProgressMaximumFor(const TMacType& model) {
    return model.ChannelCount > 16 ? model.ChannelCount + 10 : model.ChannelCount + 6;
}

} // namespace

WriteOperation::WriteOperation(const TMacList& catalogue, const TFrqList& bands, const TLanguage& messages,
                               Prompter& prompter, QObject* parent)
    : LinkOperation(messages, prompter, false, parent), Catalogue(catalogue), Bands(bands) {
    SetCodeplug(Codeplug());
}

void WriteOperation::SetCodeplug(const Codeplug& plug) {
    Plug = plug;
    // Model is null when the catalogue does not know the identity, and the progress maximum then
    // keeps its previous value.
    Model = Catalogue.FindByIdentity(plug.Identity);
    if (Model)
        SetMaximum(ProgressMaximumFor(*Model));
}

void WriteOperation::OnStart() {
    // RadioBand goes back to -1, so RadioBandId reports no band until this attempt accepts an
    // identity.
    RadioBand = -1;
    Snapshot = Plug;
    SnapshotModel = Model;
}

bool WriteOperation::AcceptIdentity(const QByteArray& identity) {
    if (!SnapshotModel) {
        ShowErrorOnce(Messages.ModError,
                      QStringLiteral("the data to write is for model '%1', which the catalogue does not know")
                          .arg(Snapshot.Identity));
        return false;
    }
    switch (CheckWriteIdentity(identity, *SnapshotModel, Snapshot.BandId)) {
    case WriteIdentity::Accepted:
        // Byte 5 of the identity is the radio's band id, read as unsigned.
        RadioBand = static_cast<quint8>(identity.at(5));
        return true;
    case WriteIdentity::WrongModel:
        ShowErrorOnce(Messages.ModError, QStringLiteral("the radio on %1 reports the identity %2, not a %3")
                                             .arg(PortText(), HexBytes(identity), SnapshotModel->Identity));
        return false;
    case WriteIdentity::WrongBand: {
        // The band's text is shown only when it maps back to the same id; any other band is called
        // unknown.
        const int radioBand = static_cast<quint8>(identity.at(5));
        ShowErrorOnce(Messages.FrqError,
                      QStringLiteral("the radio on %1 has band %2 (%3), the data is for band %4 (%5)")
                          .arg(PortText())
                          .arg(radioBand)
                          .arg(Bands.BandIdOf(Bands.BandTextOf(radioBand)) == radioBand
                                   ? Bands.BandTextOf(radioBand).trimmed()
                                   : QStringLiteral("unknown"))
                          .arg(Snapshot.BandId)
                          .arg(Bands.BandTextOf(Snapshot.BandId).trimmed()));
        return false;
    }
    }
    return false;
}

QList<LinkOperation::Exchange> WriteOperation::PrepareTransfer() {
    // SnapshotModel is dereferenced unchecked here; AcceptIdentity refuses the write while it is
    // null.
    SetMaximum(ProgressMaximumFor(*SnapshotModel));
    // The radio starts on its current channel, so it must name one in use.
    if (Snapshot.Functions.CurrentChannel == 0 && !Snapshot.Channels.empty()) {
        const int first = Snapshot.Channels.begin()->first;
        // Both the snapshot and Plug take the new channel, so Data() matches what is sent.
        Snapshot.Functions.CurrentChannel = first;
        Plug.Functions.CurrentChannel = first;
        emit currentChannelAssigned(first);
    }
    Image = ImageFromCodeplug(Snapshot, *SnapshotModel);
    QList<Exchange> list{{Exchange::Ack, -1, false}};
    for (const int address : WriteBlockAddresses(*SnapshotModel))
        list.append({Exchange::Write, address, true});
    return list;
}

QByteArray WriteOperation::BlockToWrite(int address) const {
    return Image.mid(address, kBlockSize);
}

bool WriteOperation::CompleteTransfer(QString*) {
    return true;
}

void WriteOperation::ReportSuccess() {
    if (!Quiet)
        ShowInformation(Messages.WriteOk);
    SetPosition(0);
    SetOkEnabled(true);
    EmitFinished(true);
}

void WriteOperation::OnRunFailed() {
    SetOkEnabled(true);
}
