// The login form's clear button: it shows once the person has typed, its
// picture is drawn by the app itself, and a tap on it empties the field.
// Showing it loads no image plugin: Qt's own clear button, a PNG read through
// the style, used to load every one of them during the login screen's start.

#include "account/AccountSteps.h"
#include "support/TestMain.h"

#include <QFile>
#include <QImage>
#include <QToolButton>

namespace {

bool anImagePluginIsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Pixels of the button that differ from its corner.
int drawnPixels(QToolButton *button)
{
    const QImage shown = button->grab().toImage();
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            drawn += shown.pixelColor(x, y) != shown.pixelColor(0, 0);
    return drawn;
}

QToolButton *clearButtonOf(QLineEdit *field)
{
    for (QToolButton *b : field->findChildren<QToolButton *>())
        if (b->isVisible())
            return b;
    return nullptr;
}

} // namespace

class ClearButtonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typedTextIsClearedByATap();
};

void ClearButtonTest::typedTextIsClearedByATap()
{
    AccountApp app;
    app.boot();
    QLineEdit *phone = app.field("phoneField");
    QVERIFY(phone);
    app.h.type(phone, "138");
    // It fades in on real time.
    QToolButton *clear = nullptr;
    QVERIFY2(app.h.waitUntil([&] { return (clear = clearButtonOf(phone)) && drawnPixels(clear) > 10; }, 5000),
             "the clear button shows no picture");
    QVERIFY2(!anImagePluginIsLoaded(), "showing the clear button loaded an image plugin");

    QVERIFY(app.h.tap(clear));
    QCOMPARE(phone->text(), QString());
}

KORVEL_TEST_MAIN(ClearButtonTest)
#include "tst_clear_button.moc"
