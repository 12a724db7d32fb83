#include "DismissKeyboard.h"

#include "platform/NotificationCenter.h"
#include "platform/ViewController.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

const char *const kKeyboardWillShowNotification = "KeyboardWillShowNotification";
const char *const kKeyboardWillHideNotification = "KeyboardWillHideNotification";
const char *const kKeyboardWillChangeFrameNotification = "KeyboardWillChangeFrameNotification";

namespace {
// Ends editing on any press in the screen's view while it is installed.
class TapAnywhere : public QObject
{
public:
    TapAnywhere(ViewController *vc) : QObject(vc), m_vc(vc) { setObjectName(QStringLiteral("tapAnywhere")); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Presses land on the innermost widget, so the whole application is
        // watched and only presses inside this screen's view count.
        if (event->type() == QEvent::MouseButtonPress && m_vc && m_vc->isViewLoaded()) {
            auto *w = qobject_cast<QWidget *>(watched);
            QWidget *view = m_vc->view();
            if (w && (w == view || view->isAncestorOf(w)))
                tapAnywhereToDismissKeyboard(m_vc);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<ViewController> m_vc;
};
} // namespace

void setupForDismissKeyboard(ViewController *vc)
{
    if (!vc)
        return;
    auto *tap = new TapAnywhere(vc);
    // The tap object is the observers' context, so they go with the screen.
    NotificationCenter::defaultCenter().addObserver(
        tap, QString::fromLatin1(kKeyboardWillShowNotification),
        [tap](const QVariant &) { qApp->installEventFilter(tap); });
    NotificationCenter::defaultCenter().addObserver(
        tap, QString::fromLatin1(kKeyboardWillHideNotification),
        [tap](const QVariant &) { qApp->removeEventFilter(tap); });
}

void tapAnywhereToDismissKeyboard(ViewController *vc)
{
    if (!vc || !vc->isViewLoaded())
        return;
    QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == vc->view() || vc->view()->isAncestorOf(focused)))
        focused->clearFocus();
}
