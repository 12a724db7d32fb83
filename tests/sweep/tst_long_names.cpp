// Names members give themselves and merchants give their shops are as long
// as the editor and the back end let them be, emoji and all, and coin counts
// run to eight digits. Every screen that shows them keeps each text in its own
// place: a label draws its text whole, or its start ending in "…", never past
// the window's edge and never over another text or an icon.
//
// The whole fixture world answers with long texts here, so a screen shows
// them wherever they come from; each screen is reached as a person reaches it.

#include "support/AppHarness.h"
#include "support/DrawnText.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"
#include "support/Reach.h"
#include "support/RowReach.h"
#include "support/SweepRoad.h"
#include "support/TestMain.h"
#include "support/TextFit.h"
#include "support/WindowPointer.h"

#include "account/HelpCenterViewController.h"
#include "account/UserInfoController.h"
#include "app/BVBaseViewController.h"
#include "chat/ChatViewController.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/FllowViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "feed/GiftsDetailViewController.h"
#include "feed/MyPQViewController.h"
#include "feed/PQModel.h"
#include "feed/PQTextViewController.h"
#include "home/ActivityDetailController.h"
#include "home/MoreRankingViewController.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QJsonDocument>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <functional>

namespace {

// Twenty characters a member may well choose, emoji among them.
const QString kLongNickname = QStringLiteral("🌸小满🌸的快乐星球✨永远十八岁🎀哈哈哈哈");
// Each text below replaces every non-empty value under one kind of key in lengthened, so all
// screens meet the same long strings.
const QString kLongMerchant = QStringLiteral("金华老街小吃🍜东门分店（本店支持外卖送餐上门）");
const QString kLongTitle =
    QStringLiteral("周末一起去爬山吧⛰️记得带上水和零食还有好心情🌞");
const QString kLongAddress = QStringLiteral("浙江省金华市婺城区八一南街一百八十八号东门商业广场三楼🏬");

// The texts members and merchants write, and the coin counts, at their longest.
QVariant lengthened(const QString &key, const QVariant &value)
{
    // Keys are matched exactly and case by case, and a key in none of these lists keeps its value.
    // A matching key gets the long text whatever the value's type, so a number under "name" comes
    // back as a string.
    static const QStringList names{"name", "nickname", "memberName", "nickName"};
    static const QStringList merchants{"business_name", "businessName"};
    static const QStringList titles{"title", "signature", "activityName"};
    static const QStringList coins{"vek_currency", "vekCurrency", "vek_money", "money", "vek_number"};
    // Maps and lists are walked rather than replaced, so nested fields are reached too. Each map
    // field recurses with its own key, while list elements inherit the list's key: {"nickname":
    // ["a", "b"]} becomes two long nicknames.
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap out = value.toMap();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = lengthened(it.key(), it.value());
        return out;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList out = value.toList();
        for (QVariant &v : out)
            v = lengthened(key, v);
        return out;
    }
    // Blank strings stay blank, so a field the fixtures leave empty is still empty on screen.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return value;
    if (names.contains(key))
        return kLongNickname;
    if (merchants.contains(key))
        return kLongMerchant;
    if (titles.contains(key))
        return kLongTitle;
    if (key == QLatin1String("address"))
        return kLongAddress;
    // Coin counts keep their type: the string "12" becomes "98765432" and the number 12 becomes
    // the integer 98765432.
    if (coins.contains(key))
        return value.typeId() == QMetaType::QString ? QVariant(QStringLiteral("98765432"))
                                                    : QVariant(98765432);
    return value;
}

// Builds one fixture world per test row: a harness sized to one screen, a fake backend whose
// answers are lengthened, and a road that pushes and settles screens.
struct LongNames
{
    AppHarness h;
    FakeBackend fb;
    // The road is built from h, so h must stay declared before it, because members are initialised
    // in declaration order.
    SweepRoad road{h};
    // Why the long-named member could not be logged in, if so.
    QString refused;

    // The order matters: the backend is started and its URL stored before answers are rewritten
    // and the login is stored. Boot comes last, so the app's first requests already get the long
    // answers.
    explicit LongNames(QSize size) : h(size)
    {
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
        lengthenEveryAnswer();
        Preferences::standardUserDefaults().setBool(true, "showGuide");
        // An empty string from store means the login was kept. Anything else is the reason, which
        // textsKeepTheirPlace checks first.
        refused = FixtureLogin::store(FixtureLogin::answer(&fb, fb.baseUrl()));
        h.boot();
        h.settleLaunch();
    }

