/*
 * Runs a drawer container: a root screen that slides or shrinks aside to uncover a left or right
 * drawer. Its navigation bar has a city-chooser button and a drawer toggle. A pan, a tap, the
 * toggle or a show method sets m_state and a target root origin. updateRootViewOriginX turns that
 * origin into each pane's scale and frame through the transition-style updaters and m_geometry,
 * and applyPanes puts the result on screen: a pane at scale one shows its live view, and any other
 * scale shows a PaneSnapshot picture of it. Moves animate on a 16 ms timer, and finishMove then
 * decides whether a tap closes the drawer.
 */
#include "ZYMenuController.h"

#include "app/Pictures.h"
#include "location/CityViewController.h"
#include "platform/Clock.h"
#include "platform/GestureRecognizer.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/TableViewCell.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <QEasingCurve>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <cmath>

namespace {

// A pane drawn at any scale: widgets cannot be scaled, so while a pane is
// shrunk or grown the container shows this picture of it instead of the live view.
class PaneSnapshot : public QWidget
{
public:
    // Starts hidden; showPane shows it only while its pane is scaled.
    explicit PaneSnapshot(QWidget *parent) : QWidget(parent)
    {
        setObjectName("paneSnapshot");
        hide();
    }
    void setPicture(const QPixmap &picture)
    {
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is stretched to fill the widget, which produces the scaled look.
        p.drawPixmap(rect(), m_picture);
        // A faint edge keeps the shrunken pane apart from the drawer behind it.
        p.setPen(QColor(0, 0, 0, 45));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QPixmap m_picture;
};

const QStringList &servedCityWords()
{
    // A stored city name becomes the title only if it contains one of these words.
    static const QStringList words{QStringLiteral("金华"), QStringLiteral("义乌"), QStringLiteral("丽水"),
                                   QStringLiteral("衢州")};
    return words;
}

bool nearlyOne(double scale)
{
    // Scales within 1e-9 of one count as full size, so rounding in the geometry does not switch a
    // pane to its picture.
    return std::abs(scale - 1.0) < 1e-9;
}

} // namespace

ZYMenuController::ZYMenuController(QObject *parent) : BVBaseViewController(parent) {}

ZYMenuController::ZYMenuController(ViewController *root, ViewController *left, ViewController *right,
                                   QObject *parent)
    : BVBaseViewController(parent), m_rootViewController(root), m_leftViewController(left),
      m_rightViewController(right)
{
    // Each pane becomes a child controller. addViewController returns false for a null pane, so
    // the two flags record whether each drawer exists.
    addViewController(root);
    m_canPanRight = addViewController(left);
    m_canPanLeft = addViewController(right);
    // showRightViewController slides the root to minus maxLeftOffset (-120 here), and
    // showLeftViewController slides it to maxRightOffset (0).
    m_geometry.setMaxLeftOffset(120);
    m_geometry.setMaxRightOffset(0);
    m_panEnabel = true;
    // Style 3 gives all three panes geometry-driven updaters. They are set before the view exists
    // so that initPanes can use them.
    setTransitionStyle(3);
    // In seconds; used for every animated move.
    m_duration = 0.3;
}

ZYMenuController::~ZYMenuController()
{
    // Drops the updaters, each of which captures this.
    changeLeftView = nullptr;
    changeRightView = nullptr;
    changeRootView = nullptr;
}

bool ZYMenuController::addViewController(ViewController *vc)
{
    if (!vc)
        return false;
    addChildViewController(vc);
    return true;
}

void ZYMenuController::viewDidLoad()
{
    // The container skips the base screen's set-up: the home screen inside
    // carries the content area and the tab bar.
    QWidget *v = view();
    // The pane size comes from the view at load time; eventFilter keeps it current after resizes.
    m_geometry.setPaneSize(v->size());
    v->installEventFilter(this);

    // Sibling stacking follows the order children are added: the drawers first, then their
    // snapshots, then the root view and its snapshot. This keeps the root above the drawers.
    for (ViewController *vc : {m_leftViewController.data(), m_rightViewController.data()})
        if (vc) {
            vc->view()->setParent(v);
            vc->view()->show();
        }
    m_leftSnapshot = new PaneSnapshot(v);
    m_rightSnapshot = new PaneSnapshot(v);
    if (m_rootViewController) {
        m_rootViewController->view()->setParent(v);
        m_rootViewController->view()->show();
    }
    m_rootSnapshot = new PaneSnapshot(v);
    // Sets every pane's frame before the first show.
    initPanes();

    setTitle(QStringLiteral("Korvel"));
    buildNavigationButtons();

    m_panGesture = new GestureRecognizer(GestureRecognizer::Kind::Pan, v,
                                         [this](GestureRecognizer *g) { panGestureRecognizer(g); });
    // Follows m_panEnabel, which may have changed before the view loaded.
    m_panGesture->setEnabled(m_panEnabel);
    // The drawer opens sideways; a drag up or down scrolls the screen in the middle.
    m_panGesture->setBeginsOnlySideways(true);
    m_tapGesture = new GestureRecognizer(GestureRecognizer::Kind::Tap, v,
                                         [this](GestureRecognizer *g) { tapGestureRecognizer(g); });
    // Stays off until a drawer is open; finishMove switches it.
    m_tapGesture->setEnabled(false);
    // Touches on the uncovered strip of a drawer belong to the drawer.
    auto insideRoot = [this](GestureRecognizer *, QPointF point) {
        return DrawerGeometry::gestureMayBegin(m_rootPane.frame, point);
    };
    m_panGesture->setShouldBegin(insideRoot);
    m_tapGesture->setShouldBegin(insideRoot);
    // A touch on a list row's own area is the row's; the drag still sees it.
    m_tapGesture->setShouldReceiveTouch([](GestureRecognizer *, QWidget *w) {
        // A table cell, or a label whose parent is a table cell.
        const bool rowArea = qobject_cast<TableViewCell *>(w) ||
                             (qobject_cast<QLabel *>(w) && qobject_cast<TableViewCell *>(w->parentWidget()));
        return !rowArea;
    });

    // One chooser for the container's whole life, shown anew each time.
    m_cityVC = new CityViewController(this);
    m_cityVC->setKeptByOwner(true);
    m_cityVC->setDelegate(this);
}

void ZYMenuController::initPanes()
{
    // Keeps the root's current origin (0 before any frame exists), so a resize redraws the panes
    // at the same drawer position.
    const double x = m_rootPane.frame.isNull() ? 0.0 : m_rootPane.frame.x();
    // All panes restart full-size at origin zero before the updaters recompute them for x.
    m_rootPane = {1.0, m_geometry.scaledFrame(1.0, 0.0)};
    m_rightPane = {1.0, m_geometry.scaledFrame(1.0, 0.0)};
    m_leftPane = m_rightPane;
    updateRootViewOriginX(x);
}

bool ZYMenuController::eventFilter(QObject *watched, QEvent *event)
{
    // Only a real change of size resets the panes; a resize event with the same size passes
    // straight through.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize &&
        view()->size() != m_geometry.paneSize().toSize()) {
        m_geometry.setPaneSize(view()->size());
        initPanes();
    }
    return BVBaseViewController::eventFilter(watched, event);
}

