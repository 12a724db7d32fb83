#include "support/TestMain.h"

#include "app/Pictures.h"

#include <QPainter>

class PicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picturesKnowTheNameTheyWereMadeFrom()
    {
        const QPixmap arrow = Pictures::pixmap("leftArrow", QSize(23, 23));
        QVERIFY(!arrow.isNull());
        QCOMPARE(Pictures::nameOf(arrow), QStringLiteral("leftArrow"));
        // Copies and the image an image view takes keep the name.
        const QPixmap copy = arrow;
        QCOMPARE(Pictures::nameOf(copy), QStringLiteral("leftArrow"));
        QCOMPARE(Pictures::nameOf(arrow.toImage()), QStringLiteral("leftArrow"));
        QCOMPARE(Pictures::nameOf(Pictures::icon("help")), QStringLiteral("help"));
        QCOMPARE(Pictures::nameOf(QIcon(arrow).pixmap(QSize(23, 23))), QStringLiteral("leftArrow"));
        // Two sizes of one picture are both named.
        QCOMPARE(Pictures::nameOf(Pictures::pixmap("leftArrow", QSize(46, 46))), QStringLiteral("leftArrow"));
    }

    void otherPicturesHaveNoName()
    {
        QPixmap drawn(10, 10);
        drawn.fill(Qt::red);
        QVERIFY(Pictures::nameOf(drawn).isEmpty());
        QVERIFY(Pictures::nameOf(QPixmap()).isEmpty());
        QVERIFY(Pictures::nameOf(QIcon()).isEmpty());
        QVERIFY(Pictures::nameOf(Pictures::pixmap("no such picture", QSize(5, 5))).isEmpty());
        // A picture painted over is another picture.
        QPixmap changed = Pictures::pixmap("leftArrow", QSize(23, 23));
        QPainter(&changed).fillRect(0, 0, 5, 5, Qt::blue);
        QVERIFY(Pictures::nameOf(changed).isEmpty());
        // Keys of one kind never name a picture of another kind.
        const QPixmap help = Pictures::pixmap("help", QSize(27, 25));
        QVERIFY(Pictures::nameOf(QIcon(help)).isEmpty());
    }
};

KORVEL_TEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
