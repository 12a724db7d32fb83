/*
 * Keeps the placeholder as the widget's real content. While the view is empty and unfocused, its
 * text is the placeholder drawn in the placeholder colour, and showsPlaceholder recognises that
 * state by matching both text and colour; the focus events swap the placeholder in and out.
 */
#include "IMTextView.h"

IMTextView::IMTextView(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

void IMTextView::showInColor(const QString &text, const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
    setPlainText(text);
}

bool IMTextView::showsPlaceholder() const
{
    // Typing exactly the placeholder text still counts as real text, because it is drawn in the
    // text colour, unless the two colours are equal.
    return toPlainText() == m_placeholder && palette().color(QPalette::Text) == m_placeholderColor;
}

void IMTextView::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    endEditing();
}

void IMTextView::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
}

void IMTextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void IMTextView::setText(const QString &text)
{
    if (text.isEmpty())
        return;
    showInColor(text, m_textColor);
}

QString IMTextView::text() const
{
    return showsPlaceholder() ? QString(QLatin1String("")) : toPlainText();
}

void IMTextView::beginEditing()
{
    m_editing = true;
    if (showsPlaceholder())
        showInColor(QString(), m_textColor);
}

void IMTextView::endEditing()
{
    m_editing = false;
    // On losing focus an empty view gets the placeholder; otherwise real text is redrawn in the
    // text colour, which picks up a colour changed in the meantime.
    if (toPlainText().isEmpty())
        showInColor(m_placeholder, m_placeholderColor);
    else if (!showsPlaceholder())
        showInColor(toPlainText(), m_textColor);
}

void IMTextView::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    beginEditing();
}

void IMTextView::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    endEditing();
}
