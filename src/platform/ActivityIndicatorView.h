#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class Timer;

// A small spinning wheel (grey by default). It turns on the app's clock only
// while animating, and hides itself when stopped.
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityIndicatorView(QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_animating = false;
    int m_step = 0;
    QColor m_color = QColor(128, 128, 128);
    QPointer<Timer> m_timer;
};
