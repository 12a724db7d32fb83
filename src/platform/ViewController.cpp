#include "ViewController.h"

#include "NavigationBar.h"
#include "NavigationController.h"
#include "Window.h"

ViewController::ViewController(QObject *parent) : QObject(parent) {}

ViewController::~ViewController()
{
    // A contained screen whose requests are still under way outlives its
    // container, as a popped screen does: it goes once their callbacks have run.
    const QObjectList children = this->children();
    for (QObject *child : children) {
        auto *vc = qobject_cast<ViewController *>(child);
        if (!vc || vc->m_holds <= 0)
            continue;
        vc->setParent(nullptr);
        vc->m_parentViewController = nullptr;
        vc->m_keptByOwner = false;
        vc->dispose();
    }
    // Bar items live in a bar that outlasts the screen, hidden once it left;
    // left there they would pile up with every screen that came and went.
    keepBarItem(m_navigationItem.titleView);
    for (const QPointer<QWidget> &item : std::as_const(m_barItems))
        delete item.data();
    if (m_view)
        delete m_view.data();
}

QWidget *ViewController::view()
{
    if (!m_view) {
        loadView();
        if (!m_view)
            setView(new QWidget);
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(QWidget *view)
{
    m_view = view;
}

void ViewController::loadView()
{
    auto *w = new QWidget;
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    setView(w);
}

void ViewController::setTitle(const QString &title)
{
    m_navigationItem.title = title;
    Q_EMIT navigationItemChanged();
}

void ViewController::keepBarItem(QWidget *item)
{
    if (item && !m_barItems.contains(item))
        m_barItems.append(item);
}

void ViewController::setLeftBarButton(QWidget *button)
{
    keepBarItem(button);
    m_navigationItem.leftBarButton = button;
    Q_EMIT navigationItemChanged();
}

void ViewController::setRightBarButton(QWidget *button)
{
    keepBarItem(button);
    m_navigationItem.rightBarButton = button;
    Q_EMIT navigationItemChanged();
}

NavigationController *ViewController::navigationController() const
{
    if (m_navigationController)
        return static_cast<NavigationController *>(m_navigationController.data());
    // A screen shown inside a container screen shares the container's navigation.
    return m_parentViewController ? m_parentViewController->navigationController() : nullptr;
}

void ViewController::addChildViewController(ViewController *child)
{
    if (!child || child == this)
        return;
    child->m_parentViewController = this;
    if (!child->parent())
        child->setParent(this);
}

void ViewController::removeFromParentViewController()
{
    m_parentViewController = nullptr;
}

void ViewController::setNavigationController(NavigationController *nav)
{
    m_navigationController = nav;
}

void ViewController::beginAppearance(bool appearing, bool animated)
{
    if (appearing == m_visible)
        return;
    m_appearing = appearing;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
}

void ViewController::endAppearance(bool animated)
{
    if (m_appearing == m_visible)
        return;
    m_visible = m_appearing;
    if (m_visible)
        viewDidAppear(animated);
    else
        viewDidDisappear(animated);
}

void ViewController::presentViewController(ViewController *vc, bool animated,
                                           std::function<void()> completion)
{
    if (!vc || m_presented)
        return;
    m_presented = vc;
    vc->m_presenting = this;
    Window::shared().presentModal(this, vc, animated);
    if (completion)
        completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // Like the phone: asked of the presented screen, the presenter dismisses it.
    ViewController *presenter = m_presented ? this : m_presenting.data();
    // A screen inside a presented container (a navigation controller) goes with it.
    for (ViewController *c = this; !presenter && c;) {
        c = c->navigationController() ? static_cast<ViewController *>(c->navigationController())
                                      : c->parentViewController();
        if (c)
            presenter = c->m_presenting.data();
    }
    if (!presenter || !presenter->m_presented) {
        if (completion)
            completion();
        return;
    }
    ViewController *presented = presenter->m_presented;
    presenter->m_presented = nullptr;
    presented->m_presenting = nullptr;
    Window::shared().dismissModal(presented, animated);
    if (completion)
        completion();
}

ViewController::KeepAlive ViewController::keepAlive()
{
    ++m_holds;
    QPointer<ViewController> self(this);
    return KeepAlive(nullptr, [self](void *) {
        if (self)
            self->releaseHold();
    });
}

void ViewController::releaseHold()
{
    if (--m_holds <= 0 && m_disposed)
        deleteLater();
}

void ViewController::dispose()
{
    if (m_disposed)
        return;
    if (m_keptByOwner) {
        // Its owner shows it again later and releases it in the end.
        if (m_view) {
            m_view->hide();
            m_view->setParent(nullptr);
        }
        // Its bar items live in the bar of the container that lets go; they come along.
        for (QWidget *item : {m_navigationItem.leftBarButton.data(), m_navigationItem.rightBarButton.data(),
                              m_navigationItem.titleView.data()})
            if (item) {
                NavigationBar::takeOffBar(item);
                item->setParent(nullptr);
            }
        m_navigationController = nullptr;
        return;
    }
    m_disposed = true;
    if (m_view) {
        m_view->hide();
        m_view->setParent(nullptr);
    }
    if (m_holds <= 0)
        deleteLater();
}

void ViewController::motionBegan(int motion)
{
    if (m_parentViewController)
        m_parentViewController->motionBegan(motion);
}

void ViewController::motionEnded(int motion)
{
    if (m_parentViewController)
        m_parentViewController->motionEnded(motion);
}

void ViewController::motionCancelled(int motion)
{
    if (m_parentViewController)
        m_parentViewController->motionCancelled(motion);
}
