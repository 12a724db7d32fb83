#include "BVBaseViewController.h"

#include "AppLog.h"
#include "Pictures.h"
#include "Screens.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GestureRecognizer.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/PrivateFiles.h"
#include "platform/ScrollView.h"
#include "platform/Toast.h"
#include "platform/Window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

// A picked picture this large at quality 0.3 is written at the lowest quality instead.
constexpr qint64 kPickedPictureLimit = 301 * 1024;

// "%f" of the seconds since 1970 for a reading in microseconds.
QString formattedSeconds(qint64 usecs)
{
    return QString::asprintf("%f", double(usecs) / 1e6);
}

qint64 clockMicros()
{
    return Clock::currentMSecsSinceEpoch() * 1000;
}

bool isTextInput(QWidget *w, QWidget *stop)
{
    for (; w && w != stop; w = w->parentWidget()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
            qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            return true;
    }
    return false;
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality))
        return QByteArray();
    return data;
}

// The screens' toast: bold text with a wide margin, for one second.
const Toast::Look kScreenToast{
    .objectName = QStringLiteral("toast"), .margin = 20, .fontPixels = 17, .bold = true};
constexpr qint64 kScreenToastMs = 1000;

// The smaller toast of the member and post pages, low on the window.
const Toast::Look kSmallToast{
    .objectName = QStringLiteral("toast"), .margin = 10, .fontPixels = 12, .bold = false};

} // namespace

BVBaseViewController::BVBaseViewController(QObject *parent) : ViewController(parent) {}

BVBaseViewController::~BVBaseViewController() = default;

void BVBaseViewController::loadView()
{
    ViewController::loadView();
    // A freshly loaded view has the screen's size, as on the phone; its
    // container fits it afterwards.
    view()->resize(Device::screenSize());
}

void BVBaseViewController::viewDidLoad()
{
    QWidget *root = view();

    auto *back = new QPushButton;
    back->setObjectName("leftButton");
    back->setAccessibleName(QStringLiteral("返回"));
    back->setFlat(true);
    back->setFocusPolicy(Qt::NoFocus);
    back->setFixedSize(44, 43);
    back->setIcon(Pictures::icon("NavigationButtonBG"));
    // The picture sits in the left part of the button (10 top, 30 right, 10 bottom inset).
    back->setIconSize(QSize(14, 23));
    back->setStyleSheet("QPushButton{border:none;background:transparent;padding:10px 30px 10px 0px;}");
    connect(back, &QPushButton::clicked, this, [this] { leftNavItemClick(); });
    m_leftButton = back;
    setLeftBarButton(back);

    auto *content = new ScrollView(root);
    content->setObjectName("contentView");
    content->setGeometry(0, 0, Device::screenWidth(), root->height() - 50);
    content->setShowsVerticalScrollIndicator(false);
    content->setBackgroundColor(QColor::fromRgbF(0.94f, 0.94f, 0.94f, 1.0f));
    m_contentView = content;

    auto *tap = new GestureRecognizer(GestureRecognizer::Kind::Tap, root, [this](GestureRecognizer *g) {
        if (g->state() == GestureRecognizer::State::Ended)
            keyboardHide();
    });
    tap->setCancelsTouchesInView(false);
    // A tap into a text field is the field's own: it opens the keyboard.
    tap->setShouldReceiveTouch([root](GestureRecognizer *, QWidget *w) { return !isTextInput(w, root); });
    m_keyboardTap = tap;

    auto *bar = new TabBarView(QRect(0, Device::screenHeight() - 50 - 64, Device::screenWidth(), 50), root);
    bar->setDelegate(this);
    m_tabBar = bar;
}

BVNetwokAPI::Failure BVBaseViewController::ignoreFailure()
{
    return [hold = keepAlive()](const NetworkError &) {};
}

void BVBaseViewController::keyboardHide()
{
    // Only editing ends: a button that took the focus with the press being
    // tapped keeps it, or it would lose its press before the release clicks it.
    QWidget *focus = QApplication::focusWidget();
    if (focus && isViewLoaded() && view()->isAncestorOf(focus) && isTextInput(focus, view()))
        focus->clearFocus();
}

ViewController *BVBaseViewController::newTabController(int index)
{
    Screens::Role role;
    return Screens::tabRole(index, &role) ? Screens::make(role) : nullptr;
}

void BVBaseViewController::postTabbar(ViewController *controller)
{
    if (!controller)
        return;
    QPointer<ViewController> vc(controller);
    NotificationCenter::defaultCenter().post(QStringLiteral("tabbar"), NotificationCenter::wrap(controller));
    // The home and chat tabs' objects only name the tab; nobody keeps them.
    if (vc && !vc->navigationController() && !vc->parentViewController() &&
        (!Window::exists() || Window::shared().rootViewController() != vc))
        vc->dispose();
}

void BVBaseViewController::tabBarView(TabBarView *, int index)
{
    Preferences &prefs = Preferences::standardUserDefaults();
    if (index >= 0 && index < TabBarView::kItemCount) {
        prefs.setObject(QString::number(index), QStringLiteral("index"));
        postTabbar(newTabController(index));
    }
    prefs.synchronize();
}

void BVBaseViewController::addSubview(QWidget *view)
{
    if (!view)
        return;
    QWidget *own = this->view();
    if (m_contentView) {
        m_contentView->addSubview(view);
        return;
    }
    // A screen that skipped the base set-up has no content area: its own view holds it.
    const QRect frame = view->geometry();
    view->setParent(own);
    view->setGeometry(frame);
    view->show();
}

