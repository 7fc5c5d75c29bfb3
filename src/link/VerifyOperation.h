#pragma once

#include "LinkOperation.h"

class TFrqList;
class TMacList;
class TMacType;

// Reads back blocks a write sent (SetAddresses: the safe write gives the written blocks a read also
// takes), in a session of its own after the write's end command, so that what the radio stored can
// be compared with what was sent. It only collects the blocks: the comparison is the caller's
// (CompareWrittenImage), and a complete read-back shows no box.
class VerifyOperation : public LinkOperation {
    Q_OBJECT

public:
    VerifyOperation(const TMacList& catalogue, const TFrqList& bands, const TLanguage& messages,
                    Prompter& prompter, QObject* parent = nullptr);

    // The blocks to read back, in order.
    void SetAddresses(const QList<int>& addresses);
    // The blocks as the radio returned them (0xFF elsewhere); complete when Succeeded().
    const QByteArray& ReadBack() const { return Image; }

protected:
    bool AcceptIdentity(const QByteArray& identity) override;
    QList<Exchange> PrepareTransfer() override;
    void StoreBlock(int address, const QByteArray& block) override;
    bool CompleteTransfer(QString* reason) override;
    void ReportSuccess() override;

private:
    const TMacList& Catalogue;
    const TFrqList& Bands;
    QList<int> Addresses;
    QByteArray Image;
};
