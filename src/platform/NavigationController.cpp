/*
 * Keeps a stack of screens as guarded pointers, so a destroyed screen drops out of every count and
 * lookup, and shows only the top one in a content area below a navigation bar. Push, the pops and
 * setViewControllers change the stack, then call show, which runs the appearance calls, swaps the
 * visible view and refreshes the bar. Screens leaving the stack are detached and disposed only
 * after that. Before the view loads there is no bar or content, so changes touch only the stack
 * and emit stackChanged.
 */
#include "NavigationController.h"

#include "NavigationBar.h"
#include "Window.h"

#include <QEvent>
#include <QPushButton>

NavigationController::NavigationController(ViewController *root, QObject *parent) : ViewController(parent)
{
    if (root) {
        root->setNavigationController(this);
        m_stack.append(root);
        // UniqueConnection keeps a screen that is added again from refreshing the bar twice per
        // change.
        connect(root, &ViewController::navigationItemChanged, this, &NavigationController::updateBar,
                Qt::UniqueConnection);
    }
}

NavigationController::~NavigationController()
{
    for (const auto &vc : m_stack)
        if (vc)
            vc->dispose();
}

void NavigationController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName("navigationView");
    m_bar = new NavigationBar(root);
    m_content = new QWidget(root);
    m_content->setObjectName("navigationContent");
    // The root's resize events are watched so the bar and content follow its size.
    root->installEventFilter(this);
    setView(root);
    // A root given at construction is placed only now, when the content area exists.
    if (auto *top = topViewController()) {
        top->view()->setParent(m_content);
        top->view()->show();
    }
    updateBar();
    layoutContent();
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layoutContent();
    return ViewController::eventFilter(watched, event);
}

void NavigationController::layoutContent()
{
    if (!isViewLoaded())
        return;
    QWidget *root = view();
    const int barH = m_barHidden ? 0 : NavigationBar::kHeight;
    // A hidden bar keeps its geometry; the content then starts at the top and takes the full
    // height.
    m_bar->setGeometry(0, 0, root->width(), NavigationBar::kHeight);
    m_bar->setVisible(!m_barHidden);
    m_content->setGeometry(0, barH, root->width(), qMax(0, root->height() - barH));
    if (auto *top = topViewController())
        top->view()->setGeometry(0, 0, m_content->width(), m_content->height());
}

int NavigationController::contentHeight() const
{
    return m_content ? m_content->height() : 0;
}

NavigationBar *NavigationController::navigationBar()
{
    // Calling view() loads it, so the bar exists before it is returned.
    view();
    return m_bar;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    // The animated flag is not used; hiding takes effect at once.
    m_barHidden = hidden;
    layoutContent();
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> out;
    for (const auto &vc : m_stack)
        if (vc)
            out.append(vc);
    return out;
}

ViewController *NavigationController::topViewController() const
{
    for (int i = m_stack.size() - 1; i >= 0; --i)
        if (m_stack[i])
            return m_stack[i];
    return nullptr;
}

ViewController *NavigationController::rootViewController() const
{
    for (const auto &vc : m_stack)
        if (vc)
            return vc;
    return nullptr;
}

void NavigationController::show(ViewController *incoming, ViewController *outgoing, bool animated)
{
    if (!isViewLoaded()) {
        updateBar();
        Q_EMIT stackChanged();
        return;
    }
    if (incoming)
        incoming->view(); // the incoming screen loads before any appearance call
    // Appearance calls go out only while this controller is visible; otherwise views are just
    // swapped.
    const bool live = isVisible();
    // Order: both screens begin, outgoing first, then the views swap and the bar updates, then
    // both end in the same order.
    if (outgoing && outgoing != incoming && live)
        outgoing->beginAppearance(false, animated);
    if (incoming && live)
        incoming->beginAppearance(true, animated);
    if (outgoing && outgoing != incoming && outgoing->isViewLoaded())
        outgoing->view()->hide();
    if (incoming) {
        QWidget *v = incoming->view();
        v->setParent(m_content);
        v->setGeometry(0, 0, m_content->width(), m_content->height());
        v->show();
        v->raise();
    }
    updateBar();
    if (outgoing && outgoing != incoming && live)
        outgoing->endAppearance(animated);
    if (incoming && live)
        incoming->endAppearance(animated);
    // The screen that came in takes no stray tap while it would slide in, nor
    // leaves a key to the one that went.
    if (live && incoming != outgoing)
        Window::frontChanged();
    Q_EMIT stackChanged();
}

