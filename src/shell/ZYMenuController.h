#pragma once

#include "DrawerGeometry.h"
#include "app/BVBaseViewController.h"
#include "location/CityViewController.h"
#include "location/CityViewControllerDelegate.h"
#include "platform/Timer.h"

#include <functional>

// The drawer container the logged-in member lives in: the home screen as root
// pane, which slides left and shrinks to reveal the right drawer menu. It also
// carries the navigation bar of the logged-in part: the title, the city button
// and the drawer button.
class ZYMenuController : public BVBaseViewController, public CityViewControllerDelegate
{
    Q_OBJECT
public:
    using ChangeView = std::function<void(double originX)>;

    // Names the home tab in a "tabbar" post; holds no panes.
    explicit ZYMenuController(QObject *parent = nullptr);
    ZYMenuController(ViewController *rootViewController, ViewController *leftViewController,
                     ViewController *rightViewController, QObject *parent = nullptr);
    ~ZYMenuController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void showRootViewController(bool animated);
    void showRightViewController(bool animated);
    void showLeftViewController(bool animated);
    bool canPanLeft();
    bool canPanRight();

    bool panEnabel() const { return m_panEnabel; }
    void setPanEnabel(bool enabled);
    unsigned transitionStyle() const { return m_transitionStyle; }
    void setTransitionStyle(unsigned style);
    void updateRootViewOriginX(double x);
    void moveRootViewWithState(unsigned state, double end, double scale, bool animated);

    // The city button: presents the city chooser.
    void leftNavItemClick() override;
    // The drawer button.
    void rightNavItemClick(QPushButton *button);
    // The city chooser's answer.
    void selectedNmuber(int row, const QString &title) override;
    void reloadBusinessList();

    void panGestureRecognizer(GestureRecognizer *pan);
    void tapGestureRecognizer(GestureRecognizer *tap);

    ViewController *rootViewController() const { return m_rootViewController; }
    ViewController *leftViewController() const { return m_leftViewController; }
    ViewController *rightViewController() const { return m_rightViewController; }
    CityViewController *cityVC() const { return m_cityVC; }
    QPushButton *rightButton() const { return m_rightButton; }
    GestureRecognizer *panGesture() const { return m_panGesture; }
    GestureRecognizer *tapGesture() const { return m_tapGesture; }

    double maxLeftOffset() const { return m_geometry.maxLeftOffset(); }
    void setMaxLeftOffset(double offset) { m_geometry.setMaxLeftOffset(offset); }
    double maxRightOffset() const { return m_geometry.maxRightOffset(); }
    void setMaxRightOffset(double offset) { m_geometry.setMaxRightOffset(offset); }
    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    unsigned state() const { return m_state; }

    // Where the panes are now (scale about the centre, frame in the container's view).
    DrawerGeometry::Pane rootPane() const { return m_rootPane; }
    DrawerGeometry::Pane rightPane() const { return m_rightPane; }
    DrawerGeometry::Pane leftPane() const { return m_leftPane; }
    const DrawerGeometry &geometry() const { return m_geometry; }
    // Whether the root pane takes touches (off while a drawer is open).
    bool rootTakesTouches() const { return m_rootTakesTouches; }

    ChangeView changeLeftView, changeRightView, changeRootView;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initPanes();
    bool addViewController(ViewController *vc);
    void buildNavigationButtons();
    void setCityTitle(const QString &title);
    void showPane(ViewController *vc, const DrawerGeometry::Pane &pane, QWidget *snapshot);
    // The root pane lies at full size over the whole container, hiding the drawers.
    bool rootCoversAll() const;
    void applyPanes();
    void finishMove();
    void setRootTakesTouches(bool takes);
    void forwardAppearance(bool appearing, bool animated, bool begin);

    QPointer<ViewController> m_rootViewController;
    QPointer<ViewController> m_leftViewController;
    QPointer<ViewController> m_rightViewController;
    bool m_canPanLeft = false;
    bool m_canPanRight = false;
    bool m_panEnabel = true;
    unsigned m_state = DrawerGeometry::Closed;
    unsigned m_transitionStyle = 0;
    double m_duration = 0.3;
    DrawerGeometry m_geometry;
    DrawerGeometry::Pane m_rootPane, m_rightPane, m_leftPane;
    bool m_rootTakesTouches = true;
    bool m_applying = false;

    QPointer<GestureRecognizer> m_panGesture;
    QPointer<GestureRecognizer> m_tapGesture;
    QPointer<QPushButton> m_rightButton;
    QPointer<CityViewController> m_cityVC;
    QPointer<QWidget> m_rootSnapshot;
    QPointer<QWidget> m_rightSnapshot;
    QPointer<QWidget> m_leftSnapshot;
    QPointer<Timer> m_animation;
};

// The nearest drawer container among the screen's parents, or null.
ZYMenuController *menuController(ViewController *vc);