void ZYMenuController::buildNavigationButtons()
{
    auto *city = new QPushButton;
    city->setObjectName("leftButton");
    city->setAccessibleName(QStringLiteral("切换城市"));
    city->setFlat(true);
    city->setFocusPolicy(Qt::NoFocus);
    city->setFixedSize(80, 43);
    QFont f = city->font();
    f.setPixelSize(12);
    city->setFont(f);
    connect(city, &QPushButton::clicked, this, [this] { leftNavItemClick(); });
    setLeftButton(city);

    const QString stored = Preferences::standardUserDefaults().stringForKey("city");
    QString title = QStringLiteral("金华市");
    // A stored name containing one of servedCityWords becomes the title; an empty or unlisted name
    // shows the default.
    for (const QString &word : servedCityWords())
        if (stored.contains(word)) {
            title = stored;
            break;
        }
    setCityTitle(title);
    setLeftBarButton(city);

    auto *drawer = new QPushButton;
    drawer->setObjectName("rightButton");
    drawer->setAccessibleName(QStringLiteral("菜单"));
    drawer->setFlat(true);
    drawer->setFocusPolicy(Qt::NoFocus);
    drawer->setFixedSize(43, 43);
    // The checked state records whether the right drawer is meant to be open and picks the icon.
    drawer->setCheckable(true);
    QIcon icon;
    // The unchecked state shows one picture; the checked state shows the other in both Normal and
    // Active modes.
    icon.addPixmap(Pictures::pixmap("leftArrow", QSize(23, 23)), QIcon::Normal, QIcon::Off);
    icon.addPixmap(Pictures::pixmap("rigthArrowc", QSize(23, 23)), QIcon::Normal, QIcon::On);
    icon.addPixmap(Pictures::pixmap("rigthArrowc", QSize(23, 23)), QIcon::Active, QIcon::On);
    drawer->setIcon(icon);
    drawer->setIconSize(QSize(23, 23));
    // The picture sits in the right part of the button (10 top, 20 left, 10 bottom inset).
    drawer->setStyleSheet("QPushButton{border:none;background:transparent;padding:10px 0px 10px 20px;}");
    connect(drawer, &QPushButton::clicked, this, [this, drawer] { rightNavItemClick(drawer); });
    m_rightButton = drawer;
    setRightBarButton(drawer);
}

