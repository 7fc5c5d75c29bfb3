/*
 * Collects the blocks a write sent, read back in a session of their own. PrepareTransfer turns the
 * addresses into a list of exchanges, and StoreBlock lays each returned block at its address in an
 * image filled with 0xFF. The identity check is the one a plain read uses, and success only emits
 * finished(true).
 */
#include "VerifyOperation.h"

#include "Identity.h"
#include "lang/Language.h"
#include "radiodata/MemoryImage.h"
#include "wire/WireBytes.h"

VerifyOperation::VerifyOperation(const TMacList& catalogue, const TFrqList& bands, const TLanguage& messages,
                                 Prompter& prompter, QObject* parent)
    : LinkOperation(messages, prompter, true, parent), Catalogue(catalogue), Bands(bands) {}

void VerifyOperation::SetAddresses(const QList<int>& addresses) {
    Addresses = addresses;
    // The maximum is set here and again in PrepareTransfer, from the same list.
    SetMaximum(static_cast<int>(Addresses.size()));
}

bool VerifyOperation::AcceptIdentity(const QByteArray& identity) {
    // The radio just written names the model written; anything else is another radio on the port.
    if (!CheckReadIdentity(identity, Catalogue, Bands).Accepted) {
        ShowErrorOnce(Messages.ModError,
                      QStringLiteral("the radio on %1 reports the identity %2 when read back after the write")
                          .arg(PortText(), HexBytes(identity)));
        return false;
    }
    return true;
}

QList<LinkOperation::Exchange> VerifyOperation::PrepareTransfer() {
    SetMaximum(static_cast<int>(Addresses.size()));
    Image = QByteArray(kImageSize, '\xFF');
    // One leading Ack without an address, then a Read and an Ack for each address: two addresses
    // give five exchanges.
    QList<Exchange> list{{Exchange::Ack, -1, false}};
    for (const int address : std::as_const(Addresses)) {
        list.append({Exchange::Read, address, false});
        list.append({Exchange::Ack, address, true});
    }
    return list;
}

void VerifyOperation::StoreBlock(int address, const QByteArray& block) {
    // A block that would not lie wholly inside the image is dropped.
    if (address >= 0 && address + block.size() <= Image.size())
        Image.replace(address, block.size(), block);
}

bool VerifyOperation::CompleteTransfer(QString*) {
    return true;
}

void VerifyOperation::ReportSuccess() {
    EmitFinished(true);
}
