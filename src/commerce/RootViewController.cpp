/*
 * Runs the live scan screen. viewDidLoad lays out the corner marks, the scan line and the hint
 * panel, creates the CodeScanner and starts a repeating 20 ms timer that moves the line. Each
 * viewWillAppear restarts the reader and, where a camera exists, builds a fresh capture that feeds
 * it; without one, an alert offers a library picture instead. Every read goes through
 * captureOutput, which stops the capture, the reader and the timer before routing by the kind of
 * code. viewWillDisappear stops capture and reader, and the destructor stops all three.
 */
#include "RootViewController.h"

#include "CommerceViews.h"
#include "OrderCode.h"
#include "ScanPaymentViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "platform/AlertView.h"
#include "platform/CameraCapture.h"
#include "platform/CodeScanner.h"
#include "platform/Device.h"
#include "platform/ImagePicker.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"
#include "platform/Timer.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The screen's view starts below the 64-point bars; the layout is the phone's screen.
constexpr int kBars = 64;

// Escapes the text for rich text first, then wraps each listed word in a white span. Because
// escaping comes first, the inserted markup is not escaped itself. An empty list leaves the line
// in the label's grey.
QString hint(const QString &text, const QStringList &white)
{
    QString html = text.toHtmlEscaped();
    for (const QString &w : white)
        html.replace(w, QStringLiteral("<span style=\"color:#ffffff\">%1</span>").arg(w));
    return html;
}

} // namespace

RootViewController::RootViewController(QObject *parent) : ViewController(parent)
{
    setTitle(QStringLiteral("扫一扫"));
}

RootViewController::~RootViewController()
{
    // The QPointer checks in stopReading skip any member already destroyed.
    stopReading();
}

void RootViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    const int W = Device::screenWidth();
    const int H = Device::screenHeight();

    auto *back = new QPushButton;
    back->setObjectName(QStringLiteral("leftButton"));
    back->setAccessibleName(QStringLiteral("返回"));
    back->setFlat(true);
    back->setFocusPolicy(Qt::NoFocus);
    back->setFixedSize(44, 43);
    back->setIcon(Pictures::icon(QStringLiteral("NavigationButtonBG")));
    back->setIconSize(QSize(14, 23));
    back->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:10px 30px 10px 0px;}"));
    connect(back, &QPushButton::clicked, this, [this] { leftNavItemClick(); });
    setLeftBarButton(back);

    // Corner positions are in screen points and are shifted up by kBars into view coordinates. On
    // a 568-point-high screen, the lower marks sit at 348−64 = 284. The icons are numbered 1 to 4
    // in this order.
    const QList<QPoint> corners{{40, 140}, {W - 60, 140}, {40, H - 220}, {W - 60, H - 220}};
    for (int i = 0; i < corners.size(); ++i)
        Views::icon(root, QRectF(corners.at(i).x(), corners.at(i).y() - kBars, 20, 20),
                    QStringLiteral("ScanTranslation%1@2x").arg(i + 1));
    // The line starts at kLineTop−kBars = 76 in the view. lineY always adds 2·m_num to kLineTop.
    m_line = Views::icon(root, QRectF(50, kLineTop - kBars, 220, 2), QStringLiteral("scanLine"));
    m_line->setObjectName(QStringLiteral("scanLine"));

    QLabel *panel = Views::icon(root, QRectF(40, H - 150 - kBars, W - 80, 65), QStringLiteral("scan_tback"));
    panel->setObjectName(QStringLiteral("scanHints"));
    const QStringList lines{hint(QStringLiteral("扫描商家二维码，可用于Vek币支付；"),
                                 {QStringLiteral("商家"), QStringLiteral("Vek币支付")}),
                            hint(QStringLiteral("扫描用户二维码，可用于添加好友。"),
                                 {QStringLiteral("用户"), QStringLiteral("添加好友")}),
                            hint(QStringLiteral("将取景框对准二维码，即可自动扫描。"), {})};
    for (int k = 0; k < lines.size(); ++k) {
        // The hint rows sit 18 points apart inside the panel, at y 8, 26 and 44.
        QLabel *l = Views::label(panel, QRectF(13, 8 + 18 * k, W - 106, 13), QString(), 11,
                                 CommerceViews::lightGrey(), 1);
        l->setTextFormat(Qt::RichText);
        l->setText(lines.at(k));
    }

    m_reader = new CodeScanner(this);
    connect(m_reader, &CodeScanner::codeRead, this, [this](const QString &text) { captureOutput(text); });
    // The timer starts when the view loads, not when it appears. Only captureOutput,
    // leftNavItemClick and the destructor stop it.
    m_timer = Timer::scheduled(kLineTickMs, true, this, [this] { animation(); });
}

