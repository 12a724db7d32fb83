#pragma once

#include <QColor>
#include <QTextEdit>

// The chat's input: a text view that draws its placeholder while empty. The
// return key never inserts a line break: it is reported instead (pasted text
// keeps its line breaks).
class XHMessageTextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit XHMessageTextView(QWidget *parent = nullptr);

    // Characters that fit one line of the placeholder: 33 on a phone.
    static int maxCharactersPerLine();

    QString placeHolder() const { return m_placeHolder; }
    // A placeholder longer than a line is cut to its first (max - 8)
    // characters, trimmed, and "..." is added.
    void setPlaceHolder(const QString &placeHolder);
    QColor placeHolderTextColor() const { return m_placeHolderTextColor; }
    void setPlaceHolderTextColor(const QColor &color);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);

Q_SIGNALS:
    void returnKeyPressed();
    void beganEditing();
    void endedEditing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_placeHolder;
    QColor m_placeHolderTextColor = QColor(Qt::lightGray);
};
