#pragma once

#include "OfferWallKit.h"

#include <QObject>
#include <memory>

// No offers reach this machine: a wall opened over a screen is a panel of our
// own saying so, which the member closes; there is no pop-up or interstitial
// to show and the points stay at 0.
class LocalOfferWallKit : public OfferWallKit
{
public:
    explicit LocalOfferWallKit(Id id);
    ~LocalOfferWallKit() override;

    void setListener(Listener *listener) override { m_listener = listener; }
    Listener *listener() const override { return m_listener; }
    void start(const Setup &setup) override;
    void activate() override;
    void setUserId(const QString &userId) override;
    void setPresentation(const Presentation &presentation) override;
    void preparePopUp() override;
    void showPopUp(QWidget *over) override;
    void fetchPoints() override;
    void requestInitialScore() override;
    void open(QWidget *over, int wallType) override;
    void loadInterstitial(const QSize &size) override;
    bool isInterstitialLoaded() const override { return false; }
    QWidget *takeInterstitialView() override { return nullptr; }

    static QString kitName(Id id);

    // Stands in for the network crediting the member: the listener hears the
    // points (a number as text), as after a finished offer.
    void reportPoints(const QString &points);

private:
    template <typename Fn> void tellLater(Fn fn);
    std::unique_ptr<QObject> m_life;
    Id m_id;
    Listener *m_listener = nullptr;
    bool m_started = false;
    bool m_autoPoints = false;
    QString m_title;
};
