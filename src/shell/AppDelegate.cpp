#include "AppDelegate.h"

#include "APNSHandler.h"
#include "InstallToken.h"
#include "LanchView.h"
#include "RightViewController.h"
#include "SharingAccounts.h"
#include "ShellLog.h"
#include "ZYMenuController.h"
#include "account/LoginViewController.h"
#include "account/MemberRecord.h"
#include "account/PersonalViewController.h"
#include "app/BVBaseViewController.h"
#include "app/BufferView.h"
#include "app/ClosedFeature.h"
#include "app/DataHander.h"
#include "app/Pictures.h"
#include "app/PreferenceSaving.h"
#include "app/Screens.h"
#include "app/VersionPrompt.h"
#include "chat/ApplyViewController.h"
#include "chat/unopened/ChatListViewController.h"
#include "chat/unopened/ContactsViewController.h"
#include "chat/unopened/MainViewController.h"
#include "commerce/AlipayHandler.h"
#include "feed/PelmoForumViewController.h"
#include "home/HomeViewController.h"
#include "home/TaskCenterViewController.h"
#include "kits/KitSettings.h"
#include "kits/Kits.h"
#include "location/GPSLocationManager.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "net/RequestIndicator.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/LocationPermission.h"
#include "platform/MainQueue.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectStore.h"
#include "platform/Preferences.h"
#include "platform/Window.h"

namespace {
AppDelegate *&instance()
{
    static AppDelegate *d = nullptr;
    return d;
}

void writeThrough(const QString &key, const QVariant &value)
{
    auto &prefs = Preferences::standardUserDefaults();
    prefs.setObject(value, key);
    prefs.synchronize();
}
} // namespace

AppDelegate *AppDelegate::sharedInstance()
{
    if (!instance())
        instance() = new AppDelegate;
    return instance();
}

void AppDelegate::reset()
{
    delete instance();
    instance() = nullptr;
}

AppDelegate::~AppDelegate()
{
    Kits::messaging().removeListener(this);
    Kits::push().setListener(nullptr);
}

MainViewController *AppDelegate::mainController() const
{
    return m_mainController && !m_mainController->isDisposed() ? m_mainController.data() : nullptr;
}

bool AppDelegate::application(const QVariantMap &launchOptions)
{
    registerScreens();
    RequestIndicator::install(DataHander::sharedDataHander());
    // Pictures an earlier run was uploading when it was quit or killed wait for nothing now.
    BVBaseViewController::removeLeftPickedPictures();
    // A position from an earlier run does not survive a launch: start from the default city.
    writeThrough("city", QStringLiteral("金华市"));
    writeThrough("latitude", QStringLiteral("29.06"));
    writeThrough("longitude", QStringLiteral("119.39"));
    // The window exists before anything that adds to it.
    Window::shared();
    // Log-out from anywhere puts the login screen back at the root.
    observeLogOut();
    // The payment service brings the member back through the app's own scheme.
    installPaymentReturn();
    // Every launch starts on the home tab.
    writeThrough("index", QStringLiteral("0"));
    // Bar colours and title font, before the first navigation bar is made.
    setNavigationBarLook();
    Window::shared().makeKeyAndVisible();
    // The stored member record is the login state: no login request at launch.
    const bool loggedIn = Preferences::standardUserDefaults().integerForKey("login") == 1;
    makeLaunchRoot();
    // The splash lies above the root; a logged-in member sees it fade after three seconds.
    m_buffer = new BufferView(Window::shared().rect());
    Window::shared().addOverlay(m_buffer);
    if (loggedIn) {
        QPointer<BufferView> splash = m_buffer;
        MainQueue::after(3000, [splash] {
            if (splash)
                splash->fadeAway();
        });
        writeThrough("autoLogin", QStringLiteral("1"));
    }
    // The first launch only: the intro page over everything (its install token follows the first frame).
    const bool firstLaunch = !Preferences::standardUserDefaults().boolForKey("showGuide");
    if (firstLaunch) {
        writeThrough("showGuide", true);
        Window::shared().addOverlay(new LanchView(Window::shared().rect()));
    }
    // Tab switches replace the window's root from now on.
    observeTabs();
    // Light status-bar text over the green bars.
    Window::shared().setStatusBarLightContent(true);
    // Nothing of the rest shows at the first frame, so the frame goes first.
    Window::shared().afterFirstFrame(
        this, [this, launchOptions, firstLaunch] { startServices(launchOptions, firstLaunch); });
    return true;
}

