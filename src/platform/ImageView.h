#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// Shows one picture, scaled as its content mode says and clipped to its bounds.
// A network picture shows its placeholder first and replaces it when it arrives.
// Like a phone's picture view it lets touches through unless told otherwise.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    enum class ContentMode
    {
        ScaleToFill,
        AspectFit,
        AspectFill,
        Center
    };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QImage &image, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    // Shows the picture (a null one: nothing) and drops whatever address the
    // view was loading, so its picture never lands here later.
    void setImage(const QImage &image);

    // Shows the placeholder now and the picture of the address once it has loaded.
    // Only http and https addresses are fetched; any other text keeps the placeholder.
    // The view shows only what it was given last: a picture still loading for
    // an earlier address or before a setImage() is dropped when it comes.
    void setImageWithURL(const QString &address, const QImage &placeholder = QImage());
    // The address the view shows or loads; empty once it was given a picture.
    QString imageURL() const { return m_url; }

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    // Rounds the corners of what is drawn (0: square).
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

    QSize sizeHint() const override;

Q_SIGNALS:
    // A network picture has arrived and is shown.
    void imageLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPicture(const QImage &image);

    QImage m_image;
    QString m_url;
    ContentMode m_mode = ContentMode::ScaleToFill;
    qreal m_cornerRadius = 0;
    quint64 m_loadSerial = 0;
};
