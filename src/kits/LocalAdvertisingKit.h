#pragma once

#include "AdvertisingKit.h"

#include <QObject>
#include <memory>

// Records the start and connects whenever it has its ids; there are no ads to
// show on this machine: an interstitial asked for says so.
class LocalAdvertisingKit : public AdvertisingKit
{
public:
    explicit LocalAdvertisingKit(Id id);
    ~LocalAdvertisingKit() override;

    void setListener(Listener *listener) override { m_listener = listener; }
    void start(const Setup &setup) override;
    void prepareInterstitial(const QRect &frame, const QRect &bounds) override;
    void showInterstitial(int style, QWidget *in, Listener *listener) override;

    static QString kitName(Id id);

private:
    std::unique_ptr<QObject> m_life;
    Id m_id;
    Listener *m_listener = nullptr;
};