void AppDelegate::startServices(const QVariantMap &launchOptions, bool firstLaunch)
{
    // The launch has written its own values: a disk that took none of them
    // would lose what the member changes in this run too. Said once, over the
    // launch picture, so nobody finds out only at the next launch.
    if (!PreferenceSaving::kept())
        PreferenceSaving::warn(PreferenceSaving::launchNotKept());
    // Analytics, push, the messaging client and the object store of received applications.
    vekchatWithapplication(launchOptions);
    // The map kit, then the location permission it needs.
    initializeMap();
    // Sharing platforms, before any share panel can open.
    initializeSharing();
    // Push registration through the push handler as well.
    APNSHandler::registerForRemoteNotificationTypes(
        PushRegistration::Badge | PushRegistration::Sound | PushRegistration::Alert, launchOptions);
    // The version check (each update text is offered at most five times).
    Log::line(lcShell(), QStringLiteral("versionhome = %1").arg(Device::bundleVersion()));
    requestUpdateVersionWithVersionCode(Device::bundleVersion());
    // The screen's frame, for whoever reads the log.
    Log::line(
        lcShell(),
        QStringLiteral("------ {{0, 0}, {%1, %2}}").arg(Device::screenWidth()).arg(Device::screenHeight()));
    // Locating the member resolves the served city.
    GPSLocationManager::sharedGPSLocationManager()->startGPSLocation();
    if (firstLaunch)
        sendInstallToken();
    // A launch from a push notification hands it to the push handler.
    const QVariant remote = launchOptions.value("remoteNotification");
    if (remote.typeId() == QMetaType::QVariantMap)
        APNSHandler::shareInstance()->handleWithRemoteNotification(remote.toMap());
    // Advertising and offer-wall kits, and the second analytics kit.
    startAdvertisingKits();
    m_servicesStarted = true;
}

void AppDelegate::vekchatWithapplication(const QVariantMap &launchOptions)
{
    m_connectionState = 0;
    NotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("loginStateChange"));
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("loginStateChange"),
                                                    [this](const QVariant &o) { loginStateChange(o); });
    // The first analytics kit runs only in the build it was issued for.
    if (Device::bundleIdentifier() == KitSettings::value(KitSettings::AnalyticsPrimaryBundleIdentifier)) {
        AnalyticsKit &analytics = Kits::analytics(AnalyticsKit::Id::Primary);
        analytics.start(KitSettings::value(KitSettings::AnalyticsPrimaryAppKey), 1, QString());
        analytics.setLogEnabled(false);
    }
    registerRemoteNotification();
    MessagingKit &chat = Kits::messaging();
    chat.registerApp(KitSettings::value(KitSettings::MessagingAppKey),
                     KitSettings::value(KitSettings::MessagingCertificateName));
    chat.setAutoFetchBuddyList(true);
    chat.removeListener(this);
    chat.addListener(this);
    chat.forwardLaunch(launchOptions);
    ObjectStore::setUp(QStringLiteral("RUDadi"));
    // A member still logged in from the last run talks through the client at once.
    if (Preferences::standardUserDefaults().integerForKey("login") == 1)
        MemberRecord::logInToMessaging();
}

void AppDelegate::registerRemoteNotification()
{
    Application::setApplicationIconBadgeNumber(0);
    PushRegistration &push = Kits::push();
    push.setListener(this);
    const int types = PushRegistration::Badge | PushRegistration::Sound | PushRegistration::Alert;
    if (Device::systemVersionNumber() >= 8.0) {
        push.registerForRemoteNotifications();
        push.registerUserNotificationSettings(types);
    } else {
        push.registerForRemoteNotificationTypes(types);
    }
}

void AppDelegate::initializeMap()
{
    if (!Kits::map().start(KitSettings::value(KitSettings::MapAccessKey), this)) {
        Log::line(lcShell(), QStringLiteral("manager start failed!"));
        return;
    }
    beginLocationUpdate();
}

bool AppDelegate::beginLocationUpdate()
{
    LocationPermission &permission = LocationPermission::shared();
    if (!permission.locationServicesEnabled()) {
        Log::line(lcShell(), QStringLiteral("无法定位！！！"));
        return false;
    }
    if (permission.authorizationStatus() == LocationPermission::Status::NotDetermined &&
        LocationPermission::offersAuthorizationRequests())
        permission.requestWhenInUseAuthorization();
    return true;
}