void BVBaseViewController::leftNavItemClick()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void BVBaseViewController::pushClick()
{
    if (NavigationController *nav = navigationController())
        if (ViewController *login = Screens::make(Screens::Role::Login))
            nav->pushViewController(login, true);
}

void BVBaseViewController::showHUDWithString(const QString &text)
{
    Toast::show(text, kScreenToast, 130, kScreenToastMs);
}

void BVBaseViewController::showHUDWithString(const QString &text, std::function<void()> finish)
{
    Toast::show(text, kScreenToast, Device::screenHeight() * 0.5 - 100, kScreenToastMs, std::move(finish));
}

void BVBaseViewController::showSmallToast(const QString &text, int hideAfterMs, std::function<void()> finish)
{
    Toast::show(text, kSmallToast, Device::screenHeight() * 0.5 - 70, hideAfterMs, std::move(finish));
}

QString BVBaseViewController::separatedDigitStringWithStr(const QString &str)
{
    Log::line(lcApp(), QStringLiteral("The begin string:%1").arg(str));
    if (str.size() <= 3)
        return str;
    QStringList groups;
    int end = str.size();
    while (end > 0) {
        const int start = qMax(0, end - 3);
        groups.prepend(str.mid(start, end - start));
        end = start;
    }
    return groups.join(QLatin1Char(','));
}

QString BVBaseViewController::getTimeIntervalWithIndex(int n)
{
    const QString text = formattedSeconds(clockMicros());
    return text.left(qBound(0, n, int(text.size())));
}

QString BVBaseViewController::pathFromImage(const QImage &image)
{
    // The app's own folder, not one of the member's: the file only waits there
    // for its upload, and the folder is the user's alone.
    const QString dir = pickedPictureFolder();
    PrivateFiles::makeFolder(dir);
    // A name already taken goes to a later reading of the clock: the names
    // resolve to ten microseconds, so each step moves one such tick on.
    const qint64 now = clockMicros();
    QString path;
    for (qint64 tick = 0;; ++tick) {
        path = dir + QLatin1Char('/') + formattedSeconds(now + tick * 10).left(16) + QStringLiteral(".png");
        if (!QFileInfo::exists(path))
            break;
    }
    Log::line(lcApp(), QStringLiteral("filePath = %1").arg(path));

    if (image.isNull())
        return QString();
    QByteArray data = encodeJpeg(image, 30);
    if (data.size() >= kPickedPictureLimit) {
        data = encodeJpeg(image, 0);
        Log::line(lcApp(), QStringLiteral("------> %1").arg(data.size()));
    }
    if (data.isEmpty())
        return QString();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data) != data.size() || !file.commit())
        return QString();
    Log::line(lcApp(), QStringLiteral("-----保存图片成功后"));
    return path;
}

QString BVBaseViewController::pickedPictureFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/uploads");
}

void BVBaseViewController::removeLeftPickedPictures()
{
    // pathFromImage's names ("1797127200.00000.png"), and what a write cut off
    // leaves beside one; never a link or a folder, nor a name of anyone else's.
    static const QRegularExpression ours(QStringLiteral("^[0-9]+\\.[0-9]+\\.png(\\.[A-Za-z0-9]{6})?$"));
    QDir folder(pickedPictureFolder());
    int removed = 0;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (ours.match(entry.fileName()).hasMatch() && folder.remove(entry.fileName()))
            ++removed;
    }
    if (removed > 0)
        Log::line(
            lcApp(),
            QStringLiteral("removed %1 picked pictures an earlier run left waiting for upload").arg(removed));
}

void BVBaseViewController::uploadPickedPicture(const QString &path, BVNetwokAPI::Success success,
                                               BVNetwokAPI::Failure failure, bool showHUD)
{
    BVNetwokAPI::uploadImageWith(
        path,
        [path, success = std::move(success)](const QVariant &answer) {
            QFile::remove(path);
            if (success)
                success(answer);
        },
        [path, failure = std::move(failure)](const NetworkError &error) {
            QFile::remove(path);
            if (failure)
                failure(error);
        },
        showHUD);
}

QImage BVBaseViewController::imageWithImage(const QImage &image, const QSizeF &newSize)
{
    const QSize size = newSize.toSize();
    if (size.isEmpty())
        return QImage();
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), newSize), image);
    }
    return out;
}

QImage BVBaseViewController::imageCompressForSize(const QImage &sourceImage, const QSizeF &size)
{
    const double w = sourceImage.width();
    const double h = sourceImage.height();
    const double W = size.width();
    const double H = size.height();
    if (sourceImage.isNull() || W < 1 || H < 1) {
        Log::line(lcApp(), QStringLiteral("scale image fail"));
        return QImage();
    }
    QRectF drawn(0, 0, W, H);
    if (!(w == W && h == H)) {
        const double fw = W / w;
        const double fh = H / h;
        const double f = qMax(fw, fh);
        drawn.setSize(QSizeF(w * f, h * f));
        if (fw > fh)
            drawn.moveTopLeft(QPointF(0, (H - h * f) / 2));
        else if (fw < fh)
            drawn.moveTopLeft(QPointF((W - w * f) / 2, 0));
    }
    QImage out(QSizeF(W, H).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(drawn, sourceImage);
    p.end();
    return out;
}
