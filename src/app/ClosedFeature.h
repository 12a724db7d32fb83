#pragma once

class AlertView;

// The answer of every entry that this version keeps closed: "温馨提示" /
// "功能暂未开放，敬请期待。" with the single button "OK".
AlertView *showClosedFeatureAlert();