void AppDelegate::initializeSharing()
{
    SharingKit &sharing = Kits::sharing();
    sharing.registerApp(KitSettings::value(KitSettings::SharingAppKey));
    for (SharingKit::Platform p : {SharingKit::SinaWeibo, SharingKit::TencentWeibo, SharingKit::QQZone,
                                   SharingKit::QQ, SharingKit::WeChatSession})
        sharing.connectPlatform(p, KitSettings::sharingPlatform(p));
    NotificationCenter::defaultCenter().removeObserver(this, SharingKit::UserInfoUpdatedNotification);
    NotificationCenter::defaultCenter().addObserver(this, SharingKit::UserInfoUpdatedNotification,
                                                    [this](const QVariant &o) { userInfoUpdateHandler(o); });
}

void AppDelegate::setNavigationBarLook()
{
    if (Device::systemVersionNumber() < 7.0)
        return;
    QFont font;
    font.setPixelSize(17);
    NavigationBar::setDefaultLook(QColor(29, 194, 117), QColor(245, 245, 245), font);
}

void AppDelegate::startAdvertisingKits()
{
    AdvertisingKit &banner = Kits::advertising(AdvertisingKit::Id::Banner);
    banner.setListener(this);
    banner.start(KitSettings::advertising(AdvertisingKit::Id::Banner));

    OfferWallKit &list = Kits::offerWall(OfferWallKit::Id::List);
    list.setListener(this);
    list.start(KitSettings::offerWall(OfferWallKit::Id::List));
    list.preparePopUp();
    list.fetchPoints();

    Kits::advertising(AdvertisingKit::Id::Publisher)
        .start(KitSettings::advertising(AdvertisingKit::Id::Publisher));
    Kits::analytics(AnalyticsKit::Id::Secondary).initialise();

    OfferWallKit &points = Kits::offerWall(OfferWallKit::Id::Points);
    points.setListener(this);
    points.start(KitSettings::offerWall(OfferWallKit::Id::Points));
    points.requestInitialScore();

    OfferWallKit &manager = Kits::offerWall(OfferWallKit::Id::Manager);
    manager.start(KitSettings::offerWall(OfferWallKit::Id::Manager));
    manager.setUserId(KitSettings::value(KitSettings::ManagerWallUser));
    manager.activate();
}

void AppDelegate::requestUpdateVersionWithVersionCode(const QString &versionCode)
{
    if (!m_versionPrompt)
        m_versionPrompt = new VersionPrompt(this);
    QPointer<VersionPrompt> prompt = m_versionPrompt;
    BVNetwokAPI::getNewVersionWithVersionCode(
        versionCode, QStringLiteral("2"),
        [prompt](const QVariant &answer) {
            if (prompt)
                prompt->handleAnswer(answer);
        },
        [](const NetworkError &) {}, true);
}

void AppDelegate::sendInstallToken()
{
    const QString token = InstallToken::make();
    BVNetwokAPI::saveTokenWithtoken(
        token, QStringLiteral("IOS"),
        [](const QVariant &answer) {
            Log::line(lcShell(), QStringLiteral("install token answer received"));
            // The token is stored as the back end typed it, not as the stripped copy's text.
            if (Envelope(answer).ok())
                writeThrough("token", answer.toMap().value("data"));
        },
        [](const NetworkError &) {}, true);
}

void AppDelegate::observeLogOut()
{
    if (m_observingLogOut)
        return;
    m_observingLogOut = true;
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("ZHUXIAO"),
                                                    [this](const QVariant &) { exitButton(); });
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
    if (Preferences::standardUserDefaults().integerForKey("login") == 1)
        Window::shared().setRootViewController(drawerRoot(BarColour::Launch));
    else
        creatTabbar();
}

NavigationController *AppDelegate::rootNavigationController(ViewController *root, BarColour colour)
{
    auto *nav = new NavigationController(root);
    NavigationBar *bar = nav->navigationBar();
    bar->setBackgroundImage(Pictures::pixmap(QStringLiteral("nav"), QSize(Device::screenWidth(), 44)));
    bar->setBarTintColor(colour == BarColour::Launch ? QColor(29, 194, 117) : QColor(0, 255, 0));
    return nav;
}

NavigationController *AppDelegate::drawerRoot(BarColour colour)
{
    return rootNavigationController(Screens::make(Screens::Role::LoggedInRoot), colour);
}

