#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class NavigationController;

// What a screen shows in the navigation bar while it is on top.
struct NavigationItem
{
    QString title;
    QPointer<QWidget> titleView;
    QPointer<QWidget> leftBarButton;
    QPointer<QWidget> rightBarButton;
    bool hidesBackButton = false;
};

// A screen: owns its view, which it builds on first use, and goes through the
// usual appear/disappear life cycle as its navigation controller moves.
//
// Lifetime: a screen removed from a navigation stack is disposed, not deleted.
// Work that must still reach it (a request's callbacks) holds a keepAlive()
// token; the screen is deleted once it is disposed and no token is held, so no
// callback ever reaches a destroyed screen.
class ViewController : public QObject
{
    Q_OBJECT
public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    QWidget *view();
    bool isViewLoaded() const { return !m_view.isNull(); }

    QString title() const { return m_navigationItem.title; }
    virtual void setTitle(const QString &title);
    NavigationItem &navigationItem() { return m_navigationItem; }
    // The screen owns the buttons it gives the bar, even one it takes back: the
    // bar only borrows them, and they go when the screen goes.
    void setLeftBarButton(QWidget *button);
    void setRightBarButton(QWidget *button);

    NavigationController *navigationController() const;
    void setNavigationController(NavigationController *nav);

    // Containment: a child screen's view lives inside this screen's view.
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    ViewController *parentViewController() const { return m_parentViewController; }

    // Modal presentation over the whole window.
    void presentViewController(ViewController *vc, bool animated, std::function<void()> completion = {});
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }

    // Device motions (MotionEvents::Motion) while this screen is in front. A screen
    // that does not take them passes them on to the screen that contains it.
    virtual void motionBegan(int motion);
    virtual void motionEnded(int motion);
    virtual void motionCancelled(int motion);

    bool isVisible() const { return m_visible; }
    // Called by containers; runs the life-cycle hooks once per change.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool animated);

    using KeepAlive = std::shared_ptr<void>;
    KeepAlive keepAlive();
    // Release by the container: deleted now, or when the last keepAlive token goes.
    void dispose();
    bool isDisposed() const { return m_disposed; }
    // A screen that an owner keeps across presentations (its QObject parent, or
    // the owner's own code, deletes it): containers that let go of it only take
    // its view off screen.
    void setKeptByOwner(bool kept) { m_keptByOwner = kept; }
    bool isKeptByOwner() const { return m_keptByOwner; }

Q_SIGNALS:
    void navigationItemChanged();

protected:
    void setView(QWidget *view);

private:
    QPointer<QWidget> m_view;
    NavigationItem m_navigationItem;
    QPointer<ViewController> m_navigationController;
    QPointer<ViewController> m_parentViewController;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    bool m_visible = false;
    bool m_appearing = false;
    bool m_disposed = false;
    bool m_keptByOwner = false;
    int m_holds = 0;
    QList<QPointer<QWidget>> m_barItems;
    void keepBarItem(QWidget *item);
    void releaseHold();
};
