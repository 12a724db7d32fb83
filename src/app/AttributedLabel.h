#pragma once

#include <QLabel>
#include <QList>
#include <QTextLayout>

// A label drawn from an attributed copy of its text: ranges of characters can
// carry their own colour, font and underline. The text is always shown as typed;
// nothing in it is read as markup.
class AttributedLabel : public QLabel
{
    Q_OBJECT
public:
    // The characters and their per-range attributes, later ranges over earlier ones.
    struct AttributedString
    {
        QString string;
        QList<QTextLayout::FormatRange> attributes;
        bool isNull() const { return string.isNull(); }
    };

    explicit AttributedLabel(QWidget *parent = nullptr);
    AttributedLabel(const QRect &frame, QWidget *parent = nullptr);
    ~AttributedLabel() override;

    // Sets the text and starts a fresh attributed copy without attributes; set the
    // ranges after the text.
    void setText(const QString &text);
    // Each of these changes nothing unless the range lies inside the text.
    void setColor(const QColor &color, int index, int length);
    void setFont(const QFont &font, int index, int length);
    // Underline style by number: 0 none, 1 single, 2 thick, 9 double; a dotted or
    // dashed pattern in the second byte (0x100 dot, 0x200 dash, 0x300 dash-dot).
    void setStyle(int style, int index, int length);
    using QLabel::setFont;
    using QWidget::setStyle;

    const AttributedString &attString() const { return m_attString; }
    // The attributes in force at one character (tests and the driver read them).
    QTextCharFormat formatAt(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool rangeIsValid(int index, int length) const;
    void addFormat(int index, int length, const QTextCharFormat &format);
    AttributedString m_attString;
};