void AppDelegate::registerScreens()
{
    using Screens::Role;
    // Tab 0's screen only names the tab: the handler of "tabbar" builds the drawer itself.
    Screens::setMaker(Role::HomeTab, [] { return new ZYMenuController; });
    Screens::setMaker(Role::ChatTab, [] { return new ChatListViewController; });
    Screens::setMaker(Role::PelmoTab, [] { return new PelmoForumViewController; });
    Screens::setMaker(Role::TaskTab, [] { return new TaskCenterViewController; });
    Screens::setMaker(Role::PersonalTab, [] { return new PersonalViewController; });
    Screens::setMaker(Role::Login, [] { return new LoginViewController; });
    Screens::setMaker(Role::LoggedInRoot, [] {
        return new ZYMenuController(new HomeViewController, nullptr, new RightViewController);
    });
}

void AppDelegate::tabBar(const QVariant &object)
{
    ViewController *vc = NotificationCenter::unwrap<ViewController>(object);
    if (!vc)
        return;
    if (qobject_cast<ZYMenuController *>(vc)) {
        Window::shared().setRootViewController(drawerRoot(BarColour::PureGreen));
        return;
    }
    if (qobject_cast<ChatListViewController *>(vc)) {
        showClosedFeatureAlert();
        return;
    }
    Window::shared().setRootViewController(rootNavigationController(vc, BarColour::PureGreen));
}

void AppDelegate::creatTabbar()
{
    Window::shared().setRootViewController(
        rootNavigationController(Screens::make(Screens::Role::Login), BarColour::PureGreen));
}

void AppDelegate::exitButton()
{
    creatTabbar();
}

void AppDelegate::loginStateChange(const QVariant &object)
{
    m_loginSuccess = object.toBool();
    writeThrough(QStringLiteral("vek"), m_loginSuccess);
    ApplyViewController::shareController()->loadDataSourceFromLocalDB();
}

void AppDelegate::vekChatViewWithBool(bool loginSuccess)
{
    m_loginSuccess = loginSuccess;
    // Our client logs in by itself whenever a member is logged in: a client
    // holding a login is one with automatic login on.
    const bool clientLoggedIn = !Kits::messaging().loginInfo().value("username").toString().isEmpty();
    NavigationController *nav = nullptr;
    if (clientLoggedIn || loginSuccess) {
        // A hub whose stack went with an earlier root cannot be shown again.
        if (MainViewController *hub = mainController())
            nav = hub->navigationController();
        if (!nav || nav->isDisposed()) {
            m_mainController = new MainViewController;
            m_mainController->networkChanged(m_connectionState);
            nav = new NavigationController(m_mainController);
        }
    } else {
        m_mainController = nullptr;
        auto *login = new LoginViewController;
        login->setTitle(QStringLiteral("登录"));
        nav = new NavigationController(login);
    }
    if (Device::systemVersionNumber() < 7.0)
        nav->navigationBar()->setBackgroundImage(
            Pictures::pixmap(QStringLiteral("titleBar"), QSize(Device::screenWidth(), 44)));
    Window::shared().setRootViewController(nav);
    nav->setNavigationBarHidden(true);
    nav->setNavigationBarHidden(false);
}

void AppDelegate::applicationWillResignActive()
{
    Application::setApplicationState(Application::State::Inactive);
    Kits::map().enterBackground();
    Kits::messaging().forwardAppEvent(MessagingKit::AppEvent::WillResignActive);
}

void AppDelegate::applicationDidEnterBackground()
{
    Application::setApplicationState(Application::State::Background);
    Kits::messaging().forwardAppEvent(MessagingKit::AppEvent::DidEnterBackground);
    writeThrough("index", QStringLiteral("0"));
}

void AppDelegate::applicationWillEnterForeground()
{
    Application::setApplicationState(Application::State::Inactive);
    Kits::messaging().forwardAppEvent(MessagingKit::AppEvent::WillEnterForeground);
}

void AppDelegate::applicationDidBecomeActive()
{
    Application::setApplicationState(Application::State::Active);
    Kits::map().enterForeground();
    Kits::messaging().forwardAppEvent(MessagingKit::AppEvent::DidBecomeActive);
}