    void lengthenEveryAnswer()
    {
        // Each file under answers names a backend path: a leading slash plus the relative path
        // with ".json" (five characters) chopped, so "user/info.json" answers "/user/info".
        const QString root = QStringLiteral(KORVEL_TEST_BACKEND_DIR "/answers");
        QDirIterator files(root, {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QString path = QLatin1Char('/') + QDir(root).relativeFilePath(file).chopped(5);
            // An answer kept for one page only ("@pageNo=2") stays as it is.
            if (path.contains(QLatin1Char('@')))
                continue;
            // The answer is read back from the backend, not from the file, and then replaced. Text
            // that is not JSON gives an invalid variant and is left as it is. The top level gets
            // an empty key, so a bare top-level string is never rewritten.
            const QVariant answer = QJsonDocument::fromJson(fb.answerFor(path)).toVariant();
            if (answer.isValid())
                fb.setAnswer(path, lengthened(QString(), answer));
        }
    }

    // Whether the screen is in front once pushed.
    bool push(ViewController *screen)
    {
        // The screen is pushed without animation, and the settle lets its requests and transitions
        // finish before the front screen is compared.
        road.rootNav()->pushViewController(screen, false);
        road.settle();
        return h.topScreen() == screen;
    }
    ViewController *tab(int index)
    {
        // Posts a new tab controller opened at index, then returns whatever screen ends up in
        // front, which may be null.
        BVBaseViewController::postTabbar(BVBaseViewController::newTabController(index));
        road.settle();
        return h.topScreen();
    }
    // A row's control tapped through the window, as a finger does.
    bool tapRow(const QString &table, int row, const QString &control)
    {
        // A missing table, row cell (always in section 0) or named control returns false before
        // anything is tapped.
        auto *list = h.find<TableView>(table);
        QWidget *cell = list ? RowReach::cell(h, list, {0, row}) : nullptr;
        QWidget *target = cell ? cell->findChild<QWidget *>(control) : nullptr;
        QString why;
        // The list is dragged until the control can be reached, with events processed between
        // steps. If that fails, the reason in why is dropped and the tap is not made.
        if (!target || !Reach::bringIntoReach(
                           target, Reach::Means::Drag, [this] { h.processEvents(); }, &why))
            return false;
        // The tap lands on the centre of the part still showing, so a control half under a bar is
        // hit where it can be seen.
        WindowPointer::tap(Reach::visiblePart(target).center());
        road.settle();
        return true;
    }
    bool rankings()
    {
        // Both the rankings road and the member-page road open the weekly roll this way. The
        // header refresh is pulled by hand and settled, so its rows are loaded before anything is
        // checked or tapped.
        auto *more = new MoreRankingViewController;
        more->setTitleStr(QStringLiteral("爱心周榜"));
        more->setType(QStringLiteral("0"));
        if (!push(more))
            return false;
        auto *list = h.find<TableView>("rankingTable");
        if (!list)
            return false;
        list->headerBeginRefreshing();
        road.settle();
        return true;
    }

    // What the front screen and its bar show.
    QList<QWidget *> scopes() const
    {
        // The view counts only once it is loaded, and the bar only while it is shown, so texts of
        // a hidden bar are never checked.
        QList<QWidget *> out;
        ViewController *top = h.topScreen();
        if (top && top->isViewLoaded())
            out << top->view();
        if (NavigationController *nav = top ? top->navigationController() : nullptr)
            if (!nav->isNavigationBarHidden())
                out << nav->navigationBar();
        return out;
    }

    // Where a label shows a small picture (an icon, an arrow) on the window.
    static QRectF iconOnWindow(const QLabel *label)
    {
        // Only small pixmaps count as icons. Anything wider or taller than 44 gives an empty rect
        // and is treated as a picture that texts may lie over.
        if (!label || label->pixmap().isNull())
            return {};
        const QSizeF size = label->pixmap().deviceIndependentSize();
        if (size.width() > 44 || size.height() > 44)
            return {};
        const QRect frame = label->contentsRect();
        // Scaled contents fill the whole contents rect. Otherwise the label's alignment places the
        // pixmap: a 20x20 icon aligned right and centred in a 100x30 frame at (0, 0) lands at (80,
        // 5).
        const QRect drawn =
            label->hasScaledContents()
                ? frame
                : QStyle::alignedRect(label->layoutDirection(), label->alignment(), size.toSize(), frame);
        // The rect is mapped into window coordinates so it can be compared with text boxes from
        // the screen and from the bar alike.
        return QRectF(drawn.translated(label->mapTo(&Window::shared(), QPoint(0, 0))));
    }

    // Every text in sight: drawn whole or ending in "…", inside the window,
    // over no other text or icon, and in the window's picture where the tree
    // puts it.
    QStringList problems(const QString &screen)
    {
        // The picture is grabbed once, as the screen stands when the check begins, and every drawn
        // text is looked for in it.
        const QImage shot = h.grab();
        QStringList out = DrawnText::missingTexts(scopes(), shot, screen);
        struct Shown
        {
            QWidget *widget;
            QRectF box;
        };
        QList<Shown> shown;
        QList<Shown> icons;
        const QRectF window(QPointF(0, 0), QSizeF(Window::shared().size()));
        for (QWidget *scope : scopes()) {
            for (QWidget *w : scope->findChildren<QWidget *>()) {
                auto *label = qobject_cast<QLabel *>(w);
                // Only visible labels and buttons carry text. A widget with no part showing in the
                // window is skipped entirely.
                if (!(label || qobject_cast<QAbstractButton *>(w)) || !w->isVisible())
                    continue;
                const QRect part = Reach::visiblePart(w);
                if (part.isEmpty())
                    continue;
                if (label)
                    if (const QString problem = TextFit::labelProblem(label); !problem.isEmpty())
                        out << problem;
                // Icons are clipped to the part of their label that shows. A button gives no
                // label, so it never adds an icon.
                if (const QRectF icon = iconOnWindow(label) & QRectF(part); !icon.isEmpty())
                    icons.append({w, icon});
                // Only the left and right edges are checked, each with TextFit::kGive of slack.
                // The edge report uses the whole box, while the overlap checks below use only the
                // part that is seen.
                for (const QRectF &box : TextFit::textOnWindow(w)) {
                    if (box.left() < window.left() - TextFit::kGive ||
                        box.right() > window.right() + TextFit::kGive)
                        out << QStringLiteral("%1 runs past the window's edge (%2 to %3)")
                                   .arg(Reach::describe(w))
                                   .arg(box.left(), 0, 'f', 1)
                                   .arg(box.right(), 0, 'f', 1);
                    const QRectF seen = box & QRectF(part);
                    if (!seen.isEmpty())
                        shown.append({w, seen});
                }
            }
        }
        // Each pair is compared once (j > i), and boxes of one widget never clash with each other.
        // An overlap must exceed one unit both across and down to count.
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j) {
                const QRectF both = shown.at(i).box & shown.at(j).box;
                // A page scrolls its texts under the bars fixed over it.
                if (shown.at(i).widget != shown.at(j).widget && both.width() > 1 && both.height() > 1 &&
                    Reach::planeOf(shown.at(i).widget) == Reach::planeOf(shown.at(j).widget))
                    out << QStringLiteral("%1 and %2 draw over each other")
                               .arg(Reach::describe(shown.at(i).widget), Reach::describe(shown.at(j).widget));
            }
        // Every seen text is compared with every icon, using the same one-unit threshold and the
        // same plane rule as text against text.
        for (const Shown &text : std::as_const(shown))
            for (const Shown &icon : std::as_const(icons)) {
                const QRectF both = text.box & icon.box;
                if (both.width() > 1 && both.height() > 1 &&
                    Reach::planeOf(text.widget) == Reach::planeOf(icon.widget))
                    out << QStringLiteral("%1 draws over %2")
                               .arg(Reach::describe(text.widget), Reach::describe(icon.widget));
            }
        // One fault can be found from several boxes or scopes, so it is listed once.
        out.removeDuplicates();
        return out;
    }
};