void ZYMenuController::setCityTitle(const QString &title)
{
    QPushButton *city = leftButton();
    if (!city)
        return;
    city->setText(title);
    // The title is centred 25 points left of the button's centre, kept inside the button.
    const int textWidth = city->fontMetrics().horizontalAdvance(title);
    // Worked example on the 80-wide button: a title 20 wide gets padding 5 and spans 5 to 25,
    // centred at 15, which is 25 left of the button's centre at 40. A title 40 wide gives 15 minus
    // 20, so the padding is clamped to 0.
    const int left = qMax(0, 15 - textWidth / 2);
    city->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;background:transparent;"
                                       "text-align:left;padding-left:%1px;}")
                            .arg(left));
}

void ZYMenuController::forwardAppearance(bool appearing, bool animated, bool begin)
{
    // Only the root and right panes receive these calls. Begin calls carry the direction; end
    // calls carry only the animation flag.
    for (ViewController *vc : {m_rootViewController.data(), m_rightViewController.data()}) {
        if (!vc)
            continue;
        if (begin)
            vc->beginAppearance(appearing, animated);
        else
            vc->endAppearance(animated);
    }
}

void ZYMenuController::viewWillAppear(bool animated)
{
    // Posted before the children are told, so listeners hear it first.
    NotificationCenter::defaultCenter().post(QStringLiteral("appear"));
    forwardAppearance(true, animated, true);
}

void ZYMenuController::viewDidAppear(bool animated)
{
    forwardAppearance(true, animated, false);
}

void ZYMenuController::viewWillDisappear(bool animated)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("disAppear"));
    forwardAppearance(false, animated, true);
}

void ZYMenuController::viewDidDisappear(bool animated)
{
    forwardAppearance(false, animated, false);
}

void ZYMenuController::setPanEnabel(bool enabled)
{
    m_panEnabel = enabled;
    // Before load there is no recognizer; viewDidLoad applies the stored flag.
    if (m_panGesture)
        m_panGesture->setEnabled(enabled);
}

