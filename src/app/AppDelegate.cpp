/*
 * Keeps one lazily created delegate that, at launch, stores the tab index, shows the window,
 * chooses the first root and subscribes to notifications on the default center. Log-out and tab
 * notifications replace the window root with a fresh navigation controller from
 * rootNavigationController, wrapped around either the drawer container or a given screen. The
 * login-state notification only records a flag and stores it in preferences. The observe flags
 * stop repeated launches from subscribing twice.
 */
#include "AppDelegate.h"

#include "ClosedFeature.h"
#include "Pictures.h"
#include "RightViewController.h"
#include "ZYMenuController.h"
#include "account/LoginViewController.h"
#include "chat/ChatListViewController.h"
#include "home/HomeViewController.h"
#include "platform/Device.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/Window.h"

namespace {
// Returns a reference to a function-local static, so sharedInstance and reset can both assign the
// one pointer.
AppDelegate *&instance()
{
    static AppDelegate *d = nullptr;
    return d;
}
} // namespace

AppDelegate *AppDelegate::sharedInstance()
{
    // Created on first use; after reset the next call builds a new delegate.
    if (!instance())
        instance() = new AppDelegate;
    return instance();
}

void AppDelegate::reset()
{
    delete instance();
    // Cleared after the delete, so sharedInstance builds a new delegate instead of returning a
    // dangling pointer.
    instance() = nullptr;
}

bool AppDelegate::application(const QVariantMap &launchOptions)
{
    Q_UNUSED(launchOptions);
    Preferences &prefs = Preferences::standardUserDefaults();
    observeLogOut();
    // Stored as a string, the same form the tab bar writes when a tab is chosen.
    prefs.setObject(QStringLiteral("0"), QStringLiteral("index"));
    prefs.synchronize();
    Window::shared().makeKeyAndVisible();
    makeLaunchRoot();
    observeTabs();
    return true;
}

void AppDelegate::observeLogOut()
{
    // A second application() call returns here, so each notification still runs its handler once.
    if (m_observingLogOut)
        return;
    m_observingLogOut = true;
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.addObserver(this, QStringLiteral("ZHUXIAO"), [this](const QVariant &) { exitButton(); });
    nc.addObserver(this, QStringLiteral("loginStateChange"),
                   [this](const QVariant &o) { loginStateChange(o); });
}

void AppDelegate::observeTabs()
{
    if (m_observingTabs)
        return;
    m_observingTabs = true;
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("tabbar"),
                                                    [this](const QVariant &o) { tabBar(o); });
}

void AppDelegate::makeLaunchRoot()
{
    // Any other value, including a missing key, leads to the login screen.
    if (Preferences::standardUserDefaults().integerForKey("login") == 1)
        Window::shared().setRootViewController(drawerRoot(BarColour::Launch));
    else
        creatTabbar();
}

NavigationController *AppDelegate::rootNavigationController(ViewController *root, BarColour colour)
{
    auto *nav = new NavigationController(root);
    NavigationBar *bar = nav->navigationBar();
    // The bar image is scaled to the full screen width and 44 high.
    bar->setBackgroundImage(Pictures::pixmap(QStringLiteral("nav"), QSize(Device::screenWidth(), 44)));
    // Launch gets RGB (29, 194, 117); PureGreen gets (0, 255, 0).
    bar->setBarTintColor(colour == BarColour::Launch ? QColor(29, 194, 117) : QColor(0, 255, 0));
    return nav;
}

NavigationController *AppDelegate::drawerRoot(BarColour colour)
{
    // The menu container takes a new home screen, a null second argument and a new right screen,
    // in that order.
    auto *menu = new ZYMenuController(new HomeViewController, nullptr, new RightViewController);
    return rootNavigationController(menu, colour);
}

void AppDelegate::tabBar(const QVariant &object)
{
    // A null or non-ViewController object leaves the root unchanged.
    ViewController *vc = NotificationCenter::unwrap<ViewController>(object);
    if (!vc)
        return;
    // The posted menu container is not reused: a freshly built drawer root replaces the window
    // root.
    if (qobject_cast<ZYMenuController *>(vc)) {
        Window::shared().setRootViewController(drawerRoot(BarColour::PureGreen));
        return;
    }
    // The chat list never becomes the root; only an alert is shown.
    if (qobject_cast<ChatListViewController *>(vc)) {
        showClosedFeatureAlert();
        return;
    }
    Window::shared().setRootViewController(rootNavigationController(vc, BarColour::PureGreen));
}

void AppDelegate::creatTabbar()
{
    Window::shared().setRootViewController(
        rootNavigationController(new LoginViewController, BarColour::PureGreen));
}

void AppDelegate::exitButton()
{
    creatTabbar();
}

void AppDelegate::loginStateChange(const QVariant &object)
{
    // QVariant::toBool is true for true, for non-zero numbers and for non-empty strings other than
    // "0" and "false".
    m_loginSuccess = object.toBool();
    Preferences &prefs = Preferences::standardUserDefaults();
    prefs.setBool(m_loginSuccess, QStringLiteral("vek"));
    prefs.synchronize();
    // The friend-application list reloads here once the chat side provides it.
}
