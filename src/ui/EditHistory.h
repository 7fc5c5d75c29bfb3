#pragma once

#include "radiodata/ChannelTable.h"
#include "radiodata/FunctionSettings.h"
#include "radiodata/Records.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

class TLanguage;
class TfMaindb;

// Everything an edit can change in the program's data: what an undo step puts back.
struct ProgramData {
    ChannelTable::Contents Channels;
    TFun Functions;
    TEnMsg Message;
    TTestFre TestFrequencies;

    bool operator==(const ProgramData&) const = default;
};

// The undo history of the program's data. Each change runs through Record, which keeps the data
// as it was before and after: undo and redo put back whole states, so a step comes back exactly,
// whatever the change did. The data's unsaved flag follows the stack's clean state.
class EditHistory : public QObject {
    Q_OBJECT
public:
    enum class Step {
        CellEdit,
        ChannelEdit,
        BatchEdit,
        Functions,
        FrequencyMode,
        Message,
        TestFrequencies,
        Paste,
        Cut,
        Clear,
        InsertRow,
        RemoveRow,
        CsvImport,
    };

    explicit EditHistory(TfMaindb& db, QObject* parent = nullptr);
    ~EditHistory() override;

    // Runs the change; when it changed the data, it becomes one step named after what changed. A
    // change inside another one belongs to the outer step.
    void Record(Step step, const std::function<void()>& change);
    // A fresh history (new data, a file opened, a read): `saved` tells whether the data is the
    // same as a file's.
    void Clear(bool saved);
    // The data was saved: this is the state without unsaved changes.
    void MarkSaved();
    // The step names in the current language.
    void Retranslate();

    QUndoStack& Stack() { return Steps; }
    ProgramData Current() const;

signals:
    // An undo or redo put data back: the window shows it again.
    void Restored();

private:
    friend class DataStep;
    void Put(const ProgramData& data);
    QString StepText(Step step, int changed, int firstChanged, int lastChanged) const;

    TfMaindb& Db;
    QUndoStack Steps;
    int Depth = 0;
};