void ZYMenuController::setTransitionStyle(unsigned style)
{
    // Unknown styles leave the updaters as they are. Style 0 sets only the root updater; style 1
    // sets only the drawer updaters and keeps whatever root updater came before.
    m_transitionStyle = style;
    switch (style) {
    case 0:
        changeRootView = [this](double x) { m_rootPane.frame.moveLeft(x); };
        break;
    case 1:
        changeLeftView = [this](double x) {
            const double s = m_geometry.leftScaleOnly(x);
            // Centres the shrunken drawer horizontally: at s 0.8 on a 320-wide pane the offset is
            // 320 × 0.2 / 2 = 32.
            m_leftPane = {s, m_geometry.scaledFrame(s, (m_geometry.paneSize().width() * (1 - s)) / 2)};
        };
        changeRightView = [this](double x) {
            const double s = m_geometry.rightScaleOnly(x);
            m_rightPane = {s, m_geometry.scaledFrame(s, (m_geometry.paneSize().width() * (1 - s)) / 2)};
        };
        break;
    case 2:
        changeRootView = [this](double x) { m_rootPane = m_geometry.root(x); };
        // Only the root moves; the drawers keep the frames initPanes gave them.
        changeLeftView = nullptr;
        changeRightView = nullptr;
        break;
    case 3:
        changeRootView = [this](double x) { m_rootPane = m_geometry.root(x); };
        changeRightView = [this](double x) { m_rightPane = m_geometry.right(x); };
        changeLeftView = [this](double x) { m_leftPane = m_geometry.left(x); };
        break;
    default:
        break;
    }
}

void ZYMenuController::updateRootViewOriginX(double x)
{
    // Every updater gets the same root origin, and the updater of a missing drawer is skipped.
    if (changeRootView)
        changeRootView(x);
    if (m_rightViewController && changeRightView)
        changeRightView(x);
    if (m_leftViewController && changeLeftView)
        changeLeftView(x);
    applyPanes();
}

void ZYMenuController::showPane(ViewController *vc, const DrawerGeometry::Pane &pane, QWidget *snapshotWidget)
{
    if (!vc || !vc->isViewLoaded() || !snapshotWidget)
        return;
    QWidget *live = vc->view();
    auto *snapshot = static_cast<PaneSnapshot *>(snapshotWidget);
    // A pane marked hidden by canPanLeft or canPanRight stays hidden in either form.
    const bool paneShown = !live->property("korvelPaneHidden").toBool();
    if (nearlyOne(pane.scale)) {
        snapshot->hide();
        live->setGeometry(pane.frame.toRect());
        live->setVisible(paneShown);
        return;
    }
    // A drawer under the closed root is never seen: its picture (a full
    // layout and paint of the drawer, at every start) waits until the root moves.
    if (vc != m_rootViewController && rootCoversAll()) {
        snapshot->hide();
        live->hide();
        return;
    }
    // Picture first (while the live view still shows), then swap.
    const QSize full = m_geometry.paneSize().toSize();
    if (live->size() != full)
        live->resize(full);
    snapshot->setPicture(live->grab());
    live->hide();
    snapshot->setGeometry(pane.frame.toRect());
    snapshot->setVisible(paneShown);
}

// True only when the root is loaded, not marked hidden, at scale one and framed exactly over the
// container's rect.
bool ZYMenuController::rootCoversAll() const
{
    if (!m_rootViewController || !m_rootViewController->isViewLoaded() ||
        m_rootViewController->view()->property("korvelPaneHidden").toBool())
        return false;
    return nearlyOne(m_rootPane.scale) &&
           m_rootPane.frame.toRect() == QRect(QPoint(0, 0), m_geometry.paneSize().toSize());
}

void ZYMenuController::applyPanes()
{
    // Taking a pane's picture delivers its pending layout events, which may come back here.
    if (!isViewLoaded() || m_applying)
        return;
    // The flag is reset on every exit, so a later call runs normally.
    const QScopedValueRollback<bool> guard(m_applying, true);
    showPane(m_leftViewController, m_leftPane, m_leftSnapshot);
    showPane(m_rightViewController, m_rightPane, m_rightSnapshot);
    showPane(m_rootViewController, m_rootPane, m_rootSnapshot);
    // With a drawer open the root ignores the mouse, so touches on it fall through to the
    // container beneath, where the tap recognizer closes the drawer.
    if (m_rootViewController && m_rootViewController->isViewLoaded())
        m_rootViewController->view()->setAttribute(Qt::WA_TransparentForMouseEvents, !m_rootTakesTouches);
}

