#pragma once

#include <QString>

class AlertView;

// A system alert without a title: the text as its message and the one button "OK".
AlertView *ShowUntitledAlert(const QString &text);
