#include "support/AppHarness.h"
#include "support/TestMain.h"
#include "support/WindowPointer.h"

#include "app/Views.h"
#include "platform/ImageView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A button with a label laid over its middle, on the app's own window.
struct Covered
{
    QWidget host;
    QPushButton *button = nullptr;
    QLabel *label = nullptr;
    int clicks = 0;

    Covered(const QString &text, Views::LabelOptions options)
    {
        host.setGeometry(0, 100, 320, 200);
        button = new QPushButton(QStringLiteral("按钮"), &host);
        button->setGeometry(20, 20, 280, 160);
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
        label = Views::label(&host, QRectF(60, 70, 200, 60), text, 15, Qt::black, 1, QStringLiteral("cover"),
                             options);
        Window::shared().addOverlay(&host);
    }
};

} // namespace

class ViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->boot();
        m_app->settleLaunch();
    }
    void cleanupTestCase() { m_app.reset(); }

    // The text is shown as it stands unless markup is asked for; a tap on the
    // label reaches the button under it only when the label lets taps through.
    void labelOptions_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("literal");
        QTest::addColumn<bool>("reachesBelow");
        QTest::newRow("plain") << 0 << true << false;
        QTest::newRow("markup") << int(Views::ReadsMarkup) << false << false;
        QTest::newRow("plain, taps through") << int(Views::TapThrough) << true << true;
        QTest::newRow("markup, taps through") << int(Views::ReadsMarkup | Views::TapThrough) << false << true;
    }
    void labelOptions()
    {
        QFETCH(int, options);
        QFETCH(bool, literal);
        QFETCH(bool, reachesBelow);

        Covered covered(QStringLiteral("<b>x</b>"), Views::LabelOptions(QFlag(options)));
        m_app->processEvents();
        // An overlay coming is a change of what is in front: the window waits for it to rest.
        m_app->waitForTransitions();
        QVERIFY(covered.label->isVisible());

        // Shown literally, the tags take room of their own; read as markup only the x does.
        const QFontMetrics metrics(covered.label->font());
        const int literalWidth = metrics.horizontalAdvance(QStringLiteral("<b>x</b>"));
        QCOMPARE(covered.label->sizeHint().width() >= literalWidth, literal);

        WindowPointer::tap(covered.label);
        m_app->processEvents();
        QCOMPARE(covered.clicks, reachesBelow ? 1 : 0);
        // Beside the label the button always takes the tap.
        WindowPointer::tap(WindowPointer::inWindow(covered.button, QPoint(30, 30)));
        m_app->processEvents();
        QCOMPARE(covered.clicks, reachesBelow ? 2 : 1);
    }

    // Every view is placed and shown in the parent it is given; one made
    // without a parent stays hidden until it is added somewhere, rather than
    // showing as a window of its own.
    void shownOnlyInAParent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withParent");
        for (const char *kind : {"label", "panel", "line", "pictureView", "icon"}) {
            QTest::addRow("%s in a parent", kind) << QString::fromLatin1(kind) << true;
            QTest::addRow("%s alone", kind) << QString::fromLatin1(kind) << false;
        }
    }
    void shownOnlyInAParent()
    {
        QFETCH(QString, kind);
        QFETCH(bool, withParent);

        QWidget host;
        host.setGeometry(0, 0, 320, 200);
        Window::shared().addOverlay(&host);
        QWidget *parent = withParent ? &host : nullptr;
        const QRectF frame(10.5, 20, 100, 0.5);
        QWidget *view = nullptr;
        if (kind == QLatin1String("label"))
            view = Views::label(parent, frame, QStringLiteral("名字"), 14, Qt::black);
        else if (kind == QLatin1String("panel"))
            view = Views::panel(parent, frame);
        else if (kind == QLatin1String("line"))
            view = Views::line(parent, frame, Qt::gray);
        else if (kind == QLatin1String("pictureView"))
            view = Views::pictureView(parent, frame.toRect(), QStringLiteral("timer"));
        else
            view = Views::icon(parent, frame, QStringLiteral("timer"));
        std::unique_ptr<QWidget> orphan(withParent ? nullptr : view);
        m_app->processEvents();

        QCOMPARE(view->parentWidget(), parent);
        QCOMPARE(view->isVisible(), withParent);
    }

private:
    std::unique_ptr<AppHarness> m_app;
};

KORVEL_TEST_MAIN(ViewsTest)
#include "tst_views.moc"