bool ZYMenuController::canPanLeft()
{
    if (!m_rightViewController)
        return false;
    // Choosing the right drawer hides the left one (canPanRight does the reverse). The panes are
    // re-applied only when the side actually changes.
    if (m_state != DrawerGeometry::RightShown) {
        m_state = DrawerGeometry::RightShown;
        if (m_leftViewController && m_leftViewController->isViewLoaded())
            m_leftViewController->view()->setProperty("korvelPaneHidden", true);
        if (m_rightViewController->isViewLoaded())
            m_rightViewController->view()->setProperty("korvelPaneHidden", false);
        applyPanes();
    }
    // Returns true whenever a right drawer exists, even if it is already shown.
    return true;
}

bool ZYMenuController::canPanRight()
{
    if (!m_leftViewController)
        return false;
    if (m_state != DrawerGeometry::LeftShown) {
        m_state = DrawerGeometry::LeftShown;
        if (m_leftViewController->isViewLoaded())
            m_leftViewController->view()->setProperty("korvelPaneHidden", false);
        if (m_rightViewController && m_rightViewController->isViewLoaded())
            m_rightViewController->view()->setProperty("korvelPaneHidden", true);
        applyPanes();
    }
    return true;
}

void ZYMenuController::showRootViewController(bool)
{
    m_state = DrawerGeometry::Closed;
    // Closing always slides, whatever the caller asked.
    moveRootViewWithState(m_state, 0.0, 1.0, true);
    // Keeps the toggle unchecked to match the closed drawer.
    if (m_rightButton)
        m_rightButton->setChecked(false);
}

void ZYMenuController::showRightViewController(bool)
{
    // Slides the root to minus maxLeftOffset.
    if (canPanLeft())
        moveRootViewWithState(m_state, -m_geometry.maxLeftOffset(), 1.0, true);
}

void ZYMenuController::showLeftViewController(bool)
{
    if (canPanRight())
        moveRootViewWithState(m_state, m_geometry.maxRightOffset(), 1.0, true);
}

void ZYMenuController::moveRootViewWithState(unsigned state, double end, double, bool animated)
{
    Q_UNUSED(state);
    // Any running animation is dropped, and the new one starts from wherever the root is now.
    if (m_animation)
        m_animation->deleteLater();
    m_animation = nullptr;
    // The drawer opening or closing changes what is in front: its entries or the
    // root pane take no stray tap while it slides.
    Window::frontChanged();
    const double seconds = animated ? m_duration : 0.0;
    // Moves that are not animated jump straight to end and finish at once.
    if (seconds <= 0.0) {
        updateRootViewOriginX(end);
        finishMove();
        return;
    }
    // Opening eases in, closing eases out.
    const QEasingCurve curve(m_state == DrawerGeometry::Closed ? QEasingCurve::OutQuad
                                                               : QEasingCurve::InQuad);
    const double start = m_rootPane.frame.x();
    // On a clock that never goes back: the wall clock set back would hold the panes mid-way.
    const qint64 startedAt = Clock::monotonicMSecs();
    // Worked example: 0.3 s gives 300 ms. At 150 ms progress is 0.5 and OutQuad gives 0.75, so
    // closing from -120 puts the root at -30; InQuad would give 0.25.
    const qint64 length = qRound64(seconds * 1000.0);
    auto *timer = new Timer(this);
    m_animation = timer;
    // About 60 ticks per second. Progress comes from elapsed time, so a late tick skips ahead
    // instead of slowing the slide.
    timer->setInterval(16);
    timer->setRepeats(true);
    timer->setCallback([this, timer, curve, start, end, startedAt, length] {
        const double progress =
            qBound(0.0, double(Clock::monotonicMSecs() - startedAt) / double(length), 1.0);
        // The last step lands exactly on end rather than on a curve value.
        if (progress >= 1.0) {
            timer->stop();
            timer->deleteLater();
            updateRootViewOriginX(end);
            finishMove();
            return;
        }
        updateRootViewOriginX(start + (end - start) * curve.valueForProgress(progress));
    });
    timer->start();
}

