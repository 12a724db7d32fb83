// The app is a phone screen with its own colours: under a desktop with a dark
// colour scheme, handed over as the platform hands it over (the scheme as the
// application's palette before the app starts, and again at run time with a
// theme change to every widget), the alerts, the pop-up lists, the fields'
// placeholders and every text the legibility check reads are drawn as in light.

#include "account/AccountSteps.h"
#include "home/HomeSteps.h"
#include "support/Legibility.h"
#include "support/TestMain.h"

#include "app/BVBaseViewController.h"
#include "app/ZTPopView.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/BusinessList_list.h"
#include "platform/PhoneStyle.h"
#include "platform/StateButton.h"

#include <QListWidget>

namespace {

// A dark desktop's scheme: the "darker" scheme of a desktop's colour settings,
// every role of every group, in the order of QPalette::ColorRole.
QPalette darkScheme()
{
    static const QStringList active{
        "#ffffffff", "#ff424245", "#ff979797", "#ff5e5c5b", "#ff302f2e", "#ff4a4947", "#ffffffff",
        "#ffffffff", "#ffffffff", "#ff3d3d3d", "#ff222020", "#ffe7e4e0", "#ff12608a", "#fff9f9f9",
        "#ff0986d3", "#ffa70b06", "#ff5c5b5a", "#ffffffff", "#ff3f3f36", "#ffffffff", "#80ffffff"};
    QStringList disabled = active;
    for (int role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        disabled[role] = "#ff808080";
    QPalette scheme;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        scheme.setColor(QPalette::Active, r, QColor(active.at(role)));
        scheme.setColor(QPalette::Inactive, r, QColor(active.at(role)));
        scheme.setColor(QPalette::Disabled, r, QColor(disabled.at(role)));
    }
    return scheme;
}

// What a desktop theme does when it starts and whenever the person changes
// its scheme: the scheme becomes the application's palette, and every widget
// hears that the theme changed.
void desktopHandsOverItsScheme()
{
    QGuiApplication::setPalette(darkScheme());
    QApplication::setPalette(darkScheme());
    for (QWidget *w : QApplication::allWidgets()) {
        QEvent change(QEvent::ThemeChange);
        QApplication::sendEvent(w, &change);
    }
    QCoreApplication::processEvents();
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Whether a box of the window stands out from what is under it, as the
// legibility check measures a text.
QString unreadableBox(const QImage &shot, const QRect &box, const QString &what)
{
    const Legibility::Measure m = Legibility::measure(shot, box & shot.rect());
    if (m.ratio >= Legibility::kContrastFloor)
        return {};
    return QStringLiteral("%1 does not stand out (%2:1, %3 on %4)")
        .arg(what)
        .arg(m.ratio, 0, 'f', 2)
        .arg(QColor(m.text).name(), QColor(m.under).name());
}

// The placeholder an empty field shows, measured where its text lies (a
// field's corners may show what is around it).
QString unreadablePlaceholder(const QImage &shot, QLineEdit *field)
{
    if (!field || !field->isVisible() || !field->text().isEmpty() || field->placeholderText().isEmpty())
        return QStringLiteral("no empty field with a placeholder: %1").arg(field ? describe(field) : "none");
    const QFontMetrics metrics(field->font());
    const QSize text(qMin(metrics.horizontalAdvance(field->placeholderText()), field->width() - 4),
                     metrics.height());
    const int left = field->alignment() & Qt::AlignHCenter ? (field->width() - text.width()) / 2 : 2;
    const QRect box(field->mapTo(&Window::shared(), QPoint(left, (field->height() - text.height()) / 2)),
                    text);
    return unreadableBox(shot, box, QStringLiteral("the placeholder of %1").arg(describe(field)));
}

// Every row of a pop-up list in sight.
QStringList unreadableRows(const QImage &shot, QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i)) & list->viewport()->rect();
        if (row.height() < list->visualItemRect(list->item(i)).height())
            continue;
        const QRect box(list->viewport()->mapTo(&Window::shared(), row.topLeft()), row.size());
        const QString problem =
            unreadableBox(shot, box, QStringLiteral("the row \"%1\"").arg(list->item(i)->text()));
        if (!problem.isEmpty())
            out << problem;
    }
    return out;
}

} // namespace

class DarkDesktopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The desktop's scheme is the application's before the app draws anything.
        QApplication::setPalette(darkScheme());
        QCOMPARE(QApplication::palette().color(QPalette::Base), QColor("#3d3d3d"));
    }

    void theLoginScreenAndItsAlertReadAsInLight()
    {
        AccountApp app;
        app.boot();
        desktopHandsOverItsScheme();
        QCOMPARE(QApplication::palette(), PhoneStyle::phonePalette());
        QImage shot = app.h.grab();
        QStringList problems = Legibility::unreadableTexts({&Window::shared()}, shot);
        problems << unreadablePlaceholder(shot, app.field("phoneField"))
                 << unreadablePlaceholder(shot, app.field("passwordField"));

        // 登录 with nothing typed: the refusal's alert.
        app.tap("loginButton");
        QCOMPARE(app.warnings().size(), 1);
        desktopHandsOverItsScheme();
        shot = app.h.grab();
        for (AlertView *alert : app.h.alerts())
            problems << Legibility::unreadableTexts({alert}, shot);
        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void theCityChooserAndTheMerchantListReadAsInLight()
    {
        homesteps::HomeApp app;
        app.boot();
        desktopHandsOverItsScheme();
        QStringList problems = Legibility::unreadableTexts({&Window::shared()}, app.h.grab());

        // The city chooser, from the button on the home screen's bar.
        QVERIFY(app.h.tap("leftButton"));
        app.settle();
        QCOMPARE(app.h.topScreen()->title(), QStringLiteral("切换城市"));
        problems << Legibility::unreadableTexts({app.h.topScreen()->view()}, app.h.grab());
        auto *chooser = qobject_cast<BVBaseViewController *>(app.h.topScreen());
        QVERIFY(chooser && app.h.tap(chooser->leftButton()));
        app.settle();

        // A category's merchant list: its search field and its areas' pop-up list.
        QVERIFY(app.h.tap("category0"));
        app.settle();
        QVERIFY(app.waitIdle());
        auto *merchants = qobject_cast<BusinessListViewController *>(app.h.topScreen());
        QVERIFY(merchants);
        desktopHandsOverItsScheme();
        QImage shot = app.h.grab();
        problems << Legibility::unreadableTexts({merchants->view()}, shot)
                 << unreadablePlaceholder(shot, app.h.find<QLineEdit>("searchTF"));
        BusinessList_list *list = merchants->list();
        QVERIFY(app.h.tap(list->segmentButton(BusinessList_list::Area)));
        app.h.advance(400);
        QListWidget *areas = list->popView()->showTableView();
        QVERIFY(areas->isVisible() && areas->count() > 1);
        shot = app.h.grab();
        problems << unreadableRows(shot, areas);
        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

KORVEL_TEST_MAIN(DarkDesktopTest)
#include "tst_dark_desktop.moc"
