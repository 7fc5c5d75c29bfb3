/*
 * Shapes how the dialogs' editors take input. Small event filters, each parented to the widget
 * they serve, drop refused key presses, swallow double-clicks and hold Enter back when a commit
 * refuses. A textEdited hook strips refused characters from pasted or composed text. Every commit
 * goes through CommitText, which calls back only when the user changed the text and clears the
 * modified flag first. Tone boxes combine these pieces: SetupToneBox installs the key filters,
 * OnToneCommitted joins list picks, Enter and focus loss into one commit, and CommitToneBox judges
 * the text and, on a refusal, restores the tone last stored by SetToneBoxText.
 */
#include "EditHelpers.h"

#include "core/Prompt.h"
#include "core/Values.h"
#include "lang/Language.h"
#include "ui/Controls.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Eats a key press whose text is a single printable character that Allowed refuses. Modifier
// combinations, non-printing keys and multi-character texts pass on untouched.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<bool(QChar)> allowed)
        : QObject(parent), Allowed(std::move(allowed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // With Ctrl, Alt or Meta held the press counts as a shortcut, so Ctrl+V still pastes
            // even though 'v' is not an allowed character.
            const bool shortcut =
                key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (!shortcut && text.size() == 1 && text.at(0).isPrint() && !Allowed(text.at(0)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QChar)> Allowed;
};

// Runs the callback and then consumes every double-click on the watched object, so the editor's
// own word selection never happens.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> onDoubleClick)
        : QObject(parent), OnDoubleClick(std::move(onDoubleClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            OnDoubleClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> OnDoubleClick;
};

// Owned by the line edit. When asked, it commits on editingFinished. As a filter it blocks Enter
// when the commit refuses. OnToneCommitted builds a second one without the editingFinished hook,
// so that the focus-loss commit is connected only once.
class CommitFilter : public QObject {
public:
    CommitFilter(QLineEdit* edit, std::function<bool()> commit, bool onEditingFinished = true)
        : QObject(edit), Edit(edit), Commit(std::move(commit)) {
        if (onEditingFinished)
            connect(edit, &QLineEdit::editingFinished, this, [this] { CommitText(Edit, Commit); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Returning true consumes Enter only when the commit refused. A taken or unchanged
            // text lets Enter travel on to the dialog.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !CommitText(Edit, Commit))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* Edit;
    std::function<bool()> Commit;
};

// The property of a tone box that holds its last accepted tone.
const char* const kAcceptedTone = "acceptedTone";

} // namespace

// The comparison is done in the integer units of FrequencyUnits, not in doubles. For example, with
// low 136, high 174 and margin 1: 174.5 stays, 175.5 becomes 174, and 134 becomes 136.
double ClampToBand(double mhz, double low, double high, double margin, bool* moved) {
    const qint64 units = FrequencyUnits(mhz);
    double result = mhz;
    if (units > FrequencyUnits(high + margin))
        result = high;
    else if (units < FrequencyUnits(low - margin))
        result = low;
    if (moved)
        *moved = result != mhz;
    return result;
}

bool IsFrequencyKey(QChar c) {
    return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool IsToneKey(QChar c) {
    return IsFrequencyKey(c) || QStringLiteral("DINdin").contains(c);
}

void InstallKeyFilter(QWidget* editor, std::function<bool(QChar)> allowed) {
    editor->installEventFilter(new KeyFilter(editor, std::move(allowed)));
}

void InstallTextFilter(QLineEdit* editor, std::function<bool(QChar)> allowed, bool upperCase) {
    QObject::connect(editor, &QLineEdit::textEdited, editor,
                     [editor, allowed, upperCase](const QString& text) {
                         QString kept;
                         // The cursor starts where the edit left it and steps back once for each
                         // refused character before it. For example, typing 'x' after "12" gives
                         // text "12x" with cursor 3; the result is "12" with the cursor at 2.
                         int cursor = editor->cursorPosition();
                         for (int i = 0; i < text.size(); ++i) {
                             if (allowed(text.at(i)))
                                 kept.append(upperCase ? text.at(i).toUpper() : text.at(i));
                             else if (i < editor->cursorPosition())
                                 --cursor;
                         }
                         // The text is rewritten only when something was dropped or upper-cased.
                         // setText does not emit textEdited, so this never re-enters the handler.
                         if (kept != text) {
                             editor->setText(kept);
                             editor->setCursorPosition(qMax(0, cursor));
                         }
                     });
}

void OnTextCommitted(QLineEdit* edit, std::function<bool()> commit) {
    edit->installEventFilter(new CommitFilter(edit, std::move(commit)));
}

bool CommitText(QLineEdit* edit, const std::function<bool()>& commit) {
    // Text the program set, or text already committed, returns true without calling commit.
    if (!edit->isModified())
        return true;
    // Cleared first: a message box shown while committing takes the focus, and that must not
    // commit the same text a second time.
    edit->setModified(false);
    return commit();
}

void SetupToneBox(QComboBox* box, const QStringList& tones) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(16);
    box->addItems(tones);
    SetTag(box, -3);
    // Keys reach the box or its text field depending on where the focus is.
    InstallKeyFilter(box, IsToneKey);
    InstallKeyFilter(box->lineEdit(), IsToneKey);
}

void OnToneCommitted(QComboBox* box, std::function<void()> commit) {
    // A pick from the list commits at once. Typed text commits on Enter or focus loss through the
    // line edit's filter. The extra filter on the box catches Enter when the box itself has the
    // key. The wrapper always returns true, so Enter is never held back for a tone.
    QObject::connect(box, &QComboBox::activated, box, [commit] { commit(); });
    const std::function<bool()> take = [commit] {
        commit();
        return true;
    };
    OnTextCommitted(box->lineEdit(), take);
    box->installEventFilter(new CommitFilter(box->lineEdit(), take, false));
}

void SetToneBoxText(QComboBox* box, const QString& text) {
    // An exact, case-sensitive match, so a differently cased spelling is kept as typed text rather
    // than selecting a list entry.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(text);
    // setCurrentIndex does not rewrite the text when the index stays the same after an edit.
    if (box->currentText() != text)
        box->setEditText(text);
    // Kept on the widget as a property, so CommitToneBox can show it again after a refusal.
    box->setProperty(kAcceptedTone, text);
}

bool CommitToneBox(QComboBox* box, Prompter& prompts, const TLanguage& messages) {
    // Entry 0 is the none text. It is passed to JudgeTone with the trimmed typed text.
    const QString none = box->itemText(0);
    const QString typed = box->currentText().trimmed();
    const ToneJudgement judged = JudgeTone(typed, {none});
    if (judged.IsRefused()) {
        const QString kept = box->property(kAcceptedTone).toString();
        // When no tone has been accepted yet, a refusal falls back to the none entry.
        SetToneBoxText(box, kept.isEmpty() ? none : kept);
        ShowPrompt(prompts, messages.Caution, ToneRefusedText(messages, typed), Prompter::Information);
        return false;
    }
    // An empty judged text is shown as the none entry.
    const QString tone = judged.Text.isEmpty() ? none : judged.Text;
    SetToneBoxText(box, tone);
    if (judged.IsLimited())
        ShowPrompt(prompts, messages.Caution, MessageWith(messages.ToneLimited, typed, tone),
                   Prompter::Information);
    return true;
}

void OnToneBoxDoubleClick(QComboBox* box, std::function<void()> onDoubleClick) {
    // The filter is owned by the box but watches the line edit, which is where the double-click
    // arrives.
    box->lineEdit()->installEventFilter(new DoubleClickFilter(box, std::move(onDoubleClick)));
}
