#pragma once

#include "OneTap.h"
#include "TabBarView.h"
#include "net/BVNetwokAPI.h"
#include "platform/GestureRecognizer.h"
#include "platform/ScrollView.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSizeF>
#include <functional>

// Base of nearly every screen: a back button in the navigation bar, a scrolling
// content area that addSubview() fills, the screen's own bottom tab bar, a tap
// that closes the keyboard, the one-second text toast and picture helpers.
//
// Subclasses that override one showHUDWithString overload should bring the
// other into scope with `using BVBaseViewController::showHUDWithString;`.
class BVBaseViewController : public ViewController, public TabBarViewDelegate
{
    Q_OBJECT
public:
    explicit BVBaseViewController(QObject *parent = nullptr);
    ~BVBaseViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    // Ends editing in the screen's view.
    virtual void keyboardHide();
    void tabBarView(TabBarView *bar, int index) override;
    void addSubview(QWidget *view);
    // Back button: pops this screen. Screens add steps of their own.
    virtual void leftNavItemClick();
    void pushClick();

    // The one-second text toast, 130 points below the window's centre.
    virtual void showHUDWithString(const QString &text);
    // The same toast higher up (half the screen height less 100 below the
    // centre); finish runs once it has gone.
    virtual void showHUDWithString(const QString &text, std::function<void()> finish);

    // "1234567" -> "1,234,567"; the characters are not inspected.
    static QString separatedDigitStringWithStr(const QString &str);
    // The current time as seconds since 1970 in "%f" form, cut to n characters
    // (n is kept within the text).
    static QString getTimeIntervalWithIndex(int n);
    // Writes a picked picture as a JPEG file into the app's own folder of
    // pictures waiting for upload and returns its path, or an empty text when
    // the file could not be written.
    static QString pathFromImage(const QImage &image);
    static QString pickedPictureFolder();
    // Pictures a quit or kill cut off during their upload: the files pathFromImage
    // names there, and nothing else. Start-up calls it before any upload begins.
    static void removeLeftPickedPictures();
    // Uploads a file that pathFromImage wrote; the file goes once the upload
    // has ended, whichever way it ended.
    static void uploadPickedPicture(const QString &path, BVNetwokAPI::Success success,
                                    BVNetwokAPI::Failure failure, bool showHUD);
    // The picture drawn whole into exactly that size (aspect ratio not kept).
    static QImage imageWithImage(const QImage &image, const QSizeF &newSize);
    // The picture filling the target size, centred, aspect kept, overflow cut;
    // a null picture when it cannot be made.
    static QImage imageCompressForSize(const QImage &sourceImage, const QSizeF &size);

    // A new first screen of the tab (0 to 4), or null for any other index.
    static ViewController *newTabController(int index);
    // Posts "tabbar" with the controller; one that no observer took is released.
    static void postTabbar(ViewController *controller);

    QPushButton *leftButton() const { return m_leftButton; }
    void setLeftButton(QPushButton *button) { m_leftButton = button; }
    TabBarView *tabBar() const { return m_tabBar; }
    void setTabBar(TabBarView *bar) { m_tabBar = bar; }
    ScrollView *contentView() const { return m_contentView; }
    void setContentView(ScrollView *view) { m_contentView = view; }
    uint pageNum() const { return m_pageNum; }
    void setPageNum(uint pageNum) { m_pageNum = pageNum; }

protected:
    // The smaller toast some pages show in place of the one above: 12-point text
    // low on the window (its centre 70 points above the bottom edge), gone after
    // the given time; finish runs once it has gone.
    static void showSmallToast(const QString &text, int hideAfterMs, std::function<void()> finish = {});

    // Request callbacks of this screen. Each holds the screen alive until it has
    // run (a popped screen's answer still lands), and binds any extra
    // arguments after the answer: reply(&Self::uploadDone, pick).
    template <class Self, class... Args, class... Bound>
    BVNetwokAPI::Success reply(void (Self::*done)(const QVariant &, Args...), Bound... bound)
    {
        return [self = static_cast<Self *>(this), hold = keepAlive(), done,
                bound...](const QVariant &answer) { (self->*done)(answer, bound...); };
    }
    template <class Self, class... Args, class... Bound>
    BVNetwokAPI::Failure onFailure(void (Self::*failed)(const NetworkError &, Args...), Bound... bound)
    {
        return [self = static_cast<Self *>(this), hold = keepAlive(), failed,
                bound...](const NetworkError &error) { (self->*failed)(error, bound...); };
    }
    // A failure handler that does not look at the error (the same one often
    // serves a refusal too).
    template <class Self, class... Args, class... Bound>
    BVNetwokAPI::Failure onFailure(void (Self::*failed)(Args...), Bound... bound)
    {
        return [self = static_cast<Self *>(this), hold = keepAlive(), failed,
                bound...](const NetworkError &) { (self->*failed)(bound...); };
    }
    // The failure of a request that this screen leaves silent on purpose (the
    // client hides the loading indicator either way).
    BVNetwokAPI::Failure ignoreFailure();

    // The same callbacks for a request sent by a control that acts once per
    // tap: the control stays taken until they have run (OneTap).
    template <class Self, class... Args, class... Bound>
    BVNetwokAPI::Success reply(const OneTap &tap, void (Self::*done)(const QVariant &, Args...),
                               Bound... bound)
    {
        return tap.success(reply(done, bound...));
    }
    template <class Failed, class... Bound>
    BVNetwokAPI::Failure onFailure(const OneTap &tap, Failed failed, Bound... bound)
    {
        return tap.failure(onFailure(failed, bound...));
    }
    BVNetwokAPI::Failure ignoreFailure(const OneTap &tap) { return tap.failure(ignoreFailure()); }

    int itemIndex = 0;

private:
    QPointer<QPushButton> m_leftButton;
    QPointer<TabBarView> m_tabBar;
    QPointer<ScrollView> m_contentView;
    QPointer<GestureRecognizer> m_keyboardTap;
    uint m_pageNum = 0;
};
