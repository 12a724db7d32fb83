// Every control of every screen a person can reach, in the default window and
// in a larger phone's: each one is brought whole into the window the way a
// person does it (finger drags on the page, or the mouse wheel on the tall
// screens) and then tapped through the window, and the tap must land on it.
// On every screen opened with the fixture world, every label shown must show
// its whole text, and every text brought into sight must be drawn in the
// window's picture where the widget tree puts it (not under another view).
// A control cut off whole by the views it is built into, or lying outside a
// window that does not scroll, is out of reach; each control found on the
// screen's first opening is found again when it opens anew.
//
// A screen joins the sweep with one row of kScreens below: how a person gets
// there (a tab, a push as its opener does it, or taps along the way). Run one
// screen with tests/sweep_tst_reach_sweep 'controlsInReach:personal centre 320x568';
// SWEEP_DEBUG=1 lists each control tapped and saves a picture of each fault.

#include "support/AppHarness.h"
#include "support/DrawnText.h"
#include "support/FakeBackend.h"
#include "support/FixtureLogin.h"
#include "support/Legibility.h"
#include "support/Reach.h"
#include "support/RowReach.h"
#include "support/SweepRoad.h"
#include "support/TestMain.h"
#include "support/TestPictures.h"
#include "support/TextFit.h"
#include "support/WindowPointer.h"

#include "account/AboutVekMoneyViewController.h"
#include "account/BlackListViewController.h"
#include "account/ForgetPasswordViewController.h"
#include "account/HelpCenterViewController.h"
#include "account/IdeaViewController.h"
#include "account/IndefyPassWordViewController.h"
#include "account/IndifyFileViewController.h"
#include "account/InfefyPersonalViewController.h"
#include "account/LookFileViewController.h"
#include "account/MemberRecord.h"
#include "account/RegisterViewController.h"
#include "account/SeaverViewControler.h"
#include "account/SettingViewController.h"
#include "account/SummaryViewController.h"
#include "account/UserInfoController.h"
#include "app/BVBaseViewController.h"
#include "chat/ChatViewController.h"
#include "chat/LocationViewController.h"
#include "commerce/BuinessMangessViewController.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/BusinessListViewController.h"
#include "commerce/BusinessMapViewController.h"
#include "commerce/CardCenterViewController.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/FllowViewController.h"
#include "commerce/MyMoneydeileViewController.h"
#include "commerce/MyShiwuViewController.h"
#include "commerce/PackageDetailViewController.h"
#include "commerce/RootViewController.h"
#include "commerce/ScanPaymentViewController.h"
#include "commerce/SellJoinViewController.h"
#include "commerce/TransferPaymentViewController.h"
#include "feed/GiftsDetailViewController.h"
#include "feed/MyPQViewController.h"
#include "feed/PQModel.h"
#include "feed/PQTextViewController.h"
#include "feed/PublishPelmoViewController.h"
#include "feed/WriteCommentViewController.h"
#include "home/ActivityDetailController.h"
#include "home/Advertisingontroller.h"
#include "home/AnswerViewController.h"
#include "home/EventDetailViewController.h"
#include "home/ExerciseViewController.h"
#include "home/GameOneViewController.h"
#include "home/GuaGualeViewController.h"
#include "home/MoreRankingViewController.h"
#include "home/ShakeViewController.h"
#include "kits/KitJournal.h"
#include "kits/Kits.h"
#include "kits/LocalMessagingKit.h"
#include "kits/LocalOfferWallPanel.h"
#include "net/BVNetworkHandler.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/ProgressHud.h"
#include "platform/PullToRefresh.h"
#include "platform/Settings.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"
#include "shell/ZYMenuController.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace {

class Sweep;

struct ReachScreen
{
    const char *name;
    // Logged in as the fixture member, or at the login screen with nobody.
    bool loggedIn;
    // Gets there as a person does and answers the screen now in front.
    std::function<ViewController *(Sweep &)> open;
};

extern const QList<ReachScreen> kScreens;

const QString kOther = QStringLiteral("10002");

// Counts the presses that land on a control or inside it.
class PressWatch : public QObject
{
public:
    explicit PressWatch(QWidget *control) : m_control(control) { qApp->installEventFilter(this); }
    ~PressWatch() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && m_control &&
            (watched == m_control || m_control->isAncestorOf(static_cast<QWidget *>(watched))))
            ++presses;
        return false;
    }