void AppDelegate::applicationWillTerminate()
{
    Kits::messaging().forwardAppEvent(MessagingKit::AppEvent::WillTerminate);
    writeThrough("index", QStringLiteral("0"));
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &payload)
{
    APNSHandler::shareInstance()->handleWithRemoteNotification(payload);
    Kits::messaging().forwardRemoteNotification(payload);
    if (MainViewController *hub = mainController())
        hub->jumpToChatList();
}

void AppDelegate::installPaymentReturn()
{
    // The kit's return is an opened address like any other; without this the
    // service's result would only reach the recharge's completion, which logs it.
    QPointer<AppDelegate> self(this);
    Kits::payment().setReturnHandler(
        [self](const QUrl &url) { return self && self->openURL(url.toString(QUrl::FullyEncoded)); });
}

bool AppDelegate::openURL(const QString &address, const QString &sourceApplication)
{
    const QUrl url(address);
    if (url.scheme().compare(QStringLiteral("Korvel"), Qt::CaseInsensitive) == 0) {
        AlipayHandler::shareInstance()->parse(address);
        return true;
    }
    return Kits::sharing().handleOpenUrl(url, sourceApplication);
}

void AppDelegate::userInfoUpdateHandler(const QVariant &object)
{
    const QVariantMap info = object.toMap();
    const int type = int(Preferences::integerValueOfString(info.value("type").toString()));
    const QString nickname = info.value("user").toMap().value("nickname").toString();
    SharingAccounts::update(type, nickname);
}

void AppDelegate::buddyRequestReceived(const QString &userName, const QString &message)
{
    if (userName.isEmpty())
        return;
    const QString text = message.isNull() ? QStringLiteral("%1 添加你为好友").arg(userName) : message;
    ApplyViewController::shareController()->addNewApply(
        {{"title", userName}, {"username", userName}, {"applyMessage", text}, {"applyStyle", 0}});
    if (MainViewController *hub = mainController())
        hub->setupUntreatedApplyCount();
}

void AppDelegate::connectionStateChanged(int state)
{
    m_connectionState = state;
    if (MainViewController *hub = mainController())
        hub->networkChanged(state);
}

void AppDelegate::networkStateChanged(int code)
{
    Log::line(lcShell(),
              code == 0 ? QStringLiteral("联网成功") : QStringLiteral("onGetNetworkState %1").arg(code));
}

void AppDelegate::permissionStateChanged(int code)
{
    Log::line(lcShell(),
              code == 0 ? QStringLiteral("授权成功") : QStringLiteral("onGetPermissionState %1").arg(code));
}

void AppDelegate::didRegister(const QByteArray &deviceToken)
{
    APNSHandler::registerDeviceToken(deviceToken);
    Kits::messaging().forwardDeviceToken(deviceToken);
}

void AppDelegate::didFailToRegister(const QString &error)
{
    Kits::messaging().forwardRegistrationFailure(error);
}

void AppDelegate::didReceive(const QVariantMap &payload)
{
    didReceiveRemoteNotification(payload);
}

void AppDelegate::connected()
{
    Log::line(lcShell(), QStringLiteral("初始化连接成功"));
}

void AppDelegate::connectionFailed(const QString &reason)
{
    Log::line(lcShell(), QStringLiteral("初始化连接失败的信息：%1").arg(reason));
}

void AppDelegate::popUpEvent(OfferWallKit::PopUpEvent event)
{
    switch (event) {
    case OfferWallKit::PopUpEvent::Ready:
        Log::line(lcShell(), QStringLiteral("插屏广告初始化成功"));
        break;
    case OfferWallKit::PopUpEvent::Shown:
        Log::line(lcShell(), QStringLiteral("插屏广告显示"));
        break;
    case OfferWallKit::PopUpEvent::Clicked:
        Log::line(lcShell(), QStringLiteral("插屏广告点击"));
        break;
    case OfferWallKit::PopUpEvent::Closed:
        Log::line(lcShell(), QStringLiteral("插屏广告关闭"));
        break;
    case OfferWallKit::PopUpEvent::NothingToShow:
        Log::line(lcShell(), QStringLiteral("插屏广告没有广告可显示，或服务器端未开启"));
        break;
    case OfferWallKit::PopUpEvent::Failed:
        Log::line(lcShell(), QStringLiteral("插屏广告初始化失败"));
        break;
    }
}

void AppDelegate::initialScore(bool ok, const QString &error)
{
    Log::line(lcShell(),
              ok ? QStringLiteral("积分墙初始化成功") : QStringLiteral("积分墙初始化失败 %1").arg(error));
}
