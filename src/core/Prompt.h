#pragma once

#include <QList>
#include <QString>

// Message boxes go through this interface: real boxes in the program, a script in tests,
// standard error in the command-line tool.
class Prompter {
public:
    // The values are the box kinds and answers the program has always used (1 OK, 2 Yes/No,
    // 22 Retry/Cancel); YesNoDefaultNo is a yes/no question whose default (Enter) is No, for
    // questions whose Yes overwrites data. YesNoCancel (3) is the save question: Cancel, Escape and
    // the box's close button stop whatever asked it.
    enum Kind { Information = 1, YesNo = 2, YesNoCancel = 3, RetryCancel = 22, YesNoDefaultNo = 258 };
    enum Result { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

    virtual ~Prompter() = default;
    // Returns one of the results that fit the kind.
    virtual Result Show(const QString& caption, const QString& text, Kind kind) = 0;
    // A message whose list is too long for a box: text holds the first items and the count of the
    // rest, detail the longer list for a box that can show it scrolled. Prompters without such a
    // place show the text alone.
    virtual Result ShowWithDetail(const QString& caption, const QString& text, const QString& detail,
                                  Kind kind) {
        Q_UNUSED(detail);
        return Show(caption, text, kind);
    }
    // A job of several link steps (a safe write: backup read, write, read-back) starts its next
    // step. A prompter that answers by an allowance, such as so many retries, grants it afresh.
    virtual void StepStarted() {}
};

// Information: Ok; YesNo and YesNoDefaultNo: Yes or No; YesNoCancel: Yes, No or Cancel; RetryCancel: Retry or
// Cancel, whatever the prompter answered. A value that is no kind shows nothing and gives Ok.
Prompter::Result ShowPrompt(Prompter& prompter, const QString& caption, const QString& text,
                            Prompter::Kind kind, const QString& detail = QString());

// Answers from a queue and records every prompt; for tests and scripted runs.
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString Caption;
        QString Text;
        Prompter::Kind Kind = Prompter::Information;
        QString Detail;
    };

    Result Show(const QString& caption, const QString& text, Kind kind) override;
    Result ShowWithDetail(const QString& caption, const QString& text, const QString& detail,
                          Kind kind) override;

    // Answers (Prompter::Result values) are taken in order; when the queue is empty, questions get
    // the answer that changes nothing: Cancel where there is one, else No.
    QList<int> Answers;
    QList<Shown> Log;
};
