/*
 * Supplies the editors of the channel grid's cells. Frequency cells get a plain line edit, option
 * cells a fixed combo box and tone cells an editable combo box, both combos filled from a window
 * list. Each editor that takes typing gets a KeyFilter child, which drops printable keys outside
 * its set. Picking a combo entry commits at once, while setEditorData blocks signals so that
 * presetting an editor commits nothing. Text cells commit and close on Enter through
 * TextCellDelegate.
 */
#include "ChannelDelegates.h"

#include "ChannelModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString kFrequencyKeys = QStringLiteral("0123456789.");
const QString kToneKeys = QStringLiteral("0123456789.DINdin");

} // namespace

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Ctrl and Alt combinations are never filtered, so editing shortcuts such as copy and
        // paste still reach the editor.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QObject::eventFilter(watched, event);
        // Returning true swallows the key; empty text (arrows, backspace) and text longer than one
        // character pass.
        if (text.size() == 1 && text.at(0).isPrint() && !Allowed.contains(text.at(0)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool TextCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    const bool textEditor = qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched);
    if (editor && textEditor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Commit comes before close, and both run now rather than queued; returning true keeps
            // the base class from handling Enter again.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

QWidget* FrequencyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // The editor aligns its text as the cell does, taking the alignment from the model.
    edit->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    edit->installEventFilter(new KeyFilter(kFrequencyKeys, edit));
    return edit;
}

void FrequencyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
    edit->setModified(false);
}

void FrequencyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    // Passing over a cell without typing stores nothing.
    if (!edit->isModified())
        return;
    // Clearing the flag before setData means a second commit of the same editor stores nothing
    // twice.
    edit->setModified(false);
    model->setData(index, edit->text(), Qt::EditRole);
}

OptionListDelegate::OptionListDelegate(QComboBox* items, QObject* parent)
    : QStyledItemDelegate(parent), Items(items) {}

QWidget* OptionListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    // Items is a QPointer: once the window's list is deleted, new editors open empty.
    for (int i = 0; Items && i < Items->count(); ++i)
        combo->addItem(Items->itemText(i));
    // A chosen entry is stored at once, as the grid shows it.
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, combo] { emit const_cast<OptionListDelegate*>(this)->commitData(combo); });
    return combo;
}

void OptionListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // Presetting the editor is no choice.
    const QSignalBlocker block(combo);
    const int code = index.data(ChannelModel::CodeRole).toString().toInt();
    // The code arrives as text, and text that does not parse gives 0. Out-of-range codes fall back
    // to the first entry, e.g. code 5 with three entries shows entry 0.
    combo->setCurrentIndex(code >= 0 && code < combo->count() ? code : 0);
}

void OptionListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // The stored code is the entry's position as decimal text, e.g. the third entry stores "2".
    model->setData(index, QString::number(combo->currentIndex()), ChannelModel::CodeRole);
}

ToneDelegate::ToneDelegate(QComboBox* items, QObject* parent) : TextCellDelegate(parent), Items(items) {}

QWidget* ToneDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Typed tones are never added to the list, so its entries stay the window list's entries.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Completing "1" to "100.0" would store a tone the user did not type.
    combo->setCompleter(nullptr);
    for (int i = 0; Items && i < Items->count(); ++i)
        combo->addItem(Items->itemText(i));
    // Keys reach the combo's line edit, so the filter watches that; parented to the combo, it is
    // deleted with it.
    combo->lineEdit()->installEventFilter(new KeyFilter(kToneKeys, combo));
    // activated fires only on a user's choice, not on setCurrentIndex.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { emit const_cast<ToneDelegate*>(this)->commitData(combo); });
    return combo;
}

void ToneDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QSignalBlocker block(combo);
    const QString text = index.data(Qt::EditRole).toString();
    const int item = combo->findText(text);
    if (item >= 0)
        combo->setCurrentIndex(item);
    // A text found in the list also selects its entry; either way the edit shows the cell's text
    // exactly.
    combo->setEditText(text);
    // As in a frequency cell: the first key typed replaces the tone, a paste too.
    combo->lineEdit()->selectAll();
    // An unmodified editor tells the grid nothing has been typed yet.
    combo->lineEdit()->setModified(false);
}

void ToneDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // currentText is the edit text, so a typed tone and a chosen entry are stored alike.
    model->setData(index, combo->currentText(), Qt::EditRole);
}