private:
    QPointer<QWidget> m_control;
};

// One screen at one window size.
class Sweep
{
public:
    AppHarness h;
    FakeBackend fb;
    SweepRoad road{h};
    QStringList problems;

    Sweep(const ReachScreen &screen, QSize size) : h(size), m_screen(screen)
    {
        fb.start();
        Settings::instance().set("baseUrl", fb.baseUrl());
        Kits::reset();
        KitJournal::clear();
        Preferences::standardUserDefaults().setBool(true, "showGuide");
        if (screen.loggedIn)
            logIn();
        MemberRecord::rememberPassword(QStringLiteral("abc123"));
        pickFromOwnAlbum();
        h.boot();
        h.settleLaunch();
    }
    ~Sweep() { ImagePicker::setProvider({}); }

    // --- steps a row's road takes

    void tapName(const QString &name)
    {
        QWidget *w = h.find(name);
        if (!w) {
            problems << QStringLiteral("the road needs %1, which is not shown").arg(name);
            return;
        }
        tapThrough(w);
    }
    // A row of a list, or the control of that name inside it.
    void tapRow(const QString &table, int row, const QString &control = {})
    {
        auto *list = h.find<TableView>(table);
        QWidget *target = list ? RowReach::cell(h, list, {0, row}) : nullptr;
        if (target && !control.isEmpty())
            target = target->findChild<QWidget *>(control);
        if (!target) {
            problems << QStringLiteral("the road needs row %1 of %2 %3").arg(row).arg(table, control);
            return;
        }
        tapThrough(target);
    }
    void type(const QString &name, const QString &text)
    {
        if (auto *line = h.find<QLineEdit>(name)) {
            line->clear();
            h.type(line, text);
        }
    }
    // Lets the requests end, then the pushes, toasts and timers run out.

    // --- the sweep

    // Whether any page of the screen is taller than the window shows.
    bool tall() const
    {
        for (QWidget *scope : scopes())
            for (QAbstractScrollArea *area : scope->findChildren<QAbstractScrollArea *>())
                if (area->isVisible() && area->verticalScrollBar()->maximum() > 0)
                    return true;
        return false;
    }

