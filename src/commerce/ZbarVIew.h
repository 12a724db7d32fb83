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
    // The QR code of the text (UTF-8, 8-bit mode, level L, the smallest
    // version) as a side × side picture: black modules on a transparent ground
    // with a three-module margin, so the overlay's white shows around it. Null
    // for an empty text or one the code cannot hold.
    static QImage qrImage(const QString &text, int side = kCodeSide);
    static constexpr int kCodeSide = 200;
    static constexpr int kMarginModules = 3;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_codeText;
    ImageView *m_codeView;
};
