#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantMap>

class NavigationController;
class ViewController;

// Owner of the window root. It answers tab switches ("tabbar") and log-out
// ("ZHUXIAO") by replacing the root with a new navigation controller.
//
// Start-up runs application(); the steps that concern the root are here, the
// other services of the launch slot in around them.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    static AppDelegate *sharedInstance();
    // Forgets the shared delegate (tests boot a new app per case).
    static void reset();

    // The launch: observers, "index", the first root, the window shown. True in every case.
    bool application(const QVariantMap &launchOptions = {});

    // The first root: the drawer container when "login" reads 1, else the login screen.
    void makeLaunchRoot();

    // The root forms.
    enum class BarColour
    {
        Launch,
        PureGreen
    };
    static NavigationController *rootNavigationController(ViewController *root, BarColour colour);
    static NavigationController *drawerRoot(BarColour colour);

    // "tabbar": the tab's first screen becomes the root.
    void tabBar(const QVariant &object);
    // Puts the login screen at the root.
    void creatTabbar();
    // "ZHUXIAO".
    void exitButton();
    // "loginStateChange": the chat client's login state.
    void loginStateChange(const QVariant &object);

    bool loginSuccess() const { return m_loginSuccess; }

private:
    AppDelegate() = default;
    void observeLogOut();
    void observeTabs();

    bool m_loginSuccess = false;
    bool m_observingLogOut = false;
    bool m_observingTabs = false;
};
