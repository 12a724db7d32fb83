/*
 * Constructs the empty test screen; it adds nothing to ViewController.
 */
#include "AlipayTestViewController.h"

AlipayTestViewController::AlipayTestViewController(QObject *parent) : ViewController(parent) {}