void ZYMenuController::finishMove()
{
    // While a drawer is open, a tap closes it and the root takes no touches; while closed, the
    // reverse.
    const bool open = m_state != DrawerGeometry::Closed;
    if (m_tapGesture)
        m_tapGesture->setEnabled(open);
    setRootTakesTouches(!open);
}

void ZYMenuController::setRootTakesTouches(bool takes)
{
    m_rootTakesTouches = takes;
    applyPanes();
}

void ZYMenuController::leftNavItemClick()
{
    if (!m_cityVC)
        return;
    // The same chooser is wrapped in a new navigation controller on each press.
    auto *nav = new NavigationController(m_cityVC);
    presentViewController(nav, true);
}

void ZYMenuController::rightNavItemClick(QPushButton *button)
{
    // The button's own click has already flipped its selected state.
    if (button->isChecked())
        showRightViewController(true);
    else
        showRootViewController(true);
}

void ZYMenuController::selectedNmuber(int row, const QString &title)
{
    Q_UNUSED(row);
    Preferences &prefs = Preferences::standardUserDefaults();
    // Stored under "city" and synchronized; buildNavigationButtons and reloadBusinessList read it
    // back.
    prefs.setObject(title, QStringLiteral("city"));
    prefs.synchronize();
    setCityTitle(title);
    // Listeners get the chosen title with the notification.
    NotificationCenter::defaultCenter().post(QStringLiteral("selectCity"), title);
}

void ZYMenuController::reloadBusinessList()
{
    // Uses the stored name as it is, without the served-city check that buildNavigationButtons
    // makes.
    setCityTitle(Preferences::standardUserDefaults().stringForKey("city"));
}

void ZYMenuController::panGestureRecognizer(GestureRecognizer *pan)
{
    switch (pan->state()) {
    case GestureRecognizer::State::Changed: {
        // The translation is reset after each change, so it holds the movement since the last
        // event. Added to the current origin it gives the new one: with the root at -100 and a
        // drag of 10 to the right, x becomes -90.
        const double x = pan->translationInView().x() + m_rootPane.frame.x();
        // A positive origin needs a left drawer; any other origin needs a right one. Without that
        // drawer the root stays put. Both checks also switch which drawer is shown.
        const bool may = x > 0 ? canPanRight() : canPanLeft();
        if (may)
            updateRootViewOriginX(x);
        pan->setTranslation(QPointF(0, 0));
        break;
    }
    case GestureRecognizer::State::Ended: {
        // The geometry picks the final side and origin from where the drag stopped. A
        // buttonSelected below zero leaves the toggle alone.
        const DrawerGeometry::PanEnd end = m_geometry.panEnd(m_state, m_rootPane.frame.x());
        m_state = end.state;
        if (end.buttonSelected >= 0 && m_rightButton)
            m_rightButton->setChecked(end.buttonSelected == 1);
        moveRootViewWithState(m_state, end.endOrigin, 1.0, true);
        break;
    }
    default:
        break;
    }
}

void ZYMenuController::tapGestureRecognizer(GestureRecognizer *tap)
{
    // Only a completed tap closes the drawer.
    if (tap->state() == GestureRecognizer::State::Ended)
        showRootViewController(true);
}

ZYMenuController *menuController(ViewController *vc)
{
    // Starts at vc's parent and walks up the parent chain. Returns null when no ancestor is a
    // ZYMenuController.
    ViewController *parent = vc ? vc->parentViewController() : nullptr;
    if (!parent)
        return nullptr;
    if (auto *menu = qobject_cast<ZYMenuController *>(parent))
        return menu;
    return menuController(parent);
}
