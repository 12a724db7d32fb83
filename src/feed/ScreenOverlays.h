#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class ViewController;

// The window overlays a screen opened (a report panel, a gift picker, a
// picture pager). They sit on the window, not in the screen's view, so they
// would outlive it; these go as soon as the screen leaves its navigation stack.
class ScreenOverlays : public QObject
{
    Q_OBJECT
public:
    // Made a child of the screen; watches the screen's view from now on.
    explicit ScreenOverlays(ViewController *screen);
    ~ScreenOverlays() override;

    void add(QWidget *overlay);
    void closeAll();
    QList<QWidget *> overlays() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_view;
    QList<QPointer<QWidget>> m_overlays;
};
