#pragma once

#include "platform/ViewController.h"

// An empty screen kept for trying the payment service by hand; no screen of
// the app opens it.
class AlipayTestViewController : public ViewController
{
    Q_OBJECT
public:
    explicit AlipayTestViewController(QObject *parent = nullptr);
};
