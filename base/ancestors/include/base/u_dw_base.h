#pragma once
// The data-window controls that windows place instead of the plain data
// window:
//
//   u_dw_base   the common ancestor: a key-down event ue_key (key,
//               keyflags) that descendants and owners extend; it does
//               nothing itself, so the data window keeps its own handling
//               of every key, Enter included. Default look: 686 x 392,
//               title "none", live scrolling, lowered border.
//   u_dw_free   free-form panes: Enter moves on to the next field exactly
//               as Tab does (ue_keyenter sends Tab to the control and
//               answers 1, so Enter is not handled as Enter as well).
//
// The grid control u_dw_grid (u_dw_grid.h) descends from u_dw_base.
#include "runtime/dw/datawindow.h"

namespace base {

class u_dw_base : public rt::dw::DataWindow {
    Q_OBJECT
public:
    explicit u_dw_base(rt::PowerObject* parent, const QString& name = {},
                       const QString& className = QStringLiteral("u_dw_base"));
};

class u_dw_free : public u_dw_base {
    Q_OBJECT
public:
    explicit u_dw_free(rt::PowerObject* parent, const QString& name = {},
                       const QString& className = QStringLiteral("u_dw_free"));
};

} // namespace base
