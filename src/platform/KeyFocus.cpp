#include "KeyFocus.h"

#include "MainQueue.h"
#include "Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

namespace {

QPointer<KeyFocus> &installed()
{
    static QPointer<KeyFocus> filter;
    return filter;
}

} // namespace

KeyFocus::KeyFocus() : QObject(qApp)
{
    setObjectName(QStringLiteral("keyFocus"));
    qApp->installEventFilter(this);
    // A focus that lands behind the front (the platform giving the window its
    // focus back, say) goes, once that focus change is over.
    connect(qApp, &QApplication::focusChanged, this, [](QWidget *, QWidget *now) {
        if (!isLeftBehind(now))
            return;
        QPointer<QWidget> focused(now);
        MainQueue::async(focused, [focused] {
            if (focused && focused->hasFocus() && isLeftBehind(focused))
                focused->clearFocus();
        });
    });
}

void KeyFocus::install()
{
    if (!installed() && qApp)
        installed() = new KeyFocus;
}

bool KeyFocus::isBehindTheFront(const QWidget *w)
{
    if (!w || !Window::exists())
        return false;
    const Window &window = Window::shared();
    if (w->window() != &window)
        return false;
    // What holds the front (the window itself) takes what the front passes up.
    const QWidget *front = window.frontWidget();
    if (front && w->isAncestorOf(front))
        return false;
    return !window.isInFront(w);
}

bool KeyFocus::isLeftBehind(const QWidget *w)
{
    if (!isBehindTheFront(w))
        return false;
    // Under an overlay or a panel of the screen in front, a field keeps its focus
    // (its keys are dropped meanwhile): as the phone's keyboard comes back once an
    // alert goes, the person types on where they were, and the field's editing
    // does not end under an alert that its own end would raise again.
    ViewController *top = Window::shared().topViewController();
    const QWidget *screen = top && top->isViewLoaded() ? top->view() : nullptr;
    return !(screen && screen->isAncestorOf(w) && w->isVisibleTo(screen));
}

void KeyFocus::frontChanged()
{
    if (!Window::exists())
        return;
    // The window's own focus, active or not: it is where its keys go.
    QWidget *focus = Window::shared().focusWidget();
    if (isLeftBehind(focus))
        focus->clearFocus();
}

bool KeyFocus::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type first: this sees every event of the application.
    switch (event->type()) {
    case QEvent::Show: {
        // As on the phone, a tap on a button leaves no keyboard focus on it.
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (button && button->focusPolicy() != Qt::NoFocus && Window::exists() &&
            button->window() == &Window::shared())
            button->setFocusPolicy(Qt::NoFocus);
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod: {
        // Keys and typed text go to the window's focus and up its parents. Only
        // those are looked at: other receivers (a web page's own items) may be
        // objects not fully built.
        if (!Window::exists())
            return false;
        QWidget *receiver = Window::shared().focusWidget();
        while (receiver && receiver != watched)
            receiver = receiver->parentWidget();
        // Dropped whole: a screen nobody sees acts on no key.
        if (!receiver || !isBehindTheFront(receiver))
            return false;
        event->accept();
        return true;
    }
    default:
        return false;
    }
}
