#pragma once

#include "app/BVBaseViewController.h"

#include <QPointer>

class AlertView;
class CameraCapture;
#include "platform/CodeScanner.h"
class ImagePicker;
class QLabel;
class Timer;

// A second scanner on the barcode library, reading every kind of code it
// knows but Interleaved 2 of 5 inside a fixed frame. A read is written to the
// log and ends the reading; nothing else follows. No screen opens it.
class ScanViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static constexpr qint64 kLineTickMs = 20;
    // The scan frame, in the reader view's points.
    static constexpr int kFrameX = 60;
    static constexpr int kFrameY = 105;
    static constexpr int kFrameSide = 200;

    explicit ScanViewController(QObject *parent = nullptr);
    ~ScanViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    CodeScanner *reader() const { return m_reader; }
    QString readText() const { return m_readText; }
    int lineStep() const { return m_num; }
    QLabel *line() const { return m_line; }
    // The frame as fractions of the reader view's size: where the camera reads.
    QRectF scanCrop() const;

private:
    void animation();
    void readerRead(const QString &text);
    void pictureChosen(ImagePicker *picker, const QImage &image);

    QPointer<CodeScanner> m_reader;
    QPointer<CameraCapture> m_capture;
    QPointer<Timer> m_timer;
    QPointer<AlertView> m_noCamera;
    QWidget *m_readerView = nullptr;
    QLabel *m_line = nullptr;
    QString m_readText;
    int m_num = 0;
    bool m_upOrdown = false;
};
