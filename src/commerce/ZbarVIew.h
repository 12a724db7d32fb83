#pragma once

#include <QImage>
#include <QWidget>

class ImageView;

// The member's own friend code: "#FRIEND:" and the member id as a QR picture
// over a dimmed backdrop. A touch anywhere hides it; it stays where it is.
class ZbarVIew : public QWidget
{
    Q_OBJECT
public:
    explicit ZbarVIew(const QRect &frame, QWidget *parent = nullptr);

    // The code's text, fixed when the overlay was made.
    QString codeText() const { return m_codeText; }
    ImageView *codeView() const { return m_codeView; }
    // A black-on-white QR picture of the text, one pixel a module with a quiet
    // zone of four; null when the text cannot be encoded.
    static QImage qrImage(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_codeText;
    ImageView *m_codeView;
};
