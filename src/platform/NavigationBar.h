#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

// The 44-point bar across the top of a navigation controller: a centred title
// (or title view) between a left and a right item.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit NavigationBar(QWidget *parent = nullptr);

    void setBarTintColor(const QColor &color);
    QColor barTintColor() const { return m_tint; }
    void setBackgroundImage(const QPixmap &image);
    void setTitleColor(const QColor &color);
    QColor titleColor() const { return m_titleColor; }
    void setTitleFont(const QFont &font);

    // The app-wide look that new bars take (set at start-up).
    static void setDefaultLook(const QColor &tint, const QColor &titleColor, const QFont &titleFont);
    static QColor defaultTint();

    void setTitle(const QString &title);
    QString title() const;
    void setTitleView(QWidget *view);
    // Items keep a hidden state their screen gave them; the bar shows the others.
    void setLeftItem(QWidget *item);
    void setRightItem(QWidget *item);
    QWidget *leftItem() const { return m_left; }
    QWidget *rightItem() const { return m_right; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public:
    // Hides an item the bar is done with, so it shows again once put back.
    static void takeOffBar(QWidget *item);

private:
    void putOnBar(QWidget *item);
    void layoutItems();
    QColor m_tint;
    QColor m_titleColor;
    QPixmap m_background;
    QLabel *m_titleLabel;
    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
};
