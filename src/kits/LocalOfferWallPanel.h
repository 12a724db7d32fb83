#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QObject;

// The offer wall's own screen on this machine: a card over the whole window
// with the wall's title, the news that no offers reach this machine and a close
// button. Closing it takes it away and tells whoever opened the wall.
class LocalOfferWallPanel : public QWidget
{
    Q_OBJECT
public:
    // Shows the panel over the window. `closed` runs when the member closes it,
    // unless `owner` (the kit) is gone by then.
    static LocalOfferWallPanel *show(const QString &title, QObject *owner, std::function<void()> closed);
    // Panels on screen, oldest first (tests and the driver close them).
    static QList<LocalOfferWallPanel *> visiblePanels();

    QString title() const { return m_title; }
    void close();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LocalOfferWallPanel(const QString &title, QObject *owner, std::function<void()> closed);
    QString m_title;
    QPointer<QObject> m_owner;
    std::function<void()> m_closed;
};
