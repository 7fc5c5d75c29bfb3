/*
 * ShowPrompt asks a Prompter and narrows its answer to those the prompt's kind allows, so a
 * prompter that returns something unexpected cannot push a caller down a path the box never
 * offered. ScriptedPrompter records every prompt in Log and answers from its Answers queue.
 */
#include "Prompt.h"

Prompter::Result ShowPrompt(Prompter& prompter, const QString& caption, const QString& text,
                            Prompter::Kind kind, const QString& detail) {
    // A value that is no kind (from an old caller's number) shows nothing.
    if (kind != Prompter::Information && kind != Prompter::YesNo && kind != Prompter::YesNoCancel &&
        kind != Prompter::RetryCancel && kind != Prompter::YesNoDefaultNo)
        return Prompter::Ok;
    const Prompter::Result r = detail.isEmpty() ? prompter.Show(caption, text, kind)
                                                : prompter.ShowWithDetail(caption, text, detail, kind);
    // A YesNo or YesNoDefaultNo box that gets Retry back reports No.
    switch (kind) {
    case Prompter::YesNo:
    case Prompter::YesNoDefaultNo:
        return r == Prompter::Yes ? Prompter::Yes : Prompter::No;
    case Prompter::YesNoCancel:
        // Anything but a plain Yes or No (a closed box, a prompter without windows) stops.
        return r == Prompter::Yes || r == Prompter::No ? r : Prompter::Cancel;
    case Prompter::RetryCancel:
        return r == Prompter::Retry ? Prompter::Retry : Prompter::Cancel;
    case Prompter::Information:
        break;
    }
    return Prompter::Ok;
}

Prompter::Result ScriptedPrompter::Show(const QString& caption, const QString& text, Kind kind) {
    Log.append({caption, text, kind, QString()});
    if (kind == Prompter::Information)
        return Prompter::Ok;
    // Answers are taken in order, one per prompt that is not Information.
    if (!Answers.isEmpty())
        return static_cast<Result>(Answers.takeFirst());
    // With the queue empty, the answer is Cancel where the kind offers it, else No.
    return kind == Prompter::RetryCancel || kind == Prompter::YesNoCancel ? Prompter::Cancel : Prompter::No;
}

Prompter::Result ScriptedPrompter::ShowWithDetail(const QString& caption, const QString& text,
                                                  const QString& detail, Kind kind) {
    const Result r = Show(caption, text, kind);
    // Show has just appended this prompt's entry, so last() is the one that takes the detail.
    Log.last().Detail = detail;
    return r;
}
