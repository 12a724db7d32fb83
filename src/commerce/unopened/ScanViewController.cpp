/*
 * Drives a code-scanning screen. viewDidLoad builds a black reader view with hint text, a fixed
 * frame and a moving line, creates the CodeScanner and starts a repeating 20 ms timer for the
 * line. viewWillAppear starts the reader. With a camera it feeds the reader cropped to the frame;
 * without one it offers a picture from the album. A read from either source is stored and logged,
 * and it stops both camera and reader.
 */
#include "ScanViewController.h"

#include "app/Views.h"
#include "commerce/CommerceLog.h"
#include "commerce/CommerceViews.h"
#include "platform/AlertView.h"
#include "platform/CameraCapture.h"
#include "platform/CodeScanner.h"
#include "platform/Device.h"
#include "platform/ImagePicker.h"
#include "platform/Timer.h"

#include <QLabel>

ScanViewController::ScanViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("扫一扫"));
}

ScanViewController::~ScanViewController()
{
    // Both are QPointers, so a capture that was never made or is already destroyed is skipped.
    if (m_capture)
        m_capture->stopRunning();
    if (m_reader)
        m_reader->stopRunning();
}

void ScanViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    QWidget *root = view();
    const int W = Device::screenWidth();
    m_readerView = Views::panel(root, QRectF(root->rect()), Qt::black, QStringLiteral("readerView"));

    QLabel *panel = Views::icon(m_readerView, QRectF(40, 350, W - 80, 65), QStringLiteral("scan_tback"));
    const QStringList lines{QStringLiteral("扫描商家二维码，可用于Vek币支付；"),
                            QStringLiteral("扫描用户二维码，可用于添加好友。"),
                            QStringLiteral("将取景框对准二维码，即可自动扫描。")};
    for (int k = 0; k < lines.size(); ++k)
        Views::label(panel, QRectF(13, 8 + 18 * k, W - 106, 13), lines.at(k), 11, CommerceViews::lightGrey(),
                     1);
    QLabel *frame = Views::icon(m_readerView, QRectF(kFrameX, kFrameY, kFrameSide, kFrameSide),
                                QStringLiteral("scan_rect"));
    frame->setObjectName(QStringLiteral("scanFrame"));
    m_line = Views::icon(frame, QRectF(0, 0, 200, 2), QStringLiteral("scanLine"));
    m_line->setObjectName(QStringLiteral("scanLine"));

    m_reader = new CodeScanner(this);
    m_reader->setSymbologies(CodeScanner::Symbologies::AllButInterleaved2of5);
    connect(m_reader, &CodeScanner::codeRead, this, [this](const QString &text) { readerRead(text); });
    m_timer = Timer::scheduled(kLineTickMs, true, this, [this] { animation(); });
}

QRectF ScanViewController::scanCrop() const
{
    // The screen size is used until the view exists. With a 320×568 view the crop is x 60/320 =
    // 0.1875, y 105/568 ≈ 0.185, width 200/320 = 0.625 and height 200/568 ≈ 0.352.
    const QSizeF size = m_readerView ? QSizeF(m_readerView->size()) : QSizeF(Device::screenSize());
    return {kFrameX / size.width(), kFrameY / size.height(), kFrameSide / size.width(),
            kFrameSide / size.height()};
}

void ScanViewController::animation()
{
    // The line moves 2 points per tick. m_num climbs until 2 × m_num reaches the 200-point frame
    // at step 100, then falls back to 0, so one sweep down and up takes 200 ticks, or 4 seconds at
    // 20 ms.
    if (!m_upOrdown) {
        ++m_num;
        if (2 * m_num >= kFrameSide)
            m_upOrdown = true;
    } else {
        --m_num;
        if (m_num <= 0)
            m_upOrdown = false;
    }
    m_line->setGeometry(0, 10 + 2 * m_num, 220, 2);
}

void ScanViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    // The reader starts before the camera check, so an album picture can still be read;
    // pictureChosen reads only while the reader runs.
    m_reader->startRunning();
    if (!CameraCapture::isAvailable()) {
        // While an earlier alert still exists, no second one is shown.
        if (!m_noCamera) {
            m_noCamera = AlertView::show(
                QStringLiteral("提示"), QStringLiteral("此设备没有可用的摄像头，可以从相册选择二维码图片"),
                QStringLiteral("取消"), {QStringLiteral("选择图片")},
                [this, hold = keepAlive()](AlertView *, int index) {
                    // Index 1 is the single other button, 选择图片; cancelling does nothing.
                    if (index != 1)
                        return;
                    auto *picker = new ImagePicker(this);
                    picker->didFinishPickingImage = [this](ImagePicker *p, const QImage &i) {
                        pictureChosen(p, i);
                    };
                    picker->didCancel = [](ImagePicker *p) { p->deleteLater(); };
                    picker->present();
                });
            m_noCamera->setObjectName(QStringLiteral("noCameraAlert"));
        }
        return;
    }
    // The capture and its preview are made once and reused on later appearances; the preview is
    // lowered beneath the frame and the hint.
    if (!m_capture) {
        m_capture = new CameraCapture(this);
        QWidget *preview = m_capture->previewView(m_readerView);
        preview->setGeometry(m_readerView->rect());
        preview->lower();
        preview->show();
        m_capture->setCrop(scanCrop());
    }
    m_capture->startRunning(m_reader);
}

void ScanViewController::viewWillDisappear(bool animated)
{
    BVBaseViewController::viewWillDisappear(animated);
    if (m_capture)
        m_capture->stopRunning();
}

void ScanViewController::pictureChosen(ImagePicker *picker, const QImage &image)
{
    // The picker is released whether or not the image is read.
    picker->deleteLater();
    if (m_reader && m_reader->isRunning())
        m_reader->readPicture(image);
}

void ScanViewController::readerRead(const QString &text)
{
    // The read is noted and reading ends; the line keeps moving.
    m_readText = text;
    Log::line(lcCommerce(), text);
    if (m_capture)
        m_capture->stopRunning();
    m_reader->stopRunning();
}
