#pragma once

#include "WeakDelegate.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

class ImageView;
class QPushButton;
class ZYSelectedImageView;

class ZYSelectedImageViewDelegate
{
public:
    virtual ~ZYSelectedImageViewDelegate() = default;
    virtual void selectedImageViewDidClickedExitButton(ZYSelectedImageView *view) = 0;
};

// The thumbnail of a picked or uploaded picture with a small delete badge. The
// whole picture is the delete control; the owner removes the thumbnail when its
// delegate hears of the tap — the thumbnail never removes itself.
class ZYSelectedImageView : public QWidget
{
    Q_OBJECT
public:
    // Plain construction, as the picture-publishing grid does: the picture sits in the middle.
    explicit ZYSelectedImageView(QWidget *parent = nullptr);
    // Whatever the rectangle, the thumbnail starts at (0, 0, 70, 70); owners place it
    // afterwards. Only a zero width centres the picture; otherwise it sits top-left.
    explicit ZYSelectedImageView(const QRectF &frame, QWidget *parent = nullptr);

    ZYSelectedImageViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ZYSelectedImageViewDelegate *delegate) { m_delegate = delegate; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setWithContentImage(const QImage &image);
    void setContentImageWithURLString(const QString &address);
    QString imageUrl() const { return m_imageUrl; }

    ImageView *imageView() const { return m_imageView; }
    ImageView *deleteBadge() const { return m_badge; }
    QPushButton *deleteButton() const { return m_button; }

    // The delete request ("delete" is taken by the language).
    void delete_();

private:
    ImageView *m_imageView = nullptr;
    ImageView *m_badge = nullptr;
    QPushButton *m_button = nullptr;
    WeakDelegate<ZYSelectedImageViewDelegate> m_delegate;
    QString m_imageUrl;
    int m_tag = 0;
};