    // Every control brought into reach by finger drags and tapped; then, on a
    // screen taller than the window, every control again from the screen as
    // it opens, brought into reach by the wheel alone (a finger on its middle
    // lands on it; the taps were the drags' pass).
    void run()
    {
        reopen();
        if (!m_front)
            return;
        const QImage shot = checkLabels();
        problems << Legibility::cutByScrollingAreas(scopes()) << Legibility::unreadableTexts(scopes(), shot);
        const QStringList ids = controlIds();
        if (ids.isEmpty())
            problems << QStringLiteral("no control found");
        QStringList lost;
        for (const QString &id : ids) {
            if (m_dirty)
                reopen();
            if (QWidget *control = controlById(id, Reach::Means::Drag))
                reachAndTap(id, control);
            else
                lost << id;
        }
        // SWEEP_DEBUG=1 lists what was tried (for a new row's road).
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
            qInfo().noquote() << (m_front ? m_front->metaObject()->className() : "(gone)") << ids.size()
                              << "controls," << m_reopened << "openings\n " << ids.join("\n  ");
        reopen();
        if (m_front && tall()) {
            for (const QString &id : ids) {
                if (QWidget *control = controlById(id, Reach::Means::Wheel))
                    bringInto(control, Reach::Means::Wheel);
                else if (!lost.contains(id))
                    lost << id;
            }
        }
        // The screen opened again the same way shows the same controls: one
        // that is gone was never tried, and a sweep that tries nothing passes.
        if (!lost.isEmpty())
            problems << QStringLiteral("%1 of %2 controls not found again on the screen opened anew:\n  %3")
                            .arg(lost.size())
                            .arg(ids.size())
                            .arg(lost.join(QStringLiteral("\n  ")));
    }

private:
    QString screenName() const
    {
        return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(m_screen.name),
                                             QString::fromLatin1(m_front->metaObject()->className()));
    }

    void logIn()
    {
        const QString refused = FixtureLogin::store(FixtureLogin::answer(&fb, fb.baseUrl()));
        if (!refused.isEmpty())
            problems << refused;
    }

    // Takes away what the last tap put over the screen: alerts, sheets and
    // panels go unanswered, screens it pushed or presented go back.
    void clearAway()
    {
        for (AlertView *alert : h.alerts())
            alert->hide();
        for (ActionSheet *sheet : ActionSheet::visibleSheets())
            sheet->hide();
        for (ViewController *modal : Window::shared().modalStack())
            if (!m_modals.contains(modal))
                Window::shared().dismissModal(modal, false);
        // Whatever else lies over the window now (a photo viewer, a panel).
        ViewController *root = Window::shared().rootViewController();
        for (QWidget *layer : layers())
            if (!m_layers.contains(layer) && !(root && root->isViewLoaded() && layer == root->view()))
                layer->hide();
        if (m_top)
            if (NavigationController *nav = m_top->navigationController();
                nav && nav->viewControllers().contains(m_top))
                nav->popToViewController(m_top, false);
        road.settle();
    }

    // The screen again as the road leaves it, the member logged in again.
    void reopen()
    {
        m_modals.clear();
        m_top = nullptr;
        clearAway();
        if (m_screen.loggedIn) {
            if (!Preferences::standardUserDefaults().hasKey("USERID"))
                logIn();
            road.tab(0);
        } else {
            NotificationCenter::defaultCenter().post(QStringLiteral("ZHUXIAO"));
            road.settle();
        }
        m_front = m_screen.open(*this);
        if (!m_front) {
            problems << QStringLiteral("the road did not open the screen");
            return;
        }
        road.settle();
        m_fingerprint = fingerprint();
        m_layers = layers();
        m_top = h.topScreen();
        m_modals.clear();
        for (ViewController *modal : Window::shared().modalStack())
            m_modals << modal;
        m_dirty = false;
        ++m_reopened;
    }

    // What the screen offers a finger: its own view and the navigation bar.
    QList<QWidget *> scopes() const
    {
        QList<QWidget *> out;
        if (m_front && m_front->isViewLoaded())
            out << m_front->view();
        if (NavigationController *nav = m_front ? m_front->navigationController() : nullptr)
            if (!nav->isNavigationBarHidden())
                out << nav->navigationBar();
        if (ViewController *top = h.topScreen(); top && top != m_front)
            if (NavigationController *nav = top->navigationController(); nav && !nav->isNavigationBarHidden())
                out << nav->navigationBar();
        // A panel the road opened over the window (an offer wall).
        for (LocalOfferWallPanel *panel : LocalOfferWallPanel::visiblePanels())
            out << panel;
        return out;
    }

    static bool isControl(QWidget *w)
    {
        for (QWidget *p = w; p; p = p->parentWidget())
            if (p->testAttribute(Qt::WA_TransparentForMouseEvents))
                return false;
        return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
               qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
               qobject_cast<TableViewCell *>(w);
    }

    // The list whose scrolled plane the widget is, or null.
    static TableView *listOfPlane(const QWidget *w)
    {
        const QWidget *viewport = w ? w->parentWidget() : nullptr;
        auto *list = viewport ? qobject_cast<TableView *>(viewport->parentWidget()) : nullptr;
        return list && list->widget() == w ? list : nullptr;
    }
    // A row's cell or a section's header on a list's plane: they come and go
    // as the list scrolls and are named by their place in the list instead.
    static bool isRowView(TableView *list, const QWidget *w)
    {
        if (qobject_cast<const TableViewCell *>(w))
            return true;
        for (int s = 0; s < list->numberOfSections(); ++s)
            if (list->headerViewForSection(s) == w)
                return true;
        return false;
    }
    // The children of a widget that keep their place, each with its name:
    // its class and objectName, with its place among siblings of both.
    static QList<QPair<QWidget *, QString>> namedChildren(QWidget *w)
    {
        TableView *list = listOfPlane(w);
        QHash<QString, int> places;
        QList<QPair<QWidget *, QString>> out;
        for (QObject *o : w->children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (!c || (list && isRowView(list, c)))
                continue;
            const QString kind = QStringLiteral("%1:%2").arg(
                QString::fromLatin1(c->metaObject()->className()), c->objectName());
            out.append({c, QStringLiteral("%1#%2").arg(kind).arg(places[kind]++)});
        }
        return out;
    }

    // Every widget under w with a name that finds it again on the screen
    // opened anew: the names down from the scope, a row of a list by its
    // section and row ("row:S.R", "header:S"). A list builds only the rows
    // near what it shows: the others are read as it would build them.
    static void walk(QWidget *w, const QString &id,
                     const std::function<void(QWidget *, const QString &)> &visit)
    {
        for (const auto &[child, name] : namedChildren(w)) {
            const QString childId = id + QLatin1Char('/') + name;
            visit(child, childId);
            walk(child, childId, visit);
        }
        TableView *list = listOfPlane(w);
        if (!list)
            return;
        for (int s = 0; s < list->numberOfSections(); ++s) {
            list->readHeaderInSection(s, [&](QWidget *header) {
                if (!header)
                    return;
                const QString headerId = id + QStringLiteral("/header:%1").arg(s);
                visit(header, headerId);
                walk(header, headerId, visit);
            });
            for (int r = 0; r < list->numberOfRowsInSection(s); ++r)
                list->readRowAtIndexPath({s, r}, [&](TableViewCell *cell) {
                    if (!cell)
                        return;
                    const QString rowId = id + QStringLiteral("/row:%1.%2").arg(s).arg(r);
                    visit(cell, rowId);
                    walk(cell, rowId, visit);
                });
        }
    }

    bool isCandidate(QWidget *w) const
    {
        return isControl(w) && w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0;
    }

    // The names of every control the screen shows, wherever it lies, rows a
    // list has not built included: one a person can neither see nor bring
    // into sight is a fault the sweep names, not one it leaves out. One cut
    // away whole by what does not scroll (a row past the end of a list that
    // does not scroll), or lying outside a window that does not scroll, stays:
    // it is out of reach.
    QStringList controlIds() const
    {
        QStringList ids;
        const QList<QWidget *> roots = scopes();
        for (int i = 0; i < roots.size(); ++i)
            walk(roots.at(i), QString::number(i), [&](QWidget *w, const QString &id) {
                if (isCandidate(w))
                    ids << id;
            });
        return ids;
    }

    // The control of that name, a list's row brought into view on the way as
    // a person brings it (by finger drags or the wheel); null when it is gone.
    QWidget *controlById(const QString &id, Reach::Means means)
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        QWidget *w = scopes().value(parts.first().toInt());
        for (qsizetype i = 1; w && i < parts.size(); ++i) {
            const QString &part = parts.at(i);
            TableView *list = listOfPlane(w);
            if (list &&
                (part.startsWith(QLatin1String("row:")) || part.startsWith(QLatin1String("header:")))) {
                const QStringList at = part.section(QLatin1Char(':'), 1).split(QLatin1Char('.'));
                const IndexPath path{at.value(0).toInt(), at.value(1).toInt()};
                const bool row = part.startsWith(QLatin1String("row:"));
                w = row ? list->cellForRowAtIndexPath(path) : list->headerViewForSection(path.section);
                if (!w) {
                    const QRect where =
                        row ? list->rectForRowAtIndexPath(path) : list->rectForHeaderInSection(path.section);
                    RowReach::strokeTo(h, list, where, means == Reach::Means::Wheel);
                    w = row ? list->cellForRowAtIndexPath(path) : list->headerViewForSection(path.section);
                }
                continue;
            }
            QWidget *next = nullptr;
            for (const auto &[child, name] : namedChildren(w))
                if (name == part)
                    next = child;
            w = next;
        }
        return w && isCandidate(w) ? w : nullptr;
    }

    void tapThrough(QWidget *w)
    {
        QString why;
        if (!Reach::bringIntoReach(
                w, Reach::Means::Drag, [this] { h.processEvents(); }, &why)) {
            problems << QStringLiteral("on the road: %1").arg(why);
            return;
        }
        WindowPointer::tap(Reach::visiblePart(w).center());
        road.settle();
    }

    // Everything the screen shows, by the names that find it again, every
    // row of a list as it builds it wherever the list is scrolled: a panel a
    // tap opened shows, rows built anew for the same list do not.
    QStringList fingerprint() const
    {
        QStringList out;
        const QList<QWidget *> roots = scopes();
        for (int i = 0; i < roots.size(); ++i)
            walk(roots.at(i), QString::number(i), [&](QWidget *w, const QString &id) {
                if (w->isVisible())
                    out << id;
            });
        return out;
    }

    // What lies on the window itself: the root screen, modals, overlays.
    static QList<QWidget *> layers()
    {
        QList<QWidget *> out;
        for (QObject *child : Window::shared().children())
            if (auto *w = qobject_cast<QWidget *>(child);
                w && w->isVisible() && !qobject_cast<ProgressHud *>(w))
                out << w;
        return out;
    }

    // What is on the window, to tell whether a tap changed the screen.
    QList<QWidget *> shown() const
    {
        QList<QWidget *> out;
        for (QWidget *w : Window::shared().findChildren<QWidget *>())
            if (w->isVisible() && !qobject_cast<ProgressHud *>(w) &&
                !qobject_cast<ProgressHud *>(w->window()))
                out << w;
        return out;
    }

    // Brings the control into reach as a person does; false (and the fault
    // noted) when that cannot be done. A control that lies for good under
    // another view is not one a person sees.
    bool bringInto(QWidget *control, Reach::Means means)
    {
        QString why;
        if (Reach::bringIntoReach(
                control, means, [this] { h.processEvents(); }, &why))
            return true;
        if (Reach::visiblePart(control) == Reach::ownPart(control) && Reach::hiddenUnder(control))
            return false;
        if (means == Reach::Means::Wheel)
            why += QStringLiteral(" (by the wheel)");
        problems << why;
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
            qInfo().noquote() << why << h.screenshot(QStringLiteral("reach-%1").arg(problems.size()));
        return false;
    }

    void reachAndTap(const QString &id, QWidget *control)
    {
        const QString name = Reach::describe(control);
        if (!bringInto(control, Reach::Means::Drag))
            return;
        checkLabels();
        const QList<QWidget *> before = shown();
        const QStringList stack = h.screenStack();
        const QPointer<ViewController> top = h.topScreen();
        QPointer<QWidget> watched = control;
        {
            PressWatch watch(control);
            WindowPointer::tap(Reach::visiblePart(control).center());
            if (watch.presses == 0)
                problems << QStringLiteral("a tap on %1 did not reach it (%2)").arg(name, id);
        }
        road.settle();
        if (!watched || h.screenStack() != stack || h.topScreen() != top || shown() != before ||
            !h.alerts().isEmpty()) {
            // Most taps only put something over the screen or push another.
            clearAway();
            m_dirty =
                !m_front || h.topScreen() != m_top || fingerprint() != m_fingerprint || !h.alerts().isEmpty();
        }
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
            qInfo().noquote() << "tapped" << name << (m_dirty ? "(opens again)" : "");
    }

    // Every label in sight draws the text it was given, whole or ending in
    // "…", and every text in sight is drawn in the window's picture where the
    // tree puts it; the picture, for more checks.
    QImage checkLabels()
    {
        const QImage shot = h.grab();
        for (QWidget *scope : scopes())
            for (QLabel *label : scope->findChildren<QLabel *>()) {
                if (!label->isVisible() || Reach::visiblePart(label).isEmpty())
                    continue;
                const QString problem = TextFit::labelProblem(label);
                if (!problem.isEmpty() && !problems.contains(problem))
                    problems << problem;
            }
        for (const QString &problem : m_drawn.look(scopes(), shot, screenName())) {
            if (problems.contains(problem))
                continue;
            problems << problem;
            if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
                qInfo().noquote() << problem << h.screenshot(QStringLiteral("drawn-%1").arg(problems.size()));
        }
        return shot;
    }

    const ReachScreen &m_screen;
    DrawnText::Survey m_drawn;
    QPointer<ViewController> m_front;
    // The top of the window's stack as the road leaves it.
    QPointer<ViewController> m_top;
    QList<QPointer<ViewController>> m_modals;
    bool m_dirty = true;
    int m_reopened = 0;
    // What the screen shows as the road leaves it.
    QStringList m_fingerprint;
    QList<QWidget *> m_layers;
};

