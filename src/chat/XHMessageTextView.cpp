/*
 * Sets up a plain-text editor with a white base, black text and no frame. It paints the
 * placeholder over the empty viewport, turns return keys into returnKeyPressed, and forwards focus
 * changes as beganEditing and endedEditing. Each change that affects the placeholder asks the
 * viewport to repaint.
 */
#include "XHMessageTextView.h"

#include "app/BaseInfo.h"
#include "platform/Composition.h"
#include "platform/TextCut.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

XHMessageTextView::XHMessageTextView(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("inputTextView"));
    setAcceptRichText(false);
    setFont(BaseInfo::systemFontOfSize(16));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setViewportMargins(0, 0, 0, 0);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    // Repaints on every edit, so the placeholder appears as the text empties and disappears as it
    // fills.
    connect(this, &QTextEdit::textChanged, viewport(), [this] { viewport()->update(); });
}

int XHMessageTextView::maxCharactersPerLine()
{
    return 33;
}

void XHMessageTextView::setPlaceHolder(const QString &placeHolder)
{
    if (placeHolder == m_placeHolder)
        return;
    const int max = maxCharactersPerLine();
    // With the limit of 33, a 40-character placeholder keeps at most 25 characters, plus "...", so
    // at most 28 are shown.
    if (placeHolder.size() > max)
        m_placeHolder = TextCut::left(placeHolder, max - 8).trimmed() + QStringLiteral("...");
    else
        m_placeHolder = placeHolder;
    viewport()->update();
}

void XHMessageTextView::setPlaceHolderTextColor(const QColor &color)
{
    if (color == m_placeHolderTextColor)
        return;
    m_placeHolderTextColor = color;
    viewport()->update();
}

void XHMessageTextView::setText(const QString &text)
{
    setPlainText(text);
    // Puts the cursor after the new text, so typing continues at its end.
    moveCursor(QTextCursor::End);
    viewport()->update();
}

void XHMessageTextView::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    // A word being composed is not in the text yet, but it shows: the placeholder goes under none.
    if (!toPlainText().isEmpty() || !Composition::preedit(this).isEmpty() || m_placeHolder.isEmpty())
        return;
    QPainter p(viewport());
    p.setFont(font());
    p.setPen(m_placeHolderTextColor);
    // The 10, 7 offset places the placeholder at the text's inset. The elide width leaves 10
    // pixels free on the right, and qMax keeps it from going negative in a viewport narrower than
    // 10.
    const QRect r(10, 7, viewport()->width(), viewport()->height());
    const QString shown = p.fontMetrics().elidedText(m_placeHolder, Qt::ElideRight, qMax(0, r.width() - 10));
    p.drawText(r, int(alignment()) | Qt::AlignTop, shown);
}

void XHMessageTextView::keyPressEvent(QKeyEvent *event)
{
    // Checks both the key code and the text, so a return that arrives only as "\n" or "\r" is
    // caught too.
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                           event->text() == QLatin1String("\n") || event->text() == QLatin1String("\r");
    if (returnKey) {
        // Accepting the event without calling the base handler means no line break is inserted and
        // the event does not travel to the parent.
        event->accept();
        Q_EMIT returnKeyPressed();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void XHMessageTextView::focusInEvent(QFocusEvent *event)
{
    // The base handler runs first, so the editor already has focus when listeners get the signal.
    QTextEdit::focusInEvent(event);
    Q_EMIT beganEditing();
}

void XHMessageTextView::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    Q_EMIT endedEditing();
}
