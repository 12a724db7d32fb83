#pragma once

#include <QLabel>
#include <QList>
#include <QUrl>

class QTextLayout;

// The text of a chat bubble: any number of lines, wrapped inside words when a
// word is wider than the line, a fixed space between lines, and links drawn
// blue and underlined. It measures text the same way it draws it, and finds
// the character under a point for link taps.
class ChatTextLabel : public QLabel
{
    Q_OBJECT
public:
    struct Link
    {
        int start = 0;
        int length = 0;
        QUrl url;
    };
    static constexpr int kNotFound = 2147483647;

    explicit ChatTextLabel(QWidget *parent = nullptr);

    void setContent(const QString &text, const QList<Link> &links);
    QList<Link> links() const { return m_links; }
    void setLineSpacing(qreal spacing);
    qreal lineSpacing() const { return m_lineSpacing; }

    // The size the text needs within that width.
    static QSizeF measure(const QString &text, const QFont &font, qreal width, qreal lineSpacing);
    // Sizes kept for texts measured again (the chat's rows on each reload).
    static constexpr int kRememberedSizes = 4096;
    // The index of the character under the point (label coordinates), or kNotFound.
    int characterIndexAt(const QPointF &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static void layOut(QTextLayout &layout, qreal width, qreal lineSpacing);
    QList<Link> m_links;
    qreal m_lineSpacing = 0;
};
