#pragma once

#include <QPointer>
#include <QWidget>

#include <QLabel>
class WebView;

// The intro shown once, at the first launch: the page "demo.html" under two
// cover pictures that slide apart after it has loaded. The page closes the view
// by asking for the close-marker address (setting "introCloseUrl").
class LanchView : public QWidget
{
    Q_OBJECT
public:
    explicit LanchView(const QRect &frame, QWidget *parent = nullptr);

    void webViewDidFinishLoad();
    void startAnnamation();
    bool shouldStartLoad(const QUrl &url);

    WebView *webView() const { return m_webView; }
    QLabel *topImageView() const { return m_top; }
    QLabel *bottomImageView() const { return m_bottom; }
    // "640" or "480": which pair of cover pictures this screen takes.
    static QString coverPair();

private:
    WebView *m_webView;
    QPointer<QLabel> m_top;
    QPointer<QLabel> m_bottom;
};
