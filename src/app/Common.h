#pragma once

class QWidget;

// Frame readers for laying views out one after another, and a purge of a
// view's subviews (reused cells rebuild from empty). Inside a widget class, call
// them as ::left(v) and so on, since the members of the same name hide them.
float left(const QWidget *view);
float top(const QWidget *view);
float right(const QWidget *view);
float bottom(const QWidget *view);
float width(const QWidget *view);
float height(const QWidget *view);
void removeAllSubviews(QWidget *view);