// Names one way to reach a screen; open reports whether the screen was reached.
struct Road
{
    const char *name;
    std::function<bool(LongNames &)> open;
};

// Each entry becomes one test row for each window size, and its name is both the row's tag and the
// screen name handed to problems.
const QList<Road> kRoads{
    {"personal centre",
     [](LongNames &s) {
         // Tab 4 must also leave PersonalViewController last on the screen stack, so a screen that
         // covers it fails this road.
         return s.tab(4) && s.h.screenStack().endsWith(QStringLiteral("PersonalViewController"));
     }},
    {"Pelmo feed", [](LongNames &s) { return s.tab(2) != nullptr; }},
    {"home", [](LongNames &s) { return s.tab(0) != nullptr; }},
    {"rankings", [](LongNames &s) { return s.rankings(); }},
    {"member page from a ranking",
     [](LongNames &s) {
         // The member page is reached by tapping the head button of the first ranking row through
         // the window, and it must leave LookFileViewController last on the stack.
         return s.rankings() && s.tapRow("rankingTable", 0, "headButton") &&
                s.h.screenStack().endsWith(QStringLiteral("LookFileViewController"));
     }},
    {"member page from the feed",
     [](LongNames &s) {
         auto *page = new UserInfoController;
         // The bar title is set to the long nickname directly, so it is long whatever the backend
         // answers.
         page->setTitleStr(kLongNickname);
         page->setUserID(QStringLiteral("10002"));
         return s.push(page);
     }},
    {"post detail",
     [](LongNames &s) {
         auto *detail = new PQTextViewController;
         // The post model is given only its id, 501.
         const PQModel post = PQModel::pqModel(QVariantMap{{"id", 501}});
         detail->setPqItem(post);
         detail->setPqId(post.pqId());
         return s.push(detail);
     }},
    {"merchant list",
     [](LongNames &s) {
         auto *list = new BusinessListViewController;
         list->setTitleStr(QStringLiteral("美食"));
         list->setTypeStr(QStringLiteral("list"));
         return s.push(list);
     }},
    {"merchant page",
     [](LongNames &s) {
         auto *page = new BusinessDetailViewController;
         page->setIdString(QStringLiteral("202"));
         return s.push(page);
     }},
    {"package purchase",
     [](LongNames &s) {
         auto *confirm = new ConfirmPayViewController;
         confirm->setBusinessName(kLongMerchant);
         // The price is an eight-digit string, as long as the lengthened coin counts.
         confirm->setDic({{"name", kLongTitle}, {"price", "98765432"}, {"business", "202"}});
         return s.push(confirm);
     }},
    {"coin transfer",
     [](LongNames &s) {
         auto *transfer = new TransferPaymentViewController;
         transfer->setBusinessName(kLongMerchant);
         transfer->setBusinessId(202);
         return s.push(transfer);
     }},
    {"recharge",
     [](LongNames &s) {
         auto *recharge = new CardCenterViewController;
         // The balance is handed over already grouped: eight digits and two commas, eleven
         // characters in all.
         recharge->setVekMoney(QStringLiteral("98,765,432"));
         return s.push(recharge);
     }},
    {"activity",
     [](LongNames &s) {
         auto *page = new ActivityDetailController;
         page->setActivityId(QStringLiteral("301"));
         return s.push(page);
     }},
    {"post gifts",
     [](LongNames &s) {
         auto *givers = new GiftsDetailViewController;
         givers->setShowid(QStringLiteral("501"));
         givers->setType(QStringLiteral("liwu"));
         return s.push(givers);
     }},
    {"own posts", [](LongNames &s) { return s.push(new MyPQViewController); }},
    {"chat",
     [](LongNames &s) {
         auto *chat = new ChatViewController(QStringLiteral("korvel10002"), false);
         // The chat title is set to the long nickname directly, as the member page sets its own.
         chat->setTitle(kLongNickname);
         return s.push(chat);
     }},
    {"help centre", [](LongNames &s) { return s.push(new HelpCenterViewController); }},
    {"followed merchants", [](LongNames &s) { return s.push(new FllowViewController); }},
};

} // namespace

class LongNamesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each road runs at 320x568 and at 375x667, giving twice as many rows as roads, tagged like
    // "rankings 320x568".
    void textsKeepTheirPlace_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(320, 568), QSize(375, 667)})
            for (int i = 0; i < kRoads.size(); ++i)
                QTest::addRow("%s %dx%d", kRoads.at(i).name, size.width(), size.height()) << i << size;
    }
    void textsKeepTheirPlace()
    {
        QFETCH(int, road);
        QFETCH(QSize, size);
        // Each row builds its own LongNames, so every screen starts from a fresh backend and a
        // fresh boot.
        LongNames s(size);
        // A refused login fails the row before any screen is opened.
        QVERIFY2(s.refused.isEmpty(), qPrintable(s.refused));
        QVERIFY2(kRoads.at(road).open(s), "the screen's road was not open");
        const QStringList problems = s.problems(QString::fromUtf8(kRoads.at(road).name));
        // SWEEP_DEBUG=1 saves what each screen shows.
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
            qInfo().noquote() << s.h.screenshot(
                QStringLiteral("long-names-%1-%2x%3").arg(road).arg(size.width()).arg(size.height()));
        // All problems fail the row together, one per line.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }
};

KORVEL_TEST_MAIN(LongNamesTest)
#include "tst_long_names.moc"
