#pragma once

#include "platform/ScrollView.h"

#include <QPoint>
#include <QStringList>

// The member's photos full-window, one to a page, over everything else. Both
// profile pages open it from a tapped photo; a tap anywhere closes it and a
// swipe turns the page.
class PhotoBrowser : public ScrollView
{
    Q_OBJECT
public:
    // Adds itself to the window, opened on the given photo.
    static PhotoBrowser *open(const QStringList &addresses, int index);

    QStringList addresses() const { return m_addresses; }
    int page() const { return m_page; }
    void showPage(int page);
    // Takes the browser off the window for good.
    void close();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PhotoBrowser(const QStringList &addresses);

    QStringList m_addresses;
    int m_page = 0;
    QPoint m_pressAt;
};