ViewController *postDetail(Sweep &s)
{
    auto *detail = new PQTextViewController;
    const PQModel post = PQModel::pqModel(QVariantMap{{"id", 501}});
    detail->setPqItem(post);
    detail->setPqId(post.pqId());
    return s.road.push(detail);
}

// The chat with the other member, after a message of theirs arrived, with
// the named control of its row tapped as a person taps it.
ViewController *chatMessage(Sweep &s, const std::function<void(LocalMessagingKit &)> &arrive,
                            const QString &control)
{
    auto *chat = new ChatViewController(QStringLiteral("korvel") + kOther, false);
    chat->setTitle(QStringLiteral("苏晴"));
    s.road.push(chat);
    auto *kit = dynamic_cast<LocalMessagingKit *>(&Kits::messaging());
    if (!kit) {
        s.problems << QStringLiteral("the road needs the local messaging kit");
        return nullptr;
    }
    arrive(*kit);
    s.road.settle();
    auto *table = s.h.find<TableView>("chatTable");
    s.tapRow("chatTable", table ? table->numberOfRowsInSection(0) - 1 : 0, control);
    return s.road.front();
}

// A file of the other member's, made once in the run's own folder.
QString peerFile(Sweep &s, const QString &name, const QByteArray &bytes)
{
    const QString path = s.h.tempPath() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray pictureBytes()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const QList<ReachScreen> kScreens{
    // Nobody logged in.
    {"login", false, [](Sweep &s) { return s.road.front(); }},
    {"registration", false, [](Sweep &s) { return s.road.push(new RegisterViewController); }},
    {"password reset", false, [](Sweep &s) { return s.road.push(new ForgetPasswordViewController); }},
    {"profile completion after registering", false,
     [](Sweep &s) {
         s.road.push(new RegisterViewController);
         s.type("phoneField", "13812345678");
         s.tapName("identifyingButton");
         s.type("codeField", "246813");
         s.type("passwordField", "abc123");
         s.type("repeatPasswordField", "abc123");
         s.tapName("rightBarbutton");
         return s.road.front();
     }},
    // The tabs.
    {"home", true, [](Sweep &s) { return s.road.tab(0); }},
    {"drawer", true,
     [](Sweep &s) -> ViewController * {
         s.road.tab(0);
         s.tapName("rightButton");
         auto *menu = qobject_cast<ZYMenuController *>(s.h.topScreen());
         return menu ? menu->rightViewController() : nullptr;
     }},
    {"city chooser", true,
     [](Sweep &s) {
         s.road.tab(0);
         s.tapName("leftButton");
         return s.road.front();
     }},
    {"Pelmo feed", true, [](Sweep &s) { return s.road.tab(2); }},
    {"task centre", true, [](Sweep &s) { return s.road.tab(3); }},
    {"personal centre", true, [](Sweep &s) { return s.road.tab(4); }},
    // Accounts.
    {"profile editor", true,
     [](Sweep &s) {
         auto *editor = new InfefyPersonalViewController;
         editor->setPushImageArray({s.fb.baseUrl() + "/pictures/avatar_10001.png",
                                    s.fb.baseUrl() + "/pictures/post_02.png", QString("")});
         editor->setSelectedHeadImg(QStringLiteral("1"));
         return s.road.push(editor);
     }},
    {"settings", true, [](Sweep &s) { return s.road.push(new SettingViewController); }},
    {"about", true, [](Sweep &s) { return s.road.push(new AboutVekMoneyViewController); }},
    {"about Korvel", true, [](Sweep &s) { return s.road.push(new SummaryViewController); }},
    {"terms", true, [](Sweep &s) { return s.road.push(new SeaverViewControler); }},
    {"help centre", true, [](Sweep &s) { return s.road.push(new HelpCenterViewController); }},
    {"help centre with every answer open", true,
     [](Sweep &s) {
         s.road.push(new HelpCenterViewController);
         for (int i = 0; i < 10; ++i)
             s.tapName(QStringLiteral("questionButton%1").arg(i));
         return s.road.front();
     }},
    {"feedback", true, [](Sweep &s) { return s.road.push(new IdeaViewController); }},
    {"black list", true, [](Sweep &s) { return s.road.push(new BlackListViewController); }},
    {"password change", true, [](Sweep &s) { return s.road.push(new IndefyPassWordViewController); }},
    {"member page from a ranking", true,
     [](Sweep &s) {
         auto *more = new MoreRankingViewController;
         more->setTitleStr(QStringLiteral("爱心周榜"));
         more->setType(QStringLiteral("0"));
         s.road.push(more);
         if (auto *list = s.h.find<TableView>("rankingTable"))
             list->headerBeginRefreshing();
         s.road.settle();
         s.tapRow("rankingTable", 0, "headButton");
         return s.road.front();
     }},
    {"member page from the feed", true,
     [](Sweep &s) {
         auto *page = new UserInfoController;
         page->setTitleStr(QStringLiteral("苏晴"));
         page->setUserID(kOther);
         return s.road.push(page);
     }},
    // The feed.
    {"post detail", true, postDetail},
    {"post gifts", true,
     [](Sweep &s) {
         auto *givers = new GiftsDetailViewController;
         givers->setShowid(QStringLiteral("501"));
         givers->setType(QStringLiteral("liwu"));
         return s.road.push(givers);
     }},
    {"comment", true,
     [](Sweep &s) {
         auto *comment = new WriteCommentViewController;
         comment->setShowID(QStringLiteral("501"));
         return s.road.push(comment);
     }},
    {"publish", true, [](Sweep &s) { return s.road.push(new PublishPelmoViewController); }},
    {"own posts", true, [](Sweep &s) { return s.road.push(new MyPQViewController); }},
    // Home, tasks and games.
    {"rankings", true,
     [](Sweep &s) {
         auto *more = new MoreRankingViewController;
         more->setTitleStr(QStringLiteral("爱心周榜"));
         more->setType(QStringLiteral("0"));
         s.road.push(more);
         if (auto *list = s.h.find<TableView>("rankingTable"))
             list->headerBeginRefreshing();
         return s.road.front();
     }},
    {"quiz", true, [](Sweep &s) { return s.road.push(new AnswerViewController); }},
    {"activity", true,
     [](Sweep &s) {
         auto *page = new ActivityDetailController;
         page->setActivityId(QStringLiteral("301"));
         return s.road.push(page);
     }},
    {"scratch card", true,
     [](Sweep &s) {
         auto *card = new GuaGualeViewController;
         card->setGameId(QStringLiteral("301"));
         return s.road.push(card);
     }},
    {"shake", true,
     [](Sweep &s) {
         auto *shake = new ShakeViewController;
         shake->setGameId(QStringLiteral("305"));
         return s.road.push(shake);
     }},
    {"offer walls", true,
     [](Sweep &s) {
         // As the task centre's entry opens them.
         auto *walls = new Advertisingontroller;
         walls->setTaskType(QStringLiteral("5"));
         walls->setType(QStringLiteral("two"));
         walls->setDatatArray(Advertisingontroller::wallTitles());
         return s.road.push(walls);
     }},
    {"offer wall", true,
     [](Sweep &s) {
         auto *walls = new Advertisingontroller;
         walls->setTaskType(QStringLiteral("5"));
         walls->setType(QStringLiteral("two"));
         walls->setDatatArray(Advertisingontroller::wallTitles());
         s.road.push(walls);
         s.tapRow("wallTable", 1);
         return s.road.front();
     }},
    {"arena", true, [](Sweep &s) { return s.road.push(new ExerciseViewController); }},
    {"2048 contest", true, [](Sweep &s) { return s.road.push(new EventDetailViewController); }},
    {"2048", true, [](Sweep &s) { return s.road.push(new GameOneViewController); }},
    // Merchants and coins.
    {"merchant list", true,
     [](Sweep &s) {
         auto *list = new BusinessListViewController;
         list->setTitleStr(QStringLiteral("美食"));
         list->setTypeStr(QStringLiteral("list"));
         return s.road.push(list);
     }},
    {"merchant page", true,
     [](Sweep &s) {
         auto *page = new BusinessDetailViewController;
         page->setIdString(QStringLiteral("202"));
         return s.road.push(page);
     }},
    {"merchant page with five packages", true,
     [](Sweep &s) {
         auto *page = new BusinessDetailViewController;
         page->setIdString(QStringLiteral("216"));
         return s.road.push(page);
     }},
    {"merchant map", true, [](Sweep &s) { return s.road.push(new BusinessMapViewController); }},
    {"QR scanner", true, [](Sweep &s) { return s.road.push(new RootViewController); }},
    {"followed merchants", true, [](Sweep &s) { return s.road.push(new FllowViewController); }},
    {"merchant messages", true,
     [](Sweep &s) {
         auto *messages = new BuinessMangessViewController;
         messages->setBusinessId(QStringLiteral("202"));
         messages->setTitleStr(QStringLiteral("小城咖啡"));
         return s.road.push(messages);
     }},
    {"package", true,
     [](Sweep &s) {
         auto *detail = new PackageDetailViewController;
         detail->setDic({{"id", "9001"},
                         {"name", "双人下午茶"},
                         {"price", "68"},
                         {"business", "202"},
                         {"details", "两杯咖啡和两份甜点"}});
         detail->setBusinessName(QStringLiteral("小城咖啡"));
         return s.road.push(detail);
     }},
    {"package purchase", true,
     [](Sweep &s) {
         auto *confirm = new ConfirmPayViewController;
         confirm->setBusinessName(QStringLiteral("小城咖啡"));
         confirm->setDic({{"name", "双人下午茶"}, {"price", "68"}, {"business", "202"}});
         return s.road.push(confirm);
     }},
    {"recharge", true,
     [](Sweep &s) {
         auto *recharge = new CardCenterViewController;
         recharge->setVekMoney(QStringLiteral("5000"));
         return s.road.push(recharge);
     }},
    {"coin transfer", true,
     [](Sweep &s) {
         auto *transfer = new TransferPaymentViewController;
         transfer->setBusinessName(QStringLiteral("小城咖啡"));
         transfer->setBusinessId(202);
         return s.road.push(transfer);
     }},
    {"scan-to-pay", true,
     [](Sweep &s) {
         auto *pay = new ScanPaymentViewController;
         pay->setCodeStr(QStringLiteral("#ORDER:20261213001,3001,金华老街小吃,x,1200"));
         return s.road.push(pay);
     }},
    {"coin ledger", true, [](Sweep &s) { return s.road.push(new MyMoneydeileViewController); }},
    {"prizes", true, [](Sweep &s) { return s.road.push(new MyShiwuViewController); }},
    {"merchant join", true, [](Sweep &s) { return s.road.push(new SellJoinViewController); }},
    // Chat.
    {"chat", true,
     [](Sweep &s) {
         auto *chat = new ChatViewController(QStringLiteral("korvel") + kOther, false);
         chat->setTitle(QStringLiteral("苏晴"));
         return s.road.push(chat);
     }},
    {"chat location", true,
     [](Sweep &s) {
         return chatMessage(
             s,
             [](LocalMessagingKit &kit) {
                 kit.receiveLocation(QStringLiteral("korvel") + kOther, 29.0985, 119.682, "金华市李渔路66号");
             },
             QStringLiteral("bubbleView"));
     }},
    {"chat picture viewer", true,
     [](Sweep &s) {
         const QString file = peerFile(s, QStringLiteral("peer.png"), pictureBytes());
         return chatMessage(
             s,
             [file](LocalMessagingKit &kit) { kit.receivePicture(QStringLiteral("korvel") + kOther, file); },
             QStringLiteral("bubbleView"));
     }},
    {"chat video viewer", true,
     [](Sweep &s) {
         const QString file = peerFile(s, QStringLiteral("peer.mp4"),
                                       QByteArray("\0\0\0\x18"
                                                  "ftypmp42",
                                                  12) +
                                           QByteArray(64, '\0'));
         return chatMessage(
             s, [file](LocalMessagingKit &kit) { kit.receiveVideo(QStringLiteral("korvel") + kOther, file); },
             QStringLiteral("videoPlayButton"));
     }},
};

} // namespace

