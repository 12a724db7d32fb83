/*
 * Declares the remark picture view. index and editing are plain stored values with no effect on
 * what is drawn.
 */
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

// A picture with a remark on a translucent strip across its lower third.
class IMRemarkImageView : public QWidget
{
    Q_OBJECT
public:
    explicit IMRemarkImageView(const QRect &frame, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QString remark() const { return m_remark; }
    void setRemark(const QString &remark);
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    bool editing() const { return m_editing; }
    void setEditing(bool editing) { m_editing = editing; }

    QLabel *imageView() const { return m_imageView; }
    QLabel *remarkLabel() const { return m_remarkLabel; }

private:
    // Copies kept for the getters; the labels hold what is actually shown.
    QImage m_image;
    QString m_remark;
    int m_index = 0;
    bool m_editing = false;
    QLabel *m_imageView;
    // Created as a child of the picture label, so it moves along with it.
    QLabel *m_remarkLabel;
};
