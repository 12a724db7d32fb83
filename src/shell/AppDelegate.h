#pragma once

#include "kits/AdvertisingKit.h"
#include "kits/MapKit.h"
#include "kits/MessagingKit.h"
#include "kits/OfferWallKit.h"
#include "kits/PushRegistration.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

#include "app/BufferView.h"
class MainViewController;
class NavigationController;
class VersionPrompt;
class ViewController;

// The application's delegate: runs the start-up in its fixed order, owns the
// window root (tab switches and log-out replace it), forwards the application's
// life cycle to the chat client and the map kit, and dispatches opened addresses.
class AppDelegate : public QObject,
                    public MessagingKit::Listener,
                    public MapKit::Listener,
                    public PushRegistration::Listener,
                    public AdvertisingKit::Listener,
                    public OfferWallKit::Listener
{
    Q_OBJECT
public:
    static AppDelegate *sharedInstance();
    // Forgets the shared delegate (tests boot a new app per case).
    static void reset();

    // The launch: what the first frame shows, then, right after that frame,
    // startServices. True in every case.
    bool application(const QVariantMap &launchOptions = {});
    // The start-up work nobody sees at the first frame, in its fixed order: the
    // kits and the object store, push registration, the version check,
    // positioning, the install token of a first launch, the advertising kits.
    void startServices(const QVariantMap &launchOptions, bool firstLaunch);
    bool servicesStarted() const { return m_servicesStarted; }

    // Start-up steps with their own names.
    void vekchatWithapplication(const QVariantMap &launchOptions);
    void initializeMap();
    bool beginLocationUpdate();
    void initializeSharing();
    void registerRemoteNotification();
    void requestUpdateVersionWithVersionCode(const QString &versionCode);
    void sendInstallToken();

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
    // How the screens that shared code asks for are made.
    static void registerScreens();

    // "tabbar": the tab's first screen becomes the root.
    void tabBar(const QVariant &object);
    // Puts the login screen at the root.
    void creatTabbar();
    // "ZHUXIAO".
    void exitButton();
    // "loginStateChange": the chat client's login state.
    void loginStateChange(const QVariant &object);
    // The chat side at the root: with the client logged in (or told so by the
    // flag) the messaging hub, made once as mainController and told the
    // connection state; otherwise the login screen. No screen sends it.
    void vekChatViewWithBool(bool loginSuccess);
    // The hub while it stands; the delegate's chat events go on to it.
    MainViewController *mainController() const;

    // Life cycle.
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void didReceiveRemoteNotification(const QVariantMap &payload);

    // Opened addresses: the app's own scheme to the payment handler, anything else to the sharing kit.
    bool openURL(const QString &address, const QString &sourceApplication = QString());
    // The sharing kit's account report.
    void userInfoUpdateHandler(const QVariant &object);

    bool loginSuccess() const { return m_loginSuccess; }
    int connectionState() const { return m_connectionState; }
    BufferView *buffer() const { return m_buffer; }
    VersionPrompt *versionPrompt() const { return m_versionPrompt; }

    // Chat client.
    void buddyRequestReceived(const QString &userName, const QString &message) override;
    void connectionStateChanged(int state) override;
    // Map kit.
    void networkStateChanged(int code) override;
    void permissionStateChanged(int code) override;
    // Push registration.
    void didRegister(const QByteArray &deviceToken) override;
    void didFailToRegister(const QString &error) override;
    void didReceive(const QVariantMap &payload) override;
    // Advertising and offer walls: log only.
    void connected() override;
    void connectionFailed(const QString &reason) override;
    void popUpEvent(OfferWallKit::PopUpEvent event) override;
    void initialScore(bool ok, const QString &error) override;

private:
    AppDelegate() = default;
    ~AppDelegate() override;
    void observeLogOut();
    void observeTabs();
    void installPaymentReturn();
    void setNavigationBarLook();
    void startAdvertisingKits();

    bool m_loginSuccess = false;
    bool m_servicesStarted = false;
    bool m_observingLogOut = false;
    bool m_observingTabs = false;
    int m_connectionState = 0;
    QPointer<BufferView> m_buffer;
    QPointer<MainViewController> m_mainController;
    VersionPrompt *m_versionPrompt = nullptr;
};
