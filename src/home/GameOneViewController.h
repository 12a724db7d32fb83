#pragma once

#include "app/BVBaseViewController.h"

#include <QPointer>
#include <QUrl>

#include "platform/WebView.h"

// The official contest game: our 2048 page "index.html" in a web view. At the
// end of a game the page asks to load "testapp:" and its final score; the
// screen refuses that load, submits the score to the contest ranking of game
// "1" and confirms it.
class GameOneViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static constexpr const char *kScoreScheme = "testapp";
    static constexpr const char *kGameId = "1";

    explicit GameOneViewController(QObject *parent = nullptr);

    WebView *web() const { return m_web; }
    QString subStr() const { return m_subStr; }

    void viewDidLoad() override;

    // Decides each main-frame load the page starts: false for a score report.
    bool shouldStartLoad(const QUrl &url);
    void requsetRankSubmitDataWithRank(const QString &rank);

    // A score the contest takes: one to nine decimal digits.
    static bool isScore(const QString &text);
    // The page's own address.
    static QUrl gameUrl();

private:
    void rankSubmitDone(const QVariant &answer, const QString &message);
    void rankSubmitFailed();

    QString m_subStr;
    bool m_submitting = false;
    QString m_lastReport;
    QPointer<WebView> m_web;
};
