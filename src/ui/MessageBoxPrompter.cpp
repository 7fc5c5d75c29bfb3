#include "MessageBoxPrompter.h"

#include "ScreenFit.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The widget that had the focus and its ancestors, nearest first.
QList<QPointer<QWidget>> FocusChain() {
    QList<QPointer<QWidget>> chain;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        chain.append(w);
    return chain;
}

// The focus goes back where it came from. A cell editor may have closed while the box was open; the
// nearest surviving control above it (the grid, on the same cell) takes the focus then, rather than
// the first control of the window (the band selector, where the next arrow key changes the band).
void RestoreFocus(const QList<QPointer<QWidget>>& chain) {
    for (const QPointer<QWidget>& w : chain)
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return;
        }
}

// A list in a box shows no more items than this.
constexpr qsizetype kListLines = 20;
// Room for the icon, the margins, the buttons and the window's frame, in lines of text.
constexpr int kReserveLines = 8;

// A message as lines: the first (what happened) and the last paragraph (the question) are kept
// whole; the lines between are the list that may be cut. Hidden counts the items a "… and N more"
// line of the caller already stands for.
struct MessageLines {
    QStringList Head;
    QStringList List;
    QStringList Tail;
    qsizetype Hidden = 0;
};

MessageLines SplitMessage(const QString& text, const QString& more) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    MessageLines m;
    m.Head = lines.mid(0, 1);
    qsizetype tailAt = lines.size();
    for (qsizetype i = lines.size() - 1; i > 1; --i)
        if (lines[i].isEmpty()) {
            tailAt = i;
            break;
        }
    m.List = lines.mid(1, tailAt - 1);
    m.Tail = lines.mid(tailAt);
    QString pattern = QRegularExpression::escape(more);
    pattern.replace(QStringLiteral("\\%1"), QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch match = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'))
                                              .match(m.List.value(m.List.size() - 1));
    if (!m.List.isEmpty() && match.hasMatch()) {
        m.Hidden = match.captured(1).toLongLong();
        m.List.removeLast();
    }
    return m;
}

QString JoinMessage(const MessageLines& m, qsizetype shown, const QString& more) {
    QStringList out = m.Head;
    out += m.List.mid(0, shown);
    const qsizetype hidden = m.Hidden + qMax<qsizetype>(0, m.List.size() - shown);
    if (hidden > 0)
        out.append(QString(more).arg(hidden));
    out += m.Tail;
    return out.join(QLatin1Char('\n'));
}

} // namespace

Prompter::Result MessageBoxPrompter::Show(const QString& caption, const QString& text, Kind kind) {
    return ShowWithDetail(caption, text, QString(), kind);
}

Prompter::Result MessageBoxPrompter::ShowWithDetail(const QString& caption, const QString& text,
                                                    const QString& detail, Kind kind) {
    const QList<QPointer<QWidget>> focus = FocusChain();
    const Result result = ShowBox(caption, text, detail, kind);
    RestoreFocus(focus);
    return result;
}

Prompter::Result MessageBoxPrompter::ShowBox(const QString& caption, const QString& text,
                                             const QString& detail, Kind kind) {
    QWidget* parent = Parent ? Parent.data() : QApplication::activeWindow();
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    // No box is taller than the screen: a long list shows its first items and how many more there
    // are, fewer still on a small or magnified screen, so that the question and its buttons stay in
    // view; the list itself goes into the scrollable details.
    const MessageLines lines = SplitMessage(text, Texts.More);
    const QRect room = AvailableScreenArea(&box, parent);
    const QFontMetrics metrics(box.font());
    // Measured narrow, so that wrapped lines are counted rather than missed.
    const int width = qMax(200, room.width() / 3);
    const auto tall = [&](const QString& shown) {
        return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, shown).height() +
               kReserveLines * metrics.lineSpacing();
    };
    qsizetype shown = qMin(kListLines, lines.List.size());
    QString visible = JoinMessage(lines, shown, Texts.More);
    while (shown > 1 && tall(visible) > room.height())
        visible = JoinMessage(lines, --shown, Texts.More);
    box.setText(visible);
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    else if (shown < lines.List.size())
        box.setDetailedText(lines.List.join(QLatin1Char('\n')));
    switch (kind) {
    case Prompter::YesNo:
    case Prompter::YesNoDefaultNo: {
        box.setIcon(QMessageBox::Question);
        QPushButton* yes = box.addButton(Texts.Yes, QMessageBox::YesRole);
        QPushButton* no = box.addButton(Texts.No, QMessageBox::NoRole);
        box.setDefaultButton(kind == Prompter::YesNo ? yes : no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? Prompter::Yes : Prompter::No;
    }
    case Prompter::YesNoCancel: {
        box.setIcon(QMessageBox::Question);
        QPushButton* yes = box.addButton(Texts.Yes, QMessageBox::YesRole);
        QPushButton* no = box.addButton(Texts.No, QMessageBox::NoRole);
        QPushButton* cancel = box.addButton(Texts.Cancel, QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        // Escape and the title bar's close button take this button.
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == yes  ? Prompter::Yes
               : box.clickedButton() == no ? Prompter::No
                                           : Prompter::Cancel;
    }
    case Prompter::RetryCancel: {
        box.setIcon(QMessageBox::Question);
        QPushButton* retry = box.addButton(Texts.Retry, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(Texts.Cancel, QMessageBox::RejectRole);
        box.setDefaultButton(retry);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == retry ? Prompter::Retry : Prompter::Cancel;
    }
    default: {
        box.setIcon(QMessageBox::Information);
        QPushButton* ok = box.addButton(Texts.Ok, QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return Prompter::Ok;
    }
    }
}
