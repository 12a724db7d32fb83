/*
 * Hosts the 2048 page in a web view and turns the page's score reports into contest submissions.
 * The web view hands each main-frame load to shouldStartLoad, which lets ordinary addresses
 * through and refuses every address that begins with the score scheme. A valid report from the
 * game page calls requsetRankSubmitDataWithRank, which marks a submission in flight until
 * rankSubmitDone or rankSubmitFailed clears the mark.
 */
#include "GameOneViewController.h"

#include "HomeLog.h"
#include "HomeViews.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/WebView.h"

#include <QRegularExpression>

GameOneViewController::GameOneViewController(QObject *parent) : BVBaseViewController(parent) {}

QUrl GameOneViewController::gameUrl()
{
    return QUrl(QStringLiteral("qrc:/index.html"));
}

// The pattern is anchored at both ends, so "2048" passes while "12a" and the ten-digit
// "1234567890" fail.
bool GameOneViewController::isScore(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

void GameOneViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("2048"));
    tabBar()->hide();
    const int w = Device::screenWidth();
    const int h = Device::screenHeight() - 64;
    contentView()->setContentSize(QSize(w, 500));
    // The page fills the screen and scrolls itself.
    contentView()->setGeometry(0, 0, w, h);

    auto *web = new WebView;
    web->setObjectName(QStringLiteral("web"));
    web->setGeometry(0, 0, w, h);
    web->shouldStartLoad = [this](const QUrl &url) { return shouldStartLoad(url); };
    m_web = web;
    addSubview(web);
    web->loadUrl(gameUrl());
}

bool GameOneViewController::shouldStartLoad(const QUrl &url)
{
    const QString text = url.toString();
    const QString prefix = QString::fromLatin1(kScoreScheme) + QLatin1Char(':');
    if (!text.startsWith(prefix))
        return true;
    // Only our own page reports scores, and only as a whole number.
    if (!m_web || m_web->pageUrl() != gameUrl()) {
        Log::line(lcHome(), QStringLiteral("2048: a score report from another page is ignored"));
        return false;
    }
    // For "testapp:2048" the prefix is "testapp:" and the score is "2048".
    const QString score = text.mid(prefix.size());
    if (!isScore(score)) {
        Log::line(lcHome(), QStringLiteral("2048: not a score, nothing submitted"));
        return false;
    }
    // The page reports each finished game once; the same report again while it
    // is still being submitted is the same game.
    if (m_submitting && text == m_lastReport)
        return false;
    m_lastReport = text;
    m_subStr = QStringLiteral("您的得分为") + text.mid(prefix.size() - 1);
    requsetRankSubmitDataWithRank(score);
    return false;
}

void GameOneViewController::requsetRankSubmitDataWithRank(const QString &rank)
{
    // Set here and cleared by either reply handler, so a repeated report is dropped only while
    // this request is outstanding. Once the request ends, the same report is submitted again.
    m_submitting = true;
    BVNetwokAPI::officialRankSubmitWithMemberId(CurrentMember::id(), QString::fromLatin1(kGameId), rank,
                                                reply(&GameOneViewController::rankSubmitDone, m_subStr),
                                                onFailure(&GameOneViewController::rankSubmitFailed), true);
}

void GameOneViewController::rankSubmitDone(const QVariant &answer, const QString &message)
{
    // Cleared before the envelope is checked, so a refused submission also lets the next report
    // through. Only an accepted one shows the confirmation, which carries the message passed with
    // the request.
    m_submitting = false;
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    AlertView::show(QStringLiteral("温馨提示"), message, QStringLiteral("OK"));
}

void GameOneViewController::rankSubmitFailed()
{
    m_submitting = false;
}
