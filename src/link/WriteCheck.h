#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TLanguage;
class TMacType;

// One block the radio stored differently from what was sent.
struct WriteDifference {
    // What the block holds, for texts in the program's language.
    enum class Part {
        Channel,
        Band,
        FunctionFlags,
        AniCode,
        RadioName,
        Message,
        ChannelsInUse,
        ScanList,
        ModelAndBand,
        FunctionSettings,
        FrequencyMode,
        Other,
    };

    int Address = -1;
    Part What = Part::Other;
    int Index = 0;           // the channel number (Channel); 0 for line A, 1 for line B (Message)
    bool UseDiffers = false; // Channel: stored as empty where a channel was sent, or the reverse
    QList<int> Columns;      // Channel: the channel table columns whose values differ
    QString Where;           // "channel 3", "function settings", "message line A", ...
    QStringList Fields;      // the values that differ ("receive frequency", "squelch level"); may be empty
    QByteArray Sent;
    QByteArray Stored;

    // "channel 3: receive frequency, power"
    QString Text() const;
    // "0x0020: sent 25 06 ..., stored 25 07 ..."
    QString BlockText() const;
};

// Compares the read-back of the written blocks with what was sent, block by block, and names what
// each differing block holds and which of its values differ.
QList<WriteDifference> CompareWrittenImage(const QByteArray& sent, const QByteArray& stored,
                                           const QList<int>& addresses, const TMacType& model);

// The differences one line each in a language: the channel and the channel table's titles
// (titles, column 1 first) of its values that differ, or the part of the memory.
QStringList DifferenceLines(const QList<WriteDifference>& differences, const TLanguage& messages,
                            const QStringList& titles);