bool RootViewController::lineMoves() const
{
    return m_timer && m_timer->isActive();
}

void RootViewController::animation()
{
    if (!m_upOrdown) {
        ++m_num;
        if (2 * m_num >= Device::screenHeight() - 320)
            m_upOrdown = true;
    } else {
        --m_num;
        if (m_num <= 0)
            m_upOrdown = false;
    }
    m_line->move(m_line->x(), lineY() - kBars);
}

void RootViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    setupCamera();
}

void RootViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (m_capture)
        m_capture->stopRunning();
    if (m_reader)
        m_reader->stopRunning();
}

// The reader starts even without a camera, because pictureChosen ignores a picture unless the
// reader is running.
void RootViewController::setupCamera()
{
    m_reader->startRunning();
    if (!CameraCapture::isAvailable()) {
        // A black square that never reads anything would leave the member guessing.
        if (!m_noCamera) {
            m_noCamera = AlertView::show(QStringLiteral("提示"),
                                         QStringLiteral("此设备没有可用的摄像头，可以从相册选择二维码图片"),
                                         QStringLiteral("取消"), {QStringLiteral("选择图片")},
                                         [this, hold = keepAlive()](AlertView *, int index) {
                                             if (index == 1)
                                                 pickPicture();
                                         });
            m_noCamera->setObjectName(QStringLiteral("noCameraAlert"));
        }
        return;
    }
    // Each appearance replaces the capture: the old one is deleted later, and a new 320×504
    // preview is lowered beneath the marks and the line.
    if (m_capture)
        m_capture->deleteLater();
    m_capture = new CameraCapture(this);
    QWidget *preview = m_capture->previewView(view());
    preview->setGeometry(0, 64 - kBars, 320, 504);
    preview->lower();
    preview->show();
    m_capture->startRunning(m_reader);
}

void RootViewController::stopReading()
{
    if (m_capture)
        m_capture->stopRunning();
    if (m_reader)
        m_reader->stopRunning();
    if (m_timer)
        m_timer->stop();
}

void RootViewController::captureOutput(const QString &text)
{
    // Everything stops before routing, so a code held in view is not read again while an alert or
    // the next screen shows. A friend code only alerts and leaves scanning stopped. An order code
    // must parse as valid to open scan-to-pay with the raw text. Any other text, including an
    // invalid order code, falls through to refuse.
    stopReading();
    switch (OrderCode::kindOf(text)) {
    case OrderCode::Kind::Friend:
        AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("功能暂未开放，敬请期待。"),
                        QStringLiteral("OK"));
        return;
    case OrderCode::Kind::Order:
        if (OrderCode::parse(text).isValid()) {
            auto *pay = new ScanPaymentViewController;
            pay->setCodeStr(text);
            navigationController()->pushViewController(pay, true);
            return;
        }
        break;
    case OrderCode::Kind::Other:
        break;
    }
    refuse();
}

// Dismissing this alert pops the scanner off the navigation stack.
void RootViewController::refuse()
{
    AlertView::show(QStringLiteral("提示"), QStringLiteral("二维码无效"), QStringLiteral("确认"), {},
                    [this, hold = keepAlive()](AlertView *, int) {
                        if (NavigationController *nav = navigationController())
                            nav->popViewControllerAnimated(true);
                    });
}

// Only the timer stops here; capture and reader stop in viewWillDisappear when the pop hides the
// screen.
void RootViewController::leftNavItemClick()
{
    if (m_timer)
        m_timer->stop();
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

// The picker is a child of this screen. It is deleted on cancel, or in pictureChosen once a
// picture is chosen.
void RootViewController::pickPicture()
{
    auto *picker = new ImagePicker(this);
    picker->setSourceType(ImagePicker::SourceType::PhotoLibrary);
    picker->didFinishPickingImage = [this](ImagePicker *p, const QImage &image) { pictureChosen(p, image); };
    picker->didCancel = [](ImagePicker *p) { p->deleteLater(); };
    picker->present();
}

void RootViewController::pictureChosen(ImagePicker *picker, const QImage &image)
{
    picker->deleteLater();
    // A picture chosen after reading has stopped, for example after a code was already handled, is
    // dropped.
    if (!m_reader || !m_reader->isRunning())
        return;
    // A picture without a code reads as a code without text.
    if (m_reader->readPicture(image).isEmpty())
        captureOutput(QString());
}
