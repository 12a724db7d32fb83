#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

// One received gift: its icon and "X<count>".
class GiftItem : public QWidget
{
    Q_OBJECT
public:
    explicit GiftItem(QWidget *parent = nullptr);

    // A null picture (a type the catalog does not know) leaves the icon empty
    // and still shows the count.
    void setIcon(const QPixmap &picture, const QString &giftCount);

    QLabel *icon() const { return m_icon; }
    QLabel *countLabel() const { return m_countLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCount();
    QLabel *m_icon = nullptr;
    QLabel *m_countLabel = nullptr;
};
