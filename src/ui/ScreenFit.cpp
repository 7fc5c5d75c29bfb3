#include "ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMargins>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QMargins FrameOf(const QWidget* w) {
    // The platform window knows the window manager's frame even where the widget's own frame
    // geometry has not been told it yet.
    if (const QWindow* handle = w->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const QRect frame = w->frameGeometry(), client = w->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// A window has no frame before its first show; a window already shown (the anchor, or any other
// visible one) tells what the window manager adds around it. Without one, room is kept for a
// title bar and borders.
QMargins ExpectedFrame(const QWidget* window, const QWidget* anchor) {
    if (window->isVisible() && !FrameOf(window).isNull())
        return FrameOf(window);
    if (anchor && anchor->isVisible() && !FrameOf(anchor).isNull())
        return FrameOf(anchor);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && !FrameOf(w).isNull())
            return FrameOf(w);
    return {8, 32, 8, 8};
}

} // namespace

QRect AvailableScreenArea(const QWidget* window, const QWidget* anchor) {
    const QScreen* screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FitWindowToScreen(QWidget* window, const QWidget* anchor) {
    if (anchor)
        anchor = anchor->window();
    const QRect area = AvailableScreenArea(window, anchor);
    if (area.isEmpty())
        return;
    const QMargins frame = ExpectedFrame(window, anchor);
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    if (QLayout* layout = window->layout())
        layout->activate();
    // A window larger than the area shrinks as far as its minimum size lets it.
    const QSize room = area.size() - frameExtra;
    QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    const QSize outer = size + frameExtra;
    const QPoint centre = anchor && anchor->isVisible() ? anchor->frameGeometry().center() : area.center();
    const int x = qBound(area.left(), centre.x() - outer.width() / 2,
                         qMax(area.left(), area.right() + 1 - outer.width()));
    const int y = qBound(area.top(), centre.y() - outer.height() / 2,
                         qMax(area.top(), area.bottom() + 1 - outer.height()));
    window->setGeometry(QRect(QPoint(x + frame.left(), y + frame.top()), size));
}

void KeepInsideScreen(QWidget* window) {
    const QRect area = AvailableScreenArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = ExpectedFrame(window, nullptr);
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize size = window->size().boundedTo(area.size() - frameExtra).expandedTo(window->minimumSize());
    const QSize outer = size + frameExtra;
    const QPoint at = window->frameGeometry().topLeft();
    const int x = qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - outer.width()));
    const int y = qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - outer.height()));
    const QRect wanted(QPoint(x + frame.left(), y + frame.top()), size);
    if (wanted != window->geometry())
        window->setGeometry(wanted);
}

bool DialogScreenFit::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (fitting || (type != QEvent::Show && type != QEvent::Resize))
        return QObject::eventFilter(watched, event);
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || qobject_cast<QMessageBox*>(dialog))
        return QObject::eventFilter(watched, event);
    const QScopedValueRollback<bool> guard(fitting, true);
    if (type == QEvent::Show && !event->spontaneous()) {
        // The dialog fills and translates itself when it is shown; it is measured after that. A
        // dialog that chose its size by then (the tone picker) keeps it.
        QCoreApplication::sendEvent(dialog, event);
        if (QLayout* layout = dialog->layout())
            layout->activate();
        if (!dialog->testAttribute(Qt::WA_Resized))
            dialog->adjustSize();
        FitWindowToScreen(dialog, dialog->parentWidget());
        return true;
    }
    if (type == QEvent::Resize && dialog->isVisible())
        KeepInsideScreen(dialog);
    return QObject::eventFilter(watched, event);
}
