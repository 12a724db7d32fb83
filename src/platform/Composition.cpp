#include "Composition.h"

#include "Window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTouchEvent>
#include <QWindow>

namespace {

QPointer<Composition> &installed()
{
    static QPointer<Composition> filter;
    return filter;
}

// A text view shows its pre-edit in the block its cursor is in.
QString shownIn(const QTextCursor &cursor)
{
    const QTextLayout *layout = cursor.block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

bool isAppWindow(const QObject *watched)
{
    return watched->isWindowType() && Window::exists() &&
           watched == static_cast<QObject *>(Window::shared().windowHandle());
}

} // namespace

Composition::Composition() : QObject(qApp)
{
    setObjectName(QStringLiteral("composition"));
    qApp->installEventFilter(this);
}

void Composition::install()
{
    if (!installed() && qApp)
        installed() = new Composition;
}

QString Composition::preedit(const QWidget *w)
{
    if (!w)
        return QString();
    // What a text view draws is in its layout; a line edit keeps its own to itself.
    if (const auto *edit = qobject_cast<const QTextEdit *>(w))
        return shownIn(edit->textCursor());
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return shownIn(plain->textCursor());
    const Composition *self = installed();
    return self && self->m_widget == w ? self->m_preedit : QString();
}

void Composition::commit()
{
    Composition *self = installed();
    if (!self || self->m_committing)
        return;
    const QPointer<QWidget> field = self->m_widget;
    if (!field || preedit(field).isEmpty())
        return;
    // What the commit sets off (a limit's alert, a screen ending the editing)
    // commits nothing more.
    const QScopedValueRollback<bool> once(self->m_committing, true);
    // The platform's context commits its engine's word and resets it: the
    // field hears of it as from the engine.
    if (QGuiApplication::focusObject() == field)
        QGuiApplication::inputMethod()->commit();
    if (!field)
        return;
    const QString word = preedit(field);
    if (word.isEmpty())
        return;
    // None here (headless), or one that kept the word: the field commits what
    // it shows, and the engine is told to start afresh.
    QInputMethodEvent event;
    event.setCommitString(word);
    QCoreApplication::sendEvent(field, &event);
    if (self->m_widget == field) {
        self->m_widget = nullptr;
        self->m_preedit.clear();
    }
    QGuiApplication::inputMethod()->reset();
}

void Composition::pressAt(QPoint at)
{
    QWidget *field = m_widget;
    if (!field || !Window::exists())
        return;
    Window &window = Window::shared();
    // A field under an alert keeps its word, as it keeps its focus there.
    if (field->window() == &window && !window.isInFront(field))
        return;
    // A press in the field is the field's own: it moves the cursor in the word or out of it.
    QWidget *under = window.childAt(at);
    if (under && (under == field || field->isAncestorOf(under)))
        return;
    commit();
}

void Composition::followCursor(QWidget *focus)
{
    // As Qt does when the field itself moves: where the field lies in its window.
    QTransform place;
    const QPoint origin = focus->mapTo(focus->window(), QPoint(0, 0));
    place.translate(origin.x(), origin.y());
    QInputMethod *method = QGuiApplication::inputMethod();
    method->setInputItemTransform(place);
    method->setInputItemRectangle(focus->rect());
    method->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle | Qt::ImInputItemClipRectangle);
}

bool Composition::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type first: this sees every event of the application.
    switch (event->type()) {
    case QEvent::InputMethod: {
        // What the focus shows, as the input method sends it. One dropped on
        // the way (KeyFocus: a field behind the front) never gets here.
        if (!watched->isWidgetType() || watched != QGuiApplication::focusObject())
            return false;
        const QString shown = static_cast<QInputMethodEvent *>(event)->preeditString();
        if (shown.isEmpty() && watched != m_widget)
            return false;
        m_widget = shown.isEmpty() ? nullptr : static_cast<QWidget *>(watched);
        m_preedit = shown;
        return false;
    }
    case QEvent::FocusAboutToChange: {
        // Qt has asked the platform's context to commit by now; where none did,
        // the word is committed here. As Qt, not when the window goes inactive
        // (the engine keeps its word for when it comes back) nor for a pop-up.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == m_widget && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason)
            commit();
        return false;
    }
    case QEvent::FocusOut: {
        // Whatever it showed, nothing is composed in a field that lost its
        // focus; one whose window went inactive, or that opened a pop-up, has it back later.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == m_widget && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_widget = nullptr;
            m_preedit.clear();
        }
        return false;
    }
    case QEvent::Move: {
        if (!watched->isWidgetType())
            return false;
        QWidget *focus = QApplication::focusWidget();
        auto *moved = static_cast<QWidget *>(watched);
        // The field's own moves Qt follows itself.
        if (focus && moved != focus && moved->isAncestorOf(focus) && QGuiApplication::focusObject() == focus)
            followCursor(focus);
        return false;
    }
    case QEvent::MouseButtonPress:
        if (m_widget && isAppWindow(watched))
            pressAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    case QEvent::TouchBegin: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (m_widget && isAppWindow(watched) && !touch->points().isEmpty())
            pressAt(touch->points().first().position().toPoint());
        return false;
    }
    default:
        return false;
    }
}