void NavigationController::pushViewController(ViewController *vc, bool animated)
{
    if (!vc || m_stack.contains(vc))
        return;
    ViewController *old = topViewController();
    vc->setNavigationController(this);
    if (!vc->parent())
        vc->setParent(nullptr);
    m_stack.append(vc);
    connect(vc, &ViewController::navigationItemChanged, this, &NavigationController::updateBar,
            Qt::UniqueConnection);
    show(vc, old, animated);
}

ViewController *NavigationController::popViewControllerAnimated(bool animated)
{
    // Counts only live screens, so the last one left is never popped and null is returned.
    if (viewControllers().size() <= 1)
        return nullptr;
    ViewController *old = topViewController();
    m_stack.removeAll(old);
    show(topViewController(), old, animated);
    // Disposed after show so the popped screen gets its disappearance calls first; the returned
    // pointer is to a disposed screen.
    old->setNavigationController(nullptr);
    old->dispose();
    return old;
}

QList<ViewController *> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    return popToViewController(rootViewController(), animated);
}

QList<ViewController *> NavigationController::popToViewController(ViewController *target, bool animated)
{
    QList<ViewController *> popped;
    // A target not on the stack pops nothing. Example: stack A, B, C, D with target B takes D then
    // C and returns them as C, D in stack order; destroyed entries are dropped without being
    // returned.
    const int idx = m_stack.indexOf(target);
    if (idx < 0)
        return popped;
    ViewController *old = topViewController();
    while (m_stack.size() > idx + 1) {
        if (auto vc = m_stack.takeLast())
            popped.prepend(vc);
    }
    // Popping to the current top changes nothing on screen.
    if (old != target)
        show(target, old, animated);
    for (ViewController *vc : popped) {
        vc->setNavigationController(nullptr);
        vc->dispose();
    }
    return popped;
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    ViewController *old = topViewController();
    QList<ViewController *> leaving;
    // Screens kept in the new list are not disposed, even if their position changes.
    for (const auto &vc : m_stack)
        if (vc && !controllers.contains(vc))
            leaving.append(vc);
    m_stack.clear();
    // Every entry of controllers must be non-null, since each is dereferenced.
    for (ViewController *vc : controllers) {
        vc->setNavigationController(this);
        m_stack.append(vc);
        connect(vc, &ViewController::navigationItemChanged, this, &NavigationController::updateBar,
                Qt::UniqueConnection);
    }
    show(topViewController(), old, animated);
    for (ViewController *vc : leaving) {
        vc->setNavigationController(nullptr);
        vc->dispose();
    }
}

void NavigationController::updateBar()
{
    // Before loadView there is no bar; loadView calls this again.
    if (!m_bar)
        return;
    ViewController *top = topViewController();
    if (!top) {
        m_bar->setTitle(QString());
        m_bar->setLeftItem(nullptr);
        m_bar->setRightItem(nullptr);
        return;
    }
    NavigationItem &item = top->navigationItem();
    m_bar->setTitle(item.title);
    m_bar->setTitleView(item.titleView);
    QWidget *left = item.leftBarButton;
    // The back button fills an empty left slot only when the top screen allows it and at least two
    // live screens are stacked. It is made once and reused.
    if (!left && !item.hidesBackButton && viewControllers().size() > 1) {
        if (!m_backButton) {
            auto *b = new QPushButton(QStringLiteral("‹"));
            b->setObjectName("navigationBackButton");
            b->setAccessibleName(QStringLiteral("返回"));
            b->setFlat(true);
            b->setFixedSize(44, 44);
            b->setStyleSheet("QPushButton{color:white;font-size:28px;border:none;background:transparent;}");
            connect(b, &QPushButton::clicked, this, [this] { popViewControllerAnimated(true); });
            m_backButton = b;
        }
        left = m_backButton;
    }
    // When a screen's own item or no item takes the slot, the back button is taken off so it
    // reappears by itself when set again.
    if (m_backButton && left != m_backButton)
        NavigationBar::takeOffBar(m_backButton);
    m_bar->setLeftItem(left);
    m_bar->setRightItem(item.rightBarButton);
}

// The controller's own appearance calls are handed on to the top screen only.
void NavigationController::viewWillAppear(bool animated)
{
    if (auto *top = topViewController())
        top->beginAppearance(true, animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    if (auto *top = topViewController())
        top->endAppearance(animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (auto *top = topViewController())
        top->beginAppearance(false, animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    if (auto *top = topViewController())
        top->endAppearance(animated);
}
