#pragma once

#include "platform/ViewController.h"

#include <QPointer>

class AlertView;
class CameraCapture;
#include "platform/CodeScanner.h"
class ImagePicker;
class QLabel;
class Timer;

// "扫一扫": the live QR scanner. A friend code answers that the feature is not
// open yet, a merchant's order code opens scan-to-pay, anything else is
// refused. Where the machine has no camera it says so and offers to read the
// code from a picture file instead.
class RootViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr qint64 kLineTickMs = 20;
    static constexpr int kLineTop = 140;

    explicit RootViewController(QObject *parent = nullptr);
    ~RootViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // One code read by the camera (or from a picture).
    void captureOutput(const QString &text);
    void leftNavItemClick();
    void pickPicture();

    // The scan line: its step and direction, and whether it still moves.
    int lineStep() const { return m_num; }
    bool lineGoesUp() const { return m_upOrdown; }
    bool lineMoves() const;
    QLabel *line() const { return m_line; }
    CodeScanner *reader() const { return m_reader; }
    // The y of the line in the phone's screen points (the navigation bar included).
    int lineY() const { return kLineTop + 2 * m_num; }

private:
    void animation();
    void setupCamera();
    void stopReading();
    void refuse();
    void pictureChosen(ImagePicker *picker, const QImage &image);

    QPointer<CodeScanner> m_reader;
    QPointer<CameraCapture> m_capture;
    QPointer<Timer> m_timer;
    QLabel *m_line = nullptr;
    QPointer<AlertView> m_noCamera;
    int m_num = 0;
    bool m_upOrdown = false;
};
