#pragma once

#include <QColor>
#include <QTextEdit>

// A text view that shows its placeholder as grey text inside itself while it
// is empty and not being edited. text() is empty while the placeholder shows.
class IMTextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit IMTextView(QWidget *parent = nullptr);

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder);
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor &color);

    // Real text is shown in this colour.
    void setTextColor(const QColor &color);
    QColor realTextColor() const { return m_textColor; }
    // A non-empty text is shown in the real text colour; an empty one changes nothing.
    void setText(const QString &text);
    QString text() const;
    bool isEditing() const { return m_editing; }
    bool showsPlaceholder() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void beginEditing();
    void endEditing();
    void showInColor(const QString &text, const QColor &color);

    QString m_placeholder;
    QColor m_placeholderColor = QColor(Qt::lightGray);
    QColor m_textColor = QColor(Qt::black);
    bool m_editing = false;
};
