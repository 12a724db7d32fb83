// On a 2x screen our pictures are as sharp as the text beside them: a picture
// in the window has the detail of its drawing at two pixels per point, not
// that of a one-pixel-per-point drawing enlarged. Judged on the window's
// picture, for each kind of view that shows one of our pictures.

#include "account/AccountSteps.h"
#include "home/HomeSteps.h"
#include "support/TestMain.h"

#include "app/Pictures.h"
#include "platform/ImageView.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int kScale = 2;

// The SVG of the name drawn into that many pixels, then laid over the background.
QImage drawnOver(const QImage &background, const QString &name, const QSize &pixels)
{
    QImage drawing(pixels, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter p(&drawing);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(Pictures::path(name)).render(&p);
    }
    QImage out = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(1);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), out.size()), drawing);
    return out;
}

qint64 distance(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum;
}

} // namespace

class SharpPicturesTest : public QObject
{
    Q_OBJECT

    // The window's pixels over the view.
    static QImage windowOver(const AppHarness &h, QWidget *view)
    {
        const QRect points(view->mapTo(&Window::shared(), QPoint(0, 0)), view->size());
        return h.grab().copy(QRect(points.topLeft() * kScale, points.size() * kScale));
    }

    // The picture of that name, drawn over the whole view, has a 2x drawing's detail.
    static void judge(const AppHarness &h, QWidget *view, const QString &name)
    {
        QVERIFY(view && view->isVisible());
        QVERIFY(Pictures::path(name).endsWith(".svg"));
        QCOMPARE(h.grab().devicePixelRatio(), qreal(kScale));
        const QImage drawn = windowOver(h, view);
        view->hide();
        const QImage background = windowOver(h, view);
        view->show();
        const QImage sharp = drawnOver(background, name, drawn.size());
        const QImage enlarged = drawnOver(background, name, drawn.size() / kScale);
        const qint64 fromSharp = distance(drawn, sharp);
        const qint64 fromEnlarged = distance(drawn, enlarged);
        QVERIFY2(
            fromSharp * 4 < fromEnlarged,
            qPrintable(QStringLiteral("\"%1\" in %2 is %3 from its 2x drawing and %4 from its 1x drawing "
                                      "enlarged")
                           .arg(name, QString::fromLatin1(view->metaObject()->className()))
                           .arg(fromSharp)
                           .arg(fromEnlarged)));
    }

private Q_SLOTS:
    void theHomeScreensPicturesAreSharp_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("picture");
        QTest::newRow("a tab's icon, a label") << "tabIcon0"
                                               << "Tab_Item0_Select";
        QTest::newRow("a category's icon, an image view") << "category0"
                                                          << "food";
    }
    void theHomeScreensPicturesAreSharp()
    {
        QFETCH(QString, view);
        QFETCH(QString, picture);
        homesteps::HomeApp app;
        app.boot();
        QWidget *widget = app.h.find(view);
        QVERIFY(widget);
        if (auto *image = widget->findChild<ImageView *>())
            widget = image;
        judge(app.h, widget, picture);
    }

    void aButtonsPictureIsSharp()
    {
        AccountApp app;
        app.boot();
        app.tap("registButton");
        app.settle();
        // The terms box, ticked.
        judge(app.h, app.h.find("termsBox"), "buttonSelected");
    }
};

KORVEL_TEST_MAIN_AT_SCALE(SharpPicturesTest, kScale)
#include "tst_sharp_pictures.moc"