class ReachSweepTest : public QObject
{
    Q_OBJECT

    // Both window sizes, or the one KORVEL_SWEEP_SIZE names ("320x568").
    static void rows()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QSize>("size");
        QList<QSize> sizes{QSize(320, 568), QSize(375, 667)};
        const QStringList only = qEnvironmentVariable("KORVEL_SWEEP_SIZE").split(QLatin1Char('x'));
        if (only.size() == 2)
            sizes = {QSize(only.at(0).toInt(), only.at(1).toInt())};
        for (const QSize size : std::as_const(sizes))
            for (int i = 0; i < kScreens.size(); ++i)
                QTest::addRow("%s %dx%d", kScreens.at(i).name, size.width(), size.height()) << i << size;
    }

private Q_SLOTS:
    void controlsInReach_data() { rows(); }
    void controlsInReach()
    {
        QFETCH(int, screen);
        QFETCH(QSize, size);
        Sweep sweep(kScreens.at(screen), size);
        sweep.run();
        // QtTest cuts a long message short: each problem is written whole first.
        for (const QString &problem : std::as_const(sweep.problems))
            qWarning().noquote() << problem;
        QVERIFY2(sweep.problems.isEmpty(), qPrintable(sweep.problems.join("\n")));
    }
};

KORVEL_TEST_MAIN(ReachSweepTest)
#include "tst_reach_sweep.moc"
