#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// The part of the screen a window may use (without panels and docks): the screen of `anchor`
// (a parent window) or of the window itself.
QRect AvailableScreenArea(const QWidget* window, const QWidget* anchor = nullptr);

// Makes a window that is about to be shown no larger than the available area, its frame included,
// and places it centred on `anchor` (the screen when there is none), wholly inside that area.
void FitWindowToScreen(QWidget* window, const QWidget* anchor);

// Moves a window back inside the available area (and shrinks it, as far as it can) when it sticks out.
void KeepInsideScreen(QWidget* window);

// Installed on the application: every dialog the program opens is fitted to the screen before it
// appears, once its own show handling has filled and translated it, and is kept inside the screen
// when its contents make it grow later. Message boxes size and place themselves and are left alone.
class DialogScreenFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fitting = false;
};
