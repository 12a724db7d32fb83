#pragma once

#include <QAbstractButton>
#include <QImage>

// The small counter button of a post's head ("爱心:", "板砖:"): its picture in
// the first 15 points, its title after it, whatever the button's size.
class HeartBtn : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HeartBtn(QWidget *parent = nullptr);

    // The named picture of our own.
    void setImage(const QString &name);
    QString imageName() const { return m_imageName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
    QImage m_image;
};
