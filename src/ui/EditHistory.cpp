#include "EditHistory.h"

#include "app/Maindb.h"
#include "lang/Language.h"

#include <algorithm>

namespace {

// Steps kept before the oldest is dropped; each holds the data twice, a few tens of kilobytes.
constexpr int kUndoLimit = 200;

// Whether a channel's values differ; a typing mark alone (a batch fill unlocks every transmit
// cell) changes no channel.
bool SameChannel(const ChannelTable::Row& a, const ChannelTable::Row& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(),
                      [](const ChannelTable::Cell& x, const ChannelTable::Cell& y) {
                          return x.Text == y.Text && x.Code == y.Code;
                      });
}

// The channels whose values differ: how many, the first and the last of them.
struct ChangedRun {
    int Count = 0;
    int First = 0;
    int Last = 0;
};

ChangedRun ChangedChannels(const ChannelTable::Contents& before, const ChannelTable::Contents& after) {
    ChangedRun run;
    const size_t rows = std::min(before.Rows.size(), after.Rows.size());
    for (size_t i = 0; i < rows; ++i) {
        if (SameChannel(before.Rows[i], after.Rows[i]))
            continue;
        ++run.Count;
        if (run.First == 0)
            run.First = static_cast<int>(i) + 1;
        run.Last = static_cast<int>(i) + 1;
    }
    return run;
}

} // namespace

class DataStep : public QUndoCommand {
public:
    DataStep(EditHistory& history, EditHistory::Step step, ProgramData before, ProgramData after)
        : History(history), Kind(step), Before(std::move(before)), After(std::move(after)) {
        const ChangedRun run = ChangedChannels(Before.Channels, After.Channels);
        Changed = run.Count;
        FirstChanged = run.First;
        LastChanged = run.Last;
        Retranslate();
    }
    void Retranslate() { setText(History.StepText(Kind, Changed, FirstChanged, LastChanged)); }
    void undo() override { History.Put(Before); }
    void redo() override {
        // The change itself already made the state after.
        if (std::exchange(FirstRedo, false))
            return;
        History.Put(After);
    }

private:
    EditHistory& History;
    EditHistory::Step Kind;
    ProgramData Before;
    ProgramData After;
    int Changed = 0;
    int FirstChanged = 0;
    int LastChanged = 0;
    bool FirstRedo = true;
};

EditHistory::EditHistory(TfMaindb& db, QObject* parent) : QObject(parent), Db(db) {
    Steps.setUndoLimit(kUndoLimit);
    connect(&Steps, &QUndoStack::indexChanged, this, [this] { Db.AppState.Modified = !Steps.isClean(); });
    connect(&Steps, &QUndoStack::cleanChanged, this, [this](bool clean) { Db.AppState.Modified = !clean; });
}

EditHistory::~EditHistory() {
    // The stack tells of its clearing as it goes; the data it would mark may be gone by then.
    Steps.disconnect(this);
}

ProgramData EditHistory::Current() const {
    return {Db.MainTable.Save(), Db.FunctionSettings, Db.EmbeddedMessage, Db.TestFrequencies};
}

void EditHistory::Put(const ProgramData& data) {
    Db.MainTable.Restore(data.Channels);
    Db.FunctionSettings = data.Functions;
    Db.EmbeddedMessage = data.Message;
    Db.TestFrequencies = data.TestFrequencies;
    emit Restored();
}

void EditHistory::Record(Step step, const std::function<void()>& change) {
    if (Depth > 0) {
        change();
        return;
    }
    ProgramData before = Current();
    const bool wasModified = Db.AppState.Modified;
    ++Depth;
    change();
    --Depth;
    ProgramData after = Current();
    if (after == before) {
        // A dialog closed with OK but nothing changed leaves the data as saved as it was.
        Db.AppState.Modified = wasModified;
        return;
    }
    Steps.push(new DataStep(*this, step, std::move(before), std::move(after)));
    Db.AppState.Modified = !Steps.isClean();
}

void EditHistory::Clear(bool saved) {
    Steps.clear();
    if (!saved)
        Steps.resetClean();
    Db.AppState.Modified = !saved;
}

void EditHistory::MarkSaved() {
    Steps.setClean();
    Db.AppState.Modified = false;
}

void EditHistory::Retranslate() {
    for (int i = 0; i < Steps.count(); ++i)
        if (auto* step = dynamic_cast<DataStep*>(const_cast<QUndoCommand*>(Steps.command(i))))
            step->Retranslate();
}

QString EditHistory::StepText(Step step, int changed, int firstChanged, int lastChanged) const {
    const TLanguage& m = Db.Messages;
    const QString channels = changed == 1 ? m.ChannelOne.arg(firstChanged) : m.ChannelMany.arg(changed);
    // A batch fills a run of channels: named by its ends ("channels 1-105") when it has no gaps.
    const bool run = changed > 1 && lastChanged - firstChanged + 1 == changed;
    const QString batch =
        run ? MessageWith(m.ChannelRun, QString::number(firstChanged), QString::number(lastChanged))
            : channels;
    const QString at = m.ChannelOne.arg(firstChanged);
    switch (step) {
    case Step::CellEdit:
        return m.StepCellEdit.arg(channels);
    case Step::ChannelEdit:
        return m.StepChannelEdit.arg(channels);
    case Step::BatchEdit:
        return m.StepBatchEdit.arg(batch);
    case Step::Functions:
        return m.StepFunctions;
    case Step::FrequencyMode:
        return m.StepFreqMode;
    case Step::Message:
        return m.StepMessage;
    case Step::TestFrequencies:
        return m.StepTestFreq;
    case Step::Paste:
        return m.StepPaste.arg(channels);
    case Step::Cut:
        return m.StepCut.arg(channels);
    case Step::Clear:
        return m.StepClear.arg(channels);
    case Step::InsertRow:
        return m.StepInsertRow.arg(at);
    case Step::RemoveRow:
        return m.StepRemoveRow.arg(at);
    case Step::CsvImport:
        return m.StepCsvImport.arg(channels);
    }
    return QString();
}
