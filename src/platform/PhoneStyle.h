#pragma once

#include <QIcon>
#include <QProxyStyle>

// The desktop's own style, but for the text field's clear button, which is
// drawn here as a phone draws it: a grey disc with a white cross. Qt's own
// clear button is a PNG file, and a PNG read through the style makes Qt load
// every image plugin to ask each whether it reads PNG: a tenth of the login
// screen's start, for one small picture.
class PhoneStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Makes it the application's style; once per run, further calls do nothing.
    static void install();

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    PhoneStyle() = default;
    mutable QIcon m_clearButton;
};
