#pragma once
// The ancestor of the goods documents: a drawn toolbar dw_button across the
// top whose items trigger the window's events by name, and the fixed set of
// user events (ue_audit ... ue_copy, ue_save with an integer argument and a
// long result) that descendants fill; an event nobody fills does nothing.
//
// of_setresize(true) switches the resize service on (1 made, 0 already on),
// of_setresize(false) off (1 removed, 0 nothing to remove). Open switches it
// on, close off. No control is registered with it.
#include "base/register/qor_vo_toolbar.h"

#include "runtime/ui/window.h"

#include <QSize>
#include <memory>
#include <optional>

namespace goods {

// The picker answer of the document windows.
struct str_select {
    QStringList s_code;
    QString ls_code;
    double ld_zk = 0;
    QString ls_ywcode;
    QString is_xh;
    QString is_chepaino_kx;
    QString is_chezhuname_kx;
    QStringList ls_no;
    QStringList ls_guid;
};

class w_public_window_new : public rt::Window {
    Q_OBJECT
public:
    explicit w_public_window_new(const QString& className = QStringLiteral("w_public_window_new"));

    base::qor_vo_toolbar* dw_button = nullptr;

    // The resize service: the original and the minimum work-space size.
    struct ResizeService {
        QSize orig;
        QSize min;
        int resizes = 0;
    };
    std::unique_ptr<ResizeService> inv_resize;

    int of_setresize(std::optional<bool> ab_switch);
};

} // namespace goods
